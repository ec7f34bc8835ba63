// The world's share of every key press: the cave waters thirsty plants, grows
// every plant and checks every nest. Measured on the largest cave (after the
// fourth shrine offering) packed with plants, with a vent every few cells.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "world/cave.h"
#include "world/random.h"

namespace tarnwick {
namespace {

constexpr std::int64_t T0 = 1'700'000'000;

Cave CrowdedCave() {
  rng::Seed(2024);
  Cave cave = NewCave(90, 60);
  for (int y = 1; y < cave.Height - 1; y += 3) {
    for (int x = 1; x < cave.Width - 1; x += 4) cave.InstallIrrigation(x, y);
  }
  for (int y = 2; y < cave.Height - 1; y += 7) {
    for (int x = 3; x < cave.Width - 1; x += 9) {
      if (cave.InstallGoblinNest(x, y)) cave.PlaceEggInNest(x, y, T0 + x);
    }
  }
  // Alternate an edible and a non-edible kind on each ground, so both paths
  // of the vent scan run.
  for (int y = 0; y < cave.Height; ++y) {
    for (int x = 0; x < cave.Width; ++x) {
      const bool odd = (x + y) % 2 != 0;
      switch (cave.GetTile(x, y)->Type) {
        case TileStone:
          cave.PlantSeed(x, y, odd ? PlantLichen : PlantMoss, T0);
          break;
        case TileDirt:
          cave.PlantSeed(x, y, odd ? PlantMushroom : PlantGlowcap, T0);
          break;
        case TileWater:
          cave.PlantSeed(x, y, odd ? PlantAlgae : PlantWaterLily, T0);
          break;
        default:
          break;
      }
    }
  }
  return cave;
}

void BM_CaveWorldUpdate(benchmark::State& state) {
  Cave cave = CrowdedCave();
  std::int64_t now = T0;
  // A very slow season keeps every plant growing, so no pass takes the cheap
  // road of a finished plant.
  constexpr double kSlowSeason = 1e9;
  for (auto _ : state) {
    ++now;
    cave.AutoWaterPlants(now);
    cave.UpdatePlants(now, kSlowSeason);
    cave.UpdateNests(now);
    benchmark::DoNotOptimize(cave.Tiles.data());
  }
}
BENCHMARK(BM_CaveWorldUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnwick
