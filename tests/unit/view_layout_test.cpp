// Rows of the play view: the map on top, then debug line, status line, hints
// and the newest messages, for the terminal sizes that matter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/testconfig/testconfig.h"
#include "game/view/rendering_layout.h"
#include "game/view/status_line.h"
#include "support/screen_cells.h"
#include "ui/screen.h"
#include "world/clock.h"
#include "world/dungeon.h"
#include "world/random.h"

namespace tarnwick {
namespace {

using view::ComputeStatusLayout;
using view::StatusLayout;

TEST(ViewLayout, RowsForTheSizesThatMatter) {
  // For each terminal height and hint count, the rows expected of ComputeStatusLayout. Rows count
  // from 0, so the status row equals the number of rows above it.
  struct Case {
    const char* name;
    int height, hints;
    bool debug;
    int mapRows, status, firstHint, drawnHints, firstMessage, messageRows;
  };
  // In each case the parts fill the height exactly: 24 rows with 2 hints give 18 map + 1 status +
  // 2 hints + 3 messages. With 20 rows and 8 hints, 10 map rows, the status line and 3 messages
  // leave 6 for hints. The debug line is paid for by a message row, not by the map, which keeps
  // its 18 rows.
  const Case cases[] = {
      {"24 rows, 2 hints", 24, 2, false, 18, 18, 19, 2, 21, 3},
      {"20 rows, 8 hints cut to 6 so the map keeps 10", 20, 8, false, 10, 10, 11, 6, 17, 3},
      {"debug line pushes the rest down", 24, 2, true, 18, 19, 20, 2, 22, 2},
      {"no hints", 24, 0, false, 20, 20, 21, 0, 21, 3},
      {"too short for any hint", 12, 3, false, 8, 8, 9, 0, 9, 3},
      {"tall terminal keeps every hint", 60, 9, false, 47, 47, 48, 9, 57, 3},
  };
  for (const Case& c : cases) {
    const StatusLayout layout = ComputeStatusLayout(c.height, c.hints, c.debug);
    EXPECT_EQ(layout.mapRows, c.mapRows) << c.name;
    EXPECT_EQ(layout.statusRow, c.status) << c.name;
    EXPECT_EQ(layout.firstHintRow, c.firstHint) << c.name;
    EXPECT_EQ(layout.numHintLines, c.drawnHints) << c.name;
    EXPECT_EQ(layout.firstMessageRow, c.firstMessage) << c.name;
    EXPECT_EQ(layout.messageRows, c.messageRows) << c.name;
    // The debug row is checked only where the line is asked for; it takes the first row under the
    // map and moves the status line down by one.
    if (c.debug) {
      EXPECT_EQ(layout.debugRow, layout.mapRows) << c.name;
    }
  }
}

// Draws whole frames of a real game and compares them with the layout computed for the same size.
// The random seed and the clock are fixed before each test, so that a new game doesn't vary from
// run to run.
class ViewRows : public ::testing::Test {
 protected:
  void SetUp() override {
    rng::Seed(5);
    clock::SetForTests([] { return std::int64_t{1'700'000'000}; });
  }
  void TearDown() override {
    // Runs after every test, also after one that failed, so a preset set by one test can't add a
    // debug line to the frames of the next.
    ClearTestModeForTests();
    clock::SetForTests({});
  }

  static Game PlayingGame() {
    Game game = NewGame();
    // A new game opens in the tutorial, which hides the status area, so the mode is set by hand.
    game.Mode = ModeCave;
    return game;
  }

  static ScreenCells Frame(Game& game, int width, int height) {
    auto screen = Screen::ForTesting(width, height, 0);
    screen->Clear();
    game.Render(*screen);
    screen->Show();
    return ScreenCells::FromScreen(*screen);
  }

  // Where the status area starts, by the hints the game really offers.
  static StatusLayout LayoutOf(Game& game, int width, int height, bool debug) {
    // Width, height and debug must match the frame under test: the hints depend on the width, and
    // a wrong debug flag puts the status line and the hints one row off.
    return ComputeStatusLayout(height, static_cast<int>(game.GetHintLines(width).size()), debug);
  }
};

TEST_F(ViewRows, StatusLineHintsAndTheNewestMessagesThatFit) {
  Game game = PlayingGame();
  for (int i = 1; i <= 5; ++i) game.Messages.push_back("note " + std::to_string(i));
  const ScreenCells cells = Frame(game, 80, 24);
  const StatusLayout layout = LayoutOf(game, 80, 24, false);
  SCOPED_TRACE(cells.Dump());

  const std::string status = cells.Row(layout.statusRow);
  // Rows come back padded to the screen's width, so rfind from position 0 is used as a test of how
  // the row begins.
  EXPECT_EQ(status.rfind("Cave | ", 0), 0u) << status;
  EXPECT_NE(status.find("| Season: Spring | Food: 0 | Mana: 0.0 | Gold: 0 | Goblins: 0"),
            std::string::npos);
  EXPECT_EQ(cells.At(0, layout.statusRow).fg, 15);
  const auto hints = game.GetHintLines(80);
  for (int i = 0; i < layout.numHintLines; ++i) {
    EXPECT_EQ(cells.Row(layout.firstHintRow + i).rfind(hints[static_cast<std::size_t>(i)], 0), 0u);
    EXPECT_EQ(cells.At(0, layout.firstHintRow + i).fg, 8);
  }
  // Five messages, fewer rows: the newest fill them, oldest first.
  const int shown = std::min(5, layout.messageRows);
  // With 3 message rows, shown is 3 and the first wanted is 5 - 3 + 1 + 0 = 3: note 3, note 4,
  // note 5 from top to bottom.
  for (int i = 0; i < shown; ++i) {
    const std::string want = "note " + std::to_string(5 - shown + 1 + i);
    EXPECT_EQ(cells.Row(layout.firstMessageRow + i).rfind(want, 0), 0u) << want;
    EXPECT_EQ(cells.At(0, layout.firstMessageRow + i).fg, 11);
  }
  EXPECT_FALSE(cells.Contains("note 1"));
  // The map above the status area is drawn from row 0.
  EXPECT_NE(cells.Row(0), std::string(80, ' '));
}

// A message wider than the screen lost its end without a sign; it keeps its
// one row and ends in "…" (the message log shows it whole).
TEST_F(ViewRows, AMessageWiderThanTheScreenSaysItIsCut) {
  Game game = PlayingGame();
  const std::string longMessage(60, 'm');
  game.Messages = {"short", longMessage};
  const ScreenCells cells = Frame(game, 40, 24);
  const StatusLayout layout = LayoutOf(game, 40, 24, false);
  // The blank after the word is part of the check: the short message is padded, not marked as cut.
  EXPECT_EQ(cells.Row(layout.firstMessageRow).substr(0, 6), "short ");
  // The 60 letters on 40 columns leave 39 of them and the ellipsis in the last cell.
  EXPECT_EQ(cells.Row(layout.firstMessageRow + 1), std::string(39, 'm') + "\u2026");
}

// With 12 goblins and 2180 gold on level 99, 80 columns ended in "Goblins:"
// and 66 in "Gold: 21": the line was cut character by character. The tile
// hint gives way first, then the figures take more rows, each whole.
TEST(StatusLine, EveryFigureStaysWholeAtEveryWidth) {
  // The place, the tile hint and the figures. Joined by " | " they take 107 columns, or 79 without
  // the hint.
  const view::StatusFields status{
      "Dungeon L99",
      "stone floor + a glowstone",
      {"Season: Spring", "Food: 50", "Mana: 54.5", "Gold: 2180", "Goblins: 12"}};
  // At 100 columns the hint gets 100 - 79 - 3 = 18 cells, its last one the ellipsis; at 80 nothing
  // is left for it. At 66 the goblins move to a second row, where the whole hint fits again (11 +
  // 3 + 25 = 39). At 40 the second row is 37 wide, so the hint is dropped.
  const struct {
    int columns;
    std::vector<std::string> rows;
  } cases[] = {
      {110,
       {"Dungeon L99 | stone floor + a glowstone | Season: Spring | Food: 50 | Mana: 54.5 | "
        "Gold: 2180 | Goblins: 12"}},
      {100,
       {"Dungeon L99 | stone floor + a g\u2026 | Season: Spring | Food: 50 | Mana: 54.5 | "
        "Gold: 2180 | Goblins: 12"}},
      {80, {"Dungeon L99 | Season: Spring | Food: 50 | Mana: 54.5 | Gold: 2180 | Goblins: 12"}},
      {66,
       {"Dungeon L99 | Season: Spring | Food: 50 | Mana: 54.5 | Gold: 2180",
        "Goblins: 12 | stone floor + a glowstone"}},
      {40, {"Dungeon L99 | Season: Spring | Food: 50", "Mana: 54.5 | Gold: 2180 | Goblins: 12"}},
      // Narrower than play allows: what finds no room on three rows is left out.
      {20, {"Dungeon L99", "Season: Spring", "Food: 50"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(view::LayOutStatus(status, c.columns), c.rows) << c.columns << " columns";
  }
}

TEST_F(ViewRows, TheDungeonStatusNamesTheLevel) {
  Game game = PlayingGame();
  game.setLocation(LocationDungeon);
  game.setCurrentLevel(3);
  game.getDungeon(3);
  game.Player.Inventory.Mana = 2.5;
  game.Player.Inventory.Food = 7;
  const ScreenCells cells = Frame(game, 100, 30);
  const StatusLayout layout = LayoutOf(game, 100, 30, false);
  const std::string status = cells.Row(layout.statusRow);
  EXPECT_EQ(status.rfind("Dungeon L3 | ", 0), 0u) << status;
  EXPECT_NE(status.find("Food: 7 | Mana: 2.5"), std::string::npos) << status;
}

TEST_F(ViewRows, UnderATestPresetTheDebugLineComesFirst) {
  // Set before the game is made and drawn; the layout below is then asked for with debug true to
  // match.
  SetTestMode(NewTestMode());
  Game game = PlayingGame();
  const ScreenCells cells = Frame(game, 100, 24);
  const StatusLayout layout = LayoutOf(game, 100, 24, true);
  EXPECT_EQ(cells.Row(layout.debugRow).rfind(GetDebugInfo(), 0), 0u) << cells.Dump();
  EXPECT_EQ(cells.At(0, layout.debugRow).fg, 8);
  EXPECT_EQ(cells.Row(layout.statusRow).rfind("Cave | ", 0), 0u) << cells.Dump();
}

TEST_F(ViewRows, TheTutorialHidesTheStatusArea) {
  Game game = NewGame();
  game.Messages.push_back("hello");
  // Stops the test if a new game no longer opens in the tutorial, since the missing status area
  // would then prove nothing.
  ASSERT_EQ(game.Mode, ModeTutorial);
  const ScreenCells cells = Frame(game, 80, 24);
  EXPECT_FALSE(cells.Contains("Season:"));
  EXPECT_FALSE(cells.Contains("hello"));
  EXPECT_TRUE(cells.Contains("The stone hums."));
}

TEST_F(ViewRows, TinyTerminalsNeverDrawBelowTheLastRow) {
  Game game = PlayingGame();
  for (int i = 0; i < 5; ++i) game.Messages.push_back("m" + std::to_string(i));
  for (const int height : {1, 2, 3, 5, 8, 14}) {
    // The frame is drawn here rather than through Frame because the check needs the raw output,
    // not the cells read from it.
    auto screen = Screen::ForTesting(40, height, 0);
    screen->Clear();
    game.Render(*screen);
    screen->Show();
    // Every cursor move in the frame stays on the screen.
    const std::string& frame = screen->LastShown();
    for (std::size_t at = frame.find("\x1b["); at != std::string::npos;
         at = frame.find("\x1b[", at + 2)) {
      // Finds the letter that ends the sequence: for "\x1b[12;5H" that is the H, which leaves
      // "12;5" as parameters and 12 as the row.
      const std::size_t end = frame.find_first_of("HmJK", at + 2);
      // The npos test has to come first, as it guards the index into the frame. Colours and
      // erasing move no cursor and are passed over.
      if (end == std::string::npos || frame[end] != 'H') continue;
      const std::string params = frame.substr(at + 2, end - at - 2);
      // A bare "\x1b[H" goes to the top left corner; it has no row to parse, and stoi would throw
      // on the empty text.
      if (params.empty()) continue;
      const int row = std::stoi(params.substr(0, params.find(';')));
      // Terminal rows count from 1, so the last valid one is the height itself, unlike the
      // layout's rows, which count from 0.
      EXPECT_LE(row, height) << "height " << height;
      EXPECT_GE(row, 1) << "height " << height;
    }
  }
}

}  // namespace
}  // namespace tarnwick
