// Everything the player owns. Seeds, crops and items are counted per kind; a
// kind never held reads as 0.
#pragma once

#include <map>
#include <vector>

#include "entities/light.h"
#include "world/constants.h"
#include "world/record.h"
#include "world/weapons.h"

namespace tarnwick {

struct Inventory {
  std::map<int, int> Seeds;  // by PlantType
  std::map<int, int> Crops;  // by PlantType
  std::map<int, int> Items;  // by ItemType; gold is never counted here
  int Food = 0;
  int Water = 0;
  double Mana = 0;
  int Gold = 0;
  bool HasWaterCan = false;
  bool HasBetterHoe = false;
  ::tarnwick::LightSource LightSource = LightNone;
  bool HasCompass = false;
  bool HasBellowousHorn = false;
  std::vector<Weapon> Weapons;  // held but in nobody's hand, strongest first
  int BonusVisionRadius = 0;    // raised by the Chorus Bell

  // How far the player's light reaches; even without any light the player
  // sees a few cells around.
  int GetLightRadius() const;

  // Counts that do not create an entry for a kind never held.
  int SeedCount(PlantType t) const;
  int CropCount(PlantType t) const;
  int ItemCount(ItemType t) const;

  TARNWICK_RECORD(Inventory, TARNWICK_FIELD(Seeds), TARNWICK_FIELD(Crops), TARNWICK_FIELD(Items),
                  TARNWICK_FIELD(Food), TARNWICK_FIELD(Water), TARNWICK_FIELD(Mana),
                  TARNWICK_FIELD(Gold), TARNWICK_FIELD(HasWaterCan), TARNWICK_FIELD(HasBetterHoe),
                  TARNWICK_FIELD(LightSource), TARNWICK_FIELD(HasCompass),
                  TARNWICK_FIELD(HasBellowousHorn), TARNWICK_FIELD(Weapons),
                  TARNWICK_FIELD(BonusVisionRadius))
};

// A new game's belongings: a few seeds of the easy kinds, a watering can and
// plenty of water.
Inventory NewInventory();

}  // namespace tarnwick
