// Nests and eggs, the structure installers, terraforming and the Goblin Well.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "unit/cave_test_map.h"
#include "world/cave.h"

namespace tarnwick {
namespace {

using testing::CaveFromMap;
using testing::Cell;
using testing::MarkCell;
using testing::Spot;

// Checks how a cave is built up: eggs laid and hatched in nests, structures placed, ground
// converted hit by hit, and the well sited near the stairs. Tests turn a small character map into
// a Cave, change it through its methods or by writing the layers directly, then read tiles and
// layers back. Calls take x before y, but the structure layers are indexed by row first, so cell
// (1, 2) is entry [2][1]. Time is passed in as seconds from T0, and an egg can hatch only after an
// UpdateNests call has marked it ready.
constexpr std::int64_t T0 = 1'700'000'000;

// Row 1: stone, dirt with a plant, wall, water, a bed; row 2: free stone.
const std::vector<std::string> kYard = {
    "#######",
    "#.,#~B#",
    "#.....#",
    "#######",
};

Cave Yard() {
  Cave cave = CaveFromMap(kYard);
  // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and so do
  // not compile in a function that returns a Cave.
  EXPECT_TRUE(cave.PlantSeed(2, 1, PlantMushroom, T0));
  return cave;
}

TEST(NestTest, EggHatchesExactlySixtySecondsAfterLaying) {
  Cave cave = Yard();
  EXPECT_FALSE(cave.PlaceEggInNest(1, 1, T0));  // no nest yet
  ASSERT_TRUE(cave.InstallGoblinNest(1, 1));
  // The same value is expected again after hatching, so a hatch must put back all four fields, the
  // 60 second wait included, and not just drop the egg.
  EXPECT_EQ(*cave.GetGoblinNest(1, 1), (GoblinNest{false, 0, 60, false}));
  EXPECT_FALSE(cave.HatchEgg(1, 1));  // empty nest

  ASSERT_TRUE(cave.PlaceEggInNest(1, 1, T0));
  EXPECT_FALSE(cave.PlaceEggInNest(1, 1, T0 + 1));  // one egg per nest
  EXPECT_EQ(cave.GetGoblinNest(1, 1)->EggPlacedAt, T0);

  // HatchEgg takes no time argument, so it can only go by what the last UpdateNests left in the
  // nest. The pair of calls at 59 and 60 seconds pins the limit as inclusive: an age equal to the
  // wait is enough.
  cave.UpdateNests(T0 + 59);
  EXPECT_FALSE(cave.GetGoblinNest(1, 1)->ReadyToHatch);
  EXPECT_FALSE(cave.HatchEgg(1, 1));
  cave.UpdateNests(T0 + 60);
  EXPECT_TRUE(cave.GetGoblinNest(1, 1)->ReadyToHatch);

  EXPECT_TRUE(cave.HatchEgg(1, 1));
  EXPECT_EQ(*cave.GetGoblinNest(1, 1), (GoblinNest{false, 0, 60, false}));
  EXPECT_FALSE(cave.HatchEgg(1, 1));
  // The empty nest takes the next egg and starts its own wait.
  ASSERT_TRUE(cave.PlaceEggInNest(1, 1, T0 + 100));
  // The second egg is 59 seconds old here. Had the nest kept the first egg's start at T0, the age
  // would be 159 seconds and the nest would wrongly be ready.
  cave.UpdateNests(T0 + 159);
  EXPECT_FALSE(cave.GetGoblinNest(1, 1)->ReadyToHatch);
}

TEST(NestTest, UpdateNestsTouchesEveryNestOnItsOwnClock) {
  Cave cave = Yard();
  ASSERT_TRUE(cave.InstallGoblinNest(1, 2));
  ASSERT_TRUE(cave.InstallGoblinNest(5, 2));
  // This nest stays empty with EggPlacedAt at 0, which lies 1.7 billion seconds before T0. Age
  // alone would make it ready at once, so the update has to look at HasEgg as well.
  ASSERT_TRUE(cave.InstallGoblinNest(3, 2));
  ASSERT_TRUE(cave.PlaceEggInNest(1, 2, T0));
  ASSERT_TRUE(cave.PlaceEggInNest(5, 2, T0 + 30));
  // One call with one time serves all three nests: the egg at (1, 2) is 60 seconds old and ready,
  // the one at (5, 2) only 30.
  cave.UpdateNests(T0 + 60);
  EXPECT_TRUE(cave.GetGoblinNest(1, 2)->ReadyToHatch);
  EXPECT_FALSE(cave.GetGoblinNest(5, 2)->ReadyToHatch);
  EXPECT_FALSE(cave.GetGoblinNest(3, 2)->ReadyToHatch);  // no egg, never ready
}

// Regression: a nest built over a nest holding an egg threw the egg away.
TEST(NestTest, ANestOverANestKeepsItsEgg) {
  Cave cave = Yard();
  ASSERT_TRUE(cave.InstallGoblinNest(4, 1));  // water is walkable
  ASSERT_TRUE(cave.PlaceEggInNest(4, 1, T0));
  EXPECT_FALSE(cave.InstallGoblinNest(4, 1));
  EXPECT_TRUE(cave.GetGoblinNest(4, 1)->HasEgg);
  EXPECT_EQ(cave.GetGoblinNest(4, 1)->EggPlacedAt, T0);
}

using Installer = bool (Cave::*)(int, int);

// Runs each installer of a bool layer against each cell through member pointers. Nests are checked
// by hand at the end because their layer stores GoblinNest values and does not fit the table's
// layer type.
TEST(InstallTest, StructuresNeedFreeWalkableGround) {
  const struct {
    const char* name;
    Installer install;
    const CaveLayer<bool> Cave::*layer;
  } installers[] = {
      {"bed", &Cave::InstallGoblinBed, &Cave::GoblinBeds},
      {"spring", &Cave::InstallWaterSpring, &Cave::WaterSprings},
      {"vent", &Cave::InstallIrrigation, &Cave::Irrigation},
      {"glowstone", &Cave::InstallGlowstone, &Cave::Glowstones},
  };
  // The yard is 7 cells wide, so x = 7 is the first column past the right edge and x = -1 the last
  // before the left one. (4, 1) is water and must be accepted, while the planted dirt at (2, 1)
  // must not.
  const struct {
    int x, y;
    bool ok;
  } cells[] = {{1, 1, true},  {4, 1, true},   {2, 1, false}, {3, 1, false},
               {0, 0, false}, {-1, 2, false}, {7, 2, false}};
  for (const auto& in : installers) {
    for (const auto& c : cells) {
      SCOPED_TRACE(::testing::Message() << in.name << " at " << c.x << "," << c.y);
      // A fresh yard for each pair, since a structure left by the previous installer would make
      // the next one fail on the same cell.
      Cave cave = Yard();
      EXPECT_EQ((cave.*in.install)(c.x, c.y), c.ok);
      const auto& layer = cave.*in.layer;
      // The row is tested with count before at reads it, because at throws on a missing key.
      // Presence is judged by the key and not the value, so a refused install may not even leave a
      // false entry behind.
      const bool present = layer.count(c.y) != 0 && layer.at(c.y).count(c.x) != 0;
      EXPECT_EQ(present, c.ok);
    }
  }
  Cave cave = Yard();
  EXPECT_FALSE(cave.InstallGoblinNest(2, 1));  // planted
  EXPECT_FALSE(cave.InstallGoblinNest(3, 1));  // wall
  EXPECT_FALSE(cave.InstallGoblinNest(9, 9));
}

// Regression: beds, springs and vents were placed over any structure, so a
// second one was paid for and never seen. One structure per cell, and none
// on the stairs or the well.
TEST(InstallTest, OneStructurePerCellAndNoneOnTheStairsOrTheWell) {
  const Installer installers[] = {&Cave::InstallGoblinBed, &Cave::InstallWaterSpring,
                                  &Cave::InstallIrrigation, &Cave::InstallGlowstone,
                                  &Cave::InstallGoblinNest};
  // The occupiers write the layers, the map mark or the well position directly instead of calling
  // an installer, so a wrong installer cannot spoil the setup. All of them act on cell (1, 2),
  // which is free stone in the yard.
  const struct {
    const char* what;
    std::function<void(Cave&)> occupy;
    BuildSpot spot;
  } occupiers[] = {
      {"spring", [](Cave& c) { c.WaterSprings[2][1] = true; }, BuildSpotTaken},
      {"vent", [](Cave& c) { c.Irrigation[2][1] = true; }, BuildSpotTaken},
      {"nest", [](Cave& c) { c.GoblinNests[2][1] = {}; }, BuildSpotTaken},
      {"bed", [](Cave& c) { c.GoblinBeds[2][1] = true; }, BuildSpotTaken},
      {"glowstone", [](Cave& c) { c.Glowstones[2][1] = true; }, BuildSpotTaken},
      {"stairs", [](Cave& c) { MarkCell(c, 1, 2, '<'); }, BuildSpotStairs},
      {"well",
       [](Cave& c) {
         c.WellX = 1;
         c.WellY = 2;
       },
       BuildSpotWell},
      {"an entry that is false holds nothing", [](Cave& c) { c.GoblinBeds[2][1] = false; },
       BuildSpotOpen},
  };
  for (const auto& o : occupiers) {
    SCOPED_TRACE(o.what);
    for (const Installer install : installers) {
      Cave cave = Yard();
      o.occupy(cave);
      EXPECT_EQ(cave.CheckBuildSpot(1, 2), o.spot);
      // Copied after the cell is occupied, so the comparison below shows only what the installer
      // did. All five layers are compared because the occupant usually sits in a different layer
      // from the one the installer writes.
      const Cave before = cave;
      EXPECT_EQ((cave.*install)(1, 2), o.spot == BuildSpotOpen);
      // The open case is left out: there the install succeeds and is meant to change a layer.
      if (o.spot != BuildSpotOpen) {
        EXPECT_EQ(cave.WaterSprings, before.WaterSprings);
        EXPECT_EQ(cave.Irrigation, before.Irrigation);
        EXPECT_EQ(cave.GoblinNests, before.GoblinNests);
        EXPECT_EQ(cave.GoblinBeds, before.GoblinBeds);
        EXPECT_EQ(cave.Glowstones, before.Glowstones);
      }
    }
  }
  Cave cave = Yard();
  EXPECT_EQ(cave.CheckBuildSpot(2, 1), BuildSpotBlocked);  // planted
  EXPECT_EQ(cave.CheckBuildSpot(3, 1), BuildSpotBlocked);  // wall
  EXPECT_EQ(cave.CheckBuildSpot(9, 9), BuildSpotBlocked);  // off the grid
}

// Hits on one cell, each with or without the Better Hoe, and what every hit says.
TEST(TerraformTest, CyclesStoneDirtWaterStone) {
  // The number of hoe entries is the number of hits, and only the last may convert the tile. Both
  // the limit in the message and the conversion depend on the tool used for the current hit: in
  // "hoe lost halfway" the first hit reads 1/2, the second 2/3, and the third reaches 3 and
  // converts.
  const struct {
    const char* name;
    TileType start;
    std::vector<bool> hoe;  // one entry per hit
    std::vector<std::string> messages;
    TileType end;
  } cases[] = {
      {"stone by hand",
       TileStone,
       {false, false, false, false, false},
       {"Hit 1/5 to convert to dirt", "Hit 2/5 to convert to dirt", "Hit 3/5 to convert to dirt",
        "Hit 4/5 to convert to dirt", "Converted rock to dirt!"},
       TileDirt},
      {"stone with the hoe",
       TileStone,
       {true, true, true},
       {"Hit 1/3 to convert to dirt", "Hit 2/3 to convert to dirt", "Converted rock to dirt!"},
       TileDirt},
      {"dirt by hand",
       TileDirt,
       {false, false, false},
       {"Hit 1/3 to convert to water", "Hit 2/3 to convert to water", "Converted dirt to water!"},
       TileWater},
      {"dirt with the hoe",
       TileDirt,
       {true, true},
       {"Hit 1/2 to convert to water", "Converted dirt to water!"},
       TileWater},
      {"water by hand",
       TileWater,
       {false, false, false, false, false},
       {"Hit 1/5 to convert to rock", "Hit 2/5 to convert to rock", "Hit 3/5 to convert to rock",
        "Hit 4/5 to convert to rock", "Converted water to rock!"},
       TileStone},
      {"water with the hoe",
       TileWater,
       {true, true, true},
       {"Hit 1/3 to convert to rock", "Hit 2/3 to convert to rock", "Converted water to rock!"},
       TileStone},
      // The hits already made count when the hoe turns up halfway.
      {"hoe found halfway",
       TileStone,
       {false, false, true},
       {"Hit 1/5 to convert to dirt", "Hit 2/5 to convert to dirt", "Converted rock to dirt!"},
       TileDirt},
      {"hoe lost halfway",
       TileDirt,
       {true, false, false},
       {"Hit 1/2 to convert to water", "Hit 2/3 to convert to water", "Converted dirt to water!"},
       TileWater},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Cave cave = CaveFromMap({"..."});
    *cave.GetTile(1, 0) = NewTile(c.start);
    ASSERT_EQ(c.hoe.size(), c.messages.size());
    for (std::size_t i = 0; i < c.hoe.size(); ++i) {
      const TerraformResult result = cave.TerraformTile(1, 0, c.hoe[i]);
      const bool last = i + 1 == c.hoe.size();
      EXPECT_EQ(result.changed, last) << "hit " << i + 1;
      EXPECT_EQ(result.message, c.messages[i]);
      // The count goes up by one per hit and returns to 0 on conversion, so the new ground starts
      // its own cycle from the first hit.
      EXPECT_EQ(cave.GetTile(1, 0)->HitCount, last ? 0 : static_cast<int>(i) + 1);
    }
    EXPECT_EQ(cave.GetTile(1, 0)->Type, c.end);
    EXPECT_TRUE(cave.GetTile(1, 0)->Walkable);
  }
}

TEST(TerraformTest, NewWaterIsWalkableOtherChangesKeepWalkability) {
  Cave cave = CaveFromMap({",."});
  cave.GetTile(0, 0)->Walkable = false;
  cave.GetTile(1, 0)->Walkable = false;
  // With the hoe, dirt takes 2 hits and stone 3, so each loop ends exactly on the conversion. One
  // hit more would start on the next kind of ground.
  for (int i = 0; i < 2; ++i) cave.TerraformTile(0, 0, true);
  for (int i = 0; i < 3; ++i) cave.TerraformTile(1, 0, true);
  EXPECT_EQ(cave.GetTile(0, 0)->Type, TileWater);
  EXPECT_TRUE(cave.GetTile(0, 0)->Walkable);
  EXPECT_EQ(cave.GetTile(1, 0)->Type, TileDirt);
  EXPECT_FALSE(cave.GetTile(1, 0)->Walkable);
}

// Refusals come in a fixed order and change nothing, hit counts included.
TEST(TerraformTest, RefusalsAndTheirOrder) {
  const struct {
    const char* name;
    std::vector<std::string> map;  // the hit lands on spot 1 (or X)
    char spot;
    bool plant;
    std::string message;
  } cases[] = {
      {"wall", {"#1"}, '#', false, "Cannot terraform this tile"},
      {"stairs up", {"<1"}, '<', false, "Cannot terraform this tile"},
      {"stairs down", {">1"}, '>', false, "Cannot terraform this tile"},
      {"planted", {",1"}, ',', true, "Remove plant first"},
      {"planted vent", {"X1"}, 'X', true, "Remove plant first"},
      {"vent", {"X1"}, 'X', false, "Remove structure first"},
      {"spring", {"S1"}, 'S', false, "Remove structure first"},
      {"bed", {"B1"}, 'B', false, "Remove structure first"},
      {"glowstone", {"G1"}, 'G', false, "Remove structure first"},
      {"nest", {"N1"}, 'N', false, "Remove structure first"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Cave cave = CaveFromMap(c.map);
    const auto [x, y] = Spot(c.map, c.spot);
    // The seed must suit the ground under the spot: mushrooms grow on dirt, lichen on stone. The
    // planted vent meets two refusals at once and shows that the plant is reported before the
    // structure.
    if (c.plant) {
      ASSERT_TRUE(cave.PlantSeed(
          x, y, cave.GetTile(x, y)->Type == TileDirt ? PlantMushroom : PlantLichen, T0));
    }
    // Starting from 1 instead of 0 makes both a reset and an extra hit visible in the tile
    // comparison below.
    cave.GetTile(x, y)->HitCount = 1;
    const Tile before = *cave.GetTile(x, y);
    const TerraformResult result = cave.TerraformTile(x, y, true);
    EXPECT_FALSE(result.changed);
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(*cave.GetTile(x, y), before);
  }
  Cave cave = CaveFromMap({"."});
  for (const Cell& outside : {Cell{-1, 0}, Cell{1, 0}, Cell{0, 1}, Cell{0, -1}}) {
    const TerraformResult result = cave.TerraformTile(outside.x, outside.y, false);
    EXPECT_FALSE(result.changed);
    EXPECT_EQ(result.message, "Invalid tile");
  }
}

// An open cave with the stairs on spot '<' and every cell free.
std::vector<std::string> OpenField() {
  // With 15 cells a side and the stairs in the middle, ring 5 spans 2 to 12 on both axes, and a
  // margin of two cells remains around it.
  std::vector<std::string> map(15, std::string(15, '.'));
  map[7][7] = '<';
  return map;
}

// Distance is the larger of the x and y offsets, so diagonal neighbours are in ring 1 too. Within
// a ring cells are tried row by row from the top, left to right; row 6 of ring 2 therefore goes
// from (5, 6) straight to (9, 6), as the cells between belong to ring 1 or are the stairs' own
// column.
TEST(WellTest, RingOrderAroundTheStairs) {
  // Each placement blocks its cell with a glowstone and clears the well, so the
  // next call shows the following candidate.
  const std::vector<Cell> expected = {
      {6, 6}, {7, 6}, {8, 6}, {6, 7}, {8, 7}, {6, 8}, {7, 8}, {8, 8},  // distance 1
      {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {5, 6}, {9, 6},          // distance 2 begins
  };
  Cave cave = CaveFromMap(OpenField());
  for (const Cell& want : expected) {
    ASSERT_TRUE(cave.PlaceGoblinWell(7, 7));
    EXPECT_EQ((Cell{cave.WellX, cave.WellY}), want);
    cave.Glowstones[cave.WellY][cave.WellX] = true;
    // -1 in both coordinates stands for no well. Without this reset the next placement would be
    // refused.
    cave.WellX = cave.WellY = -1;
  }
}

TEST(WellTest, EveryKindOfBlockerSkipsTheCell) {
  // The blocker goes on (6, 6), the first candidate, so the well must move on to the second, (7,
  // 6). Dirt is in the list only because a plant is put on it.
  for (const char blocker : {'#', 'V', 'S', 'B', 'G', 'N', ','}) {
    SCOPED_TRACE(blocker);
    std::vector<std::string> map = OpenField();
    map[6][6] = blocker;
    Cave cave = CaveFromMap(map);
    if (blocker == ',') {
      ASSERT_TRUE(cave.PlantSeed(6, 6, PlantMushroom, T0));
    }
    ASSERT_TRUE(cave.PlaceGoblinWell(7, 7));
    EXPECT_EQ((Cell{cave.WellX, cave.WellY}), (Cell{7, 6}));
  }
}

TEST(WellTest, OncePerCave) {
  Cave cave = CaveFromMap(OpenField());
  ASSERT_TRUE(cave.PlaceGoblinWell(7, 7));
  // A different centre is passed so that a well that had moved would show up in the coordinates.
  EXPECT_FALSE(cave.PlaceGoblinWell(2, 2));
  EXPECT_EQ((Cell{cave.WellX, cave.WellY}), (Cell{6, 6}));
}

// Every kind of blocker keeps the well off a cell; with all of distance 5 taken
// there is no well, even though a free cell lies at distance 6.
TEST(WellTest, FailsWhenEverythingWithinFiveIsTaken) {
  std::vector<std::string> map(15, std::string(15, '#'));
  const char blockers[] = {'#', 'V', 'S', 'B', 'G', 'N', ','};
  int k = 0;
  for (int y = 2; y <= 12; ++y) {
    // The block is 11 cells wide and there are 7 kinds, so each row starts 4 kinds further on and
    // the kinds are spread over all rings.
    for (int x = 2; x <= 12; ++x)
      map[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = blockers[k++ % 7];
  }
  // Set after the fill, which would otherwise have overwritten the stairs with a blocker.
  map[7][7] = '<';
  map[7][13] = '.';  // distance 6: out of reach
  Cave cave = CaveFromMap(map);
  for (int y = 2; y <= 12; ++y) {
    for (int x = 2; x <= 12; ++x) {
      if (cave.GetTile(x, y)->Type == TileDirt) {
        ASSERT_TRUE(cave.PlantSeed(x, y, PlantMushroom, T0));
      }
    }
  }
  EXPECT_FALSE(cave.PlaceGoblinWell(7, 7));
  EXPECT_EQ(cave.WellX, -1);
  EXPECT_EQ(cave.WellY, -1);

  // Freeing one cell on the outermost ring is enough.
  cave.GetTile(2, 12)->Plant.reset();
  *cave.GetTile(2, 12) = NewTile(TileStone);
  // Cell (2, 12) is number 110 of the fill, and 110 % 7 = 5 makes it a nest. Erasing a missing key
  // does nothing, so clearing every layer keeps this step valid if the order of the blockers
  // changes.
  cave.Irrigation[12].erase(2);
  cave.WaterSprings[12].erase(2);
  cave.GoblinBeds[12].erase(2);
  cave.Glowstones[12].erase(2);
  cave.GoblinNests[12].erase(2);
  ASSERT_TRUE(cave.PlaceGoblinWell(7, 7));
  EXPECT_EQ((Cell{cave.WellX, cave.WellY}), (Cell{2, 12}));
}

// Near the edge of the grid the rings run off the map without harm.
TEST(WellTest, RingsMayLeaveTheGrid) {
  // Only three of the eight cells in ring 1 exist here, and two are walls. The free one, (1, 1),
  // comes last in ring order, so the search must get past every cell outside the grid first.
  Cave cave = CaveFromMap({"<#", "#."});
  ASSERT_TRUE(cave.PlaceGoblinWell(0, 0));
  EXPECT_EQ((Cell{cave.WellX, cave.WellY}), (Cell{1, 1}));
}

}  // namespace
}  // namespace tarnwick
