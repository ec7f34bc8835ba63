// What a climb through the whole dungeon leaves in memory: every one of the
// hundred levels generated, arrived on and drawn on a 250 by 70 terminal, as a
// player climbing to the top would leave them. Reports the resident memory of
// the process afterwards ("rss", budget 32 MB) and what each level added
// ("bytes_per_level").
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>

#include "game/constants.h"
#include "game/game.h"
#include "ui/screen.h"
#include "world/clock.h"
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

void BM_ClimbAllLevels(benchmark::State& state) {
  for (auto _ : state) {
    rng::Seed(99);
    clock::SetForTests([] { return std::int64_t{1'700'000'000}; });
    auto screen = Screen::ForTesting(250, 70, 0);
    std::pair<int, int> lastSize{0, 0};
    Game game = NewGame();
    game.Player.Inventory.HasCompass = true;
    game.drawFrame(*screen, lastSize);
    const std::int64_t before = ResidentBytes();
    for (int level = 1; level <= MaxDungeonLevel; ++level) {
      game.arriveAtLevel(level);
      game.VisitedLevels[level] = true;
      game.setMode(ModeDungeon);
      game.drawFrame(*screen, lastSize);
    }
    const std::int64_t after = ResidentBytes();
    state.counters["rss"] = static_cast<double>(after);
    state.counters["bytes_per_level"] = static_cast<double>(after - before) / MaxDungeonLevel;
    benchmark::DoNotOptimize(game.Dungeons.size());
  }
}
BENCHMARK(BM_ClimbAllLevels)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick
