// The screen on a real pseudo-terminal: what reaches the terminal at start-up and
// at close, the background probe against a terminal that answers late or not at
// all, keys typed during the probe, and every way out restoring the terminal.
// Each case runs the screen in a child process whose terminal the test plays.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "ui/named_keys.h"
#include "ui/screen.h"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;

// The alternate screen, the hidden cursor, an erase, the mouse, the probe.
constexpr std::string_view kStartup =
    "\x1b[?1049h\x1b[?25l\x1b[2J\x1b[H\x1b[?1000h\x1b[?1006h\x1b]11;?\x1b\\\x1b[c";
// The frame erased (where there is no alternate screen it would stay), the
// mouse given back, the cursor shown, the alternate screen left.
constexpr std::string_view kRestore =
    "\x1b[0m\x1b[2J\x1b[H\x1b[?1006l\x1b[?1000l\x1b[?25h\x1b[?1049l";
constexpr int kWaitMs = 5000;

// Lines the child sends back over a pipe of its own (its standard output is the
// terminal under test).
void Report(int fd, const std::string& line) {
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t n = ::write(fd, text.data(), text.size());
}

std::string KeyLine(const KeyResult& k) {
  return k.ok() ? "key " + std::to_string(k.key) : "err " + k.err;
}

class PtyChild {
 public:
  explicit PtyChild(const std::function<void(int report)>& body) {
    int fds[2];
    if (::pipe(fds) != 0) std::abort();
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 24;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      ::close(fds[0]);
      body(fds[1]);
      _exit(0);
    }
    ::close(fds[1]);
    reports_ = fds[0];
  }
  ~PtyChild() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
    ::close(reports_);
  }

  // Everything the child has written to its terminal so far.
  const std::string& Output() const { return output_; }

  bool WaitOutput(std::string_view needle, std::size_t from = 0) {
    return Pump([&] { return output_.find(needle, from) != std::string::npos; });
  }

  // The next line the child reported, or "timeout".
  std::string WaitReport() {
    std::string line = "timeout";
    Pump([&] {
      const std::size_t end = reportText_.find('\n');
      if (end == std::string::npos) return false;
      line = reportText_.substr(0, end);
      reportText_.erase(0, end + 1);
      return true;
    });
    return line;
  }

  void Type(std::string_view bytes) {
    [[maybe_unused]] const ssize_t n = ::write(master_, bytes.data(), bytes.size());
  }

  void HangUp() {
    ::close(master_);
    master_ = -1;
  }

  int Wait() {
    int status = 0;
    while (true) {
      Pump([] { return false; }, 20);
      const pid_t done = ::waitpid(pid_, &status, WNOHANG);
      if (done == pid_) break;
    }
    reaped_ = true;
    return status;
  }

  pid_t Pid() const { return pid_; }
  int Master() const { return master_; }

 private:
  bool Pump(const std::function<bool()>& done, int budgetMs = kWaitMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pollfd fds[2] = {{reports_, POLLIN, 0}, {master_, POLLIN, 0}};
      if (::poll(fds, master_ >= 0 ? 2 : 1, 20) <= 0) continue;
      char buf[4096];
      if (fds[0].revents & POLLIN) {
        const ssize_t n = ::read(reports_, buf, sizeof buf);
        if (n > 0) reportText_.append(buf, static_cast<std::size_t>(n));
      }
      if (master_ >= 0 && (fds[1].revents & POLLIN)) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) output_.append(buf, static_cast<std::size_t>(n));
      }
    }
    return true;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  int reports_ = -1;
  bool reaped_ = false;
  std::string output_;
  std::string reportText_;
};

// Opens a screen, reports its canvas, then reports `keys` key reads and closes.
void OpenReadAndClose(int report, int keys) {
  NewScreenResult opened = NewScreen();
  if (!opened.screen) {
    Report(report, "open failed " + opened.err);
    return;
  }
  Report(report, "canvas " + std::to_string(opened.screen->CanvasBg()));
  for (int i = 0; i < keys; ++i) Report(report, KeyLine(opened.screen->GetKey()));
  opened.screen->Close();
  opened.screen->Close();  // a second close changes nothing
  termios mode{};
  tcgetattr(STDIN_FILENO, &mode);
  Report(report, (mode.c_lflag & ICANON) && (mode.c_lflag & ECHO) ? "cooked" : "still raw");
}

TEST(ScreenOnTerminal, LightAnswerGivesACanvasAndTheKeyTypedMeanwhileIsKept) {
  PtyChild child([](int report) { OpenReadAndClose(report, 2); });
  ASSERT_TRUE(child.WaitOutput(kStartup)) << child.Output();
  child.Type("j");
  std::this_thread::sleep_for(10ms);
  child.Type("\x1b]11;rgb:ffff/ffff/ffff\x1b\\");
  EXPECT_EQ(child.WaitReport(), "canvas 232");
  child.Type("\x1b[?62;22c");  // the attributes answer, after the colour one
  std::this_thread::sleep_for(20ms);
  child.Type("q");
  EXPECT_EQ(child.WaitReport(), "key 106");
  EXPECT_EQ(child.WaitReport(), "key 113");
  EXPECT_EQ(child.WaitReport(), "cooked");
  EXPECT_EQ(child.Wait(), 0);
  EXPECT_EQ(child.Output().substr(0, kStartup.size()), kStartup);
  EXPECT_EQ(child.Output().substr(child.Output().size() - kRestore.size()), kRestore);
  EXPECT_EQ(child.Output().find(kRestore), child.Output().size() - kRestore.size())
      << "the terminal was restored more than once";
}

TEST(ScreenOnTerminal, DarkAnswerGivesNoCanvas) {
  PtyChild child([](int report) { OpenReadAndClose(report, 0); });
  ASSERT_TRUE(child.WaitOutput(kStartup));
  child.Type("\x1b]11;rgb:0000/0000/0000\x07\x1b[?1;2c");
  EXPECT_EQ(child.WaitReport(), "canvas 0");
  EXPECT_EQ(child.WaitReport(), "cooked");
}

// Regression guard: an answer arriving after the wait was read as keys, and its
// "r" refilled the water can.
TEST(ScreenOnTerminal, SilentTerminalGivesACanvasAndALateAnswerIsNoKey) {
  PtyChild child([](int report) { OpenReadAndClose(report, 1); });
  ASSERT_TRUE(child.WaitOutput(kStartup));
  EXPECT_EQ(child.WaitReport(), "canvas 232");
  child.Type("\x1b]11;rgb:0000/0000/0000\x07");
  std::this_thread::sleep_for(20ms);
  child.Type("\x1b[?62c");
  std::this_thread::sleep_for(20ms);
  child.Type("\x1b[A");
  EXPECT_EQ(child.WaitReport(), "key " + std::to_string(KeyUp));
}

// Regression: both answers arriving late in one burst were read four bytes at a
// time; a read ending on the escape (and "[") of the attributes answer gave an
// Escape key, and the rest of that answer came through as the keys "?", "6", ...
TEST(ScreenOnTerminal, LateAnswersInOneBurstAreNoKeys) {
  const char* bursts[] = {
      "\x1b]11;rgb:00/00/00\x07\x1b[?62;22c",          // a read ends on "escape ["
      "\x1b]11;rgb:0000/0000/000\x07\x1b[?62;22c",     // a read ends on the escape alone
      "\x1b]11;rgb:0000/0000/0000\x1b\\\x1b[?62;22c",  // reads end inside the answers
  };
  for (const char* burst : bursts) {
    PtyChild child([](int report) { OpenReadAndClose(report, 1); });
    ASSERT_TRUE(child.WaitOutput(kStartup));
    ASSERT_EQ(child.WaitReport(), "canvas 232");
    child.Type(burst);
    std::this_thread::sleep_for(30ms);
    child.Type("j");
    EXPECT_EQ(child.WaitReport(), "key 106") << burst;
  }
}

TEST(ScreenOnTerminal, TerminateSignalEndsTheKeyWait) {
  const struct {
    const char* name;
    bool raiseBeforeRead;
  } cases[] = {{"while waiting", false}, {"just before the read", true}};
  for (const auto& c : cases) {
    const bool early = c.raiseBeforeRead;
    PtyChild child([early](int report) {
      NewScreenResult opened = NewScreen();
      Report(report, "ready");
      if (early) std::raise(SIGTERM);
      const KeyResult k = opened.screen->GetKey();
      Report(report, KeyLine(k) + ", signal " + std::to_string(PendingTerminationSignal()));
      opened.screen->Close();
    });
    ASSERT_TRUE(child.WaitOutput(kStartup)) << c.name;
    child.Type("\x1b[?62c");
    ASSERT_EQ(child.WaitReport(), "ready") << c.name;
    if (!early) {
      std::this_thread::sleep_for(50ms);
      ::kill(child.Pid(), SIGTERM);
    }
    EXPECT_EQ(child.WaitReport(), "err interrupted by signal 15, signal 15") << c.name;
    EXPECT_EQ(child.Wait(), 0) << c.name;
  }
}

TEST(ScreenOnTerminal, HangupEndsTheKeyWaitWithAnError) {
  PtyChild child([](int report) {
    NewScreenResult opened = NewScreen();
    Report(report, "ready");
    Report(report, KeyLine(opened.screen->GetKey()));
  });
  ASSERT_TRUE(child.WaitOutput(kStartup));
  child.Type("\x1b[?62c");
  ASSERT_EQ(child.WaitReport(), "ready");
  std::this_thread::sleep_for(20ms);
  child.HangUp();
  EXPECT_EQ(child.WaitReport().substr(0, 4), "err ");
}

TEST(ScreenOnTerminal, CrashRestoresTheTerminalAndStillDiesOfItsSignal) {
  PtyChild child([](int report) {
    NewScreenResult opened = NewScreen();
    Report(report, "ready");
    std::abort();
  });
  ASSERT_TRUE(child.WaitOutput(kStartup));
  child.Type("\x1b[?62c");
  ASSERT_EQ(child.WaitReport(), "ready");
  EXPECT_TRUE(child.WaitOutput(kRestore, kStartup.size()));
  termios mode{};
  ASSERT_EQ(tcgetattr(child.Master(), &mode), 0);
  EXPECT_TRUE(mode.c_lflag & ICANON);
  EXPECT_TRUE(mode.c_lflag & ECHO);
  const int status = child.Wait();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGABRT);
}

TEST(ScreenOnTerminal, SuspendRestoresAndResumeShowsTheFrameAgain) {
  PtyChild child([](int report) {
    NewScreenResult opened = NewScreen();
    Screen& s = *opened.screen;
    s.Clear();
    s.DrawText(3, 2, "hello", 15, 0);
    s.Show();
    Report(report, "ready");
    Report(report, KeyLine(s.GetKey()));
    s.Close();
  });
  ASSERT_TRUE(child.WaitOutput(kStartup));
  child.Type("\x1b[?62c");
  ASSERT_EQ(child.WaitReport(), "ready");
  ASSERT_TRUE(child.WaitOutput("hello"));
  const std::size_t shown = child.Output().size();
  ::kill(child.Pid(), SIGTSTP);
  // The child's process group has no shell to resume it, so the kernel drops the
  // stop itself; what matters is the terminal handed back and taken again.
  ASSERT_TRUE(child.WaitOutput("hello", shown)) << child.Output().substr(shown);
  const std::string after = child.Output().substr(shown);
  const std::size_t restored = after.find(kRestore);
  // The screen, the hidden cursor and the mouse taken again, then the frame.
  const std::size_t retaken = after.find("\x1b[?1049h\x1b[?25l\x1b[?1000h\x1b[?1006h");
  ASSERT_NE(restored, std::string::npos);
  ASSERT_NE(retaken, std::string::npos) << testing::PrintToString(after);
  const std::size_t redrawn = after.find("\x1b[2J", retaken);
  EXPECT_LT(restored, retaken);
  EXPECT_LT(retaken, redrawn);
  child.Type("q");
  EXPECT_EQ(child.WaitReport(), "key 113");
}

TEST(ScreenOnTerminal, NoTerminalMeansAnErrorAndNothingWritten) {
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  int errPipe[2];
  ASSERT_EQ(::pipe(errPipe), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int devNull = ::open("/dev/null", O_RDONLY);
    ::dup2(devNull, STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    NewScreenResult opened = NewScreen();
    Report(errPipe[1], opened.screen ? "opened" : opened.err);
    _exit(0);
  }
  ::close(out[1]);
  ::close(errPipe[1]);
  ::waitpid(pid, nullptr, 0);
  char buf[256];
  const ssize_t written = ::read(out[0], buf, sizeof buf);
  const ssize_t n = ::read(errPipe[0], buf, sizeof buf);
  ::close(out[0]);
  ::close(errPipe[0]);
  EXPECT_EQ(written, 0);
  ASSERT_GT(n, 0);
  EXPECT_EQ(std::string(buf, static_cast<std::size_t>(n)), "Inappropriate ioctl for device\n");
}

// Regression: two keys typed in separate reads while the probe waited reached
// the game as one key.
TEST(ScreenOnTerminal, EveryKeyTypedDuringTheProbeIsKept) {
  PtyChild child([](int report) { OpenReadAndClose(report, 3); });
  ASSERT_TRUE(child.WaitOutput(kStartup));
  child.Type("j");
  std::this_thread::sleep_for(20ms);
  child.Type("\x1b[D");
  std::this_thread::sleep_for(20ms);
  child.Type("k");
  EXPECT_EQ(child.WaitReport(), "canvas 232");  // the terminal never answered
  EXPECT_EQ(child.WaitReport(), "key 106");
  EXPECT_EQ(child.WaitReport(), "key " + std::to_string(KeyLeft));
  EXPECT_EQ(child.WaitReport(), "key 107");
  EXPECT_EQ(child.WaitReport(), "cooked");
}

// Opens a screen, shows frames until the output fails, and reports how the
// key wait then ends. `deaf`: no hangup signal tells of the loss.
void ShowUntilTheOutputIsGone(int report, bool deaf) {
  NewScreenResult opened = NewScreen();
  Screen& s = *opened.screen;
  if (deaf) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGHUP, &ignore, nullptr);
  }
  Report(report, "ready");
  for (int frame = 0; frame < 500 && PendingTerminationSignal() == 0; ++frame) {
    s.FullClear();
    s.DrawText(0, 0, "frame " + std::to_string(frame), 15, 0);
    s.Show();
    std::this_thread::sleep_for(5ms);
  }
  Report(report, KeyLine(s.GetKey()));
  s.Close();
  termios mode{};
  tcgetattr(STDIN_FILENO, &mode);
  Report(report, (mode.c_lflag & ICANON) ? "cooked" : "still raw");
}

// Regression: with standard output a pipe that closed (`tarnwick | head -c 20`),
// SIGPIPE killed the game with the terminal left raw. An output that is no
// terminal is now refused before the terminal is touched or a byte written.
TEST(ScreenOnTerminal, AnOutputThatIsNoTerminalIsRefusedUntouched) {
  PtyChild child([](int report) {
    int out[2];
    if (::pipe(out) != 0) return;
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);  // the reader is gone before the first byte
    NewScreenResult opened = NewScreen();
    Report(report, opened.screen ? "opened" : opened.err);
    termios mode{};
    tcgetattr(STDIN_FILENO, &mode);
    Report(report, (mode.c_lflag & ICANON) ? "cooked" : "still raw");
  });
  EXPECT_EQ(child.WaitReport(), "standard output is not a terminal");
  EXPECT_EQ(child.WaitReport(), "cooked");
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
}

// A terminal whose reader went away fails every write (EIO); even where no
// hangup signal arrives, the game must end the way a hangup ends it.
TEST(ScreenOnTerminal, ATerminalWhoseReaderWentAwayEndsTheKeyWaitLikeAHangup) {
  PtyChild child([](int report) { ShowUntilTheOutputIsGone(report, true); });
  ASSERT_TRUE(child.WaitOutput(kStartup));
  child.Type("\x1b[?62c");
  ASSERT_EQ(child.WaitReport(), "ready");
  ASSERT_TRUE(child.WaitOutput("frame "));
  child.HangUp();
  EXPECT_EQ(child.WaitReport(), "err interrupted by signal 1");
  const int status = child.Wait();
  EXPECT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
}

}  // namespace
}  // namespace tarnwick
