// Wild goblins: how many each new level gets, where they are born, and how
// they wander while the player shares their level.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "dungeon_test_map.h"
#include "game/colony/wild.h"
#include "game/game.h"
#include "game/testconfig/testconfig.h"
#include "unit/seeded_game.h"
#include "world/dungeon.h"

namespace tarnwick {
namespace {

using testing::LevelFromMap;

// Checks how wild goblins are counted, born and moved, on a game built from the fixed seed 21. The
// first tests draw counts and let getDungeon fill new levels; the later ones put small hand-drawn
// maps into game.Dungeons and call the spawning or wandering step directly. Both ways meet in
// game.WildGoblins, which holds the goblins of each level under its number. Wandering also reads
// Location, CurrentLevel and the player's cell, so those tests set all of them before calling
// updateWildGoblins.
class WildGoblinsTest : public testing::SeededGame {
 protected:
  WildGoblinsTest() : SeededGame(21) {}

  // Looks the level up with find, so counting adds no entry to the map; a level without an entry
  // counts as 0.
  std::size_t WildOn(int level) const {
    const auto found = game.WildGoblins.find(level);
    return found == game.WildGoblins.end() ? 0 : found->second.size();
  }
};

TEST_F(WildGoblinsTest, CountsByLevelBandAndPreset) {
  struct Case {
    const char* preset;  // empty: none installed
    bool late;
    std::set<int> counts;
  };
  const Case cases[] = {
      {"", false, {1, 2}}, {"", true, {2, 3}},   {"fast", false, {1, 2}},  {"test", false, {1}},
      {"test", true, {1}}, {"ultra", true, {1}}, {"normal", true, {2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.preset) + (c.late ? " late" : " early"));
    // The test mode outlives a row, so it is cleared first; otherwise the rows with no preset
    // would run under the one before.
    ClearTestModeForTests();
    if (*c.preset != '\0') SetTestMode(FromPreset(c.preset));
    std::set<int> seen;
    // Comparing the whole set works both ways: a count outside the row fails, and so does an
    // expected count that 200 draws never produce.
    for (int draw = 0; draw < 200; ++draw) seen.insert(GetWildGoblinCount(c.late));
    EXPECT_EQ(seen, c.counts);
  }
}

TEST_F(WildGoblinsTest, NewLevelsFromTheFifthGetWildGoblins) {
  struct Case {
    int level;
    std::size_t least;
    std::size_t most;
  };
  // The rows sit on both sides of each change: 4 and 5 for the first goblins, 24 and 25 for the
  // larger count.
  const Case cases[] = {{4, 0, 0}, {5, 1, 2}, {24, 1, 2}, {25, 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // This must come before the counts are read, since asking for the level is what brings its
    // goblins into being.
    const Dungeon& level = game.getDungeon(c.level);
    EXPECT_GE(WildOn(c.level), c.least);
    EXPECT_LE(WildOn(c.level), c.most);
    // Level 4 stops here; at() below would throw if the level had no entry.
    if (WildOn(c.level) == 0) continue;
    for (const auto& goblin : game.WildGoblins.at(c.level)) {
      EXPECT_TRUE(goblin->IsWild);
      EXPECT_FALSE(goblin->IsRecruited);
      EXPECT_EQ(goblin->SpawnLevel, c.level);
      EXPECT_TRUE(level.IsWalkable(goblin->X, goblin->Y));
      EXPECT_GE(goblin->X, WildGoblinMargin);
      EXPECT_LT(goblin->X, level.Width - WildGoblinMargin);
      EXPECT_GE(goblin->Y, WildGoblinMargin);
      EXPECT_LT(goblin->Y, level.Height - WildGoblinMargin);
    }
  }
  // A level refills its treasures, never its goblins.
  const std::size_t before = WildOn(5);
  game.getDungeon(5);
  game.respawnDungeonItems();
  EXPECT_EQ(WildOn(5), before);
}

TEST_F(WildGoblinsTest, BornOnlyOnGroundInsideTheRim) {
  // 12 by 11: inside the rim lie only the cells (5, 5) and (6, 5).
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::set<std::pair<int, int>> cells;  // where goblins may be born
  };
  std::vector<std::string> rimOnly(11, std::string(12, '.'));
  // Rock on (5, 5) and (6, 5) takes away all the inner ground, though the rim around it stays
  // open.
  rimOnly[5] = ".....##.....";
  std::vector<std::string> oneInner = rimOnly;
  // Rows are indexed y first, so this opens the cell x = 6, y = 5.
  oneInner[5][6] = '.';
  const Case cases[] = {{"ground only in the rim", rimOnly, {}},
                        {"one cell of inner ground", oneInner, {{6, 5}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.Dungeons[30] = LevelFromMap(c.rows, 30);
    // Both rows use level 30, and spawning adds to what is there, so goblins left from the last
    // row would be counted again.
    game.WildGoblins.erase(30);
    game.spawnWildGoblins(30);
    std::set<std::pair<int, int>> cells;
    for (const auto& goblin : game.WildGoblins[30]) cells.insert({goblin->X, goblin->Y});
    EXPECT_EQ(cells, c.cells);
    // The set folds goblins on one cell together, so their number is checked apart: two or more
    // must share (6, 5).
    if (!c.cells.empty()) {
      EXPECT_GE(WildOn(30), 2u) << "late levels get two or three";
    }
  }
}

TEST_F(WildGoblinsTest, AboutOneInTwentyIsAnInsomniac) {
  game.Dungeons[30] = LevelFromMap(std::vector<std::string>(12, std::string(12, '.')), 30);
  // The spawns pile up on one level. At two or three each, 400 calls give 800 to 1200 goblins,
  // enough for the share to settle near 0.05 and within the wide bounds below.
  for (int spawn = 0; spawn < 400; ++spawn) game.spawnWildGoblins(30);
  int insomniacs = 0;
  for (const auto& goblin : game.WildGoblins.at(30)) {
    if (goblin->IsInsomniac) {
      ++insomniacs;
      EXPECT_EQ(goblin->RestFrequency, 600);
    }
  }
  const double share = static_cast<double>(insomniacs) / static_cast<double>(WildOn(30));
  EXPECT_GT(share, 0.02);
  EXPECT_LT(share, 0.09);
}

const std::vector<std::string> kHall = {
    "####################", "#..................#", "#..................#", "#..................#",
    "#..................#", "#..................#", "#..................#", "####################",
};

TEST_F(WildGoblinsTest, WaitsWithinThreeCellsOfThePlayer) {
  struct Case {
    int distance;
    bool moves;
  };
  // Distances 3 and 4 pin the limit: three cells away still waits, four moves.
  const Case cases[] = {{0, false}, {2, false}, {3, false}, {4, true}, {9, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    SetUp();
    game.Dungeons[6] = LevelFromMap(kHall, 6);
    game.Location = LocationDungeon;
    game.CurrentLevel = 6;
    game.Player.X = 3;
    game.Player.Y = 3;
    game.WildGoblins[6].push_back(NewWildGoblin(3 + c.distance, 3, 6, "Roam, the Restless"));
    Goblin& goblin = *game.WildGoblins[6].back();
    game.updateWildGoblins();
    // Sums the shift along both axes, so 1 means a single straight step and a diagonal one would
    // give 2. From distance 4 the goblin starts at x = 7; a step to (6, 3) gives |6 - 3 - 4| + 0 =
    // 1.
    const int moved = std::abs(goblin.X - 3 - c.distance) + std::abs(goblin.Y - 3);
    EXPECT_EQ(moved, c.moves ? 1 : 0);
    EXPECT_TRUE(game.Dungeons.at(6).IsWalkable(goblin.X, goblin.Y));
  }
}

TEST_F(WildGoblinsTest, StirsOnlyOnThePlayersLevelWhileThePlayerIsThere) {
  struct Case {
    const char* name;
    Location where;
    int playerLevel;
    bool moves;
  };
  // The cave row keeps level 6 as the current level, so only the location can hold the goblin
  // still.
  const Case cases[] = {{"same level", LocationDungeon, 6, true},
                        {"another level", LocationDungeon, 7, false},
                        {"in the cave", LocationCave, 6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    game.Dungeons[6] = LevelFromMap(kHall, 6);
    game.Dungeons[7] = LevelFromMap(kHall, 7);
    game.Location = c.where;
    game.CurrentLevel = c.playerLevel;
    // The player stands 13 columns from the goblin, well past the waiting distance, so nearness
    // cannot explain a goblin that stays.
    game.Player.X = 1;
    game.Player.Y = 1;
    game.WildGoblins[6].push_back(NewWildGoblin(14, 5, 6, "Roam, the Restless"));
    const Goblin& goblin = *game.WildGoblins[6].back();
    // Five is odd: five single straight steps cannot end on the starting cell, so a goblin that
    // moved each time is not mistaken for one that stayed.
    for (int pass = 0; pass < 5; ++pass) game.updateWildGoblins();
    EXPECT_EQ(!goblin.IsAt(14, 5), c.moves);
  }
}

TEST_F(WildGoblinsTest, ABlockedStepStaysAndChoosesSomewhereElse) {
  // Inside the rim only the three cells of the pocket are open ground.
  const std::vector<std::string> pocket = {
      "################", "################", "################", "################",
      "################", "#####.##########", "#####..#########", "################",
      "################", "################", "################", "################",
  };
  game.Dungeons[6] = LevelFromMap(pocket, 6);
  game.Location = LocationDungeon;
  game.CurrentLevel = 6;
  // Six cells off in each direction, so the goblin tries to step instead of waiting for the
  // player.
  game.Player.X = 0;
  game.Player.Y = 0;
  game.WildGoblins[6].push_back(NewWildGoblin(6, 6, 6, "Roam, the Stuck"));
  Goblin& goblin = *game.WildGoblins[6].back();
  goblin.TargetX = 8;  // straight ahead, behind the rock at (7, 6)
  goblin.TargetY = 6;
  game.updateWildGoblins();
  EXPECT_TRUE(goblin.IsAt(6, 6));
  // The goblin's own cell (6, 6) is a fair choice too. The old target (8, 6) is not in the set, so
  // the check also proves that a new one was chosen.
  const std::set<std::pair<int, int>> open = {{5, 5}, {5, 6}, {6, 6}};
  EXPECT_TRUE(open.contains({goblin.TargetX, goblin.TargetY}))
      << goblin.TargetX << "," << goblin.TargetY;
}

TEST_F(WildGoblinsTest, NoGroundToWanderToAimsAtItsOwnCell) {
  game.Dungeons[6] = LevelFromMap(std::vector<std::string>(12, std::string(12, '#')), 6);
  // The goblin is never added to the game's map; the target is picked from the goblin and level
  // passed in.
  auto goblin = NewWildGoblin(2, 2, 6, "Roam, the Walled");
  game.pickNewWanderTarget(*goblin, game.Dungeons.at(6));
  EXPECT_EQ(goblin->TargetX, 2);
  EXPECT_EQ(goblin->TargetY, 2);
}

}  // namespace
}  // namespace tarnwick
