// Seeded worlds: a level depends only on the world's seed and its number,
// never on what was generated or played before it.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/constants.h"
#include "game/game.h"
#include "game/save/codec.h"
#include "game/seeds.h"
#include "game/testconfig/testconfig.h"
#include "unit/dungeon_test_support.h"
#include "world/clock.h"
#include "world/dungeon.h"
#include "world/enemy.h"
#include "world/item.h"
#include "world/random.h"

namespace tarnwick {
namespace {

using testing_support::CellsOf;
using testing_support::IsReachable;

constexpr std::int64_t kNow = 1'700'000'000;

class WorldSeed : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearTestModeForTests();
    clock::SetForTests([] { return kNow; });
  }
  void TearDown() override { clock::SetForTests(nullptr); }
};

// A level as the save file keeps it: two levels are the same when these
// bytes are.
std::string LevelBytes(Game& game, int level) {
  return codec::Encode(game.getDungeon(level));
}

std::map<int, std::string> AllLevels(Game& game, const std::vector<int>& order) {
  std::map<int, std::string> levels;
  for (int level : order) levels[level] = LevelBytes(game, level);
  return levels;
}

// Play in the cave that draws from the game's generator: turns, goblins
// named and given desires, the cave grown at the shrine.
void PlayInTheCave(Game& game) {
  for (int i = 0; i < 37; ++i) game.AdvanceTurn();
  game.ApplyDebugFlags(0, 3, false, false, false);
  game.Cave = game.Cave.Expand(45, 30);
  for (int i = 0; i < 50; ++i) (void)rng::Intn(1000);
}

// The wild goblins a level was born with: cell and sleeplessness of each.
std::vector<std::tuple<int, int, bool>> WildGoblinsOf(const Game& game, int level) {
  std::vector<std::tuple<int, int, bool>> found;
  if (const auto wild = game.WildGoblins.find(level); wild != game.WildGoblins.end()) {
    for (const auto& goblin : wild->second) {
      found.emplace_back(goblin->X, goblin->Y, goblin->IsInsomniac);
    }
  }
  return found;
}

TEST_F(WorldSeed, SameSeedSameLevelsWhateverTheOrderOrThePlay) {
  std::vector<int> upwards;
  for (int level = 1; level <= MaxDungeonLevel; ++level) upwards.push_back(level);
  const std::vector<int> downwards(upwards.rbegin(), upwards.rend());

  rng::Seed(1);
  Game inOrder = NewGame(4127);
  rng::Seed(2);
  Game reversed = NewGame(4127);
  rng::Seed(3);
  Game played = NewGame(4127);
  PlayInTheCave(played);

  ASSERT_EQ(codec::Encode(inOrder.Cave), codec::Encode(reversed.Cave));
  const auto a = AllLevels(inOrder, upwards);
  const auto b = AllLevels(reversed, downwards);
  const auto c = AllLevels(played, upwards);
  for (int level = 1; level <= MaxDungeonLevel; ++level) {
    EXPECT_EQ(a.at(level), b.at(level)) << "level " << level;
    EXPECT_EQ(a.at(level), c.at(level)) << "level " << level;
    // Regression: the wild goblins were drawn from the game's generator, so
    // a level reached another way held others (two on level 6 from a start
    // there, one when climbing to it).
    EXPECT_EQ(WildGoblinsOf(inOrder, level), WildGoblinsOf(reversed, level)) << "level " << level;
    EXPECT_EQ(WildGoblinsOf(inOrder, level), WildGoblinsOf(played, level)) << "level " << level;
  }
  EXPECT_EQ(inOrder.CompassLevel, played.CompassLevel);
  EXPECT_EQ(inOrder.BellowousHornLevel, played.BellowousHornLevel);
}

TEST_F(WorldSeed, OtherSeedsOtherWorlds) {
  Game first = NewGame(4127);
  Game second = NewGame(4128);
  EXPECT_NE(codec::Encode(first.Cave), codec::Encode(second.Cave));
  EXPECT_NE(codec::Encode(first.getDungeon(1)), codec::Encode(second.getDungeon(1)));
  // Two games of one seed are still two games.
  EXPECT_NE(NewGame(7).GameId, NewGame(7).GameId);
}

TEST_F(WorldSeed, EveryNewGameHasASeed) {
  rng::Seed(99);
  const Game game = NewGame();
  ASSERT_TRUE(game.Seed.has_value());
  EXPECT_GE(*game.Seed, 0);
  EXPECT_NE(game.GameId, 0u);
  EXPECT_EQ(SeedText(game.Seed), std::to_string(*game.Seed));
  EXPECT_EQ(SeedText(std::nullopt), "no seed");
}

TEST_F(WorldSeed, GameWithoutSeedDrawsLevelsFromTheGameGenerator) {
  // A game saved before seeds plays on as it did: its levels follow the
  // game's own generator, so the draws made before them change them.
  Game first = NewGame(5);
  Game second = NewGame(5);
  first.Seed.reset();
  second.Seed.reset();
  rng::Seed(10);
  const std::string a = codec::Encode(first.getDungeon(3));
  rng::Seed(11);
  const std::string b = codec::Encode(second.getDungeon(3));
  EXPECT_NE(a, b);
}

// The rules of generation hold for levels drawn from their own generators.
TEST_F(WorldSeed, GenerationRulesHoldOverManySeeds) {
  for (std::int64_t seed = 0; seed < 12; ++seed) {
    Game game = NewGame(seed * 7919 + 3);
    SCOPED_TRACE(seed);
    for (int level = 1; level <= MaxDungeonLevel; ++level) {
      const Dungeon& d = game.getDungeon(level);
      SCOPED_TRACE(level);
      ASSERT_GE(d.Rooms.size(), 8u);
      ASSERT_LE(d.Rooms.size(), 14u);
      for (const Room& room : d.Rooms) {
        EXPECT_TRUE(room.W >= 6 && room.W <= 17 && room.H >= 5 && room.H <= 14);
        EXPECT_TRUE(room.X >= 1 && room.Y >= 1 && room.X + room.W <= d.Width - 2 &&
                    room.Y + room.H <= d.Height - 2);
      }
      for (int x = 0; x < d.Width; ++x) {
        EXPECT_EQ(d.GetTile(x, 0)->Type, TileWall);
        EXPECT_EQ(d.GetTile(x, d.Height - 1)->Type, TileWall);
      }
      const auto down = CellsOf(d, TileStairsDown);
      const auto up = CellsOf(d, TileStairsUp);
      ASSERT_EQ(down.size(), 1u);
      ASSERT_EQ(up.size(), 1u);
      EXPECT_TRUE(IsReachable(d, down[0].first, down[0].second, up[0].first, up[0].second));
      EXPECT_EQ(d.ShrineX >= 0, level == 1);
      EXPECT_EQ(d.WellX >= 0, level % 25 == 0);
      EXPECT_TRUE(level >= EnemyMinLevel || d.Enemies.empty());
      EXPECT_LE(d.Enemies.size(), EnemySpawnRules.size());
      int compasses = 0;
      int horns = 0;
      for (const auto& [y, row] : d.Items) {
        for (const auto& [x, item] : row) {
          compasses += item.Type == ItemCompass;
          horns += item.Type == ItemBellowousHorn;
        }
      }
      EXPECT_LE(compasses, level == game.CompassLevel ? 1 : 0);
      EXPECT_LE(horns, level == game.BellowousHornLevel ? 1 : 0);
    }
    EXPECT_GE(game.CompassLevel, 1);
    EXPECT_LE(game.CompassLevel, 5);
    EXPECT_GE(game.BellowousHornLevel, 25);
    EXPECT_LE(game.BellowousHornLevel, 35);
  }
}

TEST(WorldStreams, DerivedGeneratorsDifferAndScopesRestore) {
  EXPECT_NE(rng::Derive(1, 0), rng::Derive(1, 1));
  EXPECT_NE(rng::Derive(1, 0), rng::Derive(2, 0));
  EXPECT_EQ(rng::Derive(4127, 7), rng::Derive(4127, 7));
  rng::Seed(5);
  const int expected = rng::Intn(1'000'000);
  rng::Seed(5);
  {
    const rng::Scope inner(123);
    (void)rng::Intn(10);
  }
  EXPECT_EQ(rng::Intn(1'000'000), expected);
}

}  // namespace
}  // namespace tarnwick
