// A game far along, made with the game's own code: a large cave full of
// plants and a colony, many dungeon levels made and visited, a long message
// log, the player high up in the dungeon. Its save is as large as the saves
// players really keep (megabytes), so the fuzzing run starts from one of
// those instead of only from small ones.
#pragma once

#include <string>

#include "game/game.h"
#include "world/dungeon.h"
#include "world/random.h"

namespace tarnwick::fuzzing {

// Levels made and visited, the player on the last of them.
inline constexpr int kLateGameLevels = 30;

inline Game LateGame() {
  rng::Seed(2026);
  Game game = NewGame();
  // The shrine has enlarged the cave twice.
  game.Cave = game.Cave.Expand(game.Cave.Width * 2, game.Cave.Height * 2);
  game.CaveUpgrades = 2;
  for (int level = 1; level <= kLateGameLevels; ++level) {
    game.getDungeon(level);
    game.VisitedLevels[level] = true;
  }
  game.ApplyDebugFlags(kLateGameLevels, 16, true, true, true);
  const PlantType kinds[] = {PlantMushroom, PlantLichen, PlantAlgae, PlantCrystalBloom};
  int sown = 0;
  for (int y = 0; y < game.Cave.Height; ++y) {
    for (int x = 0; x < game.Cave.Width; ++x) {
      if (game.Cave.PlantSeed(x, y, kinds[sown % 4], game.StartTime)) ++sown;
    }
  }
  game.Cave.InstallWaterSpring(2, 2);
  game.Cave.InstallIrrigation(4, 4);
  game.Turn = 40000;
  for (int i = 0; i < 400; ++i) game.AddMessage("Turn " + std::to_string(i) + " of a long game");
  return game;
}

}  // namespace tarnwick::fuzzing
