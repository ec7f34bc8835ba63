// The inventory: a read-only, paged overview of everything the player owns
// and of the colony, rebuilt from the game on every key and every frame.
#include <algorithm>
#include <any>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/view/menu.h"
#include "game/view/menu_page.h"
#include "ui/screen.h"
#include "world/item.h"
#include "world/plant_data.h"
#include "world/trinket.h"

namespace tarnwick {
namespace {

constexpr int InventoryPageSize = 10;
// Goblin names are padded or shortened to this many characters, so the
// numbers after them line up.
constexpr std::size_t NameColumn = 20;

// Kinds held above zero, lowest number first, whatever order the table
// happens to be walked in.
std::vector<std::pair<int, int>> heldKinds(const std::map<int, int>& table) {
  std::vector<std::pair<int, int>> held;
  for (const auto& [kind, count] : table) {
    if (count > 0) held.emplace_back(kind, count);
  }
  std::sort(held.begin(), held.end());
  return held;
}

// Splits UTF-8 text into its characters, so a name is padded and cut by what
// the player sees rather than by bytes.
std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0U) == 0x80U && !out.empty()) {
      out.back() += text[i];
    } else {
      out.emplace_back(1, text[i]);
    }
  }
  return out;
}

std::string nameColumn(const std::string& name) {
  std::vector<std::string> chars = characters(name);
  if (chars.size() > NameColumn) {
    // Three characters of dots, so the padding below counts them as three.
    chars.resize(NameColumn - 3);
    chars.insert(chars.end(), 3, ".");
  }
  std::string out;
  for (const std::string& c : chars) out += c;
  if (chars.size() < NameColumn) out.append(NameColumn - chars.size(), ' ');
  return out;
}

const char* stateWord(GoblinState state) {
  switch (state) {
    case GoblinWorking:
      return "work";
    case GoblinResting:
      return "rest";
    case GoblinPaused:
      return "pause";
    default:
      // A goblin walking to its bed or its task counts as idle here.
      return "idle";
  }
}

std::string withAttack(const Weapon& weapon) {
  return weapon.GetName() + " (ATK: " + std::to_string(weapon.Attack) + ")";
}

std::string formatMana(double mana) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "  Mana: %.1f", mana);
  return buffer;
}

// One "=== Title ===" section of counted kinds, named by `nameOf`.
template <class NameOf>
void addKindSection(MenuState& menu, const char* title, const std::map<int, int>& table,
                    const char* none, NameOf nameOf, bool plantValue) {
  menu.AddItem(title, {});
  const auto held = heldKinds(table);
  for (const auto& [kind, count] : held) {
    std::any value;
    if (plantValue) {
      value = static_cast<PlantType>(kind);
    } else {
      value = static_cast<ItemType>(kind);
    }
    menu.AddItem("  " + nameOf(kind) + ": " + std::to_string(count), std::move(value));
  }
  if (held.empty()) menu.AddItem(none, {});
  menu.AddItem("", {});
}

MenuItem goblinRow(const Goblin& goblin) {
  MenuItem row;
  const bool content = goblin.IsContent();
  row.Label = "  " + nameColumn(goblin.Name) + " " + std::to_string(goblin.Energy) + "/" +
              std::to_string(goblin.MaxEnergy) + " " + stateWord(goblin.State) + " " +
              (goblin.HasBed ? "[b]" : "") + (content ? " ✦" : "");
  row.Detail = "  " + goblin.Name + " | seeks: " + TrinketData[goblin.DesiredTrinket].Name +
               (content ? " [content]" : "");
  row.Value = &goblin;
  return row;
}

}  // namespace

MenuState Game::getInventoryMenu() {
  MenuState menu = NewMenuState("INVENTORY", InventoryPageSize);
  const Inventory& inventory = Player.Inventory;

  menu.AddItem("=== Resources ===", {});
  menu.AddItem("  Food: " + std::to_string(inventory.Food), {});
  menu.AddItem(formatMana(inventory.Mana), {});
  menu.AddItem("  Gold: " + std::to_string(inventory.Gold), {});
  menu.AddItem("", {});

  const auto plantName = [](int kind) { return PlantData[kind].Name; };
  addKindSection(menu, "=== Seeds ===", inventory.Seeds, "  (no seeds)", plantName, true);
  addKindSection(menu, "=== Crops ===", inventory.Crops, "  (no crops)", plantName, true);
  addKindSection(
      menu, "=== Items ===", inventory.Items, "  (no items)",
      [](int kind) { return ItemData[kind].Name; }, false);

  menu.AddItem("=== Weapons ===", {});
  if (Player.EquippedWeapon.has_value()) {
    menu.AddItem("  Player: " + withAttack(*Player.EquippedWeapon) + " [equipped]", {});
  } else {
    menu.AddItem("  Player: none", {});
  }
  for (const auto& goblin : Goblins) {
    if (goblin->EquippedWeapon.has_value()) {
      menu.AddItem("  " + goblin->ShortName() + ": " + withAttack(*goblin->EquippedWeapon), {});
    }
  }
  for (const Weapon& weapon : inventory.Weapons) {
    menu.AddItem("  Storage: " + withAttack(weapon), {});
  }
  menu.AddItem("", {});

  menu.AddItem("=== Goblins ===", {});
  for (const auto& goblin : Goblins) menu.Items.push_back(goblinRow(*goblin));
  if (Goblins.empty()) menu.AddItem("  (no goblins)", {});

  menu.Cursor = InventoryCursor;
  menu.PageIndex = InventoryPagination.PageIndex;
  return menu;
}

void Game::handleInventoryInput(char32_t key) {
  if (key == KeyEscape || key == U'i') {
    setModeFromLocation();
    // The inventory always reopens at its top.
    InventoryPagination.Reset();
    InventoryCursor = 0;
    return;
  }
  MenuState menu = getInventoryMenu();
  menu.ActualPageSize = InventoryActualPageSize;
  KeepPageInRange(menu);
  menu.HandleInput(key);
  InventoryCursor = menu.Cursor;
  InventoryPagination.PageIndex = menu.PageIndex;
}

void Game::renderInventory(Screen& screen, int width, int height) {
  MenuState menu = getInventoryMenu();
  menu.ActualPageSize = InventoryActualPageSize;
  RenderInRange(menu, screen, width, height);
  InventoryActualPageSize = menu.ActualPageSize;
  InventoryCursor = menu.Cursor;
  InventoryPagination.PageIndex = menu.PageIndex;
}

}  // namespace tarnwick
