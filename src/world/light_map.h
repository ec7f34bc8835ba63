// Light levels of a whole view at once. The play view needs the level of every
// cell it shows on every key press; asking cell by cell traces every light near
// each cell again and again. A light map instead walks outward from each light
// over the cells it can reach, so each light is traced once per frame. The
// levels are exactly those the per-cell queries of world/light.h answer, and
// the caches of the cave and the level are left as those queries leave them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/light.h"

namespace tarnwick::light {

// A rectangle of grid cells: columns X..X+Width-1, rows Y..Y+Height-1.
struct Region {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
};

class LightMap {
 public:
  LightMap() = default;
  explicit LightMap(Region region);
  // The region's levels cut from those of a whole grid, given row by row
  // (gridWidth to a row); the region lies on the grid.
  LightMap(Region region, const std::vector<int>& grid, int gridWidth);

  const Region& Area() const { return region_; }
  bool Contains(int x, int y) const {
    return x >= region_.X && y >= region_.Y && x < region_.X + region_.Width &&
           y < region_.Y + region_.Height;
  }
  // The level of a cell of the area (callers check Contains first).
  int At(int x, int y) const { return levels_[index(x, y)]; }
  int& At(int x, int y) { return levels_[index(x, y)]; }
  // The levels of a row of the area from cell (x, y) on.
  const int* Row(int x, int y) const { return &levels_[index(x, y)]; }
  int* Row(int x, int y) { return &levels_[index(x, y)]; }
  // Every level of the area, row by row.
  const std::vector<int>& Levels() const { return levels_; }

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y - region_.Y) * static_cast<std::size_t>(region_.Width) +
           static_cast<std::size_t>(x - region_.X);
  }

  Region region_;
  std::vector<int> levels_;
};

// The levels GetLightLevel gives for every cell of the region that lies in
// the cave (the region is cut to the grid), recorded in the cave's cache too.
LightMap CaveLightMap(Cave& cave, Region region, int playerX, int playerY, int playerLightRadius,
                      const std::vector<LightSource>& additionalLights);

// The levels GetLightLevelWithCompass gives for every cell of the region that
// lies in the level (the region is cut to the grid): cached levels where the
// level's cache holds them, fresh ones (then cached) elsewhere.
LightMap DungeonLightMap(Dungeon& dungeon, Region region, int playerX, int playerY,
                         int playerLightRadius, bool hasCompass);

// The ground of the level, one byte a cell row by row (Width to a row), as
// its unchanging light was worked out from it: a TileType, or one of
// FixedLight's codes (kGroundWithPlant: read the tile itself). Drawing a
// large level reads this instead of its tiles, twenty-four times as large.
// Null until DungeonLightMap worked that light out for the level as it is.
const std::uint8_t* ShownGround(const Dungeon& dungeon);

}  // namespace tarnwick::light
