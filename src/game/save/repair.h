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

}  // namespace tarnwick
