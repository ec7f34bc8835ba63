// Tuning numbers of the characters: how long a meal lasts, and the energy and
// rest rhythm of goblins.
#pragma once

#include <cstdint>

namespace tarnwick {

// Seconds a meal lasts; the Communal Pot makes meals last longer.
inline constexpr std::int64_t DefaultHungerInterval = 300;

inline constexpr int DefaultGoblinEnergy = 100;
inline constexpr int DefaultMaxEnergy = 100;
// A bed lets a goblin store more energy.
inline constexpr int BedBonusMaxEnergy = 50;

// Seconds between rests: a goblin in a bed sleeps well and rests less often,
// an insomniac hardly rests at all, bed or no bed.
inline constexpr std::int64_t DefaultRestFrequency = 180;
inline constexpr std::int64_t BedRestFrequency = 300;
inline constexpr std::int64_t InsomniaczRestFrequency = 600;

// Below this a goblin must rest whatever the clock says.
inline constexpr int MinEnergyToRest = 20;
inline constexpr int WorkEnergyCost = 5;
inline constexpr int BaseRestAmount = 10;
inline constexpr int BedRestAmount = 20;
// A content goblin rests a little better.
inline constexpr int ContentmentRestBonus = 2;
// Turns of contentment a goblin gets from finding the trinket it longs for.
inline constexpr int ContentmentDuration = 300;

// A harvest warmed by a geothermal vent yields half as much mana again.
inline constexpr double VentManaBonus = 1.5;

// Light radius of the player, by what they carry; with no light at all the
// player still sees this far.
inline constexpr int PlayerSightNoLight = 5;
inline constexpr int PlayerTorchRadius = 6;
inline constexpr int PlayerLanternRadius = 8;
// A goblin's light is smaller than the player's.
inline constexpr int GoblinTorchRadius = 4;
inline constexpr int GoblinLanternRadius = 5;

// What crafting costs, in items of the inventory.
inline constexpr int BedSticks = 8;
inline constexpr int BedTwigs = 10;
inline constexpr int BedFiber = 6;
inline constexpr int NestSticks = 3;
inline constexpr int NestTwigs = 5;
inline constexpr int NestFiber = 2;

// Water carried at the start of a game.
inline constexpr int StartingWater = 999;

}  // namespace tarnwick
