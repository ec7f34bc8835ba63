// Picking up what lies on the player's cell in the dungeon: items into the
// pack, weapons into the weapon list, trinkets for the goblin who longs for
// them, and the five group items, which only a party of goblins can carry
// and which change the whole colony for good.
#include <string>

#include "game/game.h"
#include "world/dungeon.h"
#include "world/item.h"
#include "world/trinket.h"

namespace tarnwick {
namespace {

constexpr double CommunalPotHungerFactor = 1.5;
constexpr int ChorusBellVisionBonus = 2;

}  // namespace

void Game::handleGetItem() {
  Dungeon& level = getDungeon(CurrentLevel);
  const int x = Player.X;
  const int y = Player.Y;

  if (const Item* lying = level.PeekItem(x, y); lying != nullptr && IsGroupItem(lying->Type)) {
    // Every goblin of the colony counts, at the player's side or at home.
    const int missing = MinGoblinsRequired[lying->Type] - static_cast<int>(Goblins.size());
    if (missing > 0) {
      AddMessage("Too unwieldy for one goblin — " + std::to_string(missing) + " more companion" +
                 (missing == 1 ? "" : "s") + " needed to haul this");
      return;
    }
  }

  Result<Item> taken = level.TakeItem(x, y);
  if (taken.IsErr()) {
    if (level.PeekTrinket(x, y) == nullptr) {
      AddMessage("Nothing to pick up here");
      return;
    }
    Result<Trinket> trinket = level.TakeTrinket(x, y);
    if (trinket.IsErr()) return;
    onTrinketCollected(trinket.value->Type, TrinketData[trinket.value->Type]);
    AdvanceTurn();
    return;
  }

  const Item& item = *taken.value;
  if (IsGroupItem(item.Type)) {
    applyGroupItemBuff(item.Type);
  } else if (item.Type == ItemWeapon && item.Weapon) {
    Player.Inventory.Weapons.push_back(*item.Weapon);
    AddMessage("Picked up " + item.Weapon->GetName() +
               " (ATK: " + std::to_string(item.Weapon->Attack) + ")");
    // Shares every weapon out again, the strongest to the player.
    OnGoblinJoined();
  } else {
    Player.AddItem(item.Type, item.Amount);
    const std::string& name = ItemData[item.Type].Name;
    if (item.Amount < 2) {
      AddMessage("Picked up " + name);
    } else {
      AddMessage("Picked up " + std::to_string(item.Amount) + " " + name);
    }
    // A new light goes to a goblin still walking in the dark.
    if (item.Type == ItemTorch || item.Type == ItemLantern) OnGoblinJoined();
  }
  AdvanceTurn();
}

void Game::applyGroupItemBuff(ItemType itemType) {
  switch (itemType) {
    case ItemHearthStone:
      if (HearthStoneActive) return;
      HearthStoneActive = true;
      applyHearthStoneToGoblins();
      AddMessage("The Hearthstone settles in — all goblin kin feel a stirring of boundless vigour");
      break;
    case ItemMycelialDrum:
      if (MycelialDrumActive) return;
      MycelialDrumActive = true;
      AddMessage(
          "The Mycelial Drum thrums — cave plants shall grow with unseemly haste henceforth");
      break;
    case ItemChorusBell:
      if (ChorusBellActive) return;
      ChorusBellActive = true;
      Player.Inventory.BonusVisionRadius += ChorusBellVisionBonus;
      AddMessage("The Chorus Bell rings — your sight reaches further into the dark");
      break;
    case ItemResonanceCrystal:
      if (ResonanceCrystalActive) return;
      ResonanceCrystalActive = true;
      AddMessage("The Resonance Crystal awakens — mana shall flow from the deep earth each season");
      break;
    case ItemCommunalPot:
      if (CommunalPotActive) return;
      CommunalPotActive = true;
      Player.HungerInterval = static_cast<std::int64_t>(static_cast<double>(Player.HungerInterval) *
                                                        CommunalPotHungerFactor);
      AddMessage("The Communal Pot is set — the shared warmth shall stave off hunger longer");
      break;
    default:
      break;
  }
}

}  // namespace tarnwick
