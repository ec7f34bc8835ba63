// The mouse where the terminal reports it: a left click on the map travels
// there and on the player's own stairs climbs, a right click names the cell,
// the wheel moves through the log, a click chooses a menu row; reports the game
// does not use are dropped whole, -mouse off asks for none, and every way out
// gives the mouse back to the terminal.
#include "harness/mouse.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "harness/keys.h"
#include "harness/play.h"
#include "harness/session.h"
#include "harness/walk.h"

namespace tarnwick::e2e {
namespace {

using namespace std::chrono_literals;

// Whether the output asked for the mouse and, after the last time it did,
// gave it back.
bool MouseGivenBack(const std::string& raw) {
  const std::size_t on = raw.rfind(mouse::kMouseOn);
  const std::size_t off = raw.rfind(mouse::kMouseOff);
  return on != std::string::npos && off != std::string::npos && off > on;
}

// Waits until the output has given the mouse back (the frame is erased just
// before); false past the bound.
bool WaitForMouseGivenBack(Session& session) {
  const auto deadline = std::chrono::steady_clock::now() + kWaitTimeout;
  while (!MouseGivenBack(session.RawOutput())) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

TEST(Mouse, AClickOnACellTravelsThereAndOnTheStairsClimbs) {
  Session session(TestGame());
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  EXPECT_NE(session.RawOutput().find(mouse::kMouseOn), std::string::npos);
  const auto start = PlayerOnScreen(session);
  ASSERT_TRUE(start);

  // Two cells up from the cave's centre: open ground.
  const ScreenPos target{start->row - 2, start->col};
  ASSERT_TRUE(session.Press(mouse::LeftClick(target)));
  EXPECT_EQ(PlayerOnScreen(session), target) << session.ScreenText();

  // The stairs up: the first click walks there, a click on them climbs.
  const auto stairs = FindOnMap(session, "<");
  ASSERT_TRUE(stairs) << session.ScreenText();
  ASSERT_TRUE(session.Press(mouse::LeftClick(*stairs)));
  EXPECT_EQ(PlayerOnScreen(session), stairs) << session.ScreenText();
  EXPECT_TRUE(StatusLine(session).starts_with("Cave | stairs ↑")) << StatusLine(session);
  ASSERT_TRUE(session.Press(mouse::LeftClick(*stairs)));
  EXPECT_TRUE(session.WaitForText("You ascend into the dungeon...")) << session.ScreenText();
  EXPECT_TRUE(StatusLine(session).starts_with("Dungeon L1")) << StatusLine(session);
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(Mouse, ARightClickNamesTheCellAndTakesNoTurn) {
  Session session(TestGame());
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  const auto start = PlayerOnScreen(session);
  ASSERT_TRUE(start);
  const std::string status = StatusLine(session);
  const struct {
    const char* name;
    ScreenPos at;
    const char* said;
  } cases[] = {
      {"the player", *start, "You, on "},
      {"the cave's corner wall", {0, 0}, "Rock wall"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(session.Press(mouse::RightClick(c.at)));
    EXPECT_TRUE(session.Find(c.said)) << session.ScreenText();
    EXPECT_EQ(PlayerOnScreen(session), start);
  }
  EXPECT_EQ(StatusLine(session), status) << "no turn was taken";
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(Mouse, TheWheelPagesTheLogAndAClickChoosesAMenuRow) {
  Session session(TestGame({"-items"}));
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  // More messages than one page of the log holds.
  ASSERT_TRUE(session.Press(std::string(40, 'f')));
  ASSERT_TRUE(session.Press("L"));
  ASSERT_TRUE(session.Find("MESSAGE LOG")) << session.ScreenText();
  const auto page = session.Find("1 of ");
  ASSERT_TRUE(page) << session.ScreenText();
  ASSERT_TRUE(session.Press(mouse::WheelDown(*page)));
  EXPECT_TRUE(session.Find("2 of ")) << session.ScreenText();
  ASSERT_TRUE(session.Press(mouse::WheelUp(*page)));
  EXPECT_TRUE(session.Find("1 of ")) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEscape));

  // The build menu: a click on its second row chooses that structure.
  ASSERT_TRUE(session.Press("b"));
  ASSERT_TRUE(session.Find("=== BUILD STRUCTURE ===")) << session.ScreenText();
  const auto second = session.Find("  b Goblin Bed");
  ASSERT_TRUE(second) << session.ScreenText();
  ASSERT_TRUE(session.Press(mouse::LeftClick(*second)));
  EXPECT_FALSE(session.Find("=== BUILD STRUCTURE ===")) << session.ScreenText();
  EXPECT_TRUE(session.Find("Built goblin bed")) << session.ScreenText();
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

// Regression: a mouse report read as keys ("[", "<", digits, "M") or cut into
// keys by the reads it arrived in.
TEST(Mouse, ReportsTheGameDoesNotUseAreDroppedWhole) {
  Session session(TestGame());
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  const auto start = PlayerOnScreen(session);
  ASSERT_TRUE(start);
  const int status = StatusRow(session);
  const ScreenPos onMap{start->row + 1, start->col + 1};
  // Releases, a drag, the middle button, the wheel over the map, clicks with
  // Shift or Ctrl, a click on the status line, the old form's release, and
  // reports too long to be real.
  const std::string unused =
      mouse::Report(0, onMap, true) + mouse::Report(32, onMap) + mouse::Report(1, onMap) +
      mouse::WheelDown(onMap) + mouse::Report(4, onMap) + mouse::Report(16, onMap) +
      mouse::LeftClick({status, 3}) + "\x1b[M#!!" + "\x1b[<" + std::string(80, '0') + ";1;1M";
  // A burst of them around two steps up, as one read.
  ASSERT_TRUE(session.Press(unused + "k" + unused + "k" + unused));
  // And one cut a byte a read, as a slow line delivers it.
  for (const char c : mouse::Report(1, onMap)) {
    session.Send(std::string(1, c));
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_TRUE(session.WaitForStill());
  EXPECT_EQ(PlayerOnScreen(session), (ScreenPos{start->row - 2, start->col}))
      << session.ScreenText();
  ASSERT_TRUE(session.Press("L"));
  EXPECT_TRUE(session.Find("(no messages)")) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEscape));
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(Mouse, OffAsksForNoMouseAndIgnoresReports) {
  Session session(TestGame({"-mouse", "off"}));
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  const auto start = PlayerOnScreen(session);
  ASSERT_TRUE(start);
  // Dropped before the game sees it: no frame answers it.
  session.Send(mouse::LeftClick({start->row - 2, start->col}));
  ASSERT_TRUE(session.WaitForStill());
  EXPECT_EQ(PlayerOnScreen(session), start) << session.ScreenText();
  EXPECT_FALSE(session.Find("Unknown key")) << session.ScreenText();
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
  for (std::string_view mode : {"\x1b[?1000", "\x1b[?1002", "\x1b[?1003", "\x1b[?1006"}) {
    EXPECT_EQ(session.RawOutput().find(mode), std::string::npos) << mode.substr(1);
  }
}

TEST(Mouse, EveryWayOutGivesTheMouseBack) {
  const struct {
    const char* name;
    std::function<void(Session&)> leave;
  } cases[] = {
      {"Q", [](Session& s) { s.Send("Q"); }},
      {"Ctrl-C", [](Session& s) { s.Send("\x03"); }},
      {"hangup", [](Session& s) { s.Signal(SIGHUP); }},
      {"terminate", [](Session& s) { s.Signal(SIGTERM); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session session(TestGame());
    ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
    c.leave(session);
    ASSERT_TRUE(session.WaitExit());
    EXPECT_TRUE(MouseGivenBack(session.RawOutput()));
    EXPECT_TRUE(session.TerminalRestored());
  }
}

// A job stops only under a shell with job control, so the game is started
// from one.
TEST(Mouse, CtrlZGivesTheMouseBackAndFgTakesItAgain) {
  SessionOptions options;
  options.program = "/bin/bash";
  options.args = {"--norc", "--noprofile", "-i"};
  options.frameEnd = "";  // the shell's prompt and echo are no frames of the game
  Session session(options);
  ASSERT_TRUE(session.WaitForText("bash-")) << session.ScreenText();
  session.Send(std::string(TARNWICK_BINARY) + " -testmode test\r");
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();

  session.Send("\x1a");
  ASSERT_TRUE(session.WaitForText("Stopped")) << session.ScreenText();
  EXPECT_TRUE(WaitForMouseGivenBack(session));

  session.Send("fg\r");
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
  EXPECT_FALSE(MouseGivenBack(session.RawOutput())) << "asked for again";
  const auto start = PlayerOnScreen(session);
  ASSERT_TRUE(start);
  ASSERT_TRUE(session.Press(mouse::LeftClick({start->row - 1, start->col})));
  EXPECT_EQ(PlayerOnScreen(session), (ScreenPos{start->row - 1, start->col}));

  session.Send("Q");
  ASSERT_TRUE(session.WaitForNoText(kStatusMarker)) << session.ScreenText();
  EXPECT_TRUE(WaitForMouseGivenBack(session));
  session.Send("exit\r");
  EXPECT_EQ(session.WaitExit().value_or(ExitStatus{}).code, 0);
}

}  // namespace
}  // namespace tarnwick::e2e
