#include "ui/screen.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>

#include "ui/background.h"
#include "ui/terminal.h"

namespace tarnwick {
namespace {

void AppendInt(std::string& out, int value) {
  char digits[12];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end);
}

// Code points that cannot be encoded show as the replacement character.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) ch = 0xFFFD;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

void AppendBackground(std::string& out, int bg) {
  out += "\x1b[48;5;";
  AppendInt(out, bg);
  out += 'm';
}

// "\x1b[row;colH\x1b[38;5;fgm" and the background when there is one.
void AppendCellStart(std::string& out, int x, int y, int fg, int bg) {
  out += "\x1b[";
  AppendInt(out, y + 1);
  out += ';';
  AppendInt(out, x + 1);
  out += "H\x1b[38;5;";
  AppendInt(out, fg);
  out += 'm';
  if (bg != 0) AppendBackground(out, bg);
}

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
  terminal::WriteOut(text);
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

void Screen::Clear() {
  buffer.clear();
  if (canvasBg == 0) {
    buffer += "\x1b[H";
    return;
  }
  AppendBackground(buffer, canvasBg);
  buffer += "\x1b[2J\x1b[H";
}

void Screen::FullClear() {
  if (canvasBg != 0) {
    Clear();
    return;
  }
  buffer.clear();
  buffer += "\x1b[H\x1b[2J";
}

void Screen::ClearLine(int y) {
  buffer += "\x1b[";
  AppendInt(buffer, y + 1);
  buffer += ";0H";
  if (canvasBg != 0) AppendBackground(buffer, canvasBg);
  buffer += "\x1b[2K";
}

void Screen::DrawText(int x, int y, std::string_view text, int fg, int bg) {
  AppendCellStart(buffer, x, y, fg, bg != 0 ? bg : canvasBg);
  buffer += text;
  buffer += "\x1b[0m";
}

void Screen::DrawRune(int x, int y, char32_t ch, int fg, int bg) {
  AppendCellStart(buffer, x, y, fg, bg != 0 ? bg : canvasBg);
  AppendUtf8(buffer, ch);
  buffer += "\x1b[0m";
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
  buffer += "\x1b[0m";
  if (inMemory) {
    lastShown = buffer;
    ++showCount;
    return;
  }
  terminal::WriteOut(buffer);
}

std::pair<int, int> Screen::Size() const {
  int w = 0;
  int h = 0;
  if (sizeFunc && sizeFunc(w, h)) return {w, h};
  return {width, height};
}

// After a suspension the terminal shows an empty alternate screen; the last frame
// is still in the buffer, so it is simply painted again.
void Screen::ShowAgainAfterResume() {
  if (buffer.empty()) return;
  terminal::WriteOut("\x1b[2J");
  terminal::WriteOut(buffer);
}

KeyResult Screen::GetKey() {
  for (;;) {
    // Keys typed while the background probe waited come first, one read's worth
    // at a time, as if they had just been read.
    if (!pendingInput.empty()) {
      const std::size_t n = pendingInput.size() < 4 ? pendingInput.size() : 4;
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
    if (terminal::TakeResumed()) ShowAgainAfterResume();

    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {terminal::WakeFd(), POLLIN, 0}};
    const int ready = ::poll(fds, terminal::WakeFd() >= 0 ? 2 : 1, -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return {0, ReadError(errno)};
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
