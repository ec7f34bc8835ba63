#include "world/light_map.h"

#include <algorithm>
#include <iterator>

#include "world/cave.h"
#include "world/dungeon.h"
#include "world/light_trace.h"

namespace tarnwick::light {

LightMap::LightMap(Region region)
    : region_(region),
      levels_(static_cast<std::size_t>(std::max(region.Width, 0)) *
              static_cast<std::size_t>(std::max(region.Height, 0))) {}

namespace {

// The part of a region that lies on a grid of the given size.
Region clipToGrid(Region region, int gridWidth, int gridHeight) {
  const int left = std::max(region.X, 0);
  const int top = std::max(region.Y, 0);
  const int right = std::min(region.X + region.Width, gridWidth);
  const int bottom = std::min(region.Y + region.Height, gridHeight);
  return Region{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

// The tile of a cell of the grid (x, y >= 0), or null when the rows hold no
// such tile: a grid read from a damaged save may be shorter than its stated
// size, and a missing tile blocks and shows nothing. Inline, unlike GetTile,
// because every cell of the grid is asked on every frame.
const Tile* tileAt(const std::vector<std::vector<Tile>>& tiles, int x, int y) {
  const auto row = static_cast<std::size_t>(y);
  const auto column = static_cast<std::size_t>(x);
  if (row >= tiles.size() || column >= tiles[row].size()) return nullptr;
  return &tiles[row][column];
}

using CacheRow = std::map<int, int>;

// Stores a level for a cell the row does not hold yet, right before `hint`;
// gives the position after it, where the next cell of the row belongs.
CacheRow::iterator addAfter(CacheRow& row, CacheRow::iterator hint, int x, int level) {
  return std::next(row.emplace_hint(hint, x, level));
}

// Starts the cache afresh when the viewer changed, as Invalidate does, but
// keeps the entries inside the area, since every caller overwrites all of
// them right away: a step of the player would otherwise free thousands of
// entries and allocate them again. Gives whether the cache was started afresh.
bool startAfresh(LightCache& cache, const Region& area, int playerX, int playerY, int radius,
                 bool compass) {
  if (!cache.ShouldInvalidate(playerX, playerY, radius, compass)) return false;
  if (area.Width == 0 || area.Height == 0) {
    cache.Invalidate(playerX, playerY, radius, compass);
    return true;
  }
  auto& rows = cache.cache;
  rows.erase(rows.begin(), rows.lower_bound(area.Y));
  rows.erase(rows.lower_bound(area.Y + area.Height), rows.end());
  for (auto& [y, row] : rows) {
    row.erase(row.begin(), row.lower_bound(area.X));
    row.erase(row.lower_bound(area.X + area.Width), row.end());
  }
  cache.playerX = playerX;
  cache.playerY = playerY;
  cache.radius = radius;
  cache.compass = compass;
  return true;
}

// Records every level of the map in a light cache, row by row, in column
// order so each insertion lands right after the previous one.
void recordAll(const LightMap& map, LightCache& cache) {
  const Region& area = map.Area();
  for (int y = area.Y; y < area.Y + area.Height; ++y) {
    CacheRow& row = cache.cache[y];
    auto hint = row.lower_bound(area.X);
    for (int x = area.X; x < area.X + area.Width; ++x) {
      if (hint != row.end() && hint->first == x) {
        hint->second = map.At(x, y);
        ++hint;
      } else {
        hint = addAfter(row, hint, x, map.At(x, y));
      }
    }
  }
}

}  // namespace

LightMap CaveLightMap(Cave& cave, Region region, int playerX, int playerY, int playerLightRadius,
                      const std::vector<LightSource>& additionalLights) {
  LightMap map(clipToGrid(region, cave.Width, cave.Height));
  const Region& area = map.Area();
  startAfresh(cave.lightCache, area, playerX, playerY, playerLightRadius, false);
  if (area.Width == 0 || area.Height == 0) return map;

  const WallGrid walls(cave.Width, cave.Height, [&cave](int x, int y) {
    const Tile* tile = tileAt(cave.Tiles, x, y);
    return tile != nullptr && tile->Type == TileWall;
  });

  spreadLight(map, walls, playerX, playerY, playerLightRadius, kNoWindow);
  for (const LightSource& source : additionalLights) {
    spreadLight(map, walls, source.X, source.Y, source.Radius, kNoWindow);
  }

  // Fixed lights can only reach the area from within the search window.
  const Region reach =
      clipToGrid(Region{area.X - kSearchWindow, area.Y - kSearchWindow,
                        area.Width + 2 * kSearchWindow, area.Height + 2 * kSearchWindow},
                 cave.Width, cave.Height);
  for (int y = reach.Y; y < reach.Y + reach.Height; ++y) {
    const auto glowRow = cave.Glowstones.find(y);
    for (int x = reach.X; x < reach.X + reach.Width; ++x) {
      const Tile* tile = tileAt(cave.Tiles, x, y);
      const bool plantMayShine =
          tile != nullptr && tile->Plant.has_value() && tile->Plant->GrowthDone;
      bool glowstone = false;
      if (glowRow != cave.Glowstones.end()) {
        const auto cell = glowRow->second.find(x);
        glowstone = cell != glowRow->second.end() && cell->second;
      }
      if (!plantMayShine && !glowstone) continue;
      spreadLight(map, walls, x, y, CaveFixedRadius(cave, x, y), kSearchWindow);
    }
  }

  recordAll(map, cave.lightCache);
  return map;
}

namespace {

// Fresh levels of every cell of the area, as GetLightLevelWithCompass would
// work them out with an empty cache.
LightMap freshDungeonLevels(const Dungeon& dungeon, const Region& area, int playerX, int playerY,
                            int playerLightRadius, bool hasCompass) {
  LightMap map(area);
  const WallGrid walls(dungeon.Width, dungeon.Height, [&dungeon](int x, int y) {
    const Tile* tile = tileAt(dungeon.Tiles, x, y);
    return tile != nullptr && tile->Type == TileWall;
  });

  spreadLight(map, walls, playerX, playerY, playerLightRadius, kNoWindow);

  // The compass only lights stairs the player's own light left dark; the
  // fixed lights below may still outshine it.
  if (hasCompass) {
    for (int y = area.Y; y < area.Y + area.Height; ++y) {
      for (int x = area.X; x < area.X + area.Width; ++x) {
        const Tile* tile = tileAt(dungeon.Tiles, x, y);
        int& level = map.At(x, y);
        if (level == 0 && tile != nullptr &&
            (tile->Type == TileStairsUp || tile->Type == TileStairsDown)) {
          level = kCompassStairsLevel;
        }
      }
    }
  }

  for (auto row = dungeon.LightSources.lower_bound(std::max(area.Y - kSearchWindow, 0));
       row != dungeon.LightSources.end() &&
       row->first <= std::min(area.Y + area.Height - 1 + kSearchWindow, dungeon.Height - 1);
       ++row) {
    for (auto cell = row->second.lower_bound(std::max(area.X - kSearchWindow, 0));
         cell != row->second.end() &&
         cell->first <= std::min(area.X + area.Width - 1 + kSearchWindow, dungeon.Width - 1);
         ++cell) {
      spreadLight(map, walls, cell->first, row->first, cell->second, kSearchWindow);
    }
  }
  return map;
}

}  // namespace

LightMap DungeonLightMap(Dungeon& dungeon, Region region, int playerX, int playerY,
                         int playerLightRadius, bool hasCompass) {
  LightCache& cache = dungeon.lightCache;
  LightMap map(clipToGrid(region, dungeon.Width, dungeon.Height));
  const Region& area = map.Area();
  // After a step nothing counts as cached; the entries kept are overwritten.
  const bool afresh = startAfresh(cache, area, playerX, playerY, playerLightRadius, hasCompass);
  if (area.Width == 0 || area.Height == 0) return map;
  auto indexOf = [&area](int x, int y) {
    return static_cast<std::size_t>(y - area.Y) * static_cast<std::size_t>(area.Width) +
           static_cast<std::size_t>(x - area.X);
  };

  // Cached levels win, exactly as the per-cell query answers from its cache.
  std::vector<std::uint8_t> known(static_cast<std::size_t>(area.Width) *
                                  static_cast<std::size_t>(area.Height));
  bool anyMissing = afresh;
  for (int y = area.Y; y < area.Y + area.Height && !afresh; ++y) {
    const auto row = cache.cache.find(y);
    for (int x = area.X; x < area.X + area.Width; ++x) {
      if (row != cache.cache.end()) {
        if (const auto cell = row->second.find(x); cell != row->second.end()) {
          map.At(x, y) = cell->second;
          known[indexOf(x, y)] = 1;
          continue;
        }
      }
      anyMissing = true;
    }
  }
  if (!anyMissing) return map;

  const LightMap fresh =
      freshDungeonLevels(dungeon, area, playerX, playerY, playerLightRadius, hasCompass);
  for (int y = area.Y; y < area.Y + area.Height; ++y) {
    CacheRow& row = cache.cache[y];
    auto hint = row.lower_bound(area.X);
    for (int x = area.X; x < area.X + area.Width; ++x) {
      const bool isKnown = known[indexOf(x, y)] != 0;
      if (!isKnown) map.At(x, y) = fresh.At(x, y);
      if (hint != row.end() && hint->first == x) {
        if (!isKnown) hint->second = fresh.At(x, y);
        ++hint;
      } else {
        hint = addAfter(row, hint, x, fresh.At(x, y));
      }
    }
  }
  return map;
}

}  // namespace tarnwick::light
