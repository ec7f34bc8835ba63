// The exact bytes each drawing call appends, with and without a canvas, and how a
// frame is shown, sized and fed keys on a screen that draws into memory.
#include <gtest/gtest.h>

#include <string>

#include "support/screen_cells.h"
#include "ui/screen.h"

namespace tarnwick {
namespace {

struct DrawCase {
  const char* name;
  void (*draw)(Screen&);
  std::string withoutCanvas;
  std::string withCanvas;  // canvas 232
};

TEST(ScreenDrawing, EachCallAppendsItsSequence) {
  const DrawCase cases[] = {
      {"Clear", [](Screen& s) { s.Clear(); }, "\x1b[H", "\x1b[48;5;232m\x1b[2J\x1b[H"},
      {"FullClear", [](Screen& s) { s.FullClear(); }, "\x1b[H\x1b[2J",
       "\x1b[48;5;232m\x1b[2J\x1b[H"},
      {"ClearLine row 0 is row 1 column 0", [](Screen& s) { s.ClearLine(0); }, "\x1b[1;0H\x1b[2K",
       "\x1b[1;0H\x1b[48;5;232m\x1b[2K"},
      {"ClearLine", [](Screen& s) { s.ClearLine(22); }, "\x1b[23;0H\x1b[2K",
       "\x1b[23;0H\x1b[48;5;232m\x1b[2K"},
      {"DrawText on no background", [](Screen& s) { s.DrawText(2, 3, "hi", 15, 0); },
       "\x1b[4;3H\x1b[38;5;15mhi\x1b[0m", "\x1b[4;3H\x1b[38;5;15m\x1b[48;5;232mhi\x1b[0m"},
      {"DrawText with its own background", [](Screen& s) { s.DrawText(0, 0, "ab", 11, 94); },
       "\x1b[1;1H\x1b[38;5;11m\x1b[48;5;94mab\x1b[0m",
       "\x1b[1;1H\x1b[38;5;11m\x1b[48;5;94mab\x1b[0m"},
      {"DrawText is not clipped", [](Screen& s) { s.DrawText(79, 30, "long", 8, 0); },
       "\x1b[31;80H\x1b[38;5;8mlong\x1b[0m", "\x1b[31;80H\x1b[38;5;8m\x1b[48;5;232mlong\x1b[0m"},
      {"DrawRune ASCII", [](Screen& s) { s.DrawRune(4, 1, U'@', 15, 0); },
       "\x1b[2;5H\x1b[38;5;15m@\x1b[0m", "\x1b[2;5H\x1b[38;5;15m\x1b[48;5;232m@\x1b[0m"},
      {"DrawRune UTF-8", [](Screen& s) { s.DrawRune(0, 0, U'♣', 46, 235); },
       "\x1b[1;1H\x1b[38;5;46m\x1b[48;5;235m\xe2\x99\xa3\x1b[0m",
       "\x1b[1;1H\x1b[38;5;46m\x1b[48;5;235m\xe2\x99\xa3\x1b[0m"},
      {"DrawRune outside Unicode shows the replacement character",
       [](Screen& s) { s.DrawRune(0, 0, char32_t{0x110000}, 1, 2); },
       "\x1b[1;1H\x1b[38;5;1m\x1b[48;5;2m\xef\xbf\xbd\x1b[0m",
       "\x1b[1;1H\x1b[38;5;1m\x1b[48;5;2m\xef\xbf\xbd\x1b[0m"},
      {"DrawTextClearLine", [](Screen& s) { s.DrawTextClearLine(1, 2, "x", 7, 0); },
       "\x1b[3;0H\x1b[2K\x1b[3;2H\x1b[38;5;7mx\x1b[0m",
       "\x1b[3;0H\x1b[48;5;232m\x1b[2K\x1b[3;2H\x1b[38;5;7m\x1b[48;5;232mx\x1b[0m"},
      {"FillRect draws row by row", [](Screen& s) { s.FillRect(1, 1, 2, 2, 15, 235); },
       "\x1b[2;2H\x1b[38;5;15m\x1b[48;5;235m \x1b[0m\x1b[2;3H\x1b[38;5;15m\x1b[48;5;235m \x1b[0m"
       "\x1b[3;2H\x1b[38;5;15m\x1b[48;5;235m \x1b[0m\x1b[3;3H\x1b[38;5;15m\x1b[48;5;235m \x1b[0m",
       "\x1b[2;2H\x1b[38;5;15m\x1b[48;5;235m \x1b[0m\x1b[2;3H\x1b[38;5;15m\x1b[48;5;235m \x1b[0m"
       "\x1b[3;2H\x1b[38;5;15m\x1b[48;5;235m \x1b[0m\x1b[3;3H\x1b[38;5;15m\x1b[48;5;235m \x1b[0m"},
      {"FillRect of no width draws nothing", [](Screen& s) { s.FillRect(1, 1, 0, 3, 15, 0); }, "",
       ""},
  };
  for (const DrawCase& c : cases) {
    auto plain = Screen::ForTesting(80, 24, 0);
    auto canvas = Screen::ForTesting(80, 24, canvasColorDark);
    c.draw(*plain);
    c.draw(*canvas);
    EXPECT_EQ(plain->Buffer(), c.withoutCanvas) << c.name;
    EXPECT_EQ(canvas->Buffer(), c.withCanvas) << c.name;
  }
}

TEST(ScreenDrawing, ClearStartsAFreshFrameInTheSameBuffer) {
  auto s = Screen::ForTesting(80, 24, 0);
  EXPECT_GE(s->Buffer().capacity(), frameBufferReserve);
  s->Clear();
  const char* storage = s->Buffer().data();
  for (int y = 0; y < 24; ++y) s->FillRect(0, y, 80, 1, 15, 235);  // a full frame
  s->Clear();
  EXPECT_EQ(s->Buffer(), "\x1b[H");
  // Regression guard: a frame must not reallocate the reserved buffer.
  EXPECT_EQ(s->Buffer().data(), storage);
}

TEST(ScreenShow, WritesTheFrameWithAResetAndKeepsTheBuffer) {
  auto s = Screen::ForTesting(80, 24, 0);
  s->Clear();
  s->DrawText(0, 0, "a", 15, 0);
  s->Show();
  const std::string frame = "\x1b[H\x1b[1;1H\x1b[38;5;15ma\x1b[0m\x1b[0m";
  EXPECT_EQ(s->LastShown(), frame);
  EXPECT_EQ(s->Buffer(), frame);
  EXPECT_EQ(s->ShowCount(), 1);
  s->Show();  // showing again without a Clear sends the frame again, one reset longer
  EXPECT_EQ(s->LastShown(), frame + "\x1b[0m");
  EXPECT_EQ(s->ShowCount(), 2);
}

TEST(ScreenShow, CellsOfAFrameOnACanvas) {
  auto s = Screen::ForTesting(10, 3, canvasColorDark);
  s->Clear();
  s->DrawText(1, 1, "é@", 46, 0);
  s->DrawRune(9, 2, U'#', 238, 94);
  s->ClearLine(0);
  s->Show();
  const ScreenCells cells = ScreenCells::FromScreen(*s);
  EXPECT_EQ(cells.UnknownSequences(), 0);
  EXPECT_EQ(cells.At(1, 1), (ScreenCell{"é", 46, 232}));
  EXPECT_EQ(cells.At(2, 1), (ScreenCell{"@", 46, 232}));
  EXPECT_EQ(cells.At(9, 2), (ScreenCell{"#", 238, 94}));
  EXPECT_EQ(cells.At(0, 0), (ScreenCell{" ", -1, 232}));
  EXPECT_EQ(cells.Find("é@"), std::make_pair(1, 1));
  EXPECT_EQ(cells.Row(1), " é@       ");
}

TEST(ScreenShow, FramesWithoutCanvasDrawOverTheLastOne) {
  auto s = Screen::ForTesting(6, 2, 0);
  ScreenCells cells(6, 2, 0);
  s->FullClear();
  s->DrawText(0, 0, "abcdef", 15, 0);
  s->Show();
  cells.Apply(s->LastShown());
  s->Clear();
  s->DrawText(0, 0, "xy", 9, 0);
  s->DrawTextClearLine(0, 1, "z", 10, 0);
  s->Show();
  cells.Apply(s->LastShown());
  EXPECT_EQ(cells.Row(0), "xycdef");
  EXPECT_EQ(cells.At(2, 0).fg, 15);
  EXPECT_EQ(cells.At(0, 0), (ScreenCell{"x", 9, 0}));
  EXPECT_EQ(cells.Row(1), "z     ");
}

TEST(ScreenSize, FollowsTheTerminalButNeverChangesTheStoredSize) {
  auto s = Screen::ForTesting(80, 24, 0);
  EXPECT_EQ(s->Size(), std::make_pair(80, 24));
  s->SetTerminalSizeForTesting(120, 40);
  EXPECT_EQ(s->Size(), std::make_pair(120, 40));
  s->SetTerminalSizeForTesting(0, 0);  // the terminal cannot answer
  EXPECT_EQ(s->Size(), std::make_pair(80, 24));
}

TEST(ScreenKeys, QueuedReadsAreDecodedThenInputRunsOut) {
  auto s = Screen::ForTesting(80, 24, 0);
  s->FeedKeys("jq");
  s->FeedRead("\x1b[D");
  s->FeedRead("\x1b]11;rgb:0000/0000/0000\x07");  // a late answer, never a key
  s->FeedRead("\x1b");
  const char32_t expected[] = {'j', 'q', 'h', 27};
  for (char32_t key : expected) {
    const KeyResult got = s->GetKey();
    ASSERT_TRUE(got.ok()) << got.err;
    EXPECT_EQ(got.key, key);
  }
  const KeyResult end = s->GetKey();
  EXPECT_FALSE(end.ok());
  EXPECT_EQ(end.err, Screen::NoMoreInput);
}

}  // namespace
}  // namespace tarnwick
