// The egg command in the cave: lay a goblin egg in the nest underfoot, ask how
// long it still has to go, or hatch it into a new member of the colony.
#include <cstdint>
#include <string>

#include "game/game.h"
#include "world/clock.h"

namespace tarnwick {

void Game::handleEggNestInteraction() {
  GoblinNest* nest = Cave.GetGoblinNest(Player.X, Player.Y);
  if (nest == nullptr) {
    AddMessage("No nest here");
    return;
  }

  const std::int64_t now = clock::Now();
  // Nests are looked at once per key press, before the key arrives; an egg
  // whose time came while the player stood thinking is ready all the same,
  // rather than counting down below zero.
  if (nest->HasEgg && !nest->ReadyToHatch && now - nest->EggPlacedAt >= nest->HatchTime) {
    nest->ReadyToHatch = true;
  }

  if (nest->ReadyToHatch) {
    Cave.HatchEgg(Player.X, Player.Y);
    auto goblin = NewGoblin(Player.X, Player.Y, generateGoblinName());
    setGoblinDesire(*goblin);
    Goblin& hatched = *goblin;
    Goblins.push_back(std::move(goblin));
    AddMessage(hatched.Name + " hatched from egg!");
    autoAssignBed(hatched);
    OnGoblinJoined();
    return;
  }

  if (nest->HasEgg) {
    const std::int64_t remaining = nest->HatchTime + nest->EggPlacedAt - now;
    AddMessage("Egg incubating... " + std::to_string(remaining) + " seconds until hatch");
    return;
  }

  Inventory& inventory = Player.Inventory;
  if (inventory.ItemCount(ItemGoblinEgg) > 0) {
    Cave.PlaceEggInNest(Player.X, Player.Y, now);
    inventory.Items[ItemGoblinEgg] -= 1;
    AddMessage("Placed egg in nest (60s to hatch)");
    return;
  }
  AddMessage("No eggs to place");
}

}  // namespace tarnwick
