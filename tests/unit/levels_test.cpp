/*
 * Checks how the player moves between the cave and the dungeon levels, and what is made, marked or
 * reported on the way. The fixture puts a seeded game in the cave or straight onto a chosen
 * staircase; the tests then call handleStairs, travelToLevel or respawnDungeonItems and read back
 * location, mode, level, cell and last message. getDungeon makes a level when first asked and
 * hands back the same one later, so flags that shape a level must be set before that first call.
 * The LevelSizes tests cover the sizes and horn levels that follow from the test mode, which is
 * shared by the whole process and therefore has to be cleared after use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "game/constants.h"
#include "game/game.h"
#include "game/testconfig/testconfig.h"
#include "unit/save_test_support.h"
#include "unit/seeded_game.h"
#include "world/clock.h"
#include "world/dungeon.h"
#include "world/enemy.h"
#include "world/random.h"

namespace tarnwick {
namespace {

class LevelsTest : public testing::SeededGame {
 protected:
  // A victory writes its record beside the saves: never in the real home.
  TempHome home;
  LevelsTest() : SeededGame(42) {}
  void SetUp() override {
    // The base set-up runs first, so the mode set after it has the last word.
    SeededGame::SetUp();
    game.Mode = ModeCave;
  }

  // Puts the player on the cave's stairs up.
  void StandOnCaveStairs() {
    // Goes row by row and stops at the first stairs up. If none is found, FAIL leaves just this
    // helper: the calling test runs on with the player where he was.
    for (int y = 0; y < game.Cave.Height; ++y) {
      for (int x = 0; x < game.Cave.Width; ++x) {
        if (game.Cave.GetTile(x, y)->Type == TileStairsUp) {
          game.Player.X = x;
          game.Player.Y = y;
          return;
        }
      }
    }
    FAIL() << "the cave has no stairs";
  }

  // Puts the player in the dungeon on a stairs of the given level.
  void StandOnStairs(int level, TileType stairType) {
    // Sets the state directly instead of arriving, so no message is added, no level is marked
    // visited and no victory is triggered. getDungeon makes the level if it is not there yet.
    game.Location = LocationDungeon;
    game.Mode = ModeDungeon;
    game.CurrentLevel = level;
    const auto [x, y] = game.getDungeon(level).FindStairs(stairType);
    game.Player.X = x;
    game.Player.Y = y;
  }

  std::pair<int, int> PlayerCell() const { return {game.Player.X, game.Player.Y}; }
  // Needs at least one message, as back() on an empty list is undefined. Tests that expect silence
  // look at Messages itself.
  const std::string& LastMessage() const { return game.Messages.back(); }
};

TEST_F(LevelsTest, CaveStairsAreClimbedWithLessThanOnly) {
  StandOnCaveStairs();
  const auto start = PlayerCell();
  game.handleStairs(TileStairsDown);
  EXPECT_EQ(LastMessage(), "No stairs here");
  EXPECT_EQ(game.Location, LocationCave);
  EXPECT_EQ(PlayerCell(), start);
  // A refused move must not make a level or mark one as visited.
  EXPECT_TRUE(game.Dungeons.empty());
  EXPECT_TRUE(game.VisitedLevels.empty());

  game.Player.X -= 1;  // off the stairs
  game.handleStairs(TileStairsUp);
  EXPECT_EQ(LastMessage(), "No stairs here");
  EXPECT_EQ(game.Location, LocationCave);
}

TEST_F(LevelsTest, ClimbingFromTheCaveAlwaysReachesLevelOne) {
  // CurrentLevel keeps its old value in the cave. Climbing must ignore the 5 and go to level 1,
  // and the last check shows that level 5 was not even made.
  game.CurrentLevel = 5;  // the last level left before coming home
  StandOnCaveStairs();
  game.handleStairs(TileStairsUp);
  EXPECT_EQ(LastMessage(), "You ascend into the dungeon...");
  EXPECT_EQ(game.Location, LocationDungeon);
  EXPECT_EQ(game.Mode, ModeDungeon);
  EXPECT_EQ(game.CurrentLevel, 1);
  EXPECT_EQ(PlayerCell(), game.getDungeon(1).FindStairs(TileStairsDown));
  EXPECT_TRUE(game.VisitedLevels[1]);
  EXPECT_EQ(game.Dungeons.count(5), 0u);
}

TEST_F(LevelsTest, DescendingFromLevelOneLandsInTheCaveCentre) {
  StandOnStairs(1, TileStairsDown);
  game.handleStairs(TileStairsDown);
  EXPECT_EQ(LastMessage(), "You descend to your cave...");
  EXPECT_EQ(game.Location, LocationCave);
  EXPECT_EQ(game.Mode, ModeCave);
  // Location tells that the player is home; CurrentLevel stays at 1.
  EXPECT_EQ(game.CurrentLevel, 1);
  // Coming home puts the player in the middle of the cave rather than on its stairs, so pressing
  // the stairs key again does not take him straight back.
  EXPECT_EQ(PlayerCell(), std::make_pair(game.Cave.Width / 2, game.Cave.Height / 2));
  EXPECT_NE(game.Cave.GetTile(game.Player.X, game.Player.Y)->Type, TileStairsUp);
  // StandOnStairs marks nothing, so the mark comes from the descent itself: the level left counts
  // as visited.
  EXPECT_TRUE(game.VisitedLevels[1]);
}

TEST_F(LevelsTest, StairsInTheDungeonLeadToTheOppositeStairs) {
  struct Case {
    int from;
    TileType stairType;
    int to;
    TileType arrival;
    std::string message;
  };
  const Case cases[] = {
      {3, TileStairsUp, 4, TileStairsDown, "You ascend to dungeon level 4"},
      {4, TileStairsDown, 3, TileStairsUp, "You descend to dungeon level 3"},
      {7, TileStairsDown, 6, TileStairsUp, "You descend to dungeon level 6"},
  };
  // Each case sets its own starting point, so none depends on where the last one ended. Climbing
  // from 3 arrives on the stairs down of 4, from where the same way leads back.
  for (const Case& c : cases) {
    StandOnStairs(c.from, c.stairType);
    game.handleStairs(c.stairType);
    EXPECT_EQ(LastMessage(), c.message);
    EXPECT_EQ(game.CurrentLevel, c.to);
    EXPECT_EQ(game.Location, LocationDungeon);
    EXPECT_EQ(PlayerCell(), game.getDungeon(c.to).FindStairs(c.arrival));
    EXPECT_TRUE(game.VisitedLevels[c.to]);
    // Standing on the wrong kind of stairs goes nowhere.
    const TileType other = c.arrival == TileStairsUp ? TileStairsDown : TileStairsUp;
    // The player now stands on the arrival stairs, so the other kind is refused: after climbing to
    // 4 he is on stairs down, and going up fails there.
    game.handleStairs(other);
    EXPECT_EQ(LastMessage(), "No stairs here");
    EXPECT_EQ(game.CurrentLevel, c.to);
  }
}

// Regression: every level ever drawn kept its light, about 0.4 MB a level.
TEST_F(LevelsTest, OnlyTheLevelShownKeepsItsLight) {
  StandOnStairs(1, TileStairsUp);
  // Plants one entry as if the level had been drawn. The light must go both when stairs lead to
  // another level and when setLocation leads home, which the second half checks.
  game.getDungeon(1).lightCache.Set(1, 1, 4);
  game.handleStairs(TileStairsUp);
  EXPECT_TRUE(game.getDungeon(1).lightCache.cache.empty());
  game.getDungeon(2).lightCache.Set(1, 1, 4);
  game.setLocation(LocationCave);
  EXPECT_TRUE(game.getDungeon(2).lightCache.cache.empty());
}

TEST_F(LevelsTest, LevelsAreKeptOnceMade) {
  StandOnStairs(2, TileStairsUp);
  game.handleStairs(TileStairsUp);
  // The address and the emptied items together show that level 3 is kept: a level made anew would
  // have items again.
  const Dungeon* made = &game.getDungeon(3);
  game.getDungeon(3).Items.clear();
  // Works without placing the player, because climbing to 3 left him on its stairs down.
  game.handleStairs(TileStairsDown);
  StandOnStairs(2, TileStairsUp);
  game.handleStairs(TileStairsUp);
  EXPECT_EQ(&game.getDungeon(3), made);
  EXPECT_TRUE(game.getDungeon(3).Items.empty());
}

TEST_F(LevelsTest, VictoryOnlyOnTheFirstArrivalAtTheTop) {
  StandOnStairs(99, TileStairsUp);
  game.handleStairs(TileStairsUp);
  EXPECT_EQ(LastMessage(), "You ascend to dungeon level 100");
  EXPECT_TRUE(game.VictoryAchieved);
  EXPECT_EQ(game.Mode, ModeVictoryScreen);

  // Also puts the mode back from the victory screen to the dungeon. VictoryAchieved stays set, so
  // the second arrival at 100 leaves the mode alone.
  StandOnStairs(99, TileStairsUp);
  game.handleStairs(TileStairsUp);
  EXPECT_EQ(game.CurrentLevel, 100);
  EXPECT_EQ(game.Mode, ModeDungeon);
}

TEST_F(LevelsTest, TheTopStairsLeadNowhere) {
  StandOnStairs(100, TileStairsUp);
  const auto start = PlayerCell();
  game.handleStairs(TileStairsUp);
  EXPECT_EQ(LastMessage(),
            "The dungeon opens here onto the surface. You have come as far as there is to go.");
  EXPECT_EQ(game.CurrentLevel, 100);
  EXPECT_EQ(PlayerCell(), start);
  // count() rather than the index operator, which would insert an entry for 100.
  EXPECT_EQ(game.VisitedLevels.count(100), 0u);
  EXPECT_FALSE(game.VictoryAchieved);
}

TEST_F(LevelsTest, CappedTestDungeonServesDeeperLevelsWithItsLast) {
  // Caps the dungeon at 20 levels. Asking for 21 then returns the very object of level 20 and adds
  // no entry of its own, though CurrentLevel still says 21.
  SetTestMode(NewTestMode());
  StandOnStairs(20, TileStairsUp);
  game.handleStairs(TileStairsUp);
  EXPECT_EQ(game.CurrentLevel, 21);
  // An enemy near the stairs may add its warning after the arrival.
  EXPECT_NE(std::find(game.Messages.begin(), game.Messages.end(), "You ascend to dungeon level 21"),
            game.Messages.end());
  EXPECT_EQ(game.Dungeons.count(21), 0u);
  const Dungeon& top = game.getDungeon(20);
  EXPECT_EQ(&game.getDungeon(21), &top);
  EXPECT_EQ(PlayerCell(), top.FindStairs(TileStairsDown));
  EXPECT_EQ(top.Width, 60);
  EXPECT_EQ(top.Height, 30);
  EXPECT_EQ(top.MagnitudeScale, 0.1);
}

TEST_F(LevelsTest, TreasuresLieOnTheirLevelsOnlyWhenFirstMade) {
  // Both must be set before level 2 is first asked for, since the treasures are laid when a level
  // is made. Asking again must not lay a second compass.
  game.CompassLevel = 2;
  game.BellowousHornLevel = 2;
  auto count = [](const Dungeon& d, ItemType kind) {
    int n = 0;
    for (const auto& [y, row] : d.Items) {
      // The comparison gives 0 or 1, so adding it counts the matches.
      for (const auto& [x, item] : row) n += item.Type == kind;
    }
    return n;
  };
  Dungeon& level = game.getDungeon(2);
  EXPECT_EQ(count(level, ItemCompass), 1);
  EXPECT_EQ(count(level, ItemBellowousHorn), 1);
  // The treasures are not part of the level's first count.
  EXPECT_EQ(level.InitialItemCount, level.CountItems() - 2);
  game.getDungeon(2);
  EXPECT_EQ(count(level, ItemCompass), 1);
  EXPECT_EQ(count(game.getDungeon(3), ItemCompass), 0);
}

TEST_F(LevelsTest, SealedEntranceKeepsAdventurersOutOfNewLevels) {
  // Set before these levels exist, because it decides which enemies they are made with. An enemy
  // with a ScatterCount above 0 is what the loop takes for an adventurer.
  game.AdventurersBanished = true;
  for (int level = 22; level <= 40; ++level) {
    for (const Enemy& enemy : game.getDungeon(level).Enemies) {
      EXPECT_EQ(EnemyData[enemy.Type].ScatterCount, 0) << "level " << level;
    }
  }
}

TEST_F(LevelsTest, RespawnReportsPlunderedVisitedLevels) {
  // With no visited level there is nothing to report, and no message is added.
  game.respawnDungeonItems();
  EXPECT_TRUE(game.Messages.empty());

  for (int level : {1, 2, 3}) game.getDungeon(level);
  game.VisitedLevels[1] = true;
  game.VisitedLevels[2] = true;
  // A single collected item is enough for level 1 to count as plundered. With level 2 that makes
  // the 2 of the message; level 3 is left out.
  game.getDungeon(1).CollectedItems = 1;
  // Level 2 is plundered bare; level 3 too, but was never visited.
  for (int level : {2, 3}) {
    Dungeon& dungeon = game.getDungeon(level);
    // Iterates over a copy, because TakeItem removes entries from dungeon.Items and would
    // invalidate the loop's iterators.
    const auto items = dungeon.Items;
    for (const auto& [y, row] : items) {
      for (const auto& [x, item] : row) ASSERT_TRUE(dungeon.TakeItem(x, y).IsOk());
    }
  }
  const int before3 = game.getDungeon(3).CountItems();
  const int before2 = game.getDungeon(2).CountItems();
  game.respawnDungeonItems();
  EXPECT_EQ(LastMessage(), "Explorers report new treasures and disturbances in 2 dungeon levels!");
  EXPECT_GT(game.getDungeon(2).CountItems(), before2);
  EXPECT_EQ(game.getDungeon(3).CountItems(), before3);
}

// Regression: one plundered level was reported as "1 dungeon levels".
TEST_F(LevelsTest, RespawnSpeaksOfOneLevelInTheSingular) {
  game.getDungeon(1);
  game.VisitedLevels[1] = true;
  game.getDungeon(1).CollectedItems = 1;
  game.respawnDungeonItems();
  EXPECT_EQ(LastMessage(), "Explorers report new treasures and disturbances in 1 dungeon level!");
}

TEST_F(LevelsTest, WellTravel) {
  // Level 0 stands for the cave. It is refused until WellDiscovered is set, and the player stays
  // where he was.
  game.travelToLevel(0);
  EXPECT_EQ(LastMessage(), "The well hasn't fully formed yet. Discover one in the dungeon first.");
  EXPECT_EQ(game.Location, LocationCave);

  game.travelToLevel(25);
  EXPECT_EQ(LastMessage(), "Traveled to dungeon level 25");
  EXPECT_EQ(game.Location, LocationDungeon);
  EXPECT_EQ(game.Mode, ModeDungeon);
  EXPECT_EQ(game.CurrentLevel, 25);
  // Arrival is at the well of level 25. On level 3 the player is put on the stairs down instead.
  EXPECT_EQ(PlayerCell(), std::make_pair(game.getDungeon(25).WellX, game.getDungeon(25).WellY));

  game.travelToLevel(3);
  EXPECT_EQ(PlayerCell(), game.getDungeon(3).FindStairs(TileStairsDown));
  // Unlike stairs, travel does not mark a level as visited.
  EXPECT_TRUE(game.VisitedLevels.empty());

  game.WellDiscovered = true;
  game.travelToLevel(0);
  EXPECT_EQ(LastMessage(), "Returned to cave via goblin well");
  EXPECT_EQ(game.Location, LocationCave);
  // As with the stairs, going home leaves CurrentLevel at the last dungeon level.
  EXPECT_EQ(game.CurrentLevel, 3);
  EXPECT_EQ(PlayerCell(), std::make_pair(game.Cave.Width / 2, game.Cave.Height / 2));
}

TEST(LevelSizes, FollowTheTestPreset) {
  struct Case {
    const char* preset;
    int width, height, hornMin, hornMax;
  };
  const Case cases[] = {
      {"normal", 120, 60, 25, 35},
      {"fast", 120, 60, 25, 35},
      {"test", 60, 30, 5, 7},
      {"ultra", 36, 18, 5, 7},
  };
  for (const Case& c : cases) {
    SetTestMode(FromPreset(c.preset));
    EXPECT_EQ(GetDungeonWidth(), c.width) << c.preset;
    EXPECT_EQ(GetDungeonHeight(), c.height) << c.preset;
    // Seeded anew for each preset, so its 200 draws do not depend on the presets before it. The
    // draws check that the level stays within the range, both ends included.
    rng::Seed(1);
    for (int i = 0; i < 200; ++i) {
      const int level = computeBellowousHornLevel();
      ASSERT_GE(level, c.hornMin) << c.preset;
      ASSERT_LE(level, c.hornMax) << c.preset;
    }
  }
  ClearTestModeForTests();
}

TEST(LevelSizes, HornRangeGivenBackwardsStillWorks) {
  TestMode preset = NewTestMode();
  // The bounds are given as 9 and 4, and the draws must still fall from 4 to 9.
  SetTestMode(preset.WithCrownLevel(9, 4));
  rng::Seed(3);
  for (int i = 0; i < 200; ++i) {
    const int level = computeBellowousHornLevel();
    ASSERT_GE(level, 4);
    ASSERT_LE(level, 9);
  }
  ClearTestModeForTests();
}

// An unknown preset name installs the inactive normal preset; the crown-level
// options given with it used to be ignored because only active presets were read.
TEST(LevelSizes, HornRangeOverridesCountUnderTheNormalPreset) {
  TestMode preset = FromPreset("nosuchpreset");
  // Equal bounds leave a single possible level, so the result does not depend on the seed.
  SetTestMode(preset.WithCrownLevel(3, 3));
  rng::Seed(5);
  EXPECT_EQ(computeBellowousHornLevel(), 3);
  ClearTestModeForTests();
}

// A horn range deeper than the capped test dungeon left the horn unplaced, so
// the game could not be won with it: it now waits on the deepest level.
TEST(LevelSizes, HornRangeBeyondTheCapLandsOnTheDeepestLevel) {
  TestMode preset = NewTestMode();
  SetTestMode(preset.WithCrownLevel(25, 25));
  rng::Seed(5);
  // The draw can only be 25, which lies past the cap and is brought down to MaxDungeonLvl.
  EXPECT_EQ(computeBellowousHornLevel(), preset.MaxDungeonLvl);
  ClearTestModeForTests();
  // From here the same rule is checked in a whole game, made under a fixed clock. Both the clock
  // and the test mode are process-wide and are put back at the end.
  clock::SetForTests([] { return std::int64_t{1'700'000'000}; });
  SetTestMode(NewTestMode().WithCrownLevel(25, 25));
  Game game = NewGame();
  // Asks for the level the game itself chose, so the count shows that the horn really lies there,
  // and just once.
  const Dungeon& deepest = game.getDungeon(game.BellowousHornLevel);
  int horns = 0;
  for (const auto& [y, row] : deepest.Items) {
    for (const auto& [x, item] : row) horns += item.Type == ItemBellowousHorn ? 1 : 0;
  }
  EXPECT_EQ(horns, 1);
  ClearTestModeForTests();
  clock::SetForTests(nullptr);
}

}  // namespace
}  // namespace tarnwick
