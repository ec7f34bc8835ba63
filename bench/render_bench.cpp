// Cost of one play-view frame. The view asks the light of every map cell on
// every key press, so a frame must stay cheap on a large terminal: each Render
// below draws a whole 250 x 70 screen into memory. The Reference benchmarks
// light the same cells with the per-cell queries, for comparison.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "entities/goblin.h"
#include "game/game.h"
#include "ui/screen.h"
#include "world/clock.h"
#include "world/dungeon.h"
#include "world/light.h"
#include "world/plant.h"
#include "world/random.h"

namespace tarnwick {
namespace {

constexpr int kScreenWidth = 250;
constexpr int kScreenHeight = 70;
constexpr PlantType kGlowingPlants[] = {PlantGlowcap, PlantCrystalBloom, PlantLunarFern,
                                        PlantStarMoss};

// A 90 x 60 cave with 150 lights (glowstones and grown glowing plants) and 40
// goblins carrying torches or lanterns.
Game BusyCave() {
  rng::Seed(2024);
  clock::SetForTests([] { return std::int64_t{1'700'000'000}; });
  Game game = NewGame();
  game.Mode = ModeCave;
  game.Cave = NewCave(90, 60);
  Cave& cave = game.Cave;
  for (int placed = 0; placed < 150;) {
    const int x = rng::Range(1, cave.Width - 2);
    const int y = rng::Range(1, cave.Height - 2);
    Tile& tile = *cave.GetTile(x, y);
    if (tile.Type == TileWall || cave.HasGlowstone(x, y) || tile.Plant.has_value()) continue;
    if (placed % 3 == 0) {
      Plant plant = NewPlant(kGlowingPlants[placed % 4], 1'700'000'000);
      plant.GrowthDone = true;
      tile.Plant = plant;
    } else {
      cave.Glowstones[y][x] = true;
    }
    ++placed;
  }
  for (int i = 0; i < 40; ++i) {
    auto goblin = std::make_unique<Goblin>();
    goblin->X = rng::Range(1, cave.Width - 2);
    goblin->Y = rng::Range(1, cave.Height - 2);
    goblin->LightSource = i % 2 == 0 ? LightTorch : LightLantern;
    game.Goblins.push_back(std::move(goblin));
  }
  game.Player.X = cave.Width / 2;
  game.Player.Y = cave.Height / 2;
  for (int i = 0; i < 5; ++i) game.AddMessage("A goblin hums a tune.");
  return game;
}

// Level 10 of the standard 120 x 60 size, the player holding the compass.
Game DungeonWithCompass() {
  rng::Seed(77);
  clock::SetForTests([] { return std::int64_t{1'700'000'000}; });
  Game game = NewGame();
  game.Mode = ModeDungeon;
  game.Dungeons[10] = NewDungeon(120, 60, 10);
  game.Location = LocationDungeon;
  game.CurrentLevel = 10;
  const auto [x, y] = game.Dungeons[10].FindStairs(TileStairsDown);
  game.Player.X = x;
  game.Player.Y = y;
  game.Player.Inventory.HasCompass = true;
  return game;
}

std::vector<light::LightSource> GoblinLights(const Game& game) {
  std::vector<light::LightSource> lights;
  for (const auto& goblin : game.Goblins) {
    if (goblin->GetLightRadius() > 0) {
      lights.push_back({goblin->X, goblin->Y, goblin->GetLightRadius()});
    }
  }
  return lights;
}

void BM_RenderCave(benchmark::State& state) {
  Game game = BusyCave();
  auto screen = Screen::ForTesting(kScreenWidth, kScreenHeight, 0);
  for (auto _ : state) {
    screen->Clear();
    game.Render(*screen);
    benchmark::DoNotOptimize(screen->Frame().Row(0));
  }
}
BENCHMARK(BM_RenderCave)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The light of the same frame asked cell by cell: what a frame would cost with
// the straightforward per-cell query alone, before any drawing.
void BM_ReferenceCaveLight(benchmark::State& state) {
  Game game = BusyCave();
  const auto lights = GoblinLights(game);
  const int radius = game.Player.Inventory.GetLightRadius();
  const int rows = kScreenHeight - 4;
  for (auto _ : state) {
    int sum = 0;
    for (int y = 0; y < rows && y < game.Cave.Height; ++y) {
      for (int x = 0; x < kScreenWidth && x < game.Cave.Width; ++x) {
        sum += GetLightLevel(game.Cave, x, y, game.Player.X, game.Player.Y, radius, lights);
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ReferenceCaveLight)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Every frame follows a step, so the level's light cache starts empty each time.
void BM_RenderDungeonAfterMove(benchmark::State& state) {
  Game game = DungeonWithCompass();
  auto screen = Screen::ForTesting(kScreenWidth, kScreenHeight, 0);
  const int homeX = game.Player.X;
  int step = 0;
  for (auto _ : state) {
    game.Player.X = homeX + (step++ % 2);
    screen->Clear();
    game.Render(*screen);
    benchmark::DoNotOptimize(screen->Frame().Row(0));
  }
}
BENCHMARK(BM_RenderDungeonAfterMove)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_ReferenceDungeonLightAfterMove(benchmark::State& state) {
  Game game = DungeonWithCompass();
  Dungeon& level = game.Dungeons[10];
  const int radius = game.Player.Inventory.GetLightRadius();
  const int homeX = game.Player.X;
  int step = 0;
  for (auto _ : state) {
    const int playerX = homeX + (step++ % 2);
    int sum = 0;
    for (int y = 0; y < level.Height; ++y) {
      for (int x = 0; x < level.Width; ++x) {
        sum += GetLightLevelWithCompass(level, x, y, playerX, game.Player.Y, radius, true);
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ReferenceDungeonLightAfterMove)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace tarnwick
