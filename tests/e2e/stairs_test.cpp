// Climbing from the cave into the dungeon and back, and a debug start on a
// chosen level.
#include <gtest/gtest.h>

#include "harness/play.h"
#include "harness/session.h"

namespace tarnwick::e2e {
namespace {

TEST(Stairs, FromANewGameUpToLevelOneAndBack) {
  Session session(TestGame());
  ASSERT_TRUE(LeaveTutorial(session));
  // The way up lies on the player's row, to the right.
  ASSERT_TRUE(session.Press(">"));
  EXPECT_TRUE(session.Find("No stairs here")) << "the cave's stairs only lead up";
  int steps = 0;
  while (!StatusLine(session).starts_with("Cave | stairs ↑") && steps < 14) {
    ASSERT_TRUE(session.Press("l"));
    ++steps;
  }
  ASSERT_TRUE(StatusLine(session).starts_with("Cave | stairs ↑")) << session.ScreenText();
  EXPECT_TRUE(session.Find("<>:stairs"));

  ASSERT_TRUE(session.Press("<"));
  ASSERT_TRUE(session.WaitForText("You ascend into the dungeon...")) << session.ScreenText();
  // On 80 columns the tile hint gives way so the counts stay whole.
  EXPECT_TRUE(StatusLine(session).starts_with("Dungeon L1 | stai")) << StatusLine(session);
  EXPECT_TRUE(StatusLine(session).ends_with("Gold: 0 | Goblins: 0")) << StatusLine(session);
  EXPECT_TRUE(session.Find(".:wait"));

  ASSERT_TRUE(session.Press(">"));
  ASSERT_TRUE(session.WaitForText("You descend to your cave...")) << session.ScreenText();
  EXPECT_TRUE(StatusLine(session).starts_with("Cave | ")) << StatusLine(session);
  auto player = PlayerOnScreen(session);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->row, 5) << "back at the cave's centre, not on its stairs";
  EXPECT_EQ(player->col, 7);
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(Stairs, DebugStartOnLevelThree) {
  SessionOptions options;
  options.args = {"-level", "3"};
  options.cols = 100;  // the status line is longer than 80 columns here
  Session session(options);
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
  EXPECT_FALSE(session.Find(kTutorialFirstLine)) << "a start on a level skips the tutorial";
  EXPECT_FALSE(session.Find("TEST MODE")) << "no preset, no debug line";

  const std::string status = StatusLine(session);
  EXPECT_TRUE(status.starts_with("Dungeon L3 | stairs ↓")) << status;
  EXPECT_TRUE(status.ends_with(" | Season: Spring | Food: 0 | Mana: 6.5 | Gold: 260 | Goblins: 0"))
      << status;
  auto activated = session.Find("DEBUG MODE ACTIVATED!");
  auto started = session.Find("Started at dungeon level 3");
  ASSERT_TRUE(activated && started) << session.ScreenText();
  EXPECT_EQ(started->row, activated->row + 1);
  EXPECT_GT(activated->row, StatusRow(session));

  // Down one level and straight back up by the stairs one arrives on.
  ASSERT_TRUE(session.Press(">"));
  ASSERT_TRUE(session.WaitForText("You descend to dungeon level 2")) << session.ScreenText();
  EXPECT_TRUE(StatusLine(session).starts_with("Dungeon L2 | stairs ↑")) << StatusLine(session);
  ASSERT_TRUE(session.Press("<"));
  ASSERT_TRUE(session.WaitForText("You ascend to dungeon level 3")) << session.ScreenText();
  EXPECT_TRUE(StatusLine(session).starts_with("Dungeon L3 | stairs ↓")) << StatusLine(session);
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

}  // namespace
}  // namespace tarnwick::e2e
