// The keys that answer a question of play: the target after _, the direction
// after G; and the keys of the look cursor and the help window while open.
#include <string>

#include "game/game.h"
#include "game/keymap.h"
#include "ui/screen.h"

namespace tarnwick {

bool Game::handlePlayOverlayInput(char32_t key) {
  if (play.help.open) {
    handleHelpInput(key);
    return true;
  }
  if (play.look.active) {
    handleLookInput(key);
    return true;
  }
  const PlayPrompt prompt = play.prompt;
  if (prompt == PlayPrompt::None) return false;
  play.prompt = PlayPrompt::None;
  key = CurrentKeys().Canonical(
      prompt == PlayPrompt::TravelTarget ? KeyPlace::TravelTarget : KeyPlace::RunDirection, key);
  // The question leaves the message rows; the next frame starts afresh.
  requestFullClear();
  if (key == KeyEscape) return true;
  if (prompt == PlayPrompt::TravelTarget) {
    if (key == U'<' || key == U'>' || key == U'W') {
      startTravel(key);
    } else if (key == U'.' || key == U'x') {
      // The look cursor chooses the spot; Enter goes there.
      play.look = LookState{true, Player.X, Player.Y, true, {}, {}};
    } else {
      AddMessage(WithKeys(
          "Travel needs a target: {stairs_up} {stairs_down} stairs, {well} the well, {wait} or "
          "{look} a spot you choose"));
    }
    return true;
  }
  switch (key) {
    case U'h':
      startRun(-1, 0);
      break;
    case U'j':
      startRun(0, 1);
      break;
    case U'k':
      startRun(0, -1);
      break;
    case U'l':
      startRun(1, 0);
      break;
    default:
      AddMessage(WithKeys(
          "Run needs a direction: {walk_left}, {walk_down}, {walk_up}, {walk_right} or an arrow"));
      break;
  }
  return true;
}

void Game::closePlayOverlays() {
  stopTravel();
  play.prompt = PlayPrompt::None;
  play.look = LookState{};
  play.help.open = false;
}

}  // namespace tarnwick
