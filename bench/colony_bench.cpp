// The colony's share of every key press: one pass of sixty goblins over the
// largest cave (90 by 60, after the fourth shrine offering), packed with
// plants and structures, every goblin choosing its next job in that pass.
// Each scene is timed with the survey the game uses and with the plain
// cell-by-cell scans beside it; the budget is 1 ms per pass.
//
//   busy:   ripe, thirsty and growing plants everywhere, bare ground between,
//           seeds, glowstones and bed materials in stock
//   tended: every cell grown over or built on, nothing ripe or thirsty, so
//           each goblin searches in vain for every job down to the bed
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "game/colony/work.h"
#include "game/game.h"
#include "game/testconfig/testconfig.h"
#include "world/clock.h"
#include "world/dungeon.h"
#include "world/random.h"

namespace tarnwick {
namespace {

constexpr std::int64_t T0 = 1'700'000'000;

enum class Scene { Busy, Tended };

PlantType kindFor(TileType ground, bool odd) {
  switch (ground) {
    case TileDirt:
      return odd ? PlantMushroom : PlantGlowcap;
    case TileWater:
      return odd ? PlantAlgae : PlantWaterLily;
    default:
      return odd ? PlantLichen : PlantMoss;
  }
}

Game colony(Scene scene) {
  ClearTestModeForTests();
  clock::SetForTests([] { return T0; });
  rng::Seed(2024);
  Game game = NewGame();
  game.Mode = ModeCave;
  Cave& cave = game.Cave;
  cave = NewCave(90, 60);
  const bool tended = scene == Scene::Tended;
  // Structures of every kind, a glowstone every few cells in the tended cave
  // so that no spot is left for another.
  const int glowStep = tended ? 5 : 13;
  for (int y = 1; y < cave.Height - 1; ++y) {
    for (int x = 1; x < cave.Width - 1; ++x) {
      if (x % glowStep == 0 && y % glowStep == 0) {
        cave.InstallGlowstone(x, y);
      } else if ((x + 2 * y) % 17 == 0) {
        cave.InstallIrrigation(x, y);
      } else if ((3 * x + y) % 23 == 0) {
        cave.InstallGoblinNest(x, y);
      } else if ((x * y) % 29 == 7) {
        cave.InstallGoblinBed(x, y);
      } else if ((x + y) % 31 == 3) {
        cave.InstallWaterSpring(x, y);
      }
    }
  }
  for (int y = 1; y < cave.Height - 1; ++y) {
    for (int x = 1; x < cave.Width - 1; ++x) {
      Tile& tile = *cave.GetTile(x, y);
      if (!tile.Walkable || cave.hasStructure(x, y)) continue;
      if (!tended && rng::Intn(10) < 3) continue;  // bare ground to sow
      tile.Plant = NewPlant(kindFor(tile.Type, (x + y) % 2 != 0), T0);
      tile.Plant->Watered = true;
      if (tended) continue;
      const int state = rng::Intn(10);
      if (state == 0) tile.Plant->GrowthDone = true;
      if (state >= 8) tile.Plant->Watered = false;
    }
  }
  Inventory& stock = game.Player.Inventory;
  stock.Seeds.clear();
  if (!tended) stock.Seeds = {{PlantMushroom, 40}, {PlantLichen, 30}, {PlantAlgae, 20}};
  stock.Items[ItemGlowstone] = 5;
  stock.Items[ItemSticks] = 40;
  stock.Items[ItemTwigs] = 50;
  stock.Items[ItemFiber] = 30;
  for (int i = 0; i < 60; ++i) {
    int x = 0;
    int y = 0;
    do {
      x = rng::Range(1, cave.Width - 2);
      y = rng::Range(1, cave.Height - 2);
    } while (!cave.IsWalkable(x, y));
    auto goblin = NewGoblin(x, y, game.generateGoblinName());
    goblin->LastRestTime = T0;  // rested: every goblin works this pass
    game.Goblins.push_back(std::move(goblin));
  }
  return game;
}

// Puts back the cave, the stock and the goblins as they were before a pass.
void restore(Game& game, const Game& start) {
  game.Cave = start.Cave;
  game.Player = start.Player;
  game.Messages.clear();
  game.MessageLog.clear();
  for (std::size_t i = 0; i < start.Goblins.size(); ++i) *game.Goblins[i] = *start.Goblins[i];
}

template <bool Plain>
void BM_ColonyPass(benchmark::State& state) {
  const Scene scene = static_cast<Scene>(state.range(0));
  const Game start = colony(scene);
  Game game = colony(scene);
  for (auto _ : state) {
    state.PauseTiming();
    restore(game, start);
    state.ResumeTiming();
    if constexpr (Plain) {
      ScanChooser scans;
      updateColony(game, T0, scans);
    } else {
      game.updateGoblins(T0);
    }
    benchmark::DoNotOptimize(game.Goblins.data());
  }
  clock::SetForTests(nullptr);
}

void scenes(benchmark::internal::Benchmark* b) {
  b->ArgName("tended")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_TEMPLATE(BM_ColonyPass, false)->Name("ColonyPass/survey")->Apply(scenes);
BENCHMARK_TEMPLATE(BM_ColonyPass, true)->Name("ColonyPass/plain_scans")->Apply(scenes);

}  // namespace
}  // namespace tarnwick
