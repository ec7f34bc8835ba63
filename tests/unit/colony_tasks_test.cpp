// How a goblin picks its next job, drawn as maps. Every scenario asks both the
// plain scans and the colony's survey, which must agree.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "colony_test_map.h"
#include "game/colony/survey.h"
#include "game/colony/tasks.h"

namespace tarnwick {
namespace {

using testing::Cell;
using testing::ColonyCaveFromMap;
using testing::Spot;

struct Stock {
  std::map<int, int> seeds;
  int glowstones = 0;
  bool bedMaterials = false;
};

void ExpectDecision(const std::vector<std::string>& map, const Stock& stock, Task task, Cell target,
                    int plantType = -1) {
  const Cave cave = ColonyCaveFromMap(map);
  const Cell from = Spot(map, '1');
  const InventorySnapshot inventory{stock.seeds, stock.glowstones, stock.bedMaterials};
  const TaskDecision expected{task, target.x, target.y, plantType};
  const TaskDecision scanned = decideGoblinTask(from.x, from.y, inventory, snapshotOf(cave));
  CaveSurvey survey(cave);
  const TaskDecision surveyed = survey.Decide(from.x, from.y, inventory);
  for (const TaskDecision& d : {scanned, surveyed}) {
    EXPECT_EQ(d.Task, expected.Task);
    EXPECT_EQ(Cell({d.TargetX, d.TargetY}), target);
    EXPECT_EQ(d.PlantType, expected.PlantType);
  }
}

// The goblin stands on 1; E is the plant it should choose, r the others.
TEST(ColonyTasks, NearestRipePlant) {
  struct Case {
    const char* name;
    std::vector<std::string> map;
  };
  const Case cases[] = {
      {"within five the first in scan order wins, though another is nearer",
       {"###########", "#..E......#", "#.........#", "#...1.....#", "#...r.....#", "###########"}},
      {"exactly five away still counts as near",
       {"####################", "#........1....E....#", "#........r.........#",
        "####################"}},
      {"beyond five the nearest wins over one found first",
       {"####################", "#r.......1......E..#", "####################"}},
      {"six away is not near: a nearer one later in the scan wins",
       {"####################", "#..r.....1.........#", "#........E.........#",
        "####################"}},
      {"beyond five equal distances go to the first in scan order",
       {"####################", "#.E......1......r..#", "####################"}},
      {"beyond five the upper row comes first among equals",
       {"####################", "#...........E......#", "#..................#",
        "#........1.........#", "#..................#", "#..................#",
        "#.....r............#", "####################"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectDecision(c.map, {}, TaskHarvest, Spot(c.map, 'E'));
    // Thirsty plants are found by the same rules.
    std::vector<std::string> thirsty = c.map;
    for (std::string& row : thirsty) {
      for (char& ch : row) {
        if (ch == 'r') ch = 't';
        if (ch == 'E') ch = 'T';
      }
    }
    ExpectDecision(thirsty, {}, TaskWater, Spot(thirsty, 'T'));
  }
}

TEST(ColonyTasks, JobsInTheirOrder) {
  const std::map<int, int> lichen{{PlantLichen, 3}};
  struct Case {
    const char* name;
    std::vector<std::string> map;
    Stock stock;
    Task task;
    char target;
    int plantType;
  };
  const Case cases[] = {
      {"harvest before everything",
       {"#######", "#1.t.E#", "#######"},
       {lichen, 4, true},
       TaskHarvest,
       'E',
       -1},
      {"sowing before watering",
       {"#######", "#lt2p.#", "##,1,##", "#######"},
       {lichen, 4, true},
       TaskPlant,
       '2',
       PlantLichen},
      {"the kind with the most seeds only, though the other would fit",
       {"#######", "#1.t..#", "#######"},
       {{{PlantLichen, 2}, {PlantAlgae, 5}}, 0, false},
       TaskWater,
       't',
       -1},
      {"the most plentiful kind goes on its own ground",
       {"#######", "#1..~.#", "#######"},
       {{{PlantLichen, 2}, {PlantAlgae, 5}}, 0, false},
       TaskPlant,
       '~',
       PlantAlgae},
      {"seeds used up count as none",
       {"#######", "#1.t..#", "#######"},
       {{{PlantLichen, 0}}, 0, false},
       TaskWater,
       't',
       -1},
      {"a glowstone when nothing grows to tend",
       {"#######", "#2p1l.#", "#######"},
       {{}, 1, true},
       TaskPlaceGlowstone,
       '2',
       -1},
      {"a bed when there is no glowstone",
       {"#######", "#Gp2l1#", "#######"},
       {{}, 0, true},
       TaskBuildBed,
       '2',
       -1},
      {"a bed when no glowstone spot is left",
       {"#######", "#Gp2l1#", "#######"},
       {{}, 3, true},
       TaskBuildBed,
       '2',
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cell target = Spot(c.map, c.target);
    ExpectDecision(c.map, c.stock, c.task, target, c.plantType);
  }
}

TEST(ColonyTasks, NothingToDo) {
  const std::vector<std::string> map = {"#####", "#1pl#", "#####"};
  ExpectDecision(map, {}, TaskNone, {-1, -1});
  // Glowstones and bed materials with no free ground left.
  const std::vector<std::string> full = {"#####", "#NpS#", "#####"};
  const Cave cave = ColonyCaveFromMap(full);
  const InventorySnapshot inventory{{}, 5, true};
  const TaskDecision d = decideGoblinTask(1, 1, inventory, snapshotOf(cave));
  EXPECT_EQ(d.Task, TaskNone);
  EXPECT_EQ(d.PlantType, -1);
  CaveSurvey survey(cave);
  EXPECT_EQ(survey.Decide(1, 1, inventory).Task, TaskNone);
}

// Glowstones go as near the cave's edge as the ground allows, the first such
// cell in scan order, and at least 12 steps from every other glowstone.
TEST(ColonyTasks, GlowstoneSpots) {
  const std::string corridor = "#G" + std::string(10, '.') + "x2...1#";
  struct Case {
    const char* name;
    std::vector<std::string> map;
  };
  const Case cases[] = {
      {"the first cell on the edge",
       {"#######", "#2....#", "#.....#", "#..1..#", "#.....#", "#######"}},
      {"not on a structure", {"#######", "#S2...#", "#.....#", "#..1..#", "#######"}},
      // Regression: a plant on the best spot drew every goblin to it for ever,
      // though no glowstone can go on a plant.
      {"not on a plant", {"#######", "#Vl2..#", "#.....#", "#..1..#", "#######"}},
      {"nearer the edge beats earlier in the scan",
       {"#########", "#########", "##.....##", "##.###.##", "#2..1..##", "##.....##", "#########",
        "#########"}},
      // x is 11 steps from the glowstone: too close.
      {"twelve steps from the nearest glowstone",
       {std::string(corridor.size(), '#'), corridor, std::string(corridor.size(), '#')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> map = c.map;
    for (std::string& row : map) {
      for (char& ch : row) {
        if (ch == 'x') ch = '.';
      }
    }
    const Cave cave = ColonyCaveFromMap(map);
    const Cell expected = Spot(map, '2');
    const point scanned = findBestGlowstonePos(snapshotOf(cave));
    CaveSurvey survey(cave);
    const point surveyed = survey.BestGlowstonePos();
    for (const point& p : {scanned, surveyed}) EXPECT_EQ(Cell({p.x, p.y}), expected);
  }
}

// The bed goes on the first free ground in scan order. A cell with a plant is
// passed over: a bed cannot go there, and choosing it would keep the colony
// walking to it for ever without ever building.
TEST(ColonyTasks, BedSpot) {
  const std::vector<std::string> map = {"######", "#SlN2#", "#..1.#", "######"};
  const Cave cave = ColonyCaveFromMap(map);
  const point scanned = findBedBuildPos(snapshotOf(cave));
  CaveSurvey survey(cave);
  const point surveyed = survey.BedBuildPos();
  for (const point& p : {scanned, surveyed}) EXPECT_EQ(Cell({p.x, p.y}), Spot(map, '2'));
}

// Regression: goblins built beds and glowstones on the stairs and the well,
// which the map then hid. Neither is a spot; here the well stands on 3.
TEST(ColonyTasks, NoSpotOnTheStairsOrTheWell) {
  const std::vector<std::string> map = {"######", "#<3.2#", "#..1.#", "######"};
  Cave cave = ColonyCaveFromMap(map);
  const Cell well = Spot(map, '3');
  cave.WellX = well.x;
  cave.WellY = well.y;
  CaveSurvey survey(cave);
  const point beds[] = {findBedBuildPos(snapshotOf(cave)), survey.BedBuildPos()};
  for (const point& p : beds) EXPECT_EQ(Cell({p.x, p.y}), Cell({3, 1}));
  const point glows[] = {findBestGlowstonePos(snapshotOf(cave)), survey.BestGlowstonePos()};
  for (const point& p : glows) EXPECT_EQ(Cell({p.x, p.y}), Cell({3, 1}));
}

TEST(ColonyTasks, StructuresOfEveryLayer) {
  Cave cave = ColonyCaveFromMap({"########", "#SVBGN.#", "########"});
  const CaveSnapshot snapshot = snapshotOf(cave);
  for (int x = 1; x <= 5; ++x) EXPECT_TRUE(hasStructureAt(x, 1, snapshot)) << x;
  // Plants and the well are no structures.
  cave.WellX = 6;
  cave.WellY = 1;
  cave.Tiles[1][6].Plant = NewPlant(PlantLichen, testing::kColonyNow);
  EXPECT_FALSE(hasStructureAt(6, 1, snapshot));
}

}  // namespace
}  // namespace tarnwick
