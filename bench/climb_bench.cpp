// What a climb costs in key presses. BM_ClimbTenToNineteen plays seeded
// games from the cave up to level 10 and then counts the keys of the climb
// from level 10 to level 19, the way a player would press them: < where the
// stairs are not underfoot (travel there), < again on them (climb), and after
// a stop < once more. Where the only way runs over an enemy, travel stops in
// front of it and the player steps onto it with h, j, k or l (a key counted
// too). Every pass is one pass of the main loop: the world's update, an
// 80 by 24 frame, then the key or the travel's next step.
//
// Counters: the best, median and worst key count over the climbs; the stops
// short of the stairs, and of those the ones with no new line on screen
// (silent_stops, to stay 0); the encounters a travel step started
// (travel_encounters, to stay 0); the turns a climb took; and the climbs that
// could not reach level 19 (unfinished).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "game/game.h"
#include "ui/screen.h"
#include "world/clock.h"
#include "world/path.h"
#include "world/random.h"

namespace tarnwick {
namespace {

constexpr int kClimbs = 30;
constexpr int kFrom = 10;
constexpr int kTo = 19;

struct ClimbCount {
  int keys = 0;
  int stops = 0;
  int silentStops = 0;
  int travelEncounters = 0;
  int turns = 0;
  bool finished = false;
};

class Player {
 public:
  explicit Player(Game& game) : game_(game), screen_(Screen::ForTesting(80, 24, 0)) {}

  // One key, then the passes of the main loop until it waits for the next.
  void Press(char32_t key, ClimbCount& count) {
    ++count.keys;
    game_.HandleInput(key);
    while (true) {
      game_.UpdatePlants();
      game_.drawFrame(*screen_, lastSize_);
      if (!game_.travelling()) break;
      const std::uint64_t linesBefore = game_.play.messagesAdded;
      const std::pair<int, int> from{game_.Player.X, game_.Player.Y};
      const int turn = game_.Turn;
      game_.stepTravel();
      count.turns += game_.Turn - turn;
      const std::pair<int, int> to{game_.Player.X, game_.Player.Y};
      if (to != from && game_.getDungeon(game_.CurrentLevel).GetEnemyAt(to.first, to.second)) {
        ++count.travelEncounters;
      }
      if (!game_.travelling() && !OnStairsUp()) {
        ++count.stops;
        if (game_.play.messagesAdded == linesBefore) ++count.silentStops;
      }
    }
  }

  bool OnStairsUp() {
    const Tile* tile = game_.getCurrentTile();
    return tile != nullptr && tile->Type == TileStairsUp;
  }

  // The key of the first step of the shortest way to the stairs up.
  char32_t FirstStepKey() {
    Dungeon& level = game_.getDungeon(game_.CurrentLevel);
    const auto stairs = level.FindStairs(TileStairsUp);
    const auto path =
        ShortestPath(level.Width, level.Height, GridCell{game_.Player.X, game_.Player.Y},
                     GridCell{stairs.first, stairs.second},
                     [this](int x, int y) { return game_.isWalkable(x, y); });
    if (path.empty()) return U'.';
    const int dx = path.front().first - game_.Player.X;
    const int dy = path.front().second - game_.Player.Y;
    if (dx < 0) return U'h';
    if (dx > 0) return U'l';
    return dy < 0 ? U'k' : U'j';
  }

  bool EnemyIsNextStep() {
    const char32_t key = FirstStepKey();
    const int x = game_.Player.X + (key == U'l') - (key == U'h');
    const int y = game_.Player.Y + (key == U'j') - (key == U'k');
    return game_.getDungeon(game_.CurrentLevel).GetEnemyAt(x, y) != nullptr;
  }

  // Climbs until level `to` is reached; false when the way is lost.
  bool ClimbTo(int to, ClimbCount& count, int keyLimit) {
    while (!(game_.Location == LocationDungeon && game_.CurrentLevel >= to)) {
      if (count.keys >= keyLimit) return false;
      if (game_.Location == LocationDungeon && EnemyIsNextStep() && !OnStairsUp()) {
        Press(FirstStepKey(), count);
      } else {
        Press(U'<', count);
      }
      if (game_.Mode == ModeVictoryScreen) return false;
    }
    return true;
  }

 private:
  Game& game_;
  std::unique_ptr<Screen> screen_;
  std::pair<int, int> lastSize_{0, 0};
};

ClimbCount Climb(std::uint64_t seed) {
  rng::Seed(seed);
  clock::SetForTests([] { return std::int64_t{1'700'000'000}; });
  Game game = NewGame();
  game.setMode(ModeCave);
  Player player(game);
  ClimbCount untilTen;
  ClimbCount count;
  if (!player.ClimbTo(kFrom, untilTen, 10000)) return count;
  count.finished = player.ClimbTo(kTo, count, 1000);
  return count;
}

void BM_ClimbTenToNineteen(benchmark::State& state) {
  std::vector<int> keys;
  ClimbCount total;
  int unfinished = 0;
  for (auto _ : state) {
    for (int i = 0; i < kClimbs; ++i) {
      const ClimbCount count = Climb(static_cast<std::uint64_t>(2000 + i));
      if (!count.finished) ++unfinished;
      keys.push_back(count.keys);
      total.stops += count.stops;
      total.silentStops += count.silentStops;
      total.travelEncounters += count.travelEncounters;
      total.turns += count.turns;
    }
  }
  std::sort(keys.begin(), keys.end());
  state.counters["climbs"] = static_cast<double>(keys.size());
  state.counters["keys_median"] = keys.empty() ? 0.0 : keys[keys.size() / 2];
  state.counters["keys_worst"] = keys.empty() ? 0.0 : keys.back();
  state.counters["keys_best"] = keys.empty() ? 0.0 : keys.front();
  state.counters["stops"] = total.stops;
  state.counters["silent_stops"] = total.silentStops;
  state.counters["travel_encounters"] = total.travelEncounters;
  state.counters["unfinished"] = unfinished;
  state.counters["turns_per_climb"] =
      keys.empty() ? 0.0 : static_cast<double>(total.turns) / static_cast<double>(keys.size());
}
BENCHMARK(BM_ClimbTenToNineteen)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick
