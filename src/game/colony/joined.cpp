// Whenever the colony grows, or the player brings home a light or a weapon,
// everything is shared out anew: spare lights to goblins walking in the dark,
// and every weapon by strength, the best to the player and the next ones to
// the goblins in the order they joined.
#include <utility>
#include <vector>

#include "entities/constants.h"
#include "game/colony/wild.h"
#include "game/game.h"
#include "world/weapons.h"

namespace tarnwick {
namespace {

// The vigour a goblin has before the Hearthstone: more with a bed of its own.
int baseMaxEnergy(const Goblin& goblin) {
  return goblin.HasBed ? DefaultMaxEnergy + BedBonusMaxEnergy : DefaultMaxEnergy;
}

}  // namespace

void Game::OnGoblinJoined() {
  DistributeLightSources();
  DistributeWeapons();
  if (HearthStoneActive) applyHearthStoneToGoblins();
}

void Game::DistributeLightSources() {
  Inventory& inventory = Player.Inventory;
  int lanterns = inventory.ItemCount(ItemLantern);
  int torches = inventory.ItemCount(ItemTorch);
  // Lanterns first, as they reach farther; a goblin that has a light keeps it.
  for (auto& goblin : Goblins) {
    if (goblin->LightSource != LightNone) continue;
    if (lanterns > 0) {
      goblin->LightSource = LightLantern;
      --lanterns;
      inventory.Items[ItemLantern] -= 1;
    } else if (torches > 0) {
      goblin->LightSource = LightTorch;
      --torches;
      inventory.Items[ItemTorch] -= 1;
    }
  }
}

void Game::DistributeWeapons() {
  std::vector<Weapon> allWeapons;
  if (Player.EquippedWeapon) allWeapons.push_back(*Player.EquippedWeapon);
  Player.EquippedWeapon.reset();
  for (auto& goblin : Goblins) {
    if (goblin->EquippedWeapon) allWeapons.push_back(*goblin->EquippedWeapon);
    goblin->EquippedWeapon.reset();
  }
  std::vector<Weapon>& stored = Player.Inventory.Weapons;
  allWeapons.insert(allWeapons.end(), stored.begin(), stored.end());
  stored.clear();

  auto [strongest, rest] = NewWeaponsByStrength(allWeapons).TakeStrongest();
  Player.EquippedWeapon = strongest;
  for (auto& goblin : Goblins) {
    auto [next, remaining] = rest.TakeStrongest();
    goblin->EquippedWeapon = next;
    rest = std::move(remaining);
  }
  stored = rest.ToSlice();
}

void Game::applyHearthStoneToGoblins() {
  // Given once per goblin: however often the colony changes, a goblin ends
  // at its base plus the bonus and never higher.
  for (auto& goblin : Goblins) {
    if (goblin->MaxEnergy < baseMaxEnergy(*goblin) + HearthStoneBonusEnergy) {
      goblin->MaxEnergy += HearthStoneBonusEnergy;
    }
  }
}

}  // namespace tarnwick
