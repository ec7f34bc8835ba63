// Levels not being played are kept packed: the squeezer gives back exactly
// what it was given, a packed level comes back as it was, saves are the same
// bytes whether levels are packed or whole, and play keeps only the level
// played (and the one just left) whole.
#include "game/level_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/constants.h"
#include "game/game.h"
#include "unit/forged_saves.h"
#include "unit/save_test_support.h"
#include "world/dungeon.h"
#include "world/random.h"
#include "world/squeeze.h"

namespace tarnwick {
namespace {

std::string Repeated(std::string_view unit, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += unit;
  return out;
}

// Takes numbers so that zero bytes and values above 127 can be written plainly; a string literal
// read as a C string would stop at the first zero.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string out;
  for (const int b : bytes) out.push_back(static_cast<char>(b));
  return out;
}

// The start value is fixed, so two calls give the same bytes and a shorter result is a prefix of a
// longer one. The case "a long copy" depends on this: its second 300 bytes repeat the first 300.
std::string Noise(std::size_t n) {
  std::string out;
  std::uint32_t x = 12345;
  for (std::size_t i = 0; i < n; ++i) {
    // Unsigned arithmetic wraps at 2^32 by definition. The top byte is taken because the low bits
    // of such a generator repeat after short periods.
    x = x * 1103515245u + 12345u;
    out.push_back(static_cast<char>(x >> 24));
  }
  return out;
}

TEST(Squeeze, GivesBackWhatItWasGiven) {
  const std::vector<std::pair<const char*, std::string>> cases{
      {"nothing", ""},
      {"shorter than a copy", "abc"},
      {"one byte many times", std::string(1000, '#')},
      {"a row of rock", Repeated(std::string("\x06\x00\x00\x00", 4), 120)},
      {"rows that repeat", Repeated(Repeated("\x06\x00\x00\x00", 30) + "xyz" + Noise(40), 25)},
      {"noise", Noise(5000)},
      {"a long copy", Noise(300) + Noise(300)},
  };
  for (const auto& [what, bytes] : cases) {
    const std::string packed = Squeeze(bytes);
    // Unsqueeze returns an optional, and an empty optional differs even from an empty string, so a
    // refusal fails the "nothing" case too.
    EXPECT_EQ(Unsqueeze(packed), bytes) << what;
  }
  // The round trip alone would pass if bytes were merely stored. This asks that 100000 equal bytes
  // shrink at least fiftyfold.
  EXPECT_LT(Squeeze(std::string(100000, '.')).size(), 2000u);
}

TEST(Squeeze, RefusesWhatItDidNotMake) {
  const std::string packed = Squeeze(Repeated("abcdefgh", 50) + Noise(30));
  // Each case breaks one rule of the packed form: it must be complete, end where its text ends,
  // copy from at least one byte back but not from before the start, and yield no more bytes than
  // it announces.
  const std::vector<std::pair<const char*, std::string>> cases{
      {"nothing at all", ""},
      {"cut short", packed.substr(0, packed.size() / 2)},
      {"bytes past the end", packed + Bytes({0x00, 'z'})},
      {"a copy from before the start", Bytes({0x08, 0x80, 0x05})},
      {"a copy from no distance", Bytes({0x08, 0x00, 'a', 0x80, 0x00})},
      {"longer than it says", Bytes({0x02, 0x02, 'a', 'b', 'c'})},
  };
  for (const auto& [what, bytes] : cases) EXPECT_FALSE(Unsqueeze(bytes).has_value()) << what;
}

// Every saved part of a level, field by field.
void ExpectSameLevel(const Dungeon& a, const Dungeon& b) {
  // EXPECT rather than ASSERT, so one run shows all the fields that differ. The light cache is not
  // compared.
  EXPECT_EQ(a.Width, b.Width);
  EXPECT_EQ(a.Height, b.Height);
  EXPECT_EQ(a.Level, b.Level);
  EXPECT_EQ(a.Tiles, b.Tiles);
  EXPECT_EQ(a.Items, b.Items);
  EXPECT_EQ(a.Trinkets, b.Trinkets);
  EXPECT_EQ(a.LightSources, b.LightSources);
  EXPECT_EQ(a.Rooms, b.Rooms);
  EXPECT_EQ(a.Enemies, b.Enemies);
  EXPECT_EQ(std::pair(a.ShrineX, a.ShrineY), std::pair(b.ShrineX, b.ShrineY));
  EXPECT_EQ(std::pair(a.WellX, a.WellY), std::pair(b.WellX, b.WellY));
  EXPECT_EQ(a.InitialItemCount, b.InitialItemCount);
  EXPECT_EQ(a.CollectedItems, b.CollectedItems);
  EXPECT_EQ(a.MagnitudeScale, b.MagnitudeScale);
}

// Level n of the table has its untouched twin at copies[n - 1]. Tests pack and unpack the table
// and use the twins as the reference.
class LevelTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rng::Seed(5);
    for (int level = 1; level <= 4; ++level) {
      // The last argument is true for level 4 alone, so levels made both ways go through the
      // packer.
      Dungeon made = NewDungeon(60, 30, level, level == 4);
      // A plant, a hit count and changed counters give the packer more to carry than a freshly
      // made level.
      made.Tiles[2][3].Plant = NewPlant(PlantMoss, 77);
      made.Tiles[2][4].HitCount = 3;
      made.CollectedItems = level;
      made.MagnitudeScale = 0.5;
      // The copy has to be taken before the move on the next line, which leaves made without its
      // contents.
      copies.push_back(made);
      table.emplace(level, std::move(made));
    }
  }

  LevelTable table;
  std::vector<Dungeon> copies;  // levels 1 to 4 as made
};

TEST_F(LevelTableTest, APackedLevelComesBackAsItWas) {
  // The two arguments name the levels that stay whole; naming 2 twice spares just that one. Packed
  // levels still count in size() and contains().
  table.PackAllBut(2, 2);
  for (const int level : {1, 3, 4}) EXPECT_TRUE(table.IsPacked(level)) << level;
  EXPECT_FALSE(table.IsPacked(2));
  EXPECT_EQ(table.size(), 4u);
  EXPECT_TRUE(table.contains(3));
  EXPECT_FALSE(table.contains(5));
  for (int level = 1; level <= 4; ++level) {
    // at() unpacks the level it returns and leaves it whole, so the packed state has to be checked
    // before this loop.
    ExpectSameLevel(table.at(level), copies[static_cast<std::size_t>(level - 1)]);
    EXPECT_FALSE(table.IsPacked(level)) << "looking a level up makes it whole";
  }
}

TEST_F(LevelTableTest, StairsOfAPackedLevelAreKnownWithoutUnpackingIt) {
  // No level is numbered 0, so this packs all four.
  table.PackAllBut(0, 0);
  for (int level = 1; level <= 4; ++level) {
    const Dungeon& made = copies[static_cast<std::size_t>(level - 1)];
    for (const TileType stairs : {TileStairsUp, TileStairsDown}) {
      // The answer must equal what FindStairs gives on the whole level, and asking must not unpack
      // it, which the check after this loop confirms. A level not in the table gives an empty
      // optional.
      EXPECT_EQ(table.PackedStairs(level, stairs), made.FindStairs(stairs)) << level;
    }
    EXPECT_TRUE(table.IsPacked(level));
  }
  EXPECT_FALSE(table.PackedStairs(9, TileStairsUp).has_value());
}

TEST_F(LevelTableTest, GoingOverEveryLevelLeavesThePackedOnesPacked) {
  table.PackAllBut(1, 1);
  std::vector<int> seen;
  // The callback gets a reference it may change. A packed level is packed again with the change,
  // while level 1, whole before, stays whole; levels come in rising order.
  table.ForEachLevel([&](int level, Dungeon& dungeon) {
    seen.push_back(level);
    dungeon.CollectedItems = 100 + level;
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(table.IsPacked(1));
  for (const int level : {2, 3, 4}) {
    // Has to precede the next check, because at() makes the level whole.
    EXPECT_TRUE(table.IsPacked(level));
    EXPECT_EQ(table.at(level).CollectedItems, 100 + level) << "the change was packed too";
  }
}

TEST(LevelTableSaves, ASaveIsTheSameBytesWhetherLevelsArePackedOrWhole) {
  TempHome home;
  Game game = SampleSaveGame();
  for (int level = 2; level <= 6; ++level) game.getDungeon(level);
  const std::string whole = testing::SaveBytesOf(game);
  game.Dungeons.PackAllBut(3, 3);
  // Without a packed level the comparison below would set whole against whole and prove nothing,
  // hence ASSERT.
  ASSERT_TRUE(game.Dungeons.IsPacked(1));
  EXPECT_EQ(testing::SaveBytesOf(game), whole);
  EXPECT_TRUE(game.Dungeons.IsPacked(1)) << "saving leaves levels packed";
}

TEST(LevelTablePlay, OnlyTheLevelPlayedAndTheOneJustLeftStayWhole) {
  TempHome home;
  Game game = SampleSaveGame();
  // After the loop the player is on 5 and has just left 4, so 1 to 3 are packed. Going on to 2
  // makes 5 the level just left, and 4 is packed in turn.
  for (int level = 1; level <= 5; ++level) game.arriveAtLevel(level);
  for (int level = 1; level <= 3; ++level) EXPECT_TRUE(game.Dungeons.IsPacked(level)) << level;
  EXPECT_FALSE(game.Dungeons.IsPacked(4));
  EXPECT_FALSE(game.Dungeons.IsPacked(5));
  // Arriving on a packed level makes it whole where the player stands.
  game.arriveAtLevel(2);
  EXPECT_FALSE(game.Dungeons.IsPacked(2));
  EXPECT_TRUE(game.Dungeons.IsPacked(4));
  // The current tile must belong to the level as it now stands in the table, not to its state
  // before packing.
  EXPECT_EQ(game.getCurrentTile(), game.Dungeons.at(2).GetTile(game.Player.X, game.Player.Y));
}

}  // namespace
}  // namespace tarnwick
