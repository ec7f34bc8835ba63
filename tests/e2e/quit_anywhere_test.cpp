// Ctrl-C saves and leaves from every window and question of play, as Q does
// in play itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harness/keys.h"
#include "harness/play.h"
#include "harness/session.h"

namespace tarnwick::e2e {
namespace {

// Regression: in the help and the look cursor Ctrl-C was ignored, and after _
// or G it was read as a missing target, so only a second one left.
TEST(QuitAnywhere, CtrlCSavesAndLeavesFromEveryWindowAndQuestion) {
  struct Case {
    std::vector<std::string> keys;  // what opens the window or asks the question
    std::string shown;              // on screen once it is open
  };
  const std::vector<Case> cases = {
      {{"?"}, "=== HELP ==="},    {{"x"}, "Look: "},
      {{"_"}, "Travel to: <"},    {{"_", "."}, "Travel to: You"},
      {{"G"}, "Run which way?"},  {{"i"}, "=== INVENTORY ==="},
      {{"L"}, "MESSAGE LOG"},     {{"p"}, "SELECT PLANT TO SEED"},
      {{"S"}, "Enter save name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.back());
    Session session(TestGame());
    ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
    for (const std::string& key : c.keys) ASSERT_TRUE(session.Press(key));
    ASSERT_TRUE(session.WaitForText(c.shown)) << session.ScreenText();
    ExpectCtrlCSavesAndQuits(session);
  }
}

}  // namespace
}  // namespace tarnwick::e2e
