// Beds for the colony, and the player's word to stop or go on working.
#include <algorithm>

#include "game/game.h"

namespace tarnwick {

// The first bed, in the cave's reading order, that no other goblin sleeps in.
void Game::autoAssignBed(Goblin& goblin) {
  for (const auto& [y, row] : Cave.GoblinBeds) {
    if (y < 0 || y >= Cave.Height) continue;
    for (const auto& [x, built] : row) {
      if (!built || x < 0 || x >= Cave.Width) continue;
      const bool taken = std::any_of(Goblins.begin(), Goblins.end(), [&](const auto& other) {
        return other.get() != &goblin && other->AssignedBedX == x && other->AssignedBedY == y;
      });
      if (taken) continue;
      goblin.AssignBed(x, y);
      AddMessage(goblin.Name + " assigned to bed");
      return;
    }
  }
}

// Pauses the whole colony unless it is all paused already, then resumes it.
// Takes no turn.
void Game::toggleGoblinPause() {
  if (Goblins.empty()) {
    AddMessage("No goblins to pause");
    return;
  }
  const bool anyWorking =
      std::any_of(Goblins.begin(), Goblins.end(), [](const auto& g) { return !g->IsPaused(); });
  for (const auto& goblin : Goblins) {
    if (anyWorking) {
      goblin->Pause();
    } else {
      goblin->Resume();
    }
  }
  AddMessage(anyWorking ? "Goblins paused" : "Goblins resumed work");
}

}  // namespace tarnwick
