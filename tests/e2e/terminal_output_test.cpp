// What the game does with its terminal: keys typed while it starts are kept,
// an output that is no terminal ends it at once, Ctrl-L paints the screen
// again, and text from files never reaches the terminal as commands.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "harness/keys.h"
#include "harness/play.h"
#include "harness/session.h"
#include "harness/spawn.h"
#include "harness/temp_home.h"

namespace tarnwick::e2e {
namespace {

using namespace std::chrono_literals;

// Regression: two keys typed in separate reads while the start-up probe waited
// for the terminal reached the game as one key.
TEST(TerminalOutput, KeysTypedWhileTheGameStartsAllReachIt) {
  SessionOptions options = TestGame();
  // A terminal that answers nothing: the probe waits its whole 150 ms.
  options.background = Background::Silent;
  options.answerDeviceAttributes = false;
  Session session(options);
  const auto deadline = std::chrono::steady_clock::now() + kWaitTimeout;
  while (session.BackgroundQueries() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_EQ(session.BackgroundQueries(), 1);
  session.Send(" ");  // the tutorial's next page, twice
  std::this_thread::sleep_for(30ms);
  session.Send(" ");
  ASSERT_TRUE(session.WaitForText("The mountain stirs.")) << session.ScreenText();
  EXPECT_TRUE(session.Find("○ ○ ●")) << session.ScreenText();
}

// The game with its standard output a pipe, the way `tarnwick | head -c 20`
// runs it; the test plays `head`.
class PipedGame {
 public:
  PipedGame() {
    program_ = SpawnInTerminal(TARNWICK_BINARY, {"-testmode", "test"}, home_.Path(), 24, 80,
                               /*captureStderr=*/false, /*pipeStdout=*/true);
  }
  ~PipedGame() {
    if (program_.pid > 0 && !exited_) {
      kill(program_.pid, SIGKILL);
      waitpid(program_.pid, nullptr, 0);
    }
    for (int fd : {program_.master, program_.slave, program_.stdoutPipe}) {
      if (fd >= 0) close(fd);
    }
  }

  // Reads the pipe until `done` holds for what came through; false past the bound.
  template <class Done>
  bool ReadUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + kWaitTimeout;
    while (!done(output_)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pollfd in{program_.stdoutPipe, POLLIN, 0};
      if (poll(&in, 1, 20) <= 0) continue;
      char buf[4096];
      const ssize_t n = read(program_.stdoutPipe, buf, sizeof buf);
      if (n <= 0) return false;
      output_.append(buf, static_cast<std::size_t>(n));
    }
    return true;
  }

  // The exit code, or -1 when the game did not exit by itself in time (or was
  // killed by a signal).
  int WaitExit() {
    const auto deadline = std::chrono::steady_clock::now() + kWaitTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(program_.pid, &status, WNOHANG) == program_.pid) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(10ms);
    }
    return -1;
  }

  bool TerminalCooked() const {
    termios mode{};
    return tcgetattr(program_.slave, &mode) == 0 && (mode.c_lflag & ICANON) &&
           (mode.c_lflag & ECHO);
  }

  bool Autosaved() const { return std::filesystem::exists(home_.SaveDir() / "autosave.sav"); }

 private:
  TempHome home_;
  SpawnedProgram program_;
  std::string output_;
  bool exited_ = false;
};

// Regression: with its output redirected (`tarnwick > f`, keys from the
// terminal) the game ran unseen and wrote its screen into the file. Like a
// keyboard that is no terminal, an output that is none ends the game at once:
// one line on standard error, status 1, nothing written, the terminal as it was.
TEST(TerminalOutput, AnOutputThatIsNoTerminalEndsTheGameAtOnce) {
  {
    SCOPED_TRACE("a pipe, as in tarnwick | head -c 20");
    PipedGame game;
    EXPECT_EQ(game.WaitExit(), 1);
    EXPECT_FALSE(game.ReadUntil([](const std::string& out) { return !out.empty(); }))
        << "nothing comes through the pipe";
    EXPECT_TRUE(game.TerminalCooked());
    EXPECT_FALSE(game.Autosaved());
  }
  {
    SCOPED_TRACE("a file, as in tarnwick > f");
    TempHome home;
    const std::filesystem::path file = home.Path() / "screen.txt";
    SpawnedProgram program = SpawnInTerminal(
        "/bin/sh",
        {"-c", std::string("exec ") + TARNWICK_BINARY + " -testmode test > " + file.string()},
        home.Path(), 24, 80, /*captureStderr=*/true);
    ASSERT_GT(program.pid, 0);
    std::string err;
    const auto deadline = std::chrono::steady_clock::now() + kWaitTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd in{program.stderrPipe, POLLIN, 0};
      if (poll(&in, 1, 20) <= 0) continue;
      char buf[512];
      const ssize_t n = read(program.stderrPipe, buf, sizeof buf);
      if (n <= 0) break;
      err.append(buf, static_cast<std::size_t>(n));
    }
    int status = 0;
    pid_t ended = waitpid(program.pid, &status, WNOHANG);
    while (ended == 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(10ms);
      ended = waitpid(program.pid, &status, WNOHANG);
    }
    if (ended != program.pid) {
      kill(program.pid, SIGKILL);
      waitpid(program.pid, nullptr, 0);
    }
    ASSERT_EQ(ended, program.pid) << "the game did not end by itself";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(err, "Failed to create screen: standard output is not a terminal\n");
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    termios mode{};
    ASSERT_EQ(tcgetattr(program.slave, &mode), 0);
    EXPECT_TRUE((mode.c_lflag & ICANON) && (mode.c_lflag & ECHO));
    for (int fd : {program.master, program.slave, program.stderrPipe}) close(fd);
  }
}

TEST(TerminalOutput, CtrlLPaintsTheScreenAgainAndTakesNoTurn) {
  Session session(TestGame());
  ASSERT_TRUE(LeaveTutorial(session));
  const std::string screen = session.ScreenText();
  const std::string status = StatusLine(session);
  const std::size_t before = session.RawOutput().size();
  ASSERT_TRUE(session.Press("\x0c"));
  const std::string sent = session.RawOutput().substr(before);
  EXPECT_NE(sent.find("\x1b[2J"), std::string::npos) << testing::PrintToString(sent);
  EXPECT_NE(sent.find(kStatusMarker), std::string::npos) << "the status line is sent again";
  EXPECT_EQ(session.ScreenText(), screen);
  EXPECT_EQ(StatusLine(session), status);
}

// Regression: text from the save folder reached the terminal raw; a file name
// holding a window-title sequence retitled the player's window.
TEST(TerminalOutput, ControlCharactersInFileNamesAreShownNotObeyed) {
  SessionOptions options;
  options.saves = {{"\x1b]0;pwned\x07.sav", "not a save"}};
  Session session(options);
  ASSERT_TRUE(OpenLoadList(session)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForText("␛]0;pwned␇ (corrupted)")) << session.ScreenText();
  EXPECT_EQ(session.RawOutput().find("\x1b]0;"), std::string::npos);
  EXPECT_EQ(session.RawOutput().find('\x07'), std::string::npos);
}

// Regression: in 256-colour mode hints, footers and messages went out as
// palette indices 8, 11 and 15, which terminal themes repaint (under a dark
// theme 8 is the background itself).
TEST(TerminalOutput, NoColourAThemeCanRepaintIn256ColourMode) {
  Session session(TestGame({"-items"}));
  ASSERT_TRUE(session.WaitForText(kTutorialFirstLine));
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  // The windows with footers, headings and selected rows, and a message.
  for (std::string_view key : {"?", "\x1b", "L", "\x1b", "i", "\x1b", "b", "\x1b", "f"}) {
    ASSERT_TRUE(session.Press(key));
  }
  ASSERT_TRUE(Quit(session));
  const std::string raw = session.RawOutput();
  const std::regex colour("\x1b\\[[34]8;5;([0-9]+)m");
  int sent = 0;
  for (auto it = std::sregex_iterator(raw.begin(), raw.end(), colour); it != std::sregex_iterator();
       ++it) {
    ++sent;
    EXPECT_GE(std::stoi((*it)[1]), 16) << (*it)[0].str().substr(1);
  }
  EXPECT_GT(sent, 0);
  // The fixed equivalents of the hint lines' grey and the white of text.
  EXPECT_NE(raw.find("\x1b[38;5;244m"), std::string::npos);
  EXPECT_NE(raw.find("\x1b[38;5;231m"), std::string::npos);
}

// Regression: an option's bad value reached standard error raw, so an escape
// sequence in it retitled the window or coloured the shell.
TEST(TerminalOutput, ControlCharactersInAnOptionsValueReachStandardErrorEscaped) {
  const struct {
    std::vector<std::string> args;
    const char* shown;
  } cases[] = {
      {{"-seed", "\x1b]0;pwned\x07"}, "␛]0;pwned␇"},
      {{"-colors", "\x1b[31mred"}, "␛[31mred"},
      {{"-\x1b[2Jflag"}, "␛[2Jflag"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    SessionOptions options;
    options.args = c.args;
    options.captureStderr = true;
    Session session(options);
    const auto status = session.WaitExit();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 2);
    const std::string err = session.Stderr();
    EXPECT_NE(err.find(c.shown), std::string::npos) << err;
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << testing::PrintToString(err);
    EXPECT_EQ(err.find('\x07'), std::string::npos) << testing::PrintToString(err);
  }
}

// Regression: under GNU screen's default (no alternate screen) the last frame
// stayed on the terminal after Q and the prompt landed after its last message.
TEST(TerminalOutput, LeavingClearsTheFrameBeforeLeavingTheAlternateScreen) {
  Session session(TestGame());
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  const std::size_t before = session.RawOutput().size();
  ASSERT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
  const std::string after = session.RawOutput().substr(before);
  const std::size_t leave = after.rfind("\x1b[?1049l");
  ASSERT_NE(leave, std::string::npos) << testing::PrintToString(after);
  const std::size_t erase = after.rfind("\x1b[2J", leave);
  ASSERT_NE(erase, std::string::npos) << testing::PrintToString(after);
  // Erased in the terminal's own colours, the cursor put at the top.
  EXPECT_EQ(after.substr(erase - 4, 4), "\x1b[0m") << testing::PrintToString(after);
  EXPECT_EQ(after.substr(erase + 4, 3), "\x1b[H") << testing::PrintToString(after);
  EXPECT_TRUE(session.TerminalRestored());
}

}  // namespace
}  // namespace tarnwick::e2e
