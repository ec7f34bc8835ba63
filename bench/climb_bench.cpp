// What a climb costs in key presses. BM_ClimbTenToTwenty plays seeded games
// from the cave up to level 10 and then counts the keys of the climb from
// level 10 to level 20, the way a player would press them: < where the
// stairs are not underfoot (travel there), < again on them (climb), and after
// a stop < once more. Where the only way runs over an enemy, travel stops in
// front of it and the player steps onto it with h, j, k or l (a key counted
// too). Every pass is one pass of the main loop as the game runs it: the
// world's update (skipped after a stop that took no step), an 80 by 24
// frame, then the key or the travel's next step.
//
// Counters: the mean, best, median and worst key count a level; the stops
// short of the stairs, and of those the ones with no new line on screen
// (silent_stops, to stay 0); the presses that ended with neither a step nor
// a line (idle_presses, to stay 0); the creatures a "You see" line named
// that the frame carrying the line did not draw (unseen_named, to stay 0);
// the encounters a travel step started (travel_encounters, to stay 0); the
// arrivals by the stairs onto an enemy (arrival_encounters, to stay 0); the
// turns a climb took; and the climbs that could not reach level 20
// (unfinished).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/sight.h"
#include "ui/screen.h"
#include "world/clock.h"
#include "world/dungeon.h"
#include "world/enemy.h"
#include "world/path.h"
#include "world/random.h"

namespace tarnwick {
namespace {

constexpr int kClimbs = 30;
constexpr int kFrom = 10;
constexpr int kTo = 20;

struct ClimbCount {
  int keys = 0;
  int stops = 0;
  int silentStops = 0;
  int idlePresses = 0;
  int unseenNamed = 0;
  int travelEncounters = 0;
  int arrivalEncounters = 0;
  int turns = 0;
  bool finished = false;
};

class Player {
 public:
  explicit Player(Game& game) : game_(game), screen_(Screen::ForTesting(80, 24, 0)) {}

  // One key, then the passes of the main loop until it waits for the next.
  void Press(char32_t key, ClimbCount& count) {
    ++count.keys;
    const std::uint64_t linesAtKey = game_.play.messagesAdded;
    const int turnAtKey = game_.Turn;
    const int levelAtKey = game_.CurrentLevel;
    game_.HandleInput(key);
    if (game_.CurrentLevel != levelAtKey && game_.Location == LocationDungeon &&
        game_.getDungeon(game_.CurrentLevel).GetEnemyAt(game_.Player.X, game_.Player.Y)) {
      ++count.arrivalEncounters;
    }
    bool worldMoves = true;
    std::vector<SightKey> named;
    while (true) {
      if (worldMoves) game_.UpdatePlants();
      game_.drawFrame(*screen_, lastSize_);
      if (!game_.travelling()) break;
      const std::uint64_t linesBefore = game_.play.messagesAdded;
      const std::pair<int, int> from{game_.Player.X, game_.Player.Y};
      const int turn = game_.Turn;
      const std::set<SightKey> seenBefore = game_.play.sightMemory.seen;
      worldMoves = game_.stepTravel();
      count.turns += game_.Turn - turn;
      const std::pair<int, int> to{game_.Player.X, game_.Player.Y};
      if (to != from && game_.getDungeon(game_.CurrentLevel).GetEnemyAt(to.first, to.second)) {
        ++count.travelEncounters;
      }
      if (!game_.travelling() && !OnStairsUp()) {
        ++count.stops;
        if (game_.play.messagesAdded == linesBefore) ++count.silentStops;
      }
      // A stop without a step names what came into sight.
      if (!game_.travelling() && !worldMoves) {
        for (const SightKey& seenKey : game_.play.sightMemory.seen) {
          if (!seenBefore.contains(seenKey)) named.push_back(seenKey);
        }
      }
    }
    count.unseenNamed += UnseenOnThisFrame(named);
    if (game_.Turn == turnAtKey && game_.play.messagesAdded == linesAtKey &&
        game_.CurrentLevel == levelAtKey) {
      ++count.idlePresses;
    }
  }

  // Of the creatures named, how many the frame last drawn does not show on
  // its map where they stand.
  int UnseenOnThisFrame(const std::vector<SightKey>& named) {
    if (named.empty()) return 0;
    const SightView view{game_.CameraX, game_.CameraY, game_.play.viewColumns, game_.play.viewRows};
    int unseen = 0;
    for (const SightKey& key : named) {
      bool drawn = false;
      for (const Sighting& s : CreaturesInSight(game_, view)) {
        if (SightKey{static_cast<int>(s.kind), s.id} != key) continue;
        const Cell& cell = screen_->Frame().At(s.x - game_.CameraX, s.y - game_.CameraY);
        drawn = cell.ch != 0 && cell.ch != U' ' && cell.ch != U'.';
      }
      if (!drawn) ++unseen;
    }
    return unseen;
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

void BM_ClimbTenToTwenty(benchmark::State& state) {
  std::vector<int> keys;
  ClimbCount total;
  int unfinished = 0;
  for (auto _ : state) {
    for (int i = 0; i < kClimbs; ++i) {
      const ClimbCount count = Climb(static_cast<std::uint64_t>(2000 + i));
      if (!count.finished) ++unfinished;
      keys.push_back(count.keys);
      total.keys += count.keys;
      total.stops += count.stops;
      total.silentStops += count.silentStops;
      total.idlePresses += count.idlePresses;
      total.unseenNamed += count.unseenNamed;
      total.travelEncounters += count.travelEncounters;
      total.arrivalEncounters += count.arrivalEncounters;
      total.turns += count.turns;
    }
  }
  std::sort(keys.begin(), keys.end());
  constexpr double kLevels = kTo - kFrom;
  const double climbs = static_cast<double>(keys.size());
  state.counters["climbs"] = climbs;
  state.counters["keys_per_level_mean"] =
      keys.empty() ? 0.0 : static_cast<double>(total.keys) / climbs / kLevels;
  state.counters["keys_median"] = keys.empty() ? 0.0 : keys[keys.size() / 2];
  state.counters["keys_worst"] = keys.empty() ? 0.0 : keys.back();
  state.counters["keys_best"] = keys.empty() ? 0.0 : keys.front();
  state.counters["stops"] = total.stops;
  state.counters["silent_stops"] = total.silentStops;
  state.counters["idle_presses"] = total.idlePresses;
  state.counters["unseen_named"] = total.unseenNamed;
  state.counters["travel_encounters"] = total.travelEncounters;
  state.counters["arrival_encounters"] = total.arrivalEncounters;
  state.counters["unfinished"] = unfinished;
  state.counters["turns_per_climb"] =
      keys.empty() ? 0.0 : static_cast<double>(total.turns) / climbs;
}
BENCHMARK(BM_ClimbTenToTwenty)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick
