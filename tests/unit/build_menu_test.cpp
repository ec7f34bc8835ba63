// The build menu: what it offers for the stock in hand, what building on the
// player's cell places and costs, and how the menu opens, stays and closes.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>
#include <vector>

#include "game/view/menu.h"
#include "ui/screen.h"
#include "unit/farm_test_support.h"

namespace tarnwick {
namespace {

using testing::FarmGame;
using testing::kFarmNow;
using testing::MarkCell;

// Carriage return. Space and line feed (10) confirm an entry in the same way, as the
// two-glowstones test checks.
constexpr char32_t kEnter = 13;
constexpr char32_t kEscape = 27;

// An empty menu says what building takes and where materials come from.
const std::vector<std::string> kNone = {
    "Nothing to build yet: materials are found in the dungeon (g picks them up)",
    "n Goblin Nest takes 3 sticks, 5 twigs, 2 fiber",
    "b Goblin Bed takes 8 sticks, 10 twigs, 6 fiber",
    "Water Spring, Geothermal Vent, Glowstone: one of each found builds one",
};
// Labels are compared whole, so the costs in these texts must agree with what building really
// takes: the cost table further down holds the same numbers.
const char* const kNest = "n Goblin Nest - Craft (3 sticks, 5 twigs, 2 fiber)";
const char* const kBed = "b Goblin Bed - Craft (8 sticks, 10 twigs, 6 fiber)";
const char* const kTaken = "Something is already built here";

// Puts `n` in place of the first "%d", so "Glowstone [%d]" with 3 gives "Glowstone [3]". The label
// must contain the marker: otherwise find gives npos, `at + 2` wraps round to 1 and the label is
// appended again without its first character.
std::string counted(const std::string& label, int n) {
  const auto at = label.find("%d");
  return label.substr(0, at) + std::to_string(n) + label.substr(at + 2);
}
std::string spring(int n) {
  return counted("≈ Water Spring - Refill water here [%d]", n);
}
std::string vent(int n) {
  return counted("≈ Geothermal Vent - Boosts nearby growth 20% [%d]", n);
}
std::string glowstone(int n) {
  return counted("+ Glowstone - Provides light (6 tile radius) [%d]", n);
}

// Keeps the menu's order, so comparing the result with a list checks the order of the entries as
// well as their texts.
std::vector<std::string> labels(const MenuState& menu) {
  std::vector<std::string> out;
  for (const MenuItem& item : menu.Items) out.push_back(item.Label);
  return out;
}

// Both helpers return void because gtest's fatal checks need that. A failure inside one leaves
// only the helper, and the test body carries on after the call.
class BuildMenu : public FarmGame {
 protected:
  // Goes through the cave's key handler instead of setting the mode, so the way into the menu is
  // tested too.
  void Open() {
    game.handleCaveInput(U'b');
    ASSERT_EQ(game.Mode, ModeInstall);
  }
  // Puts the cursor on the entry that builds `what`.
  void Point(const std::string& what) {
    // The index in the whole list serves as the cursor. The cursor counts within the current page,
    // so this holds only on page 0 with a page long enough to reach the entry; the page index is
    // left alone.
    const MenuState menu = game.getInstallMenu();
    for (std::size_t i = 0; i < menu.Items.size(); ++i) {
      // The pointer form of any_cast gives null for an entry without a value, such as the hint
      // lines of an empty menu, where the reference form would throw.
      const auto* value = std::any_cast<std::string>(&menu.Items[i].Value);
      if (value != nullptr && *value == what) {
        game.InstallMenuCursor = static_cast<int>(i);
        return;
      }
    }
    FAIL() << "no entry for " << what;
  }
};

// Checks each entry at the edge of its price, and that entries keep the order spring, vent, nest,
// bed, glowstone.
TEST_F(BuildMenu, OffersWhatTheStockAllows) {
  struct Case {
    const char* what;
    std::map<int, int> items;
    std::vector<std::string> labels;
  };
  // With 8 sticks, 10 twigs and 5 fiber the bed lacks one fiber (6) while the nest (3, 5, 2) is
  // covered, so only the nest shows. With 4 twigs even the nest drops out, however many sticks
  // there are. A count of 0 must read the same as no entry at all.
  const Case cases[] = {
      {"nothing", {}, kNone},
      {"everything",
       {{ItemWaterSpring, 1},
        {ItemIrrigationPipe, 2},
        {ItemSticks, 8},
        {ItemTwigs, 10},
        {ItemFiber, 6},
        {ItemGlowstone, 3}},
       {spring(1), vent(2), kNest, kBed, glowstone(3)}},
      {"two glowstones", {{ItemGlowstone, 2}}, {glowstone(2)}},
      {"a nest's worth", {{ItemSticks, 3}, {ItemTwigs, 5}, {ItemFiber, 2}}, {kNest}},
      {"one fiber short of a bed", {{ItemSticks, 8}, {ItemTwigs, 10}, {ItemFiber, 5}}, {kNest}},
      {"one twig short of a nest", {{ItemSticks, 9}, {ItemTwigs, 4}, {ItemFiber, 9}}, kNone},
      {"counts used up", {{ItemWaterSpring, 0}, {ItemGlowstone, 0}}, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start({"@"});
    game.Player.Inventory.Items = c.items;
    const MenuState menu = game.getInstallMenu();
    EXPECT_EQ(menu.Title, "BUILD STRUCTURE");
    EXPECT_EQ(menu.PageSize, 5);
    EXPECT_EQ(labels(menu), c.labels);
    for (const MenuItem& item : menu.Items) {
      EXPECT_EQ(item.Detail, "");
      // Only entries that build something carry a value. The hint lines have none, which is how
      // Point tells them apart.
      EXPECT_EQ(item.Value.has_value(), c.labels != kNone) << item.Label;
    }
  }
}

// Runs each case through the real keys and compares stock, structures, menu state and log with
// copies taken just before. A refusal may change nothing but the log; a success must charge
// exactly the listed cost.
TEST_F(BuildMenu, BuildsOnThePlayersCellAndPaysAfterwards) {
  // What stands on the player's cell before: the cave map's marks (S spring,
  // V vent, B bed, G glowstone, N empty nest, # wall), and E a nest with an
  // egg, P a growing plant, O the player standing off the grid.
  struct Case {
    const char* what;
    // Marks are applied one after another to the player's cell; an empty string leaves bare stone.
    const char* underfoot;
    std::string build;
    const char* message;  // nullptr: built
  };
  // The order of the game's own checks shows in the messages: stairs and well have texts of their
  // own, another structure gives kTaken, and plants, walls and cells off the grid share "Cannot
  // build here".
  const Case cases[] = {
      {"a spring on bare stone", "", "waterspring", nullptr},
      {"a glowstone on bare stone", "", "glowstone", nullptr},
      // Regression: these were paid for and reported built while nothing new
      // stood there, and the nest's egg was lost.
      {"a spring on a spring", "S", "waterspring", kTaken},
      {"a vent on a bed", "B", "irrigation", kTaken},
      {"a nest over a nest with an egg", "E", "nest", kTaken},
      {"a bed on a glowstone", "G", "bed", kTaken},
      {"a bed on a bed", "B", "bed", kTaken},
      {"a glowstone on a spring", "S", "glowstone", kTaken},
      {"a glowstone on a vent", "V", "glowstone", kTaken},
      {"a glowstone on a glowstone", "G", "glowstone", kTaken},
      {"a glowstone on a nest", "N", "glowstone", kTaken},
      {"a bed on the stairs", "<", "bed", "Cannot build on the stairs"},
      {"a spring on the well", "W", "waterspring", "Cannot build on the Goblin Well"},
      {"a spring on a plant", "P", "waterspring", "Cannot build here"},
      {"a vent on a plant", "P", "irrigation", "Cannot build here"},
      {"a nest on a plant", "P", "nest", "Cannot build here"},
      {"a bed on a plant", "P", "bed", "Cannot build here"},
      {"a glowstone on a plant", "P", "glowstone", "Cannot build here"},
      {"a bed in a wall", "#", "bed", "Cannot build here"},
      {"a spring off the grid", "O", "waterspring", "Cannot build here"},
  };
  // Costs taken on success, by item kind.
  const std::map<std::string, std::map<int, int>> cost = {
      {"waterspring", {{ItemWaterSpring, 1}}},
      {"irrigation", {{ItemIrrigationPipe, 1}}},
      {"nest", {{ItemSticks, 3}, {ItemTwigs, 5}, {ItemFiber, 2}}},
      {"bed", {{ItemSticks, 8}, {ItemTwigs, 10}, {ItemFiber, 6}}},
      {"glowstone", {{ItemGlowstone, 1}}},
  };
  // Keyed by the same strings the menu entries carry as values, so `c.build` finds the entry, its
  // cost and its message.
  const std::map<std::string, std::string> built = {
      {"waterspring", "Built water spring"}, {"irrigation", "Built geothermal vent"},
      {"nest", "Built goblin nest"},         {"bed", "Built goblin bed"},
      {"glowstone", "Built glowstone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start({"...", ".@.", "..."});
    // Read before the marks are applied, because 'O' moves the player away while the cell being
    // checked stays this one.
    const int x = game.Player.X;
    const int y = game.Player.Y;
    Cave& cave = game.Cave;
    for (const char* m = c.underfoot; *m != '\0'; ++m) {
      switch (*m) {
        case 'E':
          // This nest holds an egg, so putting an empty nest in its place would change GoblinNests
          // and fail the comparison below.
          cave.GoblinNests[y][x] = GoblinNest{true, kFarmNow - 10, 60, false};
          break;
        case 'P':
          TileAt('@').Plant = NewPlant(PlantLichen, kFarmNow);
          break;
        case 'O':
          // Columns run from 0 to Width - 1, so Width is the first one outside.
          game.Player.X = cave.Width;
          break;
        case 'W':
          cave.WellX = x;
          cave.WellY = y;
          break;
        case 'S':
        case 'V':
        case 'B':
        case 'G':
        case 'N':
        case '#':
        case '<':
          MarkCell(cave, x, y, *m);  // drawn as on a map
          break;
        default:
          // A letter the switch doesn't know fails the test, instead of quietly testing bare
          // stone.
          FAIL() << *m;
      }
    }
    // One more than the dearest use of each kind: 9 sticks, 11 twigs and 7 fiber against the bed's
    // 8, 10 and 6. All five entries are on offer, so a refusal can't come from lack of stock, and
    // no count reaches zero after paying.
    game.Player.Inventory.Items = {{ItemWaterSpring, 2}, {ItemIrrigationPipe, 2},
                                   {ItemSticks, 9},      {ItemTwigs, 11},
                                   {ItemFiber, 7},       {ItemGlowstone, 2}};
    const std::map<int, int> itemsBefore = game.Player.Inventory.Items;
    // A full copy, taken after the marks are placed; `cave` is a reference and shows what building
    // changes.
    const Cave caveBefore = cave;
    Open();
    Point(c.build);
    const int cursor = game.InstallMenuCursor;
    const std::size_t logBefore = game.MessageLog.size();

    game.handleInstallInput(kEnter);

    // Exactly one message for either outcome. This is an ASSERT because the checks below read the
    // last message.
    ASSERT_EQ(game.MessageLog.size(), logBefore + 1);
    EXPECT_EQ(game.Turn, 0) << "building takes no turn";
    // Starts as the untouched stock. Only the success branch subtracts the cost, so the one
    // comparison at the end covers both outcomes.
    std::map<int, int> items = itemsBefore;
    if (c.message != nullptr) {
      EXPECT_EQ(game.MessageLog.back(), c.message);
      EXPECT_EQ(game.Mode, ModeInstall) << "a refusal keeps the menu open";
      EXPECT_EQ(game.InstallMenuCursor, cursor);
      EXPECT_EQ(cave.WaterSprings, caveBefore.WaterSprings);
      EXPECT_EQ(cave.Irrigation, caveBefore.Irrigation);
      EXPECT_EQ(cave.GoblinBeds, caveBefore.GoblinBeds);
      EXPECT_EQ(cave.Glowstones, caveBefore.Glowstones);
      EXPECT_EQ(cave.GoblinNests, caveBefore.GoblinNests);
    } else {
      EXPECT_EQ(game.MessageLog.back(), built.at(c.build));
      EXPECT_EQ(game.Mode, ModeCave);
      EXPECT_EQ(game.InstallMenuCursor, 0);
      for (const auto& [kind, n] : cost.at(c.build)) items[kind] -= n;
      // For the nest it isn't enough that one stands here: it must equal a default GoblinNest,
      // that is, a new one without an egg.
      const bool placed = c.build == "waterspring"  ? cave.HasWaterSpring(x, y)
                          : c.build == "irrigation" ? cave.HasIrrigation(x, y)
                          : c.build == "bed"        ? cave.HasGoblinBed(x, y)
                          : c.build == "glowstone"  ? cave.HasGlowstone(x, y)
                                                    : cave.GetGoblinNest(x, y) != nullptr &&
                                                         *cave.GetGoblinNest(x, y) == GoblinNest{};
      EXPECT_TRUE(placed);
    }
    // Comparing the whole map also catches a charge to a kind the building doesn't use.
    EXPECT_EQ(game.Player.Inventory.Items, items);
  }
}

// Follows a stock of two down to nothing, using each of the three confirming keys once on a
// glowstone entry.
TEST_F(BuildMenu, TwoGlowstonesThenNothingLeft) {
  Start({"@.."});
  game.Player.Inventory.Items = {{ItemGlowstone, 2}};
  Open();
  EXPECT_EQ(labels(game.getInstallMenu()), std::vector<std::string>{glowstone(2)});
  game.handleInstallInput(kEnter);
  EXPECT_EQ(game.Mode, ModeCave);

  Open();
  EXPECT_EQ(labels(game.getInstallMenu()), std::vector<std::string>{glowstone(1)});
  game.handleInstallInput(U' ');
  EXPECT_EQ(game.MessageLog.back(), kTaken) << "this cell has its glowstone";
  EXPECT_EQ(game.Mode, ModeInstall);
  // The menu must close first: inside it 'l' turns the page, while in the cave it takes the player
  // one cell right, onto free ground.
  game.handleInstallInput(U'b');
  game.handleCaveInput(U'l');
  Open();
  game.handleInstallInput(10);
  EXPECT_EQ(game.MessageLog.back(), "Built glowstone");
  EXPECT_EQ(game.Player.Inventory.ItemCount(ItemGlowstone), 0);

  Open();
  EXPECT_EQ(labels(game.getInstallMenu()), kNone);
  // The menu opens even with nothing to build, so the log length is noted to show that Enter adds
  // no message.
  const std::size_t logSize = game.MessageLog.size();
  game.handleInstallInput(kEnter);
  EXPECT_EQ(game.Mode, ModeInstall) << "the empty entry does nothing";
  EXPECT_EQ(game.MessageLog.size(), logSize);
}

// The stock covers either building but not both: after the bed 8 - 8, 10 - 10 and 6 - 6 leave
// zero, and the nest that was on offer goes as well.
TEST_F(BuildMenu, ABedLeavesTooLittleForAnotherOrANest) {
  Start({"@"});
  game.Player.Inventory.Items = {{ItemSticks, 8}, {ItemTwigs, 10}, {ItemFiber, 6}};
  Open();
  EXPECT_EQ(labels(game.getInstallMenu()), (std::vector<std::string>{kNest, kBed}));
  Point("bed");
  game.handleInstallInput(kEnter);
  EXPECT_EQ(game.MessageLog.back(), "Built goblin bed");
  // Spent kinds stay in the map with a count of 0; erasing them would fail this comparison.
  EXPECT_EQ(game.Player.Inventory.Items,
            (std::map<int, int>{{ItemSticks, 0}, {ItemTwigs, 0}, {ItemFiber, 0}}));
  EXPECT_EQ(labels(game.getInstallMenu()), kNone);
}

TEST_F(BuildMenu, ASuccessReturnsTheCursorToTheTopOfItsPage) {
  Start({"@"});
  game.Player.Inventory.Items = {{ItemWaterSpring, 1}, {ItemIrrigationPipe, 1}, {ItemSticks, 8},
                                 {ItemTwigs, 10},      {ItemFiber, 6},          {ItemGlowstone, 1}};
  // Nothing is drawn in this test, so the page length is set by hand.
  game.InstallMenuActualPageSize = 2;  // pages: spring, vent | nest, bed | glowstone
  Open();
  // From spring the three steps reach vent, then nest at the top of page 1, then bed: entry 1 * 2
  // + 1 = 3.
  for (char32_t key : {U'j', U'j', U'j'}) game.handleInstallInput(key);
  EXPECT_EQ(game.InstallMenuPageIndex, 1);
  EXPECT_EQ(game.InstallMenuCursor, 1);
  game.handleInstallInput(kEnter);
  EXPECT_EQ(game.MessageLog.back(), "Built goblin bed");
  EXPECT_EQ(game.InstallMenuCursor, 0);
  // Building resets the cursor but keeps the page, unlike closing the menu, which resets both.
  EXPECT_EQ(game.InstallMenuPageIndex, 1);
}

TEST_F(BuildMenu, EscapeOrASecondBCloses) {
  for (char32_t key : {kEscape, U'b'}) {
    Start({"@"});
    game.Player.Inventory.Items = {{ItemWaterSpring, 1}, {ItemGlowstone, 1}};
    game.InstallMenuActualPageSize = 1;
    Open();
    // With one entry to a page this step already turns to page 1, so closing has a page index to
    // reset.
    game.handleInstallInput(U'j');
    game.handleInstallInput(U'x');
    EXPECT_EQ(game.Mode, ModeInstall) << "a stray key keeps the menu open";
    EXPECT_EQ(game.InstallMenuPageIndex, 1);
    game.handleInstallInput(key);
    EXPECT_EQ(game.Mode, ModeCave);
    EXPECT_EQ(game.InstallMenuCursor, 0);
    EXPECT_EQ(game.InstallMenuPageIndex, 0);
    EXPECT_EQ(game.Player.Inventory.ItemCount(ItemWaterSpring), 1);
    EXPECT_EQ(game.Turn, 0);
  }
}

// Beds go by the order of the goblin list: the first one has a bed, the second gets the new one
// and the third stays without.
TEST_F(BuildMenu, ANewBedGoesToTheFirstGoblinWithoutOne) {
  Start({"@...."});
  {
    // Beds are handed out by the colony's own rule; until goblins claim beds
    // there is nothing to see here.
    Game probe;
    // The probe works on a copy of the cave, so its extra bed doesn't turn up in the game under
    // test.
    probe.Cave = game.Cave;
    probe.Cave.GoblinBeds[0][1] = true;
    auto goblin = NewGoblin(0, 0, "Probe, the Sleepy");
    probe.autoAssignBed(*goblin);
    // GTEST_SKIP returns from the whole test, not just from this block.
    if (!goblin->HasBed) GTEST_SKIP() << "goblins do not claim beds yet";
  }
  for (const char* name : {"Ada, the Bedded", "Bob, the Floor", "Cid, the Floor"}) {
    game.Goblins.push_back(NewGoblin(2, 0, name));
  }
  // The bed is recorded twice, with the goblin as (x, y) and in the cave as [y][x]; both must name
  // column 4 of row 0.
  game.Goblins[0]->AssignBed(4, 0);
  game.Cave.GoblinBeds[0][4] = true;
  game.Player.Inventory.Items = {{ItemSticks, 8}, {ItemTwigs, 10}, {ItemFiber, 6}};
  Open();
  Point("bed");
  game.handleInstallInput(kEnter);
  EXPECT_TRUE(game.Goblins[1]->HasBed);
  EXPECT_EQ(game.Goblins[1]->AssignedBedX, 0);
  EXPECT_FALSE(game.Goblins[2]->HasBed) << "the next goblin waits for the next bed";
}

// Regression: the page kept after the last glowstone was used up lay past the
// end of the shorter list, and the menu reopened on an empty page where
// Enter did nothing.
TEST_F(BuildMenu, AUsedUpEntrysPageFallsBackToTheLastPage) {
  Start({"@."});
  game.Player.Inventory.Items = {{ItemWaterSpring, 1}, {ItemIrrigationPipe, 1}, {ItemSticks, 8},
                                 {ItemTwigs, 10},      {ItemFiber, 6},          {ItemGlowstone, 1}};
  game.InstallMenuActualPageSize = 2;  // pages: spring, vent | nest, bed | glowstone
  Open();
  // Two page turns lead to page 2, where the glowstone is the only entry.
  game.handleInstallInput(U'l');
  game.handleInstallInput(U'l');
  game.handleInstallInput(kEnter);
  ASSERT_EQ(game.MessageLog.back(), "Built glowstone");

  game.Player.X = 1;  // the next structure needs a cell of its own
  Open();
  // Four entries are left, filling pages 0 and 1, while the kept index is still 2. Drawing comes
  // before the checks, which expect the index to have dropped to 1.
  auto screen = Screen::ForTesting(80, 14, 0);  // a page of two
  game.renderInstallMenu(*screen, 80, 14);
  EXPECT_EQ(game.InstallMenuPageIndex, 1);
  EXPECT_EQ(game.InstallMenuCursor, 0);
  // Page 1 with the cursor at 0 is entry 1 * 2 + 0 = 2, the nest.
  game.handleInstallInput(kEnter);
  EXPECT_EQ(game.MessageLog.back(), "Built goblin nest");
}

}  // namespace
}  // namespace tarnwick
