// Weapons found in the dungeon and shared out among the player and the
// goblins: the strongest goes to the player, the next ones to the goblins.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "world/constants.h"
#include "world/kind_table.h"
#include "world/record.h"

namespace tarnwick {

const std::vector<std::string>& weaponNameRows();

// WeaponType -> name.
inline constexpr KindTable<std::string> WeaponNames{&weaponNameRows};

// Weapons are made with an attack from 1 to this, weak ones far more often.
inline constexpr int MaxWeaponAttack = 9;

struct Weapon {
  WeaponType Type = WeaponDagger;
  int Attack = 0;  // 1 to MaxWeaponAttack as generated

  // The name alone; callers add the attack, e.g. "%s (ATK: %d)". Empty for a
  // kind without a name.
  const std::string& GetName() const { return WeaponNames[Type]; }

  bool operator==(const Weapon&) const = default;

  TARNWICK_RECORD(Weapon, TARNWICK_FIELD(Type), TARNWICK_FIELD(Attack))
};

// A random kind, then a random attack from generateSkewedAttackValue.
Weapon GenerateRandomWeapon();

// 1..9, weak weapons far more common than strong ones: the integer part of
// 9·r³ plus 1, r uniform in [0, 1).
int generateSkewedAttackValue();

// Weapons ordered strongest first. Its operations hand back new collections
// and leave the receiver as it was.
struct WeaponsByStrength {
  std::vector<Weapon> weapons;

  // The strongest weapon (absent when empty) and the rest, still in order.
  std::pair<std::optional<Weapon>, WeaponsByStrength> TakeStrongest() const;
  std::vector<Weapon> ToSlice() const { return weapons; }
};

// Copies the list (the caller's keeps its order) and sorts the copy by attack,
// highest first; among equal attacks no order is promised.
WeaponsByStrength NewWeaponsByStrength(const std::vector<Weapon>& weapons);

}  // namespace tarnwick
