// The line-of-sight walk shared by the per-cell light queries and the light
// maps. Kept in one place so that both answer with exactly the same cells.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "world/light_map.h"

namespace tarnwick::light {

// Bresenham walk from (x1, y1) toward (x2, y2). isWall(x, y) is asked for
// every cell on the way, the start included and the target excluded.
template <class IsWall>
bool traceLineOfSight(const IsWall& isWall, int x1, int y1, int x2, int y2) {
  const int dx = x2 > x1 ? x2 - x1 : x1 - x2;
  const int dy = y2 > y1 ? y2 - y1 : y1 - y2;
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int err = dx - dy;
  int x = x1;
  int y = y1;
  while (x != x2 || y != y2) {
    if (isWall(x, y)) return false;
    const int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
  return true;
}

// The walls of a grid as a flat array, so a frame's many walks read one byte
// per step instead of a whole tile. Cells outside the grid never block.
class WallGrid {
 public:
  template <class IsWallTile>
  WallGrid(int width, int height, const IsWallTile& isWallTile)
      : width_(width > 0 ? width : 0),
        height_(height > 0 ? height : 0),
        cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) cells_[index(x, y)] = isWallTile(x, y) ? 1 : 0;
    }
  }

  bool operator()(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return cells_[index(x, y)] != 0;
  }

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_;
  int height_;
  std::vector<std::uint8_t> cells_;
};

// Walls already laid out flat, one byte per cell row by row, read in place.
class WallView {
 public:
  WallView(const std::uint8_t* cells, int width, int height)
      : cells_(cells), width_(width), height_(height) {}

  bool operator()(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                  static_cast<std::size_t>(x)] != 0;
  }

 private:
  const std::uint8_t* cells_;
  int width_;
  int height_;
};

// No window: the light is followed as far as its radius reaches.
inline constexpr int kNoWindow = -1;

// Spreads one light of the given radius over the cells of the map it reaches
// with line of sight; each cell keeps the better of its level and this light's.
// With a window, only cells at most that many columns and rows away are
// touched, as the per-cell queries look for fixed lights only that far.
template <class IsWall>
void spreadLight(LightMap& map, const IsWall& isWall, int sourceX, int sourceY, int radius,
                 int window) {
  if (radius <= 0) return;  // a level of 0 or less never beats the dark
  const Region& area = map.Area();
  int reachY = radius;
  if (window != kNoWindow) reachY = std::min(reachY, window);
  const int top = std::max(sourceY - reachY, area.Y);
  const int bottom = std::min(sourceY + reachY, area.Y + area.Height - 1);
  for (int y = top; y <= bottom; ++y) {
    const int rowDistance = y > sourceY ? y - sourceY : sourceY - y;
    int reachX = radius - rowDistance;
    if (window != kNoWindow) reachX = std::min(reachX, window);
    const int left = std::max(sourceX - reachX, area.X);
    const int right = std::min(sourceX + reachX, area.X + area.Width - 1);
    for (int x = left; x <= right; ++x) {
      const int distance = rowDistance + (x > sourceX ? x - sourceX : sourceX - x);
      const int level = radius - distance;
      // Read first: a row only this light's weaker levels reach is left as it was.
      if (level > std::as_const(map).At(x, y) && traceLineOfSight(isWall, sourceX, sourceY, x, y)) {
        map.At(x, y) = level;
      }
    }
  }
}

}  // namespace tarnwick::light
