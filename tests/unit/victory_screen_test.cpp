// The framed screen of the surface: where its parts land on terminals of
// several sizes, and how its story wraps and scrolls where the box is narrow
// or short, never losing a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "game/keymap.h"
#include "support/screen_cells.h"
#include "support/surface_story.h"
#include "ui/named_keys.h"
#include "ui/screen.h"
#include "unit/save_test_support.h"
#include "unit/seeded_game.h"

namespace tarnwick {
namespace {

// The story's lines as far as the first rows of a short box show them.
const std::string kBodyStarts[] = {
    "You have a", "You stand,", "",           "It is, rep", "They seem ", "Someone is",
    "",           "You may, i", "They will ", "",           "Alternativ", "The goblin",
};
constexpr const char* kSeal = "[ Seal the entrance. No more adventurers. ]";
constexpr const char* kLeave = "[ Leave things as they are.               ]";
constexpr const char* kFooter = "[ j/k to choose, Enter to confirm ]";

// The words of the screen row after row, the box's side borders left out:
// a text wrapped within the box runs on from one row to the next.
std::vector<std::string> ScreenWords(const ScreenCells& cells) {
  std::vector<std::string> words;
  for (int y = 0; y < cells.Height(); ++y) {
    std::string row;
    for (int x = 0; x < cells.Width(); ++x) {
      const std::string& text = cells.At(x, y).text;
      row += text == "\u2502" ? " " : text;
    }
    for (std::string& word : WordsOf(row)) words.push_back(std::move(word));
  }
  return words;
}

// How far the story reads on the screen, in order and with every word whole,
// once `read` of its words were read on earlier pages: a run of its words
// that starts no later than the first one unread.
std::size_t ReadOn(const std::vector<std::string>& story, const std::vector<std::string>& words,
                   std::size_t read) {
  std::size_t reached = read;
  for (std::size_t i = 0; i < words.size(); ++i) {
    for (std::size_t from = 0; from <= read && from < story.size(); ++from) {
      std::size_t n = 0;
      while (i + n < words.size() && from + n < story.size() && words[i + n] == story[from + n]) {
        ++n;
      }
      if (n > 0) reached = std::max(reached, from + n);
    }
  }
  return reached;
}

// Whether the text's words follow one another on the screen, on one row or
// wrapped over rows.
bool ReadsWhole(const std::vector<std::string>& words, std::string_view text) {
  const std::vector<std::string> wanted = WordsOf(text);
  return std::search(words.begin(), words.end(), wanted.begin(), wanted.end()) != words.end();
}

class VictoryScreenTest : public testing::SeededGame {
 protected:
  VictoryScreenTest() : SeededGame(1) {}
  void SetUp() override {
    SeededGame::SetUp();
    game.Seed = 4127;
    game.Mode = ModeVictoryScreen;
  }
  void TearDown() override {
    UseKeys(KeyMap{});
    SeededGame::TearDown();
  }

  ScreenCells Draw(int width, int height) {
    auto screen = Screen::ForTesting(width, height, 0);
    screen->Clear();
    game.renderVictoryScreen(*screen, width, height);
    screen->Show();
    return ScreenCells::FromScreen(*screen);
  }

  // Every page of the story from the first, the page key pressed after each.
  std::vector<ScreenCells> Pages(int width, int height) {
    game.play.story = {};
    std::vector<ScreenCells> pages{Draw(width, height)};
    // Bounded: a story of a hundred words in fewer pages than that.
    while (game.play.story.first < game.play.story.last && pages.size() < 100) {
      game.HandleInput(U'l');
      pages.push_back(Draw(width, height));
    }
    return pages;
  }
};

TEST_F(VictoryScreenTest, PartsLandWhereTheBoxLeavesRoom) {
  struct Case {
    int width, height;
    int left, top, boxWidth, boxHeight;
    int summaryRow;  // the run's figures, under the title
    int bodyRow;     // the story's first line
    int bodyLines;   // drawn from the top of the story
    int choicesRow;
    int footerX;
  };
  const Case cases[] = {
      {80, 24, 7, 2, 66, 20, 5, 8, 9, 18, 22},       // the story gives way to the figures
      {100, 40, 17, 8, 66, 23, 11, 14, 12, 27, 32},  // a tall box shows it all
      {80, 16, 7, 2, 66, 12, 5, 8, 1, 10, 22},       // a short box shows less of the story
      {80, 12, 7, 1, 66, 9, 3, 5, 1, 6, 22},         // but always a row of it, without blanks
      {80, 11, 7, 1, 66, 9, 3, 5, 1, 6, 22},         // taking the margins for it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const ScreenCells cells = Draw(c.width, c.height);
    const int right = c.left + c.boxWidth - 1;
    const int bottom = c.top + c.boxHeight - 1;
    EXPECT_EQ(cells.At(c.left, c.top).text, "┌");
    EXPECT_EQ(cells.At(right, c.top).text, "┐");
    EXPECT_EQ(cells.At(c.left, bottom).text, "└");
    EXPECT_EQ(cells.At(right, bottom).text, "┘");
    EXPECT_EQ(cells.At(c.left + 1, c.top).text, "─");
    EXPECT_EQ(cells.At(c.left, c.top + 1).text, "│");
    EXPECT_EQ(cells.At(right, c.top + 2).text, "│");
    EXPECT_EQ(cells.At(c.left + 1, c.top + 1).bg, 235) << "the box is filled";

    const int titleX = c.left + (c.boxWidth - 11) / 2;
    EXPECT_EQ(cells.Text(titleX, c.top + 1, 11), "THE SURFACE");
    EXPECT_EQ(cells.At(titleX, c.top + 1).fg, 220);
    EXPECT_EQ(cells.Text(c.left + 2, c.summaryRow, 21), "seed 4127 · 0 turns ·");
    EXPECT_EQ(cells.At(c.left + 2, c.summaryRow).fg, 220);
    EXPECT_TRUE(cells.Contains("cave 30x20")) << cells.Dump();

    for (int i = 0; i < 12; ++i) {
      const std::string& start = kBodyStarts[static_cast<std::size_t>(i)];
      if (i < c.bodyLines) {
        EXPECT_EQ(cells.Text(c.left + 2, c.bodyRow + i, 10),
                  start + std::string(10 - start.size(), ' '));
      } else if (!start.empty()) {
        EXPECT_FALSE(cells.Contains(start)) << start;
      }
    }
    if (c.bodyLines > 0) {
      EXPECT_EQ(cells.At(c.left + 2, c.bodyRow).fg, 15);
    }

    EXPECT_EQ(cells.Text(c.left + 2, c.choicesRow, 8), "> [ Seal");
    EXPECT_EQ(cells.At(c.left + 4, c.choicesRow).fg, 11);
    EXPECT_EQ(cells.Text(c.left + 2, c.choicesRow + 1, 9), "  [ Leave");
    EXPECT_EQ(cells.At(c.left + 4, c.choicesRow + 1).fg, 15);
    const int footerRow = c.top + c.boxHeight - 2;
    EXPECT_EQ(cells.Text(c.footerX, footerRow, 10), std::string(kFooter).substr(0, 10));
    EXPECT_EQ(cells.At(c.footerX, footerRow).fg, 8);
  }
}

// At every size from 40 by 12 up, the run's figures are inside the frame
// and whole, the choices are shown, and nothing is cut at the top or left.
TEST_F(VictoryScreenTest, TheRunsFiguresFitAtEverySize) {
  game.Turn = 3214;
  game.PlayedSeconds = 3725;
  game.Seed = 9'223'372'036'854'775'807;
  game.DebugStart = true;
  for (int width = 40; width <= 120; width += 7) {
    for (int height = 12; height <= 40; height += 5) {
      SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
      const ScreenCells cells = Draw(width, height);
      for (const char* item :
           {"seed 9223372036854775807", "3214 turns", "32 seasons", "1h 02m played", "0 goblins",
            "0 gold", "cave 30x20", "debug start", "> [ Seal", "  [ Leave"}) {
        const auto at = cells.Find(item);
        ASSERT_TRUE(at) << item << "\n" << cells.Dump();
        EXPECT_GT(at->first, 0);
        EXPECT_GT(at->second, 0);
        int borders = 0;
        for (int col = 0; col < width; ++col) borders += cells.At(col, at->second).text == "│";
        EXPECT_EQ(borders, 2) << item;
      }
    }
  }
}

// Regression: the screen counted on while it stayed open, so it showed more
// time played than the record kept at the arrival.
TEST_F(VictoryScreenTest, ShowsTheTimePlayedTheRecordKept) {
  TempHome home;
  game.PlayedSeconds = 90;
  game.playClockMark = now;
  now += 10;
  game.recordVictory();
  now += 600;
  game.countPlayTime();
  EXPECT_TRUE(Draw(80, 24).Find("1m 40s played")) << Draw(80, 24).Dump();
}

TEST_F(VictoryScreenTest, TheCursorMarksTheSecondChoice) {
  game.VictoryScreenCursor = 1;
  const ScreenCells cells = Draw(80, 24);
  const auto seal = cells.Find(kSeal);
  const auto leave = cells.Find(kLeave);
  ASSERT_TRUE(seal && leave) << cells.Dump();
  EXPECT_EQ(cells.At(seal->first - 2, seal->second).text, " ");
  EXPECT_EQ(cells.At(seal->first, seal->second).fg, 15);
  EXPECT_EQ(cells.At(leave->first - 2, leave->second).text, ">");
  EXPECT_EQ(cells.At(leave->first, leave->second).fg, 11);
  EXPECT_EQ(leave->second, seal->second + 1);
}

// The story's longest lines ran over the right border at every width.
TEST_F(VictoryScreenTest, EveryLineStaysInsideTheFrame) {
  const std::string longest = "The goblins have opinions about this but will not share them.";
  for (const int width : {100, 80, 70, 50, 12}) {
    SCOPED_TRACE(width);
    // Tall enough for the whole story in a box wide enough.
    const int height = 30;
    const ScreenCells cells = Draw(width, height);
    // A narrow terminal keeps a column on each side of the box.
    const int boxWidth = std::min(width - 2, 66);
    const int left = (width - boxWidth) / 2;
    const int right = left + boxWidth - 1;
    int top = 0;
    while (top < height && cells.At(left, top).text != "┌") ++top;
    int bottom = top;
    while (bottom < height && cells.At(left, bottom).text != "└") ++bottom;
    ASSERT_LT(bottom, height) << cells.Dump();
    bool cut = false;
    for (int row = top + 1; row < bottom; ++row) {
      EXPECT_EQ(cells.At(left, row).text, "\u2502") << row;
      EXPECT_EQ(cells.At(right, row).text, "\u2502") << row;
      for (int col = right + 1; col < width; ++col) {
        EXPECT_EQ(cells.At(col, row).text, " ") << col << "," << row;
      }
      cut = cut || cells.At(right - 2, row).text == "\u2026";
    }
    // A box wide enough shows every line whole on its row; a narrower one
    // wraps them instead of cutting them (only a box narrower than a word
    // has to cut).
    if (width >= 70) {
      EXPECT_TRUE(cells.Contains(longest));
      EXPECT_TRUE(cells.Contains(kSeal));
    } else {
      EXPECT_FALSE(cells.Contains(longest));
    }
    if (width >= 40) {
      EXPECT_FALSE(cut) << cells.Dump();
    }
  }
}

// At every size from 40 by 12 up, the whole story reads on, page after page,
// every word whole and in order; the title, the run's figures, both choices
// and their keys stay in view on every page.
TEST_F(VictoryScreenTest, EveryWordOfTheStoryReadsAtEverySize) {
  const std::vector<std::string> story = SurfaceStoryWords();
  for (const auto& [width, height] :
       {std::pair{40, 12}, {50, 14}, {66, 18}, {40, 24}, {80, 24}, {100, 40}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    std::size_t read = 0;
    for (const ScreenCells& cells : Pages(width, height)) {
      const std::vector<std::string> words = ScreenWords(cells);
      read = ReadOn(story, words, read);
      EXPECT_FALSE(cells.Contains("\u2026")) << cells.Dump();
      EXPECT_TRUE(cells.Contains("THE SURFACE")) << cells.Dump();
      for (const char* item : {"seed 4127", "0 turns", "0 seasons", "0s played", "0 goblins",
                               "0 gold", "cave 30x20"}) {
        EXPECT_TRUE(cells.Contains(item)) << item << "\n" << cells.Dump();
      }
      EXPECT_TRUE(ReadsWhole(words, std::string("> ") + kSeal)) << cells.Dump();
      EXPECT_TRUE(ReadsWhole(words, kLeave)) << cells.Dump();
      EXPECT_TRUE(ReadsWhole(words, kFooter)) << cells.Dump();
    }
    EXPECT_EQ(read, story.size()) << "read up to: " << story[std::min(read, story.size() - 1)];
  }
}

// With the longest figures and the note of a game that won before, the
// smallest box has no row left under them: rather than leave the story out,
// the figures scroll with it.
TEST_F(VictoryScreenTest, TheFiguresScrollWithTheStoryWhereTheyLeaveItNoRow) {
  game.Turn = 3214;
  game.Seed = 9'223'372'036'854'775'807;
  game.DebugStart = true;
  game.victoryRecordedBefore = true;
  std::vector<std::string> story = WordsOf("Already in the records: this game has won before.");
  const std::vector<std::string> tale = SurfaceStoryWords();
  story.insert(story.end(), tale.begin(), tale.end());
  std::size_t read = 0;
  std::string seen;
  for (const ScreenCells& cells : Pages(40, 12)) {
    read = ReadOn(story, ScreenWords(cells), read);
    seen += cells.Dump();
    EXPECT_TRUE(cells.Contains("THE SURFACE")) << cells.Dump();
    EXPECT_TRUE(ReadsWhole(ScreenWords(cells), std::string("> ") + kSeal)) << cells.Dump();
    EXPECT_TRUE(ReadsWhole(ScreenWords(cells), kLeave)) << cells.Dump();
  }
  EXPECT_EQ(read, story.size()) << seen;
  for (const char* item : {"seed 9223372036854775807", "3214 turns", "32 seasons", "0 goblins",
                           "cave 30x20", "debug start"}) {
    EXPECT_NE(seen.find(item), std::string::npos) << item;
  }
}

// A taller or a wider terminal never shows less of the story at once.
TEST_F(VictoryScreenTest, ABiggerTerminalNeverShowsLessOfTheStory) {
  const std::vector<std::string> story = SurfaceStoryWords();
  auto shown = [&](int width, int height) {
    return ReadOn(story, ScreenWords(Draw(width, height)), 0);
  };
  for (int width = 40; width <= 100; width += 6) {
    for (int height = 12; height <= 40; height += 2) {
      SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
      const std::size_t here = shown(width, height);
      EXPECT_GT(here, 0U);
      EXPECT_GE(shown(width, height + 1), here);
      EXPECT_GE(shown(width + 1, height), here);
    }
  }
}

// The page keys scroll the story a box at a time, as the player bound them,
// and the line under the story names them; the choosing keys still choose.
TEST_F(VictoryScreenTest, ThePageKeysScrollTheStory) {
  struct Case {
    const char* name;
    bool rebound;    // the page keys bound to p and n
    char32_t back;   // a key that scrolls back
    char32_t on;     // one that scrolls on
    char32_t inert;  // one that does nothing here
    const char* keys;
  };
  const Case cases[] = {
      {"usual keys", false, U'h', U'l', U'n', "h/l to scroll"},
      {"arrows", false, KeyLeft, KeyRight, U'p', "h/l to scroll"},
      {"bound by the player", true, U'p', U'n', U'l', "p/n to scroll"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyMap keys;
    if (c.rebound) {
      keys.Bind(Command::MenuPreviousPage, {U'p'});
      keys.Bind(Command::MenuNextPage, {U'n'});
    }
    UseKeys(keys);
    game.play.story = {};
    game.VictoryScreenCursor = 0;
    ScreenCells cells = Draw(40, 24);
    EXPECT_TRUE(cells.Contains(std::string("\u25BC more \u00B7 ") + c.keys)) << cells.Dump();
    EXPECT_FALSE(cells.Contains("\u25B2")) << cells.Dump();
    const std::string top = cells.Dump();

    game.HandleInput(c.inert);
    EXPECT_EQ(game.play.story.first, 0);
    game.HandleInput(c.on);
    const int page = game.play.story.first;
    EXPECT_GT(page, 0);
    cells = Draw(40, 24);
    EXPECT_TRUE(cells.Contains(std::string("\u25B2\u25BC more \u00B7 ") + c.keys)) << cells.Dump();
    // Choosing keeps the page read.
    game.HandleInput(U'j');
    EXPECT_EQ(game.VictoryScreenCursor, 1);
    EXPECT_EQ(game.play.story.first, page);

    for (int i = 0; i < 20; ++i) game.HandleInput(c.on);
    EXPECT_EQ(game.play.story.first, game.play.story.last);
    cells = Draw(40, 24);
    EXPECT_TRUE(cells.Contains(std::string("\u25B2 more \u00B7 ") + c.keys)) << cells.Dump();
    EXPECT_FALSE(cells.Contains("\u25BC")) << cells.Dump();

    for (int i = 0; i < 20; ++i) game.HandleInput(c.back);
    EXPECT_EQ(game.play.story.first, 0);
    game.VictoryScreenCursor = 0;
    EXPECT_EQ(Draw(40, 24).Dump(), top);
  }
}

// Where the box has no blank row under the story, the bottom border says
// that more follows; a story that fits says nothing.
TEST_F(VictoryScreenTest, TheBorderSaysMoreWhereNoRowIsLeft) {
  game.play.story = {};
  ScreenCells cells = Draw(40, 12);
  const auto more = cells.Find("\u25BC more");
  ASSERT_TRUE(more) << cells.Dump();
  const std::string row = cells.Row(more->second);
  EXPECT_NE(row.find("\u2514"), std::string::npos) << cells.Dump();
  EXPECT_NE(row.find("\u2518"), std::string::npos) << cells.Dump();
  EXPECT_EQ(cells.At(more->first, more->second).fg, 11);

  cells = Draw(100, 40);
  EXPECT_FALSE(cells.Contains("\u25BC")) << cells.Dump();
}

// Below two columns or rows there is no frame to draw: nothing is.
TEST_F(VictoryScreenTest, TooSmallForAFrameDrawsNothing) {
  for (const auto& [w, h] : {std::pair{5, 24}, std::pair{80, 5}}) {
    const ScreenCells cells = Draw(w, h);
    EXPECT_FALSE(cells.Contains("┌")) << w << "x" << h;
  }
}

}  // namespace
}  // namespace tarnwick
