// What one key press costs the terminal: the bytes written and the CPU spent on
// the frame that follows a single step (the game's render plus building what
// goes out). Over SSH or inside tmux the bytes are what a player feels, so the
// counter "bytes" is the figure to watch, beside the time per frame.
//
// Each iteration takes one step (left and right in turn, not timed) and draws
// the next frame exactly as the game loop does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "game/game.h"
#include "ui/screen.h"
#include "world/clock.h"
#include "world/dungeon.h"
#include "world/random.h"

namespace tarnwick {
namespace {

// A fresh game in the cave, past the tutorial.
Game CaveGame() {
  rng::Seed(2024);
  clock::SetForTests([] { return std::int64_t{1'700'000'000}; });
  Game game = NewGame();
  game.setMode(ModeCave);
  return game;
}

// Level 10 of the standard size, the player holding the compass.
Game DungeonGame() {
  rng::Seed(77);
  clock::SetForTests([] { return std::int64_t{1'700'000'000}; });
  Game game = NewGame();
  game.Dungeons[10] = NewDungeon(120, 60, 10);
  game.Location = LocationDungeon;
  game.CurrentLevel = 10;
  game.setMode(ModeDungeon);
  const auto [x, y] = game.Dungeons[10].FindStairs(TileStairsDown);
  game.Player.X = x;
  game.Player.Y = y;
  game.Player.Inventory.HasCompass = true;
  return game;
}

// A pair of opposite keys whose first step the player can take from here.
std::pair<char32_t, char32_t> StepKeys(Game& game) {
  const std::pair<char32_t, char32_t> pairs[] = {{'l', 'h'}, {'h', 'l'}, {'j', 'k'}, {'k', 'j'}};
  for (const auto& keys : pairs) {
    const int x = game.Player.X;
    const int y = game.Player.Y;
    game.HandleInput(keys.first);
    const bool moved = game.Player.X != x || game.Player.Y != y;
    game.HandleInput(keys.second);
    if (moved) return keys;
  }
  return pairs[0];
}

void StepAndDraw(benchmark::State& state, Game game, int width, int height, int canvas) {
  auto screen = Screen::ForTesting(width, height, canvas);
  std::pair<int, int> lastSize{0, 0};
  game.drawFrame(*screen, lastSize);  // the first frame paints everything
  const auto [there, back] = StepKeys(game);
  game.drawFrame(*screen, lastSize);
  std::int64_t bytes = 0;
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.HandleInput(step++ % 2 == 0 ? there : back);
    state.ResumeTiming();
    game.drawFrame(*screen, lastSize);
    bytes += static_cast<std::int64_t>(screen->LastShown().size());
  }
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

void BM_CaveStep100x30(benchmark::State& state) {
  StepAndDraw(state, CaveGame(), 100, 30, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_CaveStep100x30)
    ->ArgName("canvas")
    ->Arg(0)
    ->Arg(canvasColorDark)
    ->Unit(benchmark::kMicrosecond);

void BM_DungeonStep100x30(benchmark::State& state) {
  StepAndDraw(state, DungeonGame(), 100, 30, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_DungeonStep100x30)
    ->ArgName("canvas")
    ->Arg(0)
    ->Arg(canvasColorDark)
    ->Unit(benchmark::kMicrosecond);

void BM_DungeonStep250x70(benchmark::State& state) {
  StepAndDraw(state, DungeonGame(), 250, 70, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_DungeonStep250x70)
    ->ArgName("canvas")
    ->Arg(0)
    ->Arg(canvasColorDark)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnwick
