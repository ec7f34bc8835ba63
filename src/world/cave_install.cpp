// Beds, springs, vents and glowstones built by the player and the goblins.
#include "world/cave.h"

namespace tarnwick {
namespace {

// Structures go on open ground that no plant occupies.
bool FreeGround(const Cave& cave, int x, int y) {
  const Tile* tile = cave.GetTile(x, y);
  return tile != nullptr && tile->Walkable && !tile->Plant.has_value();
}

}  // namespace

// Beds, springs and vents do not look at the other layers, so they may share
// a cell with any structure already there.
bool Cave::InstallGoblinBed(int x, int y) {
  if (!FreeGround(*this, x, y)) return false;
  GoblinBeds[y][x] = true;
  return true;
}

bool Cave::InstallWaterSpring(int x, int y) {
  if (!FreeGround(*this, x, y)) return false;
  WaterSprings[y][x] = true;
  return true;
}

bool Cave::InstallIrrigation(int x, int y) {
  if (!FreeGround(*this, x, y)) return false;
  Irrigation[y][x] = true;
  return true;
}

// A glowstone needs a cell of its own.
bool Cave::InstallGlowstone(int x, int y) {
  if (!FreeGround(*this, x, y) || hasStructure(x, y)) return false;
  Glowstones[y][x] = true;
  return true;
}

}  // namespace tarnwick
