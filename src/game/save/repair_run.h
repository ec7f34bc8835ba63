// What a loaded game says of its run as a whole (its seed, its identity, the
// time played), brought into the range the game itself would have produced.
#pragma once

#include "game/game.h"

namespace tarnwick {

// An older save gets its identity here and keeps "no seed"; a forged seed
// outside 0 to MaxWorldSeed counts as none, and the time played is bounded.
void RepairRunRecord(Game& game);

}  // namespace tarnwick
