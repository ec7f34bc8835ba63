#include "ui/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "ui/screen.h"

namespace tarnwick {
namespace {

constexpr char kShowCursor[] = "\x1b[?25h";
constexpr char kLeaveAltScreen[] = "\x1b[?1049l";
constexpr char kEnterAltScreen[] = "\x1b[?1049h";
constexpr char kHideCursor[] = "\x1b[?25l";
// The game's frame is erased, in the terminal's own colours, before the
// alternate screen is left: where there is none (GNU screen by default, some
// terminals), the shell's prompt then starts on a clean screen at the top.
constexpr char kEraseFrame[] = "\x1b[0m\x1b[2J\x1b[H";
// xterm's mouse reports: presses and releases of the buttons and the wheel
// (1000), written as decimal numbers (1006, "SGR"), which no column count can
// break.
constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1000l";

// Everything a signal handler reads is set up before the handlers are installed.
termios gSaved{};
termios gRaw{};
std::atomic<bool> gRawActive{false};  // lock-free, so usable from handlers
std::atomic<bool> gArmed{false};
std::atomic<bool> gMouse{false};  // the terminal was asked for mouse reports
volatile std::sig_atomic_t gTerminationSignal = 0;
volatile std::sig_atomic_t gResumed = 0;
std::atomic<unsigned> gResizes{0};
int gWakeRead = -1;
int gWakeWrite = -1;

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGQUIT};
// Raw mode turns Ctrl-C into a plain key, so SIGINT can only come from outside,
// like the other two: the game gets the chance to save before leaving.
constexpr int kTerminationSignals[] = {SIGHUP, SIGTERM, SIGINT};

// How long a write waits for a terminal that takes no more bytes for now.
constexpr int kWriteStallMs = 5000;

// Writes everything, retrying what a signal or a full pipe interrupted; false
// when the output is gone (EPIPE, EIO, ...). Safe in a signal handler.
bool WriteRaw(const char* text, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(STDOUT_FILENO, text, n);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd out{STDOUT_FILENO, POLLOUT, 0};
      if (::poll(&out, 1, kWriteStallMs) > 0) continue;
      return false;
    }
    if (w <= 0) return false;
    text += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

template <std::size_t N>
void WriteLiteral(const char (&text)[N]) {
  WriteRaw(text, N - 1);
}

void Wake() {
  if (gWakeWrite < 0) return;
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = ::write(gWakeWrite, &byte, 1);
}

void OnFatal(int sig) {
  terminal::Restore();
  // SA_RESETHAND already put the default action back: this ends the process with
  // the true signal, and a core dump where one is due.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void OnTermination(int sig) {
  gTerminationSignal = sig;
  Wake();
}

// A closed pipe must come back as a write error, not end the game on the spot
// with the terminal left raw and nothing saved.
void IgnoreBrokenPipe() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

// The key wait wakes so that the new size is drawn at once, without a key.
void OnResize(int) {
  const int savedErrno = errno;
  gResizes.fetch_add(1);
  Wake();
  errno = savedErrno;
}

void InstallStopHandler();

void OnStop(int) {
  const int savedErrno = errno;
  const bool wasRaw = gRawActive.load();
  terminal::Restore();

  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGTSTP, &dfl, nullptr);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  std::raise(SIGTSTP);  // the process stops here until continued

  InstallStopHandler();
  if (wasRaw) {
    tcsetattr(STDIN_FILENO, TCSANOW, &gRaw);
    WriteLiteral(kEnterAltScreen);
    WriteLiteral(kHideCursor);
    if (gMouse.load()) WriteLiteral(kMouseOn);
    gRawActive.store(true);
    gResumed = 1;
    gResizes.fetch_add(1);
    Wake();
  }
  errno = savedErrno;
}

void InstallStopHandler() {
  struct sigaction sa {};
  sa.sa_handler = OnStop;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &sa, nullptr);
}

void RestoreAtExit() {
  terminal::Restore();
}

}  // namespace

int PendingTerminationSignal() {
  return gTerminationSignal;
}

namespace terminal {

std::string EnterRawMode(termios& old) {
  if (tcgetattr(STDIN_FILENO, &old) != 0) return std::strerror(errno);
  // A game drawn into a file or a pipe would be played unseen, and its frames
  // would fill the file: refused like a keyboard that is no terminal.
  if (!::isatty(STDOUT_FILENO)) return "standard output is not a terminal";
  termios raw = old;
  raw.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return std::strerror(errno);
  gRaw = raw;
  return {};
}

void ArmRestoration(const termios& old) {
  gSaved = old;
  gRawActive.store(true);
  if (gArmed.exchange(true)) return;

  int fds[2];
  if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
    gWakeRead = fds[0];
    gWakeWrite = fds[1];
  }
  std::atexit(RestoreAtExit);
  IgnoreBrokenPipe();

  struct sigaction fatal {};
  fatal.sa_handler = OnFatal;
  sigemptyset(&fatal.sa_mask);
  fatal.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int sig : kFatalSignals) sigaction(sig, &fatal, nullptr);

  // No SA_RESTART: a key wait in progress returns at once with EINTR.
  struct sigaction term {};
  term.sa_handler = OnTermination;
  sigemptyset(&term.sa_mask);
  term.sa_flags = 0;
  for (int sig : kTerminationSignals) sigaction(sig, &term, nullptr);

  struct sigaction resize {};
  resize.sa_handler = OnResize;
  sigemptyset(&resize.sa_mask);
  resize.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &resize, nullptr);

  InstallStopHandler();
}

void Restore() {
  if (!gRawActive.exchange(false)) return;
  tcsetattr(STDIN_FILENO, TCSANOW, &gSaved);
  WriteLiteral(kEraseFrame);
  if (gMouse.load()) WriteLiteral(kMouseOff);
  WriteLiteral(kShowCursor);
  WriteLiteral(kLeaveAltScreen);
}

void EnableMouse() {
  gMouse.store(true);
  WriteOut(kMouseOn);
}

void WriteOut(std::string_view bytes) {
  if (WriteRaw(bytes.data(), bytes.size()) || !gArmed.load()) return;
  OutputLost();
}

// The player can no longer see the game: end it the way a hangup does, so the
// game is saved and the process exits with 128 + SIGHUP.
void OutputLost() {
  if (gTerminationSignal == 0) gTerminationSignal = SIGHUP;
  Wake();
}

void WriteOutOnce(std::string_view bytes) {
  IgnoreBrokenPipe();
  WriteRaw(bytes.data(), bytes.size());
}

int WakeFd() {
  return gWakeRead;
}

void DrainWake() {
  if (gWakeRead < 0) return;
  char sink[64];
  while (::read(gWakeRead, sink, sizeof sink) > 0) {
  }
}

bool TakeResumed() {
  if (!gResumed) return false;
  gResumed = 0;
  return true;
}

unsigned ResizeCount() {
  return gResizes.load();
}

void Suspend() {
  // The whole job stops, as it would for the shell's own Ctrl-Z; the stop
  // handler gives the terminal back first.
  ::kill(0, SIGTSTP);
}

void DiscardInput() {
  tcflush(STDIN_FILENO, TCIFLUSH);
}

bool QuerySize(int& width, int& height) {
  winsize ws{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) {
    return false;
  }
  width = ws.ws_col;
  height = ws.ws_row;
  return true;
}

}  // namespace terminal
}  // namespace tarnwick
