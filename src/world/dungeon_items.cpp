// Looking at and taking what lies on a level's cells.
#include <optional>
#include <utility>

#include "world/dungeon.h"
#include "world/enemy.h"

namespace tarnwick {
namespace {

// The entry of a cell, const when the layer is.
template <class Layer>
auto findInLayer(Layer& layer, int x, int y) -> decltype(&layer.begin()->second.begin()->second) {
  // Both steps use find, since operator[] on a map would insert an empty row or a default entry
  // merely by looking.
  const auto row = layer.find(y);
  if (row == layer.end()) return nullptr;
  const auto cell = row->second.find(x);
  return cell == row->second.end() ? nullptr : &cell->second;
}

// Removes and returns the entry of a cell; an emptied row goes too.
template <class T>
std::optional<T> takeFromLayer(DungeonLayer<T>& layer, int x, int y) {
  const auto row = layer.find(y);
  if (row == layer.end()) return std::nullopt;
  const auto cell = row->second.find(x);
  if (cell == row->second.end()) return std::nullopt;
  // The value is moved out first, because erase destroys the entry it lives in.
  T taken = std::move(cell->second);
  row->second.erase(cell);
  if (row->second.empty()) layer.erase(row);
  return taken;
}

}  // namespace

Item NewItem(ItemType itemType, int amount) {
  return Item{itemType, amount, std::nullopt};
}

Item NewWeaponItem(const Weapon& weapon) {
  return Item{ItemWeapon, 1, weapon};
}

Enemy NewEnemy(EnemyType t, int x, int y) {
  Enemy enemy;
  enemy.X = x;
  enemy.Y = y;
  enemy.Type = t;
  // The two flags keep their false defaults, so a new enemy is present and has yet to give its
  // warning.
  enemy.Fearfulness = EnemyData[t].Fearfulness;
  return enemy;
}

Item* Dungeon::GetItem(int x, int y) {
  // The pointer leads into the map itself: it survives additions on other cells but dangles once
  // this cell's item is taken.
  return findInLayer(Items, x, y);
}

const Item* Dungeon::GetItem(int x, int y) const {
  return findInLayer(Items, x, y);
}

Trinket* Dungeon::GetTrinket(int x, int y) {
  return findInLayer(Trinkets, x, y);
}

const Trinket* Dungeon::GetTrinket(int x, int y) const {
  return findInLayer(Trinkets, x, y);
}

bool Dungeon::isValidItemPosition(int x, int y) const {
  const Tile* tile = GetTile(x, y);
  // The null test comes first, so a cell off the grid is refused before its tile is read.
  return tile != nullptr && tile->Walkable && tile->Type != TileStairsUp &&
         tile->Type != TileStairsDown && GetItem(x, y) == nullptr;
}

int Dungeon::CountItems() const {
  std::size_t count = 0;
  // Counts occupied cells, not amounts: a single stack of 5 seeds adds 1.
  for (const auto& [row, cells] : Items) count += cells.size();
  return static_cast<int>(count);
}

Enemy* Dungeon::GetEnemyAt(int x, int y) {
  for (Enemy& enemy : Enemies) {
    // Overcome enemies stay in the list for RespawnEnemies to bring back, so they must be skipped
    // here.
    if (!enemy.IsDefeated && enemy.X == x && enemy.Y == y) return &enemy;
  }
  return nullptr;
}

Result<Item> Dungeon::TakeItem(int x, int y) {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return Fail<Item>(ErrInvalidCoords);
  std::optional<Item> item = takeFromLayer(Items, x, y);
  if (!item) return Fail<Item>(ErrNoItem);
  // Reached only after a successful take, and adds one whatever the amount. RespawnItems divides
  // this by InitialItemCount: with 10 first items, the third one taken gives 0.3 and opens the
  // refill.
  ++CollectedItems;
  return Ok(std::move(*item));
}

Result<Trinket> Dungeon::TakeTrinket(int x, int y) {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return Fail<Trinket>(ErrInvalidCoords);
  std::optional<Trinket> trinket = takeFromLayer(Trinkets, x, y);
  if (!trinket) return Fail<Trinket>(ErrNoItem);
  return Ok(*trinket);
}

}  // namespace tarnwick
