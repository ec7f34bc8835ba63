// How a cave goblin picks its next job. The decision looks at the cave and
// the player's stock through two views of the live tables (no copies) and
// takes the first of: harvest a ripe plant, sow the most plentiful seed,
// water a thirsty plant, place a glowstone, build a bed.
//
// These are the plain scans, cell by cell over the whole cave. The colony's
// own pass asks a CaveSurvey instead (survey.h), which finds the very same
// cells without walking the whole cave for every goblin.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "entities/goblin.h"
#include "world/cave.h"
#include "world/tile.h"

namespace tarnwick {

// The cave as the goblins see it.
struct CaveSnapshot {
  int Width;
  int Height;
  const std::vector<std::vector<Tile>>& Tiles;
  const CaveLayer<GoblinNest>& Nests;
  const CaveLayer<bool>& Beds;
  const CaveLayer<bool>& Springs;
  const CaveLayer<bool>& Vents;
  const CaveLayer<bool>& Glowstones;
  // The well's cell; -1, -1 while there is none.
  int WellX;
  int WellY;
};

// The player's stock as the goblins see it.
struct InventorySnapshot {
  const std::map<int, int>& Seeds;
  int Glowstone;
  bool CanCraftBed;
};

struct TaskDecision {
  ::tarnwick::Task Task = TaskNone;
  int TargetX = -1;
  int TargetY = -1;
  int PlantType = -1;
};

struct point {
  int x = -1;
  int y = -1;
  bool operator==(const point&) const = default;
};

struct plantableResult {
  int x = -1;
  int y = -1;
  int plantType = -1;
  bool operator==(const plantableResult&) const = default;
};

// Nothing lies this far away: the starting bound of the nearest searches.
inline constexpr int MaxSearchDistance = 9999;
// A match this close is taken at once, even if a nearer one comes later in
// the scan: a goblin does not dither over a cell or two.
inline constexpr int NearEnoughDistance = 5;
// Glowstones are spread out: none closer than this to another.
inline constexpr int GlowstoneSpacing = 12;
// A glowstone's score is this minus its distance to the cave's edge.
inline constexpr int GlowstoneEdgeScore = 100;

CaveSnapshot snapshotOf(const Cave& cave);

using TilePredicate = std::function<bool(int x, int y, const Tile& tile)>;

// The nearest cell that matches, ties going to the first in scan order (rows
// from the top, columns from the left); but the first match in scan order
// within NearEnoughDistance wins at once. (-1, -1) when nothing matches.
point findNearestTilePos(int fromX, int fromY, const CaveSnapshot& cave,
                         const TilePredicate& predicate);
point findNearestHarvestablePos(int fromX, int fromY, const CaveSnapshot& cave);
point findNearestUnwateredPos(int fromX, int fromY, const CaveSnapshot& cave);
plantableResult findNearestPlantablePos(int fromX, int fromY, const InventorySnapshot& inventory,
                                        const CaveSnapshot& cave);
point findBestGlowstonePos(const CaveSnapshot& cave);
point findBedBuildPos(const CaveSnapshot& cave);
bool hasStructureAt(int x, int y, const CaveSnapshot& cave);

TaskDecision decideGoblinTask(int goblinX, int goblinY, const InventorySnapshot& inventory,
                              const CaveSnapshot& cave);

// The rules every search shares, one cell at a time.
bool isHarvestable(const Tile& tile);
bool isThirsty(const Tile& tile);
// Walkable bare ground of the given type.
bool isSowable(const Tile& tile, TileType requiredTile);
// The kind the goblins sow: the one with the most seeds (the lowest kind
// among equals), or -1 when there are no seeds at all.
int mostPlentifulSeed(const std::map<int, int>& seeds);

}  // namespace tarnwick
