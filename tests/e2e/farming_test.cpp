// Farming, building and the inventory through the real game, under the
// "test" preset: a 15 by 10 cave drawn from the top-left corner of the
// terminal, the player starting at its centre.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "harness/keys.h"
#include "harness/play.h"
#include "harness/session.h"

namespace tarnwick::e2e {
namespace {

// The ground named by the status line's tile hint ("Cave | dirt | ...").
std::string Ground(Session& session) {
  const std::string line = StatusLine(session);
  const std::string prefix = "Cave | ";
  if (!line.starts_with(prefix)) return "";
  const size_t end = line.find(" | ", prefix.size());
  return line.substr(prefix.size(), end - prefix.size());
}

// Terraforms the player's cell until it is `ground`; false if it never is.
bool TerraformTo(Session& session, const std::string& ground) {
  // Water becomes rock and rock dirt in five hits each.
  for (int hit = 0; hit < 10 && Ground(session) != ground; ++hit) {
    if (!session.Press("T")) return false;
  }
  return Ground(session) == ground;
}

struct Step {
  int dRow;
  int dCol;
};

// The keys that walk one cell by `step`, one key per axis.
std::vector<std::string> Walk(Step step) {
  std::vector<std::string> keys;
  if (step.dCol != 0) keys.emplace_back(step.dCol < 0 ? "h" : "l");
  if (step.dRow != 0) keys.emplace_back(step.dRow < 0 ? "k" : "j");
  return keys;
}

bool PressAll(Session& session, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    if (!session.Press(key)) return false;
  }
  return true;
}

// Open water waters a plant beside it on its own; turn every water cell
// around the player into rock so a new plant stays thirsty.
bool DrainAround(Session& session, ScreenPos centre) {
  for (int dRow = -1; dRow <= 1; ++dRow) {
    for (int dCol = -1; dCol <= 1; ++dCol) {
      if ((dRow == 0 && dCol == 0) ||
          session.At(centre.row + dRow, centre.col + dCol).text != "~") {
        continue;
      }
      if (!PressAll(session, Walk({dRow, dCol}))) return false;
      if (!TerraformTo(session, "stone")) return false;
      if (!PressAll(session, Walk({-dRow, -dCol}))) return false;
    }
  }
  auto player = PlayerOnScreen(session);
  return player && player->row == centre.row && player->col == centre.col;
}

TEST(Farming, SowWaterGrowAndHarvestACaveMushroom) {
  Session session(TestGame());
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  const auto spot = PlayerOnScreen(session);
  ASSERT_TRUE(spot);
  ASSERT_TRUE(DrainAround(session, *spot)) << session.ScreenText();
  ASSERT_TRUE(TerraformTo(session, "dirt")) << StatusLine(session);

  // Regression: a kind sown on the wrong ground was refused with "wrong
  // terrain", naming neither the kind the menu kept nor the ground it needs.
  ASSERT_TRUE(session.Press("p"));
  ASSERT_TRUE(session.Press("j"));
  ASSERT_TRUE(session.Press(keys::kEnter));
  EXPECT_TRUE(session.Find("Stone Lichen grows on stone")) << session.ScreenText();

  ASSERT_TRUE(session.Press("p"));
  ASSERT_TRUE(session.Find("=== SELECT PLANT TO SEED ===")) << session.ScreenText();
  ASSERT_TRUE(session.Press("k"));
  ASSERT_TRUE(session.Find("> ƒ Cave Mushroom (dirt, 20 s) [5 seeds]")) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEnter));
  EXPECT_TRUE(session.Find("Planted Cave Mushroom")) << session.ScreenText();
  EXPECT_FALSE(session.Find("SELECT PLANT TO SEED"));

  // Beside it, the plant shows a red question mark until it is watered.
  ASSERT_TRUE(session.Press("h"));
  for (int wait = 0; wait < 2; ++wait) {
    const Cell thirsty = session.At(spot->row, spot->col);
    EXPECT_EQ(thirsty.text, "?") << session.ScreenText();
    EXPECT_EQ(thirsty.fg, 196);
    ASSERT_TRUE(session.Press("."));
  }

  ASSERT_TRUE(session.Press("l"));
  ASSERT_TRUE(session.Press("w"));
  EXPECT_TRUE(session.Find("Watered plant")) << session.ScreenText();
  // Standing on it, looking tells the seconds it still needs, as the status
  // line's tile hint does where the terminal is wide enough.
  ASSERT_TRUE(session.Press("x"));
  EXPECT_TRUE(session.Find("Look: You, on dirt + growing Cave Mushroom (about "))
      << session.ScreenText();
  ASSERT_TRUE(session.Press("x"));
  ASSERT_TRUE(session.Press("h"));
  EXPECT_EQ(session.At(spot->row, spot->col).text, "·") << session.ScreenText();
  // Looked at, it tells about how many seconds it still needs.
  ASSERT_TRUE(session.Press("x"));
  ASSERT_TRUE(session.Press("l"));
  EXPECT_TRUE(session.Find("Look: Growing Cave Mushroom on dirt, grown in about "))
      << session.ScreenText();
  ASSERT_TRUE(session.Press("x"));

  // The mushroom grows by the wall clock (some sixteen seconds in spring);
  // each key press lets the game see the time that has passed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (session.At(spot->row, spot->col).text != "ƒ" &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_TRUE(session.Press("."));
  }
  const Cell grown = session.At(spot->row, spot->col);
  ASSERT_EQ(grown.text, "ƒ") << session.ScreenText();
  EXPECT_EQ(grown.fg, 179);

  ASSERT_TRUE(session.Press("l"));
  ASSERT_TRUE(session.Press("H"));
  EXPECT_TRUE(session.Find("Harvested 3 Cave Mushroom")) << session.ScreenText();
  EXPECT_TRUE(session.Find("| Food: 3 |")) << StatusLine(session);
  ASSERT_TRUE(session.Press("h"));
  EXPECT_EQ(session.At(spot->row, spot->col).text, ",") << "bare dirt again";
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(Farming, BuildingFromTheDebugStock) {
  // Ten glowstones and enough sticks, twigs and fiber for two beds.
  Session session(TestGame({"-items"}));
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  const std::string nest = "n Goblin Nest - Craft (3 sticks, 5 twigs, 2 fiber)";
  const std::string bed = "b Goblin Bed - Craft (8 sticks, 10 twigs, 6 fiber)";
  const std::string glowstone = "+ Glowstone - Provides light (6 tile radius) [";

  ASSERT_TRUE(session.Press("b"));
  ASSERT_TRUE(session.Find("=== BUILD STRUCTURE ===")) << session.ScreenText();
  const auto first = session.Find("> " + nest);
  ASSERT_TRUE(first) << session.ScreenText();
  EXPECT_TRUE(session.Find("  " + bed));
  EXPECT_TRUE(session.Find("  " + glowstone + "10]"));

  ASSERT_TRUE(PressAll(session, {"j", "j", "\r"}));
  EXPECT_TRUE(session.Find("Built glowstone")) << session.ScreenText();
  EXPECT_FALSE(session.Find("BUILD STRUCTURE")) << "a build closes the menu";

  // The menu reopens on its first row, one glowstone fewer. One structure
  // per cell: a second glowstone, or a bed, on the glowstone is refused, costs
  // nothing, and the menu stays.
  const std::string taken = "Something is already built here";
  ASSERT_TRUE(session.Press("b"));
  EXPECT_TRUE(session.Find("> " + nest)) << session.ScreenText();
  EXPECT_TRUE(session.Find("  " + glowstone + "9]")) << session.ScreenText();
  ASSERT_TRUE(PressAll(session, {"j", "j", " "}));
  EXPECT_TRUE(session.Find(taken)) << session.ScreenText();
  EXPECT_TRUE(session.Find("> " + glowstone + "9]")) << session.ScreenText();
  ASSERT_TRUE(PressAll(session, {"k", "\r"}));
  EXPECT_TRUE(session.Find("> " + bed)) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEscape));

  // Regression: a bed on a bed said "Built goblin bed" and took the sticks,
  // twigs and fiber while no second bed stood. Two beds on two cells use up
  // the sticks; the one tried between them on the first bed costs nothing.
  for (int built = 0; built < 2; ++built) {
    ASSERT_TRUE(PressAll(session, {"l", "b", "j", "\r"}));
    EXPECT_TRUE(session.Find("Built goblin bed")) << session.ScreenText();
    EXPECT_FALSE(session.Find("BUILD STRUCTURE"));
    if (built == 0) {
      ASSERT_TRUE(PressAll(session, {"b", "j", "\r"}));
      EXPECT_TRUE(session.Find(taken)) << session.ScreenText();
      EXPECT_TRUE(session.Find("> " + bed)) << session.ScreenText();
      ASSERT_TRUE(session.Press(keys::kEscape));
    }
  }
  ASSERT_TRUE(session.Press("b"));
  EXPECT_TRUE(session.Find("> " + nest)) << session.ScreenText();
  EXPECT_TRUE(session.Find("  " + glowstone + "9]")) << session.ScreenText();
  EXPECT_FALSE(session.Find(bed)) << session.ScreenText();
  ASSERT_TRUE(session.Press("b"));
  EXPECT_FALSE(session.Find("BUILD STRUCTURE")) << "a second b closes the menu";
  EXPECT_TRUE(session.Find(kStatusMarker));
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(Farming, TheInventoryOfANewGame) {
  SessionOptions options = TestGame({"-seed", "4127"});
  options.rows = 60;  // tall enough for every row on one page
  Session session(options);
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  ASSERT_TRUE(session.Press("i"));
  const auto title = session.Find("=== INVENTORY ===");
  ASSERT_TRUE(title) << session.ScreenText();
  const std::vector<std::string> rows = {
      "> === Resources ===",
      "    Food: 0",
      "    Mana: 0.0",
      "    Gold: 0",
      "    Seed: 4127",
      "",
      "  === Seeds ===",
      "    Cave Mushroom: 5",
      "    Stone Lichen: 3",
      "    Cave Algae: 2",
      "",
      "  === Crops ===",
      "    (no crops)",
      "",
      "  === Items ===",
      "    (no items)",
      "",
      "  === Tools ===",
      "    Watering Can",
      "",
      "  === Weapons ===",
      "    Player: none",
      "",
      "  === Goblins ===",
      "    (no goblins)",
      "",
  };
  auto listed = [&] {
    std::vector<std::string> out;
    for (size_t i = 0; i < rows.size(); ++i) {
      const std::string line = session.Row(title->row + 2 + static_cast<int>(i));
      out.push_back(line.size() > static_cast<size_t>(title->col)
                        ? line.substr(static_cast<size_t>(title->col))
                        : "");
    }
    return out;
  };
  EXPECT_EQ(listed(), rows) << session.ScreenText();
  // Regression: the footer offered "Enter:choose", though Enter chooses nothing.
  EXPECT_TRUE(session.Find("jk:select ESC:cancel")) << session.ScreenText();
  EXPECT_FALSE(session.Find("Enter:choose")) << session.ScreenText();

  // Reading only: Enter changes nothing.
  ASSERT_TRUE(session.Press(keys::kEnter));
  EXPECT_EQ(listed(), rows) << session.ScreenText();
  ASSERT_TRUE(session.Press("i"));
  EXPECT_FALSE(session.Find("INVENTORY"));
  EXPECT_TRUE(session.Find(kStatusMarker));
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

}  // namespace
}  // namespace tarnwick::e2e
