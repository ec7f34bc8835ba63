// The mouse in play and in the windows over it. A click on the map does what
// the keys would: a left click travels to the cell, as _ then the cursor then
// Enter; a left click on the stairs the player stands on climbs them, as < or
// > there; a right click names the cell in one line, as the look cursor does,
// and takes no turn. The wheel moves through lists, the log and the help; a
// click on a row of a list chooses it.
#include "game/mouse.h"

#include <cstdlib>

#include "game/game.h"
#include "game/keymap.h"
#include "game/sight.h"
#include "ui/named_keys.h"
#include "ui/screen.h"
#include "world/dungeon.h"

namespace tarnwick {

std::vector<char32_t> ListKeysForMouse(const Screen& screen, const MouseEvent& event,
                                       bool pagesOnly) {
  using B = MouseEvent::Button;
  if (event.button == B::WheelUp) return {pagesOnly ? U'h' : U'k'};
  if (event.button == B::WheelDown) return {pagesOnly ? U'l' : U'j'};
  if (event.button != B::Left) return {};
  const std::optional<int> offset = screen.ChoiceAt(event.x, event.y);
  if (!offset) return {};
  std::vector<char32_t> keys(static_cast<std::size_t>(std::abs(*offset)),
                             *offset > 0 ? U'j' : U'k');
  keys.push_back(U'\r');
  return keys;
}

namespace {

// A list key of the mouse as a key that means the same whatever the player
// bound: the arrows always move and page, and choosing takes the choose key.
char32_t asBound(char32_t key) {
  switch (key) {
    case U'j':
      return KeyDown;
    case U'k':
      return KeyUp;
    case U'h':
      return KeyLeft;
    case U'l':
      return KeyRight;
    case U'\r':
      return CurrentKeys().Keys(Command::MenuChoose).front();
    default:
      return key;
  }
}

}  // namespace

void Game::handleMouse(const MouseEvent& event, const Screen& screen) {
  // Releases and drags add nothing to the press; a click with Shift, Alt or
  // Ctrl held was meant for the terminal's own selection.
  if (event.release || event.motion || event.modified) return;
  // A save name being typed: the wheel's keys would become letters of it.
  if (Mode == ModeSaveMenu) return;
  if (Mode != ModeCave && Mode != ModeDungeon) {
    // The log, the inventory and the tutorial are only read: the wheel turns
    // their pages.
    const bool pagesOnly = Mode == ModeMessageLog || Mode == ModeInventory || Mode == ModeTutorial;
    for (const char32_t key : ListKeysForMouse(screen, event, pagesOnly)) {
      HandleInput(asBound(key));
    }
    return;
  }
  if (play.help.open) {
    for (const char32_t key : ListKeysForMouse(screen, event, false)) {
      handleHelpInput(asBound(key));
    }
    return;
  }
  handleMapClick(event);
}

void Game::handleMapClick(const MouseEvent& event) {
  using B = MouseEvent::Button;
  if (event.button != B::Left && event.button != B::Right) return;
  // What the player saw before clicking is no news to a travel.
  NoteSightings(*this);
  if (travelling()) {
    stopTravel();
    return;
  }
  // Only the map's cells: the status and message rows below it are no place.
  if (event.x >= play.viewColumns || event.y >= play.viewRows) return;
  const int x = event.x + CameraX;
  const int y = event.y + CameraY;
  const bool inDungeon = Location == LocationDungeon;
  const int width = inDungeon ? getDungeon(CurrentLevel).Width : Cave.Width;
  const int height = inDungeon ? getDungeon(CurrentLevel).Height : Cave.Height;
  if (x < 0 || y < 0 || x >= width || y >= height) return;

  if (play.look.active) {
    // The click moves the look cursor; in travel's look it also goes there.
    play.look.x = x;
    play.look.y = y;
    play.look.note.clear();
    if (event.button == B::Left && play.look.travel) handleLookInput(asBound(U'\r'));
    return;
  }
  if (play.prompt != PlayPrompt::None) {
    // A click answers no question: the question is put away, the click stands.
    play.prompt = PlayPrompt::None;
    requestFullClear();
  }
  if (event.button == B::Right) {
    const LookState kept = play.look;
    play.look.x = x;
    play.look.y = y;
    const std::string named = describeLookCell();
    play.look = kept;
    AddMessage(named);
    return;
  }
  if (x == Player.X && y == Player.Y) {
    const Tile* tile = getCurrentTile();
    if (tile != nullptr && (tile->Type == TileStairsUp || tile->Type == TileStairsDown)) {
      handleStairs(tile->Type);
      return;
    }
  }
  startTravelToSpot(x, y);
}

}  // namespace tarnwick
