// The colony's survey must choose exactly the cells the plain scans choose.
// Random caves, odd ones included (broken ground, short rows, structures off
// the grid, goblins far outside), are asked from many places, changed cell by
// cell as goblins change them, and whole passes of the colony are run both
// ways side by side.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "game/colony/survey.h"
#include "game/colony/tasks.h"
#include "game/colony/work.h"
#include "game/game.h"
#include "game/testconfig/testconfig.h"
#include "world/clock.h"
#include "world/dungeon.h"
#include "world/plant_data.h"
#include "world/random.h"

namespace tarnwick {
namespace {

// Two ways of choosing a goblin's job must agree: the plain scans, which read a snapshot of the
// cave, and CaveSurvey, which is built once and then told of each changed cell through Refresh.
// One test compares their answers on random caves before and after every change; the other runs
// two equal colonies pass by pass, each with its own chooser. All randomness comes from the shared
// rng, seeded anew for each seed, so a failing seed can be replayed, and an added draw changes
// everything drawn after it.
constexpr std::int64_t kNow = 1'700'000'000;

// Takes one draw whatever the percent, so 30 is true for draws 0 to 29 and 0 is never true.
bool chance(int percent) {
  return rng::Intn(100) < percent;
}

Plant randomPlant() {
  Plant plant = NewPlant(static_cast<PlantType>(rng::Intn(PlantTypeCount)), kNow);
  // The two flags are drawn apart, so a plant can be both fully grown and unwatered, and the
  // searches for either must cope with that.
  plant.GrowthDone = chance(30);
  plant.Watered = chance(50);
  return plant;
}

Cave randomCave() {
  Cave cave;
  cave.Width = 1 + rng::Intn(40);
  cave.Height = 1 + rng::Intn(30);
  // A percentage for the whole cave, from 0 to 79, so some caves are nearly bare and others
  // crowded.
  const int plants = rng::Intn(80);
  const int structures = rng::Intn(30);
  for (int y = 0; y < cave.Height; ++y) {
    std::vector<Tile> row;
    for (int x = 0; x < cave.Width; ++x) {
      Tile tile = NewTile(static_cast<TileType>(rng::Intn(6)));
      // Parts Walkable from the tile type, so a search that looks at only one of them gives itself
      // away.
      if (chance(3)) tile.Walkable = !tile.Walkable;
      if (chance(plants)) tile.Plant = randomPlant();
      row.push_back(tile);
    }
    cave.Tiles.push_back(std::move(row));
  }
  // A damaged save may leave the grid short of its stated size.
  if (chance(10)) cave.Tiles.back().resize(cave.Tiles.back().size() / 2);
  // Must follow the halving above, which needs a last row to work on. A cave of Height 1 is left
  // with no rows at all while Height still says 1.
  if (chance(10)) cave.Tiles.pop_back();
  auto anyCell = [&cave](auto place) {
    place(rng::Range(-2, cave.Width + 1), rng::Range(-2, cave.Height + 1));
  };
  const int count = rng::Intn(structures + 1);
  for (int i = 0; i < count; ++i) {
    switch (rng::Intn(5)) {
      case 0:
        // One entry in ten is stored as false: the key exists, but the cell has no spring.
        anyCell([&](int x, int y) { cave.WaterSprings[y][x] = chance(90); });
        break;
      case 1:
        anyCell([&](int x, int y) { cave.Irrigation[y][x] = true; });
        break;
      case 2:
        anyCell([&](int x, int y) { cave.GoblinNests[y][x] = GoblinNest{}; });
        break;
      case 3:
        anyCell([&](int x, int y) { cave.GoblinBeds[y][x] = true; });
        break;
      default:
        if (chance(40)) anyCell([&](int x, int y) { cave.Glowstones[y][x] = chance(90); });
    }
  }
  return cave;
}

std::map<int, int> randomSeeds() {
  std::map<int, int> seeds;
  const int kinds = rng::Intn(4);
  // A kind drawn twice keeps only its later count, and a count may be 0, which means used up.
  // Counts this small often tie.
  for (int i = 0; i < kinds; ++i) seeds[rng::Intn(PlantTypeCount)] = rng::Intn(4);
  return seeds;
}

void ExpectSameAnswers(const Cave& cave, CaveSurvey& survey) {
  // Taken anew on every call, so the scans see the cave as it is now, while the survey must have
  // kept up through Refresh.
  const CaveSnapshot snapshot = snapshotOf(cave);
  EXPECT_EQ(survey.BestGlowstonePos(), findBestGlowstonePos(snapshot));
  EXPECT_EQ(survey.BedBuildPos(), findBedBuildPos(snapshot));
  for (int ask = 0; ask < 12; ++ask) {
    int x = rng::Range(-6, cave.Width + 5);
    int y = rng::Range(-6, cave.Height + 5);
    if (chance(5)) x += 300;
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    EXPECT_EQ(survey.NearestHarvestable(x, y), findNearestHarvestablePos(x, y, snapshot));
    EXPECT_EQ(survey.NearestThirsty(x, y), findNearestUnwateredPos(x, y, snapshot));
    const std::map<int, int> seeds = randomSeeds();
    const InventorySnapshot inventory{seeds, rng::Intn(2), chance(50)};
    const plantableResult sow = findNearestPlantablePos(x, y, inventory, snapshot);
    // The survey searches by ground, not by seed, so the kind is chosen here first and its ground
    // looked up. With no seeds there is nothing to ask, and the scan must then report the same as
    // a default point.
    const int kind = mostPlentifulSeed(seeds);
    const point surveyed =
        kind < 0 ? point{} : survey.NearestSowable(x, y, PlantData[kind].RequiredTile);
    EXPECT_EQ(surveyed, point({sow.x, sow.y}));
    const TaskDecision a = decideGoblinTask(x, y, inventory, snapshot);
    // Beyond the single searches, this checks the order in which the jobs are tried.
    const TaskDecision b = survey.Decide(x, y, inventory);
    EXPECT_EQ(a.Task, b.Task);
    EXPECT_EQ(point({a.TargetX, a.TargetY}), point({b.TargetX, b.TargetY}));
    EXPECT_EQ(a.PlantType, b.PlantType);
  }
}

// One change a goblin's work (or the player's hoe) may make to a cell.
void changeCell(Cave& cave, int x, int y) {
  Tile* tile = cave.GetTile(x, y);
  switch (rng::Intn(7)) {
    case 0:
      cave.Harvest(x, y);
      break;
    case 1:
      cave.PlantSeed(x, y, static_cast<PlantType>(rng::Intn(PlantTypeCount)), kNow);
      break;
    case 2:
      cave.WaterPlant(x, y, kNow);
      break;
    case 3:
      cave.InstallGlowstone(x, y);
      break;
    case 4:
      cave.InstallGoblinBed(x, y);
      break;
    case 5:
      if (tile != nullptr && tile->Plant) tile->Plant->GrowthDone = true;
      break;
    default:
      // Replaces the whole tile, so a plant that stood here goes with the old ground.
      if (tile != nullptr) *tile = NewTile(static_cast<TileType>(rng::Intn(6)));
  }
}

TEST(ColonySurvey, ChoosesWhatThePlainScansChoose) {
  for (int seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    rng::Seed(static_cast<std::uint64_t>(seed));
    Cave cave = randomCave();
    // One survey lives through all eight changes, so an error left behind by one Refresh can still
    // show up after a later one.
    CaveSurvey survey(cave);
    ExpectSameAnswers(cave, survey);
    for (int change = 0; change < 8; ++change) {
      // Starts at -1, so some changes and refreshes fall outside the grid.
      const int x = rng::Range(-1, cave.Width);
      const int y = rng::Range(-1, cave.Height);
      changeCell(cave, x, y);
      survey.Refresh(x, y);
      ExpectSameAnswers(cave, survey);
    }
    // Each seed is compared nine times with many checks, so stopping at the first bad one keeps
    // the output readable.
    if (HasFailure()) return;
  }
}

// A colony at work in a random cave, once with the plain scans and once with
// the survey, from the same start: every pass leaves the two alike.
Game workingColony(std::uint64_t seed) {
  // Seeding in here is what makes two calls with the same seed return equal colonies.
  rng::Seed(seed);
  Game game = NewGame();
  game.Mode = ModeCave;
  game.Cave = NewCave(40, 25);
  Inventory& stock = game.Player.Inventory;
  stock.Seeds = {{PlantMushroom, 9}, {PlantLichen, 7}, {PlantAlgae, 8}, {PlantMoss, 3}};
  stock.Items[ItemGlowstone] = 4;
  stock.Items[ItemSticks] = 20;
  stock.Items[ItemTwigs] = 25;
  stock.Items[ItemFiber] = 14;
  for (int i = 0; i < 60; ++i) {
    const int x = rng::Range(1, 38);
    const int y = rng::Range(1, 23);
    Tile& tile = game.Cave.Tiles[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    // The same cell may be drawn twice; the first plant stays, so fewer than 60 may be added.
    if (!tile.Plant) tile.Plant = randomPlant();
  }
  for (int i = 0; i < 20; ++i) {
    auto goblin = NewGoblin(rng::Range(1, 38), rng::Range(1, 23), game.generateGoblinName());
    goblin->LastRestTime = kNow - rng::Intn(200);
    goblin->Energy = rng::Range(15, 100);
    game.Goblins.push_back(std::move(goblin));
  }
  return game;
}

// Plants are watered and grown before the goblins choose, so the chooser sees what ripened in this
// very pass.
void pass(Game& game, std::int64_t now, TaskChooser& chooser) {
  game.Cave.AutoWaterPlants(now);
  game.Cave.UpdatePlants(now, game.getSeasonModifier());
  updateColony(game, now, chooser);
}

TEST(ColonySurvey, WholePassesMatchThePlainScans) {
  ClearTestModeForTests();
  std::int64_t now = kNow;
  // Captured by reference, so assigning to now moves the clock for both games at once.
  clock::SetForTests([&now] { return now; });
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Game plain = workingColony(seed);
    Game surveyed = workingColony(seed);
    for (int round = 0; round < 150; ++round) {
      now = kNow + round * 3;
      // Both choosers are new each round, so nothing they remember carries over from an earlier
      // pass.
      ScanChooser scans;
      SurveyChooser survey;
      pass(plain, now, scans);
      // Both games share one rng, so a random draw inside a pass would give them different numbers
      // and could part them even when the choosers agree.
      pass(surveyed, now, survey);
      ASSERT_EQ(plain.MessageLog, surveyed.MessageLog) << "round " << round;
      for (std::size_t i = 0; i < plain.Goblins.size(); ++i) {
        const Goblin& a = *plain.Goblins[i];
        const Goblin& b = *surveyed.Goblins[i];
        ASSERT_EQ(std::make_tuple(a.X, a.Y, a.CurrentTask, a.TargetX, a.TargetY, a.PlantType),
                  std::make_tuple(b.X, b.Y, b.CurrentTask, b.TargetX, b.TargetY, b.PlantType))
            << "round " << round << " goblin " << i;
      }
      ASSERT_EQ(plain.Cave.Tiles, surveyed.Cave.Tiles) << "round " << round;
    }
    // The colony really worked: the comparison was not of idle goblins.
    EXPECT_GT(plain.MessageLog.size(), 40u);
  }
  clock::SetForTests(nullptr);
}

}  // namespace
}  // namespace tarnwick
