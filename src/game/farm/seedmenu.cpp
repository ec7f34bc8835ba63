// The seed menu: every plant kind the cave knows, with the ground it needs,
// how long it grows and how many seeds are in hand; choosing one sows it on
// the player's cell.
#include <any>
#include <string>

#include "game/game.h"
#include "game/view/menu.h"
#include "game/view/menu_page.h"
#include "ui/cellgrid.h"
#include "ui/screen.h"
#include "world/clock.h"
#include "world/plant_data.h"

namespace tarnwick {
namespace {

constexpr int SeedMenuPageSize = 11;

// The ground a kind is sown on, as the menu names it.
std::string terrainWord(TileType tile) {
  switch (tile) {
    case TileStone:
      return "stone";
    case TileDirt:
      return "dirt";
    case TileWater:
      return "water";
    default:
      return "";
  }
}

bool isChoose(char32_t key) {
  return key == 10 || key == 13 || key == U' ';
}

}  // namespace

MenuState Game::getPlantMenu() {
  MenuState menu = NewMenuState("SELECT PLANT TO SEED", SeedMenuPageSize);
  // Kinds without seeds are listed too, so the player learns what exists.
  for (int kind = 0; kind < PlantTypeCount; ++kind) {
    const auto type = static_cast<PlantType>(kind);
    const PlantInfo& info = PlantData[kind];
    std::string rune;
    AppendUtf8(rune, info.Rune);
    const std::string label = rune + " " + info.Name + " (" + terrainWord(info.RequiredTile) +
                              ", " + std::to_string(info.GrowthTime) + " s) [" +
                              std::to_string(Player.Inventory.SeedCount(type)) + " seeds]";
    menu.AddItem(label, type);
  }
  menu.Cursor = PlantMenuCursor;
  menu.PageIndex = PlantMenuPageIndex;
  return menu;
}

void Game::handlePlantingInput(char32_t key) {
  if (key == KeyEscape) {
    setMode(ModeCave);
    PlantMenuCursor = 0;
    PlantMenuPageIndex = 0;
    return;
  }

  MenuState menu = getPlantMenu();
  menu.ActualPageSize = PlantMenuActualPageSize;
  KeepPageInRange(menu);

  if (!isChoose(key)) {
    menu.HandleInput(key);
    PlantMenuCursor = menu.Cursor;
    PlantMenuPageIndex = menu.PageIndex;
    return;
  }

  const MenuItem* item = menu.GetCurrentItem();
  if (item == nullptr || !item->Value.has_value()) return;
  const auto type = std::any_cast<PlantType>(item->Value);

  // Any attempt closes the menu; the cursor stays on the chosen row so the
  // next sowing of the same kind is one key away.
  if (!Player.RemoveSeed(type)) {
    AddMessage("No seeds of that type");
  } else if (Cave.PlantSeed(Player.X, Player.Y, type, clock::Now())) {
    AddMessage("Planted " + PlantData[type].Name);
    AdvanceTurn();
  } else {
    Player.AddSeeds(type, 1);
    // The refusal names the kind the menu kept, so the player sees what to look for.
    const Tile* tile = Cave.GetTile(Player.X, Player.Y);
    const std::string& name = PlantData[type].Name;
    if (tile != nullptr && tile->Plant.has_value()) {
      AddMessage("Cannot sow " + name + " here: something grows here already");
    } else {
      AddMessage(name + " grows on " + terrainWord(PlantData[type].RequiredTile));
    }
  }
  setMode(ModeCave);
}

void Game::renderPlantMenu(Screen& screen, int width, int height) {
  MenuState menu = getPlantMenu();
  menu.ActualPageSize = PlantMenuActualPageSize;
  RenderInRange(menu, screen, width, height);
  PlantMenuActualPageSize = menu.ActualPageSize;
  PlantMenuCursor = menu.Cursor;
  PlantMenuPageIndex = menu.PageIndex;
}

}  // namespace tarnwick
