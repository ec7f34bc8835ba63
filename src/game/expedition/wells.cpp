// Goblin Wells: on every 25th level a well, and once the player has used one,
// its twin in the cave near the stairs. Standing on either opens a list of
// every place the player has been, and choosing one goes there at once.
#include <any>
#include <string>

#include "game/game.h"
#include "game/view/menu.h"
#include "ui/screen.h"
#include "world/dungeon.h"
#include "world/tile.h"

namespace tarnwick {
namespace {

constexpr int WellMenuPageSize = 20;
constexpr char32_t KeyLineFeed = 10;
constexpr char32_t KeyReturn = 13;

void openWellMenu(Game& game) {
  game.setMode(ModeWellMenu);
  game.WellMenuCursor = 0;
  game.AddMessage("Goblin Well: Choose destination");
}

}  // namespace

void Game::handleWellInteraction() {
  const Dungeon& level = getDungeon(CurrentLevel);
  // The level's own map knows its well: under a capped test preset the last
  // level holds the well of the deeper ones it serves.
  if (level.WellX < 0 || level.WellY < 0) {
    AddMessage("There is no goblin well on this level");
    return;
  }
  if (Player.X != level.WellX || Player.Y != level.WellY) {
    AddMessage("You must stand on the Goblin Well to use it");
    return;
  }
  // The flag alone is no well: a game started on a level has the flag set
  // (so the way home is open) but no twin in its cave yet, and without this
  // the cave's side of the well could never be used in it.
  if (!WellDiscovered || Cave.WellX < 0 || Cave.WellY < 0) {
    // A cave with no room near its stairs gets its well on a later try.
    const auto [stairsX, stairsY] = Cave.FindStairsUp();
    if (Cave.PlaceGoblinWell(stairsX, stairsY)) {
      AddMessage("A Goblin Well appears in your cave near the stairs!");
      WellDiscovered = true;
    }
  }
  openWellMenu(*this);
}

std::vector<int> Game::getSortedVisitedLevels() const {
  std::vector<int> levels{0};
  // The table is ordered by level already.
  for (const auto& [level, visited] : VisitedLevels) {
    if (level > 0 && visited) levels.push_back(level);
  }
  return levels;
}

MenuState Game::getWellMenu() {
  MenuState menu = NewMenuState("GOBLIN WELL - FAST TRAVEL", WellMenuPageSize);
  for (const int level : getSortedVisitedLevels()) {
    if (level == 0) {
      menu.AddItem("Cave (Home)", std::any(0));
    } else {
      menu.AddItem("Dungeon Level " + std::to_string(level), std::any(level));
    }
  }
  menu.Cursor = WellMenuCursor;
  menu.PageIndex = WellMenuPageIndex;
  return menu;
}

void Game::handleWellMenuInput(char32_t key) {
  if (key == KeyLineFeed || key == KeyReturn) {
    MenuState menu = getWellMenu();
    menu.ActualPageSize = WellMenuActualPageSize;
    const int pageSize = menu.ActualPageSize > 0 ? menu.ActualPageSize : menu.PageSize;
    const int position = pageSize * menu.PageIndex + menu.Cursor;
    if (position < 0 || position >= static_cast<int>(menu.Items.size())) return;
    const int level = std::any_cast<int>(menu.Items[static_cast<std::size_t>(position)].Value);
    travelToLevel(level);
    setModeFromLocation();
    return;
  }
  if (key == KeyEscape || key == U'W') {
    setModeFromLocation();
    AddMessage("Fast travel cancelled");
    return;
  }
  MenuState menu = getWellMenu();
  menu.ActualPageSize = WellMenuActualPageSize;
  menu.HandleInput(key);
  WellMenuCursor = menu.Cursor;
  WellMenuPageIndex = menu.PageIndex;
  WellMenuActualPageSize = menu.ActualPageSize;
}

void Game::renderWellMenu(Screen& screen, int width, int height) {
  MenuState menu = getWellMenu();
  menu.Render(screen, width, height);
  WellMenuActualPageSize = menu.ActualPageSize;
}

}  // namespace tarnwick
