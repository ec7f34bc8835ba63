// Watering, fertilizing and harvesting from the play keys: for each command a
// table of (cave, kit, plants) → (message, plants after, gains, turn).
// Maps: "@" is the player on stone, digits are stone spots holding the plants
// of the case, "V" a geothermal vent, "," dirt (see cave_test_map.h).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "unit/farm_test_support.h"
#include "world/dungeon.h"
#include "world/plant_data.h"

namespace tarnwick {
namespace {

using testing::FarmGame;
using testing::kFarmNow;

// How a plant stands before and after the command.
enum class Stage {
  Dry,         // needs water (or needs none) and has not had any
  Wet,         // watered, still growing
  Fed,         // fertilized, watered, still growing
  Grown,       // ready to harvest
  FedGrown,    // fertilized and ready
  WetDryKind,  // marked watered although the kind needs no water
  Gone,        // harvested
};

// One plant of a case. The spot must be a mark drawn in that case's map, because Run finds the
// tile through TileAt. When before and after are the same stage, Run compares the whole plant,
// otherwise only its flags and, for a first watering, its growth times.
struct PlantAt {
  char spot;
  PlantType type;
  Stage before;
  Stage after;
};

// The defaults describe a player with a can and nothing else, so an empty {} in a table means just
// that. The tables fill it by position: {true, false, 2} is a can, no hoe and two bags.
struct Kit {
  bool can = true;
  bool hoe = false;
  int fertilizer = 0;
};

// Differences from the inventory as it stood just before the key, not totals. An empty {} claims
// that none of these counts changed, and {{}, 0, 0, 1} claims that one bag was spent and nothing
// won.
struct Gains {
  std::map<int, int> crops;
  int food = 0;
  double mana = 0;
  int fertilizerUsed = 0;
};

// One row of a table, filled by position, so a new field in the middle would shift the existing
// rows. The message must be the whole log after the key, and turn says whether the turn counter
// goes from 0 to 1.
struct Case {
  const char* what;
  std::vector<std::string> map;
  Kit kit;
  std::vector<PlantAt> plants;
  const char* message;
  bool turn;
  Gains gains;
};

// The growth a plant had made before the command, so that watering can be
// seen to start it afresh.
constexpr std::int64_t kSownAt = kFarmNow - 100;
constexpr double kEarlierGrowth = 7.0;

// Serves both as the plant put in the cave and as the plant expected afterwards, so a stage means
// the same flags on both sides. Gone has no plant to build, and Run handles it before calling
// this.
Plant make(PlantType type, Stage stage) {
  Plant p = NewPlant(type, kSownAt);
  p.GrowthAccumulated = kEarlierGrowth;
  // A grown plant counts as watered too. WetDryKind sets the same flags as Wet, and only the kind
  // of plant beside it in the table makes the difference.
  p.Watered = stage == Stage::Wet || stage == Stage::Fed || stage == Stage::WetDryKind ||
              stage == Stage::Grown || stage == Stage::FedGrown;
  p.Fertilized = stage == Stage::Fed || stage == Stage::FedGrown;
  p.GrowthDone = stage == Stage::Grown || stage == Stage::FedGrown;
  return p;
}

class FarmCommand : public FarmGame {
 protected:
  // Plays one case: builds the cave, hands out the kit, sets the plants, takes copies, sends the
  // key, then compares the log, turn, mode, plants and inventory with the copies and the row. The
  // order matters up to the key, since whatever is set after the copies would look like an effect
  // of the command.
  void Run(char32_t key, const Case& c) {
    SCOPED_TRACE(c.what);
    // Replaces the whole game, so nothing carries over from the row before. The exact log and the
    // turn count of 0 or 1 expected below depend on it.
    Start(c.map);
    Inventory& inv = game.Player.Inventory;
    inv.HasWaterCan = c.kit.can;
    inv.HasBetterHoe = c.kit.hoe;
    // With no bags the entry is left out altogether instead of being stored as zero, so the
    // refusal is tried on an inventory that has never held fertilizer.
    if (c.kit.fertilizer > 0) inv.Items[ItemFertilizer] = c.kit.fertilizer;
    // Needs Start to have run, because TileAt looks the mark up in the rows that Start stored.
    for (const PlantAt& p : c.plants) TileAt(p.spot).Plant = make(p.type, p.before);
    // Has to be a copy: inv refers to the live inventory and will show the gains once the key is
    // handled.
    const Inventory before = inv;
    const auto tilesBefore = game.Cave.Tiles;

    // Goes straight to the cave's key handler, so the tables test the command itself and not the
    // choice of handler by mode.
    game.handleCaveInput(key);

    // Compares the entire log, so a second message fails the case as surely as a wrong one.
    EXPECT_EQ(game.MessageLog, std::vector<std::string>{c.message});
    EXPECT_EQ(game.Turn, c.turn ? 1 : 0);
    EXPECT_EQ(game.Mode, ModeCave);
    // A refused command is held to every tile of the cave, including those that no row lists.
    // After a successful one only the listed plants are compared, so a row must name a neighbour,
    // such as the diagonal 5, to have it checked.
    if (!c.turn) {
      EXPECT_EQ(game.Cave.Tiles, tilesBefore) << "a refusal changes nothing";
    }

    for (const PlantAt& p : c.plants) {
      SCOPED_TRACE(std::string("plant at ") + p.spot);
      const auto& plant = TileAt(p.spot).Plant;
      // The tile must have lost its plant altogether, so there are no flags left to compare and
      // the loop moves on.
      if (p.after == Stage::Gone) {
        EXPECT_FALSE(plant.has_value());
        continue;
      }
      ASSERT_TRUE(plant.has_value());
      // Full equality takes in the growth and the times as well as the flags. The mushroom on the
      // diagonal 5, for example, must still hold its 7.0 of growth after the hoe has watered the
      // five cells beside it.
      if (p.after == p.before) {
        EXPECT_EQ(*plant, make(p.type, p.before)) << "untouched";
        continue;
      }
      // Only the three flags of this plant are used. Its growth and times are those of the sowing,
      // which a watered plant no longer has.
      const Plant want = make(p.type, p.after);
      EXPECT_EQ(plant->Watered, want.Watered);
      EXPECT_EQ(plant->Fertilized, want.Fertilized);
      EXPECT_EQ(plant->GrowthDone, want.GrowthDone);
      // Of all the changes of stage, only a first watering is held to new times: growth falls from
      // 7.0 to 0.0 and both times move from kSownAt to kFarmNow. Going from Wet to Fed checks the
      // flags alone.
      if (p.before == Stage::Dry && p.after == Stage::Wet) {
        // Watering starts the growth afresh.
        EXPECT_EQ(plant->PlantedAt, kFarmNow);
        EXPECT_EQ(plant->LastUpdatedAt, kFarmNow);
        EXPECT_EQ(plant->GrowthAccumulated, 0.0);
      }
    }

    const Inventory& after = game.Player.Inventory;
    // Starts from the copy and adds the row's gains. Comparing maps compares keys as well, so a
    // stray crop entry with a count of zero would also fail.
    std::map<int, int> crops = before.Crops;
    for (const auto& [kind, n] : c.gains.crops) crops[kind] += n;
    EXPECT_EQ(after.Crops, crops);
    EXPECT_EQ(after.Food, before.Food + c.gains.food);
    EXPECT_DOUBLE_EQ(after.Mana, before.Mana + c.gains.mana);
    // Looks at the count and not at the entry, so the last bag, 1 less 1, may leave either a zero
    // or no entry as far as this check goes.
    EXPECT_EQ(after.ItemCount(ItemFertilizer), c.kit.fertilizer - c.gains.fertilizerUsed);
    EXPECT_EQ(after.Seeds, before.Seeds);
    // The can never runs dry: no farming action spends the carried water.
    EXPECT_EQ(after.Water, before.Water);
  }
};

// Five cells in the hoe's reach (@, west 1, east 2, north 3, south 4) and a
// diagonal 5 it never reaches.
const std::vector<std::string> kCross = {
    "#####", "#53.#", "#1@2#", "#.4.#", "#####",
};

// The refusals are told apart by their messages, so the rows also fix which question is asked
// first: the can, then the plant, then its kind, then whether it is wet. With the hoe, plants that
// cannot be watered are skipped silently and the message counts only those that were.
TEST_F(FarmCommand, Watering) {
  const Kit hoe{true, true, 0};
  const Case cases[] = {
      {"no can",
       {"#@#"},
       {false, false, 0},
       {{'@', PlantMushroom, Stage::Dry, Stage::Dry}},
       "You need a watering can",
       false,
       {}},
      {"no can, even with the hoe",
       {"#@#"},
       {false, true, 0},
       {{'@', PlantMushroom, Stage::Dry, Stage::Dry}},
       "You need a watering can",
       false,
       {}},
      {"bare ground", {"#@#"}, {}, {}, "Nothing to water here", false, {}},
      {"a kind that needs no water",
       {"#@#"},
       {},
       {{'@', PlantLichen, Stage::Dry, Stage::Dry}},
       "This plant doesn't need water",
       false,
       {}},
      // The kind is asked before the plant's own state.
      {"needs no water and marked watered",
       {"#@#"},
       {},
       {{'@', PlantLichen, Stage::WetDryKind, Stage::WetDryKind}},
       "This plant doesn't need water",
       false,
       {}},
      {"already watered",
       {"#@#"},
       {},
       {{'@', PlantMushroom, Stage::Wet, Stage::Wet}},
       "Already watered",
       false,
       {}},
      {"a thirsty plant",
       {"#@#"},
       {},
       {{'@', PlantMushroom, Stage::Dry, Stage::Wet}},
       "Watered plant",
       true,
       {}},
      {"without the hoe only the player's cell",
       kCross,
       {},
       {{'1', PlantMushroom, Stage::Dry, Stage::Dry}},
       "Nothing to water here",
       false,
       {}},
      {"the hoe reaches five cells but no diagonal",
       kCross,
       hoe,
       {{'@', PlantMushroom, Stage::Dry, Stage::Wet},
        {'1', PlantGlowcap, Stage::Dry, Stage::Wet},
        {'2', PlantRootVeg, Stage::Dry, Stage::Wet},
        {'3', PlantCaveFern, Stage::Dry, Stage::Wet},
        {'4', PlantLunarFern, Stage::Dry, Stage::Wet},
        {'5', PlantMushroom, Stage::Dry, Stage::Dry}},
       "Watered 5 plants (multi-water)",
       true,
       {}},
      {"the hoe passes over watered plants and kinds needing none",
       kCross,
       hoe,
       {{'@', PlantMushroom, Stage::Wet, Stage::Wet},
        {'1', PlantLichen, Stage::Dry, Stage::Dry},
        {'2', PlantGlowcap, Stage::Dry, Stage::Wet},
        {'3', PlantMushroom, Stage::Grown, Stage::Grown}},
       "Watered 1 plants (multi-water)",
       true,
       {}},
      // The single-cell explanation is not given for the wide can.
      {"the hoe over a plant needing no water",
       kCross,
       hoe,
       {{'@', PlantLichen, Stage::Dry, Stage::Dry}},
       "Nothing to water here",
       false,
       {}},
      {"the hoe at the edge of the grid",
       {"@1", "2."},
       hoe,
       {{'@', PlantMushroom, Stage::Dry, Stage::Wet},
        {'1', PlantMushroom, Stage::Dry, Stage::Wet},
        {'2', PlantMushroom, Stage::Dry, Stage::Wet}},
       "Watered 3 plants (multi-water)",
       true,
       {}},
  };
  for (const Case& c : cases) Run(U'w', c);
}

// A missing bag is reported before a missing plant, as the row with neither shows. Both successful
// rows spend exactly one bag, once from two and once from the last one, and the hoe row leaves the
// player's own cell empty so that reaching the west plant would show.
TEST_F(FarmCommand, Fertilizing) {
  const Case cases[] = {
      {"no fertilizer",
       {"#@#"},
       {},
       {{'@', PlantMushroom, Stage::Wet, Stage::Wet}},
       "You need fertilizer",
       false,
       {}},
      {"no fertilizer and no plant", {"#@#"}, {}, {}, "You need fertilizer", false, {}},
      {"no plant", {"#@#"}, {true, false, 2}, {}, "Nothing to fertilize here", false, {}},
      // Fertilized is asked before grown.
      {"fertilized and grown",
       {"#@#"},
       {true, false, 2},
       {{'@', PlantMushroom, Stage::FedGrown, Stage::FedGrown}},
       "Already fertilized",
       false,
       {}},
      {"fertilized",
       {"#@#"},
       {true, false, 2},
       {{'@', PlantMushroom, Stage::Fed, Stage::Fed}},
       "Already fertilized",
       false,
       {}},
      {"grown",
       {"#@#"},
       {true, false, 2},
       {{'@', PlantMushroom, Stage::Grown, Stage::Grown}},
       "Plant is already grown",
       false,
       {}},
      {"a growing plant",
       {"#@#"},
       {true, false, 2},
       {{'@', PlantMushroom, Stage::Wet, Stage::Fed}},
       "Fertilized plant (grows 2x faster)",
       true,
       {{}, 0, 0, 1}},
      {"the last bag",
       {"#@#"},
       {true, false, 1},
       {{'@', PlantMushroom, Stage::Wet, Stage::Fed}},
       "Fertilized plant (grows 2x faster)",
       true,
       {{}, 0, 0, 1}},
      {"the hoe does not widen fertilizing",
       kCross,
       {true, true, 2},
       {{'1', PlantMushroom, Stage::Wet, Stage::Wet}},
       "Nothing to fertilize here",
       false,
       {}},
  };
  for (const Case& c : cases) Run(U'F', c);
}

// Food rises by the crop amount for the edible kinds, while mana is the kind's rate times the
// amount, times 1.5 near a vent. In the last row the vent is in column 1: the moss in column 3 is
// near enough and gives 1.2 * 2 * 1.5 = 3.6, the one in column 5 is not and gives 2.4, together
// 6.0. Deep Root gives 5 whether fertilized or not, so fertilizer does not raise the yield.
TEST_F(FarmCommand, Harvesting) {
  const Kit hoe{true, true, 0};
  const Case cases[] = {
      {"bare ground", {"#@#"}, {}, {}, "Nothing to harvest here", false, {}},
      {"still growing",
       {"#@#"},
       {},
       {{'@', PlantMushroom, Stage::Wet, Stage::Wet}},
       "Nothing to harvest here",
       false,
       {}},
      {"an edible kind",
       {"#@#"},
       {},
       {{'@', PlantMushroom, Stage::Grown, Stage::Gone}},
       "Harvested 3 Cave Mushroom",
       true,
       {{{PlantMushroom, 3}}, 3, 0, 0}},
      {"a fertilized plant",
       {"#@#"},
       {},
       {{'@', PlantRootVeg, Stage::FedGrown, Stage::Gone}},
       "Harvested 5 Deep Root",
       true,
       {{{PlantRootVeg, 5}}, 5, 0, 0}},
      {"mana away from vents",
       {"#@#"},
       {},
       {{'@', PlantGlowcap, Stage::Grown, Stage::Gone}},
       "Harvested 1 Glowcap",
       true,
       {{{PlantGlowcap, 1}}, 0, 0.5, 0}},
      {"mana beside a vent",
       {"#V@#"},
       {},
       {{'@', PlantGlowcap, Stage::Grown, Stage::Gone}},
       "Harvested 1 Glowcap",
       true,
       {{{PlantGlowcap, 1}}, 0, 0.75, 0}},
      {"mana two rows and columns from a vent",
       {"V..", "...", "..@"},
       {},
       {{'@', PlantCrystalBloom, Stage::Grown, Stage::Gone}},
       "Harvested 3 Crystal Bloom",
       true,
       {{{PlantCrystalBloom, 3}}, 0, 1.5 * 3 * 1.5, 0}},
      {"without the hoe only the player's cell",
       kCross,
       {},
       {{'1', PlantMushroom, Stage::Grown, Stage::Grown}},
       "Nothing to harvest here",
       false,
       {}},
      {"the hoe on a single plant",
       kCross,
       hoe,
       {{'@', PlantMushroom, Stage::Grown, Stage::Gone}},
       "Harvested 3 crops (multi-harvest)",
       true,
       {{{PlantMushroom, 3}}, 3, 0, 0}},
      // The message counts crops, not plants.
      {"the hoe sums the amounts",
       kCross,
       hoe,
       {{'1', PlantLichen, Stage::Grown, Stage::Gone},
        {'3', PlantMushroom, Stage::Grown, Stage::Gone},
        {'4', PlantRootVeg, Stage::Grown, Stage::Gone},
        {'2', PlantMushroom, Stage::Wet, Stage::Wet},
        {'5', PlantMushroom, Stage::Grown, Stage::Grown}},
       "Harvested 10 crops (multi-harvest)",
       true,
       {{{PlantLichen, 2}, {PlantMushroom, 3}, {PlantRootVeg, 5}}, 10, 0, 0}},
      {"the hoe with only a diagonal grown",
       kCross,
       hoe,
       {{'5', PlantMushroom, Stage::Grown, Stage::Grown}},
       "Nothing to harvest here",
       false,
       {}},
      // Each cell's own distance from the vent decides its bonus.
      {"the hoe weighs each cell against the vents",
       {"#V.1@2..#"},
       hoe,
       {{'1', PlantStarMoss, Stage::Grown, Stage::Gone},
        {'2', PlantStarMoss, Stage::Grown, Stage::Gone}},
       "Harvested 4 crops (multi-harvest)",
       true,
       {{{PlantStarMoss, 4}}, 0, 1.2 * 2 * 1.5 + 1.2 * 2, 0}},
  };
  for (const Case& c : cases) Run(U'H', c);
}

}  // namespace
}  // namespace tarnwick
