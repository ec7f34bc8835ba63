#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "unit/dungeon_test_support.h"
#include "world/dungeon.h"
#include "world/enemy.h"
#include "world/item.h"
#include "world/random.h"

namespace tarnwick {
namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 60;

bool IsStairs(const Tile* tile) {
  return tile->Type == TileStairsUp || tile->Type == TileStairsDown;
}

// The gift cells of the shrine, in the order they are filled.
const std::vector<std::pair<int, int>> kFirstGiftOffsets = {
    {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {-2, -1},
    {-1, -1}, {1, -1},  {2, -1}, {-2, 0}, {-1, 0}, {1, 0},
};

TEST(DungeonContents, EnemiesFollowTheSpawnRules) {
  std::set<EnemyType> seenOnLevel3;
  for (int level = 1; level <= 30; ++level) {
    for (std::uint64_t seed = 1; seed <= 15; ++seed) {
      rng::Seed(seed * 1000 + static_cast<std::uint64_t>(level));
      const Dungeon d = NewDungeon(kWidth, kHeight, level);
      if (level < 3) {
        EXPECT_TRUE(d.Enemies.empty()) << "level " << level;
      }
      std::set<EnemyType> kinds;
      for (const Enemy& enemy : d.Enemies) {
        const auto rule =
            std::find_if(EnemySpawnRules.begin(), EnemySpawnRules.end(),
                         [&](const EnemySpawnRule& r) { return r.Type == enemy.Type; });
        ASSERT_NE(rule, EnemySpawnRules.end());
        EXPECT_LE(rule->MinLevel, level) << "kind " << enemy.Type << " on level " << level;
        EXPECT_TRUE(kinds.insert(enemy.Type).second) << "kind placed twice";
        EXPECT_EQ(enemy.Fearfulness, EnemyData[enemy.Type].Fearfulness);
        EXPECT_FALSE(enemy.IsDefeated);
        EXPECT_TRUE(d.IsWalkable(enemy.X, enemy.Y));
        // At a room's centre, or beside it when the centre was taken.
        const bool inRoomWithFloorCentre =
            std::any_of(d.Rooms.begin(), d.Rooms.end(), [&](const Room& room) {
              return enemy.X >= room.X && enemy.X < room.X + room.W && enemy.Y >= room.Y &&
                     enemy.Y < room.Y + room.H &&
                     d.IsWalkable(room.Center().first, room.Center().second);
            });
        EXPECT_TRUE(inRoomWithFloorCentre);
        if (level == 3) seenOnLevel3.insert(enemy.Type);
      }
    }
  }
  EXPECT_TRUE(seenOnLevel3.size() <= 4);
  for (EnemyType t : seenOnLevel3) {
    EXPECT_TRUE(t == EnemyGloomBat || t == EnemyPaleMoth || t == EnemyDustBeetle ||
                t == EnemyAquiferWorm);
  }
}

// Regression: enemies stood on the stairs when the stairs fell on a room's
// centre, so every arrival there met one, and two kinds drawn to one room
// shared its centre, one hidden under the other. Overcome and back again,
// they keep to the same rule.
TEST(DungeonContents, NoEnemyStandsOnStairsOrOnAnotherEnemy) {
  auto check = [](const Dungeon& d, const std::string& when) {
    std::set<std::pair<int, int>> taken;
    for (const Enemy& enemy : d.Enemies) {
      if (enemy.IsDefeated) continue;
      EXPECT_FALSE(IsStairs(d.GetTile(enemy.X, enemy.Y))) << when;
      EXPECT_TRUE(taken.insert({enemy.X, enemy.Y}).second) << when << ": two on one cell";
    }
  };
  for (int level = 3; level <= 40; ++level) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
      rng::Seed(seed * 7919 + static_cast<std::uint64_t>(level));
      Dungeon d = NewDungeon(kWidth, kHeight, level);
      const std::string made = "level " + std::to_string(level) + " seed " + std::to_string(seed);
      check(d, made);
      for (Enemy& enemy : d.Enemies) enemy.IsDefeated = true;
      d.RespawnEnemies();
      check(d, made + " after a respawn");
    }
  }
}

TEST(DungeonContents, AnEnemyWhoseCentreIsTakenWaitsOnTheNearestFreeFloorOfItsRoom) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> standing;  // enemies already there
    bool stairsOnCentre;
    std::pair<int, int> expected;
  };
  // The room (2, 2) 5 by 3 has its centre at (4, 3); (3, 2) is rock.
  const Case cases[] = {
      {"a free centre", {}, false, {4, 3}},
      {"stairs on the centre", {}, true, {4, 2}},
      {"an enemy on the centre", {{4, 3}}, false, {4, 2}},
      {"centre and the cell above taken", {{4, 3}, {4, 2}}, false, {3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dungeon d = NewDungeon(kWidth, kHeight, 1);
    for (int y = 2; y < 5; ++y) {
      for (int x = 2; x < 7; ++x) *d.GetTile(x, y) = NewTile(TileStone);
    }
    *d.GetTile(3, 2) = NewTile(TileWall);
    if (c.stairsOnCentre) *d.GetTile(4, 3) = NewTile(TileStairsUp);
    d.Enemies.clear();
    for (const auto& [x, y] : c.standing) d.Enemies.push_back(NewEnemy(EnemyCaveFox, x, y));
    EXPECT_EQ(d.EnemyCellIn(Room{2, 2, 5, 3}), std::optional(c.expected));
  }
}

TEST(DungeonContents, ItemsAndTrinketsLieOnFreeFloor) {
  for (int level : {1, 2, 4, 5, 12, 25, 60, 100}) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      rng::Seed(seed + 31 * static_cast<std::uint64_t>(level));
      const Dungeon d = NewDungeon(kWidth, kHeight, level);
      SCOPED_TRACE(level);
      EXPECT_EQ(d.InitialItemCount, d.CountItems());
      EXPECT_EQ(d.CollectedItems, 0);
      EXPECT_EQ(d.MagnitudeScale, 1.0);
      int gold = 0;
      int groupItems = 0;
      for (const auto& [y, row] : d.Items) {
        for (const auto& [x, item] : row) {
          const Tile* tile = d.GetTile(x, y);
          ASSERT_NE(tile, nullptr);
          EXPECT_TRUE(tile->Walkable);
          // Shrine gifts are the only things that do not avoid the stairs.
          if (level != 1) {
            EXPECT_FALSE(IsStairs(tile));
          }
          EXPECT_EQ(item.Weapon.has_value(), item.Type == ItemWeapon);
          if (item.Type == ItemWeapon) {
            EXPECT_GE(level, 5);
            EXPECT_GE(item.Weapon->Attack, 1);
            EXPECT_LE(item.Weapon->Attack, 9);
          }
          if (IsGroupItem(item.Type)) ++groupItems;
          if (item.Type == ItemGold) ++gold;
          EXPECT_NE(item.Type, ItemCompass);
          EXPECT_NE(item.Type, ItemBellowousHorn);
          EXPECT_GE(item.Amount, 1);
        }
      }
      EXPECT_LE(groupItems, level >= 5 ? 1 : 0);
      if (level != 1) {
        EXPECT_LE(gold, 1);
      }
      int trinkets = 0;
      for (const auto& [y, row] : d.Trinkets) {
        for (const auto& [x, trinket] : row) {
          ++trinkets;
          EXPECT_TRUE(d.IsWalkable(x, y));
          EXPECT_FALSE(IsStairs(d.GetTile(x, y)));
          EXPECT_GE(trinket.Type, 0);
          EXPECT_LT(trinket.Type, TrinketCount);
        }
      }
      EXPECT_GE(trinkets, 1);
      EXPECT_LE(trinkets, 3);
    }
  }
}

TEST(DungeonContents, NaturalLightsHaveTheirRadii) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    rng::Seed(seed);
    const Dungeon d = NewDungeon(kWidth, kHeight, 7);
    int lights = 0;
    for (const auto& [y, row] : d.LightSources) {
      for (const auto& [x, radius] : row) {
        ++lights;
        ASSERT_TRUE(d.IsWalkable(x, y));
        if (d.GetTile(x, y)->Type == TileWater) {
          EXPECT_TRUE(radius == 4 || radius == 5 || radius == 6) << radius;
        } else {
          EXPECT_TRUE(radius == 4 || radius == 6) << radius;
        }
      }
    }
    EXPECT_GE(lights, 1);
    EXPECT_LE(lights, 15);
  }
}

TEST(DungeonContents, ShrineStandsOnLevelOneWithGiftsAboveIt) {
  int fallbacks = 0;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    rng::Seed(seed);
    const Dungeon d = NewDungeon(kWidth, kHeight, 1);
    SCOPED_TRACE(seed);
    ASSERT_GE(d.ShrineX, 0);
    ASSERT_GE(d.ShrineY, 0);
    EXPECT_EQ(d.LightSources.at(d.ShrineY).at(d.ShrineX), 8);
    EXPECT_EQ(d.WellX, -1);
    // Away from the edges, in a clear 7 x 7 square, unless every try failed
    // and the shrine stands untested at the centre.
    const bool atCentre = d.ShrineX == kWidth / 2 && d.ShrineY == kHeight / 2;
    bool clear = true;
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) clear &= d.IsWalkable(d.ShrineX + dx, d.ShrineY + dy);
    }
    if (!clear) {
      EXPECT_TRUE(atCentre);
      ++fallbacks;
    }
    EXPECT_GE(d.ShrineX, 10);
    EXPECT_LE(d.ShrineX, kWidth - 11);
    EXPECT_GE(d.ShrineY, 10);
    EXPECT_LE(d.ShrineY, kHeight - 11);

    int filledGiftCells = 0;
    int openAmongFirstEight = 0;
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        const int x = d.ShrineX + dx;
        const int y = d.ShrineY + dy;
        const auto at =
            std::find(kFirstGiftOffsets.begin(), kFirstGiftOffsets.end(), std::make_pair(dx, dy));
        const Item* item = d.GetItem(x, y);
        if (at != kFirstGiftOffsets.end()) {
          filledGiftCells += item != nullptr;
          if (at - kFirstGiftOffsets.begin() < 8) openAmongFirstEight += d.IsWalkable(x, y);
          continue;
        }
        // Outside the gift cells lie only finds dropped before the shrine and
        // the gold dropped after it.
        if (item != nullptr) {
          EXPECT_TRUE(item->Type <= ItemFiber || item->Type == ItemGold);
        }
      }
    }
    // Each of the first eight candidates that is open floor holds something.
    EXPECT_GE(filledGiftCells, openAmongFirstEight);
    EXPECT_LE(filledGiftCells, 12);
  }
  // The centre is a last resort, not the rule.
  EXPECT_LE(fallbacks, 8);
}

TEST(DungeonContents, ShrineGiftsFillOnlyTheFirstCandidates) {
  Dungeon d = testing_support::FloorLevel(30, 20, 1);
  d.Items[9][10] = NewItem(ItemTorch, 1);  // (-2, -1) of the shrine at (12, 10)
  rng::Seed(11);
  d.spawnShrineRewards(12, 10);
  // The torch keeps its cell, one of the first eight, so n candidates give n items.
  const int count = d.CountItems();
  EXPECT_EQ(d.GetItem(10, 9)->Type, ItemTorch);
  EXPECT_GE(count, 8);
  EXPECT_LE(count, 12);
  for (const auto& [y, row] : d.Items) {
    for (const auto& [x, item] : row) {
      const auto offset = std::make_pair(x - 12, y - 10);
      EXPECT_NE(std::find(kFirstGiftOffsets.begin(), kFirstGiftOffsets.end(), offset),
                kFirstGiftOffsets.end())
          << x << "," << y;
      const bool known = item.Type == ItemGold || item.Type == ItemSeed ||
                         item.Type == ItemSticks || item.Type == ItemTwigs ||
                         item.Type == ItemFiber || item.Type == ItemFertilizer ||
                         item.Type == ItemRareSeed || item.Type == ItemTorch;
      EXPECT_TRUE(known);
    }
  }
  EXPECT_EQ(d.GetItem(12, 9), nullptr);
  EXPECT_EQ(d.GetItem(12, 11), nullptr);
  EXPECT_EQ(d.GetItem(14, 10), nullptr);
}

// A 30 by 20 level drawn as rows: '#' rock, anything else stone floor.
Dungeon drawnLevel(const std::vector<std::string>& rows) {
  Dungeon d = testing_support::FloorLevel(30, 20, 1);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 30; ++x) {
      const bool rock = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#';
      d.Tiles[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
          NewTile(rock ? TileWall : TileStone);
    }
  }
  return d;
}

// The landmark draws land in columns 10 to 19 (rows 2 to 17 at most), where there is
// only a thin corridor; the one clear room lies west of them, and the level's
// centre (15, 10) is rock.
const std::vector<std::string> kRockyLevel = {
    "##############################", "##############################",
    "#.........####################", "#.........####################",
    "#.........####################", "#.........####################",
    "#.........####################", "#.........####################",
    "#.........####################", "#.........####################",
    "#.........####################", "##############################",
    "#............................#", "##############################",
    "##############################", "##############################",
    "##############################", "##############################",
    "##############################", "##############################",
};

// Regression: when every draw failed, the shrine (and a well) fell back to the
// level's centre untested and sat in solid rock, out of reach for the whole game.
TEST(DungeonContents, LandmarksWhoseDrawsFallInRockTakeTheNearestClearCell) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    Dungeon shrine = drawnLevel(kRockyLevel);
    rng::Seed(seed);
    shrine.placeDragonShrine();
    // The clear 7 x 7 squares centre on columns 4-6, rows 5-7; (6, 7) is
    // nearest the centre.
    EXPECT_EQ(std::make_pair(shrine.ShrineX, shrine.ShrineY), std::make_pair(6, 7));
    EXPECT_EQ(shrine.LightSources[7][6], 8);
    EXPECT_GE(shrine.CountItems(), 8);  // every gift cell is floor

    Dungeon well = drawnLevel(kRockyLevel);
    rng::Seed(seed);
    well.placeGoblinWell();
    const double afterWell = rng::Float64();
    // The 5 x 5 squares centre on columns 3-7, rows 4-8.
    EXPECT_EQ(std::make_pair(well.WellX, well.WellY), std::make_pair(7, 8));
    EXPECT_EQ(well.LightSources[8][7], 7);
    // The scan draws nothing: exactly the hundred drawn cells came before.
    rng::Seed(seed);
    for (int attempt = 0; attempt < 100; ++attempt) {
      rng::Intn(10);
      rng::Intn(16);
    }
    EXPECT_EQ(rng::Float64(), afterWell);
  }
}

TEST(DungeonContents, ALevelWithoutAClearSquareTakesTheFloorNearestTheCentre) {
  Dungeon d = testing_support::FloorLevel(30, 20, 1);
  for (auto& row : d.Tiles) {
    for (Tile& tile : row) tile = NewTile(TileWall);
  }
  d.Tiles[8][14] = NewTile(TileStone);
  d.Tiles[2][2] = NewTile(TileStone);
  rng::Seed(2);
  d.placeDragonShrine();
  EXPECT_EQ(d.ShrineX, 14);
  EXPECT_EQ(d.ShrineY, 8);
  EXPECT_EQ(d.LightSources[8][14], 8);
  EXPECT_EQ(d.CountItems(), 0);  // no floor round it for gifts
}

TEST(DungeonContents, WellsStandOnEveryTwentyFifthLevel) {
  for (int level : {24, 25, 26, 50, 75, 99, 100}) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
      rng::Seed(seed);
      const Dungeon d = NewDungeon(kWidth, kHeight, level);
      EXPECT_EQ(d.ShrineX, -1);
      if (level % 25 != 0) {
        EXPECT_EQ(d.WellX, -1);
        EXPECT_EQ(d.WellY, -1);
        continue;
      }
      ASSERT_GE(d.WellX, 0);
      EXPECT_EQ(d.LightSources.at(d.WellY).at(d.WellX), 7);
      for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) EXPECT_TRUE(d.IsWalkable(d.WellX + dx, d.WellY + dy));
      }
    }
  }
}

TEST(DungeonContents, CompassAndHornLieOnFreeFloor) {
  for (ItemType kind : {ItemCompass, ItemBellowousHorn}) {
    rng::Seed(9);
    Dungeon d = NewDungeon(kWidth, kHeight, 3);
    const int before = d.CountItems();
    if (kind == ItemCompass) {
      d.PlaceCompass();
    } else {
      d.PlaceBellowousHorn();
    }
    EXPECT_EQ(d.CountItems(), before + 1);
    EXPECT_EQ(d.InitialItemCount, before);
    int found = 0;
    for (const auto& [y, row] : d.Items) {
      for (const auto& [x, item] : row) {
        if (item.Type != kind) continue;
        ++found;
        EXPECT_EQ(item.Amount, 1);
        EXPECT_FALSE(IsStairs(d.GetTile(x, y)));
      }
    }
    EXPECT_EQ(found, 1);
  }
}

TEST(DungeonContents, CompassIsLostOnALevelWithoutFreeFloor) {
  Dungeon d = testing_support::FloorLevel(12, 10);
  for (auto& row : d.Tiles) {
    for (Tile& tile : row) tile = NewTile(TileWall);
  }
  rng::Seed(1);
  d.PlaceCompass();
  EXPECT_EQ(d.CountItems(), 0);
}

}  // namespace
}  // namespace tarnwick
