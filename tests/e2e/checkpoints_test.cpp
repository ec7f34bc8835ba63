// The game keeps its autosave current by itself, and one game is open in one
// copy at a time: a hard kill leaves the last checkpoint on the load list, a
// second copy cannot open a game that a live copy plays, and copies sharing a
// save folder never lose each other's games.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "harness/keys.h"
#include "harness/play.h"
#include "harness/session.h"
#include "harness/walk.h"

namespace tarnwick::e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Every save renames a new file over the old one: a new inode is a new save.
std::optional<ino_t> Inode(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return st.st_ino;
}

bool WaitForNewSave(const fs::path& path, std::optional<ino_t> old) {
  const auto until = std::chrono::steady_clock::now() + kWaitTimeout;
  while (std::chrono::steady_clock::now() < until) {
    const std::optional<ino_t> now = Inode(path);
    if (now && now != old) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

int SaveFiles(const fs::path& dir) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    count += entry.path().extension() == ".sav" ? 1 : 0;
  }
  return count;
}

SessionOptions MenuIn(const TempHome& home) {
  SessionOptions options;
  options.sharedHome = &home;
  return options;
}

SessionOptions TestGameIn(const TempHome& home) {
  SessionOptions options = TestGame();
  options.sharedHome = &home;
  return options;
}

TEST(Checkpoints, AHardKillLeavesTheLevelReachedOnTheLoadList) {
  TempHome home;
  const fs::path autosave = home.SaveDir() / "autosave.sav";
  {
    SessionOptions options = TestGameIn(home);
    options.args.insert(options.args.end(), {"-seed", "4127"});
    Session game(options);
    ASSERT_TRUE(LeaveTutorial(game)) << game.ScreenText();
    // Up from the cave to level 1, then to level 2: each arrival writes a
    // checkpoint by itself. Away from the stairs < travels to them first.
    for (const char* arrived :
         {"You ascend into the dungeon...", "You ascend to dungeon level 2"}) {
      const std::optional<ino_t> before = Inode(autosave);
      for (int presses = 0; presses < 40 && !game.Find(arrived); ++presses) {
        ASSERT_TRUE(game.Press("<"));
      }
      ASSERT_TRUE(game.Find(arrived)) << game.ScreenText();
      ASSERT_TRUE(WaitForNewSave(autosave, before)) << arrived;
    }
    game.Signal(SIGKILL);
    const auto status = game.WaitExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->signal, SIGKILL);
  }
  Session next(MenuIn(home));
  ASSERT_TRUE(OpenLoadList(next)) << next.ScreenText();
  EXPECT_TRUE(next.Find("autosave - Dungeon L2, Turn ")) << next.ScreenText();
  ASSERT_TRUE(next.Press(keys::kEscape));
  next.Send("q");
  EXPECT_EQ(next.WaitExit().value_or(ExitStatus{}).code, 0);
}

TEST(OpenOnce, ASecondCopyIsRefusedUntilTheFirstIsKilled) {
  TempHome home;
  {
    Session first(TestGameIn(home));
    ASSERT_TRUE(LeaveTutorial(first)) << first.ScreenText();
    ASSERT_TRUE(first.Press("."));
    ASSERT_EQ(Quit(first).value_or(ExitStatus{}).code, 0);
  }
  Session playing(MenuIn(home));
  ASSERT_TRUE(OpenLoadList(playing)) << playing.ScreenText();
  ASSERT_TRUE(playing.Press(keys::kEnter));
  ASSERT_TRUE(playing.WaitForText(kStatusMarker)) << playing.ScreenText();

  Session second(MenuIn(home));
  ASSERT_TRUE(OpenLoadList(second)) << second.ScreenText();
  ASSERT_TRUE(second.Press(keys::kEnter));
  const std::string pid = std::to_string(playing.Pid());
  EXPECT_TRUE(second.WaitForText("\"autosave\" is open in another Tarnwick"))
      << second.ScreenText();
  EXPECT_TRUE(second.Find("kill " + pid)) << second.ScreenText();
  EXPECT_TRUE(second.Find("=== LOAD GAME ===")) << second.ScreenText();

  // A copy that was killed leaves its game free at once.
  playing.Signal(SIGKILL);
  ASSERT_TRUE(playing.WaitExit());
  ASSERT_TRUE(second.Press(keys::kEnter));
  ASSERT_TRUE(second.WaitForText(kStatusMarker)) << second.ScreenText();
  EXPECT_EQ(Quit(second).value_or(ExitStatus{}).code, 0);
}

// Regression: two games in one save folder hung up or terminated together
// lost one whole game most of the time, both copies exiting as if saved.
TEST(TwoCopies, EndedAtTheSameInstantBothKeepTheirGames) {
  const struct {
    int signal;
    std::chrono::milliseconds gap;
  } cases[] = {{SIGHUP, 0ms}, {SIGHUP, 5ms}, {SIGTERM, 0ms}, {SIGTERM, 20ms}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.signal) + " " + std::to_string(c.gap.count()) + " ms apart");
    TempHome home;
    SessionOptions options = TestGameIn(home);
    options.captureStderr = true;
    Session one(options);
    Session two(options);
    ASSERT_TRUE(LeaveTutorial(one)) << one.ScreenText();
    ASSERT_TRUE(LeaveTutorial(two)) << two.ScreenText();
    // One turn in the first game, two in the second, to tell them apart.
    ASSERT_TRUE(one.Press("."));
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(two.Press("."));
    one.Signal(c.signal);
    std::this_thread::sleep_for(c.gap);
    two.Signal(c.signal);
    for (Session* s : {&one, &two}) {
      const auto status = s->WaitExit();
      ASSERT_TRUE(status);
      EXPECT_EQ(status->code, 128 + c.signal);
      EXPECT_EQ(s->Stderr().find("failed"), std::string::npos) << s->Stderr();
    }
    Session list(MenuIn(home));
    ASSERT_TRUE(OpenLoadList(list)) << list.ScreenText();
    EXPECT_TRUE(list.Find("Cave, Turn 1, ")) << list.ScreenText();
    EXPECT_TRUE(list.Find("Cave, Turn 2, ")) << list.ScreenText();
    ASSERT_TRUE(list.Press(keys::kEscape));
    list.Send("q");
    EXPECT_TRUE(list.WaitExit());
  }
}

// Two copies playing different games in one folder: each keeps its own
// autosave, and neither moves the other's file.
TEST(TwoCopies, PlayingTwoGamesAtOnceNeverMovesTheOthersAutosave) {
  TempHome home;
  Session one(TestGameIn(home));
  ASSERT_TRUE(LeaveTutorial(one)) << one.ScreenText();
  ASSERT_TRUE(one.Press("."));
  ASSERT_EQ(Quit(one).value_or(ExitStatus{}).code, 0);
  // The first game, loaded again, plays on while a second copy plays a new one.
  Session first(MenuIn(home));
  ASSERT_TRUE(OpenLoadList(first)) << first.ScreenText();
  ASSERT_TRUE(first.Press(keys::kEnter));
  ASSERT_TRUE(first.WaitForText(kStatusMarker)) << first.ScreenText();
  Session second(TestGameIn(home));
  ASSERT_TRUE(LeaveTutorial(second)) << second.ScreenText();
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(second.Press("."));
  ASSERT_EQ(Quit(second).value_or(ExitStatus{}).code, 0);
  EXPECT_TRUE(fs::exists(home.SaveDir() / "autosave-1.sav"));
  ASSERT_TRUE(first.Press("."));
  ASSERT_EQ(Quit(first).value_or(ExitStatus{}).code, 0);
  EXPECT_EQ(SaveFiles(home.SaveDir()), 2);

  Session list(MenuIn(home));
  ASSERT_TRUE(OpenLoadList(list)) << list.ScreenText();
  EXPECT_TRUE(list.Find("autosave - Cave, Turn 2, ")) << list.ScreenText();
  EXPECT_TRUE(list.Find("autosave-1 - Cave, Turn 2, ")) << list.ScreenText();
  ASSERT_TRUE(list.Press(keys::kEscape));
  list.Send("q");
  EXPECT_TRUE(list.WaitExit());
}

// Regression: switching between two games twelve times left fourteen files.
TEST(AutosaveKeep, SwitchingBetweenTwoGamesLeavesAtMostOneKeptFileEach) {
  TempHome home;
  for (int turns : {1, 10}) {
    SessionOptions options = TestGameIn(home);
    Session game(options);
    ASSERT_TRUE(LeaveTutorial(game)) << game.ScreenText();
    for (int i = 0; i < turns; ++i) ASSERT_TRUE(game.Press(".", kStepQuiet));
    ASSERT_EQ(Quit(game).value_or(ExitStatus{}).code, 0);
  }
  // The games' turns as they stand; each switch plays one more turn.
  int other = 1;
  int current = 10;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    Session game(MenuIn(home));
    ASSERT_TRUE(OpenLoadList(game)) << game.ScreenText();
    ASSERT_TRUE(ChooseEntry(game, "Turn " + std::to_string(other) + ",")) << game.ScreenText();
    ASSERT_TRUE(game.WaitForText(kStatusMarker)) << game.ScreenText();
    ASSERT_TRUE(game.Press("."));
    ASSERT_EQ(Quit(game).value_or(ExitStatus{}).code, 0);
    std::swap(other, current);
    ++current;
    // The autosave and at most one kept file for each game.
    EXPECT_LE(SaveFiles(home.SaveDir()), 3);
  }
}

}  // namespace
}  // namespace tarnwick::e2e
