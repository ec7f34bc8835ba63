// Sharing out lights and weapons as the colony grows, and the Hearthstone's
// lasting bonus.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "unit/seeded_game.h"

namespace tarnwick {
namespace {

// Each test is a table of cases run through Game::OnGoblinJoined. A case fills the player's pack,
// adds goblins with their gear already set, makes the call by hand, since AddGoblin only appends
// to the list, and compares the result with the case's expected values. The cases of a table share
// one fixture object, so each calls SetUp again first; the checks by index count on the case's own
// goblins starting at 0.
class SharingTest : public testing::SeededGame {
 protected:
  SharingTest() : SeededGame(5) {}

  // The list holds pointers, so the returned reference still names the same goblin after later
  // calls make the list grow.
  Goblin& AddGoblin() {
    game.Goblins.push_back(NewGoblin(1, 1, "Kin, the Shared"));
    return *game.Goblins.back();
  }
};

// The kind is the same every time, so the attack value alone tells the weapons of a case apart.
Weapon Blade(int attack) {
  return Weapon{WeaponDagger, attack};
}

TEST_F(SharingTest, LightsGoLanternsFirstToGoblinsInTheDark) {
  struct Case {
    const char* name;
    int lanterns;
    int torches;
    std::vector<LightSource> before;  // one goblin each
    std::vector<LightSource> after;
    int lanternsLeft;
    int torchesLeft;
  };
  // In the first case goblins 0 and 1 take the two lanterns, goblin 2 the torch, and goblin 3
  // stays dark with the pack empty.
  const Case cases[] = {
      {"two lanterns and a torch for four",
       2,
       1,
       {LightNone, LightNone, LightNone, LightNone},
       {LightLantern, LightLantern, LightTorch, LightNone},
       0,
       0},
      {"goblins with a light keep theirs",
       1,
       1,
       {LightTorch, LightNone, LightNone},
       {LightTorch, LightLantern, LightTorch},
       0,
       0},
      {"spares stay in the pack", 3, 2, {LightNone}, {LightLantern}, 2, 2},
      {"nothing to share", 0, 0, {LightNone, LightNone}, {LightNone, LightNone}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The player holds a torch while lanterns lie in the pack, so the last check also shows that
    // it is not traded for a lantern.
    game.Player.Inventory.LightSource = LightTorch;
    game.Player.Inventory.Items[ItemLantern] = c.lanterns;
    game.Player.Inventory.Items[ItemTorch] = c.torches;
    for (LightSource light : c.before) AddGoblin().LightSource = light;

    game.OnGoblinJoined();

    for (std::size_t i = 0; i < c.after.size(); ++i) {
      EXPECT_EQ(game.Goblins[i]->LightSource, c.after[i]) << "goblin " << i;
    }
    EXPECT_EQ(game.Player.Inventory.ItemCount(ItemLantern), c.lanternsLeft);
    EXPECT_EQ(game.Player.Inventory.ItemCount(ItemTorch), c.torchesLeft);
    EXPECT_EQ(game.Player.Inventory.LightSource, LightTorch) << "the player's own light stays";
  }
}

TEST_F(SharingTest, WeaponsGoStrongestFirstPlayerThenGoblins) {
  struct Case {
    const char* name;
    std::optional<int> playerHolds;
    std::vector<std::optional<int>> goblinsHold;
    std::vector<int> stored;
    std::optional<int> playerGets;
    std::vector<std::optional<int>> goblinsGet;
    std::vector<int> storedAfter;
  };
  // Held and stored weapons form one pool. In "hands are pooled too" that is 2, 7 and 4: the
  // player gets 7, the goblins 4 and 2 in list order, so the goblin that held 7 ends up with a
  // weaker blade.
  const Case cases[] = {
      {"three for the player and two goblins",
       std::nullopt,
       {std::nullopt, std::nullopt},
       {3, 9, 5},
       9,
       {5, 3},
       {}},
      {"hands are pooled too", 2, {7, std::nullopt}, {4}, 7, {4, 2}, {}},
      {"more weapons than hands", std::nullopt, {std::nullopt}, {1, 6, 2, 8}, 8, {6}, {2, 1}},
      {"fewer weapons than hands",
       std::nullopt,
       {std::nullopt, 5, std::nullopt},
       {},
       5,
       {std::nullopt, std::nullopt, std::nullopt},
       {}},
      {"no weapons at all", std::nullopt, {std::nullopt}, {}, std::nullopt, {std::nullopt}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // No value means the hand is left as SetUp made it, so these cases need a new player to be
    // unarmed.
    if (c.playerHolds) game.Player.EquippedWeapon = Blade(*c.playerHolds);
    for (const auto& held : c.goblinsHold) {
      Goblin& goblin = AddGoblin();
      if (held) goblin.EquippedWeapon = Blade(*held);
    }
    for (int attack : c.stored) game.Player.Inventory.Weapons.push_back(Blade(attack));

    game.OnGoblinJoined();

    // An empty hand becomes nullopt rather than 0, so it can never pass for a weapon with no
    // attack.
    auto attackOf = [](const std::optional<Weapon>& w) -> std::optional<int> {
      return w ? std::optional<int>(w->Attack) : std::nullopt;
    };
    EXPECT_EQ(attackOf(game.Player.EquippedWeapon), c.playerGets);
    for (std::size_t i = 0; i < c.goblinsGet.size(); ++i) {
      EXPECT_EQ(attackOf(game.Goblins[i]->EquippedWeapon), c.goblinsGet[i]) << "goblin " << i;
    }
    std::vector<int> storedAfter;
    for (const Weapon& w : game.Player.Inventory.Weapons) storedAfter.push_back(w.Attack);
    // The order counts too: what is left over lies strongest first, as in {2, 1}.
    EXPECT_EQ(storedAfter, c.storedAfter);
  }
}

TEST_F(SharingTest, HearthstoneRaisesEachGoblinOnce) {
  struct Case {
    const char* name;
    bool active;
    bool bed;
    int maxEnergy;
    int expected;
  };
  // The bonus is 25, and the bed decides what counts as raised: 125 without one, 175 with one. A
  // goblin with a bed at 150 therefore still gets it.
  const Case cases[] = {
      {"without a bed", true, false, 100, 125},
      {"with a bed", true, true, 150, 175},
      {"already raised", true, false, 125, 125},
      {"already raised with a bed", true, true, 175, 175},
      {"no hearthstone", false, false, 100, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    game.HearthStoneActive = c.active;
    Goblin& goblin = AddGoblin();
    goblin.HasBed = c.bed;
    goblin.MaxEnergy = c.maxEnergy;
    // However often the colony changes, the bonus is given once.
    game.OnGoblinJoined();
    // A bonus simply added on every call would bring the first case to 150 here instead of 125.
    game.OnGoblinJoined();
    EXPECT_EQ(goblin.MaxEnergy, c.expected);
  }
}

}  // namespace
}  // namespace tarnwick
