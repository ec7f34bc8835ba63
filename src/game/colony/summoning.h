// The Bellowous Horn's goblins: how they come to the player and how they
// circle the player once there.
#pragma once

#include <utility>
#include <vector>

#include "entities/goblin.h"

namespace tarnwick {

// Steps a summoned goblin may take in one update.
inline constexpr int SummonedGoblinSpeed = 5;
// A summoned goblin this close (Manhattan) starts orbiting.
inline constexpr int OrbitingDistanceThreshold = 3;
// An orbiting goblin farther than this drops out of the orbit.
inline constexpr int OrbitingMaxDistance = 5;
// Orbiting goblins closer than this push each other apart.
inline constexpr int BoidsSeparationDistance = 2;
// Closer to the player than this, a goblin is pushed away; farther than the
// far distance, pulled back in.
inline constexpr int BoidsRepulsionNearDistance = 2;
inline constexpr int BoidsRepulsionFarDistance = 4;
// One blow of the horn calls at most this many.
inline constexpr int MaxGoblinsPerSummon = 7;

int manhattanDistance(int x1, int y1, int x2, int y2);

// The horn calls goblins at home: neither on their way already nor scattered.
inline bool answersHorn(const Goblin& goblin) {
  return !goblin.IsSummoned && !goblin.IsScattered;
}

// The three pushes of the flock, as reals; (crownX, crownY) is the player.
std::pair<double, double> calculateSeparation(const Goblin& goblin,
                                              const std::vector<const Goblin*>& neighbors);
std::pair<double, double> calculateCohesion(const Goblin& goblin,
                                            const std::vector<const Goblin*>& neighbors, int crownX,
                                            int crownY);
std::pair<double, double> calculateAlignment(const Goblin& goblin, int crownX, int crownY);

}  // namespace tarnwick
