// Weighing a party against an enemy: no fight, only presence against
// fearfulness.
#pragma once

#include <memory>
#include <vector>

#include "entities/goblin.h"

namespace tarnwick {

enum EncounterOutcome : int {
  EncounterVictory = 0,
  EncounterDefeat = 1,
  EncounterStandoff = 2,
};

// An enemy this close (Manhattan) announces itself, once.
inline constexpr int enemyProximityWarningRange = 3;

// What the orbiting goblins amount to: one each, one more for an insomniac,
// and a fifth of the attack of the weapon each holds.
int calculatePresence(const std::vector<std::unique_ptr<Goblin>>& goblins);
EncounterOutcome resolveEncounter(int presence, int fearfulness);

}  // namespace tarnwick
