/*
 * Checks how tiles and plants are created, drawn and listed for saving, and how a plant grows as
 * time passes. Times are handed to the plant as seconds, so the tests need no clock. Each Update
 * credits the time since LastUpdatedAt, divided by a modifier, to GrowthAccumulated, and the plant
 * is done once that reaches NeededGrowth. Kinds that need water gain nothing until Water has been
 * called, and Fertilize halves the growth needed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

#include "world/plant.h"
#include "world/plant_data.h"
#include "world/tile.h"

namespace tarnwick {
namespace {

// The base time must not be 0, because a LastUpdatedAt of 0 stands for a plant that was never
// updated.
constexpr std::int64_t T0 = 1'700'000'000;

// Unpacks the tuple from Record::Fields() and collects the names in tuple order. The descriptors
// are passed by value, so each name must point to storage that outlives the copy.
template <class Record>
std::vector<std::string_view> SavedFieldNames() {
  return std::apply([](auto... field) { return std::vector<std::string_view>{field.name...}; },
                    Record::Fields());
}

// A field missing from the list would silently vanish from save files.
TEST(TileTest, SavedFieldsInOrder) {
  EXPECT_EQ(SavedFieldNames<Tile>(),
            (std::vector<std::string_view>{"Type", "Plant", "Walkable", "HitCount"}));
  EXPECT_EQ(SavedFieldNames<Plant>(),
            (std::vector<std::string_view>{"Type", "Age", "GrowthDone", "Watered", "PlantedAt",
                                           "Fertilized", "GrowthAccumulated", "LastUpdatedAt"}));
}

TEST(TileTest, NewTileGivesWalkabilityGlyphAndColour) {
  struct Case {
    TileType type;
    bool walkable;
    char32_t rune;
    int color;
  };
  // The last row is a value outside the listed types: it falls back to a walkable blank in colour
  // 15.
  const Case cases[] = {
      {TileStone, true, U'.', 240},
      {TileDirt, true, U',', 94},
      {TileWater, true, U'~', 33},
      {TileWall, false, U'#', 243},
      {TileStairsUp, true, U'<', 226},
      {TileStairsDown, true, U'>', 226},
      {static_cast<TileType>(42), true, U' ', 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const Tile tile = NewTile(c.type);
    EXPECT_EQ(tile.Type, c.type);
    EXPECT_EQ(tile.Walkable, c.walkable);
    EXPECT_FALSE(tile.Plant.has_value());
    EXPECT_EQ(tile.HitCount, 0);
    EXPECT_EQ(tile.Rune(), c.rune);
    EXPECT_EQ(tile.Color(), c.color);
  }
}

// The tile's own glyph ignores its plant, so code that wants to show the plant has to ask the
// plant for its Rune and Color.
TEST(TileTest, GlyphFollowsTypeEvenWithAPlant) {
  Tile tile = NewTile(TileDirt);
  tile.Plant = NewPlant(PlantMushroom, T0);
  EXPECT_EQ(tile.Rune(), U',');
  EXPECT_EQ(tile.Color(), 94);
}

TEST(PlantTest, NewPlantStartsDryAtTheGivenTime) {
  const Plant plant = NewPlant(PlantGlowcap, T0);
  // Starting from a default Plant means that any other field NewPlant sets to something else makes
  // the comparison fail.
  Plant expected;
  expected.Type = PlantGlowcap;
  expected.PlantedAt = T0;
  expected.LastUpdatedAt = T0;
  EXPECT_EQ(plant, expected);
}

// One step of a growth timeline: optional watering at the given second, then
// an update at that second, and what the plant looks like afterwards.
struct Step {
  std::int64_t at;  // seconds after T0
  bool water;
  bool done;
  double grown;  // expected GrowthAccumulated
};

// The steps run in order on one plant, so each expected value builds on the steps before it.
struct Timeline {
  const char* name;
  PlantType type;
  bool fertilized;
  // Divides the elapsed seconds, so a larger value slows growth: 30 s at 1.5 give 20, and at 0.8
  // the same 20 takes 16 s.
  double modifier;
  std::vector<Step> steps;
};

TEST(PlantTest, GrowthTimelines) {
  const Timeline timelines[] = {
      // A thirsty plant gains nothing while dry, then needs its full time.
      {"dry then watered",
       PlantMushroom,
       false,
       1.0,
       {{600, false, false, 0},
        {600, true, false, 0},
        {619, false, false, 19},
        {620, false, true, 20}}},
      {"no water needed", PlantLichen, false, 1.0, {{39, false, false, 39}, {40, false, true, 40}}},
      {"winter takes 30 s",
       PlantMushroom,
       false,
       1.5,
       {{0, true, false, 0}, {29, false, false, 29 / 1.5}, {30, false, true, 20}}},
      {"spring takes 16 s",
       PlantMushroom,
       false,
       0.8,
       {{0, true, false, 0}, {15, false, false, 15 / 0.8}, {16, false, true, 16 / 0.8}}},
      // 15 / 2 = 7.5 rounds away from zero to 8.
      {"fertilized moss needs 8",
       PlantMoss,
       true,
       1.0,
       {{7, false, false, 7}, {8, false, true, 8}}},
      // The clock going back adds nothing and moves the reference back with it.
      {"clock goes back",
       PlantLichen,
       false,
       1.0,
       {{10, false, false, 10},
        {10, false, false, 10},
        {5, false, false, 10},
        {7, false, false, 12}}},
      // Once grown nothing moves any more, Age and the clock included.
      {"grown stays put", PlantAlgae, false, 1.0, {{10, false, true, 10}, {500, false, true, 10}}},
  };
  for (const Timeline& t : timelines) {
    SCOPED_TRACE(t.name);
    Plant plant = NewPlant(t.type, T0);
    if (t.fertilized) plant.Fertilize();
    for (const Step& s : t.steps) {
      SCOPED_TRACE(s.at);
      // Watering comes before the update of the same second. In the first timeline the dry update
      // at 600 has already moved LastUpdatedAt there, so the 600 dry seconds are not credited
      // afterwards.
      if (s.water) plant.Water(T0 + s.at);
      // Copied after watering, so that the comparison below shows only what Update changed.
      const Plant before = plant;
      plant.Update(T0 + s.at, t.modifier);
      EXPECT_EQ(plant.GrowthDone, s.done);
      EXPECT_DOUBLE_EQ(plant.GrowthAccumulated, s.grown);
      if (before.GrowthDone) {
        EXPECT_EQ(plant, before);
      } else {
        // This holds for dry plants and for a clock that went back, too: after the update at 5,
        // the one at 7 adds 2 to the 10 already grown.
        EXPECT_EQ(plant.LastUpdatedAt, T0 + s.at);
        // Age is the growth without its fraction: 29 / 1.5 = 19.33 gives 19.
        EXPECT_EQ(plant.Age, static_cast<std::int64_t>(s.grown));
      }
    }
  }
}

// Glowcap shows the rounding: half of 35 is 17.5, which must give 18, where integer division would
// give 17.
TEST(PlantTest, FertilizedNeedsHalfRoundedAwayFromZero) {
  const struct {
    PlantType type;
    std::int64_t needed;
  } cases[] = {{PlantMoss, 8},
               {PlantGlowcap, 18},
               {PlantCaveFern, 13},
               {PlantAlgae, 5},
               {PlantMushroom, 10}};
  for (const auto& c : cases) {
    Plant plant = NewPlant(c.type, T0);
    EXPECT_EQ(plant.NeededGrowth(), PlantData[c.type].GrowthTime);
    plant.Fertilize();
    EXPECT_EQ(plant.NeededGrowth(), c.needed) << PlantData[c.type].Name;
  }
}

TEST(PlantTest, NeverUpdatedPlantCountsFromSowing) {
  Plant plant = NewPlant(PlantLichen, T0);
  // With 0 here, Update must count from PlantedAt and credit 25 s. Counting from 0 itself would
  // credit about 1.7 billion seconds and finish the plant at once.
  plant.LastUpdatedAt = 0;  // as an old save may hold it
  plant.Update(T0 + 25, 1.0);
  EXPECT_DOUBLE_EQ(plant.GrowthAccumulated, 25);
  EXPECT_EQ(plant.LastUpdatedAt, T0 + 25);
}

TEST(PlantTest, WateringTwiceChangesNothing) {
  Plant plant = NewPlant(PlantMushroom, T0);
  plant.Water(T0 + 5);
  plant.Update(T0 + 12, 1.0);
  const Plant watered = plant;
  // The second watering must leave LastUpdatedAt at T0 + 12. Moving it to T0 + 30 would lose the
  // 18 s of growth in between.
  plant.Water(T0 + 30);
  EXPECT_EQ(plant, watered);
}

// One glowcap passes through its three looks: thirsty, growing and grown. Water alone changes the
// first, without an Update.
TEST(PlantTest, StageGlyphsAndColours) {
  Plant thirsty = NewPlant(PlantGlowcap, T0);
  EXPECT_EQ(thirsty.Rune(), U'?');
  EXPECT_EQ(thirsty.Color(), 196);

  Plant growing = thirsty;
  growing.Water(T0);
  EXPECT_EQ(growing.Rune(), U'\u00B7');
  EXPECT_EQ(growing.Color(), 238);

  // A kind that needs no water is never shown as thirsty.
  const Plant moss = NewPlant(PlantMoss, T0);
  EXPECT_EQ(moss.Rune(), U'\u00B7');
  EXPECT_EQ(moss.Color(), 238);

  // Watered at T0, the glowcap reaches its full 35 s exactly here, so this also checks that the
  // limit itself counts as grown.
  growing.Update(T0 + 35, 1.0);
  ASSERT_TRUE(growing.GrowthDone);
  EXPECT_EQ(growing.Rune(), U'\u2660');
  EXPECT_EQ(growing.Color(), 226);
}

}  // namespace
}  // namespace tarnwick
