#include "game/save/checkpoint.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "game/save/open_game.h"
#include "game/save/save.h"
#include "game/save/save_write.h"
#include "world/clock.h"

namespace tarnwick {
namespace {

// A copy writing a checkpoint, while it runs.
struct Copy {
  pid_t pid = -1;
  int report = -1;  // its report, read once it has ended
};

// At most two copies at a time: one writing, and the next one waiting for it
// to end (the baton), so that checkpoints land in the order they were taken
// and a checkpoint asked for during another is never put off until the
// next key.
constexpr std::size_t kMostCopies = 2;

struct Writer {
  std::vector<Copy> copies;  // oldest first
  int baton = -1;            // ends (reads end-of-file) when the newest copy has ended
  std::optional<CheckpointOutcome> finished;
};

Writer& TheWriter() {
  static Writer writer;
  return writer;
}

// The outcome as the copy sends it: three texts, each ended by a zero byte.
std::string Encode(const SaveWritten& w) {
  std::string out;
  for (const std::string* text : {&w.fileName, &w.error, &w.unsynced}) {
    out += *text;
    out += '\0';
  }
  return out;
}

CheckpointOutcome Decode(std::string_view bytes) {
  std::string texts[3];
  for (std::string& text : texts) {
    const std::size_t end = bytes.find('\0');
    if (end == std::string_view::npos) return {"the checkpoint was cut short", {}, {}};
    text = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
  }
  return {texts[1], texts[2], texts[0]};
}

std::string ReadAll(int fd) {
  std::string bytes;
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      bytes.append(buf, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return bytes;
    }
  }
}

// Takes in the reports of the copies that have ended, oldest first; `wait`
// waits for them all.
void Reap(Writer& w, bool wait) {
  while (!w.copies.empty()) {
    Copy& copy = w.copies.front();
    int status = 0;
    pid_t done = 0;
    do {
      done = ::waitpid(copy.pid, &status, wait ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == 0) return;  // still writing
    w.finished = Decode(ReadAll(copy.report));
    ::close(copy.report);
    w.copies.erase(w.copies.begin());
  }
}

void CloseBoth(int fds[2]) {
  for (int i = 0; i < 2; ++i) {
    if (fds[i] >= 0) ::close(fds[i]);
    fds[i] = -1;
  }
}

// The copy belongs to no terminal: it takes no keys and no signals meant for
// the game, leaves the game's lock to the game, waits for the copy before it
// to end, writes and ends.
[[noreturn]] void WriteInCopy(const std::string& folder, const Game& game, int report, int before) {
  ::setpgid(0, 0);
  for (int sig : {SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGWINCH}) {
    ::signal(sig, SIG_IGN);
  }
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::signal(sig, SIG_DFL);
  LeaveOpenGameToParent();
  if (before >= 0) {
    char byte = 0;
    while (::read(before, &byte, 1) < 0 && errno == EINTR) {
    }
  }
  const std::string text = Encode(WriteAutosave(folder, game, clock::Now()));
  std::string_view rest = text;
  while (!rest.empty()) {
    const ssize_t n = ::write(report, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  ::_exit(0);
}

}  // namespace

bool StartCheckpoint(const Game& game) {
  Writer& w = TheWriter();
  Reap(w, false);
  if (w.copies.size() >= kMostCopies) return false;
  const Loaded<std::string> dir = GetSaveDir();
  if (!dir.ok()) {
    w.finished = CheckpointOutcome{dir.error, {}, std::string(kAutosaveName)};
    return true;
  }
  int report[2] = {-1, -1};
  int baton[2] = {-1, -1};
  const bool piped = ::pipe2(report, O_CLOEXEC) == 0 && ::pipe2(baton, O_CLOEXEC) == 0;
  const int before = w.copies.empty() ? -1 : w.baton;
  const pid_t pid = piped ? ::fork() : -1;
  if (pid == 0) {
    ::close(report[0]);
    ::close(baton[0]);
    WriteInCopy(*dir.value, game, report[1], before);
  }
  if (pid < 0) {
    // No copy to be had (the system's limits): written here and now after
    // the copies before it, a moment of waiting rather than a checkpoint lost.
    CloseBoth(report);
    CloseBoth(baton);
    Reap(w, true);
    const SaveWritten written = WriteAutosave(*dir.value, game, clock::Now());
    w.finished = CheckpointOutcome{written.error, written.unsynced, written.fileName};
    return true;
  }
  ::close(report[1]);
  ::close(baton[1]);
  if (w.baton >= 0) ::close(w.baton);
  w.baton = baton[0];
  w.copies.push_back(Copy{pid, report[0]});
  return true;
}

std::optional<CheckpointOutcome> TakeCheckpointOutcome() {
  Writer& w = TheWriter();
  Reap(w, false);
  std::optional<CheckpointOutcome> outcome = std::move(w.finished);
  w.finished.reset();
  return outcome;
}

void FinishCheckpoint() {
  Reap(TheWriter(), true);
}

}  // namespace tarnwick
