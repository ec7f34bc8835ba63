// The exact bytes each drawing call appends, with and without a canvas, and how a
// frame is shown, sized and fed keys on a screen that draws into memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/screen_cells.h"
#include "ui/named_keys.h"
#include "ui/screen.h"

namespace tarnwick {
namespace {

// A 6 by 2 screen, erased, then one drawing call, then shown.
ScreenCells Drawn(int canvas, void (*draw)(Screen&)) {
  auto s = Screen::ForTesting(6, 2, canvas);
  s->FullClear();
  s->DrawText(0, 1, "zzzzzz", 9, 0);
  draw(*s);
  s->Show();
  return ScreenCells::FromScreen(*s);
}

TEST(ScreenDrawing, EachCallDrawsItsCells) {
  const struct {
    const char* name;
    void (*draw)(Screen&);
    std::string row0, row1;
    int x, y;
    ScreenCell withoutCanvas, withCanvas;  // the cell at (x, y); canvas 232
  } cases[] = {
      {"DrawText on no background",
       [](Screen& s) { s.DrawText(2, 0, "hi", 15, 0); },
       "  hi  ",
       "zzzzzz",
       3,
       0,
       {"i", 15, 0},
       {"i", 15, 232}},
      {"DrawText with its own background",
       [](Screen& s) { s.DrawText(0, 0, "ab", 11, 94); },
       "ab    ",
       "zzzzzz",
       1,
       0,
       {"b", 11, 94},
       {"b", 11, 94}},
      {"DrawText is cut at the right edge",
       [](Screen& s) { s.DrawText(4, 0, "long", 8, 0); },
       "    lo",
       "zzzzzz",
       5,
       0,
       {"o", 8, 0},
       {"o", 8, 232}},
      {"DrawText left of the screen",
       [](Screen& s) { s.DrawText(-2, 0, "abcd", 8, 0); },
       "cd    ",
       "zzzzzz",
       0,
       0,
       {"c", 8, 0},
       {"c", 8, 232}},
      {"DrawText below the screen",
       [](Screen& s) { s.DrawText(0, 2, "x", 8, 0); },
       "      ",
       "zzzzzz",
       0,
       1,
       {"z", 9, 0},
       {"z", 9, 232}},
      {"multi-byte characters",
       [](Screen& s) { s.DrawText(0, 0, "·ƒ≈◉Ω†", 46, 235); },
       "·ƒ≈◉Ω†",
       "zzzzzz",
       5,
       0,
       {"†", 46, 235},
       {"†", 46, 235}},
      {"a wide character takes two cells",
       [](Screen& s) { s.DrawText(0, 0, "日x", 7, 0); },
       "日x   ",
       "zzzzzz",
       1,
       0,
       {"", 7, 0},
       {"", 7, 232}},
      {"a wide character that does not fit is cut",
       [](Screen& s) { s.DrawText(4, 0, "a日", 7, 0); },
       "    a ",
       "zzzzzz",
       5,
       0,
       {" ", -1, 0},
       {" ", -1, 232}},
      {"writing over the left half of a wide character blanks the right half",
       [](Screen& s) {
         s.DrawText(1, 0, "日", 7, 0);
         s.DrawRune(1, 0, U'x', 8, 0);
       },
       " x    ",
       "zzzzzz",
       2,
       0,
       {" ", 7, 0},
       {" ", 7, 232}},
      {"a wide character straddling another one",
       [](Screen& s) {
         s.DrawText(0, 0, "日本", 7, 0);
         s.DrawText(1, 0, "語", 9, 0);
       },
       " 語   ",
       "zzzzzz",
       3,
       0,
       {" ", 7, 0},
       {" ", 7, 232}},
      {"writing over half a wide character blanks the other half",
       [](Screen& s) {
         s.DrawText(0, 0, "日", 7, 0);
         s.DrawRune(1, 0, U'x', 8, 0);
       },
       " x    ",
       "zzzzzz",
       0,
       0,
       {" ", 7, 0},
       {" ", 7, 232}},
      {"a combining mark takes no cell",
       [](Screen& s) { s.DrawText(0, 0, "e\u0301x", 7, 0); },
       "ex    ",
       "zzzzzz",
       1,
       0,
       {"x", 7, 0},
       {"x", 7, 232}},
      {"DrawRune",
       [](Screen& s) { s.DrawRune(4, 1, U'♣', 46, 235); },
       "      ",
       "zzzz♣z",
       4,
       1,
       {"♣", 46, 235},
       {"♣", 46, 235}},
      {"DrawRune outside Unicode shows the replacement character",
       [](Screen& s) { s.DrawRune(0, 0, char32_t{0x110000}, 1, 2); },
       "\uFFFD     ",
       "zzzzzz",
       0,
       0,
       {"\uFFFD", 1, 2},
       {"\uFFFD", 1, 2}},
      {"ClearLine erases the row",
       [](Screen& s) { s.ClearLine(1); },
       "      ",
       "      ",
       2,
       1,
       {" ", -1, 0},
       {" ", -1, 232}},
      {"DrawTextClearLine",
       [](Screen& s) { s.DrawTextClearLine(1, 1, "x", 7, 0); },
       "      ",
       " x    ",
       0,
       1,
       {" ", -1, 0},
       {" ", -1, 232}},
      {"FillRect",
       [](Screen& s) { s.FillRect(1, 0, 2, 2, 15, 94); },
       "      ",
       "z  zzz",
       2,
       1,
       {" ", 15, 94},
       {" ", 15, 94}},
      {"FillRect of no width draws nothing",
       [](Screen& s) { s.FillRect(1, 1, 0, 3, 15, 0); },
       "      ",
       "zzzzzz",
       1,
       1,
       {"z", 9, 0},
       {"z", 9, 232}},
  };
  for (const auto& c : cases) {
    for (const int canvas : {0, canvasColorDark}) {
      const ScreenCells cells = Drawn(canvas, c.draw);
      EXPECT_EQ(cells.Row(0), c.row0) << c.name << ", canvas " << canvas;
      EXPECT_EQ(cells.Row(1), c.row1) << c.name << ", canvas " << canvas;
      EXPECT_EQ(cells.At(c.x, c.y), canvas == 0 ? c.withoutCanvas : c.withCanvas)
          << c.name << ", canvas " << canvas;
    }
  }
}

// Regression: messages and file names from a save reached the terminal raw, so
// a window-title or clipboard-setting sequence inside them was obeyed.
TEST(ScreenDrawing, ControlCharactersAreDrawnAsVisibleCharacters) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"a\x1b]0;pwned\x07!", "a␛]0;pwned␇!"},
      {"\x1b]52;c;SGk=\x1b\\", "␛]52;c;SGk=␛\\"},
      {"\t\r\n\x7f", "␉␍␊␡"},
      {"x\xc2\x9b"
       "31m",
       "x\uFFFD31m"},  // a C1 control in UTF-8
      {"x\x9b"
       "31m",
       "x\uFFFD31m"},          // a lone 8-bit control byte
      {"\xe2\x96", "\uFFFD"},  // a character cut short
  };
  for (const auto& c : cases) {
    auto s = Screen::ForTesting(20, 1, 0);
    s->FullClear();
    s->DrawText(0, 0, c.text, 15, 0);
    s->DrawRune(19, 0, U'\x1b', 15, 0);
    s->Show();
    ScreenCells played(20, 1, 0);
    played.Apply(s->LastShown());
    EXPECT_EQ(played.UnknownSequences(), 0) << c.text;
    EXPECT_EQ(played.Text(0, 0, 19).substr(0, c.shown.size()), c.shown) << c.text;
    EXPECT_EQ(played.At(19, 0).text, "␛");
    EXPECT_EQ(played.Dump(), ScreenCells::FromScreen(*s).Dump());
    // No control reaches the terminal but the escapes of the screen's own
    // sequences, all of them understood above.
    ForEachCodePoint(s->LastShown(), [&](char32_t cp) {
      const bool control = (cp < 0x20 && cp != 0x1b) || (cp >= 0x7f && cp <= 0x9f);
      EXPECT_FALSE(control) << "code point " << static_cast<int>(cp) << " in " << c.text;
    });
  }
}

// A map row goes in as one run of cells; whatever it holds, the frame must be
// what drawing its cells one at a time gives, wide characters under either
// end of the run included.
TEST(ScreenDrawing, ARunOfCellsDrawsAsItsCellsOneByOne) {
  const struct {
    const char* name;
    int x;
    std::u32string text;
  } cases[] = {
      {"plain", 1, U".,~#<>"},
      {"Latin-1 and symbols", 0, U"·a≋◉b†"},
      {"a wide character inside", 2, U"ab界c"},
      {"a zero-width mark and a control", 0, U"áb"},
      {"from left of the screen", -3, U"abcdefgh"},
      {"past the right edge", 6, U"abcdefgh"},
      {"a wide character cut by the right edge", 8, U"a界"},
      {"off the screen", 12, U"abc"},
  };
  for (const int canvas : {0, canvasColorDark}) {
    for (const auto& c : cases) {
      std::vector<Cell> run;
      for (const char32_t ch : c.text) {
        run.push_back(Cell{ch, static_cast<std::int16_t>(40 + run.size()),
                           static_cast<std::int16_t>(run.size() % 2 == 0 ? 0 : 94)});
      }
      auto byRun = Screen::ForTesting(10, 2, canvas);
      auto byCell = Screen::ForTesting(10, 2, canvas);
      for (Screen* s : {byRun.get(), byCell.get()}) {
        s->FullClear();
        // Wide characters under both ends of every run.
        s->DrawText(0, 0, "界界界界界", 9, 0);
      }
      byRun->DrawCells(c.x, 0, run);
      for (std::size_t i = 0; i < run.size(); ++i) {
        byCell->DrawRune(c.x + static_cast<int>(i), 0, run[i].ch, run[i].fg, run[i].bg);
      }
      EXPECT_EQ(byRun->Frame(), byCell->Frame()) << c.name << ", canvas " << canvas;
    }
  }
}

TEST(ScreenDrawing, OnACanvasEveryFrameStartsBlank) {
  auto s = Screen::ForTesting(4, 1, canvasColorDark);
  s->Clear();
  s->DrawText(0, 0, "abcd", 15, 0);
  s->Show();
  s->Clear();
  s->DrawText(1, 0, "x", 9, 0);
  s->Show();
  ScreenCells cells = ScreenCells::FromScreen(*s);
  EXPECT_EQ(cells.Row(0), " x  ");
  EXPECT_EQ(cells.At(0, 0), (ScreenCell{" ", -1, canvasColorDark}));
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
  // Colours below 16 go out as their fixed equivalents: 15 as 231, 9 as 196.
  EXPECT_EQ(cells.At(2, 0).fg, 231);
  EXPECT_EQ(cells.At(0, 0), (ScreenCell{"x", 196, 0}));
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

// A terminal claiming 65535 by 65535 made the screen ask for every cell of
// it (bad_alloc, the game gone unsaved). It draws the top-left part instead.
TEST(ScreenSize, AHugeTerminalIsDrawnInItsTopLeftPart) {
  auto s = Screen::ForTesting(80, 24, 0);
  const struct {
    int w, h;
  } sizes[] = {{65535, 65535}, {MaxScreenWidth + 1, 60}, {100, MaxScreenHeight + 1}};
  for (const auto& size : sizes) {
    s->SetTerminalSizeForTesting(size.w, size.h);
    const std::pair<int, int> drawn{std::min(size.w, MaxScreenWidth),
                                    std::min(size.h, MaxScreenHeight)};
    EXPECT_EQ(s->Size(), drawn);
    EXPECT_EQ(s->TerminalSize(), std::make_pair(size.w, size.h));
    s->Clear();
    s->DrawText(drawn.first - 1, drawn.second - 1, "xy", 15, 0);
    s->Show();
    EXPECT_EQ(std::make_pair(s->Shown().Width(), s->Shown().Height()), drawn);
    EXPECT_EQ(s->Shown().At(drawn.first - 1, drawn.second - 1).ch, U'x');
  }
}

TEST(ScreenKeys, QueuedReadsAreDecodedThenInputRunsOut) {
  auto s = Screen::ForTesting(80, 24, 0);
  s->FeedKeys("jq");
  s->FeedRead("\x1b[D");
  s->FeedRead("\x1b]11;rgb:0000/0000/0000\x07");  // a late answer, never a key
  s->FeedRead("\x1b");
  const char32_t expected[] = {'j', 'q', KeyLeft, 27};
  for (char32_t key : expected) {
    const KeyResult got = s->GetKey();
    ASSERT_TRUE(got.ok()) << got.err;
    EXPECT_EQ(got.key, key);
  }
  const KeyResult end = s->GetKey();
  EXPECT_FALSE(end.ok());
  EXPECT_EQ(end.err, Screen::NoMoreInput);
}

// Ctrl-L paints the whole screen again and is no key for the game.
TEST(ScreenKeys, TheRedrawKeyRepaintsAndIsNeverReturned) {
  auto s = Screen::ForTesting(8, 2, 0);
  s->Clear();
  s->DrawText(1, 1, "hello", 15, 0);
  s->Show();
  s->Clear();
  s->Show();  // nothing changed: the reset alone
  EXPECT_EQ(s->LastShown(), "\x1b[0m");
  s->FeedKeys("\x0cj");
  const KeyResult got = s->GetKey();
  ASSERT_TRUE(got.ok()) << got.err;
  EXPECT_EQ(got.key, 'j');
  EXPECT_EQ(s->ShowCount(), 2);
  EXPECT_EQ(s->LastShown().find("\x1b[2J"), 4u) << s->LastShown();
  ScreenCells played(8, 2, 0);
  played.Apply("garbage!garbage!");  // what another program left there
  played.Apply(s->LastShown());
  EXPECT_EQ(played.Row(0), "        ");
  EXPECT_EQ(played.Row(1), " hello  ");
}

}  // namespace
}  // namespace tarnwick
