// Helpers shared by the dungeon tests: walking a level's floor and comparing
// two levels cell by cell.
#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "world/dungeon.h"

namespace tarnwick::testing_support {

// Whether (tx, ty) can be reached from (sx, sy) by steps between walkable
// cells that share a side.
inline bool IsReachable(const Dungeon& d, int sx, int sy, int tx, int ty) {
  if (!d.IsWalkable(sx, sy)) return false;
  std::vector<std::vector<bool>> seen(static_cast<std::size_t>(d.Height),
                                      std::vector<bool>(static_cast<std::size_t>(d.Width)));
  std::deque<std::pair<int, int>> queue{{sx, sy}};
  seen[static_cast<std::size_t>(sy)][static_cast<std::size_t>(sx)] = true;
  constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  while (!queue.empty()) {
    const auto [x, y] = queue.front();
    queue.pop_front();
    if (x == tx && y == ty) return true;
    for (const auto& step : kSteps) {
      const int nx = x + step[0];
      const int ny = y + step[1];
      if (!d.IsWalkable(nx, ny)) continue;
      auto&& seenRow = seen[static_cast<std::size_t>(ny)];
      if (seenRow[static_cast<std::size_t>(nx)]) continue;
      seenRow[static_cast<std::size_t>(nx)] = true;
      queue.emplace_back(nx, ny);
    }
  }
  return false;
}

// Cells of the grid holding the given ground.
inline std::vector<std::pair<int, int>> CellsOf(const Dungeon& d, TileType type) {
  std::vector<std::pair<int, int>> cells;
  for (int y = 0; y < d.Height; ++y) {
    for (int x = 0; x < d.Width; ++x) {
      if (d.GetTile(x, y)->Type == type) cells.emplace_back(x, y);
    }
  }
  return cells;
}

// The grounds of the grid, row by row.
inline std::vector<std::vector<TileType>> Grounds(const Dungeon& d) {
  std::vector<std::vector<TileType>> grounds;
  for (const auto& row : d.Tiles) {
    auto& out = grounds.emplace_back();
    for (const Tile& tile : row) out.push_back(tile.Type);
  }
  return grounds;
}

// A level of solid rock with a rectangle of stone floor cut into it, for
// tests that place things by hand.
inline Dungeon FloorLevel(int width, int height, int level = 10) {
  Dungeon d;
  d.Width = width;
  d.Height = height;
  d.Level = level;
  d.Tiles.assign(static_cast<std::size_t>(height),
                 std::vector<Tile>(static_cast<std::size_t>(width), NewTile(TileWall)));
  for (int y = 1; y < height - 1; ++y) {
    for (int x = 1; x < width - 1; ++x) {
      d.Tiles[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = NewTile(TileStone);
    }
  }
  return d;
}

}  // namespace tarnwick::testing_support
