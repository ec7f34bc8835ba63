// A late game for the benchmarks of saving: all one hundred levels generated,
// a 90 by 60 cave with a plant on every ground cell, the colony's goblins and
// five thousand messages in the log, its saves in a throw-away home folder.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "entities/goblin.h"
#include "game/game.h"
#include "world/cave.h"
#include "world/clock.h"
#include "world/plant.h"
#include "world/random.h"

namespace tarnwick::bench {

inline constexpr std::int64_t kNow = 1'700'000'000;

// Saves go to a throw-away home folder, never the real one.
inline const std::string& BenchHome() {
  static const std::string home = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tarnwick-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    ::setenv("HOME", pattern.c_str(), 1);
    return pattern;
  }();
  return home;
}

inline Game MakeLateGame(int goblins) {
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
  for (int i = 0; i < goblins; ++i) {
    g.Goblins.push_back(NewGoblin(1 + i % 88, 1 + i / 88, "Goblin " + std::to_string(i)));
  }
  for (int i = 0; i < 5000; ++i) g.AddMessage("Message number " + std::to_string(i));
  return g;
}

}  // namespace tarnwick::bench
