// Bringing a decoded game into the ranges the game works with, before it is
// drawn or played (see repair.cpp).
#pragma once

#include <optional>
#include <string>

#include "game/game.h"

namespace tarnwick {

// Repairs `game` in place; gives the "corrupted save file" error instead when
// no playable game can be made of it.
std::optional<std::string> RepairLoadedGame(Game& game);

// Saturates every counter play advances far below the end of its number, and
// brings every value with a range of its own into it (repair_ranges.cpp).
// Goblin lists hold no empty slot by then.
void BoundCountersAndRanges(Game& game);

}  // namespace tarnwick
