// Beds, springs, vents and glowstones built by the player and the goblins.
#include "world/cave.h"

namespace tarnwick {

BuildSpot Cave::CheckBuildSpot(int x, int y) const {
  const Tile* tile = GetTile(x, y);
  if (tile == nullptr || !tile->Walkable || tile->Plant.has_value()) return BuildSpotBlocked;
  // A structure on the stairs or the well would hide them on the map.
  if (tile->Type == TileStairsUp) return BuildSpotStairs;
  if (x == WellX && y == WellY) return BuildSpotWell;
  // One structure per cell: a second would be paid for and never seen, and a
  // nest built over a nest would throw its egg away.
  if (hasStructure(x, y)) return BuildSpotTaken;
  return BuildSpotOpen;
}

bool Cave::InstallGoblinBed(int x, int y) {
  if (CheckBuildSpot(x, y) != BuildSpotOpen) return false;
  GoblinBeds[y][x] = true;
  return true;
}

bool Cave::InstallWaterSpring(int x, int y) {
  if (CheckBuildSpot(x, y) != BuildSpotOpen) return false;
  WaterSprings[y][x] = true;
  return true;
}

bool Cave::InstallIrrigation(int x, int y) {
  if (CheckBuildSpot(x, y) != BuildSpotOpen) return false;
  Irrigation[y][x] = true;
  return true;
}

bool Cave::InstallGlowstone(int x, int y) {
  if (CheckBuildSpot(x, y) != BuildSpotOpen) return false;
  Glowstones[y][x] = true;
  return true;
}

}  // namespace tarnwick
