// The build menu: what the player can set on the cell underfoot right now.
// Springs, vents and glowstones come from items found in the dungeon; nests
// and beds are crafted on the spot from sticks, twigs and plant fiber.
// Building takes no turn.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "entities/constants.h"
#include "game/game.h"
#include "game/view/menu.h"
#include "game/view/menu_page.h"
#include "ui/screen.h"

namespace tarnwick {
namespace {

constexpr int BuildMenuPageSize = 5;

bool isChoose(char32_t key) {
  return key == 10 || key == 13 || key == U' ';
}

enum class BuildOutcome { Built, Refused, Unknown };

std::string materials(int sticks, int twigs, int fiber) {
  return std::to_string(sticks) + " sticks, " + std::to_string(twigs) + " twigs, " +
         std::to_string(fiber) + " fiber";
}

// The rows of a menu with nothing to offer: what each structure takes.
std::vector<std::string> nothingToBuildLines() {
  return {
      "Nothing to build yet: materials are found in the dungeon (g picks them up)",
      "n Goblin Nest takes " + materials(NestSticks, NestTwigs, NestFiber),
      "b Goblin Bed takes " + materials(BedSticks, BedTwigs, BedFiber),
      "Water Spring, Geothermal Vent, Glowstone: one of each found builds one",
  };
}

// Why the cell underfoot takes no structure; empty when it does.
std::string refusal(BuildSpot spot) {
  switch (spot) {
    case BuildSpotOpen:
      return "";
    case BuildSpotStairs:
      return "Cannot build on the stairs";
    case BuildSpotWell:
      return "Cannot build on the Goblin Well";
    case BuildSpotTaken:
      return "Something is already built here";
    case BuildSpotBlocked:
      break;
  }
  return "Cannot build here";
}

// What building `what` costs, and whether the player still holds it all.
bool canPay(const Game& game, const std::string& what) {
  const Inventory& inventory = game.Player.Inventory;
  if (what == "waterspring") return inventory.ItemCount(ItemWaterSpring) > 0;
  if (what == "irrigation") return inventory.ItemCount(ItemIrrigationPipe) > 0;
  if (what == "nest") return game.Player.CanCraftNest();
  if (what == "bed") return game.Player.CanCraftBed();
  if (what == "glowstone") return inventory.ItemCount(ItemGlowstone) > 0;
  return false;
}

// Places the structure named by `what` on the player's cell and pays for it.
// The cell and the price are both checked before anything changes, so a
// refusal costs nothing.
BuildOutcome build(Game& game, const std::string& what) {
  Cave& cave = game.Cave;
  Player& player = game.Player;
  std::map<int, int>& items = player.Inventory.Items;
  const int x = player.X;
  const int y = player.Y;

  if (what != "waterspring" && what != "irrigation" && what != "nest" && what != "bed" &&
      what != "glowstone") {
    return BuildOutcome::Unknown;
  }
  if (const std::string why = refusal(cave.CheckBuildSpot(x, y)); !why.empty()) {
    game.AddMessage(why);
    return BuildOutcome::Refused;
  }
  if (!canPay(game, what)) {
    game.AddMessage("Not enough materials");
    return BuildOutcome::Refused;
  }

  if (what == "waterspring") {
    if (!cave.InstallWaterSpring(x, y)) return BuildOutcome::Refused;
    items[ItemWaterSpring] -= 1;
    game.AddMessage("Built water spring");
  } else if (what == "irrigation") {
    if (!cave.InstallIrrigation(x, y)) return BuildOutcome::Refused;
    items[ItemIrrigationPipe] -= 1;
    game.AddMessage("Built geothermal vent");
  } else if (what == "nest") {
    if (!cave.InstallGoblinNest(x, y)) return BuildOutcome::Refused;
    player.CraftNest();
    game.AddMessage("Built goblin nest");
  } else if (what == "bed") {
    if (!cave.InstallGoblinBed(x, y)) return BuildOutcome::Refused;
    player.CraftBed();
    game.AddMessage("Built goblin bed");
    // Only the first goblin still sleeping on the floor gets it; the next
    // waits for the next bed.
    for (auto& goblin : game.Goblins) {
      if (goblin->HasBed) continue;
      game.autoAssignBed(*goblin);
      break;
    }
  } else {
    if (!cave.InstallGlowstone(x, y)) return BuildOutcome::Refused;
    items[ItemGlowstone] -= 1;
    game.AddMessage("Built glowstone");
  }
  return BuildOutcome::Built;
}

}  // namespace

MenuState Game::getInstallMenu() {
  MenuState menu = NewMenuState("BUILD STRUCTURE", BuildMenuPageSize);
  const Inventory& inventory = Player.Inventory;
  if (const int springs = inventory.ItemCount(ItemWaterSpring); springs > 0) {
    menu.AddItem("≈ Water Spring - Refill water here [" + std::to_string(springs) + "]",
                 std::string("waterspring"));
  }
  if (const int vents = inventory.ItemCount(ItemIrrigationPipe); vents > 0) {
    menu.AddItem("≈ Geothermal Vent - Boosts nearby growth 20% [" + std::to_string(vents) + "]",
                 std::string("irrigation"));
  }
  if (Player.CanCraftNest()) {
    menu.AddItem("n Goblin Nest - Craft (3 sticks, 5 twigs, 2 fiber)", std::string("nest"));
  }
  if (Player.CanCraftBed()) {
    menu.AddItem("b Goblin Bed - Craft (8 sticks, 10 twigs, 6 fiber)", std::string("bed"));
  }
  if (const int glowstones = inventory.ItemCount(ItemGlowstone); glowstones > 0) {
    menu.AddItem(
        "+ Glowstone - Provides light (6 tile radius) [" + std::to_string(glowstones) + "]",
        std::string("glowstone"));
  }
  if (menu.Items.empty()) {
    // A newcomer learns here what building takes and where it comes from.
    for (const std::string& line : nothingToBuildLines()) menu.AddItem(line, {});
  }
  menu.Cursor = InstallMenuCursor;
  menu.PageIndex = InstallMenuPageIndex;
  return menu;
}

void Game::handleInstallInput(char32_t key) {
  if (key == KeyEscape || key == U'b') {
    setMode(ModeCave);
    InstallMenuCursor = 0;
    InstallMenuPageIndex = 0;
    return;
  }

  MenuState menu = getInstallMenu();
  menu.ActualPageSize = InstallMenuActualPageSize;
  KeepPageInRange(menu);

  if (!isChoose(key)) {
    menu.HandleInput(key);
    InstallMenuCursor = menu.Cursor;
    InstallMenuPageIndex = menu.PageIndex;
    return;
  }

  const MenuItem* item = menu.GetCurrentItem();
  if (item == nullptr || !item->Value.has_value()) return;
  const auto* what = std::any_cast<std::string>(&item->Value);
  if (what == nullptr) return;
  switch (build(*this, *what)) {
    case BuildOutcome::Unknown:
      return;
    case BuildOutcome::Refused:
      // The menu stays open, so another entry can be tried on the same cell;
      // the refusal has said why.
      return;
    case BuildOutcome::Built:
      break;
  }
  setMode(ModeCave);
  InstallMenuCursor = 0;
  InstallMenuPageIndex = menu.PageIndex;
}

void Game::renderInstallMenu(Screen& screen, int width, int height) {
  MenuState menu = getInstallMenu();
  menu.ActualPageSize = InstallMenuActualPageSize;
  RenderInRange(menu, screen, width, height);
  InstallMenuActualPageSize = menu.ActualPageSize;
  InstallMenuCursor = menu.Cursor;
  InstallMenuPageIndex = menu.PageIndex;
}

}  // namespace tarnwick
