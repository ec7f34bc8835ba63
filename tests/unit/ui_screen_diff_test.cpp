// What reaches the terminal for a pair of frames: only the cells that changed,
// with few cursor moves and colour changes, and the whole screen when what the
// terminal shows is not known. And whatever the frames, the terminal ends up
// showing what a full repaint of every frame would show, cell for cell.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/screen_cells.h"
#include "ui/screen.h"

namespace tarnwick {
namespace {

// An 8 by 3 screen showing "abcdefgh" in colour 15 on its first row.
std::unique_ptr<Screen> ShowingFirstRow() {
  auto s = Screen::ForTesting(8, 3, 0);
  s->Clear();
  s->DrawText(0, 0, "abcdefgh", 15, 0);
  s->Show();
  return s;
}

TEST(FrameDiff, SendsOnlyWhatChanged) {
  const struct {
    const char* name;
    std::function<void(Screen&)> draw;
    std::string sent;
  } cases[] = {
      {"nothing changed: the reset alone", [](Screen&) {}, "\x1b[0m"},
      {"the same text again", [](Screen& s) { s.DrawText(0, 0, "ab", 15, 0); }, "\x1b[0m"},
      {"one cell", [](Screen& s) { s.DrawRune(2, 1, U'@', 15, 0); },
       "\x1b[2;3H\x1b[38;5;231m@\x1b[0m"},
      {"one letter of a text", [](Screen& s) { s.DrawText(0, 0, "Xb", 15, 0); },
       "\x1b[1;1H\x1b[38;5;231mX\x1b[0m"},
      {"a short gap is written again", [](Screen& s) { s.DrawText(0, 0, "XbcY", 15, 0); },
       "\x1b[1;1H\x1b[38;5;231mXbcY\x1b[0m"},
      {"a longer gap is jumped", [](Screen& s) { s.DrawText(0, 0, "XbcdeY", 15, 0); },
       "\x1b[1;1H\x1b[38;5;231mX\x1b[4CY\x1b[0m"},
      {"a new colour", [](Screen& s) { s.DrawText(0, 0, "a", 9, 0); },
       "\x1b[1;1H\x1b[38;5;196ma\x1b[0m"},
      {"a background, then the terminal's own again",
       [](Screen& s) {
         s.DrawText(0, 2, "q", 15, 94);
         s.DrawText(1, 2, "r", 15, 0);
       },
       "\x1b[3;1H\x1b[38;5;231m\x1b[48;5;94mq\x1b[0m\x1b[38;5;231mr\x1b[0m"},
      {"a row erased to its end", [](Screen& s) { s.ClearLine(0); }, "\x1b[1;1H\x1b[K\x1b[0m"},
      {"a short end erased by spaces",
       [](Screen& s) {
         s.ClearLine(0);
         s.DrawText(0, 0, "abcdef", 15, 0);
       },
       "\x1b[1;7H  \x1b[0m"},
      {"wide characters, placed one by one", [](Screen& s) { s.DrawText(0, 1, "日本", 7, 0); },
       "\x1b[2;1H\x1b[38;5;254m日\x1b[2;3H本\x1b[0m"},
      {"the last column, then the next row",
       [](Screen& s) {
         s.DrawRune(7, 1, U'x', 15, 0);
         s.DrawRune(0, 2, U'y', 15, 0);
       },
       "\x1b[2;8H\x1b[38;5;231mx\x1b[3;1Hy\x1b[0m"},
  };
  for (const auto& c : cases) {
    auto s = ShowingFirstRow();
    s->Clear();
    c.draw(*s);
    s->Show();
    EXPECT_EQ(s->LastShown(), c.sent) << c.name;
  }
}

TEST(FrameDiff, PaintsEverythingWhenTheTerminalIsNotKnown) {
  const std::string plain = "\x1b[0m\x1b[2J\x1b[1;1H\x1b[38;5;231mab\x1b[0m";
  const std::string canvas = "\x1b[0m\x1b[48;5;232m\x1b[2J\x1b[1;1H\x1b[38;5;231mab\x1b[0m";
  const struct {
    const char* name;
    int canvas;
    std::function<void(Screen&)> before;  // what happens after a first frame was shown
    std::string sent;
  } cases[] = {
      {"the first frame", 0, nullptr, plain},
      {"the first frame on a canvas", canvasColorDark, nullptr, canvas},
      {"a full clear", 0, [](Screen& s) { s.FullClear(); }, plain},
      {"a full clear on a canvas", canvasColorDark, [](Screen& s) { s.FullClear(); }, canvas},
      {"a new size", 0,
       [](Screen& s) {
         s.SetTerminalSizeForTesting(4, 2);
         s.Clear();
       },
       plain},
  };
  for (const auto& c : cases) {
    auto s = Screen::ForTesting(3, 1, c.canvas);
    if (c.before) {
      s->Clear();
      s->DrawText(0, 0, "ab", 15, 0);
      s->Show();
      c.before(*s);
    } else {
      s->Clear();
    }
    s->DrawText(0, 0, "ab", 15, 0);
    s->Show();
    EXPECT_EQ(s->LastShown(), c.sent) << c.name;
  }
}

// The bytes the screen sent before it kept cells: every call positioned the
// cursor, set its colours, wrote its text and reset; a plain frame began at
// home, a frame on a canvas with an erase in the canvas colour.
struct WholeFrameWriter {
  int canvas;
  std::string out;

  void Start() {
    out = canvas == 0 ? "\x1b[H" : "\x1b[48;5;" + std::to_string(canvas) + "m\x1b[2J\x1b[H";
  }
  void Text(int x, int y, const std::string& text, int fg, int bg) {
    const int b = bg != 0 ? bg : canvas;
    out += "\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H\x1b[38;5;" +
           std::to_string(FixedColour(fg)) + "m";
    if (b != 0) out += "\x1b[48;5;" + std::to_string(b) + "m";
    out += text + "\x1b[0m";
  }
  void ClearLine(int y) {
    out += "\x1b[" + std::to_string(y + 1) + ";0H";
    if (canvas != 0) out += "\x1b[48;5;" + std::to_string(canvas) + "m";
    out += "\x1b[2K";
  }
};

// Frames like the game's: a map redrawn whole with a few cells changing from
// frame to frame, texts over it (some cut at the right edge), an erased row.
TEST(FrameDiff, TheTerminalShowsWhatWholeFramesWouldHaveShown) {
  const std::vector<std::string> glyphs = {"·", "ƒ", "≈", "◉", "Ω", "†", "✦", "─", "│",
                                           "┌", "█", "▓", "#", "@", ".", "g", " "};
  const int colours[] = {8, 15, 46, 238, 11};
  const int backgrounds[] = {0, 0, 0, 94, 235};
  for (const int canvas : {0, canvasColorDark}) {
    for (const auto& [w, h] : {std::pair{30, 8}, std::pair{7, 3}, std::pair{1, 1}}) {
      std::mt19937 gen(static_cast<unsigned>(w * 31 + canvas));
      auto pick = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
      auto s = Screen::ForTesting(w, h, canvas);
      ScreenCells sent(w, h, canvas);
      ScreenCells whole(w, h, canvas);
      WholeFrameWriter old{canvas, {}};
      std::vector<int> map(static_cast<std::size_t>(w * h));
      for (int& m : map) m = pick(static_cast<int>(glyphs.size()));
      for (int frame = 0; frame < 40; ++frame) {
        for (int& m : map) {
          if (pick(20) == 0) m = pick(static_cast<int>(glyphs.size()));
        }
        old.Start();
        s->Clear();
        for (int y = 0; y < h; ++y) {
          for (int x = 0; x < w; ++x) {
            const int m = map[static_cast<std::size_t>(y * w + x)];
            const int fg = colours[m % 5];
            const int bg = backgrounds[(m + frame / 10) % 5];
            s->DrawText(x, y, glyphs[static_cast<std::size_t>(m)], fg, bg);
            old.Text(x, y, glyphs[static_cast<std::size_t>(m)], fg, bg);
          }
        }
        if (pick(3) == 0) {
          const int y = pick(h);
          s->ClearLine(y);
          old.ClearLine(y);
        }
        for (int t = pick(4); t > 0; --t) {
          const int x = pick(w);
          const int y = pick(h);
          std::string text;
          std::string fits;  // the old frames relied on texts that fit
          for (int i = 0, n = 1 + pick(12); i < n; ++i) {
            const std::string& g = glyphs[static_cast<std::size_t>(pick(8) + 8)];
            text += g;
            if (x + i < w) fits += g;
          }
          const int fg = colours[pick(5)];
          const int bg = backgrounds[pick(5)];
          s->DrawText(x, y, text, fg, bg);
          old.Text(x, y, fits, fg, bg);
        }
        s->Show();
        sent.Apply(s->LastShown());
        whole.Apply(old.out);
        ASSERT_EQ(sent.UnknownSequences(), 0);
        const ScreenCells believed = ScreenCells::FromScreen(*s).AsSent();
        for (int y = 0; y < h; ++y) {
          for (int x = 0; x < w; ++x) {
            ASSERT_EQ(sent.At(x, y), whole.At(x, y)) << "frame " << frame << " at " << x << "," << y
                                                     << ", canvas " << canvas << "\nsent:\n"
                                                     << sent.Dump() << "whole:\n"
                                                     << whole.Dump();
            ASSERT_EQ(believed.At(x, y), whole.At(x, y)) << "frame " << frame;
          }
        }
      }
    }
  }
}

// Frames without a canvas start as the terminal shows and are drawn on only
// here and there, so only what was drawn on is compared: texts with wide
// characters, single characters, runs of map cells over either half of a
// wide character, erased rows and rectangles, runs of cells kept from frame
// to frame, some reaching off the screen. Whatever was drawn where, the
// terminal ends up showing the frame drawn, and a kept run the cells given.
TEST(FrameDiff, FramesDrawnOnHereAndThereShowWhatWasDrawn) {
  const std::vector<std::string> texts = {"ab", "漢字", "x漢", "≋", "Ω·", "@"};
  const char32_t runes[] = {U'a', U'≋', U'漢', U'·'};
  const int colours[] = {8, 15, 46, 238, 11};
  constexpr int w = 12;
  constexpr int h = 5;
  for (const int canvas : {0, canvasColorDark}) {
    std::mt19937 gen(static_cast<unsigned>(7 + canvas));
    auto pick = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
    auto s = Screen::ForTesting(w, h, canvas);
    ScreenCells sent(w, h, canvas);
    // Runs of cells kept from frame to frame, as the map keeps its ground:
    // each drawn at its own place, now and then with some cells changed.
    struct KeptRun {
      int x;
      int y;
      std::vector<Cell> cells;
      KeptCells name;
    };
    std::vector<KeptRun> keptRuns = {{0, 1, {}, {}}, {3, 2, {}, {}}, {-2, 4, {}, {}}};
    for (KeptRun& run : keptRuns) {
      run.cells.assign(7, Cell{U'.', 8, static_cast<std::int16_t>(canvas)});
      run.name.version = NewKeptVersion();
    }
    for (int frame = 0; frame < 300; ++frame) {
      s->Clear();
      for (int k = pick(4); k > 0; --k) {
        const int x = pick(w + 3) - 2;
        const int y = pick(h);
        const int fg = colours[pick(5)];
        const auto cell = [&](int i) {
          return Cell{static_cast<char32_t>(U'#' + i), static_cast<std::int16_t>(fg),
                      static_cast<std::int16_t>(canvas)};
        };
        const auto someCells = [&] {
          std::vector<Cell> cells;
          for (int i = pick(6); i >= 0; --i) cells.push_back(cell(i));
          return cells;
        };
        switch (pick(7)) {
          case 0:
            s->DrawText(x, y, texts[static_cast<std::size_t>(pick(6))], fg, 0);
            break;
          case 1:
            s->DrawRune(x, y, runes[pick(4)], fg, 0);
            break;
          case 2:
            s->DrawKeptCells(x, y, someCells(), KeptCells{NewKeptVersion()});  // never put before
            break;
          case 3:
            s->DrawCells(x, y, someCells());
            break;
          case 4:
            s->ClearLine(y);
            break;
          case 5: {
            KeptRun& run = keptRuns[static_cast<std::size_t>(pick(3))];
            if (pick(2) == 0) {
              const int first = pick(7);
              const int end = first + 1 + pick(7 - first);
              for (int i = first; i < end; ++i) run.cells[static_cast<std::size_t>(i)] = cell(i);
              run.name = KeptCells{NewKeptVersion(), run.name.version, first, end};
            }
            s->DrawKeptCells(run.x, run.y, run.cells, run.name);
            for (int i = 0; i < 7; ++i) {
              if (run.x + i < 0 || run.x + i >= w) continue;
              ASSERT_TRUE(s->Frame().At(run.x + i, run.y) == run.cells[static_cast<std::size_t>(i)])
                  << "frame " << frame << ", kept run at " << run.x << "," << run.y << " cell "
                  << i;
            }
            break;
          }
          default:
            s->FillRect(x, y, pick(4), pick(3), fg, colours[pick(5)]);
        }
      }
      s->Show();
      sent.Apply(s->LastShown());
      ASSERT_EQ(sent.UnknownSequences(), 0);
      const ScreenCells drawn = ScreenCells::FromGrid(s->Frame(), canvas).AsSent();
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          ASSERT_EQ(sent.At(x, y), drawn.At(x, y)) << "frame " << frame << " at " << x << "," << y
                                                   << ", canvas " << canvas << "\nsent:\n"
                                                   << sent.Dump() << "drawn:\n"
                                                   << drawn.Dump();
        }
      }
    }
  }
}

}  // namespace
}  // namespace tarnwick
