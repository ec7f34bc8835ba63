// How long something of the cave still takes, as the player reads it: a
// growing plant at today's pace, an egg in its nest.
#pragma once

#include <cstdint>
#include <string>

namespace tarnwick {

struct Game;
struct GoblinNest;
struct Plant;

// "about 12 s": a wait on the wall clock, never less than a second while
// something is still to come.
std::string AboutSeconds(double seconds);

// The wait of a growing plant on cave cell (x, y) at today's pace (the season
// and a vent near it speed or slow it), "about 12 s"; "needs water" for a
// thirsty one, which does not grow; empty for a grown one.
std::string PlantTimeLeft(const Game& game, const Plant& plant, int x, int y);

// "hatches in about 30 s", "ready to hatch", or empty for an empty nest.
std::string NestTimeLeft(const GoblinNest& nest, std::int64_t now);

}  // namespace tarnwick
