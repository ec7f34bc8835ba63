// Sowing, watering, harvesting and the growth pass of the cave.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "unit/cave_test_map.h"
#include "world/cave.h"
#include "world/plant_data.h"

namespace tarnwick {
namespace {

using testing::CaveFromMap;
using testing::Spot;

constexpr std::int64_t T0 = 1'700'000'000;

TEST(PlantSeedTest, NeedsAnEmptyTileOfTheRequiredGround) {
  const std::vector<std::string> map = {
      "#######",
      "#.,~SV#",
      "#######",
  };
  const struct {
    int x, y;
    PlantType type;
    bool ok;
  } cases[] = {
      {1, 1, PlantLichen, true},       {1, 1, PlantMushroom, false},  // stone vs dirt
      {2, 1, PlantMushroom, true},     {2, 1, PlantWaterLily, false},
      {3, 1, PlantWaterLily, true},  // a Dark Lily on water
      {4, 1, PlantMoss, true},       // structures on the cell do not matter
      {5, 1, PlantCrystalBloom, true}, {0, 0, PlantLichen, false},  // wall
      {-1, 1, PlantLichen, false},     {7, 1, PlantLichen, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " " << PlantData[c.type].Name);
    Cave cave = CaveFromMap(map);
    EXPECT_EQ(cave.PlantSeed(c.x, c.y, c.type, T0), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(cave.GetTile(c.x, c.y)->Plant, NewPlant(c.type, T0));
    // A second seed on the same tile is refused and leaves the first alone.
    EXPECT_FALSE(cave.PlantSeed(c.x, c.y, c.type, T0 + 5));
    EXPECT_EQ(cave.GetTile(c.x, c.y)->Plant->PlantedAt, T0);
  }
}

TEST(HarvestTest, TakesOnlyGrownPlants) {
  Cave cave = CaveFromMap({
      "#####",
      "#,,.#",
      "#####",
  });
  ASSERT_TRUE(cave.PlantSeed(1, 1, PlantRootVeg, T0));
  ASSERT_TRUE(cave.PlantSeed(2, 1, PlantRootVeg, T0));
  cave.WaterPlant(1, 1, T0);
  cave.WaterPlant(3, 1, T0);  // no plant: nothing happens
  cave.WaterPlant(9, 9, T0);  // outside: nothing happens
  cave.UpdatePlants(T0 + 50, 1.0);

  const HarvestResult grown = cave.Harvest(1, 1);
  EXPECT_TRUE(grown.ok);
  EXPECT_EQ(grown.type, PlantRootVeg);
  EXPECT_EQ(grown.amount, 5);
  EXPECT_FALSE(cave.GetTile(1, 1)->Plant.has_value());

  const Tile dryBefore = *cave.GetTile(2, 1);
  const HarvestResult dry = cave.Harvest(2, 1);  // never watered, never grew
  EXPECT_FALSE(dry.ok);
  EXPECT_EQ(dry.amount, 0);
  EXPECT_EQ(dry.type, PlantMushroom);
  EXPECT_EQ(*cave.GetTile(2, 1), dryBefore);

  EXPECT_FALSE(cave.Harvest(3, 1).ok);
  EXPECT_FALSE(cave.Harvest(-1, 0).ok);
  EXPECT_FALSE(cave.Harvest(1, 1).ok);  // already taken
}

// Only edible kinds profit from a vent; a non-edible one beside any number of
// vents keeps the plain season rate.
TEST(UpdatePlantsTest, VentSpeedsOnlyEdiblePlants) {
  const struct {
    const char* name;
    std::vector<std::string> map;  // plant on spot 1
    PlantType type;
    double season;
    double factor;
  } cases[] = {
      {"edible beside a vent", {"V.", "1."}, PlantLichen, 1.0, 0.8},
      {"edible two away diagonally", {"V....", ".....", "..1.."}, PlantLichen, 1.0, 0.8},
      {"edible three away", {"V.....", "...1.."}, PlantLichen, 1.0, 1.0},
      {"edible on the vent row below", {".....", "..1..", ".....", "V...."}, PlantLichen, 1.0, 0.8},
      {"edible in winter", {"1V"}, PlantLichen, 1.5, 0.8},
      {"non-edible beside a vent", {"V.", "1."}, PlantMoss, 1.0, 1.0},
      {"non-edible ringed by vents",
       {"VVVVV", "VVVVV", "VV1VV", "VVVVV", "VVVVV"},
       PlantStarMoss,
       0.8,
       1.0},
      {"no vent at all", {"..1.."}, PlantLichen, 0.8, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Cave cave = CaveFromMap(c.map);
    const auto [x, y] = Spot(c.map, '1');
    ASSERT_TRUE(cave.PlantSeed(x, y, c.type, T0));
    cave.UpdatePlants(T0 + 10, c.season);
    EXPECT_DOUBLE_EQ(cave.GetTile(x, y)->Plant->GrowthAccumulated, 10 / (c.factor * c.season));
  }
}

TEST(UpdatePlantsTest, EdibleMushroomByAVentIsGrownAfter16Seconds) {
  const std::vector<std::string> map = {
      "#####",
      "#,V,#",
      "#####",
  };
  Cave cave = CaveFromMap(map);
  ASSERT_TRUE(cave.PlantSeed(1, 1, PlantMushroom, T0));  // edible
  ASSERT_TRUE(cave.PlantSeed(3, 1, PlantCaveFern, T0));  // not edible, 25 s
  cave.WaterPlant(1, 1, T0);
  cave.WaterPlant(3, 1, T0);
  for (std::int64_t t = 1; t <= 16; ++t) cave.UpdatePlants(T0 + t, 1.0);
  EXPECT_TRUE(cave.GetTile(1, 1)->Plant->GrowthDone);
  EXPECT_FALSE(cave.GetTile(3, 1)->Plant->GrowthDone);
  cave.UpdatePlants(T0 + 24, 1.0);
  EXPECT_FALSE(cave.GetTile(3, 1)->Plant->GrowthDone);
  cave.UpdatePlants(T0 + 25, 1.0);
  EXPECT_TRUE(cave.GetTile(3, 1)->Plant->GrowthDone);
}

// A thirsty mushroom on the spot (1, or X for a vent under the plant); water
// and vents around it at various reaches.
TEST(AutoWaterPlantsTest, ReachOfWaterAndVents) {
  const struct {
    const char* name;
    std::vector<std::string> map;
    char spot;
    bool watered;
  } cases[] = {
      {"water diagonal", {"~..", ".1.", "..."}, '1', true},
      {"water beside", {"...", ".1~", "..."}, '1', true},
      {"water two cells away", {"~....", ".....", "..1..", ".....", "....."}, '1', false},
      {"water straight two away", {"..1.~"}, '1', false},
      {"vent on its own cell", {"...", ".X.", "..."}, 'X', true},
      {"vent diagonal", {"..V", ".1.", "..."}, '1', true},
      {"vent two away", {"V....", "..1.."}, '1', false},
      {"spring beside", {"S..", ".1.", "..."}, '1', false},
      {"bare ground", {"...", ".1.", "..."}, '1', false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Cave cave = CaveFromMap(c.map);
    const auto [x, y] = Spot(c.map, c.spot);
    *cave.GetTile(x, y) = NewTile(TileDirt);
    ASSERT_TRUE(cave.PlantSeed(x, y, PlantMushroom, T0));
    cave.AutoWaterPlants(T0 + 30);
    const Plant& plant = *cave.GetTile(x, y)->Plant;
    EXPECT_EQ(plant.Watered, c.watered);
    EXPECT_EQ(plant.PlantedAt, c.watered ? T0 + 30 : T0);
  }
}

TEST(AutoWaterPlantsTest, LeavesPlantsThatNeedNoWaterOrAreWatered) {
  Cave cave = CaveFromMap({
      "~~~~~",
      "~,.,~",
      "~~~~~",
  });
  ASSERT_TRUE(cave.PlantSeed(1, 1, PlantMushroom, T0));
  ASSERT_TRUE(cave.PlantSeed(2, 1, PlantLichen, T0));  // needs no water
  ASSERT_TRUE(cave.PlantSeed(3, 1, PlantGlowcap, T0));
  cave.WaterPlant(1, 1, T0 + 5);
  cave.AutoWaterPlants(T0 + 40);
  EXPECT_EQ(cave.GetTile(1, 1)->Plant->PlantedAt, T0 + 5);  // not watered again
  EXPECT_FALSE(cave.GetTile(2, 1)->Plant->Watered);
  EXPECT_TRUE(cave.GetTile(3, 1)->Plant->Watered);
  EXPECT_EQ(cave.GetTile(3, 1)->Plant->PlantedAt, T0 + 40);
}

// A plant at the very edge of the grid looks only at neighbours that exist.
TEST(AutoWaterPlantsTest, EdgeOfTheGridIsSafe) {
  Cave cave = CaveFromMap({",.", ".."});
  ASSERT_TRUE(cave.PlantSeed(0, 0, PlantMushroom, T0));
  cave.AutoWaterPlants(T0);
  EXPECT_FALSE(cave.GetTile(0, 0)->Plant->Watered);
  cave.Irrigation[-1][-1] = true;  // beyond the grid, but within the 3x3 block
  cave.AutoWaterPlants(T0);
  EXPECT_TRUE(cave.GetTile(0, 0)->Plant->Watered);
}

}  // namespace
}  // namespace tarnwick
