// Levels refill while the player is away: once enough of a level's first
// finds have been carried off, fresh gold and seeds turn up there (never more
// than the level first held), and every overcome enemy comes back to wait in
// some room.
#include <algorithm>

#include "world/dungeon.h"
#include "world/enemy.h"
#include "world/random.h"

namespace tarnwick {
namespace {

// Share of a level's first items that must be gone before it refills.
constexpr double kRespawnCollectedShare = 0.3;

}  // namespace

void Dungeon::RespawnItems() {
  if (InitialItemCount == 0) return;
  const double collected =
      static_cast<double>(CollectedItems) / static_cast<double>(InitialItemCount);
  if (collected < kRespawnCollectedShare) return;

  // A level refills up to what it first held and no further: left alone, a
  // plundered level would grow at every refill, and its save with it.
  const int drawn = scaleInt(DungeonRespawnMinCount + rng::Intn(DungeonRespawnCountRange));
  const int count = std::min(drawn, InitialItemCount - CountItems());
  for (int i = 0; i < count; ++i) {
    const auto cell = findRandomCell([this](int x, int y) { return isValidItemPosition(x, y); });
    if (!cell) continue;
    const bool gold = rng::Intn(2) == 1;
    const Item item =
        gold ? NewItem(ItemGold, 5 + rng::Intn(15)) : NewItem(ItemSeed, 2 + rng::Intn(4));
    Items[cell->second][cell->first] = item;
  }
}

void Dungeon::RespawnEnemies() {
  for (std::size_t i = 0; i < Enemies.size(); ++i) {
    Enemy& enemy = Enemies[i];
    if (!enemy.IsDefeated) continue;
    enemy.IsDefeated = false;
    enemy.WarnedPlayer = false;
    const auto room = pickRandomRoom();
    if (!room) continue;
    // As when the level was made: never on the stairs or another enemy.
    if (const auto cell = EnemyCellIn(*room, i)) {
      enemy.X = cell->first;
      enemy.Y = cell->second;
    }
  }
}

void Dungeon::RemoveAdventurerEnemies() {
  std::erase_if(Enemies, [](const Enemy& enemy) { return EnemyData[enemy.Type].ScatterCount > 0; });
}

}  // namespace tarnwick
