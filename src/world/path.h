// The shortest way over a grid by single steps left, down, up and right: the
// moves the player makes. Travel walks it one ordinary step at a time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

namespace tarnwick {

using GridCell = std::pair<int, int>;  // column, row

// The cells of a width by height grid laid out row by row in one array.
struct GridLayout {
  int width;
  int height;
  bool Inside(GridCell c) const {
    return c.first >= 0 && c.second >= 0 && c.first < width && c.second < height;
  }
  std::size_t Index(GridCell c) const {
    return static_cast<std::size_t>(c.second) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(c.first);
  }
  GridCell CellAt(std::size_t index) const {
    return {static_cast<int>(index % static_cast<std::size_t>(width)),
            static_cast<int>(index / static_cast<std::size_t>(width))};
  }
  std::size_t Size() const {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  }
};

// The cells of a shortest way from `from` to `to`, `from` left out and `to`
// last; empty when `to` cannot be reached or is `from` itself. `walkable(x,
// y)` is asked only for cells inside width by height.
template <class Walkable>
std::vector<GridCell> ShortestPath(int width, int height, GridCell from, GridCell to,
                                   Walkable&& walkable) {
  const GridLayout grid{width, height};
  auto inside = [&grid](GridCell c) { return grid.Inside(c); };
  auto index = [&grid](GridCell c) { return grid.Index(c); };
  if (from == to || !inside(from) || !inside(to) || !walkable(to.first, to.second)) return {};
  // Searched from the target back to the start, so each cell's parent is its
  // next step towards the target and the way reads off forwards.
  constexpr int kUnseen = -1;
  std::vector<int> next(grid.Size(), kUnseen);
  std::vector<GridCell> queue;
  queue.reserve(next.size());
  queue.push_back(to);
  next[index(to)] = static_cast<int>(index(to));
  constexpr int kSteps[4][2] = {{-1, 0}, {0, 1}, {0, -1}, {1, 0}};
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const GridCell cell = queue[head];
    if (cell == from) break;
    for (const auto& step : kSteps) {
      const GridCell near{cell.first - step[0], cell.second - step[1]};
      if (!inside(near) || next[index(near)] != kUnseen) continue;
      if (near != from && !walkable(near.first, near.second)) continue;
      next[index(near)] = static_cast<int>(index(cell));
      queue.push_back(near);
    }
  }
  if (next[index(from)] == kUnseen) return {};
  std::vector<GridCell> path;
  for (std::size_t at = index(from); at != index(to);) {
    at = static_cast<std::size_t>(next[at]);
    path.push_back(grid.CellAt(at));
  }
  return path;
}

// Like ShortestPath, but entering a cell costs 1 plus `extra(x, y)` (0 or
// more): the cheapest way, which goes round costly cells when the way round
// costs less. Empty when `to` cannot be reached or is `from` itself.
template <class Walkable, class Extra>
std::vector<GridCell> CheapestPath(int width, int height, GridCell from, GridCell to,
                                   Walkable&& walkable, Extra&& extra) {
  const GridLayout grid{width, height};
  auto inside = [&grid](GridCell c) { return grid.Inside(c); };
  auto index = [&grid](GridCell c) { return grid.Index(c); };
  if (from == to || !inside(from) || !inside(to) || !walkable(to.first, to.second)) return {};
  const std::size_t cells = grid.Size();
  constexpr long kUnreached = -1;
  std::vector<long> cost(cells, kUnreached);
  std::vector<std::size_t> previous(cells, 0);
  // Cheapest first; among equals the cell found first, so the result is the
  // same on every run.
  using Entry = std::pair<long, std::size_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  cost[index(from)] = 0;
  open.emplace(0, index(from));
  constexpr int kSteps[4][2] = {{-1, 0}, {0, 1}, {0, -1}, {1, 0}};
  while (!open.empty()) {
    const auto [spent, at] = open.top();
    open.pop();
    if (spent != cost[at]) continue;
    const GridCell cell = grid.CellAt(at);
    if (cell == to) break;
    for (const auto& step : kSteps) {
      const GridCell near{cell.first + step[0], cell.second + step[1]};
      if (!inside(near) || !walkable(near.first, near.second)) continue;
      const long price = spent + 1 + static_cast<long>(extra(near.first, near.second));
      const std::size_t i = index(near);
      if (cost[i] != kUnreached && cost[i] <= price) continue;
      cost[i] = price;
      previous[i] = at;
      open.emplace(price, i);
    }
  }
  if (cost[index(to)] == kUnreached) return {};
  std::vector<GridCell> path;
  for (std::size_t at = index(to); at != index(from); at = previous[at]) {
    path.push_back(grid.CellAt(at));
  }
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace tarnwick
