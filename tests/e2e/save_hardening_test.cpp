// Saves that were forged, damaged, interrupted or replaced by something that
// is no file at all, met by the real program: each loads and draws, or is
// refused with an error, and nothing ever hangs or writes outside the save
// folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "harness/play.h"
#include "harness/session.h"
#include "unit/forged_saves.h"
#include "world/random.h"

namespace tarnwick::e2e {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bytes of a save of a fresh game in cave play, changed by `forge` after
// the game was made; the summary shown by the load list follows the game.
std::string ForgedSave(const std::function<void(Game&)>& forge) {
  rng::Seed(7);
  Game game = NewGame();
  game.Mode = ModeCave;
  forge(game);
  return testing::SaveBytesOf(game);
}

// Ends a game in play with Q and expects a clean exit.
void ExpectQuitCleanly(Session& session) {
  auto status = Quit(session);
  ASSERT_TRUE(status) << "Q must end the game";
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  EXPECT_TRUE(session.TerminalRestored());
}

struct LoadedCase {
  const char* what;
  std::function<void(Game&)> forge;
  std::string shown;  // on screen once the loaded game is drawn
  // Keys and checks after the first frame, ending in play.
  std::function<void(Session&)> then;
};

// Regressions: a prompt name from the file wrote $HOME/pwned.sav; a message
// log page out of range crashed the first frame, and so did a far-off camera.
TEST(SaveHardening, ForgedSavesLoadAndDrawInsideTheirBounds) {
  const LoadedCase cases[] = {
      {"prompt open with a name leading out of the folder", testing::ForgeNameOutOfTheFolder,
       ".....pwned_",
       [](Session& s) {
         ASSERT_TRUE(s.Find("=== SAVE GAME ===")) << s.ScreenText();
         ASSERT_TRUE(s.Press(keys::kEnter));
         EXPECT_TRUE(s.WaitForText("Saved as: .....pwned.sav")) << s.ScreenText();
         EXPECT_TRUE(fs::is_regular_file(s.Home().SaveDir() / ".....pwned.sav"));
         EXPECT_FALSE(fs::exists(s.Home().Path() / "pwned.sav"));
         EXPECT_FALSE(fs::exists(s.Home().Path() / ".config" / "pwned.sav"));
       }},
      {"message log far past its last page", testing::ForgeMessageLogPastItsEnd,
       "=== MESSAGE LOG ===", [](Session& s) { ASSERT_TRUE(s.Press(keys::kEscape)); }},
      {"inventory with a page of no size and a cursor far below it",
       testing::ForgeInventoryPageOfNoSize,
       "=== INVENTORY ===", [](Session& s) { ASSERT_TRUE(s.Press(keys::kEscape)); }},
      {"camera and player far off the grid", testing::ForgeCameraAndPlayerFarOff,
       std::string(kStatusMarker),
       [](Session& s) { EXPECT_TRUE(PlayerOnScreen(s)) << s.ScreenText(); }},
  };
  for (const LoadedCase& c : cases) {
    SCOPED_TRACE(c.what);
    SessionOptions options;
    options.saves = {{"forged.sav", ForgedSave(c.forge)}};
    Session session(options);
    ASSERT_TRUE(OpenLoadList(session)) << session.ScreenText();
    ASSERT_TRUE(session.Press(keys::kEnter));
    ASSERT_TRUE(session.WaitForText(c.shown)) << session.ScreenText();
    ASSERT_TRUE(session.WaitForStill());
    ASSERT_TRUE(session.Running());
    c.then(session);
    ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
    ExpectQuitCleanly(session);
  }
}

// Regression: a save with the turn at 2,147,483,647 made the first turn a
// signed overflow (the sanitizer build stopped there; the release build
// played on with a negative turn and saved it), and a weapon's attack showed
// as "ATK: 2147483647".
TEST(SaveHardening, ASaveWithCountersAtTheirEdgesPlaysOn) {
  SessionOptions options;
  options.saves = {{"edge.sav", ForgedSave(testing::ForgeCountersAtTheirEdges)}};
  Session session(options);
  ASSERT_TRUE(OpenLoadList(session)) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEnter));
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  EXPECT_TRUE(session.Find("Food: 1000000000 ")) << session.ScreenText();
  ASSERT_TRUE(session.Press("."));  // a turn
  ASSERT_TRUE(session.Press("i"));
  ASSERT_TRUE(session.WaitForText("=== INVENTORY ===")) << session.ScreenText();
  for (int page = 0; page < 10 && !session.Find("Storage:"); ++page) {
    ASSERT_TRUE(session.Press("l"));
  }
  EXPECT_TRUE(session.Find("Storage: Dagger (ATK: 9)")) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEscape));
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  ExpectQuitCleanly(session);
  const Loaded<SaveData> saved =
      DecodeSaveFile(ReadFile(session.Home().SaveDir() / "autosave.sav"));
  ASSERT_EQ(saved.error, "");
  EXPECT_EQ(saved.value->TurnNumber, 1'000'000'001);
}

struct SpecialCase {
  const char* what;
  std::function<bool(const fs::path&)> make;
  bool regular;  // a regular file, only too large to be a save
};

// Regressions: saving over a pipe hung for good, and so did Q over a pipe
// named autosave.sav; a link to /dev/zero grew memory until abort; a 100 GB
// sparse file aborted the game before its main menu on every start.
TEST(SaveHardening, SpecialFilesUnderASaveNameAreRefusedWithoutHanging) {
  const SpecialCase cases[] = {
      {"pipe", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, false},
      {"link to /dev/zero",
       [](const fs::path& p) { return ::symlink("/dev/zero", p.c_str()) == 0; }, false},
      {"folder", [](const fs::path& p) { return fs::create_directory(p); }, false},
      {"sparse file of 100 GB",
       [](const fs::path& p) {
         const int fd = ::open(p.c_str(), O_CREAT | O_WRONLY, 0644);
         const bool made = fd >= 0 && ::ftruncate(fd, off_t{100} << 30) == 0;
         if (fd >= 0) ::close(fd);
         return made;
       },
       true},
  };
  for (const SpecialCase& c : cases) {
    SCOPED_TRACE(c.what);
    SessionOptions options;
    options.cols = 132;  // room for the whole error with the folder's path
    options.captureStderr = true;
    options.prepareSaveDir = [&c](const fs::path& dir) {
      for (const char* name : {"odd.sav", "autosave.sav"}) ASSERT_TRUE(c.make(dir / name));
    };
    Session session(options);
    const fs::path dir = session.Home().SaveDir();
    const auto kindBefore = fs::symlink_status(dir / "autosave.sav").type();

    ASSERT_TRUE(session.WaitForText("> New Game")) << session.ScreenText();
    ASSERT_TRUE(session.WaitForStill());
    if (c.regular) {
      // Listed as saves that cannot be read, without reading them.
      ASSERT_TRUE(OpenLoadList(session)) << session.ScreenText();
      EXPECT_TRUE(session.Find("odd (corrupted)")) << session.ScreenText();
      EXPECT_TRUE(session.Find("autosave (corrupted)")) << session.ScreenText();
      ASSERT_TRUE(session.Press(keys::kEscape));
    } else {
      EXPECT_FALSE(session.Find("Load Game")) << "no save files at all";
    }
    ASSERT_TRUE(session.Press(keys::kEnter));
    ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();

    ASSERT_TRUE(session.Press("S"));
    for (char key : std::string("odd")) ASSERT_TRUE(session.Press(std::string(1, key)));
    ASSERT_TRUE(session.Press(keys::kEnter));
    if (c.regular) {
      // A regular file is a save's to replace, however large.
      EXPECT_TRUE(session.WaitForText("Saved as: odd.sav")) << session.ScreenText();
      EXPECT_LT(fs::file_size(dir / "odd.sav"), std::uintmax_t{1} << 30);
    } else {
      const std::string error =
          "Save failed: " + (dir / "odd.sav").string() + ": not a regular file";
      EXPECT_TRUE(session.WaitForText(error)) << session.ScreenText();
      EXPECT_EQ(fs::symlink_status(dir / "odd.sav").type(), kindBefore);
    }

    if (c.regular) {
      ExpectQuitCleanly(session);
    } else {
      // Q still ends the game, but says on the restored terminal that the
      // game was not kept, and exits with a failure.
      auto status = Quit(session);
      ASSERT_TRUE(status) << "Q must end the game";
      EXPECT_TRUE(status->exited);
      EXPECT_EQ(status->code, 1);
      EXPECT_TRUE(session.TerminalRestored());
      const std::string error =
          "Autosave failed: " + (dir / "autosave.sav").string() + ": not a regular file";
      EXPECT_NE(session.Stderr().find(error), std::string::npos) << session.Stderr();
      EXPECT_EQ(fs::symlink_status(dir / "autosave.sav").type(), kindBefore);
    }
  }
}

// Regression: with a pipe as autosave.sav, a hangup never ended the game.
TEST(SaveHardening, HangupWithAPipeAsTheAutosaveStillEndsTheGame) {
  SessionOptions options = TestGame();
  options.prepareSaveDir = [](const fs::path& dir) {
    ASSERT_EQ(::mkfifo((dir / "autosave.sav").c_str(), 0644), 0);
  };
  Session session(options);
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  session.Signal(SIGHUP);
  auto status = session.WaitExit();
  ASSERT_TRUE(status) << "the hangup must end the game";
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 128 + SIGHUP);
  EXPECT_TRUE(session.TerminalRestored());
  EXPECT_TRUE(fs::is_fifo(session.Home().SaveDir() / "autosave.sav"));
}

// Regression: 525 interrupted saves left 105 temporary files behind.
TEST(SaveHardening, LeftoversOfKilledSavesGoWithTheNextSave) {
  const char* leftovers[] = {".autosave.sav.tmp-AbC123", ".farm.sav.tmp-x1y2z3"};
  SessionOptions options = TestGame();
  options.prepareSaveDir = [&leftovers](const fs::path& dir) {
    for (const char* name : leftovers) {
      std::ofstream(dir / name) << "half a save";
      // Written an hour ago by a game that died.
      const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
      fs::last_write_time(dir / name, hourAgo);
    }
  };
  Session session(options);
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  const fs::path dir = session.Home().SaveDir();
  for (const char* name : leftovers) ASSERT_TRUE(fs::exists(dir / name)) << name;
  ExpectQuitCleanly(session);
  for (const char* name : leftovers) EXPECT_FALSE(fs::exists(dir / name)) << name;
  EXPECT_TRUE(fs::is_regular_file(dir / "autosave.sav"));
}

// Regression: a file named ".sav" was listed as ".sav", though a name longer
// than three characters loses its extension.
TEST(SaveHardening, AFileNamedDotSavIsListedWithAnEmptyName) {
  SessionOptions options;
  options.saves = {{".sav", ForgedSave([](Game& g) { g.Turn = 5; })}};
  Session session(options);
  ASSERT_TRUE(OpenLoadList(session)) << session.ScreenText();
  auto label = session.Find(" - Cave, Turn 5, 0 goblins");
  ASSERT_TRUE(label) << session.ScreenText();
  EXPECT_EQ(session.Row(label->row).find(".sav"), std::string::npos) << session.Row(label->row);
  ASSERT_TRUE(session.Press(keys::kEnter));
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  ExpectQuitCleanly(session);
}

// Regression: a hangup while a direct start probed the terminal replaced the
// autosave of a real game with an untouched new one.
TEST(SaveHardening, HangupDuringTheStartupProbeKeepsThePreviousAutosave) {
  const std::string previous = ForgedSave([](Game& g) { g.Turn = 9; });
  // The hangup must land in the probe's wait, before the first frame; a busy
  // machine may deliver it late, so a few tries are allowed.
  bool hungUpInProbe = false;
  for (int attempt = 0; attempt < 3 && !hungUpInProbe; ++attempt) {
    SessionOptions options = TestGame();
    options.saves = {{"autosave.sav", previous}};
    // A terminal that never answers keeps the probe waiting its full time.
    options.background = Background::Silent;
    options.answerDeviceAttributes = false;
    Session session(options);
    const auto deadline = std::chrono::steady_clock::now() + kWaitTimeout;
    while (session.BackgroundQueries() == 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GT(session.BackgroundQueries(), 0);
    session.Signal(SIGHUP);
    auto status = session.WaitExit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 128 + SIGHUP);
    EXPECT_TRUE(session.TerminalRestored());
    const std::string after = ReadFile(session.Home().SaveDir() / "autosave.sav");
    hungUpInProbe = session.RawOutput().find("The stone hums") == std::string::npos;
    // A game shown to the player is saved on a hangup; one never shown is not.
    if (hungUpInProbe) {
      EXPECT_EQ(after, previous) << "attempt " << attempt;
    } else {
      EXPECT_NE(after, previous) << "attempt " << attempt;
    }
  }
  EXPECT_TRUE(hungUpInProbe) << "the hangup never arrived during the probe";
}

}  // namespace
}  // namespace tarnwick::e2e
