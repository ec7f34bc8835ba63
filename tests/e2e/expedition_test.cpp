// Expeditions through the real binary: a Goblin Well and the way home, an
// offering at the Dragon Shrine and the grown cave, goblins called with the
// horn following the player, and the surface at the top of the dungeon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "harness/play.h"
#include "harness/session.h"
#include "harness/walk.h"

namespace tarnwick::e2e {
namespace {

constexpr int kOrbitingGoblinColour = 226;

// A terminal on which a whole test-preset level (60 by 30) fits, so the
// camera never moves and a cell's place on the screen is its place on the map.
SessionOptions BigTestGame(std::vector<std::string> extraArgs) {
  SessionOptions options = TestGame(std::move(extraArgs));
  options.cols = 100;
  options.rows = 50;
  return options;
}

// Goblins drawn in the orbit's colour within five cells of the player.
int OrbitingNearPlayer(Session& session) {
  const auto player = PlayerOnScreen(session);
  if (!player) return 0;
  int count = 0;
  for (const ScreenPos g : MapView(session).Find("g", kOrbitingGoblinColour)) {
    if (std::abs(g.row - player->row) + std::abs(g.col - player->col) <= 5) ++count;
  }
  return count;
}

// Waits turn by turn until `want` goblins orbit in sight, at most `turns`.
// A party can settle with one goblin five cells off, where the light ends and
// it is not drawn: its step inward is held by another circling goblin. So
// every tenth turn the player steps aside and back (the destination is open
// floor all round), which stirs the party.
bool WaitForOrbit(Session& session, int want, int turns) {
  for (int turn = 0; turn < turns; ++turn) {
    if (OrbitingNearPlayer(session) >= want) return true;
    const char* key = turn % 10 != 9 ? "." : (turn / 10) % 2 == 0 ? "h" : "l";
    if (!session.Press(key, kStepQuiet)) return false;
  }
  return OrbitingNearPlayer(session) >= want;
}

TEST(Expedition, WellPlacesItsTwinInTheCaveAndTakesThePlayerHome) {
  SessionOptions options;
  options.args = {"-level", "25"};
  options.cols = 100;
  options.rows = 40;
  Session session(options);
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
  EXPECT_TRUE(StatusLine(session).starts_with("Dungeon L25 | ")) << StatusLine(session);
  EXPECT_NE(StatusLine(session).find("goblin well"), std::string::npos) << StatusLine(session);

  ASSERT_TRUE(session.Press("W"));
  ASSERT_TRUE(session.WaitForText("GOBLIN WELL - FAST TRAVEL")) << session.ScreenText();
  EXPECT_TRUE(session.Find("A Goblin Well appears in your cave near the stairs!"))
      << session.ScreenText();
  EXPECT_TRUE(session.Find("Cave (Home)"));
  EXPECT_TRUE(session.Find("Dungeon Level 1"));

  // Leaving and coming back: the list opens again on its first entry.
  ASSERT_TRUE(session.Press("j"));
  ASSERT_TRUE(session.Press(keys::kEscape));
  ASSERT_TRUE(session.WaitForText("Fast travel cancelled")) << session.ScreenText();
  EXPECT_FALSE(session.Find("GOBLIN WELL - FAST TRAVEL"));
  ASSERT_TRUE(session.Press("W"));
  ASSERT_TRUE(session.WaitForText("GOBLIN WELL - FAST TRAVEL")) << session.ScreenText();

  ASSERT_TRUE(session.Press(keys::kEnter));
  ASSERT_TRUE(session.WaitForText("Returned to cave via goblin well")) << session.ScreenText();
  EXPECT_TRUE(StatusLine(session).starts_with("Cave | ")) << StatusLine(session);

  // The twin stands beside the cave's stairs and opens the same list.
  const auto stairs = FindOnMap(session, "<");
  ASSERT_TRUE(stairs) << session.ScreenText();
  ASSERT_TRUE(WalkTo(session, *stairs)) << session.ScreenText();
  const auto twin = FindOnMap(session, "◉");
  ASSERT_TRUE(twin) << session.ScreenText();
  EXPECT_LE(std::max(std::abs(twin->row - stairs->row), std::abs(twin->col - stairs->col)), 5);
  ASSERT_TRUE(WalkTo(session, *twin)) << session.ScreenText();
  ASSERT_TRUE(session.Press("W"));
  ASSERT_TRUE(session.WaitForText("GOBLIN WELL - FAST TRAVEL")) << session.ScreenText();
  ASSERT_TRUE(session.Press("W"));
  ASSERT_TRUE(session.WaitForNoText("GOBLIN WELL - FAST TRAVEL")) << session.ScreenText();
  EXPECT_TRUE(StatusLine(session).starts_with("Cave | ")) << StatusLine(session);
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

// Regression: under a capped test preset no well could ever be used, since
// level 25 is served by the last level, which had none. The well waits there,
// as the horn does.
TEST(Expedition, UnderACappedPresetTheWellWaitsOnTheLastLevel) {
  Session session(BigTestGame({"-level", "25"}));
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
  EXPECT_NE(StatusLine(session).find("goblin well"), std::string::npos) << StatusLine(session);
  ASSERT_TRUE(session.Press("W"));
  ASSERT_TRUE(session.WaitForText("GOBLIN WELL - FAST TRAVEL")) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEnter));
  ASSERT_TRUE(session.WaitForText("Returned to cave via goblin well")) << session.ScreenText();
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(Expedition, GoldOfferedAtTheShrineGrowsTheCave) {
  Session session(BigTestGame({"-level", "1"}));
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
  const auto start = PlayerOnScreen(session);
  const auto shrine = FindOnMap(session, "Ω");
  ASSERT_TRUE(start && shrine) << session.ScreenText();

  ASSERT_TRUE(WalkTo(session, *shrine)) << session.ScreenText();
  EXPECT_NE(StatusLine(session).find("dragon shrine"), std::string::npos) << StatusLine(session);
  ASSERT_TRUE(session.Press("O"));
  ASSERT_TRUE(
      session.WaitForText("Dragon blessing received! Cave expanded to 45x30 (3 more upgrades"))
      << session.ScreenText();
  EXPECT_TRUE(StatusLine(session).ends_with("Gold: 195 | Goblins: 0")) << StatusLine(session);

  // Back down the way up, and home.
  ASSERT_TRUE(WalkTo(session, *start)) << session.ScreenText();
  ASSERT_TRUE(session.Press(">"));
  ASSERT_TRUE(session.WaitForText("You descend to your cave...")) << session.ScreenText();
  // The test preset's cave was 15 by 10; home is now the middle of 45 by 30,
  // with its wall running along the top as wide as that.
  const auto player = PlayerOnScreen(session);
  ASSERT_TRUE(player) << session.ScreenText();
  EXPECT_EQ(player->col, 22);
  EXPECT_EQ(player->row, 15);
  EXPECT_EQ(session.At(0, 44).text, "#");
  EXPECT_EQ(session.At(0, 45).text, " ");
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(Expedition, SummonedGoblinsFollowThePlayer) {
  // A full-size level (120 by 60) on a terminal that shows it whole; the
  // goblins come from the cave's middle, which on the level is mostly rock.
  SessionOptions options;
  options.args = {"-crown", "-goblins", "3", "-level", "2"};
  options.cols = 130;
  options.rows = 75;
  Session session(options);
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
  ASSERT_TRUE(session.Find("Bellowous Horn added to inventory")) << session.ScreenText();

  ASSERT_TRUE(session.Press("C"));
  ASSERT_TRUE(session.WaitForText("Called 3 goblins to your side! (-3 mana)"))
      << session.ScreenText();
  EXPECT_NE(StatusLine(session).find("Mana: 3.0"), std::string::npos) << StatusLine(session);

  // Twice off across the level into open floor, where the party has room to
  // circle in sight of the player: it comes, and it keeps up.
  for (const int leg : {1, 2}) {
    SCOPED_TRACE(leg);
    const auto from = PlayerOnScreen(session);
    ASSERT_TRUE(from);
    std::optional<ScreenPos> to;
    for (const int margin : {4, 3, 2}) {
      if (!to) to = MapView(session).OpenFloorAway(*from, 15, margin);
    }
    ASSERT_TRUE(to) << session.ScreenText();
    ASSERT_TRUE(WalkTo(session, *to)) << session.ScreenText();
    EXPECT_TRUE(WaitForOrbit(session, 3, 60)) << session.ScreenText();
  }
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(Expedition, TheSurfaceAtTheTopAndTheEntranceSealed) {
  // The test preset's levels past its cap are all its last level, so the
  // climb from the debug start is one walk to the stairs up.
  Session session(BigTestGame({"-level", "99"}));
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
  ASSERT_TRUE(WalkOntoStairs(session, "<", "stairs ↑")) << session.ScreenText();
  ASSERT_TRUE(session.Press("<"));
  ASSERT_TRUE(session.WaitForText("THE SURFACE")) << session.ScreenText();

  const auto title = session.Find("THE SURFACE");
  EXPECT_EQ(session.At(title->row, title->col).fg, 220);
  for (const char* line : {"You have ascended through one hundred levels of dungeon.",
                           "The goblins have opinions about this but will not share them.",
                           "[ j/k to choose, Enter to confirm ]"}) {
    EXPECT_TRUE(session.Find(line)) << line << "\n" << session.ScreenText();
  }
  // The longest line ran over the box's right border; the border stands.
  const std::string longestLine = "The goblins have opinions about this but will not share them.";
  const auto longest = session.Find(longestLine);
  ASSERT_TRUE(longest) << session.ScreenText();
  bool border = false;
  for (int col = longest->col + static_cast<int>(longestLine.size()); col < session.Cols(); ++col) {
    border = border || session.At(longest->row, col).text == "\u2502";
  }
  EXPECT_TRUE(border) << session.ScreenText();
  auto chosen = [&](std::string_view choice) {
    const auto at = session.Find(choice);
    return at && session.At(at->row, at->col - 2).text == ">" &&
           session.At(at->row, at->col).fg == 226;
  };
  EXPECT_TRUE(chosen("[ Seal the entrance. No more adventurers. ]")) << session.ScreenText();
  ASSERT_TRUE(session.Press("j"));
  EXPECT_TRUE(chosen("[ Leave things as they are.")) << session.ScreenText();
  EXPECT_FALSE(chosen("[ Seal the entrance. No more adventurers. ]"));
  ASSERT_TRUE(session.Press("k"));
  EXPECT_TRUE(chosen("[ Seal the entrance. No more adventurers. ]")) << session.ScreenText();

  ASSERT_TRUE(session.Press(keys::kEnter));
  ASSERT_TRUE(session.WaitForText("The dungeon entrance is sealed. No adventurers may pass."))
      << session.ScreenText();
  EXPECT_FALSE(session.Find("THE SURFACE"));
  EXPECT_TRUE(StatusLine(session).starts_with("Dungeon L100 | ")) << StatusLine(session);
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

}  // namespace
}  // namespace tarnwick::e2e
