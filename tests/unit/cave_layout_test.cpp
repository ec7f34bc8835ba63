// Making, expanding and querying the cave grid.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

#include "unit/cave_test_map.h"
#include "world/cave.h"
#include "world/random.h"

namespace tarnwick {
namespace {

using testing::CaveFromMap;

// The ground a fresh inner cell gets from one draw.
TileType GroundFor(double r) {
  if (r < 0.15) return TileWater;
  if (r < 0.5) return TileDirt;
  return TileStone;
}

bool OnBorder(const Cave& cave, int x, int y) {
  return x == 0 || y == 0 || x == cave.Width - 1 || y == cave.Height - 1;
}

template <class Record>
std::vector<std::string_view> SavedFieldNames() {
  return std::apply([](auto... field) { return std::vector<std::string_view>{field.name...}; },
                    Record::Fields());
}

// Everything but the light cache is saved; a field missing from the list would
// silently vanish from save files.
TEST(NewCaveTest, SavedFieldsInOrder) {
  EXPECT_EQ(
      SavedFieldNames<Cave>(),
      (std::vector<std::string_view>{"Width", "Height", "Tiles", "WaterSprings", "Irrigation",
                                     "GoblinNests", "GoblinBeds", "Glowstones", "WellX", "WellY"}));
  EXPECT_EQ(SavedFieldNames<GoblinNest>(),
            (std::vector<std::string_view>{"HasEgg", "EggPlacedAt", "HatchTime", "ReadyToHatch"}));
}

TEST(NewCaveTest, StandardCaveLayout) {
  rng::Seed(7);
  const Cave cave = NewCave(30, 20);
  ASSERT_EQ(cave.Tiles.size(), 20u);
  for (const auto& row : cave.Tiles) ASSERT_EQ(row.size(), 30u);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 30; ++x) {
      const Tile& tile = *cave.GetTile(x, y);
      if (OnBorder(cave, x, y)) {
        EXPECT_EQ(tile.Type, TileWall) << x << "," << y;
      } else if (x != 25 || y != 10) {
        EXPECT_NE(tile.Type, TileWall) << x << "," << y;
        EXPECT_TRUE(tile.Walkable);
      }
    }
  }
  EXPECT_EQ(cave.GetTile(25, 10)->Type, TileStairsUp);
  EXPECT_TRUE(cave.IsWalkable(25, 10));
  EXPECT_TRUE(cave.HasGlowstone(23, 10));
  EXPECT_TRUE(cave.HasGlowstone(27, 10));
  EXPECT_EQ(cave.Glowstones.size(), 1u);
  EXPECT_EQ(cave.Glowstones.at(10).size(), 2u);
  EXPECT_EQ(cave.WellX, -1);
  EXPECT_EQ(cave.WellY, -1);
  EXPECT_TRUE(cave.WaterSprings.empty() && cave.Irrigation.empty() && cave.GoblinNests.empty() &&
              cave.GoblinBeds.empty());
  EXPECT_EQ(cave.lightCache.playerX, -1);
}

// Inner cells draw one number each, row by row, and the border draws nothing,
// so a seed always makes the same cave.
TEST(NewCaveTest, DrawsOncePerInnerCellInRowOrder) {
  for (std::uint64_t seed : {1u, 2u, 99u}) {
    rng::Seed(seed);
    const Cave cave = NewCave(30, 20);
    const double nextAfterCave = rng::Float64();

    rng::Seed(seed);
    for (int y = 1; y < 19; ++y) {
      for (int x = 1; x < 29; ++x) {
        const TileType expected = GroundFor(rng::Float64());
        if (x == 25 && y == 10) continue;  // the stairs replace whatever was drawn
        ASSERT_EQ(cave.GetTile(x, y)->Type, expected) << "seed " << seed << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(rng::Float64(), nextAfterCave) << "extra or missing draws, seed " << seed;
  }
}

// Regression guard: the test presets ask for caves narrower than the stairs
// offset; the stairs once landed outside the grid and the cave had no way up.
// Regression: the right glowstone was clamped onto the stairs cell, so the map
// drew a glowstone there and the stairs of the test caves could not be seen.
// Regression: widths 21 to 26 kept the designed columns, which put the stairs
// in the right wall (or the right glowstone on it or past the grid).
TEST(NewCaveTest, SmallCavesKeepStairsAndGlowstonesInside) {
  const struct {
    int width, height, stairsX;
    std::vector<int> glowColumns;
  } cases[] = {{9, 6, 7, {5}},        {15, 10, 13, {11}},   {20, 8, 18, {16}}, {3, 3, 1, {}},
               {21, 8, 19, {17}},     {22, 8, 20, {18}},    {24, 8, 22, {20}}, {26, 8, 24, {22}},
               {27, 8, 23, {21, 25}}, {28, 8, 24, {22, 26}}};
  for (const auto& c : cases) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " seed " << seed);
      rng::Seed(seed);
      const Cave cave = NewCave(c.width, c.height);
      ASSERT_EQ(cave.Tiles.size(), static_cast<std::size_t>(c.height));
      int stairs = 0;
      for (int y = 0; y < c.height; ++y) {
        ASSERT_EQ(cave.Tiles[static_cast<std::size_t>(y)].size(),
                  static_cast<std::size_t>(c.width));
        for (int x = 0; x < c.width; ++x) {
          if (cave.GetTile(x, y)->Type == TileStairsUp) ++stairs;
        }
      }
      EXPECT_EQ(stairs, 1);
      EXPECT_EQ(cave.GetTile(c.stairsX, c.height / 2)->Type, TileStairsUp);
      EXPECT_FALSE(cave.HasGlowstone(c.stairsX, c.height / 2));
      std::vector<int> glowColumns;
      for (const auto& [y, row] : cave.Glowstones) {
        for (const auto& [x, on] : row) {
          EXPECT_EQ(y, c.height / 2);
          ASSERT_NE(cave.GetTile(x, y), nullptr);
          EXPECT_TRUE(cave.IsWalkable(x, y)) << "glowstone in the wall at " << x;
          if (on) glowColumns.push_back(x);
        }
      }
      EXPECT_EQ(glowColumns, c.glowColumns);
    }
  }
  // Caves too small to hold any ground still come out whole.
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {1, 5}, {0, 0}}) {
    const Cave cave = NewCave(w, h);
    EXPECT_EQ(cave.Tiles.size(), static_cast<std::size_t>(h));
  }
}

TEST(CaveQueryTest, GetTileAndWalkableRespectTheGrid) {
  const Cave cave = CaveFromMap({
      "#####",
      "#.~,#",
      "#####",
  });
  const struct {
    int x, y;
    bool exists, walkable;
  } cases[] = {{-1, 1, false, false}, {1, -1, false, false}, {5, 1, false, false},
               {1, 3, false, false},  {0, 0, true, false},   {1, 1, true, true},
               {2, 1, true, true},    {4, 2, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(cave.GetTile(c.x, c.y) != nullptr, c.exists);
    EXPECT_EQ(cave.IsWalkable(c.x, c.y), c.walkable);
  }
}

TEST(CaveQueryTest, LayersAnswerPerCellAndFalseEntriesCountAsAbsent) {
  Cave cave = CaveFromMap({
      "######",
      "#SBGN#",
      "######",
  });
  cave.WaterSprings[1][4] = false;
  cave.Glowstones[-3][-3] = true;  // outside the grid: layers do not check bounds
  EXPECT_TRUE(cave.HasWaterSpring(1, 1));
  EXPECT_FALSE(cave.HasWaterSpring(4, 1));
  EXPECT_TRUE(cave.HasGoblinBed(2, 1));
  EXPECT_FALSE(cave.HasGoblinBed(1, 1));
  EXPECT_TRUE(cave.HasGlowstone(3, 1));
  EXPECT_TRUE(cave.HasGlowstone(-3, -3));
  EXPECT_TRUE(cave.HasGoblinNest(4, 1));
  EXPECT_NE(cave.GetGoblinNest(4, 1), nullptr);
  EXPECT_EQ(cave.GetGoblinNest(3, 1), nullptr);
  EXPECT_FALSE(cave.HasIrrigation(1, 1));
  EXPECT_FALSE(cave.HasGoblinBed(-1, -1));
}

TEST(CaveQueryTest, IsNearVentReachesTwoColumnsAndRows) {
  const struct {
    int dx, dy;
    bool near;
  } cases[] = {{0, 0, true},  {2, 2, true},  {-2, -2, true}, {2, -2, true},
               {3, 0, false}, {0, 3, false}, {-3, 1, false}, {1, -3, false}};
  for (const auto& c : cases) {
    Cave cave = CaveFromMap(std::vector<std::string>(11, std::string(11, '.')));
    cave.Irrigation[5 + c.dy][5 + c.dx] = true;
    EXPECT_EQ(cave.IsNearVent(5, 5), c.near) << c.dx << "," << c.dy;
  }
}

TEST(ExpandTest, KeepsEverythingWhereItWasAndOpensTheOldWalls) {
  rng::Seed(11);
  Cave cave = NewCave(30, 20);
  *cave.GetTile(3, 3) = NewTile(TileDirt);
  ASSERT_TRUE(cave.PlantSeed(3, 3, PlantMushroom, 1000));
  cave.GetTile(28, 18)->HitCount = 2;
  cave.GoblinNests[5][6] = GoblinNest{true, 1234, 60, false};
  cave.GoblinBeds[7][8] = true;
  cave.WaterSprings[9][10] = true;
  cave.Irrigation[11][12] = true;
  cave.WellX = 4;
  cave.WellY = 15;
  cave.lightCache.Set(1, 1, 5);
  const Cave before = cave;

  const Cave bigger = cave.Expand(45, 30);
  ASSERT_EQ(bigger.Width, 45);
  ASSERT_EQ(bigger.Height, 30);
  ASSERT_EQ(bigger.Tiles.size(), 30u);
  for (int y = 0; y < 30; ++y) {
    ASSERT_EQ(bigger.Tiles[static_cast<std::size_t>(y)].size(), 45u);
    for (int x = 0; x < 45; ++x) {
      const Tile& tile = *bigger.GetTile(x, y);
      SCOPED_TRACE(::testing::Message() << x << "," << y);
      if (OnBorder(bigger, x, y)) {
        EXPECT_EQ(tile.Type, TileWall);
      } else if (x < 29 && y < 19) {
        EXPECT_EQ(tile, *before.GetTile(x, y));  // the same tile, plant and hits included
      } else {
        EXPECT_NE(tile.Type, TileWall);  // fresh ground, old right and bottom walls included
      }
    }
  }
  EXPECT_EQ(bigger.GetTile(25, 10)->Type, TileStairsUp);
  EXPECT_TRUE(bigger.GetTile(3, 3)->Plant.has_value());
  EXPECT_EQ(bigger.GetTile(28, 18)->HitCount, 2);
  EXPECT_EQ(bigger.GoblinNests, before.GoblinNests);
  EXPECT_EQ(bigger.GoblinBeds, before.GoblinBeds);
  EXPECT_EQ(bigger.WaterSprings, before.WaterSprings);
  EXPECT_EQ(bigger.Irrigation, before.Irrigation);
  EXPECT_EQ(bigger.Glowstones, before.Glowstones);
  EXPECT_EQ(bigger.WellX, 4);
  EXPECT_EQ(bigger.WellY, 15);
  EXPECT_TRUE(bigger.lightCache.cache.empty());
  // The old cave is left as it was.
  EXPECT_EQ(cave.Tiles, before.Tiles);
  EXPECT_EQ(cave.Width, 30);
}

// Only cells that are new or were old right/bottom wall draw, row by row.
TEST(ExpandTest, DrawsOnlyForFreshCellsInRowOrder) {
  rng::Seed(5);
  const Cave cave = NewCave(30, 20);
  rng::Seed(77);
  const Cave bigger = cave.Expand(45, 30);
  const double nextAfter = rng::Float64();

  rng::Seed(77);
  for (int y = 1; y < 29; ++y) {
    for (int x = 1; x < 44; ++x) {
      if (x < 29 && y < 19) continue;  // reused
      ASSERT_EQ(bigger.GetTile(x, y)->Type, GroundFor(rng::Float64())) << x << "," << y;
    }
  }
  EXPECT_EQ(rng::Float64(), nextAfter);
}

TEST(ExpandTest, EveryUpgradeKeepsTheStairs) {
  rng::Seed(3);
  Cave cave = NewCave(30, 20);
  for (int u = 0; u < 4; ++u) {
    cave = cave.Expand(45 + 15 * u, 30 + 10 * u);
    EXPECT_EQ(cave.GetTile(25, 10)->Type, TileStairsUp);
    EXPECT_EQ(cave.GetTile(cave.Width - 1, 5)->Type, TileWall);
  }
  EXPECT_EQ(cave.Width, 90);
  EXPECT_EQ(cave.Height, 60);
}

TEST(LightCacheTest, BelongsToOneViewer) {
  LightCache cache = NewLightCache();
  EXPECT_EQ(cache.playerX, -1);
  EXPECT_EQ(cache.playerY, -1);
  EXPECT_EQ(cache.radius, -1);
  EXPECT_TRUE(cache.ShouldInvalidate(3, 4, 5));
  cache.Invalidate(3, 4, 5);
  EXPECT_FALSE(cache.ShouldInvalidate(3, 4, 5));
  const struct { int x, y, r; } others[] = {{2, 4, 5}, {3, 5, 5}, {3, 4, 6}};
  for (const auto& o : others) EXPECT_TRUE(cache.ShouldInvalidate(o.x, o.y, o.r));

  EXPECT_FALSE(cache.Get(7, 8).has_value());
  cache.Set(7, 8, 2);
  cache.Set(8, 7, 0);
  EXPECT_EQ(cache.Get(7, 8), 2);
  EXPECT_EQ(cache.Get(8, 7), 0);
  EXPECT_FALSE(cache.Get(8, 8).has_value());
  cache.Invalidate(3, 4, 6);
  EXPECT_FALSE(cache.Get(7, 8).has_value());
  EXPECT_EQ(cache.radius, 6);
}

TEST(LightCacheTest, ReinitializeGivesTheCaveAFreshCache) {
  rng::Seed(1);
  Cave cave = NewCave(30, 20);
  cave.lightCache.Invalidate(1, 2, 5);
  cave.lightCache.Set(1, 2, 5);
  cave.ReinitializeLightCache();
  EXPECT_TRUE(cave.lightCache.cache.empty());
  EXPECT_EQ(cave.lightCache.playerX, -1);
  EXPECT_EQ(cave.lightCache.radius, -1);
}

}  // namespace
}  // namespace tarnwick
