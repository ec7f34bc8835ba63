// Nothing hidden from the player: long messages read whole in the log, a
// goblin's detail line names the whole trinket it seeks, the inventory lists
// the tools carried, the colony shows in the dark of its own cave, and the
// surface's story reads whole on the smallest terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "harness/keys.h"
#include "harness/play.h"
#include "harness/session.h"
#include "harness/walk.h"
#include "support/surface_story.h"
#include "world/trinket.h"

namespace tarnwick::e2e {
namespace {

constexpr int kUnlitGoblinColour = 241;

std::string Trimmed(std::string text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The offering's message is 76 columns: cut in a 100-column log before.
TEST(WholeTexts, ALongOfferingMessageReadsWholeInTheLog) {
  SessionOptions options = TestGame({"-level", "1"});
  options.cols = 100;
  options.rows = 50;
  Session session(options);
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
  const auto shrine = FindOnMap(session, "Ω");
  ASSERT_TRUE(shrine) << session.ScreenText();
  ASSERT_TRUE(WalkTo(session, *shrine)) << session.ScreenText();
  ASSERT_TRUE(session.Press("O"));
  ASSERT_TRUE(session.WaitForText("Dragon blessing received!")) << session.ScreenText();

  ASSERT_TRUE(session.Press("L"));
  ASSERT_TRUE(session.WaitForText("=== MESSAGE LOG ===")) << session.ScreenText();
  // The newest message, selected, runs on into the next row, indented.
  const auto first =
      session.Find("> Dragon blessing received! Cave expanded to 45x30 (3 more upgrades");
  ASSERT_TRUE(first) << session.ScreenText();
  // Read cell by cell: the map left of the log may hold glyphs of several bytes.
  std::string next;
  for (int col = first->col; col < first->col + 14; ++col)
    next += session.At(first->row + 1, col).text;
  EXPECT_EQ(next, "    available)") << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEscape));
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

// The detail was cut at the box ("| seeks: a feather from a bla").
TEST(WholeTexts, TheGoblinDetailNamesTheWholeTrinket) {
  Session session(TestGame({"-goblins", "3"}));
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  ASSERT_TRUE(session.Press("i"));
  ASSERT_TRUE(session.WaitForText("=== INVENTORY ===")) << session.ScreenText();

  // The inventory takes the screen's height: its 72 by 20 box at (4, 2)
  // keeps the detail on rows 17 and 18.
  auto detail = [&] {
    std::string text;
    for (const int row : {17, 18}) {
      std::string line;
      for (int col = 6; col < 74; ++col) line += session.At(row, col).text;
      line = Trimmed(line);
      if (line.empty()) continue;
      text += (text.empty() ? "" : " ") + line;
    }
    return text;
  };
  auto seeksWholeTrinket = [](const std::string& text) {
    for (int kind = 0; kind < TrinketCount; ++kind) {
      if (text.ends_with(" | seeks: " + TrinketData[kind].Name)) return true;
    }
    return false;
  };

  int presses = 0;
  while (detail().find("| seeks:") == std::string::npos && presses++ < 60) {
    ASSERT_TRUE(session.Press("j"));
  }
  for (int goblin = 0; goblin < 3; ++goblin) {
    EXPECT_TRUE(seeksWholeTrinket(detail())) << detail() << "\n" << session.ScreenText();
    ASSERT_TRUE(session.Press("j"));
  }
  ASSERT_TRUE(session.Press(keys::kEscape));
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

// At 200 by 60 goblin names were cut ("Thomas, who carri...") with room to
// spare: the inventory takes the room the screen has.
TEST(WholeTexts, GoblinNamesReadWholeInAWideInventory) {
  SessionOptions options = TestGame({"-goblins", "8"});
  options.cols = 200;
  options.rows = 60;
  Session session(options);
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  ASSERT_TRUE(session.Press("i"));
  ASSERT_TRUE(session.WaitForText("=== INVENTORY ===")) << session.ScreenText();
  // The selected goblin's whole name, from its detail under the list.
  auto selectedName = [&]() -> std::string {
    const auto seeks = session.Find(" | seeks: ");
    if (!seeks) return {};
    const std::string row = session.Row(seeks->row);
    const size_t end = row.find(" | seeks: ");
    const size_t start = row.rfind("  ", end);
    return start == std::string::npos ? std::string() : Trimmed(row.substr(start, end - start));
  };
  for (int presses = 0; selectedName().empty() && presses < 60; ++presses) {
    ASSERT_TRUE(session.Press("j"));
  }
  for (int goblin = 0; goblin < 8; ++goblin) {
    const std::string name = selectedName();
    ASSERT_FALSE(name.empty()) << session.ScreenText();
    // Its row in the list: the name whole, then its energy.
    EXPECT_TRUE(session.Find(">   " + name + " ")) << name << "\n" << session.ScreenText();
    ASSERT_TRUE(session.Press("j"));
  }
  ASSERT_TRUE(session.Press(keys::kEscape));
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

// After -crown the inventory said only "(no items)".
TEST(WholeTexts, TheHornAndTheCompassAreInTheInventory) {
  SessionOptions options = TestGame({"-crown", "-compass"});
  options.rows = 50;  // one page holds the whole list
  Session session(options);
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  ASSERT_TRUE(session.Press("i"));
  ASSERT_TRUE(session.WaitForText("=== Tools ===")) << session.ScreenText();
  const auto compass = session.Find("    Compass");
  const auto horn = session.Find("    The Bellowous Horn");
  ASSERT_TRUE(compass && horn) << session.ScreenText();
  EXPECT_EQ(horn->row, compass->row + 1);

  // Each says what it does when chosen.
  for (int press = 0; press < 40 && !session.Find(">   Compass"); ++press) {
    ASSERT_TRUE(session.Press("j"));
  }
  EXPECT_TRUE(session.Find("Reveals stairs on every dungeon level")) << session.ScreenText();
  ASSERT_TRUE(session.Press("j"));
  EXPECT_TRUE(session.Find("Call goblins from the cave to your side")) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEscape));
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

// Goblins in unlit parts of their own cave could not be seen at all. In a
// full-size cave (30 by 20, shown whole on 30 rows) they start in a row from
// its middle, most of them beyond the glowstones by the stairs.
TEST(WholeTexts, FiveGoblinsAreDrawnInTheDarkOfTheCave) {
  SessionOptions options;
  options.args = {"-goblins", "5"};
  options.rows = 30;
  Session session(options);
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  // Paused goblins stay where they stand while the player walks off.
  ASSERT_TRUE(session.Press("P"));
  ASSERT_TRUE(session.WaitForText("Goblins paused")) << session.ScreenText();
  const auto start = PlayerOnScreen(session);
  ASSERT_TRUE(start) << session.ScreenText();
  std::vector<ScreenPos> goblins = MapView(session).Find("g");
  goblins.push_back(*start);  // the first one stands under the player

  // The open cell farthest from every goblin: the player's light (five
  // cells) reaches none of them from there.
  const MapView map(session);
  std::optional<ScreenPos> away;
  int best = 0;
  for (int row = 0; row < map.Rows(); ++row) {
    for (int col = 0; col < map.Cols(); ++col) {
      const ScreenPos p{row, col};
      if (!map.Open(p)) continue;
      int nearest = 1000;
      for (const ScreenPos g : goblins) {
        nearest = std::min(nearest, std::abs(g.row - row) + std::abs(g.col - col));
      }
      if (nearest > best) {
        best = nearest;
        away = p;
      }
    }
  }
  ASSERT_TRUE(away && best >= 5) << session.ScreenText();
  ASSERT_TRUE(WalkTo(session, *away)) << session.ScreenText();

  const std::vector<ScreenPos> drawn = MapView(session).Find("g");
  EXPECT_EQ(drawn.size(), 5u) << session.ScreenText();
  EXPECT_FALSE(MapView(session).Find("g", kUnlitGoblinColour).empty()) << session.ScreenText();
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

// At 40 by 12 the surface's story was cut at the box ("You have ascended
// through one hundred levels of d…") and its later lines left out, and the
// choices ended in "…". Now the story scrolls with the page keys, every word
// whole, and both choices read whole on every page.
TEST(WholeTexts, TheSurfaceReadsWholeAtFortyByTwelve) {
  SessionOptions options = TestGame({"-level", "99", "-seed", "4127"});
  options.rows = 50;
  options.cols = 100;
  Session session(options);
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
  ASSERT_TRUE(WalkOntoStairs(session, "<", "stairs \u2191")) << session.ScreenText();
  ASSERT_TRUE(session.Press("<"));
  ASSERT_TRUE(session.WaitForText("THE SURFACE")) << session.ScreenText();
  session.Resize(12, 40);
  ASSERT_TRUE(session.WaitForStill());
  ASSERT_TRUE(session.WaitForText("\u25BC more \u00B7 h/l to scroll")) << session.ScreenText();

  // The words read inside the box on every page, the page key pressed after
  // each until no more is below.
  std::vector<std::string> seen;
  const std::string border = "\u2502";
  for (int page = 0; page < 60; ++page) {
    const std::vector<std::string> rows = ScreenRows(session);
    EXPECT_TRUE(ReadsWhole(rows, "> [ Seal the entrance. No more adventurers. ]"))
        << session.ScreenText();
    EXPECT_TRUE(ReadsWhole(rows, "[ Leave things as they are. ]")) << session.ScreenText();
    for (const std::string& row : rows) {
      const size_t left = row.find(border);
      const size_t right = row.rfind(border);
      if (left == std::string::npos || right == left) continue;
      const std::string inside = row.substr(left + border.size(), right - left - border.size());
      EXPECT_EQ(inside.find("\u2026"), std::string::npos) << session.ScreenText();
      for (std::string& word : WordsOf(inside)) seen.push_back(std::move(word));
    }
    if (!session.Find("\u25BC")) break;
    ASSERT_TRUE(session.Press("l"));
  }
  EXPECT_TRUE(session.Find("\u25B2 more")) << session.ScreenText();
  for (const std::string& word : SurfaceStoryWords()) {
    EXPECT_NE(std::find(seen.begin(), seen.end(), word), seen.end()) << word;
  }

  // Back to the first page; Escape still leaves without a choice.
  for (int page = 0; page < 60 && session.Find("\u25B2"); ++page) {
    ASSERT_TRUE(session.Press("h"));
  }
  EXPECT_TRUE(session.Find("You have ascended through one")) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEscape));
  ASSERT_TRUE(session.WaitForNoText("THE SURFACE")) << session.ScreenText();
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

}  // namespace
}  // namespace tarnwick::e2e
