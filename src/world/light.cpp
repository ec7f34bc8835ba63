/*
 * Works out the light level of single cells, in the cave and on dungeon levels. Each query first
 * renews the cache key for the player's cell and radius, then keeps the strongest of the player's
 * light and the others in reach, and records the result. Lights do not add up. The cave query
 * recomputes every time, while the dungeon query returns a cached level if there is one, so its
 * key also includes the compass.
 */
#include "world/light.h"

#include <algorithm>

#include "world/cave.h"
#include "world/dungeon.h"
#include "world/light_trace.h"
#include "world/plant_data.h"

namespace tarnwick {

namespace light {

int CaveFixedRadius(const Cave& cave, int x, int y) {
  int radius = cave.HasGlowstone(x, y) ? GlowstoneLightRadius : 0;
  if (const Tile* tile = cave.GetTile(x, y); tile != nullptr && tile->Plant.has_value()) {
    const Plant& plant = *tile->Plant;
    const int plantRadius = PlantData[plant.Type].LightRadius;
    // A grown glowing plant replaces the glowstone's radius even when its own is smaller; an
    // unfinished or dark plant leaves it alone.
    if (plant.GrowthDone && plantRadius > 0) radius = plantRadius;
  }
  return radius;
}

}  // namespace light

namespace {

// A cell of the cave blocks light when its tile is a wall.
auto caveWalls(const Cave& cave) {
  // The lambda holds the cave by reference, so it must not outlive the call that uses it.
  return [&cave](int x, int y) {
    const Tile* tile = cave.GetTile(x, y);
    return tile != nullptr && tile->Type == TileWall;
  };
}

// The same for a dungeon level.
auto dungeonWalls(const Dungeon& dungeon) {
  return [&dungeon](int x, int y) {
    const Tile* tile = dungeon.GetTile(x, y);
    return tile != nullptr && tile->Type == TileWall;
  };
}

}  // namespace

// The order of the points matters, as only the first is tested for a wall; callers here pass the
// light first.
bool hasLineOfSight(const Cave& cave, int x1, int y1, int x2, int y2) {
  return light::traceLineOfSight(caveWalls(cave), x1, y1, x2, y2);
}

bool hasLineOfSight(const Dungeon& dungeon, int x1, int y1, int x2, int y2) {
  return light::traceLineOfSight(dungeonWalls(dungeon), x1, y1, x2, y2);
}

int GetLightLevel(Cave& cave, int x, int y, int playerX, int playerY, int playerLightRadius,
                  const std::vector<light::LightSource>& additionalLights) {
  if (cave.lightCache.ShouldInvalidate(playerX, playerY, playerLightRadius)) {
    cave.lightCache.Invalidate(playerX, playerY, playerLightRadius);
  }
  cave.lightCache.cache.Cover(0, 0, cave.Width, cave.Height);

  int level = 0;
  const int playerDistance = light::Distance(playerX, playerY, x, y);
  // The cheap distance test runs before the walk. Radius 6 at distance 4 gives level 2; at
  // distance 6 the cell is reached, but at level 0.
  if (playerLightRadius >= playerDistance && hasLineOfSight(cave, playerX, playerY, x, y)) {
    level = light::LevelAt(playerLightRadius, playerDistance);
  }

  // Carried lights are few and may be anywhere, so each one is looked at.
  for (const light::LightSource& source : additionalLights) {
    const int d = light::Distance(source.X, source.Y, x, y);
    // Only a light that would beat the current level is worth tracing.
    if (source.Radius >= d && light::LevelAt(source.Radius, d) > level &&
        hasLineOfSight(cave, source.X, source.Y, x, y)) {
      level = light::LevelAt(source.Radius, d);
    }
  }

  // Clamping keeps the scan on the grid: for x = 3 it starts at column 0 instead of -7. At most 21
  // by 21 cells are visited.
  const int top = std::max(0, y - light::kSearchWindow);
  const int bottom = std::min(cave.Height - 1, y + light::kSearchWindow);
  const int left = std::max(0, x - light::kSearchWindow);
  const int right = std::min(cave.Width - 1, x + light::kSearchWindow);
  for (int py = top; py <= bottom; ++py) {
    for (int px = left; px <= right; ++px) {
      const int radius = light::CaveFixedRadius(cave, px, py);
      if (radius <= 0) continue;
      const int d = light::Distance(px, py, x, y);
      if (radius >= d && light::LevelAt(radius, d) > level && hasLineOfSight(cave, px, py, x, y)) {
        level = light::LevelAt(radius, d);
      }
    }
  }

  cave.lightCache.Set(x, y, level);
  return level;
}

int GetLightLevelWithCompass(Dungeon& dungeon, int x, int y, int playerX, int playerY,
                             int playerLightRadius, bool hasCompass) {
  LightCache& cache = dungeon.lightCache;
  // The compass belongs to the key: finding it lights the stairs at once,
  // without waiting for the next step.
  if (cache.ShouldInvalidate(playerX, playerY, playerLightRadius, hasCompass)) {
    cache.Invalidate(playerX, playerY, playerLightRadius, hasCompass);
  }
  // This must follow the key check, or a level from the player's previous cell could be returned.
  // A cached 0 is also an answer.
  if (const auto cached = cache.Get(x, y)) return *cached;
  cache.cache.Cover(0, 0, dungeon.Width, dungeon.Height);

  int level = 0;
  const int playerDistance = light::Distance(playerX, playerY, x, y);
  if (playerLightRadius >= playerDistance && hasLineOfSight(dungeon, playerX, playerY, x, y)) {
    level = light::LevelAt(playerLightRadius, playerDistance);
  }

  // Runs after the player's light and before the fixed ones, so a fixed light must exceed 3 to
  // replace it: radius 5 at distance 1 gives 4 and wins, at distance 3 it gives 2 and loses.
  if (hasCompass && level == 0) {
    if (const Tile* tile = dungeon.GetTile(x, y);
        tile != nullptr && (tile->Type == TileStairsUp || tile->Type == TileStairsDown)) {
      level = light::kCompassStairsLevel;
    }
  }

  const int top = std::max(0, y - light::kSearchWindow);
  const int bottom = std::min(dungeon.Height - 1, y + light::kSearchWindow);
  const int left = std::max(0, x - light::kSearchWindow);
  const int right = std::min(dungeon.Width - 1, x + light::kSearchWindow);
  // The light map is keyed by row, then column, both sorted, so lower_bound jumps to the window
  // and only actual entries are visited, not every cell.
  for (auto row = dungeon.LightSources.lower_bound(top);
       row != dungeon.LightSources.end() && row->first <= bottom; ++row) {
    const int py = row->first;
    for (auto cell = row->second.lower_bound(left);
         cell != row->second.end() && cell->first <= right; ++cell) {
      const int px = cell->first;
      const int radius = cell->second;
      if (radius <= 0) continue;
      const int d = light::Distance(px, py, x, y);
      if (radius >= d && light::LevelAt(radius, d) > level &&
          hasLineOfSight(dungeon, px, py, x, y)) {
        level = light::LevelAt(radius, d);
      }
    }
  }

  cache.Set(x, y, level);
  return level;
}

}  // namespace tarnwick
