// Keeping every colony goblin on ground it can stand on.
#include "game/colony/homing.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "game/game.h"

namespace tarnwick {
namespace {

// The cell of a width x height grid nearest (fromX, fromY) by steps that
// passes the test, ties going to the upper row, then the left cell; absent
// when none does. The start may lie off the grid.
template <class Open>
std::optional<std::pair<int, int>> nearestOpen(int fromX, int fromY, int width, int height,
                                               Open open) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const int farX = std::max(std::abs(fromX), std::abs(fromX - (width - 1)));
  const int farY = std::max(std::abs(fromY), std::abs(fromY - (height - 1)));
  for (int d = 0; d <= farX + farY; ++d) {
    for (int y = std::max(fromY - d, 0); y <= std::min(fromY + d, height - 1); ++y) {
      const int reach = d - std::abs(y - fromY);
      for (const int x : {fromX - reach, fromX + reach}) {
        if (x >= 0 && x < width && open(x, y)) return std::pair{x, y};
        if (reach == 0) break;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

void settleInCave(const Cave& cave, Goblin& goblin) {
  if (cave.IsWalkable(goblin.X, goblin.Y)) return;
  const auto [stairsX, stairsY] = cave.FindStairsUp();
  // Beside the stairs rather than on them, so the way up stays in sight.
  auto spot = nearestOpen(stairsX, stairsY, cave.Width, cave.Height, [&](int x, int y) {
    return cave.IsWalkable(x, y) && !cave.HasLandmark(x, y);
  });
  if (!spot) {
    spot = nearestOpen(stairsX, stairsY, cave.Width, cave.Height,
                       [&](int x, int y) { return cave.IsWalkable(x, y); });
  }
  if (!spot) return;
  goblin.X = spot->first;
  goblin.Y = spot->second;
}

void settleOnLevel(const Dungeon& level, Goblin& goblin) {
  if (goblin.X >= 0 && goblin.Y >= 0 && goblin.X < level.Width && goblin.Y < level.Height &&
      level.IsWalkable(goblin.X, goblin.Y)) {
    return;
  }
  const auto spot = nearestOpen(goblin.X, goblin.Y, level.Width, level.Height,
                                [&](int x, int y) { return level.IsWalkable(x, y); });
  if (!spot) return;
  goblin.X = spot->first;
  goblin.Y = spot->second;
}

void waitScattered(Game& game, Goblin& goblin, std::int64_t currentTime) {
  if (goblin.ScatteredLevel <= 0) {
    // Scattered in a game saved before goblins remembered their level: it
    // waits on the first level the player stands on.
    if (game.Location != LocationDungeon) return;
    const Dungeon& level = game.getDungeon(game.CurrentLevel);
    goblin.ScatteredLevel = level.Level;
    settleOnLevel(level, goblin);
  }
  if (goblin.IsPaused()) return;
  // Its bed is at home; it sleeps where it landed.
  if (goblin.NeedsRest(currentTime)) {
    goblin.Rest(currentTime);
  } else {
    goblin.State = GoblinIdle;
  }
}

}  // namespace tarnwick
