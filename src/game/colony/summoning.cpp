// The Bellowous Horn calls colony goblins into the dungeon for a mana each;
// a called goblin hurries to the player, up to five cells an update.
#include "game/colony/summoning.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>

#include "game/game.h"
#include "game/view/counted.h"
#include "world/dungeon.h"

namespace tarnwick {
namespace {

int sign(int value) {
  return (value > 0) - (value < 0);
}

// Walking distances to the player over the level's open ground, -1 where no
// way leads. A goblin follows them only when its straight way does not bring
// it nearer: rooms are joined by winding corridors, and a goblin that only
// ever heads straight for the player waits behind the first wall for good.
class WayHome {
 public:
  WayHome(const Dungeon& level, int px, int py)
      : level_(level), dist_(static_cast<std::size_t>(level.Width * level.Height), -1) {
    if (!level.IsWalkable(px, py)) return;
    std::deque<std::pair<int, int>> open{{px, py}};
    at(px, py) = 0;
    while (!open.empty()) {
      const auto [x, y] = open.front();
      open.pop_front();
      for (const auto& [dx, dy] : kSides) {
        const int nx = x + dx;
        const int ny = y + dy;
        if (!level.IsWalkable(nx, ny) || at(nx, ny) >= 0) continue;
        at(nx, ny) = at(x, y) + 1;
        open.emplace_back(nx, ny);
      }
    }
  }

  // -1 off the grid, in rock or cut off from the player.
  int Distance(int x, int y) const {
    if (x < 0 || y < 0 || x >= level_.Width || y >= level_.Height) return -1;
    return dist_[static_cast<std::size_t>(y * level_.Width + x)];
  }

  // The side step that shortens the walk most, if any does.
  std::optional<std::pair<int, int>> Downhill(int x, int y) const {
    const int here = Distance(x, y);
    std::optional<std::pair<int, int>> best;
    int bestDistance = here;
    for (const auto& [dx, dy] : kSides) {
      const int there = Distance(x + dx, y + dy);
      if (there >= 0 && there < bestDistance) {
        bestDistance = there;
        best = std::pair{x + dx, y + dy};
      }
    }
    return best;
  }

 private:
  static constexpr std::pair<int, int> kSides[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

  int& at(int x, int y) { return dist_[static_cast<std::size_t>(y * level_.Width + x)]; }

  const Dungeon& level_;
  std::vector<int> dist_;
};

}  // namespace

int manhattanDistance(int x1, int y1, int x2, int y2) {
  return std::abs(x1 - x2) + std::abs(y1 - y2);
}

void Game::handleSummonGoblins() {
  Inventory& inventory = Player.Inventory;
  if (!inventory.HasBellowousHorn) {
    AddMessage("You need the Bellowous Horn to summon goblins");
    return;
  }
  if (Location != LocationDungeon) {
    AddMessage("You can only summon goblins in the dungeon");
    return;
  }
  const auto available = std::count_if(Goblins.begin(), Goblins.end(),
                                       [](const auto& goblin) { return answersHorn(*goblin); });
  if (available == 0) {
    AddMessage("No goblins available to summon");
    return;
  }
  // Only whole mana pays: 0.9 calls nobody.
  const int mana = static_cast<int>(inventory.Mana);
  if (mana <= 0) {
    AddMessage("Not enough mana to summon goblins");
    return;
  }
  const int count = std::min(mana, std::min(static_cast<int>(available), MaxGoblinsPerSummon));

  int summoned = 0;
  for (const auto& goblin : Goblins) {
    if (summoned == count) break;
    if (!answersHorn(*goblin)) continue;
    goblin->IsSummoned = true;
    goblin->SummonTargetX = Player.X;
    goblin->SummonTargetY = Player.Y;
    ++summoned;
  }
  inventory.Mana -= summoned;
  AddMessage("Called " + view::Counted(summoned, "goblin", "goblins") + " to your side! (-" +
             std::to_string(summoned) + " mana)");
  AdvanceTurn();
}

void Game::moveSummonedGoblin(Goblin& goblin) {
  const int px = Player.X;
  const int py = Player.Y;
  if (manhattanDistance(goblin.X, goblin.Y, px, py) <= OrbitingDistanceThreshold) {
    goblin.IsOrbiting = true;
    return;
  }
  const Dungeon& level = getDungeon(CurrentLevel);
  const WayHome way(level, px, py);

  for (int step = 0; step < SummonedGoblinSpeed; ++step) {
    if (manhattanDistance(goblin.X, goblin.Y, px, py) <= OrbitingDistanceThreshold) {
      goblin.IsOrbiting = true;
      return;
    }
    const int dx = sign(px - goblin.X);
    const int dy = sign(py - goblin.Y);
    const int here = way.Distance(goblin.X, goblin.Y);

    // A goblin called from the cave keeps its cave cell, which on a level is
    // mostly rock: it digs straight toward the player, as recruits cross rock
    // on their way home, until it stands on open ground.
    if (!level.IsWalkable(goblin.X, goblin.Y)) {
      goblin.X += dx;
      goblin.Y += dy;
      continue;
    }

    // The straight steps first, diagonal before the axes; each only when it
    // really brings the goblin nearer along the ground (always so on open
    // floor, where the straight line is the shortest way).
    auto nearer = [&](int x, int y) {
      if (!level.IsWalkable(x, y)) return false;
      if (here < 0) return true;  // no way known: head straight as best it can
      const int there = way.Distance(x, y);
      return there >= 0 && there < here;
    };
    if (nearer(goblin.X + dx, goblin.Y + dy)) {
      goblin.X += dx;
      goblin.Y += dy;
    } else if (dx != 0 && nearer(goblin.X + dx, goblin.Y)) {
      goblin.X += dx;
    } else if (dy != 0 && nearer(goblin.X, goblin.Y + dy)) {
      goblin.Y += dy;
    } else if (const auto around = way.Downhill(goblin.X, goblin.Y)) {
      goblin.X = around->first;
      goblin.Y = around->second;
    }
    // Otherwise the step is lost.
  }
}

}  // namespace tarnwick
