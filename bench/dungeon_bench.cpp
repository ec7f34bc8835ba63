// Generating every level of the dungeon at full size, as a long game does one
// level at a time on first visits.
#include <benchmark/benchmark.h>

#include "world/dungeon.h"
#include "world/random.h"

namespace tarnwick {
namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 60;
constexpr int kLevels = 100;

void BM_GenerateLevels1To100(benchmark::State& state) {
  std::uint64_t seed = 1;
  for (auto _ : state) {
    rng::Seed(seed++);
    for (int level = 1; level <= kLevels; ++level) {
      Dungeon d = NewDungeon(kWidth, kHeight, level);
      benchmark::DoNotOptimize(d.InitialItemCount);
    }
  }
}
BENCHMARK(BM_GenerateLevels1To100)->Unit(benchmark::kMillisecond);

void BM_GenerateOneLevel(benchmark::State& state) {
  rng::Seed(1);
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Dungeon d = NewDungeon(kWidth, kHeight, level);
    benchmark::DoNotOptimize(d.InitialItemCount);
  }
}
BENCHMARK(BM_GenerateOneLevel)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnwick
