// Stand-ins for behaviour that is not built yet. Each does nothing, or the
// least that keeps a game playable (a window that cannot be left would trap
// the player). A stand-in is deleted from here when its real version lands.
#include "game/game.h"
#include "ui/screen.h"

namespace tarnwick {
namespace {

// Until a window has its own keys, Escape closes it back to play.
void leaveOnEscape(Game& game, char32_t key) {
  if (key == KeyEscape) game.setModeFromLocation();
}

}  // namespace

// --- Play view ---
// Stand-ins: windows of modes not built yet draw nothing.
void Game::renderWellMenu(Screen& /*screen*/, int /*width*/, int /*height*/) {}
void Game::renderVictoryScreen(Screen& /*screen*/, int /*width*/, int /*height*/) {}

// --- Goblin Well ---
// Stand-in: the dungeon's well does nothing yet.
void Game::handleWellInteraction() {}
// Stand-in: Escape closes the well menu.
void Game::handleWellMenuInput(char32_t key) {
  leaveOnEscape(*this, key);
}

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
// Stand-ins: goblins stand still.
void Game::updateGoblins(std::int64_t /*currentTime*/) {}
void Game::updateWildGoblins() {}
// Stand-in: no wild goblins on new levels.
void Game::spawnWildGoblins(int /*level*/) {}
// Stand-ins: the cave commands for goblins and eggs do nothing.
void Game::toggleGoblinPause() {}
// Stand-in: a new bed stays free until goblins learn to claim beds.
void Game::autoAssignBed(Goblin& /*goblin*/) {}
void Game::handleEggNestInteraction() {}
// Stand-ins: the dungeon commands for goblins do nothing.
void Game::handleRecruitGoblin() {}
void Game::handleSummonGoblins() {}

// --- Pick-ups, enemies, shrine, victory ---
// Stand-in: nothing is picked up.
void Game::handleGetItem() {}
// Stand-ins: enemies are neither met nor heard.
void Game::checkEncounterAtPlayerPos() {}
void Game::checkRallyScatteredGoblin() {}
void Game::checkEnemyProximityWarning() {}
// Stand-in: the shrine takes nothing.
void Game::handleShrineOffering() {}
// Stand-in: Escape leaves the victory screen.
void Game::handleVictoryScreenInput(char32_t key) {
  leaveOnEscape(*this, key);
}

}  // namespace tarnwick
