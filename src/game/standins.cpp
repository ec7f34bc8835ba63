// Stand-ins for behaviour that is not built yet. Each does nothing, or the
// least that keeps a game playable (a window that cannot be left would trap
// the player). A stand-in is deleted from here when its real version lands.
#include "game/game.h"

namespace tarnwick {
// --- Goblin names and desires ---
// Stand-in: no names to give out yet.
void Game::initializeNamePool() {}
// Stand-in: every goblin gets the same name.
std::string Game::generateGoblinName() {
  return "Grub, the Nameless";
}
// Stand-in: the desire is drawn by the turn clock instead.
void setGoblinDesire(Goblin& /*goblin*/) {}

// --- Goblins at work and in the wild ---
// Stand-in: goblins at home stand still; goblins called by the horn come to
// the player and circle it while the player is in the dungeon.
void Game::updateGoblins(std::int64_t /*currentTime*/) {
  for (const auto& goblin : Goblins) {
    if (goblin->IsPaused() || !goblin->IsSummoned || Location != LocationDungeon) continue;
    if (goblin->IsOrbiting) {
      updateOrbitingGoblin(*goblin);
    } else {
      moveSummonedGoblin(*goblin);
    }
  }
}
// Stand-in: the cave command for pausing goblins does nothing.
void Game::toggleGoblinPause() {}
// Stand-in: a new bed stays free until goblins learn to claim beds.
void Game::autoAssignBed(Goblin& /*goblin*/) {}
// Stand-in: nobody longs for a found trinket.
void Game::onTrinketCollected(TrinketType /*t*/, const TrinketInfo& /*info*/) {}

}  // namespace tarnwick
