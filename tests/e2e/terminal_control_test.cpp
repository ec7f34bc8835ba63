// The terminal conventions every full-screen program keeps: a resize is drawn
// at once, Ctrl-L repaints at the current size, Ctrl-C leaves after saving the
// way Q does, and Ctrl-Z stops the game like a shell job until `fg`.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "harness/keys.h"
#include "harness/play.h"
#include "harness/session.h"

namespace tarnwick::e2e {
namespace {

// The status row of a cave frame `rows` high: the status area's four rows end
// one row above the bottom.
int StatusRowFor(int rows) {
  return rows - 4;
}

// Waits until the status line is drawn on `row`; false past the bound.
bool WaitForStatusRow(Session& session, int row) {
  const auto deadline = std::chrono::steady_clock::now() + kWaitTimeout;
  while (StatusRow(session) != row) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return session.WaitForStill();
}

// Regression: a resized terminal kept the old frame until the next key; Ctrl-L
// then painted the old size again, without its status line.
TEST(TerminalControl, AResizeIsDrawnAtOnceWithoutAKey) {
  SessionOptions options = TestGame();
  options.rows = 30;
  options.cols = 100;
  Session session(options);
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  ASSERT_EQ(StatusRow(session), StatusRowFor(30)) << session.ScreenText();
  const std::string status = StatusLine(session);

  session.Resize(24, 80);
  ASSERT_TRUE(WaitForStatusRow(session, StatusRowFor(24))) << session.ScreenText();
  EXPECT_EQ(StatusLine(session), status.substr(0, 80)) << "no turn was taken";

  ASSERT_TRUE(session.Press("\x0c"));
  EXPECT_EQ(StatusRow(session), StatusRowFor(24)) << session.ScreenText();
  EXPECT_EQ(StatusLine(session), status.substr(0, 80));
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

// Regression: in raw mode Ctrl-C arrived as a plain key and was ignored.
TEST(TerminalControl, CtrlCSavesAndEndsTheGameLikeQ) {
  for (bool inTutorial : {false, true}) {
    SCOPED_TRACE(inTutorial ? "in the tutorial" : "in cave play");
    Session session(TestGame());
    if (inTutorial) {
      ASSERT_TRUE(session.WaitForText(kTutorialFirstLine));
      ASSERT_TRUE(session.WaitForStill());
    } else {
      ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
    }
    ExpectCtrlCSavesAndQuits(session);
  }
}

// Regression: Ctrl-Z arrived as a plain key and did nothing. A job stops only
// under a shell with job control, so the game is started from one.
TEST(TerminalControl, CtrlZStopsTheGameAndFgBringsItBack) {
  SessionOptions options;
  options.program = "/bin/bash";
  options.args = {"--norc", "--noprofile", "-i"};
  // The shell's prompt and echo are no frames of the game.
  options.frameEnd = "";
  Session session(options);
  ASSERT_TRUE(session.WaitForText("bash-")) << session.ScreenText();
  session.Send(std::string(TARNWICK_BINARY) + " -testmode test\r");
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  const std::string status = StatusLine(session);
  ASSERT_FALSE(status.empty());

  session.Send("\x1a");
  ASSERT_TRUE(session.WaitForText("Stopped")) << session.ScreenText();
  EXPECT_FALSE(session.Find(kStatusMarker)) << "the shell has its screen back";

  session.Send("fg\r");
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
  EXPECT_EQ(StatusLine(session), status) << "repainted whole, and no turn was taken";
  EXPECT_TRUE(PlayerOnScreen(session)) << session.ScreenText();

  // The game plays on, and leaves for the shell's prompt.
  session.Send("Q");
  ASSERT_TRUE(session.WaitForNoText(kStatusMarker)) << session.ScreenText();
  session.Send("exit\r");
  const auto exit = session.WaitExit();
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->code, 0);
}

}  // namespace
}  // namespace tarnwick::e2e
