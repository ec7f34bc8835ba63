// The light maps must answer exactly what the per-cell queries answer, cell for
// cell, and leave the caches as the per-cell queries leave them. The per-cell
// queries are the reference: random caves and levels with random lights are
// lit both ways and compared.
#include "world/light_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "world/cave.h"
#include "world/dungeon.h"
#include "world/light.h"
#include "world/plant.h"
#include "world/random.h"

namespace tarnwick {
namespace {

constexpr PlantType kPlantKinds[] = {PlantGlowcap,  PlantCrystalBloom, PlantLunarFern,
                                     PlantStarMoss, PlantMushroom,     PlantMoss};

// A cave with walls strewn about, glowstones and plants (grown or not), so
// that light meets every kind of obstacle.
Cave RandomCave(int width, int height) {
  Cave cave = NewCave(width, height);
  for (int y = 1; y < height - 1; ++y) {
    for (int x = 1; x < width - 1; ++x) {
      Tile& tile = cave.Tiles[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      const int roll = rng::Intn(100);
      if (roll < 22) {
        tile = NewTile(TileWall);
      } else if (roll < 28) {
        cave.Glowstones[y][x] = true;
      } else if (roll < 34) {
        Plant plant = NewPlant(kPlantKinds[rng::Intn(6)], 100);
        plant.GrowthDone = rng::Intn(3) != 0;
        tile.Plant = plant;
        if (rng::Intn(3) == 0) cave.Glowstones[y][x] = true;  // a plant over a glowstone
      }
    }
  }
  return cave;
}

std::vector<light::LightSource> RandomLights(int width, int height) {
  std::vector<light::LightSource> lights;
  const int count = rng::Intn(12);
  for (int i = 0; i < count; ++i) {
    // Some stand off the grid or in walls: the rules still apply.
    lights.push_back({rng::Range(-3, width + 2), rng::Range(-3, height + 2), rng::Range(0, 5)});
  }
  return lights;
}

light::Region RandomRegion(int width, int height) {
  return light::Region{rng::Range(-8, width - 4), rng::Range(-8, height - 4),
                       rng::Range(1, width + 10), rng::Range(1, height + 10)};
}

void ExpectSameCache(const LightCache& expected, const LightCache& actual, int seed) {
  EXPECT_EQ(expected.playerX, actual.playerX) << "seed " << seed;
  EXPECT_EQ(expected.playerY, actual.playerY) << "seed " << seed;
  EXPECT_EQ(expected.radius, actual.radius) << "seed " << seed;
  EXPECT_EQ(expected.cache, actual.cache) << "seed " << seed;
}

TEST(CaveLightMap, MatchesThePerCellQueryOnRandomCaves) {
  for (int seed = 1; seed <= 120; ++seed) {
    rng::Seed(static_cast<std::uint64_t>(seed));
    const int width = rng::Range(21, 60);
    const int height = rng::Range(6, 40);
    Cave reference = RandomCave(width, height);
    const auto lights = RandomLights(width, height);
    const int playerX = rng::Range(-2, width + 1);
    const int playerY = rng::Range(-2, height + 1);
    const int radius = rng::Range(0, 11);
    const light::Region region = RandomRegion(width, height);

    // A cache left by an earlier frame, for another viewer or the same one.
    const int earlierX = playerX + rng::Intn(2);
    const light::Region earlier = RandomRegion(width, height);
    for (int y = std::max(earlier.Y, 0); y < std::min(earlier.Y + earlier.Height, height); ++y) {
      for (int x = std::max(earlier.X, 0); x < std::min(earlier.X + earlier.Width, width); ++x) {
        GetLightLevel(reference, x, y, earlierX, playerY, radius, lights);
      }
    }
    Cave fast = reference;

    const light::LightMap map = light::CaveLightMap(fast, region, playerX, playerY, radius, lights);
    int compared = 0;
    for (int y = region.Y; y < region.Y + region.Height; ++y) {
      for (int x = region.X; x < region.X + region.Width; ++x) {
        if (x < 0 || y < 0 || x >= width || y >= height) {
          EXPECT_FALSE(map.Contains(x, y));
          continue;
        }
        ASSERT_TRUE(map.Contains(x, y));
        const int expected = GetLightLevel(reference, x, y, playerX, playerY, radius, lights);
        ASSERT_EQ(map.At(x, y), expected) << "seed " << seed << " cell " << x << "," << y;
        ++compared;
      }
    }
    EXPECT_EQ(compared, map.Area().Width * map.Area().Height);
    // With no cell of the grid in view the reference asked nothing at all.
    if (compared > 0) ExpectSameCache(reference.lightCache, fast.lightCache, seed);
  }
}

TEST(DungeonLightMap, MatchesThePerCellQueryOnGeneratedLevels) {
  for (int seed = 1; seed <= 80; ++seed) {
    rng::Seed(static_cast<std::uint64_t>(seed));
    const int width = rng::Range(40, 120);
    const int height = rng::Range(25, 60);
    Dungeon reference = NewDungeon(width, height, rng::Range(1, 100));
    // Extra lights on walls, at the edge and with every radius up to 8.
    for (int i = rng::Intn(6); i > 0; --i) {
      reference.LightSources[rng::Intn(height)][rng::Intn(width)] = rng::Range(0, 8);
    }
    const int radius = rng::Range(5, 10);
    int playerX = rng::Range(0, width - 1);
    int playerY = rng::Range(0, height - 1);
    if (rng::Intn(2) == 0) {
      // Near the stairs, where the compass meets the player's own light.
      const auto [stairsX, stairsY] =
          reference.FindStairs(rng::Intn(2) == 0 ? TileStairsUp : TileStairsDown);
      playerX = stairsX + rng::Range(-radius, radius);
      playerY = stairsY + rng::Range(-2, 2);
    }
    const bool hasCompass = rng::Intn(2) == 0;
    const light::Region region = RandomRegion(width, height);

    // Cells asked before, possibly before the compass was found, by this
    // viewer or by one a step away.
    const int earlierX = playerX + rng::Intn(2);
    for (int i = rng::Intn(2000); i > 0; --i) {
      GetLightLevelWithCompass(reference, rng::Intn(width), rng::Intn(height), earlierX, playerY,
                               radius, rng::Intn(2) == 0);
    }
    Dungeon fast = reference;

    const light::LightMap map =
        light::DungeonLightMap(fast, region, playerX, playerY, radius, hasCompass);
    int compared = 0;
    for (int y = std::max(region.Y, 0); y < std::min(region.Y + region.Height, height); ++y) {
      for (int x = std::max(region.X, 0); x < std::min(region.X + region.Width, width); ++x) {
        const int expected =
            GetLightLevelWithCompass(reference, x, y, playerX, playerY, radius, hasCompass);
        ASSERT_EQ(map.At(x, y), expected) << "seed " << seed << " cell " << x << "," << y;
        ++compared;
      }
    }
    if (compared > 0) ExpectSameCache(reference.lightCache, fast.lightCache, seed);
  }
}

TEST(DungeonLightMap, MatchesAroundTheStairsWithTheCompass) {
  rng::Seed(21);
  Dungeon generated = NewDungeon(60, 30, 12);
  generated.LightSources.clear();  // only the player's light and the compass
  const auto [stairsX, stairsY] = generated.FindStairs(TileStairsUp);
  const int radius = 5;
  // Every spot near the stairs: their level from the player's light runs
  // through every value the compass must (or must not) replace.
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -radius - 1; dx <= radius + 1; ++dx) {
      Dungeon reference = generated;
      Dungeon fast = generated;
      const int playerX = stairsX + dx;
      const int playerY = stairsY + dy;
      const light::LightMap map = light::DungeonLightMap(
          fast, light::Region{stairsX - 12, stairsY - 8, 25, 17}, playerX, playerY, radius, true);
      for (int y = stairsY - 8; y <= stairsY + 8; ++y) {
        for (int x = stairsX - 12; x <= stairsX + 12; ++x) {
          if (!map.Contains(x, y)) continue;
          ASSERT_EQ(map.At(x, y),
                    GetLightLevelWithCompass(reference, x, y, playerX, playerY, radius, true))
              << "player " << playerX << "," << playerY << " cell " << x << "," << y;
        }
      }
    }
  }
}

TEST(DungeonLightMap, ASecondFrameIsServedFromTheCache) {
  rng::Seed(7);
  Dungeon level = NewDungeon(60, 30, 3);
  const light::Region all{0, 0, 60, 30};
  const auto [x, y] = level.FindStairs(TileStairsDown);
  light::DungeonLightMap(level, all, x, y, 5, false);
  // A planted value shows the next frame reads the cache rather than tracing.
  level.lightCache.Set(x, y, 42);
  EXPECT_EQ(light::DungeonLightMap(level, all, x, y, 5, false).At(x, y), 42);
  // Finding the compass, or a light of another reach, starts afresh.
  EXPECT_EQ(light::DungeonLightMap(level, all, x, y, 5, true).At(x, y), 5);
  level.lightCache.Set(x, y, 42);
  EXPECT_EQ(light::DungeonLightMap(level, all, x, y, 6, true).At(x, y), 6);
}

// The level's unchanging light is worked out once and kept from step to step;
// a walk over a level, frame after frame, must still match the reference, and
// so must a frame after the level changed: a light put down (seen by itself),
// a wall built (announced, as play never builds one) or the grid replaced.
TEST(DungeonLightMap, MatchesThePerCellQueryStepAfterStepAndAfterTheLevelChanges) {
  for (int seed = 1; seed <= 12; ++seed) {
    rng::Seed(static_cast<std::uint64_t>(seed));
    Dungeon fast = NewDungeon(rng::Range(40, 90), rng::Range(25, 45), rng::Range(1, 100));
    const int width = fast.Width;
    const int height = fast.Height;
    auto [playerX, playerY] = fast.FindStairs(TileStairsDown);
    const int radius = rng::Range(5, 9);
    const bool hasCompass = rng::Intn(2) == 0;
    for (int frame = 0; frame < 30; ++frame) {
      // A changed level is lit afresh once the viewer moves; forget the viewer
      // (not the kept light) as a step would.
      if (frame == 10 || frame == 20 || frame == 25) fast.lightCache.Invalidate(-1, -1, -1);
      if (frame == 10) fast.LightSources[rng::Intn(height)][rng::Intn(width)] = rng::Range(1, 8);
      if (frame == 20) {
        fast.Tiles[static_cast<std::size_t>(playerY)]
                  [static_cast<std::size_t>(std::min(playerX + 1, width - 1))] = NewTile(TileWall);
        fast.ReinitializeLightCache();
      }
      if (frame == 25) {
        auto grid = fast.Tiles;
        grid[static_cast<std::size_t>(playerY)]
            [static_cast<std::size_t>(std::max(playerX - 1, 0))] = NewTile(TileWall);
        fast.Tiles = std::move(grid);  // new rows: seen by itself
      }
      const light::Region view{rng::Range(-5, width / 2), rng::Range(-5, height / 2), width,
                               height};
      const light::LightMap map =
          light::DungeonLightMap(fast, view, playerX, playerY, radius, hasCompass);
      Dungeon reference = fast;
      reference.lightCache = NewLightCache();
      for (int y = map.Area().Y; y < map.Area().Y + map.Area().Height; ++y) {
        for (int x = map.Area().X; x < map.Area().X + map.Area().Width; ++x) {
          ASSERT_EQ(map.At(x, y),
                    GetLightLevelWithCompass(reference, x, y, playerX, playerY, radius, hasCompass))
              << "seed " << seed << " frame " << frame << " cell " << x << "," << y;
        }
      }
      // A step to a random neighbour, walls or not: light from inside a wall counts too.
      playerX = std::clamp(playerX + rng::Range(-1, 1), 0, width - 1);
      playerY = std::clamp(playerY + rng::Range(-1, 1), 0, height - 1);
    }
  }
}

TEST(LightMap, ARegionOffTheGridIsEmpty) {
  rng::Seed(3);
  Cave cave = NewCave(30, 20);
  const light::LightMap map = light::CaveLightMap(cave, light::Region{40, 0, 10, 10}, 5, 5, 5, {});
  EXPECT_EQ(map.Area().Width * map.Area().Height, 0);
  EXPECT_FALSE(map.Contains(40, 0));
}

}  // namespace
}  // namespace tarnwick
