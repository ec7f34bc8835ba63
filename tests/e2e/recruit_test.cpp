// The colony growing through the real program: an egg laid in a nest hatches
// into a new goblin, and a wild goblin fed on its level walks home by itself
// and turns up in the cave.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "harness/play.h"
#include "harness/session.h"
#include "harness/walk.h"

namespace tarnwick::e2e {
namespace {

using namespace std::chrono_literals;

// The colours of a wild goblin and of the dark ground.
constexpr int kWildGoblinColor = 214;
constexpr int kDarkGround = 235;

// Whether a goblin of the colony shows on the map. The player may stand on it,
// and it may follow a step aside, so a few steps about are tried until it
// shows.
bool GoblinInSight(Session& session) {
  for (const char* key : {".", "h", "l", "l", "h", "j", "k", "k", "j"}) {
    if (!MapView(session).Find("g").empty()) return true;
    if (!session.Press(key, kStepQuiet)) return false;
  }
  return !MapView(session).Find("g").empty();
}

TEST(Colony, AnEggLaidInANestHatchesIntoANamedGoblin) {
  Session session(TestGame({"-items"}));
  ASSERT_TRUE(LeaveTutorial(session));
  ASSERT_TRUE(session.Press("e"));
  EXPECT_TRUE(session.Find("No nest here")) << session.ScreenText();

  // The items of the debug start craft a nest, the first thing on offer.
  ASSERT_TRUE(session.Press("b"));
  ASSERT_TRUE(session.WaitForText("Goblin Nest")) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEnter));
  ASSERT_TRUE(session.WaitForText("Built goblin nest")) << session.ScreenText();
  ASSERT_TRUE(session.Press("e"));
  ASSERT_TRUE(session.WaitForText("Placed egg in nest (60s to hatch)")) << session.ScreenText();
  ASSERT_TRUE(session.Press("e"));
  EXPECT_TRUE(session.WaitForText("seconds until hatch")) << session.ScreenText();
  EXPECT_TRUE(StatusLine(session).ends_with("Goblins: 0")) << StatusLine(session);

  // A minute of real time: the egg keeps the wall clock, not the turns.
  std::this_thread::sleep_for(59s);
  bool hatched = false;
  for (int tries = 0; tries < 40 && !hatched; ++tries) {
    ASSERT_TRUE(session.Press("e"));
    hatched = session.Find(" hatched from egg!").has_value();
    if (!hatched) std::this_thread::sleep_for(1s);
  }
  ASSERT_TRUE(hatched) << session.ScreenText();
  // "<first name>, <title> hatched from egg!"
  const auto message = session.Find(" hatched from egg!");
  const std::string line = session.Row(message->row);
  EXPECT_NE(line.find(", "), std::string::npos) << line;
  EXPECT_LT(line.find(", "), line.find(" hatched from egg!")) << line;
  EXPECT_GT(line.find(", "), 0u) << line;
  EXPECT_TRUE(StatusLine(session).ends_with("Goblins: 1")) << StatusLine(session);

  // The nest is empty again, ready for the next egg.
  ASSERT_TRUE(session.Press("e"));
  EXPECT_TRUE(session.WaitForText("Placed egg in nest (60s to hatch)")) << session.ScreenText();

  // The hatchling stood on the nest under the player.
  EXPECT_TRUE(GoblinInSight(session)) << session.ScreenText();
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(Colony, AWildGoblinFedWithFoodWalksHomeToTheCave) {
  // The smallest preset: levels of 36 by 18 that fit the screen whole, with
  // one wild goblin on level 5.
  SessionOptions options;
  options.args = {"-testmode", "ultra", "-level", "5", "-items"};
  options.rows = 40;
  options.cols = 120;
  Session session(options);
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
  ASSERT_TRUE(StatusLine(session).starts_with("Dungeon L5")) << StatusLine(session);

  // Find the wild goblin: explore toward ground never yet lit until it shows,
  // then close in; it stands and waits once the player is near.
  std::set<ScreenPos> lit;
  bool onGoblin = false;
  for (int step = 0; step < 600 && !onGoblin; ++step) {
    const MapView view(session);
    const auto player = PlayerOnScreen(session);
    ASSERT_TRUE(player) << session.ScreenText();
    for (int row = 0; row < view.Rows(); ++row) {
      for (int col = 0; col < view.Cols(); ++col) {
        if (view.Open({row, col}) && view.At({row, col})->fg != kDarkGround) lit.insert({row, col});
      }
    }
    if (session.Find("R:recruit")) {
      onGoblin = true;
      break;
    }
    const auto wild = view.Find("G", kWildGoblinColor);
    std::optional<std::string> key;
    if (!wild.empty()) {
      key = view.FirstStep(*player, wild[0]);
    } else {
      key = view.FirstStep(*player, [&](ScreenPos p) { return !lit.contains(p); });
      // Everything seen and still no goblin: it wandered behind the player.
      if (!key) lit.clear();
    }
    if (key) {
      ASSERT_TRUE(session.Press(*key, kStepQuiet));
    }
  }
  ASSERT_TRUE(onGoblin) << session.ScreenText();

  ASSERT_TRUE(session.Press("R"));
  const auto accepted = session.Find(" accepts your food and joins you!");
  ASSERT_TRUE(accepted) << session.ScreenText();
  const std::string acceptLine = session.Row(accepted->row);
  const std::string name = acceptLine.substr(0, acceptLine.find(" accepts your food"));
  ASSERT_FALSE(name.empty());
  EXPECT_TRUE(StatusLine(session).find("Food: 49") != std::string::npos) << StatusLine(session);
  EXPECT_TRUE(StatusLine(session).ends_with("Goblins: 0")) << "still on its way";

  // Follow it home: down the stairs of every level to the cave. The recruit
  // walks straight through rock and may well get there first.
  const std::string arrival = name + " arrives at your cave!";
  bool arrivalSeen = false;
  const auto watch = [&] { arrivalSeen = arrivalSeen || session.Find(arrival).has_value(); };
  for (int level = 5; level >= 1 && !StatusLine(session).starts_with("Cave"); --level) {
    ASSERT_TRUE(WalkOntoStairs(session, ">", "stairs ↓", 800, watch)) << session.ScreenText();
    ASSERT_TRUE(session.Press(">", kStepQuiet));
  }
  ASSERT_TRUE(StatusLine(session).starts_with("Cave")) << session.ScreenText();

  // Wait at home for the recruit, unless it is there already.
  for (int pass = 0; pass < 400 && !StatusLine(session).ends_with("Goblins: 1"); ++pass) {
    arrivalSeen = arrivalSeen || session.Find(arrival).has_value();
    ASSERT_TRUE(session.Press(".", kStepQuiet));
  }
  arrivalSeen = arrivalSeen || session.Find(arrival).has_value();
  EXPECT_TRUE(arrivalSeen) << session.ScreenText();
  EXPECT_TRUE(StatusLine(session).ends_with("Goblins: 1")) << StatusLine(session);

  // The newcomer shows on the cave's map.
  EXPECT_TRUE(GoblinInSight(session)) << session.ScreenText();
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

}  // namespace
}  // namespace tarnwick::e2e
