#include "ui/screen.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "ui/background.h"
#include "ui/screen_diff.h"
#include "ui/terminal.h"

namespace tarnwick {
namespace {

std::string ReadError(int err) {
  return std::string("read /dev/stdin: ") + std::strerror(err);
}

// Whether standard input holds bytes that can be read at once.
bool InputWaiting() {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  return ::poll(&in, 1, 0) > 0 && (in.revents & POLLIN) != 0;
}

// Waits up to timeoutMs for standard input and reads what is there; a signal
// does not cut the wait short.
ProbeRead ReadTerminalAnswer(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return {ProbeRead::Timeout, {}};
    pollfd in{STDIN_FILENO, POLLIN, 0};
    const int ready = ::poll(&in, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return {ProbeRead::Failed, {}};
    if (ready == 0) return {ProbeRead::Timeout, {}};
    char bytes[64];
    const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {ProbeRead::Failed, {}};
    const bool full = n == static_cast<ssize_t>(sizeof bytes);
    return {ProbeRead::Bytes, std::string(bytes, static_cast<std::size_t>(n)),
            full && InputWaiting()};
  }
}

}  // namespace

void WriteStandardOutput(std::string_view text) {
  terminal::WriteOutOnce(text);
}

std::pair<int, int> getTerminalSize() {
  int w = 0;
  int h = 0;
  if (terminal::QuerySize(w, h)) return {w, h};
  return {80, 24};
}

NewScreenResult NewScreen() {
  const auto [w, h] = getTerminalSize();
  std::unique_ptr<Screen> s(new Screen());
  const std::string err = terminal::EnterRawMode(s->oldState);
  if (!err.empty()) return {nullptr, err};
  terminal::ArmRestoration(s->oldState);

  terminal::WriteOut("\x1b[?1049h");
  terminal::WriteOut("\x1b[?25l");
  terminal::WriteOut("\x1b[2J");
  terminal::WriteOut("\x1b[H");
  const result probe =
      probeCanvasBackground(terminal::WriteOut, ReadTerminalAnswer, s->decoder, s->pendingInput);

  s->width = w;
  s->height = h;
  s->buffer.reserve(frameBufferReserve);
  s->canvasBg = probe.bg;
  s->sizeFunc = terminal::QuerySize;
  s->frame.Reset(w, h, BlankCell(s->canvasBg));
  s->shown = s->frame;
  return {std::move(s), {}};
}

std::unique_ptr<Screen> Screen::ForTesting(int width, int height, int canvasBg) {
  std::unique_ptr<Screen> s(new Screen());
  s->width = width;
  s->height = height;
  s->buffer.reserve(frameBufferReserve);
  s->canvasBg = canvasBg;
  s->inMemory = true;
  s->testWidth = width;
  s->testHeight = height;
  Screen* self = s.get();
  s->sizeFunc = [self](int& w, int& h) {
    w = self->testWidth;
    h = self->testHeight;
    return w > 0 && h > 0;
  };
  s->frame.Reset(width, height, BlankCell(canvasBg));
  s->shown = s->frame;
  return s;
}

Screen::~Screen() {
  Close();
}

void Screen::Close() {
  if (closed) return;
  closed = true;
  if (!inMemory) terminal::Restore();
}

// A new size, or a full clear, means a frame that starts from an erased screen
// and is painted whole. Otherwise a frame without a canvas starts from what the
// terminal shows (it is drawn over the last one), and a frame on a canvas from
// a blank canvas.
void Screen::StartFrame(bool full) {
  const auto [w, h] = Size();
  if (w != frame.Width() || h != frame.Height()) {
    frame.Reset(w, h, BlankCell(canvasBg));
    shown.Reset(w, h, BlankCell(canvasBg));
    repaint = true;
    full = true;
  }
  if (full) repaint = true;
  if (full || canvasBg != 0) {
    frame.Fill(BlankCell(canvasBg));
  } else if (drawn) {
    frame = shown;
  }
  drawn = false;
}

void Screen::Clear() {
  StartFrame(false);
}

void Screen::FullClear() {
  StartFrame(true);
}

void Screen::ClearLine(int y) {
  drawn = true;
  frame.FillRow(y, BlankCell(canvasBg));
}

void Screen::DrawText(int x, int y, std::string_view text, int fg, int bg) {
  drawn = true;
  const int effectiveBg = bg != 0 ? bg : canvasBg;
  ForEachCodePoint(text, [&](char32_t cp) {
    const char32_t ch = VisibleChar(cp);
    const int columns = CharWidth(ch);
    if (columns == 0) return;
    frame.Put(x, y, ch, columns, fg, effectiveBg);
    x += columns;
  });
}

void Screen::DrawRune(int x, int y, char32_t ch, int fg, int bg) {
  drawn = true;
  const char32_t visible = VisibleChar(ch);
  const int columns = CharWidth(visible);
  if (columns > 0) frame.Put(x, y, visible, columns, fg, bg != 0 ? bg : canvasBg);
}

void Screen::DrawTextClearLine(int x, int y, std::string_view text, int fg, int bg) {
  ClearLine(y);
  DrawText(x, y, text, fg, bg);
}

void Screen::FillRect(int x, int y, int w, int h, int fg, int bg) {
  for (int row = y; row < y + h; ++row) {
    for (int col = x; col < x + w; ++col) DrawRune(col, row, U' ', fg, bg);
  }
}

void Screen::Show() {
  buffer.clear();
  if (repaint) {
    AppendFullRepaint(buffer, frame, canvasBg);
  } else {
    AppendFrameDiff(buffer, shown, frame);
  }
  // Even a frame where nothing changed is answered, by the reset alone.
  buffer += "\x1b[0m";
  shown = frame;
  repaint = false;
  drawn = false;
  if (inMemory) ++showCount;
  Send();
}

// One write of the buffer; a screen in memory keeps it instead.
void Screen::Send() {
  if (inMemory) {
    lastShown = buffer;
    return;
  }
  terminal::WriteOut(buffer);
}

// Paints everything the terminal should show again: after a suspension it shows
// an empty alternate screen, after Ctrl-L whatever another program left there.
void Screen::RepaintShown() {
  buffer.clear();
  AppendFullRepaint(buffer, shown, canvasBg);
  buffer += "\x1b[0m";
  Send();
}

std::pair<int, int> Screen::Size() const {
  int w = 0;
  int h = 0;
  if (sizeFunc && sizeFunc(w, h)) return {w, h};
  return {width, height};
}

KeyResult Screen::GetKey() {
  for (;;) {
    const KeyResult got = ReadKey();
    if (got.ok() && got.key == KeyRedraw) {
      RepaintShown();
      continue;
    }
    return got;
  }
}

KeyResult Screen::ReadKey() {
  for (;;) {
    // Keys typed while the background probe waited come first, one key at a
    // time, even when several were read together.
    if (!pendingInput.empty()) {
      const std::size_t n = KeyLength(pendingInput);
      const char32_t key = KeyFromRead(std::string_view(pendingInput).substr(0, n));
      pendingInput.erase(0, n);
      return {key, {}};
    }
    if (inMemory) {
      if (queuedReads.empty()) return {0, std::string(NoMoreInput)};
      const std::string read = std::move(queuedReads.front());
      queuedReads.pop_front();
      if (const std::optional<char32_t> key = decoder.Feed(read)) return {*key, {}};
      continue;
    }

    if (const int sig = PendingTerminationSignal()) {
      return {0, "interrupted by signal " + std::to_string(sig)};
    }
    if (terminal::TakeResumed()) RepaintShown();

    // Standard output is watched too: a pipe whose reader closed, or a terminal
    // whose reader went away, ends the game at once, not at the next frame.
    pollfd fds[3] = {
        {STDIN_FILENO, POLLIN, 0}, {terminal::WakeFd(), POLLIN, 0}, {STDOUT_FILENO, 0, 0}};
    const int ready = ::poll(fds, 3, -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return {0, ReadError(errno)};
    }
    if (fds[2].revents & (POLLERR | POLLHUP)) {
      terminal::OutputLost();
      continue;
    }
    if (fds[1].revents != 0) {
      terminal::DrainWake();
      continue;
    }
    if (fds[0].revents == 0) continue;

    char bytes[4];
    const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return {0, ReadError(errno)};
    }
    // The terminal is gone: waiting for keys any longer would spin forever.
    if (n == 0) return {0, "EOF"};
    // A full read with more bytes already waiting is part of a burst, such as
    // late answers to the start-up queries, never a lone key press.
    const bool moreWaiting = n == static_cast<ssize_t>(sizeof bytes) && InputWaiting();
    if (const std::optional<char32_t> key =
            decoder.Feed(std::string_view(bytes, static_cast<std::size_t>(n)), moreWaiting)) {
      return {*key, {}};
    }
  }
}

bool Screen::KeyWaiting() {
  if (!pendingInput.empty()) return true;
  if (inMemory) return !queuedReads.empty();
  return InputWaiting();
}

void Screen::DropPendingKeys() {
  pendingInput.clear();
  if (inMemory) {
    queuedReads.clear();
    return;
  }
  char bytes[256];
  while (InputWaiting()) {
    const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (n <= 0) break;
  }
}

void Screen::FeedKeys(std::string_view keys) {
  for (char c : keys) queuedReads.emplace_back(1, c);
}

void Screen::FeedRead(std::string_view bytes) {
  queuedReads.emplace_back(bytes);
}

void Screen::SetTerminalSizeForTesting(int w, int h) {
  testWidth = w;
  testHeight = h;
}

}  // namespace tarnwick
