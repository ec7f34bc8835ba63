// Where colony goblins stand when no one leads them: at home on the cave's
// ground, or, once scattered, on the open floor of the level they were
// scattered on until the player finds them.
#pragma once

#include <cstdint>

#include "entities/goblin.h"
#include "world/cave.h"
#include "world/dungeon.h"

namespace tarnwick {

struct Game;

// A goblin at home whose cell is off the cave's ground (it came back with a
// level's coordinates) is put on the open cave cell nearest the stairs, the
// way it came in.
void settleInCave(const Cave& cave, Goblin& goblin);
// A goblin standing in rock or off the level is put on the nearest open floor.
void settleOnLevel(const Dungeon& level, Goblin& goblin);
// One pass of a scattered goblin: it stays where it landed, resting when its
// rest is due, and takes no work until the player rallies it.
void waitScattered(Game& game, Goblin& goblin, std::int64_t currentTime);

}  // namespace tarnwick
