// Tuning values of the game core.
#pragma once

namespace tarnwick {

// Messages kept on screen; the message log keeps them all.
inline constexpr int MaxMessageCount = 5;

// A season lasts this many turns.
inline constexpr int TurnsPerSeason = 100;
// Visited dungeon levels refill after this many turns.
inline constexpr int DungeonRespawnInterval = 400;

// The home cave of a new game, before the test preset scales it.
inline constexpr int CaveWidthBase = 30;
inline constexpr int CaveHeightBase = 20;

// Dungeon levels, before the test preset scales them.
inline constexpr int DungeonWidth = 120;
inline constexpr int DungeonHeight = 60;
// The top of the dungeon: reaching it wins the game.
inline constexpr int MaxDungeonLevel = 100;

// A full refill at a water spring (a new inventory starts with more).
inline constexpr int WaterRefillAmount = 99;

// The Dragon Shrine enlarges the cave this many times at most.
inline constexpr int MaxCaveUpgrades = 4;

// The Compass lies on level 1 + 0..CompassLevelRange-1.
inline constexpr int CompassLevelRange = 5;

int GetCaveWidthBase();
int GetCaveHeightBase();

}  // namespace tarnwick
