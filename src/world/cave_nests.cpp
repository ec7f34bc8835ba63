// Goblin nests: an egg laid in a nest hatches once it has waited its time.
#include "world/cave.h"

namespace tarnwick {

bool Cave::InstallGoblinNest(int x, int y) {
  if (CheckBuildSpot(x, y) != BuildSpotOpen) return false;
  GoblinNests[y][x] = GoblinNest{};
  return true;
}

bool Cave::PlaceEggInNest(int x, int y, std::int64_t currentTime) {
  GoblinNest* nest = GetGoblinNest(x, y);
  // A second egg is refused, so the first keeps its laying time.
  if (nest == nullptr || nest->HasEgg) return false;
  nest->HasEgg = true;
  nest->EggPlacedAt = currentTime;
  return true;
}

void Cave::UpdateNests(std::int64_t currentTime) {
  for (auto& [y, row] : GoblinNests) {
    for (auto& [x, nest] : row) {
      // With HatchTime 60, an egg laid at 100 is ready from 160 on; a clock set back only delays
      // it.
      if (nest.HasEgg && !nest.ReadyToHatch && currentTime - nest.EggPlacedAt >= nest.HatchTime) {
        nest.ReadyToHatch = true;
      }
    }
  }
}

bool Cave::HatchEgg(int x, int y) {
  GoblinNest* nest = GetGoblinNest(x, y);
  // Readiness comes from UpdateNests, so an egg past its time cannot hatch until that has run.
  if (nest == nullptr || !nest->ReadyToHatch) return false;
  nest->HasEgg = false;
  // Left set, this would let the next egg hatch at once.
  nest->ReadyToHatch = false;
  nest->EggPlacedAt = 0;
  return true;
}

}  // namespace tarnwick
