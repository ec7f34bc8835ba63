// Wild goblins: a few are born with each new level from the fifth up, and
// they wander the level while the player is there, standing still to wait
// once the player comes close.
#include "game/colony/wild.h"

#include "game/colony/summoning.h"
#include "game/game.h"
#include "game/testconfig/testconfig.h"
#include "world/dungeon.h"
#include "world/random.h"

namespace tarnwick {
namespace {

int sign(int value) {
  return (value > 0) - (value < 0);
}

// A cell away from the level's rocky rim: the column is drawn first, then the
// row.
std::pair<int, int> drawInnerCell(const Dungeon& dungeon) {
  const int x = WildGoblinMargin + rng::Intn(dungeon.Width - 2 * WildGoblinMargin);
  const int y = WildGoblinMargin + rng::Intn(dungeon.Height - 2 * WildGoblinMargin);
  return {x, y};
}

}  // namespace

int GetWildGoblinCount(bool isLate) {
  int low = isLate ? MinWildGoblinsLate : MinWildGoblinsEarly;
  int high = isLate ? MaxWildGoblinsLate : MaxWildGoblinsEarly;
  // A small test world has fewer goblins, but every level that has any keeps one.
  low = ApplyIntMagnitudeScale(low);
  high = ApplyIntMagnitudeScale(high);
  if (high < low) high = low;
  return low + rng::Intn(high - low + 1);
}

std::vector<WildGoblinBirth> DrawWildGoblinBirths(const Dungeon& dungeon) {
  std::vector<WildGoblinBirth> births;
  if (dungeon.Level < WildGoblinMinLevel) return births;
  const int numGoblins = GetWildGoblinCount(dungeon.Level >= WildGoblinLateLevelCutoff);
  for (int n = 0; n < numGoblins; ++n) {
    for (int attempt = 0; attempt < MaxSpawnAttempts; ++attempt) {
      const auto [x, y] = drawInnerCell(dungeon);
      if (!dungeon.IsWalkable(x, y)) continue;
      births.push_back({x, y, rng::Float64() < InsomniacChance});
      break;
    }
  }
  return births;
}

void Game::spawnWildGoblins(int level) {
  spawnWildGoblins(level, DrawWildGoblinBirths(getDungeon(level)));
}

void Game::spawnWildGoblins(int level, const std::vector<WildGoblinBirth>& births) {
  for (const WildGoblinBirth& birth : births) {
    const std::string name = generateGoblinName();
    auto goblin = birth.insomniac ? NewInsomniaczWildGoblin(birth.x, birth.y, level, name)
                                  : NewWildGoblin(birth.x, birth.y, level, name);
    setGoblinDesire(*goblin);
    WildGoblins[level].push_back(std::move(goblin));
  }
}

void Game::updateWildGoblins() {
  // Recruits walk home on every level at once, wherever the player is. Only
  // one may leave a level in a pass, so two reaching the same stairs together
  // go down one after the other.
  for (auto& [level, goblins] : WildGoblins) {
    // A level below the first exists only in a damaged save; nobody walks there.
    if (level < 1) continue;
    for (int i = static_cast<int>(goblins.size()) - 1; i >= 0; --i) {
      const auto& goblin = goblins[static_cast<std::size_t>(i)];
      if (goblin == nullptr || !goblin->IsRecruited) continue;
      if (advanceRecruitedGoblin(level, i)) break;
    }
  }

  // The wild ones stir only on the player's level, and only while the player is there.
  if (Location != LocationDungeon) return;
  const auto here = WildGoblins.find(CurrentLevel);
  if (here == WildGoblins.end()) return;
  for (const auto& goblin : here->second) {
    if (goblin == nullptr || goblin->IsRecruited) continue;
    roamWildGoblin(*goblin, CurrentLevel);
  }
}

void Game::roamWildGoblin(Goblin& goblin, int level) {
  if (manhattanDistance(goblin.X, goblin.Y, Player.X, Player.Y) <= WildGoblinWaitDistance) {
    return;
  }
  Dungeon& dungeon = getDungeon(level);
  if (goblin.TargetX < 0 || goblin.TargetY < 0 || goblin.IsAt(goblin.TargetX, goblin.TargetY)) {
    pickNewWanderTarget(goblin, dungeon);
  }

  int dx = sign(goblin.TargetX - goblin.X);
  int dy = sign(goblin.TargetY - goblin.Y);
  // Wild goblins walk orthogonally; a diagonal target is approached along a
  // coin-tossed axis.
  if (dx != 0 && dy != 0) {
    if (rng::Float64() < 0.5) {
      dy = 0;
    } else {
      dx = 0;
    }
  }

  const int x = goblin.X + dx;
  const int y = goblin.Y + dy;
  if (dungeon.IsWalkable(x, y)) {
    goblin.X = x;
    goblin.Y = y;
  } else {
    pickNewWanderTarget(goblin, dungeon);
  }
}

void Game::pickNewWanderTarget(Goblin& goblin, Dungeon& dungeon) {
  for (int attempt = 0; attempt < MaxWanderAttempts; ++attempt) {
    const auto [x, y] = drawInnerCell(dungeon);
    if (dungeon.IsWalkable(x, y)) {
      goblin.TargetX = x;
      goblin.TargetY = y;
      return;
    }
  }
  // Nowhere found: aim at its own cell, so the next step looks again.
  goblin.TargetX = goblin.X;
  goblin.TargetY = goblin.Y;
}

}  // namespace tarnwick
