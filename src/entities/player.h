// The one character the user moves. The player's operations only change the
// record; the game decides what to tell the player about it.
#pragma once

#include <cstdint>
#include <optional>

#include "entities/inventory.h"
#include "world/constants.h"
#include "world/record.h"
#include "world/weapons.h"

namespace tarnwick {

struct Player {
  int X = 0;  // on whichever map the player is: the cave or a dungeon level
  int Y = 0;
  ::tarnwick::Inventory Inventory;
  std::int64_t LastAteTime = 0;
  std::int64_t HungerInterval = 0;  // seconds a meal lasts
  std::optional<Weapon> EquippedWeapon;

  // Takes a picked-up item: gold goes to the purse, everything else is
  // counted, and some kinds give something more (seeds of a random kind,
  // a tool, a light, the compass, the horn).
  void AddItem(ItemType itemType, int amount);
  void AddSeeds(PlantType plantType, int amount);
  // Takes one seed for sowing; false when there is none.
  bool RemoveSeed(PlantType plantType);
  // Records a harvest: edible crops are food, some crops give mana, more of it
  // next to a geothermal vent.
  void AddCrop(PlantType plantType, int amount, bool nearVent);
  // Eats one portion; false when there is no food.
  bool Eat(std::int64_t currentTime);
  // The caller has checked that the destination is walkable.
  void Move(int dx, int dy);

  bool CanCraftBed() const;
  bool CraftBed();
  bool CanCraftNest() const;
  bool CraftNest();

  bool NeedsFood(std::int64_t currentTime) const;

  TARNWICK_RECORD(Player, TARNWICK_FIELD(X), TARNWICK_FIELD(Y), TARNWICK_FIELD(Inventory),
                  TARNWICK_FIELD(LastAteTime), TARNWICK_FIELD(HungerInterval),
                  TARNWICK_FIELD(EquippedWeapon))
};

// A player at (x, y) with the starting belongings, who has never eaten; a new
// game sets the meal time to the moment it starts.
Player NewPlayer(int x, int y);

}  // namespace tarnwick
