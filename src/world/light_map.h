// Light levels of a whole view at once. The play view needs the level of every
// cell it shows on every key press; asking cell by cell traces every light near
// each cell again and again. A light map instead walks outward from each light
// over the cells it can reach, so each light is traced once per frame. The
// levels are exactly those the per-cell queries of world/light.h answer, and
// the caches of the cave and the level are left as those queries leave them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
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
  // (gridWidth to a row); the region lies on the grid. The grid's levels
  // never change under this generation (not 0), so that a row nothing was
  // written on since is known to hold them without being read.
  LightMap(Region region, const std::vector<int>& grid, int gridWidth,
           std::uint64_t gridGeneration);

  const Region& Area() const { return region_; }
  bool Contains(int x, int y) const {
    return x >= region_.X && y >= region_.Y && x < region_.X + region_.Width &&
           y < region_.Y + region_.Height;
  }
  // The level of a cell of the area (callers check Contains first).
  int At(int x, int y) const { return levels_[index(x, y)]; }
  int& At(int x, int y) {
    written(x, x + 1, y);
    return levels_[index(x, y)];
  }
  // The levels of a row of the area from cell (x, y) on.
  const int* Row(int x, int y) const { return &levels_[index(x, y)]; }
  int* Row(int x, int y) {
    written(x, region_.X + region_.Width, y);
    return &levels_[index(x, y)];
  }
  // Every level of the area, row by row.
  const std::vector<int>& Levels() const { return levels_; }

  // The generation of the grid the levels were cut from, 0 when they were not.
  std::uint64_t GridGeneration() const { return gridGeneration_; }
  // The columns [first, end) of row y of the area that may have been written
  // since the levels were cut from the grid (every write goes through At or
  // Row); the rest of the row holds just what was cut. Empty (first == end)
  // when nothing was written on the row; only for levels cut from a grid.
  std::pair<int, int> WrittenColumns(int y) const {
    return writtenColumns_[static_cast<std::size_t>(y - region_.Y)];
  }

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y - region_.Y) * static_cast<std::size_t>(region_.Width) +
           static_cast<std::size_t>(x - region_.X);
  }
  void written(int first, int end, int y) {
    if (gridGeneration_ == 0) return;
    auto& [rowFirst, rowEnd] = writtenColumns_[static_cast<std::size_t>(y - region_.Y)];
    if (rowFirst == rowEnd) {
      rowFirst = first;
      rowEnd = end;
    } else {
      rowFirst = std::min(rowFirst, first);
      rowEnd = std::max(rowEnd, end);
    }
  }

  Region region_;
  std::vector<int> levels_;
  std::uint64_t gridGeneration_ = 0;
  std::vector<std::pair<int, int>> writtenColumns_;  // one a row, for levels cut from a grid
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
// The generation is that of the fixed light, whose levels a light map of the
// level is cut from: neither changes while it stands.
struct ShownGroundRows {
  const std::uint8_t* kinds = nullptr;  // null until DungeonLightMap worked
                                        // that light out for the level as it is
  std::uint64_t generation = 0;
};
ShownGroundRows ShownGround(const Dungeon& dungeon);

}  // namespace tarnwick::light
