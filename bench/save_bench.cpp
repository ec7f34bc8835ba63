// Saving and loading a late game: all one hundred levels generated, a 90 by
// 60 cave with a plant on every ground cell, fifty goblins and five thousand
// messages in the log. Budgets: save and load each under 100 ms, the file
// under 4 MB (reported as the FileBytes counter).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "entities/goblin.h"
#include "game/game.h"
#include "game/save/save.h"
#include "world/cave.h"
#include "world/clock.h"
#include "world/plant.h"
#include "world/random.h"

namespace tarnwick {
namespace {

constexpr std::int64_t kNow = 1'700'000'000;

// Saves go to a throw-away home folder, never the real one.
const std::string& BenchHome() {
  static const std::string home = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tarnwick-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    ::setenv("HOME", pattern.c_str(), 1);
    return pattern;
  }();
  return home;
}

Game& LateGame() {
  static Game game = [] {
    rng::Seed(1);
    clock::SetForTests([] { return kNow; });
    Game g = NewGame();
    g.Cave = NewCave(90, 60);
    for (auto& row : g.Cave.Tiles) {
      for (Tile& tile : row) {
        if (tile.Type == TileStone || tile.Type == TileDirt) {
          tile.Plant = NewPlant(PlantMushroom, kNow - 30);
        }
      }
    }
    for (int level = 1; level <= 100; ++level) g.getDungeon(level);
    for (int i = 0; i < 50; ++i) {
      g.Goblins.push_back(NewGoblin(1 + i % 88, 1 + i / 88, "Goblin " + std::to_string(i)));
    }
    for (int i = 0; i < 5000; ++i) g.AddMessage("Message number " + std::to_string(i));
    return g;
  }();
  return game;
}

void BM_SaveLateGame(benchmark::State& state) {
  BenchHome();
  Game& game = LateGame();
  for (auto _ : state) {
    if (game.Save("late")) state.SkipWithError("save failed");
  }
  struct stat st {};
  ::stat((BenchHome() + "/.config/tarnwick/late.sav").c_str(), &st);
  state.counters["FileBytes"] = static_cast<double>(st.st_size);
}
BENCHMARK(BM_SaveLateGame)->Unit(benchmark::kMillisecond);

void BM_LoadLateGame(benchmark::State& state) {
  BenchHome();
  if (LateGame().Save("late")) state.SkipWithError("save failed");
  for (auto _ : state) {
    Loaded<Game> loaded = LoadGame("late.sav");
    if (!loaded.ok()) state.SkipWithError(loaded.error.c_str());
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(BM_LoadLateGame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick
