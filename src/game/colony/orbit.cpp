// Orbiting: goblins that have reached the player keep around it with a small
// flocking rule, apart from each other, together as a group, and two to four
// cells from the player.
#include <vector>

#include "game/colony/summoning.h"
#include "game/game.h"
#include "world/dungeon.h"

namespace tarnwick {
namespace {

constexpr double SeparationWeight = 2.0;
constexpr double CohesionWeight = 0.5;
constexpr double AlignmentWeight = 1.5;
constexpr double NearRepulsion = 0.5;
// A total push smaller than this moves nothing along its axis.
constexpr double PushThreshold = 0.1;
// Where a goblin standing on another's cell looks for room: the sides first,
// then the corners.
constexpr std::pair<int, int> StepAsideOrder[] = {{-1, 0},  {1, 0},  {0, -1}, {0, 1},
                                                  {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

int axisMove(double push) {
  if (push > PushThreshold) return 1;
  if (push < -PushThreshold) return -1;
  return 0;
}

}  // namespace

std::pair<double, double> calculateSeparation(const Goblin& goblin,
                                              const std::vector<const Goblin*>& neighbors) {
  double sumX = 0;
  double sumY = 0;
  int count = 0;
  for (const Goblin* other : neighbors) {
    if (other == &goblin) continue;
    // Two goblins on one cell have no side to push toward.
    const int d = manhattanDistance(goblin.X, goblin.Y, other->X, other->Y);
    if (d <= 0 || d >= BoidsSeparationDistance) continue;
    sumX += goblin.X - other->X;
    sumY += goblin.Y - other->Y;
    ++count;
  }
  if (count == 0) return {0, 0};
  return {sumX / count, sumY / count};
}

std::pair<double, double> calculateCohesion(const Goblin& goblin,
                                            const std::vector<const Goblin*>& neighbors,
                                            int /*crownX*/, int /*crownY*/) {
  double sumX = 0;
  double sumY = 0;
  int count = 0;
  for (const Goblin* other : neighbors) {
    if (other == &goblin) continue;
    sumX += other->X;
    sumY += other->Y;
    ++count;
  }
  if (count == 0) return {0, 0};
  return {sumX / count - goblin.X, sumY / count - goblin.Y};
}

std::pair<double, double> calculateAlignment(const Goblin& goblin, int crownX, int crownY) {
  const int dist = manhattanDistance(goblin.X, goblin.Y, crownX, crownY);
  if (dist < BoidsRepulsionNearDistance) {
    return {NearRepulsion * (goblin.X - crownX), NearRepulsion * (goblin.Y - crownY)};
  }
  if (dist > BoidsRepulsionFarDistance) {
    return {static_cast<double>(crownX - goblin.X), static_cast<double>(crownY - goblin.Y)};
  }
  return {0, 0};
}

void Game::updateOrbitingGoblin(Goblin& goblin) {
  const int crownX = Player.X;
  const int crownY = Player.Y;
  if (manhattanDistance(goblin.X, goblin.Y, crownX, crownY) > OrbitingMaxDistance) {
    // Left behind: it catches up as a summoned goblin from the next update.
    goblin.IsOrbiting = false;
    return;
  }

  std::vector<const Goblin*> orbiting;
  for (const auto& other : Goblins) {
    if (other->IsOrbiting) orbiting.push_back(other.get());
  }
  const Dungeon& level = getDungeon(CurrentLevel);
  auto held = [&](int x, int y) {
    for (const Goblin* other : orbiting) {
      if (other != &goblin && other->IsAt(x, y)) return true;
    }
    return false;
  };

  // Goblins hurrying to the player follow the same way and often arrive on
  // one cell; the flock pushes nobody there (no side to push toward), so two
  // goblins so stacked would move as one for good and look like one. The
  // later of them steps aside onto the first free cell around it.
  for (const Goblin* other : orbiting) {
    if (other == &goblin) break;
    if (!other->IsAt(goblin.X, goblin.Y)) continue;
    for (const auto& [dx, dy] : StepAsideOrder) {
      const int x = goblin.X + dx;
      const int y = goblin.Y + dy;
      if (!level.IsWalkable(x, y) || held(x, y) || (x == crownX && y == crownY)) continue;
      goblin.X = x;
      goblin.Y = y;
      return;
    }
    return;
  }
  const auto [sepX, sepY] = calculateSeparation(goblin, orbiting);
  const auto [cohX, cohY] = calculateCohesion(goblin, orbiting, crownX, crownY);
  const auto [aliX, aliY] = calculateAlignment(goblin, crownX, crownY);
  const int moveX =
      axisMove(SeparationWeight * sepX + CohesionWeight * cohX + AlignmentWeight * aliX);
  const int moveY =
      axisMove(SeparationWeight * sepY + CohesionWeight * cohY + AlignmentWeight * aliY);
  if (moveX == 0 && moveY == 0) return;

  const int newX = goblin.X + moveX;
  const int newY = goblin.Y + moveY;
  if (held(newX, newY) || !level.IsWalkable(newX, newY)) return;
  goblin.X = newX;
  goblin.Y = newY;
}

}  // namespace tarnwick
