// The colony through the real game: goblins of a debug start line up beside
// the player and go to work, and the player pauses and resumes them. Under
// the "test" preset the 15 by 10 cave is drawn from the top-left corner, the
// player at its centre (column 7, row 5).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/play.h"
#include "harness/session.h"

namespace tarnwick::e2e {
namespace {

constexpr int kCaveRows = 10;
constexpr int kCaveCols = 15;
constexpr int kColorIdleGoblin = 46;
constexpr int kColorPausedGoblin = 220;

struct Drawn {
  ScreenPos pos;
  int fg;
};

std::vector<Drawn> GoblinsOnMap(Session& session) {
  std::vector<Drawn> out;
  for (int row = 0; row < kCaveRows; ++row) {
    for (int col = 0; col < kCaveCols; ++col) {
      const Cell cell = session.At(row, col);
      if (cell.text == "g") out.push_back({{row, col}, cell.fg.value_or(-1)});
    }
  }
  return out;
}

// A goblin's job done, as the message line says it.
bool SomeoneWorked(Session& session) {
  return session.Find(" planted ") || session.Find(" watered ") || session.Find(" harvested ") ||
         session.Find(" placed glowstone");
}

// Presses a key that does nothing (Escape with nothing open; an unknown key
// would add its own line) until a goblin's job shows, at most 40 times.
bool PressUntilWorkShows(Session& session) {
  for (int press = 0; press < 40; ++press) {
    if (!session.Press(keys::kEscape)) return false;
    if (SomeoneWorked(session)) return true;
  }
  return false;
}

TEST(Colony, DebugGoblinsStandSideBySideAndGoToWork) {
  Session session(TestGame({"-goblins", "3"}));
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  EXPECT_TRUE(StatusLine(session).ends_with(" | Goblins: 3")) << StatusLine(session);

  // The first goblin shares the player's start cell, under the "@"; the
  // other two stand right of it, rested and choosing their first jobs.
  const auto player = PlayerOnScreen(session);
  ASSERT_TRUE(player) << session.ScreenText();
  EXPECT_EQ(player->row, 5);
  EXPECT_EQ(player->col, 7);
  for (const int col : {8, 9}) {
    EXPECT_EQ(session.At(5, col).text, "g") << session.ScreenText();
    EXPECT_EQ(session.At(5, col).fg, kColorIdleGoblin);
  }

  EXPECT_TRUE(PressUntilWorkShows(session)) << session.ScreenText();
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(Colony, PauseAndResume) {
  Session session(TestGame({"-goblins", "3"}));
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();

  ASSERT_TRUE(session.Press("P"));
  ASSERT_TRUE(session.WaitForText("Goblins paused")) << session.ScreenText();
  const std::vector<Drawn> paused = GoblinsOnMap(session);
  ASSERT_EQ(paused.size(), 2u) << session.ScreenText();
  for (const Drawn& g : paused) EXPECT_EQ(g.fg, kColorPausedGoblin);
  // Paused goblins stay where they stood.
  for (int press = 0; press < 5; ++press) ASSERT_TRUE(session.Press(keys::kEscape));
  const std::vector<Drawn> later = GoblinsOnMap(session);
  ASSERT_EQ(later.size(), paused.size()) << session.ScreenText();
  for (std::size_t i = 0; i < later.size(); ++i) {
    EXPECT_EQ(later[i].pos.row, paused[i].pos.row);
    EXPECT_EQ(later[i].pos.col, paused[i].pos.col);
  }
  EXPECT_FALSE(SomeoneWorked(session)) << session.ScreenText();

  ASSERT_TRUE(session.Press("P"));
  ASSERT_TRUE(session.WaitForText("Goblins resumed work")) << session.ScreenText();
  for (const Drawn& g : GoblinsOnMap(session)) EXPECT_NE(g.fg, kColorPausedGoblin);
  EXPECT_TRUE(PressUntilWorkShows(session)) << session.ScreenText();
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(Colony, NothingToPauseWithoutGoblins) {
  Session session(TestGame());
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  ASSERT_TRUE(session.Press("P"));
  EXPECT_TRUE(session.WaitForText("No goblins to pause")) << session.ScreenText();
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

}  // namespace
}  // namespace tarnwick::e2e
