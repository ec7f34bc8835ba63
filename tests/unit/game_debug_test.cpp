// The debug start of the command line, on hand-made levels.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/testconfig/testconfig.h"
#include "world/clock.h"
#include "world/dungeon.h"

namespace tarnwick {
namespace {

// '#' wall, '.' floor, '>' stairs down, '<' stairs up, 'H' floor with the
// Bellowous Horn lying on it.
Dungeon level(int number, const std::vector<std::string>& rows) {
  // Needs at least one row, and every row as long as the first, since the first row's length is
  // used to index them all. The level is only built here; a test must store it in game.Dungeons
  // under its number before the debug start for it to be used.
  Dungeon d;
  d.Level = number;
  d.Height = static_cast<int>(rows.size());
  d.Width = static_cast<int>(rows.front().size());
  // Makes one empty row of tiles per map row. The loops then append from left to right, which
  // keeps Tiles[y][x] in step with the drawing.
  d.Tiles.assign(rows.size(), {});
  for (int y = 0; y < d.Height; ++y) {
    for (int x = 0; x < d.Width; ++x) {
      const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      // Any character not named below becomes stone floor. H relies on this: it adds an item and
      // leaves the tile walkable.
      TileType type = TileStone;
      if (c == '#') type = TileWall;
      if (c == '>') type = TileStairsDown;
      if (c == '<') type = TileStairsUp;
      if (c == 'H') d.Items[y][x] = NewItem(ItemBellowousHorn, 1);
      d.Tiles[static_cast<std::size_t>(y)].push_back(NewTile(type));
    }
  }
  return d;
}

// Gives each test a new game under a fixed clock. The clock and the test mode live outside the
// game object, so both are put back afterwards, or a preset chosen by one test would shape the
// games of the next.
class DebugStart : public ::testing::Test {
 protected:
  void SetUp() override {
    clock::SetForTests([] { return std::int64_t{1'700'000'000}; });
    game = NewGame();
    // Keeps the horn far from the levels 2, 3 and 25 where tests start. Tests that want the player
    // to stand on it set their own level.
    game.BellowousHornLevel = 30;
  }
  void TearDown() override {
    clock::SetForTests(nullptr);
    ClearTestModeForTests();
  }

  Game game;
};

// The arguments are the dungeon level, the number of goblins, the horn, and then the compass and
// basic items. Zero and false ask for nothing, and with nothing asked even the opening debug line
// is left out.
TEST_F(DebugStart, NothingAskedAddsNoMessage) {
  game.ApplyDebugFlags(0, 0, false, false, false);
  EXPECT_TRUE(game.MessageLog.empty());
  EXPECT_EQ(game.Mode, ModeTutorial);
}

TEST_F(DebugStart, LevelPutsThePlayerOnTheStairsDown) {
  // The stairs up at (3,1) come first in reading order, so landing on (4,2) shows that the stairs
  // down were looked for.
  game.Dungeons[3] = level(3, {
                                  "######",
                                  "#..<.#",
                                  "#...>#",
                                  "######",
                              });
  // An odd amount to start with, so that the 260 expected below proves the gold is set and not
  // added to, which would give 267.
  game.Player.Inventory.Gold = 7;
  game.ApplyDebugFlags(3, 0, false, false, false);

  EXPECT_EQ(game.Location, LocationDungeon);
  EXPECT_EQ(game.Mode, ModeDungeon);
  EXPECT_EQ(game.CurrentLevel, 3);
  EXPECT_EQ(game.Player.X, 4);
  EXPECT_EQ(game.Player.Y, 2);
  EXPECT_TRUE(game.WellDiscovered);
  // Every level down to the start counts as visited, not just the one the player stands on.
  EXPECT_EQ(game.VisitedLevels, (std::map<int, bool>{{1, true}, {2, true}, {3, true}}));
  EXPECT_EQ(game.Player.Inventory.Gold, 260);
  EXPECT_DOUBLE_EQ(game.Player.Inventory.Mana, 6.5);
  EXPECT_EQ(game.MessageLog,
            (std::vector<std::string>{"DEBUG MODE ACTIVATED!", "Started at dungeon level 3"}));
}

TEST_F(DebugStart, LevelWithAWellPutsThePlayerOnTheWell) {
  Dungeon d = level(25, {
                            "######",
                            "#....#",
                            "#...>#",
                            "######",
                        });
  // The level also has stairs down at (4,2), so ending on (1,1) shows that the well is preferred.
  d.WellX = 1;
  d.WellY = 1;
  game.Dungeons[25] = std::move(d);
  game.ApplyDebugFlags(25, 0, false, false, false);
  EXPECT_EQ(game.Player.X, 1);
  EXPECT_EQ(game.Player.Y, 1);
  // Together with the start at level 3 this pins how the purse grows with depth: 200 gold plus 20
  // a level gives 260 and 700, and 5 mana plus half a point a level gives 6.5 and 17.5.
  EXPECT_EQ(game.Player.Inventory.Gold, 700);
  EXPECT_DOUBLE_EQ(game.Player.Inventory.Mana, 17.5);
}

TEST_F(DebugStart, CompassAndItemsReplaceTheCounts) {
  // Both counts must be overwritten: 99 sticks become 20 and one mushroom seed becomes 50. Adding
  // would give 119 and 51.
  game.Player.Inventory.Items[ItemSticks] = 99;
  game.Player.Inventory.Seeds[PlantMushroom] = 1;
  // Kept to show that handing out the compass does not change its level.
  const int compassLevel = game.CompassLevel;
  game.ApplyDebugFlags(0, 0, false, true, true);

  const Inventory& inv = game.Player.Inventory;
  EXPECT_TRUE(inv.HasCompass);
  EXPECT_EQ(game.CompassLevel, compassLevel);
  EXPECT_TRUE(inv.HasBetterHoe);
  EXPECT_EQ(inv.LightSource, LightLantern);
  EXPECT_EQ(
      inv.Seeds,
      (std::map<int, int>{
          {PlantMushroom, 50}, {PlantLichen, 50}, {PlantAlgae, 50}, {PlantCrystalBloom, 20}}));
  EXPECT_EQ(inv.Food, 50);
  EXPECT_EQ(inv.Items, (std::map<int, int>{{ItemGlowstone, 10},
                                           {ItemSticks, 20},
                                           {ItemTwigs, 30},
                                           {ItemFiber, 15},
                                           {ItemGoblinEgg, 5}}));
  EXPECT_EQ(game.Mode, ModeTutorial);
  EXPECT_EQ(game.MessageLog,
            (std::vector<std::string>{"DEBUG MODE ACTIVATED!", "Compass added to inventory",
                                      "Basic items added to inventory"}));
}

TEST_F(DebugStart, GoblinsStandSideBySideFromThePlayersCell) {
  game.ApplyDebugFlags(0, 3, false, false, false);
  ASSERT_EQ(game.Goblins.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(game.Goblins[static_cast<std::size_t>(i)]->X, game.Player.X + i);
    EXPECT_EQ(game.Goblins[static_cast<std::size_t>(i)]->Y, game.Player.Y);
    EXPECT_FALSE(game.Goblins[static_cast<std::size_t>(i)]->Name.empty());
  }
  EXPECT_EQ(game.Mode, ModeTutorial);
  EXPECT_EQ(game.MessageLog,
            (std::vector<std::string>{"DEBUG MODE ACTIVATED!", "Spawned 3 goblins"}));
}

// Regression: goblins past the centre row's ground were crowded onto the last
// column, which is the cave's wall.
TEST_F(DebugStart, MoreGoblinsThanTheCaveIsWideStandOnGround) {
  // Must come before NewGame, because the cave takes its size when the game is made. The game from
  // SetUp was built without the preset.
  SetTestMode(FromPreset("ultra"));
  game = NewGame();  // 9 by 6: 7 by 4 cells of ground, 4 of them right of the centre
  // The counts sit at the limits: 4 just fills the centre row from the player's cell, 28 takes all
  // 7 by 4 cells of ground, and 40 has to double up, so the distinct cells stop at 28.
  const struct {
    int count;
    std::size_t distinctCells;
  } cases[] = {{4, 4}, {20, 20}, {28, 28}, {40, 28}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    // The goblins of the previous count would otherwise still stand there and spoil both the size
    // and the cells. The message log is not emptied, which is why only its last line is checked
    // after the loop.
    game.Goblins.clear();
    game.ApplyDebugFlags(0, c.count, false, false, false);
    ASSERT_EQ(game.Goblins.size(), static_cast<std::size_t>(c.count));
    std::set<std::pair<int, int>> cells;
    for (const auto& goblin : game.Goblins) {
      EXPECT_TRUE(game.Cave.IsWalkable(goblin->X, goblin->Y)) << goblin->X << "," << goblin->Y;
      cells.insert({goblin->X, goblin->Y});
    }
    // One to a cell while the ground lasts; the centre row fills first.
    EXPECT_EQ(cells.size(), c.distinctCells);
    // Columns 4 to 7 of row 3. Column 8 is the wall of a cave 9 wide, so a fifth goblin has to go
    // to another row.
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(game.Goblins[static_cast<std::size_t>(i)]->X, 4 + i);
      EXPECT_EQ(game.Goblins[static_cast<std::size_t>(i)]->Y, 3);
    }
  }
  EXPECT_EQ(game.MessageLog.back(), "Spawned 40 goblins");
  // The crowd must not trip the world's next pass.
  game.Mode = ModeCave;
  game.UpdatePlants();
  game.AdvanceTurn();
}

TEST_F(DebugStart, CrownAwayFromTheHornsLevelGivesTheHorn) {
  game.Dungeons[3] = level(3, {"#>#"});
  game.ApplyDebugFlags(3, 0, true, false, false);
  EXPECT_TRUE(game.Player.Inventory.HasBellowousHorn);
  EXPECT_EQ(game.MessageLog.back(), "Bellowous Horn added to inventory");

  // A second game, because the first already holds the horn. It starts in the cave with no level
  // asked, and its horn level has to be set again since SetUp did that only for the fixture's
  // game.
  Game cave = NewGame();
  cave.BellowousHornLevel = 30;
  cave.ApplyDebugFlags(0, 0, true, false, false);
  EXPECT_TRUE(cave.Player.Inventory.HasBellowousHorn);
  EXPECT_EQ(cave.MessageLog, (std::vector<std::string>{"DEBUG MODE ACTIVATED!",
                                                       "Bellowous Horn added to inventory"}));
}

// Regression: a start deeper than a capped preset's last level, which holds
// the horn, gave a second horn into the inventory and left the player away
// from the one lying on the level.
TEST_F(DebugStart, CrownBeyondTheCapStandsOnTheHornOfTheLevelServed) {
  // Set after SetUp made its game, so the horn is placed by hand on level 20, the level this mode
  // serves for a start at 26. CurrentLevel still reads 26 while the player stands at (4,1) on the
  // drawing of level 20.
  SetTestMode(NewTestMode());
  game.BellowousHornLevel = 20;
  game.Dungeons[20] = level(20, {
                                    "######",
                                    "#.>.H#",
                                    "######",
                                });
  game.ApplyDebugFlags(26, 0, true, false, false);
  EXPECT_EQ(game.CurrentLevel, 26);
  EXPECT_FALSE(game.Player.Inventory.HasBellowousHorn);
  EXPECT_EQ(game.Player.X, 4);
  EXPECT_EQ(game.Player.Y, 1);
  EXPECT_EQ(game.MessageLog.back(), "Standing on Bellowous Horn! Press 'g' to pick it up.");
}

TEST_F(DebugStart, CrownOnTheHornsLevelStandsOnTheHorn) {
  game.BellowousHornLevel = 3;
  game.Dungeons[3] = level(3, {
                                  "#######",
                                  "#.H.H.#",
                                  "#..H.>#",
                                  "#######",
                              });
  game.ApplyDebugFlags(3, 0, true, false, false);
  EXPECT_FALSE(game.Player.Inventory.HasBellowousHorn);
  // Rows from the top, the first horn of each row: (2,1), then (3,2).
  EXPECT_EQ(game.Player.X, 3);
  EXPECT_EQ(game.Player.Y, 2);
  // Expected twice, once for each row that holds a horn. The second find moves the player on from
  // (2,1), and the other horn of the first row, at (4,1), is passed over.
  const std::string standing = "Standing on Bellowous Horn! Press 'g' to pick it up.";
  EXPECT_EQ(game.MessageLog,
            (std::vector<std::string>{"DEBUG MODE ACTIVATED!", "Started at dungeon level 3",
                                      standing, standing}));
}

TEST_F(DebugStart, ReportsComeInOrderAndOnlyFiveStayOnScreen) {
  game.Dungeons[2] = level(2, {"#>#"});
  // Asks for everything at once. The reports follow the order of the work and not of the
  // arguments: goblins come after the items, and the horn comes last.
  game.ApplyDebugFlags(2, 1, true, true, true);
  const std::vector<std::string> all = {
      "DEBUG MODE ACTIVATED!",      "Started at dungeon level 2",
      "Compass added to inventory", "Basic items added to inventory",
      "Spawned 1 goblin",           "Bellowous Horn added to inventory"};
  EXPECT_EQ(game.MessageLog, all);
  // Six reports are made, so the first, the debug line, drops off the screen while the log keeps
  // all of them.
  EXPECT_EQ(game.Messages, std::vector<std::string>(all.begin() + 1, all.end()));
}

}  // namespace
}  // namespace tarnwick
