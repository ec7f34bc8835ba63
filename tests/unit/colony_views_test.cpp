// The colony as the player sees it outside the map: the inventory's goblin
// rows with their detail lines, and the status line's count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/view/menu.h"
#include "unit/seeded_game.h"
#include "world/trinket.h"

namespace tarnwick {
namespace {

class ColonyViews : public testing::SeededGame {
 protected:
  ColonyViews() : SeededGame(4) {}
  void SetUp() override {
    SeededGame::SetUp();
    game.Mode = ModeCave;
  }

  // The rows after "=== Goblins ===".
  std::vector<MenuItem> GoblinRows() {
    const MenuState menu = game.getInventoryMenu();
    const auto header = std::find_if(menu.Items.begin(), menu.Items.end(), [](const MenuItem& i) {
      return i.Label == "=== Goblins ===";
    });
    EXPECT_NE(header, menu.Items.end());
    if (header == menu.Items.end()) return {};
    return {header + 1, menu.Items.end()};
  }
};

TEST_F(ColonyViews, InventoryRowPerGoblin) {
  struct Case {
    const char* name;
    GoblinState state;
    bool bed;
    int content;
    const char* label;
    const char* detailEnd;
  };
  const Case cases[] = {
      {"Ted, the Tall", GoblinIdle, false, 0, "  Ted, the Tall        100/100 idle ", ""},
      {"Ted, the Tall", GoblinMoving, false, 0, "  Ted, the Tall        100/100 idle ", ""},
      {"Ted, the Tall", GoblinWorking, true, 0, "  Ted, the Tall        100/150 work [b]", ""},
      {"Ted, the Tall", GoblinResting, false, 5, "  Ted, the Tall        100/100 rest  ✦",
       " [content]"},
      {"Ted, the Tall", GoblinPaused, true, 1, "  Ted, the Tall        100/150 pause [b] ✦",
       " [content]"},
      // A long name is cut to 17 characters and "..." in the row, whole in
      // the detail line. Regression: the dots counted as one character, so
      // a cut name was padded two columns too wide.
      {"Esmeralda, the Under Duke of the Ninth Cavern", GoblinIdle, false, 0,
       "  Esmeralda, the Un... 100/100 idle ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    game.Goblins.clear();
    auto goblin = NewGoblin(1, 1, c.name);
    goblin->State = c.state;
    if (c.bed) goblin->AssignBed(2, 2);
    goblin->ContentmentTurns = c.content;
    goblin->DesiredTrinket = TrinketTarnishedSpoon;
    game.Goblins.push_back(std::move(goblin));
    const std::vector<MenuItem> rows = GoblinRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Label, c.label);
    EXPECT_EQ(rows[0].Detail, std::string("  ") + c.name + " | seeks: " +
                                  TrinketData[TrinketTarnishedSpoon].Name + c.detailEnd);
  }
  game.Goblins.clear();
  const std::vector<MenuItem> none = GoblinRows();
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(none[0].Label, "  (no goblins)");
}

// The debug start's goblins bear real names from the pool, each different,
// and their titles' desires.
TEST_F(ColonyViews, DebugGoblinsAreNamedFromThePool) {
  const std::size_t pool = game.AvailableNames.size();
  game.ApplyDebugFlags(0, 3, false, false, false);
  ASSERT_EQ(game.Goblins.size(), 3u);
  EXPECT_EQ(game.AvailableNames.size(), pool - 3);
  std::vector<std::string> names;
  for (const auto& goblin : game.Goblins) {
    EXPECT_NE(goblin->Name.find(", "), std::string::npos) << goblin->Name;
    EXPECT_TRUE(goblin->DesireAssigned);
    names.push_back(goblin->Name);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
  const std::vector<MenuItem> rows = GoblinRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].Detail.substr(2, game.Goblins[2]->Name.size()), game.Goblins[2]->Name);
}

}  // namespace
}  // namespace tarnwick
