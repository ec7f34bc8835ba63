#include "world/light_map.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "world/cave.h"
#include "world/dungeon.h"
#include "world/light_trace.h"

namespace tarnwick::light {

LightMap::LightMap(Region region)
    : region_(region),
      levels_(static_cast<std::size_t>(std::max(region.Width, 0)) *
              static_cast<std::size_t>(std::max(region.Height, 0))) {}

LightMap::LightMap(Region region, const std::vector<int>& grid, int gridWidth,
                   std::uint64_t gridGeneration)
    : region_(region) {
  if (region.Width <= 0 || region.Height <= 0) return;
  gridGeneration_ = gridGeneration;
  writtenColumns_.assign(static_cast<std::size_t>(region.Height), {0, 0});
  levels_.reserve(static_cast<std::size_t>(region.Width) * static_cast<std::size_t>(region.Height));
  for (int y = region.Y; y < region.Y + region.Height; ++y) {
    const auto from =
        grid.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) *
                                                       static_cast<std::size_t>(gridWidth) +
                                                   static_cast<std::size_t>(region.X));
    levels_.insert(levels_.end(), from, from + region.Width);
  }
}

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

// Records every level of the map in a light cache.
void recordAll(const LightMap& map, LightCache& cache) {
  const Region& area = map.Area();
  cache.cache.Cover(area.X, area.Y, area.Width, area.Height);
  for (int y = area.Y; y < area.Y + area.Height; ++y) {
    for (int x = area.X; x < area.X + area.Width; ++x) cache.cache.Set(x, y, map.At(x, y));
  }
}

}  // namespace

LightMap CaveLightMap(Cave& cave, Region region, int playerX, int playerY, int playerLightRadius,
                      const std::vector<LightSource>& additionalLights) {
  LightMap map(clipToGrid(region, cave.Width, cave.Height));
  const Region& area = map.Area();
  if (cave.lightCache.ShouldInvalidate(playerX, playerY, playerLightRadius)) {
    cave.lightCache.Invalidate(playerX, playerY, playerLightRadius);
  }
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

bool isStairs(const Tile& tile) {
  return tile.Type == TileStairsUp || tile.Type == TileStairsDown;
}

// The rows of the grid, where their tiles lie and how many they hold.
std::vector<std::pair<const void*, std::size_t>> gridRows(const Dungeon& dungeon) {
  std::vector<std::pair<const void*, std::size_t>> rows;
  rows.reserve(dungeon.Tiles.size());
  for (const std::vector<Tile>& row : dungeon.Tiles) rows.emplace_back(row.data(), row.size());
  return rows;
}

// Whether the grid is still the one the fixed light was worked out from: the
// same size and the same rows, where they lay. A row per comparison, so it is
// asked on every frame.
bool sameGrid(const Dungeon& dungeon, const FixedLight& fixed) {
  if (fixed.width != dungeon.Width || fixed.height != dungeon.Height) return false;
  if (fixed.rows.size() != dungeon.Tiles.size()) return false;
  for (std::size_t y = 0; y < fixed.rows.size(); ++y) {
    const std::vector<Tile>& row = dungeon.Tiles[y];
    if (fixed.rows[y] != std::pair<const void*, std::size_t>{row.data(), row.size()}) return false;
  }
  return true;
}

// Whether the level's walls, stairs and kinds of ground are still those its
// fixed light was worked out from, cell by cell. Too slow for every frame; builds with
// assertions check with it that no code changed the ground of a level shown
// without saying so.
[[maybe_unused]] bool sameGround(const Dungeon& dungeon, const FixedLight& fixed) {
  std::size_t cell = 0;
  std::size_t stairs = 0;
  for (int y = 0; y < fixed.height; ++y) {
    const auto rowIndex = static_cast<std::size_t>(y);
    const std::vector<Tile>* row =
        rowIndex < dungeon.Tiles.size() ? &dungeon.Tiles[rowIndex] : nullptr;
    const int present = row == nullptr ? 0 : std::min(static_cast<int>(row->size()), fixed.width);
    for (int x = 0; x < fixed.width; ++x, ++cell) {
      // Cells a damaged grid lacks were taken as open ground.
      const Tile* tile = x < present ? &(*row)[static_cast<std::size_t>(x)] : nullptr;
      const TileType type = tile != nullptr ? tile->Type : TileStone;
      if ((type == TileWall ? 1 : 0) != fixed.walls[cell]) return false;
      if (tile != nullptr && !tile->Plant.has_value() && type >= TileStone &&
          type <= TileStairsDown && fixed.ground[cell] != static_cast<std::uint8_t>(type)) {
        return false;
      }
      if (type == TileStairsUp || type == TileStairsDown) {
        if (stairs >= fixed.stairs.size() || fixed.stairs[stairs] != std::pair{x, y}) return false;
        ++stairs;
      }
    }
  }
  return stairs == fixed.stairs.size();
}

// Works out the level's fixed light afresh: its walls, its stairs and the best
// level its fixed lights give each cell.
void buildFixedLight(const Dungeon& dungeon, FixedLight& fixed) {
  fixed.width = std::max(dungeon.Width, 0);
  fixed.height = std::max(dungeon.Height, 0);
  const std::size_t cells =
      static_cast<std::size_t>(fixed.width) * static_cast<std::size_t>(fixed.height);
  fixed.walls.assign(cells, 0);
  fixed.ground.assign(cells, TileStone);
  fixed.stairs.clear();
  for (int y = 0; y < fixed.height; ++y) {
    for (int x = 0; x < fixed.width; ++x) {
      const Tile* tile = tileAt(dungeon.Tiles, x, y);
      if (tile == nullptr) continue;
      const std::size_t cell = static_cast<std::size_t>(y) * static_cast<std::size_t>(fixed.width) +
                               static_cast<std::size_t>(x);
      if (tile->Type == TileWall) fixed.walls[cell] = 1;
      const bool known = tile->Type >= TileStone && tile->Type <= TileStairsDown;
      fixed.ground[cell] = tile->Plant.has_value() ? FixedLight::kGroundWithPlant
                           : known                 ? static_cast<std::uint8_t>(tile->Type)
                                                   : FixedLight::kGroundUnknown;
      if (isStairs(*tile)) fixed.stairs.emplace_back(x, y);
    }
  }
  fixed.lights = dungeon.LightSources;
  fixed.rows = gridRows(dungeon);

  LightMap levels(Region{0, 0, fixed.width, fixed.height});
  const WallView walls(fixed.walls.data(), fixed.width, fixed.height);
  // Only lights on the grid count: a cell looks for them within its window.
  for (auto row = fixed.lights.lower_bound(0);
       row != fixed.lights.end() && row->first < fixed.height; ++row) {
    for (auto cell = row->second.lower_bound(0);
         cell != row->second.end() && cell->first < fixed.width; ++cell) {
      spreadLight(levels, walls, cell->first, row->first, cell->second, kSearchWindow);
    }
  }
  fixed.levels.assign(levels.Levels().begin(), levels.Levels().end());
  // A generation no other fixed light of this run had, so that what was cut
  // from one is never taken for what was cut from another.
  static std::uint64_t lastGeneration = 0;
  fixed.generation = ++lastGeneration;
}

// The level's fixed light, worked out again when the level changed since.
const FixedLight& fixedLight(const Dungeon& dungeon, FixedLight& fixed) {
  if (!sameGrid(dungeon, fixed) || fixed.lights != dungeon.LightSources) {
    buildFixedLight(dungeon, fixed);
  }
  assert(sameGround(dungeon, fixed) && "the ground of a level shown changed unannounced");
  return fixed;
}

// Fresh levels of every cell of the area, as GetLightLevelWithCompass would
// work them out with an empty cache: the fixed lights' levels, kept from step
// to step, with the player's light and the compass worked out anew.
LightMap freshDungeonLevels(const Dungeon& dungeon, FixedLight& cached, const Region& area,
                            int playerX, int playerY, int playerLightRadius, bool hasCompass) {
  const FixedLight& fixed = fixedLight(dungeon, cached);
  LightMap map(area, fixed.levels, fixed.width, fixed.generation);

  const WallView walls(fixed.walls.data(), fixed.width, fixed.height);
  spreadLight(map, walls, playerX, playerY, playerLightRadius, kNoWindow);

  // The compass only lights stairs the player's own light left dark; the
  // fixed lights may still outshine it.
  if (hasCompass) {
    for (const auto& [x, y] : fixed.stairs) {
      if (!map.Contains(x, y)) continue;
      const int d = Distance(playerX, playerY, x, y);
      const bool playerLit = playerLightRadius >= d && LevelAt(playerLightRadius, d) > 0 &&
                             traceLineOfSight(walls, playerX, playerY, x, y);
      if (!playerLit && std::as_const(map).At(x, y) < kCompassStairsLevel) {
        map.At(x, y) = kCompassStairsLevel;
      }
    }
  }
  return map;
}

}  // namespace

ShownGroundRows ShownGround(const Dungeon& dungeon) {
  const FixedLight& fixed = dungeon.lightCache.fixed;
  if (fixed.ground.empty() || !sameGrid(dungeon, fixed)) return {};
  return {fixed.ground.data(), fixed.generation};
}

LightMap DungeonLightMap(Dungeon& dungeon, Region region, int playerX, int playerY,
                         int playerLightRadius, bool hasCompass) {
  LightCache& cache = dungeon.lightCache;
  const Region area = clipToGrid(region, dungeon.Width, dungeon.Height);
  // After a step nothing counts as cached.
  if (cache.ShouldInvalidate(playerX, playerY, playerLightRadius, hasCompass)) {
    cache.Invalidate(playerX, playerY, playerLightRadius, hasCompass);
  }
  if (area.Width == 0 || area.Height == 0) return LightMap(area);

  // After a step every level is fresh, and is kept as it stands.
  if (cache.cache.empty()) {
    LightMap fresh = freshDungeonLevels(dungeon, cache.fixed, area, playerX, playerY,
                                        playerLightRadius, hasCompass);
    cache.cache.Replace(area.X, area.Y, area.Width, area.Height, fresh.Levels());
    return fresh;
  }

  // Cached levels win, exactly as the per-cell query answers from its cache.
  LightMap map(area);
  bool anyMissing = false;
  for (int y = area.Y; y < area.Y + area.Height && !anyMissing; ++y) {
    anyMissing = !cache.cache.ReadRow(area.X, y, area.Width, map.Row(area.X, y));
  }
  if (!anyMissing) return map;

  const LightMap fresh = freshDungeonLevels(dungeon, cache.fixed, area, playerX, playerY,
                                            playerLightRadius, hasCompass);
  cache.cache.Cover(area.X, area.Y, area.Width, area.Height);
  for (int y = area.Y; y < area.Y + area.Height; ++y) {
    cache.cache.MergeRow(area.X, y, area.Width, fresh.Row(area.X, y), map.Row(area.X, y));
  }
  return map;
}

}  // namespace tarnwick::light
