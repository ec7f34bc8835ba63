// What a new level holds besides its shape: ordinary finds, trinkets, the
// natural lights, enemies waiting in rooms, gold, weapons and the rare group
// items; and the Compass and the Bellowous Horn the game lays on their levels.
#include <cstdlib>
#include <iterator>

#include "world/dungeon.h"
#include "world/enemy.h"
#include "world/random.h"

namespace tarnwick {
namespace {

// The ordinary finds are the kinds ItemSeed to ItemFiber, all equally likely.
constexpr int kOrdinaryItemKinds = ItemFiber + 1;

int ordinaryAmount(ItemType kind) {
  switch (kind) {
    case ItemSeed:
      return 2 + rng::Intn(4);
    case ItemSticks:
      return 3 + rng::Intn(6);
    case ItemTwigs:
      return 5 + rng::Intn(8);
    case ItemFiber:
      return 2 + rng::Intn(5);
    default:
      return 1;
  }
}

// Gold grows scarcer in the middle levels and richer again far beyond them.
double goldChance(int level) {
  if (level <= 25) return 0.7;
  if (level <= 50) return 0.5;
  if (level <= 100) return 0.35;
  if (level <= 150) return 0.4;
  return 0.55;
}

int goldAmount(int level) {
  if (level <= 100) return 1 + rng::Intn(2);
  if (level <= 150) return 1 + rng::Intn(3);
  return 2 + rng::Intn(4);
}

struct WeaponOdds {
  double chance;
  int most;
};

WeaponOdds weaponOdds(int level) {
  if (level < 10) return {0.25, 2};
  if (level < 20) return {0.4, 3};
  if (level < 50) return {0.6, 4};
  return {0.75, 5};
}

constexpr int kWeaponMinLevel = 5;

constexpr ItemType kGroupItemKinds[] = {ItemHearthStone, ItemMycelialDrum, ItemChorusBell,
                                        ItemResonanceCrystal, ItemCommunalPot};

// Natural lights: how many a level has, and how hard each looks for floor.
constexpr int kNaturalLightMin = 6;
constexpr int kNaturalLightRange = 10;
constexpr int kNaturalLightAttempts = 30;

}  // namespace

void Dungeon::placeItems() {
  const int count = scaleInt(DungeonItemMinCount + rng::Intn(DungeonItemCountRange));
  for (int i = 0; i < count; ++i) {
    const auto cell = findRandomCell([this](int x, int y) { return isValidItemPosition(x, y); });
    if (!cell) continue;
    const auto kind = static_cast<ItemType>(rng::Intn(kOrdinaryItemKinds));
    const int amount = ordinaryAmount(kind);
    Items[cell->second][cell->first] = NewItem(kind, amount);
  }
}

void Dungeon::placeTrinkets() {
  const int count = TrinketSpawnMin + rng::Intn(TrinketSpawnMax - TrinketSpawnMin + 1);
  for (int i = 0; i < count; ++i) {
    const auto cell = findRandomCell(
        [this](int x, int y) { return isValidItemPosition(x, y) && GetTrinket(x, y) == nullptr; });
    if (!cell) continue;
    Trinkets[cell->second][cell->first] =
        Trinket{static_cast<TrinketType>(rng::Intn(TrinketCount))};
  }
}

void Dungeon::placeNaturalLight() {
  const int count = kNaturalLightMin + rng::Intn(kNaturalLightRange);
  for (int i = 0; i < count; ++i) {
    for (int attempt = 0; attempt < kNaturalLightAttempts; ++attempt) {
      const auto [x, y] = getRandomWalkablePosition();
      if (!IsWalkable(x, y)) continue;
      // A third of the lights are faint; a glowing pool is a little dimmer
      // than the bright ones.
      const int kind = rng::Intn(3);
      int radius = 6;
      if (kind == 0 && GetTile(x, y)->Type == TileWater) {
        radius = 5;
      } else if (kind == 1) {
        radius = 4;
      }
      LightSources[y][x] = radius;
      break;
    }
  }
}

std::optional<std::pair<int, int>> Dungeon::EnemyCellIn(const Room& room, std::size_t skip) const {
  auto free = [&](int x, int y) {
    const Tile* tile = GetTile(x, y);
    if (tile == nullptr || !tile->Walkable || tile->Type == TileStairsUp ||
        tile->Type == TileStairsDown) {
      return false;
    }
    for (std::size_t i = 0; i < Enemies.size(); ++i) {
      const Enemy& other = Enemies[i];
      if (i != skip && !other.IsDefeated && other.X == x && other.Y == y) return false;
    }
    return true;
  };
  const auto [cx, cy] = room.Center();
  // A centre in rock places no one, as it always did.
  if (!IsWalkable(cx, cy)) return std::nullopt;
  std::optional<std::pair<int, int>> best;
  int bestDistance = 0;
  for (int y = room.Y; y < room.Y + room.H; ++y) {
    for (int x = room.X; x < room.X + room.W; ++x) {
      const int distance = std::abs(x - cx) + std::abs(y - cy);
      if ((!best || distance < bestDistance) && free(x, y)) {
        best = std::pair{x, y};
        bestDistance = distance;
      }
    }
  }
  return best;
}

void Dungeon::placeEnemies() {
  if (Level < EnemyMinLevel || Rooms.empty()) return;
  for (const EnemySpawnRule& rule : EnemySpawnRules) {
    if (rule.MinLevel > Level) continue;
    if (rng::Float64() >= rule.Chance) continue;
    const auto room = pickRandomRoom();
    if (!room) continue;
    // Mended: an enemy once waited on the stairs when they fell on a room's
    // centre (every arrival met it), and two kinds drawn to one room stood
    // on one cell, one hiding the other.
    if (const auto cell = EnemyCellIn(*room)) {
      Enemies.push_back(NewEnemy(rule.Type, cell->first, cell->second));
    }
  }
}

void Dungeon::placeGold() {
  const double chance = goldChance(Level);
  const int amount = scaleInt(goldAmount(Level));
  if (!(chance > rng::Float64()) || amount <= 0) return;
  const auto cell = findRandomCell([this](int x, int y) { return isValidItemPosition(x, y); });
  if (cell) Items[cell->second][cell->first] = NewItem(ItemGold, amount);
}

void Dungeon::placeWeapons() {
  if (Level < kWeaponMinLevel) return;
  const WeaponOdds odds = weaponOdds(Level);
  if (rng::Float64() > odds.chance) return;
  const int count = 1 + rng::Intn(odds.most);
  for (int i = 0; i < count; ++i) {
    const auto cell = findRandomCell([this](int x, int y) { return isValidItemPosition(x, y); });
    if (cell) Items[cell->second][cell->first] = NewWeaponItem(GenerateRandomWeapon());
  }
}

void Dungeon::placeGroupItems() {
  if (Level < MinGroupItemLevel) return;
  if (rng::Float64() >= 0.4) return;
  const ItemType kind = kGroupItemKinds[rng::Intn(static_cast<int>(std::size(kGroupItemKinds)))];
  const auto cell = findRandomCell([this](int x, int y) { return isValidItemPosition(x, y); });
  if (cell) Items[cell->second][cell->first] = NewItem(kind, 1);
}

namespace {

// The Compass and the Horn lie on free floor; a level so crowded that fifty
// tries all fail keeps neither, for good.
void placeSingleTreasure(Dungeon& d, ItemType kind) {
  const auto cell = d.findRandomCell([&d](int x, int y) { return d.isValidItemPosition(x, y); });
  if (cell) d.Items[cell->second][cell->first] = NewItem(kind, 1);
}

}  // namespace

void Dungeon::PlaceCompass() {
  placeSingleTreasure(*this, ItemCompass);
}

void Dungeon::PlaceBellowousHorn() {
  placeSingleTreasure(*this, ItemBellowousHorn);
}

}  // namespace tarnwick
