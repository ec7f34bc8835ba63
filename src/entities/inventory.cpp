/*
 * Builds the starting inventory and works out the player's sight and holdings; the three counts
 * share one lookup that leaves the maps untouched.
 */
#include "entities/inventory.h"

#include "entities/constants.h"

namespace tarnwick {

namespace {

// Uses find() because operator[] would insert a zero entry and cannot be called on a const map.
int countOf(const std::map<int, int>& table, int kind) {
  const auto it = table.find(kind);
  return it == table.end() ? 0 : it->second;
}

}  // namespace

Inventory NewInventory() {
  Inventory inv;
  inv.Seeds = {{PlantMushroom, 5}, {PlantLichen, 3}, {PlantAlgae, 2}};
  inv.Water = StartingWater;
  inv.HasWaterCan = true;
  return inv;
}

int Inventory::GetLightRadius() const {
  int base = PlayerSightNoLight;
  if (LightSource == LightTorch) base = PlayerTorchRadius;
  if (LightSource == LightLantern) base = PlayerLanternRadius;
  // The bonus is added whatever the light, even to a player carrying none.
  return base + BonusVisionRadius;
}

int Inventory::SeedCount(PlantType t) const {
  return countOf(Seeds, t);
}
int Inventory::CropCount(PlantType t) const {
  return countOf(Crops, t);
}
int Inventory::ItemCount(ItemType t) const {
  return countOf(Items, t);
}

}  // namespace tarnwick
