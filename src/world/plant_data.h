// What every plant kind is: its name, how long it grows, where it may be
// sown, what a harvest yields and how it looks once grown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/constants.h"
#include "world/kind_table.h"

namespace tarnwick {

struct PlantInfo {
  std::string Name;
  std::int64_t GrowthTime = 0;  // seconds of growth at a growth factor of 1.0
  TileType RequiredTile = TileStone;
  int HarvestAmount = 0;
  bool WaterNeeded = false;  // does not grow until watered
  char32_t Rune = 0;         // shown once grown
  int Color = 0;
  bool Edible = false;   // crops count as food; grows faster by a vent
  int LightRadius = 0;   // a grown plant lights the cave this far; 0 for none
  bool IsRare = false;   // one of the kinds a Rare Seed yields
  double ManaValue = 0;  // mana per crop
};

const std::vector<PlantInfo>& plantRows();

// PlantType -> PlantInfo.
inline constexpr KindTable<PlantInfo> PlantData{&plantRows};

}  // namespace tarnwick
