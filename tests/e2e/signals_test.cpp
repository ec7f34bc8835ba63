// Signals from outside end the game with the terminal given back.
#include <gtest/gtest.h>
#include <signal.h>

#include "harness/play.h"
#include "harness/session.h"

namespace tarnwick::e2e {
namespace {

// Each round starts a fresh game, since the signal ends it. Both states are tried because the game
// waits for a key in each.
TEST(Signals, TerminateDuringPlayRestoresTheTerminal) {
  for (bool inTutorial : {false, true}) {
    SCOPED_TRACE(inTutorial ? "in the tutorial" : "in cave play");
    Session session(TestGame());
    if (inTutorial) {
      ASSERT_TRUE(session.WaitForText(kTutorialFirstLine));
      ASSERT_TRUE(session.WaitForStill());
    } else {
      ASSERT_TRUE(LeaveTutorial(session));
    }
    session.Signal(SIGTERM);
    auto status = session.WaitExit();
    ASSERT_TRUE(status) << "the game must end on SIGTERM while waiting for a key";
    // Dying from the signal's default action would skip the program's own cleanup, so a normal
    // exit is required.
    EXPECT_TRUE(status->exited) << "killed by signal " << status->signal
                                << ": the terminal was left in raw mode";
    EXPECT_TRUE(session.OutputRestoresScreen()) << testing::PrintToString(session.RawTail());
    // The output bytes and the terminal's mode are checked separately, since restoring one does
    // not restore the other.
    EXPECT_TRUE(session.TerminalCooked());
  }
}

}  // namespace
}  // namespace tarnwick::e2e
