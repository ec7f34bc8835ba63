// Stand-ins for behaviour that is not built yet. Each does nothing, or the
// least that keeps a game playable (a window that cannot be left would trap
// the player). A stand-in is deleted from here when its real version lands.
#include "game/game.h"

namespace tarnwick {
// --- Goblins at work and in the wild ---
void Game::updateWildGoblins() {}
// Stand-in: no wild goblins on new levels.
void Game::spawnWildGoblins(int /*level*/) {}
// Stand-in: the egg command does nothing.
void Game::handleEggNestInteraction() {}
// Stand-ins: the dungeon commands for goblins do nothing.
void Game::handleRecruitGoblin() {}
// Stand-ins: weapons and lights stay with the player, and the Hearthstone's
// vigour reaches nobody yet.
void Game::OnGoblinJoined() {}
void Game::applyHearthStoneToGoblins() {}

}  // namespace tarnwick
