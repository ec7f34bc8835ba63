// Watering and fertilizing the plants under and around the player. The can
// never runs dry: the inventory's water count belongs to the springs and
// no farming action spends it.
#include <string>

#include "game/farm/reach.h"
#include "game/game.h"
#include "world/clock.h"
#include "world/plant_data.h"

namespace tarnwick {
namespace {

// A plant on the cell that would take water now, or nullptr.
Plant* thirstyPlant(Cave& cave, int x, int y) {
  Tile* tile = cave.GetTile(x, y);
  if (tile == nullptr || !tile->Plant.has_value()) return nullptr;
  Plant& plant = *tile->Plant;
  if (plant.Watered || !PlantData[plant.Type].WaterNeeded) return nullptr;
  return &plant;
}

}  // namespace

void Game::handleWatering() {
  if (!Player.Inventory.HasWaterCan) {
    AddMessage("You need a watering can");
    return;
  }
  const std::int64_t now = clock::Now();

  if (Player.Inventory.HasBetterHoe) {
    // The wide can passes over plants that need nothing and only reports
    // what it did.
    int watered = 0;
    for (const farm::Offset& offset : farm::BetterHoeReach) {
      const int x = Player.X + offset.dx;
      const int y = Player.Y + offset.dy;
      if (thirstyPlant(Cave, x, y) == nullptr) continue;
      Cave.WaterPlant(x, y, now);
      ++watered;
    }
    if (watered == 0) {
      AddMessage("Nothing to water here");
      return;
    }
    AddMessage("Watered " + std::to_string(watered) + " plants (multi-water)");
  } else {
    const Tile* tile = Cave.GetTile(Player.X, Player.Y);
    if (tile == nullptr || !tile->Plant.has_value()) {
      AddMessage("Nothing to water here");
      return;
    }
    if (!PlantData[tile->Plant->Type].WaterNeeded) {
      AddMessage("This plant doesn't need water");
      return;
    }
    if (tile->Plant->Watered) {
      AddMessage("Already watered");
      return;
    }
    Cave.WaterPlant(Player.X, Player.Y, now);
    AddMessage("Watered plant");
  }
  AdvanceTurn();
}

void Game::handleFertilizing() {
  Inventory& inventory = Player.Inventory;
  if (inventory.ItemCount(ItemFertilizer) <= 0) {
    AddMessage("You need fertilizer");
    return;
  }
  Tile* tile = Cave.GetTile(Player.X, Player.Y);
  if (tile == nullptr || !tile->Plant.has_value()) {
    AddMessage("Nothing to fertilize here");
    return;
  }
  Plant& plant = *tile->Plant;
  if (plant.Fertilized) {
    AddMessage("Already fertilized");
    return;
  }
  if (plant.GrowthDone) {
    AddMessage("Plant is already grown");
    return;
  }
  inventory.Items[ItemFertilizer] -= 1;
  plant.Fertilize();
  AddMessage("Fertilized plant (grows 2x faster)");
  AdvanceTurn();
}

}  // namespace tarnwick
