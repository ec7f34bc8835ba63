// Saving and loading a late game: all one hundred levels generated, a 90 by
// 60 cave with a plant on every ground cell, fifty goblins and five thousand
// messages in the log. Budgets: save and load each under 100 ms, the file
// under 4 MB (reported as the FileBytes counter), and opening the main menu
// over one hundred such saves (the load list's labels) under 250 ms.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "game/save/listing.h"
#include "game/save/save.h"
#include "game/view/mainmenu.h"
#include "late_game.h"
#include "ui/screen.h"
#include "world/cave.h"
#include "world/clock.h"
#include "world/dungeon.h"
#include "world/plant.h"
#include "world/random.h"

namespace tarnwick {
namespace {

using bench::BenchHome;

Game& LateGame() {
  static Game game = bench::MakeLateGame(50);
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

constexpr int kListedSaves = 100;

void SaveHundredLateGames() {
  static const bool saved = [] {
    // Only the hundred are listed: the single save of the benchmarks above
    // goes first.
    std::filesystem::remove(BenchHome() + "/.config/tarnwick/late.sav");
    for (int i = 0; i < kListedSaves; ++i) {
      if (LateGame().Save("late_" + std::to_string(i))) std::abort();
    }
    // The list trusts what it remembers of a file only once the file has
    // stood unchanged for two seconds; a player does not restart faster.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    return true;
  }();
  (void)saved;
}

void OpenMenu(benchmark::State& state) {
  auto screen = Screen::ForTesting(80, 24, 0);
  auto menu = NewMainMenu(*screen, "1001");
  if (menu->LoadGameMenu.Items.size() != kListedSaves) state.SkipWithError("saves missing");
  for (const MenuItem& item : menu->LoadGameMenu.Items) {
    if (item.Label.ends_with("(corrupted)")) state.SkipWithError(item.Label.c_str());
  }
  benchmark::DoNotOptimize(menu);
}

// The player opens the game over a hundred saves listed before.
void BM_ListHundredLateSaves(benchmark::State& state) {
  SaveHundredLateGames();
  OpenMenu(state);
  for (auto _ : state) OpenMenu(state);
}
BENCHMARK(BM_ListHundredLateSaves)->Unit(benchmark::kMillisecond);

// The first opening over saves never listed (copied in from elsewhere, or
// written by a game without the listing's memory): each is read whole.
void BM_ListHundredLateSavesFirstTime(benchmark::State& state) {
  SaveHundredLateGames();
  const std::string cache = BenchHome() + "/.config/tarnwick/" + kListingCacheName;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(cache);
    state.ResumeTiming();
    OpenMenu(state);
  }
}
BENCHMARK(BM_ListHundredLateSavesFirstTime)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace tarnwick
