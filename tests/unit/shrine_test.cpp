// The Dragon Shrine's offerings and the victory on the surface with the
// sealing of the dungeon entrance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "dungeon_test_map.h"
#include "game/game.h"
#include "game/testconfig/testconfig.h"
#include "unit/save_test_support.h"
#include "unit/seeded_game.h"
#include "world/dungeon.h"
#include "world/enemy.h"
#include "world/random.h"

namespace tarnwick {
namespace {

using testing::LevelFromMap;
using testing::PlayOnMap;

// The shrine stands where the player does.
const std::vector<std::string> kShrineRoom = {
    "#######", "#.....#", "#..@..#", "#.....#", "#######",
};

// Starts each test with the player on a shrine on level 1. The base SetUp must run first, because
// it replaces the whole game and would discard the map laid by StandOnShrine.
class ShrineTest : public testing::SeededGame {
 protected:
  ShrineTest() : SeededGame(5) {}
  void SetUp() override {
    SeededGame::SetUp();
    StandOnShrine();
  }

  // Lays the room, then moves the level's shrine to wherever the map put the player. It has to be
  // called again whenever a test replaces the game, as the preset test does.
  void StandOnShrine() {
    PlayOnMap(game, kShrineRoom, 1);
    Dungeon& level = game.getDungeon(1);
    level.ShrineX = game.Player.X;
    level.ShrineY = game.Player.Y;
  }

  // Needs at least one message to exist. The reference points into the list, so read it before
  // anything logs again.
  const std::string& LastMessage() const { return game.Messages.back(); }
};

TEST_F(ShrineTest, OfferingsGrowTheCaveFourTimesThenNoMore) {
  struct Offering {
    int width;
    int height;
    const char* message;
  };
  // From 30x20 each blessing adds 15 columns and 10 rows, up to 90x60. The last one has its own
  // wording in place of a count of zero.
  const Offering offerings[] = {
      {45, 30, "Dragon blessing received! Cave expanded to 45x30 (3 more upgrades available)"},
      {60, 40, "Dragon blessing received! Cave expanded to 60x40 (2 more upgrades available)"},
      {75, 50, "Dragon blessing received! Cave expanded to 75x50 (1 more upgrades available)"},
      {90, 60, "Final blessing received! Cave expanded to 90x60 (max size)"},
  };
  ASSERT_EQ(game.Cave.Width, 30);
  ASSERT_EQ(game.Cave.Height, 20);
  // Four offerings at 25 cost 100, so the gold runs 110, 85, 60, 35, 10 and a remainder is left
  // for the check after the fourth.
  game.Player.Inventory.Gold = 110;
  const int turn = game.Turn;
  int gold = 110;
  for (const Offering& o : offerings) {
    SCOPED_TRACE(o.message);
    game.handleShrineOffering();
    gold -= 25;
    EXPECT_EQ(LastMessage(), o.message);
    EXPECT_EQ(game.Player.Inventory.Gold, gold);
    EXPECT_EQ(game.Cave.Width, o.width);
    EXPECT_EQ(game.Cave.Height, o.height);
    // The grid has to grow together with the Width and Height fields. The row count is asserted
    // first because the next line reads the last row, one of those just added.
    ASSERT_EQ(static_cast<int>(game.Cave.Tiles.size()), o.height);
    EXPECT_EQ(static_cast<int>(game.Cave.Tiles.back().size()), o.width);
  }
  EXPECT_EQ(game.CaveUpgrades, 4);

  // The fifth offering, whatever the gold, takes nothing.
  for (const int held : {10, 10'000}) {
    // Ten gold is too little for an offering and 10,000 is plenty, yet both get the same answer:
    // the maximum is checked before the gold.
    game.Player.Inventory.Gold = held;
    game.handleShrineOffering();
    EXPECT_EQ(LastMessage(), "The Dragon has blessed your cave to its maximum size");
    EXPECT_EQ(game.Player.Inventory.Gold, held);
    EXPECT_EQ(game.Cave.Width, 90);
    EXPECT_EQ(game.CaveUpgrades, 4);
  }
  EXPECT_EQ(game.Turn, turn) << "offerings take no turn";
}

TEST_F(ShrineTest, RefusalsInTheirOrderChangeNothing) {
  struct Case {
    const char* what;
    int level;
    bool onShrine;
    int upgrades;
    int gold;
    const char* message;
  };
  // Several rows fail more than one condition, and the message shows which is tested first: the
  // level, then the player's cell, then the maximum, then the gold. "Beside it, already blessed"
  // fails the last three and is told about the cell. The shortfall is 25 less the gold held, so 24
  // gives "need 1 more".
  const Case cases[] = {
      {"level 2, on an empty cell", 2, true, 0, 500, "There is no shrine here"},
      {"level 2, no gold either", 2, false, 4, 0, "There is no shrine here"},
      {"beside the shrine", 1, false, 0, 500, "You must stand on the Dragon Shrine to offer gold"},
      {"beside it, already blessed", 1, false, 4, 0,
       "You must stand on the Dragon Shrine to offer gold"},
      {"fully blessed, poor", 1, true, 4, 0,
       "The Dragon has blessed your cave to its maximum size"},
      {"ten gold", 1, true, 0, 10, "Need 25 gold for offering (have 10, need 15 more)"},
      {"no gold", 1, true, 2, 0, "Need 25 gold for offering (have 0, need 25 more)"},
      {"one short", 1, true, 3, 24, "Need 25 gold for offering (have 24, need 1 more)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Builds a new game for each row, so that gold, upgrades and position do not carry over from
    // the row before.
    SetUp();
    if (c.level != 1) {
      // Another level holds nothing at all under the player.
      PlayOnMap(game, kShrineRoom, c.level);
    }
    // One step right of the room's centre is still open floor, so only the distance from the
    // shrine can cause the refusal.
    if (!c.onShrine) game.Player.X += 1;
    // Sets the count alone; the cave keeps its first size. That is why the width is compared with
    // the value read below and not with a blessed size.
    game.CaveUpgrades = c.upgrades;
    game.Player.Inventory.Gold = c.gold;
    const int width = game.Cave.Width;
    const int turn = game.Turn;
    game.handleShrineOffering();
    EXPECT_EQ(LastMessage(), c.message);
    EXPECT_EQ(game.Player.Inventory.Gold, c.gold);
    EXPECT_EQ(game.CaveUpgrades, c.upgrades);
    EXPECT_EQ(game.Cave.Width, width);
    EXPECT_EQ(game.Turn, turn);
  }
}

TEST_F(ShrineTest, ExactlyEnoughGoldLeavesNone) {
  // The boundary of the price: 25 held is enough and leaves exactly 0, where 24 is refused above.
  game.Player.Inventory.Gold = 25;
  game.handleShrineOffering();
  EXPECT_EQ(game.Player.Inventory.Gold, 0);
  EXPECT_EQ(game.CaveUpgrades, 1);
}

// The blessed sizes are the same for a test preset's small first cave.
TEST_F(ShrineTest, TestPresetCaveGrowsToTheSameSizes) {
  // The preset must be in place before NewGame, which takes the cave's size from it. The fixture's
  // TearDown clears it for the next test.
  SetTestMode(NewTestMode());
  game = NewGame();
  StandOnShrine();
  ASSERT_EQ(game.Cave.Width, 15);
  game.Player.Inventory.Gold = 25;
  game.handleShrineOffering();
  // The blessing sets a size and does not add to the old one: width 15 goes straight to 45, not to
  // 30.
  EXPECT_EQ(game.Cave.Width, 45);
  EXPECT_EQ(game.Cave.Height, 30);
}

// The cave's twin well stays on its cell as the cave grows around it.
TEST_F(ShrineTest, TheCaveWellStaysThroughEveryBlessing) {
  game.Cave.WellX = 3;
  game.Cave.WellY = 4;
  game.WellDiscovered = true;
  // Exactly the price of all four blessings, so the well is followed up to the 90x60 cave.
  game.Player.Inventory.Gold = 100;
  for (int i = 0; i < 4; ++i) game.handleShrineOffering();
  // The cell numbers themselves stay 3 and 4, so growth may not shift the cave's coordinates.
  EXPECT_EQ(game.Cave.WellX, 3);
  EXPECT_EQ(game.Cave.WellY, 4);
}

// Puts the game straight onto the victory screen without climbing there. Tests about the arrival
// itself replace this game with a new one, since VictoryAchieved is already set here.
class VictoryTest : public testing::SeededGame {
 protected:
  // A victory writes its record beside the saves: never in the real home.
  TempHome home;
  VictoryTest() : SeededGame(8) {}
  void SetUp() override {
    SeededGame::SetUp();
    game.Location = LocationDungeon;
    game.CurrentLevel = 100;
    game.VictoryAchieved = true;
    game.Mode = ModeVictoryScreen;
  }

  // Sends the string one key at a time. Keep the keys within ASCII: where char is signed, a higher
  // byte would become a huge char32_t.
  void PressAll(const std::string& keys) {
    for (const char key : keys) game.handleVictoryScreenInput(static_cast<char32_t>(key));
  }
};

TEST_F(VictoryTest, KeysChooseConfirmOrLeave) {
  struct Case {
    const char* keys;
    int cursor;
    GameMode mode;
    bool sealed;
  };
  // Row 0 seals and row 1 leaves. "jj" stays at 1 and "k" stays at 0, so the cursor stops at the
  // ends and does not wrap. Escape never seals, even on row 0, and a capital W is not an up key.
  const Case cases[] = {
      {"j", 1, ModeVictoryScreen, false},  {"s", 1, ModeVictoryScreen, false},
      {"jj", 1, ModeVictoryScreen, false}, {"jk", 0, ModeVictoryScreen, false},
      {"sw", 0, ModeVictoryScreen, false}, {"k", 0, ModeVictoryScreen, false},
      {"\n", 0, ModeDungeon, true},        {"\r", 0, ModeDungeon, true},
      {" ", 0, ModeDungeon, true},         {"jk\n", 0, ModeDungeon, true},
      {"j\n", 1, ModeDungeon, false},      {"s\r", 1, ModeDungeon, false},
      {"j ", 1, ModeDungeon, false},       {"\x1b", 0, ModeDungeon, false},
      {"j\x1b", 1, ModeDungeon, false},    {"hlWqQ<>g", 0, ModeVictoryScreen, false},
  };
  for (const Case& c : cases) {
    // PrintToString writes control characters as escapes, so a failing Enter or Escape case can be
    // read in the output.
    SCOPED_TRACE(::testing::PrintToString(std::string(c.keys)));
    SetUp();
    const std::size_t logged = game.MessageLog.size();
    PressAll(c.keys);
    EXPECT_EQ(game.VictoryScreenCursor, c.cursor);
    EXPECT_EQ(game.Mode, c.mode);
    EXPECT_EQ(game.AdventurersBanished, c.sealed);
    // The last row presses q and Q as well; the victory screen must not end the game on them.
    EXPECT_TRUE(game.Running);
    if (c.sealed) {
      ASSERT_EQ(game.MessageLog.size(), logged + 1);
      EXPECT_EQ(game.MessageLog.back(), "The dungeon entrance is sealed. No adventurers may pass.");
    } else {
      EXPECT_EQ(game.MessageLog.size(), logged);
    }
  }
}

// Every adventurer kind, and a creature on each side of them.
std::vector<Enemy> MixedEnemies() {
  std::vector<Enemy> enemies;
  const EnemyType kinds[] = {EnemyCaveCrab,         EnemyLoneStabber,      EnemyElvenSparklers,
                             EnemyStoneWalker,      EnemyOrcishPunchers,   EnemyDwarvenExpedition,
                             EnemyAdventuringParty, EnemyAncientSalamander};
  int x = 1;
  // The eight kinds get x = 1 to 8, one to each open cell of the ten-wide rooms used below.
  // Creatures sit at positions 0, 3 and 7 of the list, with the adventurers between them.
  for (const EnemyType kind : kinds) enemies.push_back(NewEnemy(kind, x++, 1));
  return enemies;
}

TEST_F(VictoryTest, SealingClearsAdventurersFromEveryLevelNowAndLater) {
  const std::vector<std::string> room = {"##########", "#........#", "##########"};
  for (const int number : {1, 7, 100}) {
    Dungeon level = LevelFromMap(room, number);
    level.Enemies = MixedEnemies();
    level.Enemies[1].IsDefeated = true;  // a beaten adventurer goes too
    level.Enemies[3].IsDefeated = true;  // a beaten creature stays
    game.Dungeons[number] = std::move(level);
  }

  // What levels made later would hold without the seal: the same draws in a
  // twin game.
  Game twin = NewGame();
  // The twin is made separately, so these two levels are copied over; if they differed, its
  // dungeons might not draw the same as the real game's.
  twin.CompassLevel = game.CompassLevel;
  twin.BellowousHornLevel = game.BellowousHornLevel;
  const std::uint64_t seed = 77;
  // Seeded after the twin is made, because NewGame may draw numbers too. The sealed game later
  // starts from this seed and visits levels 30 to 45 in the same order.
  rng::Seed(seed);
  bool laterAdventurers = false;
  for (int number = 30; number <= 45; ++number) {
    for (const Enemy& e : twin.getDungeon(number).Enemies) {
      // A ScatterCount above zero is what marks an adventurer in this test; creatures have 0.
      laterAdventurers |= EnemyData[e.Type].ScatterCount > 0;
    }
  }
  ASSERT_TRUE(laterAdventurers) << "the later levels prove nothing without adventurers";

  game.handleVictoryScreenInput(U'\n');
  for (const int number : {1, 7, 100}) {
    SCOPED_TRACE(number);
    const std::vector<Enemy>& left = game.Dungeons.at(number).Enemies;
    // Of eight enemies the five adventurers go and three creatures stay, in their old order. The
    // size is asserted before the list is indexed.
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].Type, EnemyCaveCrab);
    EXPECT_EQ(left[1].Type, EnemyStoneWalker);
    EXPECT_TRUE(left[1].IsDefeated);
    EXPECT_EQ(left[2].Type, EnemyAncientSalamander);
  }

  // Refills bring back only what is left; new levels come without adventurers.
  game.VisitedLevels[7] = true;
  game.respawnDungeonItems();
  // Still three after the refill: the five sealed out are not brought back.
  EXPECT_EQ(game.Dungeons.at(7).Enemies.size(), 3u);
  rng::Seed(seed);
  for (int number = 30; number <= 45; ++number) {
    for (const Enemy& e : game.getDungeon(number).Enemies) {
      EXPECT_EQ(EnemyData[e.Type].ScatterCount, 0) << "level " << number;
    }
  }
}

TEST_F(VictoryTest, LeavingKeepsEveryAdventurer) {
  for (const std::string keys : {"\x1b", "j\n"}) {
    SetUp();
    // Has to follow SetUp, which replaces the game and with it the levels.
    game.Dungeons[7] = LevelFromMap({"##########", "#........#", "##########"}, 7);
    game.Dungeons[7].Enemies = MixedEnemies();
    PressAll(keys);
    EXPECT_EQ(game.Dungeons.at(7).Enemies.size(), MixedEnemies().size());
    EXPECT_FALSE(game.AdventurersBanished);
  }
}

TEST_F(VictoryTest, TheSurfaceIsShownOnceAndNotOnADebugStart) {
  // Drops the prepared game, whose VictoryAchieved flag would keep the first arrival from
  // counting.
  game = NewGame();
  game.ApplyDebugFlags(100, 0, false, false, false);
  EXPECT_EQ(game.Mode, ModeDungeon) << "a start on the top level is no arrival";
  EXPECT_FALSE(game.VictoryAchieved);

  // Down and straight back up: the first arrival by the stairs.
  game.Player.X = game.getDungeon(100).FindStairs(TileStairsDown).first;
  // The stairs only work from their own cell, so the player is put there by hand for the first
  // trip; the later ones start where the stairs led.
  game.Player.Y = game.getDungeon(100).FindStairs(TileStairsDown).second;
  game.handleStairs(TileStairsDown);
  ASSERT_EQ(game.CurrentLevel, 99);
  game.handleStairs(TileStairsUp);
  EXPECT_EQ(game.CurrentLevel, 100);
  EXPECT_EQ(game.Mode, ModeVictoryScreen);
  game.handleVictoryScreenInput(27);
  EXPECT_EQ(game.Mode, ModeDungeon);

  game.handleStairs(TileStairsDown);
  game.handleStairs(TileStairsUp);
  EXPECT_EQ(game.CurrentLevel, 100);
  EXPECT_EQ(game.Mode, ModeDungeon) << "the surface is seen once";
}

// The first arrival on the top opens the surface instead of meeting what
// stands near the stairs; later arrivals meet it as on any level.
TEST_F(VictoryTest, TheFirstArrivalSkipsTheEnemyChecks) {
  game = NewGame();
  game.Location = LocationDungeon;
  game.Mode = ModeDungeon;
  // This reference is held while level 99 is made, so Dungeons must keep its entries in place on
  // insertion, as the standard maps do.
  Dungeon& top = game.getDungeon(100);
  const auto [x, y] = top.FindStairs(TileStairsDown);
  // One enemy on the very cell where the climber arrives and one two cells away, so a skipped
  // check shows in both the message log and the warning flag.
  top.Enemies = {NewEnemy(EnemyCaveCrab, x, y), NewEnemy(EnemyGloomBat, x + 2, y)};
  top.Enemies[0].Fearfulness = 3;
  const std::string kPity =
      "The Cave Crab regards your meager assembly with something resembling pity.";
  // Sets the player on level 99's up stairs each time, so both climbs are alike and differ only in
  // whether the surface was already seen.
  const auto climb = [&] {
    game.CurrentLevel = 99;
    const auto [ux, uy] = game.getDungeon(99).FindStairs(TileStairsUp);
    game.Player.X = ux;
    game.Player.Y = uy;
    game.handleStairs(TileStairsUp);
  };

  climb();
  ASSERT_EQ(game.Mode, ModeVictoryScreen);
  EXPECT_EQ(game.Messages.back(), "You ascend to dungeon level 100");
  EXPECT_FALSE(top.Enemies[1].WarnedPlayer);
  EXPECT_EQ(std::count(game.MessageLog.begin(), game.MessageLog.end(), kPity), 0);

  game.handleVictoryScreenInput(27);
  climb();
  EXPECT_TRUE(top.Enemies[1].WarnedPlayer);
  // One in all: the first climb added none, the second exactly one.
  EXPECT_EQ(std::count(game.MessageLog.begin(), game.MessageLog.end(), kPity), 1);
}

}  // namespace
}  // namespace tarnwick
