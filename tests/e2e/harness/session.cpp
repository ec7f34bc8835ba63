#include "harness/session.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "harness/spawn.h"

namespace tarnwick::e2e {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kDarkAnswer = "\x1b]11;rgb:0000/0000/0000\x1b\\";
constexpr std::string_view kLightAnswer = "\x1b]11;rgb:ffff/ffff/ffff\x1b\\";
// What a VT220-class terminal says about itself.
constexpr std::string_view kDeviceAttributesAnswer = "\x1b[?62;22c";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kLeaveAltScreen = "\x1b[?1049l";
constexpr std::string_view kEnterAltScreen = "\x1b[?1049h";

// A device-attributes answer of the emulator itself ("\x1b[?...c"): the
// harness answers those requests on its own terms instead.
bool IsDeviceAttributesReply(std::string_view reply) {
  return reply.starts_with("\x1b[?") && reply.ends_with("c");
}

}  // namespace

Session::Session(SessionOptions options)
    : options_(std::move(options)), model_(options_.rows, options_.cols) {
  lastActivity_ = Clock::now();
  Spawn();
  if (pid_ > 0) reader_ = std::thread([this] { ReaderLoop(); });
}

Session::~Session() {
  if (pid_ > 0 && !exit_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  stop_ = true;
  if (reader_.joinable()) reader_.join();
  for (int fd : {master_, slave_, stderrPipe_}) {
    if (fd >= 0) close(fd);
  }
}

void Session::Spawn() {
  if (!options_.saves.empty() || options_.prepareSaveDir) {
    const std::filesystem::path dir = Home().SaveDir();
    std::filesystem::create_directories(dir);
    for (const auto& [name, bytes] : options_.saves) {
      std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    if (options_.prepareSaveDir) options_.prepareSaveDir(dir);
  }
  SpawnedProgram program =
      SpawnInTerminal(options_.program, options_.args, Home().Path(), options_.rows, options_.cols,
                      options_.captureStderr, false, options_.term, options_.env);
  pid_ = program.pid;
  master_ = program.master;
  slave_ = program.slave;
  stderrPipe_ = program.stderrPipe;
  initialMode_ = program.initialMode;
}

void Session::ReaderLoop() {
  char buf[65536];
  while (!stop_) {
    // Once the program has ended and everything it wrote has been read, the
    // terminal answers with end-of-file or EIO; it is then left out of the poll.
    pollfd fds[2] = {{masterDrained_ ? -1 : master_, POLLIN, 0}, {stderrPipe_, POLLIN, 0}};
    int ready = poll(fds, 2, 10);
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      ssize_t n = read(master_, buf, sizeof buf);
      if (n > 0) {
        std::lock_guard lock(mu_);
        HandleOutput(std::string_view(buf, static_cast<size_t>(n)));
      } else if (n == 0 || errno != EINTR) {
        std::lock_guard lock(mu_);
        masterDrained_ = true;
      }
    }
    if (ready > 0 && stderrPipe_ >= 0 && (fds[1].revents & (POLLIN | POLLHUP))) {
      ssize_t n = read(stderrPipe_, buf, sizeof buf);
      std::lock_guard lock(mu_);
      if (n > 0) {
        stderr_.append(buf, static_cast<size_t>(n));
      } else {
        close(stderrPipe_);
        stderrPipe_ = -1;
      }
    }

    std::vector<std::string> replies;
    {
      std::lock_guard lock(mu_);
      auto now = Clock::now();
      for (const std::string& reply : model_.TakeReplies()) {
        if (!IsDeviceAttributesReply(reply)) replies.push_back(reply);
      }
      // Answers that are due leave in the order their queries came.
      for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due > now) {
          ++it;
          continue;
        }
        replies.push_back(std::move(it->bytes));
        it = pending_.erase(it);
      }
    }
    for (const std::string& reply : replies) WriteToProgram(reply);
    changed_.notify_all();
  }
}

void Session::HandleOutput(std::string_view bytes) {
  raw_.append(bytes);
  model_.Feed(bytes);
  lastActivity_ = Clock::now();
  AnswerQueries(bytes);
}

void Session::AnswerQueries(std::string_view bytes) {
  auto now = Clock::now();
  auto enqueue = [&](std::string_view answer, Millis delay) {
    if (!options_.answersOneBytePerRead) {
      pending_.push_back({now + delay, std::string(answer)});
      return;
    }
    static constexpr int kGapsMs[] = {1, 120, 37, 90, 3, 64, 110, 12};
    auto due = std::max(now + delay, pending_.empty() ? now : pending_.back().due);
    for (std::size_t i = 0; i < answer.size(); ++i) {
      due += Millis(kGapsMs[i % std::size(kGapsMs)]);
      pending_.push_back({due, std::string(1, answer[i])});
    }
  };
  for (Query query : scanner_.Feed(bytes)) {
    if (query == Query::DeviceAttributes) {
      if (options_.answerDeviceAttributes) enqueue(kDeviceAttributesAnswer, Millis(0));
      continue;
    }
    ++backgroundQueries_;
    switch (options_.background) {
      case Background::Dark:
        enqueue(kDarkAnswer, Millis(0));
        break;
      case Background::Light:
        enqueue(kLightAnswer, Millis(0));
        break;
      // A slow colour answer lets the device-attributes answer overtake it.
      case Background::Late:
        enqueue(kDarkAnswer, options_.lateAnswerDelay);
        break;
      case Background::Chosen:
        enqueue("\x1b]11;" + options_.backgroundColor + "\x1b\\", Millis(0));
        break;
      case Background::Silent:
        break;
    }
  }
}

void Session::WriteToProgram(std::string_view bytes) {
  std::lock_guard lock(writeMu_);
  while (!bytes.empty()) {
    ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void Session::Send(std::string_view bytes) {
  {
    std::lock_guard lock(mu_);
    lastActivity_ = Clock::now();  // quiet is counted from the key, not from before it
  }
  WriteToProgram(bytes);
}

bool Session::Press(std::string_view key, Millis quiet) {
  size_t before;
  {
    std::lock_guard lock(mu_);
    before = raw_.size();
  }
  Send(key);
  // Every key the game reads is answered by a frame (or by the closing
  // sequences), so wait for output before waiting for quiet.
  bool answered = WaitUntil(kWaitTimeout, [&] { return raw_.size() > before; });
  return answered && WaitForStill(quiet);
}

template <class Pred>
bool Session::WaitUntil(Millis timeout, Pred pred, bool giveUpWhenEnded) {
  auto deadline = Clock::now() + timeout;
  std::unique_lock lock(mu_);
  while (!pred()) {
    auto now = Clock::now();
    if (now >= deadline) return false;
    // A program that has ended and left nothing more to read will not
    // change the screen again: no need to sit out the whole bound.
    if (giveUpWhenEnded && now - lastActivity_ >= Millis(200) && ProgramEnded()) return pred();
    changed_.wait_for(lock, Millis(10));
  }
  return true;
}

bool Session::ProgramEnded() {
  if (exit_ || pid_ <= 0) return true;
  siginfo_t info{};
  if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return true;
  return info.si_pid != 0;
}

// A frame may reach the terminal in pieces: a text is looked for on whole
// frames only, so what follows sees the rest of the frame that showed it.
bool Session::WaitForText(std::string_view text, Millis timeout) {
  return WaitUntil(timeout,
                   [&] { return model_.Text().find(text) != std::string::npos && FrameWhole(); });
}

bool Session::WaitForNoText(std::string_view text, Millis timeout) {
  return WaitUntil(timeout,
                   [&] { return model_.Text().find(text) == std::string::npos && FrameWhole(); });
}

// A reader held up on a busy machine may not yet have taken in what the
// program wrote before it went to sleep: then the screen is not still.
bool Session::OutputUnread() {
  int unread = 0;
  return !masterDrained_ && ioctl(master_, FIONREAD, &unread) == 0 && unread > 0;
}

bool Session::FrameWhole() {
  return raw_.ends_with(options_.frameEnd) || ProgramEnded();
}

bool Session::ProgramSleeping() {
  if (exit_) return true;
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  size_t paren = line.rfind(')');
  if (paren == std::string::npos || paren + 2 >= line.size()) return true;
  char state = line[paren + 2];
  return state != 'R' && state != 'D';
}

bool Session::WaitForStill(Millis quiet, Millis timeout) {
  // A busy kernel may hand a frame over in pieces with long pauses between
  // them, so quiet alone is not proof; the end of a frame is. An ended
  // program is still, so this needs no early way out either. A resize not
  // yet answered leaves the old frame on screen, whole and quiet, while the
  // program has not yet been scheduled to see the signal.
  return WaitUntil(
      timeout,
      [&] {
        const bool answered = !resizedAt_ || raw_.size() > *resizedAt_;
        if (!(Clock::now() - lastActivity_ >= quiet && pending_.empty() && ProgramSleeping() &&
              !OutputUnread())) {
          return false;
        }
        if (ProgramEnded()) return true;
        if (!answered || !raw_.ends_with(options_.frameEnd)) return false;
        resizedAt_.reset();
        return true;
      },
      /*giveUpWhenEnded=*/false);
}

Cell Session::At(int row, int col) {
  std::lock_guard lock(mu_);
  return model_.At(row, col);
}

std::string Session::Row(int row) {
  std::lock_guard lock(mu_);
  return model_.Row(row);
}

std::string Session::ScreenText() {
  std::lock_guard lock(mu_);
  return model_.Text();
}

std::optional<ScreenPos> Session::Find(std::string_view text) {
  std::lock_guard lock(mu_);
  for (int row = 0; row < model_.Rows(); ++row) {
    // Columns are counted in cells, so walk the row cell by cell.
    std::string line;
    std::vector<int> colOfByte;
    for (int col = 0; col < model_.Cols(); ++col) {
      std::string cellText = model_.At(row, col).text;
      colOfByte.insert(colOfByte.end(), cellText.size(), col);
      line += cellText;
    }
    size_t at = line.find(text);
    if (at != std::string::npos) return ScreenPos{row, colOfByte[at]};
  }
  return std::nullopt;
}

int Session::Rows() {
  std::lock_guard lock(mu_);
  return model_.Rows();
}

int Session::Cols() {
  std::lock_guard lock(mu_);
  return model_.Cols();
}

void Session::Resize(int rows, int cols) {
  {
    std::lock_guard lock(mu_);
    model_.Resize(rows, cols);
  }
  ResizeProgramOnly(rows, cols);
}

void Session::ResizeProgramOnly(int rows, int cols) {
  {
    std::lock_guard lock(mu_);
    resizedAt_ = raw_.size();
  }
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  ioctl(master_, TIOCSWINSZ, &size);
  Signal(SIGWINCH);
}

void Session::Signal(int sig) {
  if (pid_ > 0 && !exit_) kill(pid_, sig);
}

std::optional<ExitStatus> Session::WaitExit(Millis timeout) {
  if (exit_ || pid_ <= 0) return exit_;
  auto deadline = Clock::now() + timeout;
  int status = 0;
  while (true) {
    pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) break;
    if (done < 0 || Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(Millis(10));
  }
  ExitStatus result;
  result.exited = WIFEXITED(status);
  result.code = result.exited ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  // The program is gone: keep the mode it left the terminal in, then close
  // our end of the terminal so that reading reaches the end of what the
  // program wrote. Waiting for quiet instead would race the kernel, which
  // may hand the last bytes over late on a busy machine.
  tcgetattr(slave_, &finalMode_);
  close(slave_);
  slave_ = -1;
  WaitUntil(
      Millis(5000), [&] { return masterDrained_; }, /*giveUpWhenEnded=*/false);
  {
    std::lock_guard lock(mu_);
    exit_ = result;
  }
  return result;
}

bool Session::Running() {
  std::lock_guard lock(mu_);
  return !ProgramEnded();
}

std::string Session::RawOutput() {
  std::lock_guard lock(mu_);
  return raw_;
}

std::string Session::RawTail(size_t count) {
  std::lock_guard lock(mu_);
  return raw_.size() <= count ? raw_ : raw_.substr(raw_.size() - count);
}

std::string Session::Stderr() {
  WaitUntil(Millis(1000), [&] { return stderrPipe_ < 0; });
  std::lock_guard lock(mu_);
  return stderr_;
}

int Session::BackgroundQueries() {
  std::lock_guard lock(mu_);
  return backgroundQueries_;
}

bool Session::OutputRestoresScreen() {
  std::lock_guard lock(mu_);
  // The last leave of the alternate screen follows its last entry, the cursor
  // was shown again after it was last hidden, and no drawing came after.
  size_t leave = raw_.rfind(kLeaveAltScreen);
  size_t show = raw_.rfind(kShowCursor);
  if (leave == std::string::npos || show == std::string::npos) return false;
  size_t enter = raw_.rfind(kEnterAltScreen);
  size_t hide = raw_.rfind(kHideCursor);
  if (enter != std::string::npos && enter > leave) return false;
  if (hide != std::string::npos && hide > show) return false;
  size_t tail = std::max(leave + kLeaveAltScreen.size(), show + kShowCursor.size());
  return raw_.find('\x1b', tail) == std::string::npos;
}

bool Session::TerminalCooked() {
  termios now = finalMode_;
  if (slave_ >= 0 && tcgetattr(slave_, &now) != 0) return false;
  constexpr tcflag_t kLocal = ICANON | ECHO | ISIG | IEXTEN;
  constexpr tcflag_t kInput = ICRNL | IXON;
  return (now.c_lflag & kLocal) == (initialMode_.c_lflag & kLocal) &&
         (now.c_iflag & kInput) == (initialMode_.c_iflag & kInput) &&
         (now.c_oflag & OPOST) == (initialMode_.c_oflag & OPOST) && (now.c_lflag & ICANON) != 0 &&
         (now.c_lflag & ECHO) != 0;
}

}  // namespace tarnwick::e2e
