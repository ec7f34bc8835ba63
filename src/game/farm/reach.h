// The cells the Better Hoe reaches: the player's own, then west, east, north
// and south. Multi-cell watering and harvesting visit them in this order.
#pragma once

#include <array>

namespace tarnwick::farm {

struct Offset {
  int dx;
  int dy;
};

inline constexpr std::array<Offset, 5> BetterHoeReach{{{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

}  // namespace tarnwick::farm
