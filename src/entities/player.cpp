#include "entities/player.h"

#include <iterator>

#include "entities/constants.h"
#include "world/plant_data.h"
#include "world/random.h"

namespace tarnwick {

namespace {

// The ordinary kinds a bag of seeds may hold, and the rare kinds a Rare Seed
// turns out to be.
constexpr int OrdinarySeedKinds = PlantCaveFern + 1;
constexpr PlantType RareSeedKinds[] = {PlantCrystalBloom, PlantLunarFern, PlantStarMoss};

bool hasMaterials(const Inventory& inv, int sticks, int twigs, int fiber) {
  return inv.ItemCount(ItemSticks) >= sticks && inv.ItemCount(ItemTwigs) >= twigs &&
         inv.ItemCount(ItemFiber) >= fiber;
}

void takeMaterials(Inventory& inv, int sticks, int twigs, int fiber) {
  inv.Items[ItemSticks] -= sticks;
  inv.Items[ItemTwigs] -= twigs;
  inv.Items[ItemFiber] -= fiber;
}

}  // namespace

Player NewPlayer(int x, int y) {
  Player p;
  p.X = x;
  p.Y = y;
  p.Inventory = NewInventory();
  p.LastAteTime = 0;
  p.HungerInterval = DefaultHungerInterval;
  return p;
}

void Player::AddItem(ItemType itemType, int amount) {
  if (itemType == ItemGold) {
    Inventory.Gold += amount;
    return;
  }
  Inventory.Items[itemType] += amount;
  switch (itemType) {
    case ItemSeed: {
      // One bag holds a single kind: all the seeds go to it.
      const auto kind = static_cast<PlantType>(rng::Intn(OrdinarySeedKinds));
      AddSeeds(kind, amount);
      break;
    }
    case ItemRareSeed: {
      const int pick = rng::Intn(static_cast<int>(std::size(RareSeedKinds)));
      AddSeeds(RareSeedKinds[pick], amount);
      break;
    }
    case ItemBetterTool:
      Inventory.HasBetterHoe = true;
      break;
    case ItemTorch:
      // A torch is a step down from a lantern: it only lights the way of a
      // player who has nothing at all.
      if (Inventory.LightSource == LightNone) Inventory.LightSource = LightTorch;
      break;
    case ItemLantern:
      Inventory.LightSource = LightLantern;
      break;
    case ItemCompass:
      Inventory.HasCompass = true;
      break;
    case ItemBellowousHorn:
      Inventory.HasBellowousHorn = true;
      break;
    default:
      break;
  }
}

void Player::AddSeeds(PlantType plantType, int amount) {
  Inventory.Seeds[plantType] += amount;
}

bool Player::RemoveSeed(PlantType plantType) {
  if (Inventory.SeedCount(plantType) <= 0) return false;
  Inventory.Seeds[plantType] -= 1;
  return true;
}

void Player::AddCrop(PlantType plantType, int amount, bool nearVent) {
  Inventory.Crops[plantType] += amount;
  const PlantInfo& info = PlantData[plantType];
  if (info.Edible) Inventory.Food += amount;
  if (info.ManaValue > 0) {
    double gain = info.ManaValue * amount;
    if (nearVent) gain *= VentManaBonus;
    Inventory.Mana += gain;
  }
}

bool Player::Eat(std::int64_t currentTime) {
  if (Inventory.Food <= 0) return false;
  Inventory.Food -= 1;
  LastAteTime = currentTime;
  return true;
}

void Player::Move(int dx, int dy) {
  X += dx;
  Y += dy;
}

bool Player::CanCraftBed() const {
  return hasMaterials(Inventory, BedSticks, BedTwigs, BedFiber);
}

bool Player::CraftBed() {
  if (!CanCraftBed()) return false;
  takeMaterials(Inventory, BedSticks, BedTwigs, BedFiber);
  return true;
}

bool Player::CanCraftNest() const {
  return hasMaterials(Inventory, NestSticks, NestTwigs, NestFiber);
}

bool Player::CraftNest() {
  if (!CanCraftNest()) return false;
  takeMaterials(Inventory, NestSticks, NestTwigs, NestFiber);
  return true;
}

// A meal lasts HungerInterval seconds; once more time than that has passed
// since the player last ate, the player is hungry again. Hunger changes nothing
// in the cave or the dungeon: no one goes weak for want of a meal, so nothing
// in the game asks this yet.
bool Player::NeedsFood(std::int64_t currentTime) const {
  return currentTime - LastAteTime > HungerInterval;
}

}  // namespace tarnwick
