// The seed menu: its rows, where it reopens, and what choosing a row sows.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "game/view/menu.h"
#include "ui/screen.h"
#include "unit/farm_test_support.h"
#include "world/plant_data.h"

namespace tarnwick {
namespace {

using testing::FarmGame;
using testing::kFarmNow;

// Carriage return. Later tests also choose a row with the space bar and with line feed (10), so
// the three keys must stay equal in effect.
constexpr char32_t kEnter = 13;
constexpr char32_t kEscape = 27;

class SeedMenu : public FarmGame {
 protected:
  // Goes through the cave's own key handling, so a test also needs the game to be in cave mode
  // first. A failed ASSERT here leaves only this helper; the calling test runs on.
  void Open() {
    game.handleCaveInput(U'p');
    ASSERT_EQ(game.Mode, ModePlanting);
  }
};

TEST_F(SeedMenu, ListsEveryKindWithGroundGrowthAndSeedsInHand) {
  Start({"@"});
  const MenuState menu = game.getPlantMenu();
  EXPECT_EQ(menu.Title, "SELECT PLANT TO SEED");
  EXPECT_EQ(menu.PageSize, 11);
  // A new game's seeds; kinds without seeds are listed all the same.
  const std::vector<std::string> labels = {
      "ƒ Cave Mushroom (dirt, 20 s) [5 seeds]",  "* Stone Lichen (stone, 40 s) [3 seeds]",
      "\" Cave Moss (stone, 15 s) [0 seeds]",    "♠ Glowcap (dirt, 35 s) [0 seeds]",
      "ï Deep Root (dirt, 50 s) [0 seeds]",      "ò Dark Lily (water, 30 s) [0 seeds]",
      "ö Cave Algae (water, 10 s) [2 seeds]",    "ÿ Shadow Fern (dirt, 25 s) [0 seeds]",
      "✿ Crystal Bloom (stone, 60 s) [0 seeds]", "♣ Lunar Fern (dirt, 45 s) [0 seeds]",
      "※ Star Moss (stone, 30 s) [0 seeds]",
  };
  // Stops the test on a mismatch, since the loop indexes both lists up to the length of labels.
  ASSERT_EQ(menu.Items.size(), labels.size());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(menu.Items[i].Label, labels[i]);
    EXPECT_EQ(menu.Items[i].Detail, "");
    // The any_cast throws unless the row holds exactly a PlantType, not an int. Row i must carry
    // the kind numbered i; the tests below rely on that order when they use a kind as a cursor.
    EXPECT_EQ(std::any_cast<PlantType>(menu.Items[i].Value), static_cast<PlantType>(i));
  }
}

TEST_F(SeedMenu, ChoosingARowSowsOnThePlayersCell) {
  struct Case {
    const char* what;
    TileType ground;  // under the player
    PlantType kind;
    int seeds;
    bool occupied;  // a Cave Moss already grows on the cell
    const char* message;
    bool planted;
  };
  const Case cases[] = {
      {"mushroom on dirt", TileDirt, PlantMushroom, 5, false, "Planted Cave Mushroom", true},
      {"lichen on stone", TileStone, PlantLichen, 3, false, "Planted Stone Lichen", true},
      {"algae on water", TileWater, PlantAlgae, 2, false, "Planted Cave Algae", true},
      {"the last seed", TileStone, PlantStarMoss, 1, false, "Planted Star Moss", true},
      // A refusal names the kind kept and the ground it needs.
      {"mushroom on stone", TileStone, PlantMushroom, 5, false, "Cave Mushroom grows on dirt",
       false},
      {"lichen on dirt", TileDirt, PlantLichen, 3, false, "Stone Lichen grows on stone", false},
      {"mushroom on water", TileWater, PlantMushroom, 5, false, "Cave Mushroom grows on dirt",
       false},
      {"a cell already sown", TileStone, PlantLichen, 3, true,
       "Cannot sow Stone Lichen here: something grows here already", false},
      {"no seeds of the kind", TileStone, PlantCrystalBloom, 0, false, "No seeds of that type",
       false},
      // The seeds are counted before the ground is looked at.
      {"no seeds and the wrong ground", TileDirt, PlantCrystalBloom, 0, true,
       "No seeds of that type", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start({"#@#"});
    TileAt('@').Type = c.ground;
    // Replaces the whole stock, so a new game's seeds cannot hide a wrong count. A kind with 0
    // seeds still gets an entry here.
    game.Player.Inventory.Seeds = {{c.kind, c.seeds}};
    // Five seconds older than the clock and of a kind no case sows, so an overwritten plant would
    // show in the tile comparison.
    if (c.occupied) TileAt('@').Plant = NewPlant(PlantMoss, kFarmNow - 5);
    // A copy, taken after the ground and the plant are set; a reference would compare the tile
    // with itself.
    const auto tileBefore = TileAt('@');
    Open();
    // Row and kind share one number while all eleven rows fit on the first page.
    game.PlantMenuCursor = c.kind;
    // Counted after opening, so that only the attempt's own message is measured.
    const std::size_t logBefore = game.MessageLog.size();

    game.handlePlantingInput(kEnter);

    EXPECT_EQ(game.Mode, ModeCave) << "every attempt closes the menu";
    ASSERT_EQ(game.MessageLog.size(), logBefore + 1);
    EXPECT_EQ(game.MessageLog.back(), c.message);
    EXPECT_EQ(game.Turn, c.planted ? 1 : 0);
    // Five mushroom seeds become 4 when sown, and the last Star Moss seed leaves 0; a refusal
    // leaves the count as it was.
    EXPECT_EQ(game.Player.Inventory.SeedCount(c.kind), c.seeds - (c.planted ? 1 : 0))
        << "a refused seed is given back";
    if (c.planted) {
      // Compares the sowing time as well as the kind: growth has to start from the clock's present
      // second.
      EXPECT_EQ(TileAt('@').Plant, NewPlant(c.kind, kFarmNow));
    } else {
      EXPECT_EQ(TileAt('@'), tileBefore);
    }
    EXPECT_EQ(game.PlantMenuCursor, c.kind) << "an attempt keeps the row";
  }
}

TEST_F(SeedMenu, OffTheGridIsWrongTerrain) {
  Start({"@"});
  // The map is one cell wide, so column 3 lies outside it. The attempt must be refused as wrong
  // ground without reading a tile there, and must cost neither seed nor turn.
  game.Player.X = 3;
  Open();
  game.handlePlantingInput(U' ');
  EXPECT_EQ(game.MessageLog.back(), "Cave Mushroom grows on dirt");
  EXPECT_EQ(game.Player.Inventory.SeedCount(PlantMushroom), 5);
  EXPECT_EQ(game.Turn, 0);
}

TEST_F(SeedMenu, ReopensWhereItWasUntilEscape) {
  Start({"#@#"});
  Open();
  // The cursor goes 0, 1, 2, 3 and back to 2, which is the Cave Moss row.
  for (char32_t key : {U'j', U's', U'j', U'k'}) game.handlePlantingInput(key);
  EXPECT_EQ(game.Mode, ModePlanting) << "moving keeps the menu open";
  EXPECT_EQ(game.PlantMenuCursor, 2);
  game.handlePlantingInput(U'x');
  EXPECT_EQ(game.Mode, ModePlanting) << "a stray key keeps the menu open";

  game.handlePlantingInput(10);  // Cave Moss on stone
  EXPECT_EQ(game.MessageLog.back(), "No seeds of that type");
  Open();
  EXPECT_EQ(game.getPlantMenu().Cursor, 2);

  // Leaving with Escape forgets the place, unlike a refused attempt, which kept row 2 above.
  // Neither costs a turn.
  game.handlePlantingInput(kEscape);
  EXPECT_EQ(game.Mode, ModeCave);
  EXPECT_EQ(game.PlantMenuCursor, 0);
  EXPECT_EQ(game.PlantMenuPageIndex, 0);
  EXPECT_EQ(game.Turn, 0);
}

TEST_F(SeedMenu, PagesByTheRowsTheScreenShowed) {
  Start({"#@#"});
  game.Player.Inventory.Seeds = {{PlantCrystalBloom, 2}};
  // Set before opening, so opening must not put the default of eleven back. Eleven kinds then
  // split into pages of 4, 4 and 3.
  game.PlantMenuActualPageSize = 4;
  Open();
  // Eight rows down: the first row of the third page of four.
  for (int i = 0; i < 8; ++i) game.handlePlantingInput(U'j');
  // Row 8 overall is 2 * 4 + 0, so page 2, cursor 0: Crystal Bloom. Moving down has to cross page
  // ends.
  EXPECT_EQ(game.PlantMenuPageIndex, 2);
  EXPECT_EQ(game.PlantMenuCursor, 0);
  game.handlePlantingInput(kEnter);
  EXPECT_EQ(game.MessageLog.back(), "Planted Crystal Bloom");
  EXPECT_EQ(game.PlantMenuPageIndex, 2);
  EXPECT_EQ(game.PlantMenuCursor, 0);
}

// Regression: a terminal resized while the menu was open moved the cursor to
// another kind, because the stored row was cut to the new page's length.
TEST_F(SeedMenu, ResizingKeepsTheChosenKind) {
  Start({"#@#"});
  TileAt('@').Type = TileDirt;
  game.Player.Inventory.Seeds = {{PlantLunarFern, 1}};
  Open();
  auto tall = Screen::ForTesting(80, 60, 0);
  // No key is pressed between a drawing and the checks after it, so drawing itself must refit page
  // and cursor to the screen's height.
  game.renderPlantMenu(*tall, 80, 60);
  for (int i = 0; i < 9; ++i) game.handlePlantingInput(U'j');
  ASSERT_EQ(game.PlantMenuCursor, 9);

  // Pages of four: the tenth kind is the second row of the third page.
  auto small = Screen::ForTesting(80, 24, 0);
  game.renderPlantMenu(*small, 80, 24);
  EXPECT_EQ(game.PlantMenuPageIndex, 2);
  EXPECT_EQ(game.PlantMenuCursor, 1);
  // Back on one long page the row is 2 * 4 + 1 = 9 again; nothing was lost by the shorter page.
  game.renderPlantMenu(*tall, 80, 60);
  EXPECT_EQ(game.PlantMenuPageIndex, 0);
  EXPECT_EQ(game.PlantMenuCursor, 9);
  // Shrunk once more so that Enter has to work out the kind from page 2, cursor 1, and not from a
  // cursor that happens to equal it.
  game.renderPlantMenu(*small, 80, 24);

  game.handlePlantingInput(kEnter);
  EXPECT_EQ(game.MessageLog.back(), "Planted Lunar Fern");
}

}  // namespace
}  // namespace tarnwick
