// What a climb through the whole dungeon leaves in memory: every one of the
// hundred levels generated, arrived on and drawn on a 250 by 70 terminal, as a
// player climbing to the top would leave them. Reports the resident memory of
// the process afterwards ("rss", budget 8 MB) and what each level added
// ("bytes_per_level"). Then what arriving on a late level costs, now that the
// levels not being played are kept packed: each arrival makes one packed
// level whole and packs the one left before ("arrival", budget 5 ms).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "game/constants.h"
#include "game/game.h"
#include "ui/screen.h"
#include "world/clock.h"
#include "world/dungeon.h"
#include "world/random.h"

namespace tarnwick {
namespace {

// Resident bytes of this process, from the kernel's own figure.
std::int64_t ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
  }
  return 0;
}

// A game that has climbed every level, drawn on each as the player arrived.
struct Climbed {
  std::unique_ptr<Screen> screen = Screen::ForTesting(250, 70, 0);
  std::pair<int, int> lastSize{0, 0};
  Game game;

  Climbed() {
    rng::Seed(99);
    clock::SetForTests([] { return std::int64_t{1'700'000'000}; });
    game = NewGame();
    game.Player.Inventory.HasCompass = true;
    game.drawFrame(*screen, lastSize);
  }
  void ArriveAndDraw(int level) {
    game.arriveAtLevel(level);
    game.VisitedLevels[level] = true;
    game.setMode(ModeDungeon);
    game.drawFrame(*screen, lastSize);
  }
};

void BM_ClimbAllLevels(benchmark::State& state) {
  for (auto _ : state) {
    Climbed climbed;
    Game& game = climbed.game;
    const std::int64_t before = ResidentBytes();
    for (int level = 1; level <= MaxDungeonLevel; ++level) climbed.ArriveAndDraw(level);
    const std::int64_t after = ResidentBytes();
    state.counters["rss"] = static_cast<double>(after);
    state.counters["bytes_per_level"] = static_cast<double>(after - before) / MaxDungeonLevel;
    benchmark::DoNotOptimize(game.Dungeons.size());
  }
}
BENCHMARK(BM_ClimbAllLevels)->Iterations(1)->Unit(benchmark::kMillisecond);

// Well travel between three late levels in turn, as a player fetching things
// would go: every arrival finds its level packed, and packs the one before
// the level just left. The frame drawn after is not counted.
void BM_ArriveOnALateLevel(benchmark::State& state) {
  Climbed climbed;
  for (int level = 1; level <= MaxDungeonLevel; ++level) climbed.ArriveAndDraw(level);
  constexpr int kLevels[] = {88, 92, 96};
  std::size_t next = 0;
  for (auto _ : state) {
    climbed.game.arriveAtLevel(kLevels[next]);
    state.PauseTiming();
    climbed.game.drawFrame(*climbed.screen, climbed.lastSize);
    next = (next + 1) % std::size(kLevels);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ArriveOnALateLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick
