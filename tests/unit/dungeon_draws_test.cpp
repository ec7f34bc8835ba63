// Each placement step replayed draw by draw from the same seed: the order of
// the draws shapes every level a seed makes, so a swapped or widened draw
// shows up here as a different level.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "unit/dungeon_test_support.h"
#include "world/dungeon.h"
#include "world/enemy.h"
#include "world/random.h"

namespace tarnwick {
namespace {

using testing_support::FloorLevel;
using testing_support::Grounds;

constexpr int kWidth = 120;
constexpr int kHeight = 60;

// Replays the draws of the rooms and the stairs in the order the game makes
// them: the room count, then per room its size, its corner (column first) and
// its floor row by row; then the stairs down and up, each column first.
TEST(DungeonDraws, RoomsAndStairs) {
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE(seed);
    rng::Seed(seed);
    Dungeon bare = FloorLevel(kWidth, kHeight, 2);
    for (auto& row : bare.Tiles) {
      for (Tile& tile : row) tile = NewTile(TileWall);
    }
    bare.generateRooms();
    const auto before = Grounds(bare);
    bare.placeStairs();

    rng::Seed(seed);
    const int count = 8 + rng::Range(0, 6);
    std::vector<Room> rooms;
    std::vector<TileType> lastFloor;
    for (int i = 0; i < count; ++i) {
      const int a = rng::Range(0, 11);
      const int b = rng::Range(0, 9);
      const int c = rng::Range(0, kWidth - a - 9);
      const int e = rng::Range(0, kHeight - b - 8);
      rooms.push_back(Room{c + 1, e + 1, 6 + a, 5 + b});
      lastFloor.clear();
      for (int cell = 0; cell < (6 + a) * (5 + b); ++cell) {
        const double r = rng::Float64();
        lastFloor.push_back(r < 0.7 ? TileStone : r < 0.9 ? TileDirt : TileWater);
      }
    }
    ASSERT_EQ(bare.Rooms, rooms);
    // The last room is never overwritten, and corridors only dig through rock.
    const Room& last = rooms.back();
    std::vector<TileType> made;
    for (int y = last.Y; y < last.Y + last.H; ++y) {
      for (int x = last.X; x < last.X + last.W; ++x) {
        made.push_back(before[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
      }
    }
    EXPECT_EQ(made, lastFloor);

    std::vector<std::pair<int, int>> stairs;
    while (stairs.size() < 2) {
      const int x = 5 + rng::Range(0, kWidth - 11);
      const int y = 5 + rng::Range(0, kHeight - 11);
      const TileType ground = before[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      const bool taken = !stairs.empty() && stairs[0] == std::make_pair(x, y);
      if ((ground == TileStone || ground == TileDirt) && !taken) stairs.emplace_back(x, y);
    }
    EXPECT_EQ(bare.FindStairs(TileStairsDown), stairs[0]);
    EXPECT_EQ(bare.FindStairs(TileStairsUp), stairs[1]);
  }
}

// A level of open floor, one cell in three of it water, with two rooms to
// host enemies. Every random cell (two cells in from the edges) is floor.
Dungeon OpenLevel(int level) {
  Dungeon d = FloorLevel(30, 20, level);
  for (int y = 1; y < 19; ++y) {
    for (int x = 1; x < 29; ++x) {
      if ((x + y) % 3 == 0) {
        d.Tiles[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = NewTile(TileWater);
      }
    }
  }
  d.Rooms = {Room{2, 2, 8, 6}, Room{15, 9, 10, 7}, Room{4, 12, 6, 5}};
  return d;
}

// The draws of the contents, as the game makes them, on an OpenLevel.
class ContentsReplay {
 public:
  explicit ContentsReplay(const Dungeon& d) : d_(d) {}

  DungeonLayer<Item> items;
  DungeonLayer<Trinket> trinkets;
  DungeonLayer<int> lights;
  std::vector<Enemy> enemies;

  void Items() {
    const int count = 5 + rng::Range(0, 7);
    for (int i = 0; i < count; ++i) {
      const auto cell = freeCell(false);
      if (!cell) continue;
      const auto kind = static_cast<ItemType>(rng::Range(0, 12));
      int amount = 1;
      if (kind == ItemSeed) amount = 2 + rng::Range(0, 3);
      if (kind == ItemSticks) amount = 3 + rng::Range(0, 5);
      if (kind == ItemTwigs) amount = 5 + rng::Range(0, 7);
      if (kind == ItemFiber) amount = 2 + rng::Range(0, 4);
      put(*cell, NewItem(kind, amount));
    }
  }

  void Trinkets() {
    const int count = 1 + rng::Range(0, 2);
    for (int i = 0; i < count; ++i) {
      const auto cell = freeCell(true);
      if (cell)
        trinkets[cell->second][cell->first] = Trinket{static_cast<TrinketType>(rng::Range(0, 32))};
    }
  }

  void Lights() {
    const int count = 6 + rng::Range(0, 9);
    for (int i = 0; i < count; ++i) {
      const auto [x, y] = randomCell();  // always floor on an OpenLevel
      const int k = rng::Range(0, 2);
      const bool water = d_.GetTile(x, y)->Type == TileWater;
      lights[y][x] = k == 0 && water ? 5 : k == 1 ? 4 : 6;
    }
  }

  void Enemies() {
    if (d_.Level < 3) return;
    for (const EnemySpawnRule& rule : EnemySpawnRules) {
      if (rule.MinLevel > d_.Level) continue;
      if (!(rng::Float64() < rule.Chance)) continue;
      const Room& room =
          d_.Rooms[static_cast<std::size_t>(rng::Range(0, static_cast<int>(d_.Rooms.size()) - 1))];
      const auto [x, y] = enemyCell(room);
      enemies.push_back(NewEnemy(rule.Type, x, y));
    }
  }

  // The room's centre, or when another enemy already waits there the room's
  // free cell nearest to it: fewest steps, then the upper row, then the left
  // column (an OpenLevel has floor everywhere and no stairs).
  std::pair<int, int> enemyCell(const Room& room) const {
    const int cx = room.X + room.W / 2;
    const int cy = room.Y + room.H / 2;
    auto taken = [&](int x, int y) {
      return std::any_of(enemies.begin(), enemies.end(),
                         [&](const Enemy& e) { return e.X == x && e.Y == y; });
    };
    std::pair<int, int> best{cx, cy};
    int bestSteps = INT_MAX;
    for (int y = room.Y; y < room.Y + room.H; ++y) {
      for (int x = room.X; x < room.X + room.W; ++x) {
        const int steps = std::abs(x - cx) + std::abs(y - cy);
        if (steps < bestSteps && !taken(x, y)) {
          best = {x, y};
          bestSteps = steps;
        }
      }
    }
    return best;
  }

  void Gold() {
    const double chance = d_.Level <= 25 ? 0.7 : d_.Level <= 50 ? 0.5 : 0.35;
    const int amount = 1 + rng::Range(0, 1);  // drawn before the chance is tested
    if (!(chance > rng::Float64())) return;
    if (const auto cell = freeCell(false)) put(*cell, NewItem(ItemGold, amount));
  }

  void Weapons() {
    const int level = d_.Level;
    if (level < 5) return;
    const double chance = level < 10 ? 0.25 : level < 20 ? 0.4 : level < 50 ? 0.6 : 0.75;
    const int most = level < 10 ? 2 : level < 20 ? 3 : level < 50 ? 4 : 5;
    if (rng::Float64() > chance) return;
    const int count = 1 + rng::Range(0, most - 1);
    for (int i = 0; i < count; ++i) {
      const auto cell = freeCell(false);
      if (!cell) continue;
      const auto kind = static_cast<WeaponType>(rng::Range(0, 7));
      const double r = rng::Float64();
      put(*cell, NewWeaponItem(Weapon{kind, static_cast<int>(9 * r * r * r) + 1}));
    }
  }

  void GroupItems() {
    if (d_.Level < 5 || rng::Float64() >= 0.4) return;
    const ItemType kinds[] = {ItemHearthStone, ItemMycelialDrum, ItemChorusBell,
                              ItemResonanceCrystal, ItemCommunalPot};
    const ItemType kind = kinds[rng::Range(0, 4)];
    if (const auto cell = freeCell(false)) put(*cell, NewItem(kind, 1));
  }

  // One refill on a level whose first items are mostly gone.
  void Respawn() {
    const int count = 3 + rng::Range(0, 4);
    for (int i = 0; i < count; ++i) {
      const auto cell = freeCell(false);
      if (!cell) continue;
      const bool gold = rng::Range(0, 1) == 1;
      put(*cell, gold ? NewItem(ItemGold, 5 + rng::Range(0, 14))
                      : NewItem(ItemSeed, 2 + rng::Range(0, 3)));
    }
  }

 private:
  std::pair<int, int> randomCell() const {
    const int x = 2 + rng::Range(0, d_.Width - 5);
    const int y = 2 + rng::Range(0, d_.Height - 5);
    return {x, y};
  }

  bool has(const auto& layer, std::pair<int, int> cell) const {
    const auto row = layer.find(cell.second);
    return row != layer.end() && row->second.count(cell.first) > 0;
  }

  // Up to 50 random cells; the first free of items (and trinkets when asked).
  std::optional<std::pair<int, int>> freeCell(bool noTrinket) const {
    for (int attempt = 0; attempt < 50; ++attempt) {
      const auto cell = randomCell();
      if (!has(items, cell) && !(noTrinket && has(trinkets, cell))) return cell;
    }
    return std::nullopt;
  }

  void put(std::pair<int, int> cell, Item item) {
    items[cell.second][cell.first] = std::move(item);
  }

  const Dungeon& d_;
};

TEST(DungeonDraws, ContentsInGenerationOrder) {
  for (int level : {2, 4, 8, 12, 30, 60}) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seed);
      Dungeon d = OpenLevel(level);
      rng::Seed(seed);
      d.placeItems();
      d.placeTrinkets();
      d.placeNaturalLight();
      d.placeEnemies();
      d.placeGold();
      d.placeWeapons();
      d.placeGroupItems();

      const Dungeon fresh = OpenLevel(level);
      ContentsReplay replay(fresh);
      rng::Seed(seed);
      replay.Items();
      replay.Trinkets();
      replay.Lights();
      replay.Enemies();
      replay.Gold();
      replay.Weapons();
      replay.GroupItems();

      EXPECT_EQ(d.Items, replay.items);
      EXPECT_EQ(d.Trinkets, replay.trinkets);
      EXPECT_EQ(d.LightSources, replay.lights);
      EXPECT_EQ(d.Enemies, replay.enemies);
    }
  }
}

TEST(DungeonDraws, ItemRespawn) {
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    Dungeon d = OpenLevel(9);
    d.InitialItemCount = 10;
    d.CollectedItems = 3;
    rng::Seed(seed);
    d.RespawnItems();

    const Dungeon fresh = OpenLevel(9);
    ContentsReplay replay(fresh);
    rng::Seed(seed);
    replay.Respawn();
    EXPECT_EQ(d.Items, replay.items) << "seed " << seed;
  }
}

// The shrine's spot, column first, in 10..Width-11 and 10..Height-11; then the
// number of gifts, and per open candidate the kind and then the amount.
TEST(DungeonDraws, ShrineAndItsGifts) {
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    Dungeon d = FloorLevel(34, 26, 1);
    rng::Seed(seed);
    d.placeDragonShrine();

    rng::Seed(seed);
    // Every spot in reach has a clear 7 x 7 square on this open level.
    const int x = 10 + rng::Range(0, 34 - 21);
    const int y = 10 + rng::Range(0, 26 - 21);
    ASSERT_EQ(std::make_pair(d.ShrineX, d.ShrineY), std::make_pair(x, y));
    const int gifts = 8 + rng::Range(0, 4);
    const std::pair<int, int> offsets[] = {{-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {-2, -1},
                                           {-1, -1}, {1, -1},  {2, -1}, {-2, 0}, {-1, 0}, {1, 0}};
    DungeonLayer<Item> expected;
    for (int i = 0; i < gifts; ++i) {
      const double r = rng::Float64();
      Item gift = r < 0.3    ? NewItem(ItemGold, 2 + rng::Range(0, 2))
                  : r < 0.5  ? NewItem(ItemSeed, 3 + rng::Range(0, 3))
                  : r < 0.65 ? NewItem(ItemSticks, 4 + rng::Range(0, 4))
                  : r < 0.8  ? NewItem(ItemTwigs, 6 + rng::Range(0, 6))
                  : r < 0.9  ? NewItem(ItemFiber, 3 + rng::Range(0, 3))
                  : r < 0.97 ? NewItem(ItemFertilizer, 2 + rng::Range(0, 2))
                             : NewItem(ItemRareSeed, 1 + rng::Range(0, 1));
      const auto [dx, dy] = offsets[i];
      expected[y + dy][x + dx] = gift;
    }
    EXPECT_EQ(d.Items, expected);
    EXPECT_EQ(d.LightSources[y][x], 8);
  }
}

}  // namespace
}  // namespace tarnwick
