// Goblins scattered by adventurers land somewhere on the level and wait for
// the player to find them; insomniacs hold their ground longest.
#include <algorithm>
#include <string>
#include <vector>

#include "game/colony/homing.h"
#include "game/game.h"
#include "world/random.h"

namespace tarnwick {
namespace {

constexpr int ScatterPlacementTries = 100;

}  // namespace

std::vector<std::string> Game::scatterGoblins(Dungeon& dungeon, int count) {
  std::vector<Goblin*> regular;
  std::vector<Goblin*> insomniacs;
  for (const auto& goblin : Goblins) {
    if (!goblin->IsOrbiting) continue;
    (goblin->IsInsomniac ? insomniacs : regular).push_back(goblin.get());
  }
  rng::Shuffle(regular);
  std::vector<Goblin*> candidates = regular;
  candidates.insert(candidates.end(), insomniacs.begin(), insomniacs.end());
  const std::size_t scatterCount =
      std::min(static_cast<std::size_t>(std::max(count, 0)), candidates.size());

  std::vector<std::string> names;
  for (std::size_t i = 0; i < scatterCount; ++i) {
    Goblin& goblin = *candidates[i];
    goblin.IsScattered = true;
    goblin.IsSummoned = false;
    goblin.IsOrbiting = false;
    for (int attempt = 0; attempt < ScatterPlacementTries; ++attempt) {
      const int x = 2 + rng::Intn(dungeon.Width - 4);
      const int y = 2 + rng::Intn(dungeon.Height - 4);
      if (dungeon.IsWalkable(x, y)) {
        goblin.X = x;
        goblin.Y = y;
        break;
      }
    }
    // It waits on this level, never in its rock, until the player comes by.
    goblin.ScatteredLevel = dungeon.Level;
    settleOnLevel(dungeon, goblin);
    names.push_back(goblin.ShortName());
  }

  // Insomniacs stand last in line, so those beyond the count stay put.
  const std::size_t insomniacsScattered = scatterCount - std::min(scatterCount, regular.size());
  for (std::size_t i = insomniacsScattered; i < insomniacs.size(); ++i) {
    const std::string name = insomniacs[i]->ShortName();
    AddMessage(name + " does not scatter. " + name + " watches the others go.");
  }
  return names;
}

void Game::checkRallyScatteredGoblin() {
  if (Location != LocationDungeon) return;
  const int here = getDungeon(CurrentLevel).Level;
  for (const auto& goblin : Goblins) {
    if (!goblin->IsScatteredOn(here) || !goblin->IsAt(Player.X, Player.Y)) continue;
    goblin->IsScattered = false;
    goblin->ScatteredLevel = 0;
    // Back in the colony, it goes home to the cave.
    settleInCave(Cave, *goblin);
    AddMessage(goblin->ShortName() +
               ", having reconsidered the matter at length, rejoins the party.");
  }
}

}  // namespace tarnwick
