// Where the goblins build: glowstones near the cave's edge and well apart,
// beds on the first free ground; and the order in which jobs are chosen.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/colony/tasks.h"

namespace tarnwick {
namespace {

bool isSet(const CaveLayer<bool>& layer, int x, int y) {
  const auto row = layer.find(y);
  if (row == layer.end()) return false;
  const auto cell = row->second.find(x);
  return cell != row->second.end() && cell->second;
}

// Ground a glowstone or a bed can really go on: open, bare of plants and of
// every other structure, and neither the stairs nor the well. A spot where
// the building could never succeed would be chosen again and again.
bool isBuildable(const CaveSnapshot& cave, int x, int y) {
  const auto row = static_cast<std::size_t>(y);
  const auto col = static_cast<std::size_t>(x);
  if (row >= cave.Tiles.size() || col >= cave.Tiles[row].size()) return false;
  const Tile& tile = cave.Tiles[row][col];
  if (tile.Type == TileStairsUp || (x == cave.WellX && y == cave.WellY)) return false;
  return tile.Walkable && !tile.Plant.has_value() && !hasStructureAt(x, y, cave);
}

}  // namespace

bool hasStructureAt(int x, int y, const CaveSnapshot& cave) {
  if (isSet(cave.Springs, x, y) || isSet(cave.Vents, x, y) || isSet(cave.Beds, x, y) ||
      isSet(cave.Glowstones, x, y)) {
    return true;
  }
  const auto row = cave.Nests.find(y);
  return row != cave.Nests.end() && row->second.count(x) > 0;
}

point findBestGlowstonePos(const CaveSnapshot& cave) {
  std::vector<point> glowstones;
  for (const auto& [y, row] : cave.Glowstones) {
    for (const auto& [x, lit] : row) {
      if (lit) glowstones.push_back({x, y});
    }
  }
  int bestScore = -1;
  point best;
  for (int y = 0; y < cave.Height; ++y) {
    for (int x = 0; x < cave.Width; ++x) {
      if (!isBuildable(cave, x, y)) continue;
      const bool tooClose = std::any_of(glowstones.begin(), glowstones.end(), [&](const point& g) {
        return std::abs(g.x - x) + std::abs(g.y - y) < GlowstoneSpacing;
      });
      if (tooClose) continue;
      const int distToEdge = std::min({x, cave.Width - 1 - x, y, cave.Height - 1 - y});
      const int score = GlowstoneEdgeScore - distToEdge;
      // Strictly better only: among equals the first in scan order stays.
      if (score > bestScore) {
        bestScore = score;
        best = {x, y};
      }
    }
  }
  return best;
}

point findBedBuildPos(const CaveSnapshot& cave) {
  for (int y = 0; y < cave.Height; ++y) {
    for (int x = 0; x < cave.Width; ++x) {
      if (isBuildable(cave, x, y)) return {x, y};
    }
  }
  return {};
}

TaskDecision decideGoblinTask(int goblinX, int goblinY, const InventorySnapshot& inventory,
                              const CaveSnapshot& cave) {
  if (const point p = findNearestHarvestablePos(goblinX, goblinY, cave); p.x >= 0) {
    return {TaskHarvest, p.x, p.y, -1};
  }
  if (const plantableResult p = findNearestPlantablePos(goblinX, goblinY, inventory, cave);
      p.x >= 0) {
    return {TaskPlant, p.x, p.y, p.plantType};
  }
  if (const point p = findNearestUnwateredPos(goblinX, goblinY, cave); p.x >= 0) {
    return {TaskWater, p.x, p.y, -1};
  }
  if (inventory.Glowstone > 0) {
    if (const point p = findBestGlowstonePos(cave); p.x >= 0) {
      return {TaskPlaceGlowstone, p.x, p.y, -1};
    }
  }
  if (inventory.CanCraftBed) {
    if (const point p = findBedBuildPos(cave); p.x >= 0) return {TaskBuildBed, p.x, p.y, -1};
  }
  return {};
}

}  // namespace tarnwick
