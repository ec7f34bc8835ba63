#include "world/plant.h"

#include <cmath>

#include "world/plant_data.h"

namespace tarnwick {
namespace {

std::int64_t NeededFor(const PlantInfo& info, bool fertilized) {
  if (!fertilized) return info.GrowthTime;
  // std::llround takes halves away from zero: a 15 s moss needs 8 s, not 7.
  return std::llround(static_cast<double>(info.GrowthTime) / 2.0);
}

}  // namespace

Plant NewPlant(PlantType plantType, std::int64_t currentTime) {
  Plant plant;
  plant.Type = plantType;
  plant.PlantedAt = currentTime;
  plant.LastUpdatedAt = currentTime;
  return plant;
}

void Plant::Water(std::int64_t currentTime) {
  if (Watered) return;
  // Growth starts from nothing at the watering: the dry days before it were
  // spent waiting, not growing.
  Watered = true;
  PlantedAt = currentTime;
  LastUpdatedAt = currentTime;
  GrowthAccumulated = 0.0;
}

void Plant::Fertilize() {
  Fertilized = true;
}

std::int64_t Plant::NeededGrowth() const {
  return NeededFor(PlantData[Type], Fertilized);
}

void Plant::Update(std::int64_t currentTime, double seasonModifier) {
  if (GrowthDone) return;
  const PlantInfo& info = PlantData[Type];
  if (info.WaterNeeded && !Watered) {
    // Time spent dry never counts, so the clock is moved along without growth.
    LastUpdatedAt = currentTime;
    return;
  }
  // A plant from an old save that was never updated counts from its sowing.
  if (LastUpdatedAt == 0) LastUpdatedAt = PlantedAt;
  const std::int64_t delta = currentTime - LastUpdatedAt;
  LastUpdatedAt = currentTime;
  // A clock that stands still or goes back (a changed system time) adds nothing.
  if (delta > 0) GrowthAccumulated += static_cast<double>(delta) / seasonModifier;
  Age = static_cast<std::int64_t>(GrowthAccumulated);
  if (GrowthAccumulated >= static_cast<double>(NeededFor(info, Fertilized))) GrowthDone = true;
}

char32_t Plant::Rune() const {
  const PlantInfo& info = PlantData[Type];
  if (GrowthDone) return info.Rune;
  if (info.WaterNeeded && !Watered) return U'?';
  return U'\u00B7';
}

int Plant::Color() const {
  const PlantInfo& info = PlantData[Type];
  if (GrowthDone) return info.Color;
  if (info.WaterNeeded && !Watered) return 196;
  return 238;
}

}  // namespace tarnwick
