// An autosave never replaces the autosave of another game: quitting a new
// game, whichever way, keeps the long game's autosave under a name of its own.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "harness/play.h"
#include "harness/session.h"

namespace tarnwick::e2e {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The autosave of a game with a few turns behind it.
std::string LongGameAutosave() {
  Session session(TestGame());
  EXPECT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(session.Press("."));
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
  return ReadFile(session.Home().SaveDir() / "autosave.sav");
}

// Regression: New Game, Escape, Q (or a hangup, a terminate, Ctrl-C) wiped
// the autosave of the game played before.
TEST(AutosaveKeep, ANewGameNeverWipesTheLastGamesAutosave) {
  const std::string longGame = LongGameAutosave();
  ASSERT_FALSE(longGame.empty());
  const struct {
    const char* name;
    int signal;  // 0: a key ends the game
    const char* key;
  } endings[] = {
      {"Q", 0, "Q"}, {"Ctrl-C", 0, "\x03"}, {"hangup", SIGHUP, ""}, {"terminate", SIGTERM, ""}};
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.name);
    SessionOptions options;
    options.saves = {{"autosave.sav", longGame}};
    std::string kept;
    {
      Session session(options);
      ASSERT_TRUE(session.WaitForText("Load Game (1 save)")) << session.ScreenText();
      ASSERT_TRUE(session.WaitForStill());
      ASSERT_TRUE(session.Press(keys::kEnter));
      ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
      if (ending.signal != 0) {
        session.Signal(ending.signal);
      } else {
        session.Send(ending.key);
      }
      ASSERT_TRUE(session.WaitExit());
      kept = ReadFile(session.Home().SaveDir() / "autosave-1.sav");
      EXPECT_NE(ReadFile(session.Home().SaveDir() / "autosave.sav"), longGame);
      options.saves = {{"autosave.sav", ReadFile(session.Home().SaveDir() / "autosave.sav")},
                       {"autosave-1.sav", kept}};
    }
    EXPECT_EQ(kept, longGame);
    if (ending.signal != 0) continue;
    // The load list shows the kept game with its place and turn.
    Session session(options);
    ASSERT_TRUE(OpenLoadList(session)) << session.ScreenText();
    EXPECT_TRUE(session.Find("autosave-1 - Cave, Turn 3, 0 goblins")) << session.ScreenText();
    EXPECT_TRUE(session.Find("autosave - Cave, Turn 0, 0 goblins")) << session.ScreenText();
    ASSERT_TRUE(session.Press(keys::kEscape));
    session.Send("q");
    EXPECT_TRUE(session.WaitExit());
  }
}

TEST(AutosaveKeep, TheSameGamesAutosaveIsReplaced) {
  const std::string longGame = LongGameAutosave();
  SessionOptions options;
  options.saves = {{"autosave.sav", longGame}};
  Session session(options);
  ASSERT_TRUE(OpenLoadList(session)) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEnter));
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  ASSERT_TRUE(session.Press("."));
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
  EXPECT_FALSE(std::filesystem::exists(session.Home().SaveDir() / "autosave-1.sav"));
  EXPECT_NE(ReadFile(session.Home().SaveDir() / "autosave.sav"), longGame);
}

}  // namespace
}  // namespace tarnwick::e2e
