// The egg command in the cave: every outcome on a drawn cave with a nest.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cave_test_map.h"
#include "game/game.h"
#include "unit/seeded_game.h"

namespace tarnwick {
namespace {

using testing::CaveFromMap;
using testing::Spot;

// The time the game is expected to read: egg ages are counted back from it, and a newly placed egg
// must carry exactly this stamp.
constexpr std::int64_t kNow = 1'700'000'000;

const std::vector<std::string> kCave = {
    "#######", "#..1..#", "#..N..#", "#.....#", "#######",
};

// Puts the player in a small drawn cave with one nest at N and an ordinary cell at 1, which serves
// as the place without a nest.
class EggsTest : public testing::SeededGame {
 protected:
  EggsTest() : SeededGame(9) {}
  // Also called by hand for each table row, so it has to give a fresh game each time: the checks
  // count goblins from zero.
  void SetUp() override {
    SeededGame::SetUp();
    game.Cave = CaveFromMap(kCave);
    game.Location = LocationCave;
    game.Mode = ModeCave;
  }
};

TEST_F(EggsTest, Outcomes) {
  // EggLaid and Ready both put an egg in the nest; only Ready also sets the ReadyToHatch flag.
  enum Nest { NoNest, Empty, EggLaid, Ready };
  struct Case {
    const char* name;
    Nest nest;
    std::int64_t laidSecondsAgo;
    int eggs;
    std::string message;  // the hatched goblin's name is put before a leading blank
    bool hatches;
    bool eggInNestAfter;
    int eggsAfter;
  };
  // Hatching takes 60 seconds, so an egg laid 15 seconds ago has 45 left and one laid 59 ago has
  // 1. At 75 the time is up, and the egg must hatch although its flag was never set.
  const Case cases[] = {
      {"no nest", NoNest, 0, 2, "No nest here", false, false, 2},
      {"empty nest, no eggs", Empty, 0, 0, "No eggs to place", false, false, 0},
      {"empty nest, eggs in the pack", Empty, 0, 2, "Placed egg in nest (60s to hatch)", false,
       true, 1},
      {"incubating", EggLaid, 15, 2, "Egg incubating... 45 seconds until hatch", false, true, 2},
      {"one second to go", EggLaid, 59, 0, "Egg incubating... 1 seconds until hatch", false, true,
       0},
      {"ready", Ready, 90, 1, " hatched from egg!", true, false, 1},
      // Regression: an egg whose time came while the game waited for the key
      // counted down below zero instead of hatching.
      {"time came since the last look", EggLaid, 75, 1, " hatched from egg!", true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const auto cell = Spot(kCave, c.nest == NoNest ? '1' : 'N');
    game.Player.X = cell.x;
    game.Player.Y = cell.y;
    game.Player.Inventory.Items[ItemGoblinEgg] = c.eggs;
    if (c.nest == EggLaid || c.nest == Ready) {
      GoblinNest& nest = game.Cave.GoblinNests[cell.y][cell.x];
      nest.HasEgg = true;
      nest.EggPlacedAt = kNow - c.laidSecondsAgo;
      // Left false for EggLaid, so the handler has to work out from EggPlacedAt whether the time
      // has come.
      nest.ReadyToHatch = c.nest == Ready;
    }
    const int turn = game.Turn;

    game.handleEggNestInteraction();

    EXPECT_EQ(game.Turn, turn) << "no egg business takes a turn";
    EXPECT_EQ(game.Player.Inventory.ItemCount(ItemGoblinEgg), c.eggsAfter);
    // Fetched after the call, and null where the cell has no nest.
    const GoblinNest* nest = game.Cave.GetGoblinNest(cell.x, cell.y);
    if (c.nest == NoNest) {
      EXPECT_EQ(nest, nullptr);
    } else {
      ASSERT_NE(nest, nullptr);
      EXPECT_EQ(nest->HasEgg, c.eggInNestAfter);
      // Holds for each outcome with a nest, so hatching must clear the flag along with the egg.
      EXPECT_FALSE(nest->ReadyToHatch);
      // Picks out the one row where an egg was placed; the nest without eggs in the pack has no
      // stamp to check.
      if (c.nest == Empty && c.eggInNestAfter) {
        EXPECT_EQ(nest->EggPlacedAt, kNow);
      }
      if (c.hatches) {
        EXPECT_EQ(nest->EggPlacedAt, 0);
      }
    }
    if (c.hatches) {
      // Must stop the test on failure, since the next line dereferences the first goblin.
      ASSERT_EQ(game.Goblins.size(), 1u);
      const Goblin& born = *game.Goblins[0];
      EXPECT_FALSE(born.Name.empty());
      // The name is not known beforehand, so the expected text is joined from the newborn's own
      // name and the row's ending.
      EXPECT_EQ(game.Messages.back(), born.Name + c.message);
      EXPECT_TRUE(born.IsAt(cell.x, cell.y)) << "born on the nest";
      EXPECT_FALSE(born.IsWild);
      EXPECT_FALSE(born.IsRecruited);
      EXPECT_EQ(born.SpawnLevel, 0);
    } else {
      EXPECT_TRUE(game.Goblins.empty());
      EXPECT_EQ(game.Messages.back(), c.message);
    }
  }
}

// The light is moved, not copied: the single torch leaves the pack and becomes the hatchling's
// light source.
TEST_F(EggsTest, AHatchlingGetsASpareLight) {
  const auto cell = Spot(kCave, 'N');
  game.Player.X = cell.x;
  game.Player.Y = cell.y;
  game.Player.Inventory.Items[ItemTorch] = 1;
  GoblinNest& nest = game.Cave.GoblinNests[cell.y][cell.x];
  nest.HasEgg = true;
  nest.ReadyToHatch = true;
  game.handleEggNestInteraction();
  ASSERT_EQ(game.Goblins.size(), 1u);
  EXPECT_EQ(game.Goblins[0]->LightSource, LightTorch);
  EXPECT_EQ(game.Player.Inventory.ItemCount(ItemTorch), 0);
}

}  // namespace
}  // namespace tarnwick
