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

struct OptionCase {
  std::vector<std::string> args;
  const char* error;  // the parser's complaint, the first line on standard error
};

// Regressions: huge -goblins and -level values exhausted memory, -level 150
// was taken though the dungeon ends at 100, and a stray word ended the options
// silently (the words after it unread, or the main menu opened).
TEST(Startup, BadOptionPrintsErrorAndUsageOnStderr) {
  const OptionCase cases[] = {
      {{"-nosuchoption"}, "flag provided but not defined: -nosuchoption"},
      {{"-level", "three"}, "invalid value \"three\" for flag -level: parse error"},
      {{"-goblins=1.5"}, "invalid value \"1.5\" for flag -goblins: parse error"},
      {{"-testmode"}, "flag needs an argument: -testmode"},
      {{"-level", "101"}, "invalid value \"101\" for flag -level: accepted values are 0 to 100"},
      {{"-level", "2147483647"},
       "invalid value \"2147483647\" for flag -level: accepted values are 0 to 100"},
      {{"-level", "-5"}, "invalid value \"-5\" for flag -level: accepted values are 0 to 100"},
      {{"-goblins", "2147483647"},
       "invalid value \"2147483647\" for flag -goblins: accepted values are 0 to 100"},
      {{"-goblins=101"}, "invalid value \"101\" for flag -goblins: accepted values are 0 to 100"},
      {{"stray", "-level", "3"}, "unexpected argument: stray"},
      {{"-level", "3", "x", "-bogus"}, "unexpected argument: x"},
      {{"-level", "3", "--", "-bogus"}, "unexpected argument: -bogus"},
      // An unknown preset name started a normal game with status 0.
      {{"-testmode", "bogus"},
       "invalid value \"bogus\" for flag -testmode: accepted values are fast, test, ultra and "
       "normal"},
      {{"-seed", "-1"},
       "invalid value \"-1\" for flag -seed: accepted values are 0 to 9223372036854775807"},
      {{"-seed=9223372036854775808"},
       "invalid value \"9223372036854775808\" for flag -seed: accepted values are 0 to "
       "9223372036854775807"},
      {{"-seed", "12ab"},
       "invalid value \"12ab\" for flag -seed: accepted values are 0 to 9223372036854775807"},
  };
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    SessionOptions options;
    options.args = c.args;
    options.captureStderr = true;
    Session session(options);
    auto status = session.WaitExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 2);
    std::string err = session.Stderr();
    EXPECT_TRUE(err.starts_with(std::string(c.error) + "\nUsage of ")) << err;
    // The usage lists the options with their help texts and the bounds.
    EXPECT_NE(err.find("Start at dungeon level (0 = normal start)"), std::string::npos) << err;
    EXPECT_NE(err.find("Print version and exit"), std::string::npos) << err;
    EXPECT_NE(err.find("(accepted values are 0 to 100)"), std::string::npos) << err;
    // Nothing happened on the terminal: no screen was opened.
    EXPECT_EQ(session.RawOutput().find("\x1b[?1049h"), std::string::npos);
    EXPECT_TRUE(session.TerminalCooked());
  }
}

TEST(Startup, OptionsAtTheEndsOfTheirRangesStartTheGame) {
  struct StartCase {
    std::vector<std::string> args;
    const char* shown;
  };
  const StartCase cases[] = {
      {{"-level", "0"}, "> New Game"},
      {{"-level=100", "-testmode", "test"}, "Dungeon L100 | "},
      {{"-goblins", "100", "-testmode", "test"}, kTutorialFirstLine.data()},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    SessionOptions options;
    options.args = c.args;
    options.cols = 120;
    Session session(options);
    ASSERT_TRUE(session.WaitForText(c.shown)) << session.ScreenText();
    ASSERT_TRUE(session.WaitForStill());
    EXPECT_TRUE(session.Running());
  }
}

// Regression: "normal", the full-size preset's own name, was refused with
// status 2 once unknown names were; scripts name it for a direct start.
TEST(Startup, TestmodeNormalStartsAFullSizeGameDirectly) {
  struct StartCase {
    std::vector<std::string> args;
    const char* shown;
  };
  const StartCase cases[] = {
      {{"-testmode", "normal"}, kTutorialFirstLine.data()},
      {{"-testmode", "normal", "-level", "3"}, "Dungeon L3 | "},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    SessionOptions options;
    options.args = c.args;
    options.cols = 130;
    Session session(options);
    ASSERT_TRUE(session.WaitForText(c.shown)) << session.ScreenText();
    ASSERT_TRUE(session.WaitForStill());
    EXPECT_FALSE(session.Find("TEST MODE")) << session.ScreenText();
    if (c.args.size() > 2) {
      // A level of full size, 120 columns, every cell of it drawn.
      EXPECT_NE(session.At(0, 119).text, "") << session.ScreenText();
      EXPECT_EQ(session.At(0, 120).text.find_first_not_of(' '), std::string::npos)
          << session.ScreenText();
    } else {
      ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
      EXPECT_TRUE(StatusLine(session).starts_with("Cave | ")) << session.ScreenText();
    }
    EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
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
