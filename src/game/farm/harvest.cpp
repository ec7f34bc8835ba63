// Harvesting: a grown plant leaves the ground as crops, as food when the kind
// is edible and as mana when it carries some, half as much mana again when a
// geothermal vent warms the cell.
#include <string>

#include "game/farm/reach.h"
#include "game/game.h"
#include "world/plant_data.h"

namespace tarnwick {
namespace {

bool grownPlantAt(const Cave& cave, int x, int y) {
  const Tile* tile = cave.GetTile(x, y);
  return tile != nullptr && tile->Plant.has_value() && tile->Plant->GrowthDone;
}

}  // namespace

void Game::handleHarvest() {
  if (Player.Inventory.HasBetterHoe) {
    int plants = 0;
    int crops = 0;
    for (const farm::Offset& offset : farm::BetterHoeReach) {
      const int x = Player.X + offset.dx;
      const int y = Player.Y + offset.dy;
      if (!grownPlantAt(Cave, x, y)) continue;
      const HarvestResult result = Cave.Harvest(x, y);
      if (!result.ok) continue;
      Player.AddCrop(result.type, result.amount, Cave.IsNearVent(x, y));
      ++plants;
      crops += result.amount;
    }
    if (plants == 0) {
      AddMessage("Nothing to harvest here");
      return;
    }
    // The count is of crops gathered, not of plants cut.
    AddMessage("Harvested " + std::to_string(crops) + " crops (multi-harvest)");
  } else {
    if (!grownPlantAt(Cave, Player.X, Player.Y)) {
      AddMessage("Nothing to harvest here");
      return;
    }
    const HarvestResult result = Cave.Harvest(Player.X, Player.Y);
    if (!result.ok) return;
    Player.AddCrop(result.type, result.amount, Cave.IsNearVent(Player.X, Player.Y));
    AddMessage("Harvested " + std::to_string(result.amount) + " " + PlantData[result.type].Name);
  }
  AdvanceTurn();
}

}  // namespace tarnwick
