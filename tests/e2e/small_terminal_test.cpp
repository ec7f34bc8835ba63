// Small terminals: every window fits inside the screen from the smallest size
// where play works, and below it one centred line asks for a larger terminal
// while the game waits, taking no turn, until it has room again.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "harness/play.h"
#include "harness/session.h"

namespace tarnwick::e2e {
namespace {

// Regression: at 40 by 12 the save window was cut on its left (" GAME ===",
// "ve name:") and the seed menu lost its counts.
TEST(SmallTerminal, EveryWindowFitsAtFortyByTwelve) {
  SessionOptions options = TestGame({"-items"});
  options.rows = 12;
  options.cols = 40;
  Session session(options);
  ASSERT_TRUE(session.WaitForText(kTutorialFirstLine.substr(0, 20))) << session.ScreenText();
  EXPECT_TRUE(session.Find("ESC: skip")) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEscape));
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());

  const struct {
    const char* key;
    std::vector<std::string> texts;  // each shown whole
  } windows[] = {
      {"S", {"=== SAVE GAME ===", "Enter save name:", "_", "Enter:save ESC:cancel"}},
      {"?", {"=== HELP ===", "ESC:close", "1 of "}},
      {"i", {"=== INVENTORY ===", "ESC:cancel"}},
      {"L", {"=== MESSAGE LOG", "ESC:cancel"}},
      {"p", {"=== SELECT PLANT TO SEED ===", " seeds]"}},
  };
  for (const auto& window : windows) {
    SCOPED_TRACE(window.key);
    ASSERT_TRUE(session.Press(window.key));
    for (const std::string& text : window.texts) {
      EXPECT_TRUE(session.Find(text)) << text << "\n" << session.ScreenText();
    }
    ASSERT_TRUE(session.Press(keys::kEscape));
    ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  }
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

// Where the player's "@" stands, whatever its colour (a byte offset in
// its row, enough to tell a move).
std::optional<ScreenPos> AtSign(Session& session) {
  const int status = StatusRow(session);
  for (int row = 0; row < status; ++row) {
    const auto col = session.Row(row).find('@');
    if (col != std::string::npos) return ScreenPos{row, static_cast<int>(col)};
  }
  return std::nullopt;
}

// Shrinks the terminal below the smallest size for play, types, and grows it
// again: the notice shows, no key acts, and play comes back as it was.
void WaitsForRoom(Session& session) {
  const auto player = AtSign(session);
  ASSERT_TRUE(player);
  const std::string status = StatusLine(session);

  session.Resize(10, 30);
  const std::string notice = "Too small: 30x10, needs 40x12";
  ASSERT_TRUE(session.WaitForText(notice)) << session.ScreenText();
  const auto at = session.Find(notice);
  EXPECT_EQ(at->row, 5);
  EXPECT_EQ(at->col, 0);
  EXPECT_EQ(session.ScreenText().find(kStatusMarker), std::string::npos);
  // Keys meanwhile move nobody and take no turn.
  for (const char* key : {"l", "l", "j", "."}) ASSERT_TRUE(session.Press(key));
  EXPECT_TRUE(session.Find(notice)) << session.ScreenText();

  session.Resize(24, 80);
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
  EXPECT_EQ(AtSign(session), player) << session.ScreenText();
  EXPECT_EQ(StatusLine(session), status);
  EXPECT_FALSE(session.Find(notice));

  // The smallest size where play works shows play.
  session.Resize(12, 40);
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  EXPECT_FALSE(session.Find("needs 40x12")) << session.ScreenText();
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(SmallTerminal, BelowTheSmallestSizeTheGameAsksForRoomAndWaits) {
  const struct {
    const char* name;
    std::string term;
    std::vector<std::string> env;
  } terminals[] = {
      {"256 colours", "xterm-256color", {}},
      {"8 colours", "xterm", {}},
      {"NO_COLOR", "xterm-256color", {"NO_COLOR=1"}},
      {"TERM=dumb", "dumb", {}},
  };
  for (const auto& terminal : terminals) {
    SCOPED_TRACE(terminal.name);
    SessionOptions options = TestGame();
    options.term = terminal.term;
    options.env = terminal.env;
    Session session(options);
    ASSERT_TRUE(LeaveTutorial(session));
    WaitsForRoom(session);
  }
}

// The notice was a trap: a terminal that cannot grow left only closing the
// window. Ctrl-C leaves as it does everywhere: from play after the autosave,
// from the main menu at once.
TEST(SmallTerminal, CtrlCLeavesWhileTheNoticeShows) {
  const std::string notice = "Too small: 30x10, needs 40x12";
  {
    SCOPED_TRACE("in play");
    Session session(TestGame());
    ASSERT_TRUE(LeaveTutorial(session));
    session.Resize(10, 30);
    ASSERT_TRUE(session.WaitForText(notice)) << session.ScreenText();
    ExpectCtrlCSavesAndQuits(session);
  }
  {
    SCOPED_TRACE("at the main menu");
    Session session(SessionOptions{});
    ASSERT_TRUE(session.WaitForText("> New Game")) << session.ScreenText();
    session.Resize(10, 30);
    ASSERT_TRUE(session.WaitForText(notice)) << session.ScreenText();
    // Other keys stay unread: Q does not quit from under the notice.
    ASSERT_TRUE(session.Press("Q"));
    EXPECT_TRUE(session.Running());
    session.Send("\x03");
    const auto status = session.WaitExit();
    ASSERT_TRUE(status) << session.ScreenText();
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 0);
    EXPECT_FALSE(std::filesystem::exists(session.Home().SaveDir() / "autosave.sav"));
    EXPECT_TRUE(session.TerminalRestored());
  }
}

}  // namespace
}  // namespace tarnwick::e2e
