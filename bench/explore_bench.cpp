// What exploring a level costs in key presses. BM_ExploreLevels starts seeded
// games directly on levels between 10 and 40 and presses o, as a player
// would, until the line "Explored." comes. Every pass is one pass of the main
// loop as the game runs it: the world's update (skipped after a stop that
// took no step), an 80 by 24 frame, then the key or the next step.
//
// Counters: the mean, median and worst presses a level; the cells reachable
// from the start without crossing an enemy that the exploring never saw
// (unseen_reachable, to stay 0); the encounters an exploring step started
// (explore_encounters, to stay 0); the stops with no new line (silent_stops,
// to stay 0); the levels never done within 60 presses (unfinished); and the
// turns a level took.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "game/explore.h"
#include "game/game.h"
#include "ui/screen.h"
#include "world/clock.h"
#include "world/dungeon.h"
#include "world/path.h"
#include "world/random.h"

namespace tarnwick {
namespace {

constexpr int kLevels = 24;
constexpr int kPressLimit = 60;

struct LevelCount {
  int presses = 0;
  int silentStops = 0;
  int encounters = 0;
  int unseenReachable = 0;
  int turns = 0;
  bool finished = false;
};

// The walkable cells reached from (x, y) without crossing an enemy.
std::vector<GridCell> Reachable(Dungeon& level, GridCell from) {
  const GridLayout grid{level.Width, level.Height};
  std::vector<std::uint8_t> reached(grid.Size(), 0);
  std::vector<GridCell> cells{from};
  std::deque<GridCell> queue{from};
  reached[grid.Index(from)] = 1;
  while (!queue.empty()) {
    const GridCell cell = queue.front();
    queue.pop_front();
    for (const GridCell& d : {GridCell{-1, 0}, GridCell{0, 1}, GridCell{0, -1}, GridCell{1, 0}}) {
      const GridCell next{cell.first + d.first, cell.second + d.second};
      if (!grid.Inside(next) || reached[grid.Index(next)] != 0) continue;
      if (!level.IsWalkable(next.first, next.second)) continue;
      if (level.GetEnemyAt(next.first, next.second) != nullptr) continue;
      reached[grid.Index(next)] = 1;
      cells.push_back(next);
      queue.push_back(next);
    }
  }
  return cells;
}

LevelCount ExploreLevel(std::int64_t seed, int levelNumber) {
  rng::Seed(static_cast<std::uint64_t>(seed));
  clock::SetForTests([] { return std::int64_t{1'700'000'000}; });
  Game game = NewGame(seed);
  game.ApplyDebugFlags(levelNumber, 0, false, false, false);
  auto screen = Screen::ForTesting(80, 24, 0);
  std::pair<int, int> lastSize{0, 0};
  const GridCell start{game.Player.X, game.Player.Y};
  LevelCount count;
  game.drawFrame(*screen, lastSize);
  while (count.presses < kPressLimit) {
    ++count.presses;
    const int turn = game.Turn;
    game.HandleInput(U'o');
    bool worldMoves = true;
    while (true) {
      if (worldMoves) game.UpdatePlants();
      game.drawFrame(*screen, lastSize);
      if (!game.travelling()) break;
      const std::uint64_t linesBefore = game.play.messagesAdded;
      const GridCell from{game.Player.X, game.Player.Y};
      worldMoves = game.stepTravel();
      const GridCell to{game.Player.X, game.Player.Y};
      if (to != from && game.getDungeon(game.CurrentLevel).GetEnemyAt(to.first, to.second)) {
        ++count.encounters;
      }
      if (!game.travelling() && game.play.messagesAdded == linesBefore) ++count.silentStops;
    }
    count.turns += game.Turn - turn;
    if (!game.Messages.empty() && game.Messages.back() == kExploredLine) {
      count.finished = true;
      break;
    }
  }
  Dungeon& level = game.getDungeon(game.CurrentLevel);
  const std::vector<std::uint8_t>& seen = game.play.explored[level.Level].seen;
  const GridLayout grid{level.Width, level.Height};
  for (const GridCell& cell : Reachable(level, start)) {
    if (grid.Index(cell) >= seen.size() || seen[grid.Index(cell)] == 0) ++count.unseenReachable;
  }
  clock::SetForTests(nullptr);
  return count;
}

void BM_ExploreLevels(benchmark::State& state) {
  std::vector<int> presses;
  LevelCount total;
  int unfinished = 0;
  for (auto _ : state) {
    for (int i = 0; i < kLevels; ++i) {
      // Levels 10 to 40, each world its own seed.
      const int levelNumber = 10 + (i * 31) / (kLevels - 1);
      const LevelCount count = ExploreLevel(3000 + i, levelNumber);
      presses.push_back(count.presses);
      if (!count.finished) ++unfinished;
      total.presses += count.presses;
      total.silentStops += count.silentStops;
      total.encounters += count.encounters;
      total.unseenReachable += count.unseenReachable;
      total.turns += count.turns;
    }
  }
  std::sort(presses.begin(), presses.end());
  const double levels = static_cast<double>(presses.size());
  state.counters["levels"] = levels;
  state.counters["presses_mean"] = levels == 0 ? 0.0 : total.presses / levels;
  state.counters["presses_median"] = presses.empty() ? 0.0 : presses[presses.size() / 2];
  state.counters["presses_worst"] = presses.empty() ? 0.0 : presses.back();
  state.counters["unseen_reachable"] = total.unseenReachable;
  state.counters["explore_encounters"] = total.encounters;
  state.counters["silent_stops"] = total.silentStops;
  state.counters["unfinished"] = unfinished;
  state.counters["turns_per_level"] = levels == 0 ? 0.0 : total.turns / levels;
}
BENCHMARK(BM_ExploreLevels)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick
