// The player's home cave: a walled grid of ground with five layers of
// structures laid over it (water springs, geothermal vents, goblin nests,
// goblin beds, glowstones) and, once found, the Goblin Well. Every layer is a
// table keyed by row, then column; a missing entry means nothing is there, and
// entries are only ever added. A cell carries at most one structure, and
// none stands on the stairs or the well.
//
// The cave answers with values and flags; it never speaks to the player. The
// operations are spread over cave_*.cpp by topic.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "world/constants.h"
#include "world/lightcache.h"
#include "world/record.h"
#include "world/tile.h"

namespace tarnwick {

// Eggs hatch this many seconds after they are laid in a nest.
inline constexpr std::int64_t NestHatchTime = 60;
// Light radius of a glowstone.
inline constexpr int GlowstoneLightRadius = 6;
// The well is looked for on rings up to this far around the stairs.
inline constexpr int WellSearchDistance = 5;
// Growth factor of an edible plant within reach of a vent (1.25 times as fast).
inline constexpr double VentGrowthFactor = 0.8;

struct GoblinNest {
  bool HasEgg = false;
  // Seconds since the epoch when the egg was laid; 0 while empty.
  std::int64_t EggPlacedAt = 0;
  std::int64_t HatchTime = NestHatchTime;
  bool ReadyToHatch = false;

  bool operator==(const GoblinNest&) const = default;

  TARNWICK_RECORD(GoblinNest, TARNWICK_FIELD(HasEgg), TARNWICK_FIELD(EggPlacedAt),
                  TARNWICK_FIELD(HatchTime), TARNWICK_FIELD(ReadyToHatch))
};

// What a harvest yields: the kind, the crops, and whether there was a grown
// plant to take at all.
struct HarvestResult {
  PlantType type = PlantMushroom;
  int amount = 0;
  bool ok = false;
};

// One hit of the hoe: whether the ground changed, and the text to show the
// player either way.
struct TerraformResult {
  bool changed = false;
  std::string message;
};

// Whether a structure can go on a cell, and if not, why.
enum BuildSpot : int {
  BuildSpotOpen = 0,
  BuildSpotBlocked = 1,  // off the grid, a wall, or a plant grows there
  BuildSpotStairs = 2,
  BuildSpotWell = 3,
  BuildSpotTaken = 4,  // another structure stands there
};

template <class T>
using CaveLayer = std::map<int, std::map<int, T>>;

struct Cave {
  int Width = 0;
  int Height = 0;
  // Tiles[y][x]; every position of the grid holds a tile.
  std::vector<std::vector<Tile>> Tiles;
  CaveLayer<bool> WaterSprings;
  CaveLayer<bool> Irrigation;  // geothermal vents
  CaveLayer<GoblinNest> GoblinNests;
  CaveLayer<bool> GoblinBeds;
  CaveLayer<bool> Glowstones;
  // The Goblin Well's cell; -1, -1 until a well is found in the dungeon.
  int WellX = -1;
  int WellY = -1;
  // Light levels of the last frame; not saved, rebuilt after loading.
  LightCache lightCache;

  TARNWICK_RECORD(Cave, TARNWICK_FIELD(Width), TARNWICK_FIELD(Height), TARNWICK_FIELD(Tiles),
                  TARNWICK_FIELD(WaterSprings), TARNWICK_FIELD(Irrigation),
                  TARNWICK_FIELD(GoblinNests), TARNWICK_FIELD(GoblinBeds),
                  TARNWICK_FIELD(Glowstones), TARNWICK_FIELD(WellX), TARNWICK_FIELD(WellY))

  // --- Grid (cave.cpp, cave_expand.cpp) ---

  // A larger cave that keeps everything of this one where it was; this cave
  // is left unchanged for the caller to drop.
  Cave Expand(int newWidth, int newHeight) const;
  // A new tile for (x, y): wall on this cave's border, random ground inside.
  Tile generateTile(int x, int y) const;

  // --- Queries (cave.cpp); x is the column, y the row ---

  // The tile, or nullptr outside the grid.
  Tile* GetTile(int x, int y);
  const Tile* GetTile(int x, int y) const;
  bool IsWalkable(int x, int y) const;
  // Layer queries do not look at the grid: a cell outside it has no entry.
  bool HasWaterSpring(int x, int y) const;
  bool HasIrrigation(int x, int y) const;
  bool HasGoblinNest(int x, int y) const;
  bool HasGoblinBed(int x, int y) const;
  bool HasGlowstone(int x, int y) const;
  // The nest on the cell, or nullptr.
  GoblinNest* GetGoblinNest(int x, int y);
  const GoblinNest* GetGoblinNest(int x, int y) const;
  // Whether any of the five structures stands on the cell.
  bool hasStructure(int x, int y) const;
  // The stairs or the well stands on the cell.
  bool HasLandmark(int x, int y) const;
  // The one stairs up, found by scanning rows from the top; the centre of a
  // cave that has none.
  std::pair<int, int> FindStairsUp() const;
  // Whether a structure may be built on the cell.
  BuildSpot CheckBuildSpot(int x, int y) const;
  // A vent within VentEffectRadius columns and rows, the cell itself included.
  bool IsNearVent(int x, int y) const;

  // --- Plants (cave_growth.cpp) ---

  // Sows on an existing, unplanted tile of the kind's required ground.
  bool PlantSeed(int x, int y, PlantType plantType, std::int64_t currentTime);
  // Waters the plant on the cell, if any (a watered plant stays as it is).
  void WaterPlant(int x, int y, std::int64_t currentTime);
  // Takes a grown plant off the cell.
  HarvestResult Harvest(int x, int y);
  // Grows every plant by the time since its last update.
  void UpdatePlants(std::int64_t currentTime, double seasonModifier);
  // The vent's growth factor for the plant at (x, y), as UpdatePlants applies
  // it on top of the season's: 1.0 where no vent helps it.
  double VentFactorAt(int x, int y) const;
  // Waters thirsty plants that stand next to water or by a vent.
  void AutoWaterPlants(std::int64_t currentTime);

  // --- Nests and eggs (cave_nests.cpp) ---

  // Builds an empty nest on an open build spot.
  bool InstallGoblinNest(int x, int y);
  bool PlaceEggInNest(int x, int y, std::int64_t currentTime);
  // Marks nests whose egg has waited its hatch time as ready.
  void UpdateNests(std::int64_t currentTime);
  // Empties a ready nest; the caller brings the goblin to life.
  bool HatchEgg(int x, int y);

  // --- Other structures (cave_install.cpp); each needs an open build spot ---

  bool InstallGoblinBed(int x, int y);
  bool InstallWaterSpring(int x, int y);
  bool InstallIrrigation(int x, int y);
  bool InstallGlowstone(int x, int y);

  // --- Ground and well (cave_terraform.cpp, cave_well.cpp) ---

  // One hit of the hoe on the cell: stone -> dirt -> water -> stone.
  TerraformResult TerraformTile(int x, int y, bool hasBetterHoe);
  // Places the well on the nearest free cell around the given one, once per cave.
  bool PlaceGoblinWell(int stairsX, int stairsY);

  // Gives the cave an empty light cache (after loading a game).
  void ReinitializeLightCache();
};

// A new walled cave of random ground with the stairs up and two glowstones.
Cave NewCave(int width, int height);

}  // namespace tarnwick
