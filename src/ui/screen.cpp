#include "ui/screen.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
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
    return {ProbeRead::Bytes, std::string(bytes, static_cast<std::size_t>(n))};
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

NewScreenResult NewScreen(std::optional<ColorMode> forcedColors, bool mouse) {
  const ColorMode mode = forcedColors ? *forcedColors : ChooseColorMode(ReadColorFacts());
  const auto terminalSize = getTerminalSize();
  const auto [w, h] = DrawnSize(terminalSize);
  std::unique_ptr<Screen> s(new Screen());
  const std::string err = terminal::EnterRawMode(s->oldState);
  if (!err.empty()) return {nullptr, err};
  terminal::ArmRestoration(s->oldState);

  terminal::WriteOut("\x1b[?1049h");
  terminal::WriteOut("\x1b[?25l");
  terminal::WriteOut("\x1b[2J");
  terminal::WriteOut("\x1b[H");
  if (mouse) terminal::EnableMouse();
  s->mouseOn = mouse;
  // Without colour there is no canvas to choose, and nothing to ask.
  result probe;
  if (mode != ColorMode::None) {
    std::string typedMeanwhile;
    probe = probeCanvasBackground(terminal::WriteOut, ReadTerminalAnswer, s->keys.Decoder(),
                                  typedMeanwhile);
    s->keys.AddTyped(typedMeanwhile);
  }
  s->colorMode = mode;

  s->width = w;
  s->height = h;
  s->buffer.reserve(frameBufferReserve);
  s->canvasBg = probe.bg;
  s->sizeFunc = terminal::QuerySize;
  s->frame.Reset(w, h, BlankCell(s->canvasBg));
  s->frameTerminalSize = terminalSize;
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
  const auto [w, h] = DrawnSize({width, height});
  s->frame.Reset(w, h, BlankCell(canvasBg));
  s->frameTerminalSize = {width, height};
  s->shown = s->frame;
  return s;
}

Screen::~Screen() {
  Close();
}

void Screen::Close() {
  if (closed) return;
  closed = true;
  if (inMemory) return;
  // Keys typed ahead of the end belong to the game, never to the shell.
  terminal::DiscardInput();
  terminal::Restore();
}

// A new size, or a full clear, means a frame that starts from an erased screen
// and is painted whole. Otherwise a frame without a canvas starts from what the
// terminal shows (it is drawn over the last one), and a frame on a canvas from
// a blank canvas.
void Screen::StartFrame(bool full) {
  choices.clear();
  const auto terminalSize = TerminalSize();
  const auto [w, h] = DrawnSize(terminalSize);
  if (w != frame.Width() || h != frame.Height()) {
    frame.Reset(w, h, BlankCell(canvasBg));
    shown.Reset(w, h, BlankCell(canvasBg));
    full = true;
  }
  if (terminalSize != frameTerminalSize) {
    frameTerminalSize = terminalSize;
    full = true;
  }
  if (full) repaint = true;
  if (full || canvasBg != 0) {
    frame.Fill(BlankCell(canvasBg));
  } else if (drawn) {
    frame = shown;
    frame.Settle();  // nothing drawn on it yet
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

void Screen::DrawAnyRune(int x, int y, char32_t ch, int fg, int bg) {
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

void Screen::UseColorTable(std::unique_ptr<const ColorTable> table) {
  colorTable = std::move(table);
  repaint = true;
}

void Screen::MarkChoice(int y, int x0, int x1, int offset) {
  choices.push_back({y, x0, x1, offset});
}

std::optional<int> Screen::ChoiceAt(int x, int y) const {
  for (const Choice& c : choices) {
    if (c.y == y && x >= c.x0 && x < c.x1) return c.offset;
  }
  return std::nullopt;
}

// The line that asks for a larger terminal, the longest that fits its width.
void Screen::DrawSizeNotice() {
  const int w = frame.Width();
  const int h = frame.Height();
  frame.Fill(BlankCell(canvasBg));
  const std::string now = std::to_string(w) + "x" + std::to_string(h);
  const std::string needed = std::to_string(minWidth) + "x" + std::to_string(minHeight);
  const std::string texts[] = {
      "Terminal too small: " + now + ", needs " + needed,
      "Too small: " + now + ", needs " + needed,
      now + " < " + needed,
  };
  const std::string* text = &texts[2];
  for (const std::string& t : texts) {
    if (static_cast<int>(t.size()) <= w) {
      text = &t;
      break;
    }
  }
  const int x = std::max((w - static_cast<int>(text->size())) / 2, 0);
  DrawText(x, h / 2, *text, sizeNoticeColor, 0);
}

void Screen::Show() {
  buffer.clear();
  if (TooSmall(frame.Width(), frame.Height())) DrawSizeNotice();
  if (repaint) {
    AppendFullRepaint(buffer, frame, canvasBg, colorTable.get());
    shown = frame;
  } else {
    AppendFrameDiff(buffer, shown, frame, colorTable.get());
  }
  frame.Settle();  // the terminal shows it now: the next frame starts from it
  // Even a frame where nothing changed is answered, by the reset alone.
  buffer += "\x1b[0m";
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
  AppendFullRepaint(buffer, shown, canvasBg, colorTable.get());
  buffer += "\x1b[0m";
  Send();
}

// A real terminal is asked for its size only when a resize signal (or a return
// from a suspension) said it may have changed; a screen in memory every time.
std::pair<int, int> Screen::TerminalSize() const {
  if (inMemory) return AskSize();
  const unsigned resizes = terminal::ResizeCount();
  if (!sizeAsked || resizes != sizeAskedAt) {
    sizeAskedAt = resizes;
    sizeAsked = true;
    knownSize = AskSize();
  }
  return knownSize;
}

std::pair<int, int> Screen::AskSize() const {
  int w = 0;
  int h = 0;
  if (sizeFunc && sizeFunc(w, h)) return {w, h};
  return {width, height};
}

// Whether the terminal now has another size than the frame last drawn.
bool Screen::SizeChanged() {
  if (inMemory) return false;
  return TerminalSize() != frameTerminalSize;
}

// Shows the notice until the terminal is large enough. Keys typed meanwhile
// are dropped: nothing the game did with them could be seen. Ctrl-C is the
// one way out: a terminal that cannot grow must not hold the player.
bool Screen::WaitForRoom(KeyResult& got) {
  StartFrame(true);
  Show();
  for (;;) {
    got = ReadKey();
    if (!got.ok()) return false;
    if (got.key == KeyInterrupt && !got.resized) return false;
    if (!inMemory && got.key == KeySuspend) suspend();
    if (!inMemory && got.key == KeyRedraw) RepaintShown();
    const auto [w, h] = Size();
    if (!TooSmall(w, h)) return true;
    // Every key is answered by a frame, as in play; a new size by a new one.
    StartFrame(got.resized);
    Show();
  }
}

void Screen::suspend() {
  const auto stopped = std::chrono::steady_clock::now();
  terminal::Suspend();
  suspendedSeconds +=
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - stopped)
          .count();
}

KeyResult Screen::GetKey() {
  for (;;) {
    if (const auto [w, h] = Size(); TooSmall(w, h)) {
      KeyResult got;
      if (!WaitForRoom(got)) return got;  // an error, or Ctrl-C
      // The game draws its frame at the size there is room for now.
      return {0, {}, true};
    }
    const KeyResult got = ReadKey();
    if (!got.ok() || got.resized) return got;
    // Reports of a mouse the game did not ask for are dropped whole.
    if (got.key == KeyMouse && !mouseOn) continue;
    if (got.key == KeyRedraw) {
      // A frame for the current size: the game draws it anew when the size
      // changed unnoticed, otherwise the frame shown is painted again.
      if (!inMemory) sizeAsked = false;
      if (SizeChanged()) return {0, {}, true};
      RepaintShown();
      continue;
    }
    if (got.key == KeySuspend) {
      if (!inMemory) suspend();
      continue;
    }
    return got;
  }
}

KeyResult Screen::KeyOf(char32_t key) const {
  KeyResult got{key, {}};
  if (key == KeyMouse) got.mouse = keys.TakeMouse();
  return got;
}

KeyResult Screen::ReadKey() {
  using Clock = std::chrono::steady_clock;
  for (;;) {
    if (inMemory) {
      if (const std::optional<char32_t> key = keys.Next()) return KeyOf(*key);
      if (keys.HasBytes()) {
        keys.EndBurst();
        continue;
      }
      if (queuedReads.empty()) return {0, std::string(NoMoreInput)};
      keys.Add(queuedReads.front(), InputClock::now());
      queuedReads.pop_front();
      keys.EndBurst();
      continue;
    }

    if (const int sig = PendingTerminationSignal()) {
      return {0, "interrupted by signal " + std::to_string(sig)};
    }
    if (terminal::TakeResumed()) {
      // Back from a suspension on an empty alternate screen: paint it whole,
      // at the size the terminal has now.
      if (SizeChanged()) {
        repaint = true;
      } else {
        RepaintShown();
      }
    }
    if (SizeChanged()) return {0, {}, true};
    if (const std::optional<char32_t> key = keys.Next()) return KeyOf(*key);

    // A key, answer or report cut short waits a moment for its rest;
    // otherwise the wait is as long as the player takes.
    int timeout = -1;
    if (const std::optional<InputTime> due = keys.Deadline()) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now());
      timeout = static_cast<int>(std::max<std::int64_t>(0, left.count()));
    }

    // Standard output is watched too: a pipe whose reader closed, or a terminal
    // whose reader went away, ends the game at once, not at the next frame.
    pollfd fds[3] = {
        {STDIN_FILENO, POLLIN, 0}, {terminal::WakeFd(), POLLIN, 0}, {STDOUT_FILENO, 0, 0}};
    const int ready = ::poll(fds, 3, timeout);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return {0, ReadError(errno)};
    }
    if (ready == 0) {
      keys.Tick(Clock::now());
      continue;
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

    char bytes[512];
    const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return {0, ReadError(errno)};
    }
    // The terminal is gone: waiting for keys any longer would spin forever.
    if (n == 0) return {0, "EOF"};
    keys.Add(std::string_view(bytes, static_cast<std::size_t>(n)), Clock::now());
  }
}

// Takes in every byte the terminal already holds, without waiting.
void Screen::ReadAvailable() {
  char bytes[512];
  while (InputWaiting()) {
    const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (n <= 0) return;
    keys.Add(std::string_view(bytes, static_cast<std::size_t>(n)), InputClock::now());
  }
}

bool Screen::KeyWaiting() {
  // A terminal grown too small stops a travel as a key would: no step may be
  // taken that the player cannot see.
  if (const auto [w, h] = Size(); TooSmall(w, h)) return true;
  if (inMemory) return keys.HasBytes() || !queuedReads.empty();
  ReadAvailable();
  return keys.HasBytes();
}

void Screen::DropPendingKeys() {
  if (inMemory) {
    for (const std::string& read : queuedReads) keys.Add(read, InputClock::now());
    queuedReads.clear();
  } else {
    ReadAvailable();
  }
  keys.Drop();
}

void Screen::FeedKeys(std::string_view typedKeys) {
  for (char c : typedKeys) queuedReads.emplace_back(1, c);
}

void Screen::FeedRead(std::string_view bytes) {
  queuedReads.emplace_back(bytes);
}

void Screen::SetTerminalSizeForTesting(int w, int h) {
  testWidth = w;
  testHeight = h;
}

}  // namespace tarnwick
