// Goblin Wells: the twin well in the cave, the list of destinations with its
// pages, travelling and cancelling.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "dungeon_test_map.h"
#include "game/game.h"
#include "game/testconfig/testconfig.h"
#include "game/view/menu.h"
#include "support/screen_cells.h"
#include "ui/screen.h"
#include "unit/seeded_game.h"
#include "world/dungeon.h"

namespace tarnwick {
namespace {

using testing::PlayOnMap;

// The well stands where the player does; `a` is a goblin at the player's side.
const std::vector<std::string> kWellRoom = {
    "#########", "#.......#", "#...@a..#", "#.......#", "#########",
};

// Each test starts with the player on a well on level 25, in a small room laid over that level.
// Tests that loop over cases call SetUp again by hand, so that a row begins from this position and
// not from where the row before it ended.
class WellsTest : public testing::SeededGame {
 protected:
  WellsTest() : SeededGame(25) {}
  void SetUp() override {
    SeededGame::SetUp();
    StandOnWell(25);
  }

  // Goblins are cleared before the map is laid, so a second call in one test does not keep goblins
  // from the first. The well takes the player's position, so PlayOnMap has to run before WellX and
  // WellY are set.
  void StandOnWell(int level) {
    game.Goblins.clear();
    PlayOnMap(game, kWellRoom, level);
    Dungeon& d = game.getDungeon(level);
    d.WellX = game.Player.X;
    d.WellY = game.Player.Y;
  }

  // Scans row by row and returns the first up stairs as x, y. A fatal assertion cannot be used in
  // a function that returns a value, so a cave without stairs records a failure and yields 0, 0.
  std::pair<int, int> CaveStairs() const {
    for (int y = 0; y < game.Cave.Height; ++y) {
      for (int x = 0; x < game.Cave.Width; ++x) {
        if (game.Cave.GetTile(x, y)->Type == TileStairsUp) return {x, y};
      }
    }
    ADD_FAILURE() << "the cave has no stairs";
    return {0, 0};
  }

  // Marks both ends too: Visit(1, 25) marks 25 levels.
  void Visit(int from, int to) {
    for (int level = from; level <= to; ++level) game.VisitedLevels[level] = true;
  }

  // Takes the log's size from before an action and copies what was added since. The size must come
  // from the same game, with the log not shortened in between, or the start would lie past the
  // end.
  std::vector<std::string> NewMessages(std::size_t before) const {
    return {game.MessageLog.begin() + static_cast<std::ptrdiff_t>(before), game.MessageLog.end()};
  }

  std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (const MenuItem& item : game.getWellMenu().Items) labels.push_back(item.Label);
    return labels;
  }
};

TEST_F(WellsTest, FirstUsePlacesTheTwinNearTheCaveStairs) {
  const std::size_t logged = game.MessageLog.size();
  // Any value but 0 would do: it lets the later check show that opening the menu resets the
  // cursor.
  game.WellMenuCursor = 4;
  game.handleWellInteraction();
  EXPECT_EQ(NewMessages(logged),
            (std::vector<std::string>{"A Goblin Well appears in your cave near the stairs!",
                                      "Goblin Well: Choose destination"}));
  EXPECT_TRUE(game.WellDiscovered);
  EXPECT_EQ(game.Mode, ModeWellMenu);
  EXPECT_EQ(game.WellMenuCursor, 0);
  const auto [sx, sy] = CaveStairs();
  const int wx = game.Cave.WellX;
  const int wy = game.Cave.WellY;
  ASSERT_NE(game.Cave.GetTile(wx, wy), nullptr);
  EXPECT_TRUE(game.Cave.GetTile(wx, wy)->Walkable);
  EXPECT_NE(std::make_pair(wx, wy), std::make_pair(sx, sy));
  // The larger of the two offsets counts, so a well 5 columns and 3 rows away is at distance 5 and
  // still passes, while 6 columns away fails.
  EXPECT_LE(std::max(std::abs(wx - sx), std::abs(wy - sy)), 5);

  // A later well, on another level, places nothing more.
  game.handleWellMenuInput(27);
  // The room is laid again on level 50 with a well of its own, while the cave keeps the twin
  // placed by the first use.
  StandOnWell(50);
  const std::size_t later = game.MessageLog.size();
  game.handleWellInteraction();
  EXPECT_EQ(NewMessages(later), std::vector<std::string>{"Goblin Well: Choose destination"});
  EXPECT_EQ(game.Cave.WellX, wx);
  EXPECT_EQ(game.Cave.WellY, wy);
}

TEST_F(WellsTest, ACaveWithNoRoomNearItsStairsTriesAgainLater) {
  const auto [sx, sy] = CaveStairs();
  // Walls up the 11 x 11 square around the stairs, the same reach of 5 that the placement test
  // allows. The stairs stay, since the search starts from them, and the null check skips positions
  // that have no tile.
  for (int y = sy - 5; y <= sy + 5; ++y) {
    for (int x = sx - 5; x <= sx + 5; ++x) {
      Tile* tile = game.Cave.GetTile(x, y);
      if (tile != nullptr && tile->Type != TileStairsUp) *tile = NewTile(TileWall);
    }
  }
  const std::size_t logged = game.MessageLog.size();
  game.handleWellInteraction();
  EXPECT_EQ(NewMessages(logged), std::vector<std::string>{"Goblin Well: Choose destination"});
  EXPECT_FALSE(game.WellDiscovered);
  EXPECT_EQ(game.Mode, ModeWellMenu);

  // Home is offered, but the well there has not formed.
  game.handleWellMenuInput(U'\r');
  // The cursor is on the first entry, home, so Enter tries the cave. The refusal closes the menu
  // and leaves the player on the level.
  EXPECT_EQ(game.MessageLog.back(),
            "The well hasn't fully formed yet. Discover one in the dungeon first.");
  EXPECT_EQ(game.Location, LocationDungeon);
  EXPECT_EQ(game.Mode, ModeDungeon);
  EXPECT_EQ(game.CurrentLevel, 25);
}

// Regression: a game started on a level has the way home open but no well in
// its cave; the first well used there placed nothing, so the cave's side of
// the well could never be used in that game.
TEST_F(WellsTest, AStartOnTheWellLevelStillGetsItsTwin) {
  game = NewGame();
  game.ApplyDebugFlags(25, 0, false, false, false);
  ASSERT_TRUE(game.WellDiscovered);
  // A negative WellX means the cave has no well. This start has WellDiscovered set without one, so
  // the flag alone cannot tell whether the twin still has to be placed.
  ASSERT_LT(game.Cave.WellX, 0);
  game.handleWellInteraction();
  EXPECT_GE(game.Cave.WellX, 0);
  // The prompt to choose a destination is logged last, so the announcement is the one before it.
  EXPECT_EQ(game.Messages.end()[-2], "A Goblin Well appears in your cave near the stairs!");
  EXPECT_EQ(game.Mode, ModeWellMenu);

  game.handleWellMenuInput(U'\n');  // home
  // Travelling home does not put the player on the cave's well, so the test moves them there
  // before pressing W.
  game.Player.X = game.Cave.WellX;
  game.Player.Y = game.Cave.WellY;
  game.handleCaveInput(U'W');
  EXPECT_EQ(game.Mode, ModeWellMenu);
}

TEST_F(WellsTest, RefusedAwayFromAWell) {
  struct Case {
    int level;
    int dx;
    const char* message;
  };
  const Case cases[] = {
      {25, 1, "You must stand on the Goblin Well to use it"},
      {26, 0, "There is no goblin well on this level"},
      {3, 0, "There is no goblin well on this level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message + std::to_string(c.level));
    SetUp();
    if (c.level != 25) PlayOnMap(game, kWellRoom, c.level);  // a level without a well
    // Only the first row steps off the well, by one column. The other two stay put and are refused
    // for the level itself.
    game.Player.X += c.dx;
    game.handleWellInteraction();
    EXPECT_EQ(game.Messages.back(), c.message);
    EXPECT_EQ(game.Mode, ModeDungeon);
    EXPECT_FALSE(game.WellDiscovered);
    EXPECT_LT(game.Cave.WellX, 0);
  }
}

// Regression: under a capped test preset no well could ever be used: level
// 25 was served by the last level, which had none. Like the horn, the well
// waits on the last level.
TEST_F(WellsTest, UnderACappedPresetTheLastLevelHoldsTheWell) {
  // The preset is set before NewGame, so that the new game is made under it.
  SetTestMode(NewTestMode());
  game = NewGame();
  game.setLocation(LocationDungeon);
  game.setCurrentLevel(25);
  const Dungeon& last = game.getDungeon(20);
  // Comparing addresses shows that asking for level 25 gives the very same level object as 20, not
  // a copy that could hold a different well.
  EXPECT_EQ(&game.getDungeon(25), &last);
  ASSERT_GE(last.WellX, 0);
  EXPECT_LT(game.getDungeon(19).WellX, 0);
  game.Player.X = last.WellX;
  game.Player.Y = last.WellY;
  game.handleWellInteraction();
  EXPECT_EQ(game.Mode, ModeWellMenu);
  EXPECT_TRUE(game.WellDiscovered);
}

TEST_F(WellsTest, TheCaveWellOpensTheSameList) {
  game.handleWellInteraction();
  game.handleWellMenuInput(U'\n');  // home
  ASSERT_EQ(game.Location, LocationCave);
  EXPECT_EQ(game.Mode, ModeCave);

  game.Player.X = game.Cave.WellX;
  game.Player.Y = game.Cave.WellY;
  game.handleCaveInput(U'W');
  EXPECT_EQ(game.Mode, ModeWellMenu);
  EXPECT_EQ(game.Messages.back(), "Goblin Well: Choose destination");
}

TEST_F(WellsTest, TheListHoldsHomeAndEveryVisitedLevelInOrder) {
  game.VisitedLevels[30] = true;
  game.VisitedLevels[2] = true;
  // An entry stored as false counts as unvisited, so level 4 must be missing from the list. The
  // levels are also set out of order, to show that the list sorts them.
  game.VisitedLevels[4] = false;
  game.VisitedLevels[25] = true;
  const MenuState menu = game.getWellMenu();
  EXPECT_EQ(menu.Title, "GOBLIN WELL - FAST TRAVEL");
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Cave (Home)", "Dungeon Level 2",
                                                "Dungeon Level 25", "Dungeon Level 30"}));
  for (const MenuItem& item : menu.Items) EXPECT_TRUE(item.Detail.empty());
}

TEST_F(WellsTest, PagesOfTwentyDrawnAndChosenFrom) {
  // Home and 25 levels make 26 entries: the first page holds home and levels 1 to 19, the second
  // levels 20 to 25.
  Visit(1, 25);
  game.handleWellInteraction();
  // A 40-row terminal leaves room for exactly twenty rows.
  auto screen = Screen::ForTesting(100, 40, 0);
  auto drawn = [&] {
    // Without the clear, text left from the first page could still be found when the second is
    // checked.
    screen->Clear();
    game.renderWellMenu(*screen, 100, 40);
    screen->Show();
    return ScreenCells::FromScreen(*screen);
  };
  ScreenCells first = drawn();
  EXPECT_EQ(game.WellMenuActualPageSize, 20);
  EXPECT_TRUE(first.Contains("GOBLIN WELL - FAST TRAVEL"));
  EXPECT_TRUE(first.Contains("Cave (Home)"));
  EXPECT_TRUE(first.Contains("Dungeon Level 19"));
  EXPECT_FALSE(first.Contains("Dungeon Level 20"));

  // Twenty steps down reach the second page's first entry.
  for (int i = 0; i < 20; ++i) game.handleWellMenuInput(U'j');
  EXPECT_EQ(game.WellMenuPageIndex, 1);
  EXPECT_EQ(game.WellMenuCursor, 0);
  ScreenCells second = drawn();
  EXPECT_FALSE(second.Contains("Cave (Home)"));
  EXPECT_FALSE(second.Contains("Dungeon Level 19"));
  for (int level = 20; level <= 25; ++level) {
    EXPECT_TRUE(second.Contains("Dungeon Level " + std::to_string(level))) << level;
  }

  game.handleWellMenuInput(U'j');
  game.handleWellMenuInput(U' ');  // selects nothing here
  EXPECT_EQ(game.Mode, ModeWellMenu);
  const int turn = game.Turn;
  game.handleWellMenuInput(U'\n');
  // Page 1, row 1 is entry 20 + 1 = 21 of the whole list. Home is entry 0 and every level from 1
  // is visited, so the entry number equals the level.
  EXPECT_EQ(game.CurrentLevel, 21);
  EXPECT_EQ(game.Mode, ModeDungeon);
  EXPECT_EQ(game.Messages.back(), "Traveled to dungeon level 21");
  EXPECT_EQ(std::make_pair(game.Player.X, game.Player.Y),
            game.getDungeon(21).FindStairs(TileStairsDown));
  EXPECT_EQ(game.Turn, turn) << "travel takes no turn";
}

TEST_F(WellsTest, EnterTravels) {
  struct Case {
    int downs;  // steps of the cursor from the top
    ::tarnwick::Location location;
    GameMode mode;
    const char* message;
  };
  const Case cases[] = {
      {0, LocationCave, ModeCave, "Returned to cave via goblin well"},
      {1, LocationDungeon, ModeDungeon, "Traveled to dungeon level 3"},
      {2, LocationDungeon, ModeDungeon, "Traveled to dungeon level 25"},
      {3, LocationDungeon, ModeDungeon, "Traveled to dungeon level 50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    SetUp();
    game.Goblins.front()->IsOrbiting = true;
    // With these three visited, the list is home, 3, 25, 50, which is what the steps in the table
    // count through. Level 25 is the one the player already stands on.
    game.VisitedLevels[3] = true;
    game.VisitedLevels[25] = true;
    game.VisitedLevels[50] = true;
    game.handleWellInteraction();
    for (int i = 0; i < c.downs; ++i) game.handleWellMenuInput(U's');
    game.handleWellMenuInput(U'\r');
    EXPECT_EQ(game.Location, c.location);
    EXPECT_EQ(game.Mode, c.mode);
    EXPECT_EQ(game.Messages.back(), c.message);
    const Goblin& goblin = *game.Goblins.front();
    if (c.location == LocationCave) {
      // Home to the cave's middle, not onto its well; the horn's call ends.
      EXPECT_EQ(game.Player.X, game.Cave.Width / 2);
      EXPECT_EQ(game.Player.Y, game.Cave.Height / 2);
      EXPECT_FALSE(goblin.IsSummoned);
      EXPECT_FALSE(goblin.IsOrbiting);
    } else {
      const Dungeon& level = game.getDungeon(game.CurrentLevel);
      // Arrival is on the level's well if it has one, otherwise on its down stairs.
      const auto expected = level.WellX >= 0 ? std::make_pair(level.WellX, level.WellY)
                                             : level.FindStairs(TileStairsDown);
      EXPECT_EQ(std::make_pair(game.Player.X, game.Player.Y), expected);
      EXPECT_TRUE(goblin.IsSummoned) << "moving between levels keeps the call";
    }
  }
}

TEST_F(WellsTest, EscapeAndCapitalWCancel) {
  // 27 is the Escape key. It is written as char32_t because the elements of a braced list in a
  // loop must share one type.
  for (const char32_t key : {char32_t{27}, U'W'}) {
    SetUp();
    game.VisitedLevels[3] = true;
    game.handleWellInteraction();
    // Moves the cursor off 0, so that a cancel that reset it would be noticed.
    game.handleWellMenuInput(U'j');
    const int x = game.Player.X;
    game.handleWellMenuInput(key);
    EXPECT_EQ(game.Mode, ModeDungeon);
    EXPECT_EQ(game.Messages.back(), "Fast travel cancelled");
    EXPECT_EQ(game.WellMenuCursor, 1) << "the cursor stays";
    EXPECT_EQ(game.CurrentLevel, 25);
    EXPECT_EQ(game.Player.X, x);

    // Reopened, the list starts at the top again.
    game.handleWellInteraction();
    EXPECT_EQ(game.WellMenuCursor, 0);
  }
}

}  // namespace
}  // namespace tarnwick
