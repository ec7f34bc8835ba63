// Messages to the player and the small state changes every handler uses.
#include "game/constants.h"
#include "game/game.h"

namespace tarnwick {

std::string String(Season season) {
  switch (season) {
    case SeasonSpring:
      return "Spring";
    case SeasonSummer:
      return "Summer";
    case SeasonFall:
      return "Fall";
    case SeasonWinter:
      return "Winter";
  }
  return "Unknown";
}

void Game::AddMessage(const std::string& text) {
  Messages.push_back(text);
  if (static_cast<int>(Messages.size()) > MaxMessageCount) Messages.erase(Messages.begin());
  MessageLog.push_back(text);
  ++play.messagesAdded;
}

void Game::requestFullClear() {
  needsFullClear = true;
}

// A window that opens or closes leaves traces a plain redraw would not erase,
// so only a real change of mode pays for a full clear.
void Game::setMode(GameMode mode) {
  if (Mode == mode) return;
  Mode = mode;
  requestFullClear();
}

void Game::setModeFromLocation() {
  setMode(Location == LocationDungeon ? ModeDungeon : ModeCave);
}

void Game::setLocation(::tarnwick::Location location) {
  if (Location == location) return;
  if (location == LocationCave) {
    releaseLevelLight();
    // The horn's call ends at the cave: summoned goblins are home again.
    for (auto& goblin : Goblins) {
      if (goblin->IsSummoned) {
        goblin->IsSummoned = false;
        goblin->IsOrbiting = false;
      }
    }
    setMode(ModeCave);
  } else {
    setMode(ModeDungeon);
  }
  Location = location;
  requestFullClear();
}

void Game::setCurrentLevel(int level) {
  if (CurrentLevel == level) return;
  releaseLevelLight();
  // Only the level arrived on and the one just left (which the move may
  // still be reading) stay whole; the others keep packed until looked up.
  Dungeons.PackAllBut(ServedDungeonLevel(CurrentLevel), ServedDungeonLevel(level));
  CurrentLevel = level;
  requestFullClear();
}

}  // namespace tarnwick
