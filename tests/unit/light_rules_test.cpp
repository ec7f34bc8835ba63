// Light and line of sight, drawn as small maps. Legend of the cave maps (see
// cave_test_map.h): # wall, . stone, , dirt, G glowstone, digits and @ are
// stone spots the tests look up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/cave_test_map.h"
#include "world/cave.h"
#include "world/dungeon.h"
#include "world/light.h"
#include "world/light_map.h"
#include "world/plant.h"

namespace tarnwick {
namespace {

using testing::CaveFromMap;
using testing::Spot;

const std::vector<light::LightSource> kNoLights;

struct LitCell {
  char spot;
  int level;
};

// ---------------------------------------------------------------- line of sight

TEST(LineOfSight, WallsBlockButTheTargetCellIsNotTested) {
  const std::vector<std::string> map = {
      "#########",
      "#1..#..2#",
      "#...3...#",
      "#########",
  };
  const Cave cave = CaveFromMap(map);
  const auto a = Spot(map, '1');
  const auto b = Spot(map, '2');
  const auto wall = Spot(map, '#');
  EXPECT_FALSE(hasLineOfSight(cave, a.x, a.y, b.x, b.y));
  // The wall itself is the target: only cells before it are tested.
  EXPECT_TRUE(hasLineOfSight(cave, a.x, a.y, 4, 1));
  // A walk that starts in a wall goes nowhere...
  EXPECT_FALSE(hasLineOfSight(cave, 4, 1, 3, 1));
  // ...but every cell sees itself, walls included.
  EXPECT_TRUE(hasLineOfSight(cave, wall.x, wall.y, wall.x, wall.y));
  const auto c = Spot(map, '3');
  EXPECT_TRUE(hasLineOfSight(cave, a.x, a.y, c.x, c.y));
}

TEST(LineOfSight, CellsOutsideTheGridDoNotBlock) {
  const Cave cave = CaveFromMap({"###", "#.#", "###"});
  EXPECT_TRUE(hasLineOfSight(cave, -5, -5, -1, 3));
  // Leaving the grid from the inside: the first cell is the wall at the edge.
  EXPECT_FALSE(hasLineOfSight(cave, 0, 1, -4, 1));
  EXPECT_TRUE(hasLineOfSight(cave, -4, 1, 0, 1));
}

// ------------------------------------------------------------------ cave light

TEST(CaveLight, PlayerLightFadesWithManhattanDistance) {
  const std::vector<std::string> map = {
      "#############", "#...........#", "#.....5.....#", "#.....4.....#", "#....2@.1...#",
      "#...........#", "#.....3.....#", "#...........#", "#############",
  };
  Cave cave = CaveFromMap(map);
  const auto player = Spot(map, '@');
  const LitCell cases[] = {{'@', 5}, {'1', 3}, {'2', 4}, {'4', 4}, {'5', 3}, {'3', 3}};
  for (const LitCell& c : cases) {
    const auto cell = Spot(map, c.spot);
    EXPECT_EQ(GetLightLevel(cave, cell.x, cell.y, player.x, player.y, 5, kNoLights), c.level)
        << "spot " << c.spot;
  }
  // Four steps away is the last glimmer (level 1), five is dark.
  EXPECT_EQ(GetLightLevel(cave, player.x + 2, player.y + 2, player.x, player.y, 5, kNoLights), 1);
  EXPECT_EQ(GetLightLevel(cave, player.x + 3, player.y + 2, player.x, player.y, 5, kNoLights), 0);
}

TEST(CaveLight, AWallShadowsTheCellsBehindItButIsItselfLit) {
  const std::vector<std::string> map = {
      "##########", "#........#", "#.@.#.1..#", "#........#", "##########",
  };
  Cave cave = CaveFromMap(map);
  const auto player = Spot(map, '@');
  const auto behind = Spot(map, '1');
  EXPECT_EQ(GetLightLevel(cave, behind.x, behind.y, player.x, player.y, 8, kNoLights), 0);
  EXPECT_EQ(GetLightLevel(cave, 4, 2, player.x, player.y, 8, kNoLights), 6);
}

TEST(CaveLight, GlowstonesLightTheirSurroundings) {
  const std::vector<std::string> map = {
      "################", "#@.............#", "#..............#", "#.......G..3...#",
      "#..............#", "#......#9......#", "################",
  };
  Cave cave = CaveFromMap(map);
  const auto player = Spot(map, '@');
  const auto stone = Spot(map, 'G');
  const auto three = Spot(map, '3');
  // The player's own light (radius 0) reaches only the player's cell.
  EXPECT_EQ(GetLightLevel(cave, stone.x, stone.y, player.x, player.y, 0, kNoLights), 6);
  EXPECT_EQ(GetLightLevel(cave, three.x, three.y, player.x, player.y, 0, kNoLights), 3);
  const auto nine = Spot(map, '9');
  EXPECT_EQ(GetLightLevel(cave, nine.x, nine.y, player.x, player.y, 0, kNoLights), 4);
  // Straight below the stone, through open ground.
  EXPECT_EQ(GetLightLevel(cave, stone.x, stone.y + 1, player.x, player.y, 0, kNoLights), 5);
}

TEST(CaveLight, OnlyGrownGlowingPlantsShineAndTheyOutrankAGlowstone) {
  const std::vector<std::string> map = {
      "###########", "#@........#", "#..,...G..#", "#.........#", "###########",
  };
  struct Case {
    const char* name;
    PlantType type;
    bool grown;
    bool onGlowstone;
    int atPlant;        // level on the plant's own cell
    int threeStepsOff;  // level three columns to the right
  };
  const Case cases[] = {
      {"grown glowcap on dirt", PlantGlowcap, true, false, 4, 1},
      {"growing glowcap gives nothing", PlantGlowcap, false, false, 0, 0},
      {"grown glowcap on a glowstone gives 4, not 6", PlantGlowcap, true, true, 4, 1},
      {"growing glowcap leaves the glowstone's 6", PlantGlowcap, false, true, 6, 3},
      {"grown mushroom does not glow", PlantMushroom, true, false, 0, 0},
      {"grown crystal bloom", PlantCrystalBloom, true, false, 5, 2},
  };
  for (const Case& c : cases) {
    Cave cave = CaveFromMap(map);
    const auto player = Spot(map, '@');
    const int px = c.onGlowstone ? 7 : 3;
    const int py = 2;
    cave.Glowstones.clear();
    if (c.onGlowstone) cave.Glowstones[py][px] = true;
    Plant plant = NewPlant(c.type, 1000);
    plant.GrowthDone = c.grown;
    cave.Tiles[py][px].Plant = plant;
    EXPECT_EQ(GetLightLevel(cave, px, py, player.x, player.y, 0, kNoLights), c.atPlant) << c.name;
    EXPECT_EQ(GetLightLevel(cave, px + 3, py, player.x, player.y, 0, kNoLights), c.threeStepsOff)
        << c.name;
  }
}

TEST(CaveLight, CarriedLightsAddToThePlayersAndWallsStopThem) {
  const std::vector<std::string> map = {
      "##############", "#@...........#", "#............#",
      "#.....1#2....#", "#............#", "##############",
  };
  Cave cave = CaveFromMap(map);
  const auto player = Spot(map, '@');
  const auto one = Spot(map, '1');
  const auto two = Spot(map, '2');
  // A goblin's lantern (radius 5) two cells left of spot 1.
  const std::vector<light::LightSource> lantern = {{one.x - 2, one.y, 5}};
  EXPECT_EQ(GetLightLevel(cave, one.x, one.y, player.x, player.y, 1, lantern), 3);
  EXPECT_EQ(GetLightLevel(cave, two.x, two.y, player.x, player.y, 1, lantern), 0);
  // The better of two lights wins, whatever their order.
  const std::vector<light::LightSource> both = {{one.x - 2, one.y, 5}, {one.x, one.y + 1, 4}};
  EXPECT_EQ(GetLightLevel(cave, one.x, one.y, player.x, player.y, 1, both), 3);
  const std::vector<light::LightSource> swapped = {{one.x, one.y + 1, 5}, {one.x - 2, one.y, 4}};
  EXPECT_EQ(GetLightLevel(cave, one.x, one.y, player.x, player.y, 1, swapped), 4);
}

TEST(CaveLight, EveryAnswerIsRecordedAndMovingStartsAFreshCache) {
  Cave cave = CaveFromMap({"#######", "#.....#", "#.....#", "#######"});
  EXPECT_EQ(GetLightLevel(cave, 2, 1, 1, 1, 5, kNoLights), 4);
  EXPECT_EQ(cave.lightCache.Get(2, 1), 4);
  // The cave always computes afresh: a stale cached value is overwritten.
  cave.lightCache.Set(3, 1, 99);
  EXPECT_EQ(GetLightLevel(cave, 3, 1, 1, 1, 5, kNoLights), 3);
  GetLightLevel(cave, 1, 2, 2, 1, 5, kNoLights);
  EXPECT_FALSE(cave.lightCache.Get(2, 1).has_value());
  EXPECT_EQ(cave.lightCache.playerX, 2);
}

// --------------------------------------------------------------- dungeon light

// A level drawn as a map: # wall, . stone, < > stairs. Lights are added by
// the tests into LightSources.
Dungeon DungeonFromMap(const std::vector<std::string>& rows) {
  Dungeon level;
  level.Height = static_cast<int>(rows.size());
  level.Width = static_cast<int>(rows[0].size());
  level.lightCache = NewLightCache();
  for (const std::string& line : rows) {
    EXPECT_EQ(static_cast<int>(line.size()), level.Width) << "ragged map row";
    std::vector<Tile> row;
    for (const char c : line) {
      TileType type = TileStone;
      if (c == '#') type = TileWall;
      if (c == '<') type = TileStairsUp;
      if (c == '>') type = TileStairsDown;
      row.push_back(NewTile(type));
    }
    level.Tiles.push_back(std::move(row));
  }
  return level;
}

const std::vector<std::string> kHall = {
    "############################################", "#@.........................................#",
    "#.................................>........#", "#..........................................#",
    "#..<.......................................#", "############################################",
};

TEST(DungeonLight, TheCompassRevealsStairsAnywhere) {
  const auto player = Spot(kHall, '@');
  const auto down = Spot(kHall, '>');
  const auto up = Spot(kHall, '<');
  Dungeon level = DungeonFromMap(kHall);
  EXPECT_EQ(GetLightLevelWithCompass(level, down.x, down.y, player.x, player.y, 5, true), 3);
  // The up stairs lie 5 steps away: the player's light gives 0 there, so the
  // compass still shows them.
  EXPECT_EQ(GetLightLevelWithCompass(level, up.x, up.y, player.x, player.y, 5, true), 3);
  // Stairs already lit more brightly keep the brighter level.
  Dungeon near = DungeonFromMap(kHall);
  EXPECT_EQ(GetLightLevelWithCompass(near, up.x, up.y, up.x + 1, up.y, 5, true), 4);
  // Ordinary ground far away stays dark with the compass.
  EXPECT_EQ(GetLightLevelWithCompass(level, down.x - 1, down.y, player.x, player.y, 5, true), 0);
  Dungeon without = DungeonFromMap(kHall);
  EXPECT_EQ(GetLightLevelWithCompass(without, down.x, down.y, player.x, player.y, 5, false), 0);
}

TEST(DungeonLight, FixedLightsOutshineTheCompassOnlyWhenBrighter) {
  const auto player = Spot(kHall, '@');
  const auto down = Spot(kHall, '>');
  Dungeon dim = DungeonFromMap(kHall);
  dim.LightSources[down.y][down.x - 2] = 4;  // gives the stairs 2
  EXPECT_EQ(GetLightLevelWithCompass(dim, down.x, down.y, player.x, player.y, 5, true), 3);
  Dungeon bright = DungeonFromMap(kHall);
  bright.LightSources[down.y][down.x - 1] = 6;  // gives the stairs 5
  EXPECT_EQ(GetLightLevelWithCompass(bright, down.x, down.y, player.x, player.y, 5, true), 5);
}

TEST(DungeonLight, TheWellLightShowsItsSurroundingsWithoutThePlayer) {
  const auto player = Spot(kHall, '@');
  Dungeon level = DungeonFromMap(kHall);
  const int wellX = 30;
  const int wellY = 2;
  level.LightSources[wellY][wellX] = 7;
  EXPECT_EQ(GetLightLevelWithCompass(level, wellX, wellY, player.x, player.y, 5, false), 7);
  EXPECT_EQ(GetLightLevelWithCompass(level, wellX + 4, wellY + 2, player.x, player.y, 5, false), 1);
  EXPECT_EQ(GetLightLevelWithCompass(level, wellX - 5, wellY - 1, player.x, player.y, 5, false), 1);
  EXPECT_EQ(GetLightLevelWithCompass(level, wellX + 7, wellY, player.x, player.y, 5, false), 0);
}

TEST(DungeonLight, AnswersComeFromTheCacheUntilThePlayerMoves) {
  const auto player = Spot(kHall, '@');
  const auto down = Spot(kHall, '>');
  Dungeon level = DungeonFromMap(kHall);
  EXPECT_EQ(GetLightLevelWithCompass(level, 2, 1, player.x, player.y, 5, false), 4);
  // A planted value proves the second answer is read, not recomputed.
  level.lightCache.Set(2, 1, 42);
  EXPECT_EQ(GetLightLevelWithCompass(level, 2, 1, player.x, player.y, 5, false), 42);
  // A change of the light's reach starts afresh.
  EXPECT_EQ(GetLightLevelWithCompass(level, 2, 1, player.x, player.y, 6, false), 5);
  EXPECT_EQ(GetLightLevelWithCompass(level, 2, 1, player.x + 1, player.y, 6, false), 6);
  EXPECT_FALSE(level.lightCache.Get(down.x, down.y).has_value());
}

// Regression: the cache key left out the compass, so stairs seen dark before it
// was picked up stayed dark on the spot, and again after climbing and coming back.
TEST(DungeonLight, FindingTheCompassLightsTheStairsWithoutAStep) {
  const auto player = Spot(kHall, '@');
  const auto down = Spot(kHall, '>');
  Dungeon level = DungeonFromMap(kHall);
  EXPECT_EQ(GetLightLevelWithCompass(level, down.x, down.y, player.x, player.y, 5, false), 0);
  EXPECT_EQ(GetLightLevelWithCompass(level, down.x, down.y, player.x, player.y, 5, true), 3);
  // The region query reads the same cache.
  const light::LightMap map =
      light::DungeonLightMap(level, light::Region{0, 0, 44, 6}, player.x, player.y, 5, true);
  EXPECT_EQ(map.At(down.x, down.y), 3);
  Dungeon other = DungeonFromMap(kHall);
  const light::LightMap before =
      light::DungeonLightMap(other, light::Region{0, 0, 44, 6}, player.x, player.y, 5, false);
  EXPECT_EQ(before.At(down.x, down.y), 0);
  const light::LightMap after =
      light::DungeonLightMap(other, light::Region{0, 0, 44, 6}, player.x, player.y, 5, true);
  EXPECT_EQ(after.At(down.x, down.y), 3);
}

}  // namespace
}  // namespace tarnwick
