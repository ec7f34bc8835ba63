// The Goblin Well: found in the dungeon, it springs up in the cave near the stairs.
#include <cstdlib>

#include "world/cave.h"

namespace tarnwick {

bool Cave::PlaceGoblinWell(int stairsX, int stairsY) {
  if (WellX >= 0 && WellY >= 0) return false;
  // Rings of growing distance around the stairs, each read row by row from
  // the top left, so the well lands as close to the stairs as the ground allows.
  for (int d = 1; d <= WellSearchDistance; ++d) {
    for (int dy = -d; dy <= d; ++dy) {
      for (int dx = -d; dx <= d; ++dx) {
        if (std::abs(dx) != d && std::abs(dy) != d) continue;
        const int x = stairsX + dx;
        const int y = stairsY + dy;
        const Tile* tile = GetTile(x, y);
        if (tile == nullptr || !tile->Walkable || tile->Plant.has_value()) continue;
        if (hasStructure(x, y)) continue;
        WellX = x;
        WellY = y;
        return true;
      }
    }
  }
  return false;
}

}  // namespace tarnwick
