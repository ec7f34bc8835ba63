// What travel costs. A travel step is one pass of the main loop as a key press
// is: the world's update, the frame, and the step itself. BM_TravelStep walks
// across a full 120 by 60 level one step per iteration; BM_SingleMove is the
// same pass for a plain h/l key press, the figure a step must not exceed.
// BM_TravelStart is the search for the way, paid once per travel.
//
// What a whole climb costs in key presses is measured by climb_bench.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "game/constants.h"
#include "game/game.h"
#include "ui/screen.h"
#include "world/clock.h"
#include "world/dungeon.h"
#include "world/random.h"

namespace tarnwick {
namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 40;

// A full-size level with nothing on it that would stop a travel on the way.
Game LevelGame() {
  rng::Seed(77);
  clock::SetForTests([] { return std::int64_t{1'700'000'000}; });
  Game game = NewGame();
  game.Dungeons[10] = NewDungeon(DungeonWidth, DungeonHeight, 10);
  Dungeon& level = game.Dungeons[10];
  level.Enemies.clear();
  level.Items.clear();
  level.Trinkets.clear();
  game.WildGoblins[10].clear();
  game.Location = LocationDungeon;
  game.CurrentLevel = 10;
  game.setMode(ModeDungeon);
  return game;
}

void PutOnStairsDown(Game& game) {
  const auto [x, y] = game.getDungeon(game.CurrentLevel).FindStairs(TileStairsDown);
  game.Player.X = x;
  game.Player.Y = y;
}

void BM_TravelStep(benchmark::State& state) {
  Game game = LevelGame();
  auto screen = Screen::ForTesting(kWidth, kHeight, 0);
  std::pair<int, int> lastSize{0, 0};
  std::int64_t travels = 0;
  for (auto _ : state) {
    if (!game.travelling()) {
      state.PauseTiming();
      PutOnStairsDown(game);
      game.startTravel(U'<');
      ++travels;
      state.ResumeTiming();
    }
    game.UpdatePlants();
    game.drawFrame(*screen, lastSize);
    game.stepTravel();
  }
  state.counters["steps_per_travel"] =
      benchmark::Counter(static_cast<double>(state.iterations()) /
                         static_cast<double>(std::max<std::int64_t>(travels, 1)));
}
BENCHMARK(BM_TravelStep);

void BM_SingleMove(benchmark::State& state) {
  Game game = LevelGame();
  PutOnStairsDown(game);
  auto screen = Screen::ForTesting(kWidth, kHeight, 0);
  std::pair<int, int> lastSize{0, 0};
  // A pair of opposite keys whose first step can be taken from the stairs.
  char32_t there = U'l';
  char32_t back = U'h';
  const std::pair<char32_t, char32_t> pairs[] = {{'l', 'h'}, {'h', 'l'}, {'j', 'k'}, {'k', 'j'}};
  for (const auto& keys : pairs) {
    if (game.isWalkable(game.Player.X + (keys.first == 'l') - (keys.first == 'h'),
                        game.Player.Y + (keys.first == 'j') - (keys.first == 'k'))) {
      there = keys.first;
      back = keys.second;
      break;
    }
  }
  int step = 0;
  for (auto _ : state) {
    game.UpdatePlants();
    game.drawFrame(*screen, lastSize);
    game.HandleInput(step++ % 2 == 0 ? there : back);
  }
}
BENCHMARK(BM_SingleMove);

void BM_TravelStart(benchmark::State& state) {
  Game game = LevelGame();
  for (auto _ : state) {
    PutOnStairsDown(game);
    game.startTravel(U'<');
    game.stopTravel();
  }
}
BENCHMARK(BM_TravelStart);

}  // namespace
}  // namespace tarnwick
