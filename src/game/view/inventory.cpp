// The inventory: a read-only, paged overview of everything the player owns
// and of the colony, rebuilt from the game on every key and every frame.
#include <algorithm>
#include <any>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/keymap.h"
#include "game/seeds.h"
#include "game/view/menu.h"
#include "game/view/menu_page.h"
#include "ui/screen.h"
#include "world/item.h"
#include "world/plant_data.h"
#include "world/trinket.h"

namespace tarnwick {
namespace {

constexpr int InventoryPageSize = 10;
// Goblin names are padded or shortened to a column this many characters wide
// at least, so the numbers after them line up; wider where the box has room
// for the longest name.
constexpr std::size_t NameColumn = 20;
// What follows a name on its row at most: " 100/100 pause [b] ✦".
constexpr std::size_t GoblinStatsColumns = 20;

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

std::string nameColumn(const std::string& name, std::size_t columns) {
  std::vector<std::string> chars = characters(name);
  if (chars.size() > columns) {
    // The name's first characters and three dots fill the column exactly.
    chars.resize(columns - 3);
    chars.insert(chars.end(), 3, ".");
  }
  std::string out;
  for (const std::string& c : chars) out += c;
  if (chars.size() < columns) out.append(columns - chars.size(), ' ');
  return out;
}

// The name column for rows of `textColumns` columns: the longest name where
// it fits beside the figures, never narrower than NameColumn.
std::size_t nameColumnFor(const std::vector<std::unique_ptr<Goblin>>& goblins, int textColumns) {
  std::size_t longest = 0;
  for (const auto& goblin : goblins) longest = std::max(longest, characters(goblin->Name).size());
  // The cursor's mark and the row's own indent come first.
  const int room = textColumns - 4 - static_cast<int>(GoblinStatsColumns);
  return std::max(NameColumn, std::min(longest, static_cast<std::size_t>(std::max(room, 0))));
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

// A thing the player has rather than counts: its name in the list, what it
// does in the detail line under it.
MenuItem describedRow(const std::string& name, const std::string& description, std::any value) {
  MenuItem row;
  row.Label = "  " + name;
  row.Detail = "  " + description;
  row.Value = std::move(value);
  return row;
}

// The tools the player carries and the light in hand. A count of torches or
// lanterns among the items is what can be handed to goblins; the light named
// here is the one the player walks with.
void addToolSection(MenuState& menu, const Inventory& inventory) {
  menu.AddItem("=== Tools ===", {});
  const std::size_t before = menu.Items.size();
  auto addTool = [&menu](ItemType kind, const std::string& name) {
    menu.Items.push_back(describedRow(name, ItemData[kind].Description, kind));
  };
  if (inventory.HasWaterCan) {
    menu.Items.push_back(describedRow(
        "Watering Can",
        WithKeys("Waters thirsty plants ({water}) and reshapes the ground ({terraform})"), {}));
  }
  if (inventory.HasBetterHoe) addTool(ItemBetterTool, ItemData[ItemBetterTool].Name);
  if (inventory.LightSource == LightTorch) addTool(ItemTorch, "Torch (in hand)");
  if (inventory.LightSource == LightLantern) addTool(ItemLantern, "Lantern (in hand)");
  if (inventory.HasCompass) addTool(ItemCompass, ItemData[ItemCompass].Name);
  if (inventory.HasBellowousHorn) addTool(ItemBellowousHorn, ItemData[ItemBellowousHorn].Name);
  if (menu.Items.size() == before) menu.AddItem("  (no tools)", {});
  menu.AddItem("", {});
}

// Group items the goblins brought home and that now work for the whole
// colony; the section shows once the first is active.
void addGroupItemSection(MenuState& menu, const Game& game) {
  const std::pair<ItemType, bool> groupItems[] = {
      {ItemHearthStone, game.HearthStoneActive},
      {ItemMycelialDrum, game.MycelialDrumActive},
      {ItemChorusBell, game.ChorusBellActive},
      {ItemResonanceCrystal, game.ResonanceCrystalActive},
      {ItemCommunalPot, game.CommunalPotActive},
  };
  if (std::none_of(std::begin(groupItems), std::end(groupItems),
                   [](const auto& item) { return item.second; })) {
    return;
  }
  menu.AddItem("=== Group Items ===", {});
  for (const auto& [kind, active] : groupItems) {
    if (!active) continue;
    menu.Items.push_back(
        describedRow(ItemData[kind].Name + " (active)", ItemData[kind].Description, kind));
  }
  menu.AddItem("", {});
}

MenuItem goblinRow(const Goblin& goblin, std::size_t nameColumns) {
  MenuItem row;
  const bool content = goblin.IsContent();
  row.Label = "  " + nameColumn(goblin.Name, nameColumns) + " " + std::to_string(goblin.Energy) +
              "/" + std::to_string(goblin.MaxEnergy) + " " + stateWord(goblin.State) + " " +
              (goblin.HasBed ? "[b]" : "") + (content ? " ✦" : "");
  row.Detail = "  " + goblin.Name + " | seeks: " + TrinketData[goblin.DesiredTrinket].Name +
               (content ? " [content]" : "");
  row.Value = &goblin;
  return row;
}

}  // namespace

MenuState Game::getInventoryMenu(int textColumns) {
  MenuState menu = NewMenuState("INVENTORY", InventoryPageSize);
  menu.ReadOnly = true;
  menu.FillScreen = true;
  const Inventory& inventory = Player.Inventory;

  menu.AddItem("=== Resources ===", {});
  menu.AddItem("  Food: " + std::to_string(inventory.Food), {});
  menu.AddItem(formatMana(inventory.Mana), {});
  menu.AddItem("  Gold: " + std::to_string(inventory.Gold), {});
  // The world's seed, for a player who wants to share or replay it.
  menu.AddItem("  Seed: " + SeedText(Seed), {});
  menu.AddItem("", {});

  const auto plantName = [](int kind) { return PlantData[kind].Name; };
  addKindSection(menu, "=== Seeds ===", inventory.Seeds, "  (no seeds)", plantName, true);
  addKindSection(menu, "=== Crops ===", inventory.Crops, "  (no crops)", plantName, true);
  addKindSection(
      menu, "=== Items ===", inventory.Items, "  (no items)",
      [](int kind) { return ItemData[kind].Name; }, false);
  addToolSection(menu, inventory);
  addGroupItemSection(menu, *this);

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
  const std::size_t nameColumns = nameColumnFor(Goblins, textColumns);
  for (const auto& goblin : Goblins) menu.Items.push_back(goblinRow(*goblin, nameColumns));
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
  MenuState menu = getInventoryMenu(MenuState::TextColumns(width, true));
  menu.ActualPageSize = InventoryActualPageSize;
  RenderInRange(menu, screen, width, height);
  InventoryActualPageSize = menu.ActualPageSize;
  InventoryCursor = menu.Cursor;
  InventoryPagination.PageIndex = menu.PageIndex;
}

}  // namespace tarnwick
