// Explore's choice of where to go next on the current level.
#pragma once

#include <string>
#include <vector>

#include "world/path.h"

namespace tarnwick {

struct Game;

// The line of a level with nothing reachable left to see or take.
inline constexpr const char* kExploredLine = "Explored. < to the stairs up.";

struct ExploreMove {
  enum Kind { Done, Step, PickUp };
  Kind kind = Done;
  GridCell step{0, 0};  // the next cell, for a Step
  // Lines for the messages, not worth a stop: group items left behind.
  std::vector<std::string> notes;
};

// Marks the cells of the current level the last frame showed lit as seen (the
// whole level's lit cells before any frame was drawn).
void NoteSeenCells(Game& game);

// What explore does next from the player's cell: take what lies here, step
// toward the nearest cell never seen or thing to take (by a shortest way that
// never crosses the cells in `avoid`), or nothing, the level being explored.
ExploreMove NextExploreMove(Game& game, const std::vector<GridCell>& avoid);

// The cells of the enemies the player knows of on this level, which travel
// and explore go round.
std::vector<GridCell> KnownEnemyCells(Game& game);

}  // namespace tarnwick
