// Starting and ending the program: the version, option errors, a direct
// start that draws and quits cleanly.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness/play.h"
#include "harness/session.h"

namespace tarnwick::e2e {
namespace {

TEST(Startup, VersionPrintsOnlyTheVersionAndNeverTouchesTheTerminal) {
  const std::vector<std::vector<std::string>> cases = {
      {"-version"},
      {"-version", "-level", "3"},
      {"-testmode", "test", "-goblins", "2", "-version"},
      {"--version"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    SessionOptions options;
    options.args = args;
    Session session(options);
    auto status = session.WaitExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 0);
    // The terminal adds the carriage return (output post-processing is on).
    EXPECT_EQ(session.RawOutput(), "1001\r\n");
    EXPECT_TRUE(session.TerminalCooked());
    EXPECT_EQ(session.BackgroundQueries(), 0);
  }
}

TEST(Startup, BadOptionPrintsErrorAndUsageOnStderr) {
  const std::vector<std::vector<std::string>> cases = {
      {"-nosuchoption"},
      {"-level", "three"},
      {"-goblins=1.5"},
      {"-testmode"},  // a text option without its value
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    SessionOptions options;
    options.args = args;
    options.captureStderr = true;
    Session session(options);
    auto status = session.WaitExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->exited);
    EXPECT_NE(status->code, 0);
    std::string err = session.Stderr();
    // The usage lists the options with their help texts.
    EXPECT_NE(err.find("Start at dungeon level (0 = normal start)"), std::string::npos) << err;
    EXPECT_NE(err.find("Print version and exit"), std::string::npos) << err;
    // Nothing happened on the terminal: no screen was opened.
    EXPECT_EQ(session.RawOutput().find("\x1b[?1049h"), std::string::npos);
    EXPECT_TRUE(session.TerminalCooked());
  }
}

TEST(Startup, DirectStartDrawsAFrameAndQuitsCleanly) {
  Session session(TestGame());
  ASSERT_TRUE(session.WaitForText(kTutorialFirstLine)) << session.ScreenText();
  EXPECT_FALSE(session.TerminalCooked()) << "the game plays in raw mode";
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  EXPECT_TRUE(session.Find(kTestModeDebugLine)) << session.ScreenText();

  auto status = Quit(session);
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  EXPECT_TRUE(session.OutputRestoresScreen()) << testing::PrintToString(session.RawTail());
  EXPECT_TRUE(session.TerminalCooked());
  EXPECT_TRUE(std::filesystem::exists(session.Home().SaveDir() / "autosave.sav"));
}

TEST(Startup, QuitFromTheTutorialNeedsEscapeFirst) {
  Session session(TestGame());
  ASSERT_TRUE(session.WaitForText(kTutorialFirstLine));
  ASSERT_TRUE(session.WaitForStill());
  // Q means nothing to the tutorial: the game goes on.
  ASSERT_TRUE(session.Press("Q"));
  EXPECT_TRUE(session.Running());
  EXPECT_TRUE(session.Find(kTutorialFirstLine));
  ASSERT_TRUE(session.Press(keys::kEscape));
  auto status = Quit(session);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->code, 0);
  EXPECT_TRUE(session.TerminalRestored());
}

}  // namespace
}  // namespace tarnwick::e2e
