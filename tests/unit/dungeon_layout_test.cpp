/*
 * Builds whole levels with NewDungeon from fixed seeds and checks what must hold whatever was
 * drawn: room sizes, a closed frame, joined rooms, reachable stairs and repeatable results. The
 * generator is shared state, so each build follows a fresh call to rng::Seed, and a failure can be
 * replayed from its seed alone. The later tests cut a plain floor with FloorLevel instead and
 * place tiles or rooms by hand, so that the answers of the grid queries are known in advance.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "unit/dungeon_test_support.h"
#include "world/dungeon.h"
#include "world/random.h"

namespace tarnwick {
namespace {

using testing_support::CellsOf;
using testing_support::Grounds;
using testing_support::IsReachable;

constexpr int kWidth = 120;
constexpr int kHeight = 60;

struct SeedLevel {
  std::uint64_t seed;
  int level;
};

// Seeds 1 to 40 give levels 2 to 41, so seed 24 builds level 25, while level 1 does not occur in
// this list.
std::vector<SeedLevel> FullSizeCases() {
  std::vector<SeedLevel> cases;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    cases.push_back({seed, static_cast<int>(seed % 100) + 1});
  }
  return cases;
}

TEST(DungeonLayout, RoomsKeepTheirSizesAndStayOffTheEdges) {
  for (const auto& [seed, level] : FullSizeCases()) {
    rng::Seed(seed);
    const Dungeon d = NewDungeon(kWidth, kHeight, level);
    SCOPED_TRACE(seed);
    // An ASSERT leaves the whole test at once, so later seeds are not tried after a wrong room
    // count.
    ASSERT_GE(d.Rooms.size(), 8u);
    ASSERT_LE(d.Rooms.size(), 14u);
    for (const Room& room : d.Rooms) {
      EXPECT_GE(room.W, 6);
      EXPECT_LE(room.W, 17);
      EXPECT_GE(room.H, 5);
      EXPECT_LE(room.H, 14);
      EXPECT_GE(room.X, 1);
      EXPECT_GE(room.Y, 1);
      // X + W - 1 is the room's last column. With a width of 120 it may be at most 117, so a room
      // 17 wide can start no further right than 101.
      EXPECT_LE(room.X + room.W - 1, kWidth - 3);
      EXPECT_LE(room.Y + room.H - 1, kHeight - 3);
    }
  }
}

TEST(DungeonLayout, OuterFrameIsWall) {
  for (const auto& [seed, level] : FullSizeCases()) {
    rng::Seed(seed);
    const Dungeon d = NewDungeon(kWidth, kHeight, level);
    // Checked first because GetTile gives null off the grid, and the loops below dereference its
    // result.
    ASSERT_EQ(d.Tiles.size(), static_cast<std::size_t>(kHeight));
    for (int x = 0; x < kWidth; ++x) {
      EXPECT_EQ(d.GetTile(x, 0)->Type, TileWall);
      EXPECT_EQ(d.GetTile(x, kHeight - 1)->Type, TileWall);
    }
    for (int y = 0; y < kHeight; ++y) {
      EXPECT_EQ(d.GetTile(0, y)->Type, TileWall);
      EXPECT_EQ(d.GetTile(kWidth - 1, y)->Type, TileWall);
    }
  }
}

TEST(DungeonLayout, CorridorsJoinEachRoomToTheNext) {
  for (const auto& [seed, level] : FullSizeCases()) {
    rng::Seed(seed);
    const Dungeon d = NewDungeon(kWidth, kHeight, level);
    // Starts at 1 because each room is paired with the one before it in the list, so the order of
    // Rooms matters here.
    for (std::size_t i = 1; i < d.Rooms.size(); ++i) {
      const auto [px, py] = d.Rooms[i - 1].Center();
      const auto [cx, cy] = d.Rooms[i].Center();
      // The corridor bends once: along the earlier room's centre row, then along the later room's
      // centre column. From (10, 5) to (20, 9) that is row 5 for x 10 to 20, then column 20 for y
      // 5 to 9. min and max are needed because the later room may lie to the left or above.
      for (int x = std::min(px, cx); x <= std::max(px, cx); ++x) {
        EXPECT_TRUE(d.IsWalkable(x, py)) << "seed " << seed << " x " << x;
      }
      for (int y = std::min(py, cy); y <= std::max(py, cy); ++y) {
        EXPECT_TRUE(d.IsWalkable(cx, y)) << "seed " << seed << " y " << y;
      }
    }
  }
}

TEST(DungeonLayout, OneStairsOfEachKindOnFormerStoneOrDirt) {
  for (const auto& [seed, level] : FullSizeCases()) {
    // Replay the first two steps by hand to see the ground under the stairs.
    rng::Seed(seed);
    // FloorLevel supplies the size and level number; its floor is then turned back into rock so
    // that the rooms are cut from solid wall.
    Dungeon bare = testing_support::FloorLevel(kWidth, kHeight, level);
    for (auto& row : bare.Tiles) {
      for (Tile& tile : row) tile = NewTile(TileWall);
    }
    bare.generateRooms();
    // Must be taken between the two steps, since a stairs tile replaces the ground it is put on.
    const auto before = Grounds(bare);
    bare.placeStairs();

    // The same seed again makes NewDungeon repeat the draws of the replay. An extra draw before
    // the rooms or between them and the stairs would shift the stairs and fail the comparison
    // below.
    rng::Seed(seed);
    const Dungeon d = NewDungeon(kWidth, kHeight, level);
    const auto downs = CellsOf(d, TileStairsDown);
    const auto ups = CellsOf(d, TileStairsUp);
    // Guards the indexing of downs[0] and ups[0] further down.
    ASSERT_EQ(downs.size(), 1u) << "seed " << seed;
    ASSERT_EQ(ups.size(), 1u) << "seed " << seed;
    EXPECT_EQ(CellsOf(bare, TileStairsDown), downs);
    EXPECT_EQ(CellsOf(bare, TileStairsUp), ups);
    for (const auto& [x, y] : {downs[0], ups[0]}) {
      const TileType ground = before[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      EXPECT_TRUE(ground == TileStone || ground == TileDirt) << "seed " << seed;
      // Stairs keep five cells clear on each side, so x runs from 5 to 114 and y from 5 to 54.
      EXPECT_GE(x, 5);
      EXPECT_GE(y, 5);
      EXPECT_LE(x, kWidth - 6);
      EXPECT_LE(y, kHeight - 6);
      EXPECT_TRUE(d.GetTile(x, y)->Walkable);
    }
    EXPECT_EQ(d.FindStairs(TileStairsDown), downs[0]);
    EXPECT_EQ(d.FindStairs(TileStairsUp), ups[0]);
  }
}

TEST(DungeonLayout, StairsReachEachOther) {
  for (const auto& [seed, level] : FullSizeCases()) {
    rng::Seed(seed);
    const Dungeon d = NewDungeon(kWidth, kHeight, level);
    const auto [dx, dy] = d.FindStairs(TileStairsDown);
    const auto [ux, uy] = d.FindStairs(TileStairsUp);
    // One direction is enough, as steps between walkable cells work both ways. The result relies
    // on both stairs existing, because FindStairs would otherwise answer with the centre for each.
    EXPECT_TRUE(IsReachable(d, dx, dy, ux, uy)) << "seed " << seed;
  }
}

TEST(DungeonLayout, SameSeedSameLevel) {
  rng::Seed(77);
  const Dungeon first = NewDungeon(kWidth, kHeight, 30);
  // Without this second seeding the next level would go on from where the first one left the
  // generator.
  rng::Seed(77);
  const Dungeon second = NewDungeon(kWidth, kHeight, 30);
  EXPECT_EQ(Grounds(first), Grounds(second));
  EXPECT_EQ(first.Rooms, second.Rooms);
  EXPECT_EQ(first.Items, second.Items);
  EXPECT_EQ(first.Trinkets, second.Trinkets);
  EXPECT_EQ(first.LightSources, second.LightSources);
  EXPECT_EQ(first.Enemies, second.Enemies);
  EXPECT_EQ(first.WellX, second.WellX);
  EXPECT_EQ(first.WellY, second.WellY);
}

TEST(DungeonLayout, FindStairsGivesTheCentreWhenMissing) {
  Dungeon d = testing_support::FloorLevel(21, 13);
  // The centre is width and height halved and rounded down: 21 gives 10 and 13 gives 6.
  EXPECT_EQ(d.FindStairs(TileStairsUp), std::make_pair(10, 6));
  // Tiles is indexed row first, so this is the cell x 7, y 3, while positions are given as x, y.
  d.Tiles[3][7] = NewTile(TileStairsUp);
  d.Tiles[3][9] = NewTile(TileStairsUp);
  d.Tiles[2][15] = NewTile(TileStairsUp);
  // Rows are scanned from the top, each from the left.
  EXPECT_EQ(d.FindStairs(TileStairsUp), std::make_pair(15, 2));
  EXPECT_EQ(d.FindStairs(TileStairsDown), std::make_pair(10, 6));
}

TEST(DungeonLayout, KnownStairsAnswerAsFindStairsAndFollowAMove) {
  Dungeon d = testing_support::FloorLevel(21, 13);
  // Asked before any stairs exist: the centre given here must not be kept as the answer once real
  // stairs are placed.
  EXPECT_EQ(d.KnownStairs(TileStairsUp), std::make_pair(10, 6));
  d.Tiles[4][5] = NewTile(TileStairsUp);
  d.Tiles[8][2] = NewTile(TileStairsDown);
  for (const TileType kind : {TileStairsUp, TileStairsDown}) {
    EXPECT_EQ(d.KnownStairs(kind), d.FindStairs(kind));
    EXPECT_EQ(d.KnownStairs(kind), d.FindStairs(kind));  // now remembered
  }
  // Stairs that are gone are looked for again.
  d.Tiles[4][5] = NewTile(TileStone);
  d.Tiles[9][3] = NewTile(TileStairsUp);
  EXPECT_EQ(d.KnownStairs(TileStairsUp), std::make_pair(3, 9));
}

TEST(DungeonGrid, GetTileIsAbsentOffTheGrid) {
  const Dungeon d = testing_support::FloorLevel(10, 8);
  EXPECT_EQ(d.GetTile(-1, 0), nullptr);
  EXPECT_EQ(d.GetTile(0, -1), nullptr);
  EXPECT_EQ(d.GetTile(10, 0), nullptr);
  EXPECT_EQ(d.GetTile(0, 8), nullptr);
  ASSERT_NE(d.GetTile(9, 7), nullptr);
  EXPECT_FALSE(d.IsWalkable(0, 0));
  EXPECT_TRUE(d.IsWalkable(1, 1));
  EXPECT_FALSE(d.IsWalkable(-1, 1));
}

TEST(DungeonGrid, RandomPositionsKeepTwoCellsFromTheEdges) {
  const Dungeon d = testing_support::FloorLevel(12, 9);
  rng::Seed(5);
  bool sawLowX = false, sawHighX = false, sawLowY = false, sawHighY = false;
  // The floor spans x 1 to 10 and y 1 to 7, but draws stay within x 2 to 9 and y 2 to 6. That is
  // only 40 cells, so 2000 draws should touch all four limits.
  for (int i = 0; i < 2000; ++i) {
    const auto [x, y] = d.getRandomWalkablePosition();
    ASSERT_GE(x, 2);
    ASSERT_LE(x, 9);
    ASSERT_GE(y, 2);
    ASSERT_LE(y, 6);
    sawLowX |= x == 2;
    sawHighX |= x == 9;
    sawLowY |= y == 2;
    sawHighY |= y == 6;
  }
  EXPECT_TRUE(sawLowX && sawHighX && sawLowY && sawHighY);
}

TEST(DungeonGrid, RoomCentreAndRandomRoom) {
  // Halves are rounded down: 10 + 7 / 2 is 13 and 4 + 6 / 2 is 7. The extra parentheses keep the
  // macro from splitting at the commas inside the braces.
  EXPECT_EQ((Room{10, 4, 7, 6}.Center()), std::make_pair(13, 7));
  Dungeon d = testing_support::FloorLevel(30, 20);
  EXPECT_FALSE(d.pickRandomRoom().has_value());
  d.Rooms = {Room{1, 1, 6, 5}, Room{10, 2, 8, 6}};
  rng::Seed(3);
  for (int i = 0; i < 50; ++i) {
    const auto room = d.pickRandomRoom();
    ASSERT_TRUE(room.has_value());
    EXPECT_TRUE(*room == d.Rooms[0] || *room == d.Rooms[1]);
  }
}

// Results are cut down to whole numbers, so 7 at 0.5 gives 3, but a positive value does not shrink
// below 1: 7 at 0.1 is 0.7 and gives 1. A scale of zero or less leaves the value as it is, and
// zero stays zero.
TEST(DungeonGrid, ScaleIntByMagnitude) {
  struct Case {
    double scale;
    int value;
    int expected;
  };
  const Case cases[] = {
      {1.0, 7, 7}, {0.5, 7, 3}, {0.1, 7, 1}, {0.0, 7, 7}, {2.0, 7, 14}, {-1.0, 7, 7}, {0.5, 0, 0},
  };
  Dungeon d;
  for (const Case& c : cases) {
    d.SetMagnitudeScale(c.scale);
    EXPECT_EQ(d.scaleInt(c.value), c.expected) << "scale " << c.scale << " value " << c.value;
  }
}

}  // namespace
}  // namespace tarnwick
