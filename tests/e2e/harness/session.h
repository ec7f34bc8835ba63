// One run of the real game binary in a pseudo-terminal, watched through a
// terminal model. A reader thread keeps draining the program's output,
// feeding the model and answering the terminal queries the way the chosen
// kind of terminal would, so the program never stalls while a test looks at
// the screen.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <atomic>
#include <chrono>
#include <compare>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "harness/keys.h"
#include "harness/query_scanner.h"
#include "harness/temp_home.h"
#include "harness/terminal_model.h"

namespace tarnwick::e2e {

using Millis = std::chrono::milliseconds;

// How the terminal answers the background-colour query.
enum class Background {
  Dark,    // answers at once with black
  Light,   // answers at once with white
  Silent,  // never answers
  Late,    // answers with black, but only after SessionOptions::lateAnswerDelay,
           // so the device-attributes answer arrives first
  Chosen,  // answers at once with SessionOptions::backgroundColor
};

struct SessionOptions {
  // The program run in the terminal: the game, or another (an interactive
  // shell that starts the game as a job, say).
  std::string program = TARNWICK_BINARY;
  std::vector<std::string> args = {};
  int rows = 24;
  int cols = 80;
  Background background = Background::Dark;
  Millis lateAnswerDelay{400};
  // The colour Background::Chosen answers with, written as X11 writes colours
  // ("rgb:00/2b/36").
  std::string backgroundColor = "rgb:0000/0000/0000";
  // The terminal's name, and entries ("NAME=value") added to the program's
  // environment (NO_COLOR, COLORTERM, TERMINFO...).
  std::string term = "xterm-256color";
  std::vector<std::string> env = {};
  // Every answer the terminal gives goes a byte a write, each byte 1 to 120
  // ms after the one before, as slow links and multiplexers deliver them;
  // answers still leave in the order their queries came.
  bool answersOneBytePerRead = false;
  // Real terminals always answer a device-attributes request; a test can
  // turn that off to see a program that must not depend on it.
  bool answerDeviceAttributes = true;
  // The bytes that end every frame the program shows: the game resets the
  // colours at the end of each frame it sends (a frame where nothing changed
  // sends that reset alone).
  std::string frameEnd = "\x1b[0m";
  // Gives standard error its own pipe instead of the terminal, so a test can
  // tell the two streams apart.
  bool captureStderr = false;
  // Save files (name to bytes) put into the home's save folder before the
  // program starts, for runs that continue an earlier game.
  std::map<std::string, std::string> saves = {};
  // Anything else made in the save folder before the program starts (pipes,
  // links, folders), given the folder's path; the folder exists by then.
  std::function<void(const std::filesystem::path&)> prepareSaveDir = {};
  // Another session's home instead of a fresh one, for copies of the game
  // sharing one save folder; that session (or the test) keeps it alive.
  const TempHome* sharedHome = nullptr;
};

struct ExitStatus {
  bool exited = false;  // ended by exit(); otherwise killed by `signal`
  int code = -1;
  int signal = 0;
};

struct ScreenPos {
  int row;
  int col;
  auto operator<=>(const ScreenPos&) const = default;
};

// Generous bounds: CI runs these tests on two shared cores.
inline constexpr Millis kWaitTimeout{20000};
inline constexpr Millis kQuietTime{300};

class Session {
 public:
  explicit Session(SessionOptions options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Input.
  void Send(std::string_view bytes);
  // Sends the bytes and waits for the screen to settle; one call per key
  // when keys must be read separately (an Escape followed at once by another
  // byte would reach the program as one read). A shorter `quiet` suits long
  // walks: the frame's end and the program asleep on its read still count.
  bool Press(std::string_view key, Millis quiet = kQuietTime);

  // Waiting. Each gives false when the bound passes first.
  bool WaitForText(std::string_view text, Millis timeout = kWaitTimeout);
  bool WaitForNoText(std::string_view text, Millis timeout = kWaitTimeout);
  // A whole frame shown, then no output for `quiet` while the program
  // sleeps (waiting for a key); or the program has ended.
  bool WaitForStill(Millis quiet = kQuietTime, Millis timeout = kWaitTimeout);

  // The screen.
  Cell At(int row, int col);
  std::string Row(int row);
  std::string ScreenText();
  std::optional<ScreenPos> Find(std::string_view text);
  int Rows();
  int Cols();

  // The process.
  pid_t Pid() const { return pid_; }
  // Resizes the terminal and tells the program; the next WaitForStill (or
  // Press) waits for the frame that answers it.
  void Resize(int rows, int cols);
  // Tells the program its terminal has a new size while the model keeps its
  // own: for sizes no model could hold (65535 by 65535), whose frames the
  // model shows cut at its edges.
  void ResizeProgramOnly(int rows, int cols);
  void Signal(int sig);
  std::optional<ExitStatus> WaitExit(Millis timeout = kWaitTimeout);
  bool Running();

  // Everything the program wrote to the terminal, and its last bytes.
  std::string RawOutput();
  std::string RawTail(size_t count = 200);
  std::string Stderr();
  int BackgroundQueries();

  // Terminal restored: the output ends by showing the cursor and leaving the
  // alternate screen, and the line discipline is back in the mode it had
  // before the program started (echo, line editing, signal keys).
  bool OutputRestoresScreen();
  bool TerminalCooked();
  bool TerminalRestored() { return OutputRestoresScreen() && TerminalCooked(); }

  const TempHome& Home() const { return options_.sharedHome ? *options_.sharedHome : home_; }

 private:
  struct PendingAnswer {
    std::chrono::steady_clock::time_point due;
    std::string bytes;
  };

  void Spawn();
  void ReaderLoop();
  void HandleOutput(std::string_view bytes);   // called with mu_ held
  void AnswerQueries(std::string_view bytes);  // called with mu_ held
  void WriteToProgram(std::string_view bytes);
  bool ProgramSleeping();
  bool ProgramEnded();  // called with mu_ held
  bool OutputUnread();  // called with mu_ held
  bool FrameWhole();    // called with mu_ held: the output ends a frame, or ended
  template <class Pred>
  bool WaitUntil(Millis timeout, Pred pred, bool giveUpWhenEnded = true);

  SessionOptions options_;
  TempHome home_;
  pid_t pid_ = -1;
  int master_ = -1;
  int slave_ = -1;       // kept open while the program runs, so the mode can be read
  termios finalMode_{};  // the mode the program left behind
  int stderrPipe_ = -1;
  termios initialMode_{};
  std::optional<ExitStatus> exit_;

  std::mutex mu_;  // guards everything below
  std::condition_variable changed_;
  TerminalModel model_;
  std::string raw_;
  std::string stderr_;
  // The last output from the program, or the last key sent to it.
  std::chrono::steady_clock::time_point lastActivity_;
  // How much output there was when the terminal was last resized: until the
  // program answers the resize, the old frame is not the still screen.
  std::optional<size_t> resizedAt_;
  QueryScanner scanner_;
  int backgroundQueries_ = 0;
  bool masterDrained_ = false;  // everything the ended program wrote is read
  std::vector<PendingAnswer> pending_;

  std::mutex writeMu_;
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

}  // namespace tarnwick::e2e
