#include "world/weapons.h"

#include <algorithm>

#include "world/random.h"

namespace tarnwick {

const std::vector<std::string>& weaponNameRows() {
  static const std::vector<std::string> rows{
      "Dagger",       // WeaponDagger
      "Knife",        // WeaponKnife
      "Sword",        // WeaponSword
      "Short Sword",  // WeaponShortSword
      "Spear",        // WeaponSpear
      "Axe",          // WeaponAxe
      "Hand Axe",     // WeaponHandAxe
      "Glaive",       // WeaponGlaive
  };
  return rows;
}

int generateSkewedAttackValue() {
  const double r = rng::Float64();
  return static_cast<int>(MaxWeaponAttack * r * r * r) + 1;
}

Weapon GenerateRandomWeapon() {
  // The kind is drawn before the attack; swapping the draws would change
  // every weapon a seed makes.
  const auto type = static_cast<WeaponType>(rng::Intn(WeaponNames.size()));
  const int attack = generateSkewedAttackValue();
  return Weapon{type, attack};
}

std::pair<std::optional<Weapon>, WeaponsByStrength> WeaponsByStrength::TakeStrongest() const {
  if (weapons.empty()) return {std::nullopt, WeaponsByStrength{}};
  return {weapons.front(), WeaponsByStrength{{weapons.begin() + 1, weapons.end()}}};
}

WeaponsByStrength NewWeaponsByStrength(const std::vector<Weapon>& weapons) {
  WeaponsByStrength sorted{weapons};
  std::sort(sorted.weapons.begin(), sorted.weapons.end(),
            [](const Weapon& a, const Weapon& b) { return a.Attack > b.Attack; });
  return sorted;
}

}  // namespace tarnwick
