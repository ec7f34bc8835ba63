// The framed screen of the surface: where its parts land on terminals of
// several sizes, and what a short box leaves out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/game.h"
#include "support/screen_cells.h"
#include "ui/screen.h"
#include "unit/save_test_support.h"
#include "unit/seeded_game.h"

namespace tarnwick {
namespace {

// The story's lines as far as a narrow terminal still shows them.
const std::string kBodyStarts[] = {
    "You have a", "You stand,", "",           "It is, rep", "They seem ", "Someone is",
    "",           "You may, i", "They will ", "",           "Alternativ", "The goblin",
};
constexpr const char* kSeal = "[ Seal the entrance. No more adventurers. ]";
constexpr const char* kLeave = "[ Leave things as they are.               ]";
constexpr const char* kFooter = "[ j/k to choose, Enter to confirm ]";

class VictoryScreenTest : public testing::SeededGame {
 protected:
  VictoryScreenTest() : SeededGame(1) {}
  void SetUp() override {
    SeededGame::SetUp();
    game.Seed = 4127;
  }

  ScreenCells Draw(int width, int height) {
    auto screen = Screen::ForTesting(width, height, 0);
    screen->Clear();
    game.renderVictoryScreen(*screen, width, height);
    screen->Show();
    return ScreenCells::FromScreen(*screen);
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
      {80, 16, 7, 2, 66, 12, 5, 8, 1, 10, 22},       // a short box cuts the story
      {80, 12, 7, 2, 66, 8, 4, 0, 0, 6, 22},         // and then leaves it out
      {80, 11, 7, 1, 66, 8, 3, 0, 0, 5, 22},         // the figures and choices take the margins
      {40, 24, 2, 2, 36, 20, 5, 9, 8, 18, 3},        // narrow: the footer keeps inside the frame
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
    const int boxWidth = std::min(width - 4, 66);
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
    // A box wide enough shows every line whole; a narrower one cuts them
    // inside the frame and says so.
    if (width >= 70) {
      EXPECT_TRUE(cells.Contains(longest));
      EXPECT_TRUE(cells.Contains(kSeal));
    } else {
      EXPECT_FALSE(cells.Contains(longest));
      EXPECT_TRUE(cut);
    }
  }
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
