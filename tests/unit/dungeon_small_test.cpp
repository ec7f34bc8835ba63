#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "unit/dungeon_test_support.h"
#include "world/dungeon.h"
#include "world/random.h"

namespace tarnwick {
namespace {

using testing_support::CellsOf;
using testing_support::IsReachable;

// The test presets shrink levels to 60 x 30 ("test") and 36 x 18 ("ultra"),
// below the size the shrine and the well usually keep from the edges.
TEST(DungeonSmall, PresetSizesGenerateForManySeeds) {
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{36, 18}, Size{60, 30}}) {
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
      const int level = static_cast<int>(seed % 26);  // 0..25: shrine and well included
      rng::Seed(seed);
      const Dungeon d = NewDungeon(size.width, size.height, level == 0 ? 1 : level);
      SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " seed " << seed);
      ASSERT_EQ(CellsOf(d, TileStairsDown).size(), 1u);
      ASSERT_EQ(CellsOf(d, TileStairsUp).size(), 1u);
      const auto [dx, dy] = d.FindStairs(TileStairsDown);
      const auto [ux, uy] = d.FindStairs(TileStairsUp);
      EXPECT_TRUE(IsReachable(d, dx, dy, ux, uy));
      EXPECT_EQ(d.InitialItemCount, d.CountItems());
      for (const Room& room : d.Rooms) {
        EXPECT_LE(room.X + room.W - 1, size.width - 3);
        EXPECT_LE(room.Y + room.H - 1, size.height - 3);
      }
      if (d.Level == 1) {
        EXPECT_TRUE(d.GetTile(d.ShrineX, d.ShrineY) != nullptr);
      }
      if (d.Level == 25) {
        EXPECT_TRUE(d.GetTile(d.WellX, d.WellY) != nullptr);
      }
    }
  }
}

// Levels far below any preset: nothing may crash or hang, and whatever is
// placed stays on the grid.
TEST(DungeonSmall, TinyLevelsNeverFail) {
  struct Size {
    int width, height;
  };
  const Size sizes[] = {{1, 1},   {2, 3},   {5, 5},  {7, 9},   {10, 10},
                        {11, 11}, {12, 30}, {40, 8}, {19, 16}, {20, 17}};
  for (const Size size : sizes) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      for (int level : {1, 5, 25}) {
        rng::Seed(seed);
        Dungeon d = NewDungeon(size.width, size.height, level);
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " seed " << seed);
        EXPECT_LE(CellsOf(d, TileStairsDown).size(), 1u);
        EXPECT_LE(CellsOf(d, TileStairsUp).size(), 1u);
        for (const auto& [y, row] : d.Items) {
          for (const auto& [x, item] : row) EXPECT_NE(d.GetTile(x, y), nullptr);
        }
        for (const Enemy& enemy : d.Enemies) EXPECT_TRUE(d.IsWalkable(enemy.X, enemy.Y));
        d.CollectedItems = d.InitialItemCount;
        d.RespawnItems();
        d.PlaceCompass();
      }
    }
  }
}

// On a level under 21 cells along an axis the usual ten-cell margin leaves no
// range; the landmark is then drawn over every spot whose clear square fits.
TEST(DungeonSmall, LandmarksOnShortLevelsUseEveryFittingRow) {
  struct Case {
    int halfSquare;
    bool shrine;
  };
  for (const Case c : {Case{3, true}, Case{2, false}}) {
    std::set<int> rows;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
      Dungeon d = testing_support::FloorLevel(36, 18, c.shrine ? 1 : 25);
      rng::Seed(seed);
      if (c.shrine) {
        d.placeDragonShrine();
      } else {
        d.placeGoblinWell();
      }
      const int x = c.shrine ? d.ShrineX : d.WellX;
      const int y = c.shrine ? d.ShrineY : d.WellY;
      // The wide axis keeps its usual margin.
      ASSERT_GE(x, 10);
      ASSERT_LE(x, 36 - 11);
      for (int dy = -c.halfSquare; dy <= c.halfSquare; ++dy) {
        for (int dx = -c.halfSquare; dx <= c.halfSquare; ++dx) {
          ASSERT_TRUE(d.IsWalkable(x + dx, y + dy)) << "seed " << seed;
        }
      }
      rows.insert(y);
    }
    // Open floor runs over rows 1..16, so the square fits round rows
    // 1+half..16-half, and every one of them comes up.
    EXPECT_EQ(*rows.begin(), 1 + c.halfSquare);
    EXPECT_EQ(*rows.rbegin(), 16 - c.halfSquare);
    EXPECT_EQ(static_cast<int>(rows.size()), 16 - 2 * c.halfSquare);
  }
}

// Where the stairs are drawn there is only water: the endless draw would
// never find ground, so the stairs go to the first stone or dirt instead.
TEST(DungeonSmall, StairsFindGroundOutsideTheirUsualReach) {
  Dungeon d = testing_support::FloorLevel(30, 20);
  for (auto& row : d.Tiles) {
    for (Tile& tile : row) {
      if (tile.Type == TileStone) tile = NewTile(TileWater);
    }
  }
  d.Tiles[2][3] = NewTile(TileDirt);
  d.Tiles[17][26] = NewTile(TileStone);
  rng::Seed(1);
  d.placeStairs();
  EXPECT_EQ(d.FindStairs(TileStairsDown), std::make_pair(3, 2));
  EXPECT_EQ(d.FindStairs(TileStairsUp), std::make_pair(26, 17));

  // With no ground left at all, the level keeps no stairs rather than hang.
  Dungeon flooded = testing_support::FloorLevel(30, 20);
  for (auto& row : flooded.Tiles) {
    for (Tile& tile : row) {
      if (tile.Type == TileStone) tile = NewTile(TileWater);
    }
  }
  flooded.placeStairs();
  EXPECT_TRUE(CellsOf(flooded, TileStairsDown).empty());
  EXPECT_TRUE(CellsOf(flooded, TileStairsUp).empty());
}

}  // namespace
}  // namespace tarnwick
