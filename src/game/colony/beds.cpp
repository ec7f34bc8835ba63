// Beds for the colony: who sleeps where.
#include <algorithm>

#include "game/game.h"

namespace tarnwick {

// The first bed, in the cave's reading order, that no other goblin sleeps in.
void Game::autoAssignBed(Goblin& goblin) {
  for (const auto& [bedY, row] : Cave.GoblinBeds) {
    const int y = bedY;
    if (y < 0 || y >= Cave.Height) continue;
    for (const auto& [bedX, built] : row) {
      const int x = bedX;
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

}  // namespace tarnwick
