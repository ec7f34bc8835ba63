// Wild goblins of the dungeon and the recruits walking home: how many a level
// gets, and how a recruit finds its way down to the cave.
#pragma once

#include <tuple>
#include <utility>
#include <vector>

namespace tarnwick {

struct Dungeon;

// Levels below this one have no wild goblins.
inline constexpr int WildGoblinMinLevel = 5;
// From this level on the larger bands of wild goblins live.
inline constexpr int WildGoblinLateLevelCutoff = 25;
inline constexpr int MinWildGoblinsEarly = 1;
inline constexpr int MaxWildGoblinsEarly = 2;
inline constexpr int MinWildGoblinsLate = 2;
inline constexpr int MaxWildGoblinsLate = 3;
// Cells tried for each wild goblin before it is given up.
inline constexpr int MaxSpawnAttempts = 50;
// Wild goblins keep this far from the level's edges, where there is only rock.
inline constexpr int WildGoblinMargin = 5;
// Cells tried when a wild goblin looks for somewhere new to wander.
inline constexpr int MaxWanderAttempts = 20;
// A wild goblin this close to the player (Manhattan) stands and waits.
inline constexpr int WildGoblinWaitDistance = 3;
// One wild goblin in twenty hardly ever sleeps.
inline constexpr double InsomniacChance = 0.05;
// The Hearthstone's lasting gift to every goblin's vigour.
inline constexpr int HearthStoneBonusEnergy = 25;

// What a recruit on its way home does in one pass.
enum RecruitedMove : int {
  RecruitedMoveStep = 0,     // one cell toward the stairs down
  RecruitedMoveDescend = 1,  // down the stairs to the level below
  RecruitedMoveArrive = 2,   // down the first level's stairs into the cave
};

// How many wild goblins a new level gets; `isLate` from the late cutoff on.
int GetWildGoblinCount(bool isLate);

// Where a wild goblin of a new level is born, and whether it hardly sleeps.
struct WildGoblinBirth {
  int x = 0;
  int y = 0;
  bool insomniac = false;
};

// The wild goblins a new level is born with, drawn from the current
// generator: a seeded world draws them from the level's own, so that the
// same seed gives the same wild goblins whatever the order of visits. Their
// names come later, from the colony's pool.
std::vector<WildGoblinBirth> DrawWildGoblinBirths(const Dungeon& dungeon);

// One orthogonal step from one cell toward another, closing the column first.
std::pair<int, int> stepToward(int fromX, int fromY, int toX, int toY);

// The recruit's move on `level` with the stairs down at (stairX, stairY), and
// its step when it walks.
std::tuple<RecruitedMove, int, int> decideRecruitedMove(int goblinX, int goblinY, int level,
                                                        int stairX, int stairY);

}  // namespace tarnwick
