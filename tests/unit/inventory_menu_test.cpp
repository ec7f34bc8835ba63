// The inventory window: its sections and row formats, the goblin rows with
// their name column, and the keys that scroll and close it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/view/menu.h"
#include "world/dungeon.h"
#include "world/item.h"
#include "world/trinket.h"

namespace tarnwick {
namespace {

// Sets up a Game in memory, reads the inventory window as a list of text rows and compares it with
// the exact rows expected. The tests start from newGame, change the player, the goblins or the
// active group items, then call getInventoryMenu and check labels, detail lines or the value a row
// carries. Since the menu is built from the game at the moment of the call, every change has to be
// made before it. The last test instead goes through the key handlers and checks the mode, page
// and cursor they leave behind.
constexpr char32_t kEnter = 13;
constexpr char32_t kEscape = 27;

// Headings and blank spacer rows are menu items too, so comparing this list pins the order and the
// spacing as well as the texts. Details and values are dropped; tests that need them read the menu
// itself.
std::vector<std::string> labels(const MenuState& menu) {
  std::vector<std::string> out;
  for (const MenuItem& item : menu.Items) out.push_back(item.Label);
  return out;
}

// The player comes from NewPlayer, so the starting seeds (5, 3 and 2) and the Watering Can show up
// in tests that do not overwrite them.
Game newGame() {
  Game game;
  game.Mode = ModeCave;
  game.Player = NewPlayer(0, 0);
  return game;
}

TEST(InventoryMenu, ANewGame) {
  Game game = newGame();
  const MenuState menu = game.getInventoryMenu();
  EXPECT_EQ(menu.Title, "INVENTORY");
  EXPECT_EQ(menu.PageSize, 10);
  // An empty section keeps its heading and gets a placeholder row such as "(no crops)". Group
  // Items is the exception: with none active, not even its heading appears.
  EXPECT_EQ(labels(menu), (std::vector<std::string>{
                              "=== Resources ===",
                              "  Food: 0",
                              "  Mana: 0.0",
                              "  Gold: 0",
                              "  Seed: no seed",
                              "",
                              "=== Seeds ===",
                              "  Cave Mushroom: 5",
                              "  Stone Lichen: 3",
                              "  Cave Algae: 2",
                              "",
                              "=== Crops ===",
                              "  (no crops)",
                              "",
                              "=== Items ===",
                              "  (no items)",
                              "",
                              "=== Tools ===",
                              "  Watering Can",
                              "",
                              "=== Weapons ===",
                              "  Player: none",
                              "",
                              "=== Goblins ===",
                              "  (no goblins)",
                          }));
  // Only the tool row explains itself in the detail line; headings, counts and placeholders must
  // leave it empty.
  for (const MenuItem& item : menu.Items) {
    if (item.Label != "  Watering Can") {
      EXPECT_EQ(item.Detail, "") << item.Label;
    }
  }
}

TEST(InventoryMenu, EverySectionFilled) {
  Game game = newGame();
  Inventory& inv = game.Player.Inventory;
  inv.Food = 7;
  // Mana is shown with one decimal, so 3.14 becomes "3.1".
  inv.Mana = 3.14;
  inv.Gold = 40;
  game.Seed = 4127;
  // Kinds down to 0 are left out; the rest come in the kinds' own order.
  inv.Seeds = {{PlantStarMoss, 1}, {PlantMushroom, 0}, {PlantAlgae, 4}};
  inv.Crops = {{PlantGlowcap, 2}, {PlantLichen, 6}};
  inv.Items = {{ItemSticks, 3}, {ItemTorch, 0}, {ItemFertilizer, 1}};
  // Gold picked up as an item joins the purse: 40 + 5 gives the "Gold: 45" row, and no gold row
  // appears under Items. This has to follow the assignment of 40 above, which would otherwise
  // overwrite the 5.
  game.Player.AddItem(ItemGold, 5);
  inv.Weapons = {{WeaponAxe, 7}, {WeaponDagger, 2}};
  game.Player.EquippedWeapon = Weapon{WeaponSword, 5};
  // Weapon rows shorten a goblin's name to the part before the first comma, so "Tik, the Armed,
  // the Bold" is listed as "Tik". Mossa gets no weapon and therefore no row in that section.
  game.Goblins.push_back(NewGoblin(1, 1, "Grub, the Quick"));
  game.Goblins.push_back(NewGoblin(1, 1, "Mossa, the Unarmed"));
  game.Goblins.push_back(NewGoblin(1, 1, "Tik, the Armed, the Bold"));
  game.Goblins[0]->EquippedWeapon = Weapon{WeaponSpear, 4};
  game.Goblins[2]->EquippedWeapon = Weapon{WeaponKnife, 1};

  const auto rows = labels(game.getInventoryMenu());
  const std::vector<std::string> head = {
      "=== Resources ===",
      "  Food: 7",
      "  Mana: 3.1",
      "  Gold: 45",
      "  Seed: 4127",
      "",
      "=== Seeds ===",
      "  Cave Algae: 4",
      "  Star Moss: 1",
      "",
      "=== Crops ===",
      "  Stone Lichen: 6",
      "  Glowcap: 2",
      "",
      "=== Items ===",
      "  Fertilizer: 1",
      "  Sticks: 3",
      "",
      "=== Tools ===",
      "  Watering Can",
      "",
      "=== Weapons ===",
      "  Player: Sword (ATK: 5) [equipped]",
      "  Grub: Spear (ATK: 4)",
      "  Tik: Knife (ATK: 1)",
      "  Storage: Axe (ATK: 7)",
      "  Storage: Dagger (ATK: 2)",
      "",
      "=== Goblins ===",
  };
  // The three extra rows are the goblins, whose format GoblinRows checks. Stopping here on a wrong
  // size also keeps the iterator range below from running past the end.
  ASSERT_EQ(rows.size(), head.size() + 3);
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + std::ssize(head)), head);
}

// After -crown the inventory said "(no items)": tools and the light in hand
// are not counted items, and were nowhere in the list.
TEST(InventoryMenu, ToolsTheLightInHandAndActiveGroupItems) {
  Game game = newGame();
  Inventory& inv = game.Player.Inventory;
  inv.HasBetterHoe = true;
  inv.LightSource = LightLantern;
  inv.Items = {{ItemTorch, 2}};  // spare torches for goblins stay among the items
  inv.HasCompass = true;
  inv.HasBellowousHorn = true;
  game.ChorusBellActive = true;
  game.CommunalPotActive = true;

  const MenuState menu = game.getInventoryMenu();
  const auto rows = labels(menu);
  const std::vector<std::string> want = {
      "=== Items ===",
      "  Torch: 2",
      "",
      "=== Tools ===",
      "  Watering Can",
      "  Better Hoe",
      "  Lantern (in hand)",
      "  Compass",
      "  The Bellowous Horn",
      "",
      "=== Group Items ===",
      "  The Chorus Bell (active)",
      "  The Communal Pot (active)",
      "",
      "=== Weapons ===",
  };
  const auto at = std::find(rows.begin(), rows.end(), "=== Items ===");
  // If the heading were missing, the distance would be 0 and the test would stop here, before at +
  // ssize(want) could step outside the list.
  ASSERT_GE(std::distance(at, rows.end()), std::ssize(want));
  EXPECT_EQ(std::vector<std::string>(at, at + std::ssize(want)), want);

  // Each names what it does in the detail line.
  auto detailOf = [&](const std::string& label) {
    for (const MenuItem& item : menu.Items) {
      if (item.Label == label) return item.Detail;
    }
    // A missing row yields a text of its own, so it cannot be mistaken for a row whose detail is
    // empty.
    return std::string("(missing)");
  };
  EXPECT_EQ(detailOf("  Better Hoe"), "  " + ItemData[ItemBetterTool].Description);
  EXPECT_EQ(detailOf("  Lantern (in hand)"), "  " + ItemData[ItemLantern].Description);
  EXPECT_EQ(detailOf("  Compass"), "  " + ItemData[ItemCompass].Description);
  EXPECT_EQ(detailOf("  The Bellowous Horn"), "  " + ItemData[ItemBellowousHorn].Description);
  EXPECT_EQ(detailOf("  The Communal Pot (active)"), "  " + ItemData[ItemCommunalPot].Description);

  // A torch in hand is named as such; nothing carried at all says so.
  inv = Inventory{};
  // The assignment above went through the reference and replaced the player's whole inventory. A
  // plain Inventory{} lacks even the Watering Can, which is what lets "(no tools)" appear further
  // down.
  inv.LightSource = LightTorch;
  const auto torch = labels(game.getInventoryMenu());
  EXPECT_NE(std::ranges::find(torch, "  Torch (in hand)"), torch.end());
  inv.LightSource = LightNone;
  game.ChorusBellActive = false;
  game.CommunalPotActive = false;
  const auto bare = labels(game.getInventoryMenu());
  EXPECT_NE(std::ranges::find(bare, "  (no tools)"), bare.end());
  EXPECT_EQ(std::ranges::find(bare, "=== Group Items ==="), bare.end());
}

TEST(InventoryMenu, GoblinRows) {
  struct Case {
    const char* name;
    int energy, maxEnergy;
    GoblinState state;
    bool bed;
    int contentment;
    const char* label;
    const char* detailTail;
  };
  // A label is the name padded to twenty characters, a space, energy/maximum, a space, the state
  // word, a space, then "[b]" for a bed and " ✦" for contentment. The space after the state stays
  // without a bed, hence "rest " at the end of one row and two spaces before the star in "idle
  // ✦".
  const Case cases[] = {
      {"Grub, the Quick", 80, 100, GoblinWorking, true, 3,
       "  Grub, the Quick      80/100 work [b] ✦", " [content]"},
      {"Nib, the Dozy", 0, 60, GoblinResting, false, 0, "  Nib, the Dozy        0/60 rest ", ""},
      {"Pell, the Halted", 9, 9, GoblinPaused, true, 0, "  Pell, the Halted     9/9 pause [b]", ""},
      {"Ott, the Still", 5, 10, GoblinIdle, false, 1, "  Ott, the Still       5/10 idle  ✦",
       " [content]"},
      // On its way to its bed or its task a goblin counts as idle.
      {"Rum, the Walker", 5, 10, GoblinMoving, false, 0, "  Rum, the Walker      5/10 idle ", ""},
      // Exactly twenty characters fit; longer names keep seventeen and "...".
      {"Twentyone, the Tall1", 1, 2, GoblinIdle, false, 0, "  Twentyone, the Tall1 1/2 idle ", ""},
      {"Bartholomew, the Unbearably Slow", 1, 2, GoblinIdle, false, 0,
       "  Bartholomew, the ... 1/2 idle ", ""},
      // The column counts characters, not bytes.
      {"Ölf, the Ünder", 1, 2, GoblinIdle, false, 0, "  Ölf, the Ünder       1/2 idle ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game = newGame();
    auto goblin = NewGoblin(2, 3, c.name);
    goblin->Energy = c.energy;
    goblin->MaxEnergy = c.maxEnergy;
    goblin->State = c.state;
    goblin->HasBed = c.bed;
    goblin->ContentmentTurns = c.contentment;
    goblin->DesiredTrinket = TrinketCopperBeetle;
    // The address is taken before the move, which leaves the local pointer empty; the goblin
    // itself stays where it is.
    const Goblin* id = goblin.get();
    game.Goblins.push_back(std::move(goblin));

    const MenuState menu = game.getInventoryMenu();
    // Goblins are the last section and there is just one, so its row is the last item and the
    // heading is the one before.
    const MenuItem& row = menu.Items.back();
    EXPECT_EQ(menu.Items[menu.Items.size() - 2].Label, "=== Goblins ===");
    EXPECT_EQ(row.Label, c.label);
    // The detail line gives the name uncut, so a name shortened in the label can still be read in
    // full.
    EXPECT_EQ(row.Detail, std::string("  ") + c.name +
                              " | seeks: " + TrinketData[TrinketCopperBeetle].Name + c.detailTail);
    // any_cast needs the exact type: a row holding a Goblin* instead of a const Goblin* would
    // throw here.
    EXPECT_EQ(std::any_cast<const Goblin*>(row.Value), id);
  }
}

TEST(InventoryMenu, ScrollsWithoutClosingAndReopensAtTheTop) {
  for (const Location where : {LocationCave, LocationDungeon}) {
    Game game = newGame();
    game.Location = where;
    const GameMode play = where == LocationCave ? ModeCave : ModeDungeon;
    game.Mode = play;
    game.InventoryActualPageSize = 4;
    // The same handler opens the window in both places; the dungeon pass checks that closing leads
    // back to ModeDungeon and not to the cave.
    game.handleCaveInput(U'i');
    ASSERT_EQ(game.Mode, ModeInventory);
    // Six steps down (j, s) and two up (w, k) leave four, one full page of 4 rows: page 1, cursor
    // 0. The two ups come after five downs, so the cursor also crosses back from row 4 to row 3 on
    // the way.
    for (char32_t key : {U'j', U's', U'j', U'j', U'j', U'w', U'k', U'j'}) {
      game.handleInventoryInput(key);
    }
    EXPECT_EQ(game.InventoryPagination.PageIndex, 1);
    EXPECT_EQ(game.InventoryCursor, 0);
    game.handleInventoryInput(U'l');
    EXPECT_EQ(game.InventoryPagination.PageIndex, 2);
    // Enter, space and an unbound letter must neither close the window, turn the page nor write to
    // the log.
    for (char32_t key : {kEnter, U' ', U'x'}) {
      game.handleInventoryInput(key);
      EXPECT_EQ(game.Mode, ModeInventory) << static_cast<int>(key);
    }
    EXPECT_EQ(game.InventoryPagination.PageIndex, 2);
    EXPECT_TRUE(game.MessageLog.empty());

    // Each pass tries a different closing key: i in the cave, Escape in the dungeon.
    game.handleInventoryInput(where == LocationCave ? U'i' : kEscape);
    EXPECT_EQ(game.Mode, play);
    EXPECT_EQ(game.InventoryPagination.PageIndex, 0);
    EXPECT_EQ(game.InventoryCursor, 0);
    // Opening, scrolling and closing the window cost no turn.
    EXPECT_EQ(game.Turn, 0);
  }
}

}  // namespace
}  // namespace tarnwick
