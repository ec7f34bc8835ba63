// The player's word to the colony: stop, or go on working.
#include <algorithm>

#include "game/game.h"

namespace tarnwick {

// Pauses the whole colony, whatever each goblin is doing; when every goblin
// is paused already, resumes them all instead. Takes no turn.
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
