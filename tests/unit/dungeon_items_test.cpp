/*
 * Checks what happens to a level's items, trinkets and enemies once play begins: taking, looking
 * up, respawning and removing. The cases start from a plain floor level, write straight into its
 * public fields, call the Dungeon method under test and read the fields back. Two counts link the
 * taking and respawn cases: TakeItem raises CollectedItems, and RespawnItems weighs that against
 * InitialItemCount to decide whether to refill. Where a result depends on random draws, the cases
 * accept a range or a set of cells rather than one exact level.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "unit/dungeon_test_support.h"
#include "world/dungeon.h"
#include "world/enemy.h"
#include "world/random.h"

namespace tarnwick {
namespace {

using testing_support::FloorLevel;

TEST(DungeonTake, TakeItemCountsAndEmptiesTheCell) {
  Dungeon d = FloorLevel(20, 12);
  // The layers are indexed row first, so Items[4][6] is the cell that the calls below name as x 6,
  // y 4.
  d.Items[4][6] = NewItem(ItemTwigs, 7);
  const Result<Item> taken = d.TakeItem(6, 4);
  ASSERT_TRUE(taken.IsOk());
  EXPECT_EQ(*taken.value, NewItem(ItemTwigs, 7));
  EXPECT_EQ(d.CollectedItems, 1);
  EXPECT_EQ(d.GetItem(6, 4), nullptr);
  EXPECT_EQ(d.CountItems(), 0);

  // Taking from the emptied cell must fail without raising CollectedItems, or empty cells would
  // bring the next refill closer.
  const Result<Item> again = d.TakeItem(6, 4);
  EXPECT_TRUE(again.IsErr());
  // Errors are told apart by address, so TakeItem has to return a pointer to the shared ErrNoItem,
  // not to a copy.
  EXPECT_EQ(again.err, &ErrNoItem);
  EXPECT_FALSE(again.value.has_value());
  EXPECT_EQ(d.CollectedItems, 1);
}

TEST(DungeonTake, OffTheGridIsInvalid) {
  Dungeon d = FloorLevel(20, 12);
  // One step past each edge: on a 20 by 12 grid x runs from 0 to 19 and y from 0 to 11.
  const std::pair<int, int> cells[] = {{-1, 0}, {0, -1}, {20, 0}, {0, 12}};
  for (const auto& [x, y] : cells) {
    EXPECT_EQ(d.TakeItem(x, y).err, &ErrInvalidCoords) << x << "," << y;
    EXPECT_EQ(d.TakeTrinket(x, y).err, &ErrInvalidCoords) << x << "," << y;
  }
  // The last cell of the grid is a valid place to look, even if empty.
  EXPECT_EQ(d.TakeItem(19, 11).err, &ErrNoItem);
}

TEST(DungeonTake, TrinketsAreTakenWithoutCounting) {
  Dungeon d = FloorLevel(20, 12);
  d.Trinkets[3][3] = Trinket{TrinketAmber};
  d.Items[3][3] = NewItem(ItemSeed, 2);
  const Result<Trinket> taken = d.TakeTrinket(3, 3);
  ASSERT_TRUE(taken.IsOk());
  EXPECT_EQ(taken.value->Type, TrinketAmber);
  EXPECT_EQ(d.CollectedItems, 0);
  EXPECT_NE(d.GetItem(3, 3), nullptr);  // the item on the same cell stays
  EXPECT_EQ(d.TakeTrinket(3, 3).err, &ErrNoItem);
}

TEST(DungeonTake, WeaponItemsCarryTheirWeapon) {
  const Item item = NewWeaponItem(Weapon{WeaponSpear, 4});
  EXPECT_EQ(item.Type, ItemWeapon);
  EXPECT_EQ(item.Amount, 1);
  ASSERT_TRUE(item.Weapon.has_value());
  EXPECT_EQ(item.Weapon->Type, WeaponSpear);
  EXPECT_FALSE(NewItem(ItemGold, 3).Weapon.has_value());
}

TEST(DungeonQueries, ValidItemPositions) {
  Dungeon d = FloorLevel(20, 12);
  d.Tiles[2][2] = NewTile(TileStairsUp);
  d.Tiles[2][3] = NewTile(TileStairsDown);
  d.Tiles[2][4] = NewTile(TileWater);
  d.Items[2][5] = NewItem(ItemSeed, 2);
  d.Trinkets[2][6] = Trinket{TrinketOldBone};
  struct Case {
    int x, y;
    bool valid;
  };
  // Water and a cell holding only a trinket accept an item; stairs and a cell with an item do not.
  // (0, 0) is on the grid yet refused, while the last two cells are off it.
  const Case cases[] = {
      {2, 2, false}, {3, 2, false}, {4, 2, true},   {5, 2, false},
      {6, 2, true},  {0, 0, false}, {-1, 3, false}, {25, 3, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(d.isValidItemPosition(c.x, c.y), c.valid) << c.x << "," << c.y;
  }
}

TEST(DungeonQueries, EnemyAtSkipsTheDefeated) {
  Dungeon d = FloorLevel(20, 12);
  d.Enemies = {NewEnemy(EnemyCaveFox, 5, 5), NewEnemy(EnemyGloomBat, 5, 5),
               NewEnemy(EnemyHollowStag, 7, 5)};
  // Two enemies share this cell, and the first undefeated one in vector order wins. The result
  // points into d.Enemies, so it does not outlive a reallocation of that vector.
  EXPECT_EQ(d.GetEnemyAt(5, 5), &d.Enemies[0]);
  d.Enemies[0].IsDefeated = true;
  EXPECT_EQ(d.GetEnemyAt(5, 5), &d.Enemies[1]);
  EXPECT_EQ(d.GetEnemyAt(6, 5), nullptr);
  EXPECT_EQ(d.Enemies[2].Fearfulness, 7);
}

// The level of the respawn cases: 10 items lay here when it was made.
Dungeon RespawnLevel(int collected) {
  // No items are laid here, so whatever a case counts afterwards comes from its own setup or from
  // the refill.
  Dungeon d = FloorLevel(30, 20);
  d.InitialItemCount = 10;
  d.CollectedItems = collected;
  return d;
}

TEST(DungeonRespawn, ItemsReturnOnceThirtyPercentAreTaken) {
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    rng::Seed(seed);
    Dungeon below = RespawnLevel(2);
    below.RespawnItems();
    EXPECT_EQ(below.CountItems(), 0);

    // Three of 10 taken is exactly 30 percent and already triggers a refill. The level is empty,
    // so the cap of 10 cannot cut the 3 to 7 new items short.
    Dungeon at = RespawnLevel(3);
    at.RespawnItems();
    EXPECT_GE(at.CountItems(), 3);
    EXPECT_LE(at.CountItems(), 7);
    for (const auto& [y, row] : at.Items) {
      for (const auto& [x, item] : row) {
        if (item.Type == ItemGold) {
          EXPECT_GE(item.Amount, 5);
          EXPECT_LE(item.Amount, 19);
        } else {
          ASSERT_EQ(item.Type, ItemSeed);
          EXPECT_GE(item.Amount, 2);
          EXPECT_LE(item.Amount, 5);
        }
      }
    }
    // The first count must survive a refill, since both the threshold and the cap are measured
    // from it.
    EXPECT_EQ(at.InitialItemCount, 10);
  }
}

// Regression: every respawn added 3 to 7 items, so a level of 10 with 3 taken
// held 54 after 10 respawns and 514 after 100, and its save grew with it.
TEST(DungeonRespawn, ALevelNeverRefillsAboveItsFirstCount) {
  // With 7 lying, both bounds below come to 10, so one refill must fill the level exactly; with 0
  // lying they are 3 and 7. The two numbers may sum to more than 10, because refilled items can be
  // taken too.
  const struct {
    int lying;      // of the 10 first items, on the level now
    int collected;  // items ever taken there
  } cases[] = {{7, 3}, {0, 10}, {9, 5}, {10, 8}};
  for (const auto& c : cases) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      SCOPED_TRACE(::testing::Message() << c.lying << " lying, seed " << seed);
      rng::Seed(seed);
      Dungeon d = RespawnLevel(c.collected);
      for (int i = 0; i < c.lying; ++i) d.Items[1][1 + i] = NewItem(ItemTwigs, 1);
      d.RespawnItems();
      EXPECT_GE(d.CountItems(), std::min(c.lying + 3, 10));
      EXPECT_LE(d.CountItems(), std::min(c.lying + 7, 10));
      // From 0 lying, one refill cannot reach 10, so CollectedItems must still meet the threshold
      // afterwards for later calls to top the level up.
      for (int respawn = 0; respawn < 100; ++respawn) d.RespawnItems();
      EXPECT_EQ(d.CountItems(), 10);
    }
  }
}

TEST(DungeonRespawn, NoItemsOnALevelThatStartedEmpty) {
  Dungeon d = FloorLevel(30, 20);
  // Items taken are not enough to start a refill: InitialItemCount stays as FloorLevel left it.
  d.CollectedItems = 4;
  d.RespawnItems();
  EXPECT_EQ(d.CountItems(), 0);
}

TEST(DungeonRespawn, SmallMagnitudeStillRespawnsOneItem) {
  rng::Seed(4);
  Dungeon d = RespawnLevel(5);
  // A tenth of 3 to 7 items is 0.3 to 0.7, less than one whole item, yet the refill must still add
  // one.
  d.SetMagnitudeScale(0.1);
  d.RespawnItems();
  EXPECT_EQ(d.CountItems(), 1);
}

TEST(DungeonRespawn, DefeatedEnemiesReturnToARoomCentre) {
  Dungeon d = FloorLevel(30, 20);
  d.Rooms = {Room{2, 2, 6, 5}, Room{15, 8, 8, 6}};
  // The fox starts at (1, 1), outside both rooms, so ending on a centre proves it was moved.
  // Either centre passes because the room is drawn at random.
  d.Enemies = {NewEnemy(EnemyCaveFox, 1, 1), NewEnemy(EnemyGloomBat, 9, 9)};
  d.Enemies[0].IsDefeated = true;
  d.Enemies[0].WarnedPlayer = true;
  d.Enemies[1].WarnedPlayer = true;
  rng::Seed(8);
  d.RespawnEnemies();
  const Enemy& back = d.Enemies[0];
  EXPECT_FALSE(back.IsDefeated);
  EXPECT_FALSE(back.WarnedPlayer);
  const auto cell = std::make_pair(back.X, back.Y);
  EXPECT_TRUE(cell == d.Rooms[0].Center() || cell == d.Rooms[1].Center());
  // The one never overcome stays as it was.
  EXPECT_TRUE(d.Enemies[1].WarnedPlayer);
  EXPECT_EQ(std::make_pair(d.Enemies[1].X, d.Enemies[1].Y), std::make_pair(9, 9));
}

TEST(DungeonRespawn, EnemyStaysWhenTheRoomCentreIsRock) {
  Dungeon d = FloorLevel(30, 20);
  d.Rooms = {Room{0, 0, 2, 2}};  // centre (1, 1) is floor; make it rock
  d.Tiles[1][1] = NewTile(TileWall);
  // Starting away from the blocked centre shows that the enemy revives even when it cannot be
  // moved.
  d.Enemies = {NewEnemy(EnemyCaveFox, 6, 7)};
  d.Enemies[0].IsDefeated = true;
  d.RespawnEnemies();
  EXPECT_FALSE(d.Enemies[0].IsDefeated);
  EXPECT_EQ(std::make_pair(d.Enemies[0].X, d.Enemies[0].Y), std::make_pair(6, 7));
}

TEST(DungeonRespawn, SealingDropsEveryAdventurer) {
  Dungeon d = FloorLevel(30, 20);
  d.Enemies = {NewEnemy(EnemyLoneStabber, 1, 1), NewEnemy(EnemyCaveFox, 2, 2),
               NewEnemy(EnemyAdventuringParty, 3, 3), NewEnemy(EnemyGloomBat, 4, 4),
               NewEnemy(EnemyDwarvenExpedition, 5, 5)};
  // One adventurer is already defeated, so removal has to go by type and not by IsDefeated. The
  // survivors keep their order.
  d.Enemies[0].IsDefeated = true;
  d.RemoveAdventurerEnemies();
  ASSERT_EQ(d.Enemies.size(), 2u);
  EXPECT_EQ(d.Enemies[0].Type, EnemyCaveFox);
  EXPECT_EQ(d.Enemies[1].Type, EnemyGloomBat);
  // A defeated adventurer no longer comes back.
  d.RespawnEnemies();
  EXPECT_EQ(d.Enemies.size(), 2u);
}

}  // namespace
}  // namespace tarnwick
