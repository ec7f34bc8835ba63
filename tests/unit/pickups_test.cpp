/*
 * Plays the pick-up command on a small map and checks what it does to the level, the pack, the
 * messages and the turn counter. The fixture puts a seeded game into one room; a test lays an item
 * under the player, calls handleGetItem and compares the state before and after. Tests that loop
 * over a table call SetUp again for each row, so nothing picked up or added in one row reaches the
 * next. A pick-up costs one turn, while a refusal or an empty floor costs none.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dungeon_test_map.h"
#include "game/game.h"
#include "unit/seeded_game.h"
#include "world/dungeon.h"

namespace tarnwick {
namespace {

using testing::PlayOnMap;

// A closed room of 7 columns by 5 rows. The helpers below work at the player's own position, so no
// test depends on fixed coordinates.
const std::vector<std::string> kRoom = {
    "#######", "#.....#", "#..@..#", "#.....#", "#######",
};

// SetUp runs more than once per test, first through GoogleTest and then from the loops, so
// whatever a test needs afresh for each row has to be set here and not in the constructor.
class PickupsTest : public testing::SeededGame {
 protected:
  PickupsTest() : SeededGame(3) {}
  void SetUp() override {
    SeededGame::SetUp();
    PlayOnMap(game, kRoom);
  }

  // Looked up anew on each call and returned by reference, so Lay changes the game's own level and
  // not a copy.
  Dungeon& Level() { return game.getDungeon(game.CurrentLevel); }
  // The grid is indexed by row and then column, the reverse of GetItem, which takes x first. An
  // item already on the square is overwritten.
  void Lay(const Item& item) { Level().Items[game.Player.Y][game.Player.X] = item; }
  const Item* Lying() { return Level().GetItem(game.Player.X, game.Player.Y); }
  void AddGoblins(int count) {
    // At home in the cave, not summoned: they count all the same.
    for (int i = 0; i < count; ++i) game.Goblins.push_back(NewGoblin(1, 1, "Home, the Kept"));
  }
};

// The message counts the companions still missing, not the total needed. The bell needs 3, so with
// none it asks for 3 more and with 2 for "1 more companion" in the singular. After a refusal the
// item still lies there and no turn has passed.
TEST_F(PickupsTest, GroupItemsNeedEnoughCompanions) {
  struct Case {
    ItemType type;
    int goblins;
    const char* message;  // empty: taken
  };
  const Case cases[] = {
      {ItemChorusBell, 0, "Too unwieldy for one goblin — 3 more companions needed to haul this"},
      {ItemChorusBell, 2, "Too unwieldy for one goblin — 1 more companion needed to haul this"},
      {ItemChorusBell, 3, ""},
      {ItemHearthStone, 0, "Too unwieldy for one goblin — 2 more companions needed to haul this"},
      {ItemCommunalPot, 0, "Too unwieldy for one goblin — 1 more companion needed to haul this"},
      {ItemCommunalPot, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " with " + std::to_string(c.goblins));
    // Without a fresh game the goblins of earlier rows would add up and later rows would meet the
    // need too soon.
    SetUp();
    AddGoblins(c.goblins);
    Lay(NewItem(c.type, 1));
    const int turn = game.Turn;
    game.handleGetItem();
    if (std::string(c.message).empty()) {
      EXPECT_EQ(Lying(), nullptr);
      EXPECT_EQ(game.Turn, turn + 1);
    } else {
      EXPECT_EQ(game.Messages.back(), c.message);
      ASSERT_NE(Lying(), nullptr);
      EXPECT_EQ(Lying()->Type, c.type);
      EXPECT_EQ(game.Turn, turn);
    }
  }
}

// The amount is named only above one: 12 Gold, but plain Gold for a single piece. A weapon shows
// its attack value instead.
TEST_F(PickupsTest, OrdinaryItemsAndWeaponsWithTheirMessages) {
  struct Case {
    Item item;
    const char* message;
  };
  const Case cases[] = {
      {NewItem(ItemTorch, 1), "Picked up Torch"},
      {NewItem(ItemGold, 12), "Picked up 12 Gold"},
      {NewItem(ItemGold, 1), "Picked up Gold"},
      {NewWeaponItem(Weapon{WeaponSword, 7}), "Picked up Sword (ATK: 7)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    SetUp();
    Lay(c.item);
    const int turn = game.Turn;
    // Taken before the pick-up, so the check is on the gain and holds whatever gold a new game
    // starts with.
    const int gold = game.Player.Inventory.Gold;
    game.handleGetItem();
    EXPECT_EQ(game.Messages.back(), c.message);
    EXPECT_EQ(Lying(), nullptr);
    EXPECT_EQ(game.Turn, turn + 1);
    if (c.item.Type == ItemGold) {
      EXPECT_EQ(game.Player.Inventory.Gold, gold + c.item.Amount);
    }
    if (c.item.Type == ItemTorch) {
      EXPECT_EQ(game.Player.Inventory.LightSource, LightTorch);
    }
    if (c.item.Type == ItemWeapon) {
      // The only weapon is the strongest: it goes straight to the player's hand.
      EXPECT_EQ(game.Player.EquippedWeapon, c.item.Weapon);
      EXPECT_TRUE(game.Player.Inventory.Weapons.empty());
    }
  }
}

// One call takes one thing. With both on the same square the first call takes the torch and leaves
// the trinket, and the second takes the trinket. A third finds nothing, adds one message and
// leaves the turn at two past the start.
TEST_F(PickupsTest, TheItemComesBeforeTheTrinket) {
  Lay(NewItem(ItemTorch, 1));
  Level().Trinkets[game.Player.Y][game.Player.X] = Trinket{TrinketPaleBlueShelll};
  const int turn = game.Turn;
  game.handleGetItem();
  EXPECT_EQ(game.Messages.back(), "Picked up Torch");
  EXPECT_NE(Level().GetTrinket(game.Player.X, game.Player.Y), nullptr);
  game.handleGetItem();
  EXPECT_EQ(Level().GetTrinket(game.Player.X, game.Player.Y), nullptr);
  EXPECT_EQ(game.Turn, turn + 2) << "the trinket takes its own turn";

  const std::size_t messages = game.MessageLog.size();
  game.handleGetItem();
  EXPECT_EQ(game.Messages.back(), "Nothing to pick up here");
  EXPECT_EQ(game.MessageLog.size(), messages + 1);
  EXPECT_EQ(game.Turn, turn + 2);
}

// Group items act at once and set a flag on the game instead of going into the pack. Two also
// change a number: the pot raises the hunger interval by half, 300 to 450, and the bell adds 2 to
// the vision bonus.
TEST_F(PickupsTest, GroupItemEffectsAndTheirMessages) {
  struct Case {
    ItemType type;
    // A pointer to member lets each row name the flag its item must set; it is read below as
    // game.*c.flag.
    bool Game::*flag;
    const char* message;
  };
  const Case cases[] = {
      {ItemHearthStone, &Game::HearthStoneActive,
       "The Hearthstone settles in — all goblin kin feel a stirring of boundless vigour"},
      {ItemMycelialDrum, &Game::MycelialDrumActive,
       "The Mycelial Drum thrums — cave plants shall grow with unseemly haste henceforth"},
      {ItemChorusBell, &Game::ChorusBellActive,
       "The Chorus Bell rings — your sight reaches further into the dark"},
      {ItemResonanceCrystal, &Game::ResonanceCrystalActive,
       "The Resonance Crystal awakens — mana shall flow from the deep earth each season"},
      {ItemCommunalPot, &Game::CommunalPotActive,
       "The Communal Pot is set — the shared warmth shall stave off hunger longer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    SetUp();
    // Three companions satisfy the bell, the most demanding item in the refusal test, so no row
    // here fails for lack of help.
    AddGoblins(3);
    // A fixed start makes the pot's result a known number, whatever interval a new game has.
    game.Player.HungerInterval = 300;
    const int vision = game.Player.Inventory.BonusVisionRadius;
    Lay(NewItem(c.type, 1));
    game.handleGetItem();
    EXPECT_TRUE(game.*c.flag);
    EXPECT_EQ(game.Messages.back(), c.message);
    EXPECT_EQ(game.Player.Inventory.ItemCount(c.type), 0) << "never enters the pack";
    EXPECT_EQ(game.Player.HungerInterval, c.type == ItemCommunalPot ? 450 : 300);
    EXPECT_EQ(game.Player.Inventory.BonusVisionRadius, vision + (c.type == ItemChorusBell ? 2 : 0));

    // A second one is used up silently, with no second effect, but takes a turn.
    Lay(NewItem(c.type, 1));
    // Counted after the first pick-up, so its message is already included and any further one
    // would show.
    const std::size_t messages = game.MessageLog.size();
    const int turn = game.Turn;
    game.handleGetItem();
    EXPECT_EQ(Lying(), nullptr);
    EXPECT_EQ(game.MessageLog.size(), messages);
    EXPECT_EQ(game.Turn, turn + 1);
    // Still 450: a second pot applied again would give 675, and a second bell would make the bonus
    // 4 instead of 2.
    EXPECT_EQ(game.Player.HungerInterval, c.type == ItemCommunalPot ? 450 : 300);
    EXPECT_EQ(game.Player.Inventory.BonusVisionRadius, vision + (c.type == ItemChorusBell ? 2 : 0));
  }
}

}  // namespace
}  // namespace tarnwick
