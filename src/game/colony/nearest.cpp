// The nearest-cell searches of the goblins, scanning the cave row by row.

#include "game/colony/summoning.h"
#include "game/colony/tasks.h"
#include "world/plant_data.h"

namespace tarnwick {
namespace {

const Tile* tileAt(const CaveSnapshot& cave, int x, int y) {
  // A grid read from a damaged save may be shorter than its stated size.
  const auto row = static_cast<std::size_t>(y);
  const auto col = static_cast<std::size_t>(x);
  if (row >= cave.Tiles.size() || col >= cave.Tiles[row].size()) return nullptr;
  return &cave.Tiles[row][col];
}

}  // namespace

CaveSnapshot snapshotOf(const Cave& cave) {
  return CaveSnapshot{cave.Width,      cave.Height,       cave.Tiles,      cave.GoblinNests,
                      cave.GoblinBeds, cave.WaterSprings, cave.Irrigation, cave.Glowstones,
                      cave.WellX,      cave.WellY};
}

bool isHarvestable(const Tile& tile) {
  return tile.Plant.has_value() && tile.Plant->GrowthDone;
}

bool isThirsty(const Tile& tile) {
  return tile.Plant.has_value() && !tile.Plant->Watered && PlantData[tile.Plant->Type].WaterNeeded;
}

bool isSowable(const Tile& tile, TileType requiredTile) {
  return !tile.Plant.has_value() && tile.Type == requiredTile && tile.Walkable;
}

int mostPlentifulSeed(const std::map<int, int>& seeds) {
  int best = -1;
  int bestCount = 0;
  for (const auto& [kind, count] : seeds) {
    if (count > bestCount) {
      best = kind;
      bestCount = count;
    }
  }
  return best;
}

point findNearestTilePos(int fromX, int fromY, const CaveSnapshot& cave,
                         const TilePredicate& predicate) {
  int minDist = MaxSearchDistance;
  point result;
  for (int y = 0; y < cave.Height; ++y) {
    for (int x = 0; x < cave.Width; ++x) {
      const int d = manhattanDistance(x, y, fromX, fromY);
      if (d >= minDist) continue;
      const Tile* tile = tileAt(cave, x, y);
      if (tile == nullptr || !predicate(x, y, *tile)) continue;
      if (d <= NearEnoughDistance) return {x, y};
      result = {x, y};
      minDist = d;
    }
  }
  return result;
}

point findNearestHarvestablePos(int fromX, int fromY, const CaveSnapshot& cave) {
  return findNearestTilePos(fromX, fromY, cave,
                            [](int, int, const Tile& tile) { return isHarvestable(tile); });
}

point findNearestUnwateredPos(int fromX, int fromY, const CaveSnapshot& cave) {
  return findNearestTilePos(fromX, fromY, cave,
                            [](int, int, const Tile& tile) { return isThirsty(tile); });
}

// Only the kind with the most seeds is tried: when no ground suits it the
// goblins sow nothing, even if another kind would fit somewhere.
plantableResult findNearestPlantablePos(int fromX, int fromY, const InventorySnapshot& inventory,
                                        const CaveSnapshot& cave) {
  const int kind = mostPlentifulSeed(inventory.Seeds);
  if (kind < 0) return {};
  const TileType required = PlantData[kind].RequiredTile;
  const point at = findNearestTilePos(fromX, fromY, cave, [required](int, int, const Tile& tile) {
    return isSowable(tile, required);
  });
  if (at.x < 0) return {};
  return {at.x, at.y, kind};
}

}  // namespace tarnwick
