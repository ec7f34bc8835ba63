// The terminal screen: the only way the game draws and the only way it reads keys.
//
// A frame is drawn in memory as a grid of cells, each a character with its
// colours from the 256-colour palette (Clear or FullClear, drawing calls, then
// Show). Show compares it with what the terminal shows and sends only the cells
// that changed, as one run of ANSI escape sequences in a single write, so the
// player never sees a half-drawn frame and a step costs a few hundred bytes, not
// a screenful. A terminal with fewer colours gets each palette index through
// the game's colour table (UseColorTable). The whole screen is painted again
// when what the terminal shows is not known: the first frame, a new size, a
// full clear, a return from suspension, and the redraw key Ctrl-L.
// GetKey gives one key press at a time, in the order typed, however the terminal
// delivered them; the arrow keys arrive as h, j, k, l. It also returns, without
// a key, when the terminal changed size, so the new size is drawn at once.
//
// A screen made with ForTesting touches no terminal at all: Show keeps the frame in
// memory (LastShown) and GetKey serves bytes queued with FeedKeys / FeedRead, so the
// game's views and loops can be tested and benchmarked without a terminal.
#pragma once

#include <termios.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/cellgrid.h"
#include "ui/colormode.h"
#include "ui/input.h"
#include "ui/keyqueue.h"

namespace tarnwick {

// The darkest grey of the palette's ramp, painted under everything on any
// background but black so that the game's colours keep their contrast.
inline constexpr int canvasColorDark = 232;
// The line asking for a larger terminal: white.
inline constexpr int sizeNoticeColor = 15;

inline constexpr char32_t KeyEscape = 27;
// Ctrl-L paints the whole screen again (after another program wrote over it).
// The screen handles it itself: the game never sees it, so it takes no turn.
inline constexpr char32_t KeyRedraw = 12;

// Room reserved for what one frame sends: a full 80 by 24 frame fits; a bigger
// terminal grows the buffer once and it is reused from then on.
inline constexpr std::size_t frameBufferReserve = 102400;

// The largest screen the game draws. A bigger terminal shows the game in its
// top-left part, on an erased screen: a frame is kept twice in memory, cell by
// cell, so a terminal claiming any size (up to 65535 by 65535) costs no more
// than this one.
inline constexpr int MaxScreenWidth = 512;
inline constexpr int MaxScreenHeight = 200;

// A terminal size as the screen draws it: at most MaxScreenWidth by
// MaxScreenHeight.
inline std::pair<int, int> DrawnSize(std::pair<int, int> terminalSize) {
  return {std::min(terminalSize.first, MaxScreenWidth),
          std::min(terminalSize.second, MaxScreenHeight)};
}

// Asks the terminal for its size; false when the terminal cannot say.
using termSizeFunc = std::function<bool(int& width, int& height)>;

// One key press, or the reason none could be read. `key` is always 0-255.
struct KeyResult {
  char32_t key = 0;
  std::string err;  // empty when a key was read
  // No key: the terminal changed size, and the frame must be drawn again at the
  // new size (the key wait wakes for it). Not a key press, so no turn.
  bool resized = false;
  // A mouse report the game may use (key is KeyMouse); only on a screen
  // that asked for the mouse.
  std::optional<MouseEvent> mouse = std::nullopt;

  bool ok() const { return err.empty(); }
};

class Screen;

// What NewScreen gives: a screen, or the error text when raw mode was refused.
struct NewScreenResult {
  std::unique_ptr<Screen> screen;
  std::string err;  // empty when `screen` is set
};

// Enters raw mode and the alternate screen, hides the cursor, asks for mouse
// reports when `mouse` says so, and probes the terminal's background. The
// colour mode is `forcedColors` when given, and otherwise what the environment
// and terminfo say (ChooseColorMode); a terminal without colour is asked
// nothing and gets no canvas. On failure nothing has been written to the terminal.
NewScreenResult NewScreen(std::optional<ColorMode> forcedColors = std::nullopt, bool mouse = true);

// The terminal size of standard output; 80 by 24 when it cannot be learned.
std::pair<int, int> getTerminalSize();

// Writes text to standard output outside play (the version line, before any
// screen is opened); the terminal layer is the only code that touches it.
void WriteStandardOutput(std::string_view text);

// The hangup or terminate signal received (SIGHUP, SIGTERM, or SIGINT sent from
// outside, since raw mode turns Ctrl-C into a plain key), or 0 if none. Once set,
// GetKey returns an error promptly so the game loop can autosave, close the screen
// and exit with 128 + the signal.
int PendingTerminationSignal();

class Screen {
 public:
  // A screen that draws into memory and reads queued bytes; no terminal is touched.
  static std::unique_ptr<Screen> ForTesting(int width, int height, int canvasBg);

  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  ~Screen();  // closes the screen if Close was never called

  // Restores the terminal's saved mode, shows the cursor and leaves the alternate
  // screen. Only the first call does anything.
  void Close();

  // Starts a frame: without a canvas it begins as what the terminal shows (it
  // is drawn over the last one), on a canvas as a blank canvas. FullClear starts
  // from an erased screen and paints the whole frame.
  void Clear();
  void FullClear();
  void ClearLine(int y);
  void DrawText(int x, int y, std::string_view text, int fg, int bg);
  // Inline for the characters one column wide that show as themselves
  // (printable ASCII and Latin-1): the map draws thousands of them a frame.
  void DrawRune(int x, int y, char32_t ch, int fg, int bg) {
    if (PlainNarrow(ch)) {
      drawn = true;
      frame.PutNarrow(x, y, ch, fg, bg != 0 ? bg : canvasBg);
      return;
    }
    DrawAnyRune(x, y, ch, fg, bg);
  }
  // Draws a run of cells along row y from column x, as DrawRune would draw
  // each (a background of 0 is the canvas).
  void DrawCells(int x, int y, std::span<const Cell> cells) {
    DrawRow(x, y, static_cast<int>(cells.size()),
            [&](int i) { return cells[static_cast<std::size_t>(i)]; });
  }
  // The same for `count` cells made as they are drawn, cell i by cellAt(i):
  // a whole map row in one pass, with no buffer between.
  template <class CellAt>
  void DrawRow(int x, int y, int count, CellAt&& cellAt) {
    drawn = true;
    const auto [from, to] = onFrame(x, y, count);
    for (int i = from; i < to; ++i) {
      const Cell cell = cellAt(i);
      if (PlainNarrow(cell.ch)) {
        frame.PutNarrowOnGrid(x + i, y, cell.ch, cell.fg, cell.bg != 0 ? cell.bg : canvasBg);
      } else {
        DrawAnyRune(x + i, y, cell.ch, cell.fg, cell.bg);
      }
    }
  }
  // DrawRow for a run of cells its drawer keeps from frame to frame, such as
  // a row of the map's ground, named by `kept`: cells the caller knows show
  // as themselves one column wide (PlainNarrow), with the background to
  // store (CanvasBg() for the canvas). The frame compares only what may
  // differ from what it holds (see CellGrid::PutKeptCells).
  void DrawKeptCells(int x, int y, std::span<const Cell> cells, KeptCells kept) {
    drawn = true;
    const std::pair<int, int> span = onFrame(x, y, static_cast<int>(cells.size()));
    const int from = span.first;
    kept.changedFirst -= from;
    kept.changedEnd -= from;
    frame.PutKeptCells(x + from, y, cells.data() + from, span.second - from, kept);
  }
  void DrawTextClearLine(int x, int y, std::string_view text, int fg, int bg);
  void FillRect(int x, int y, int w, int h, int fg, int bg);

  // Sends what changed since the last frame in one write. Drawing outside the
  // screen is dropped, so text is cut at the right edge; control characters
  // in drawn text show as visible replacements (see VisibleChar).
  void Show();

  // The width and height drawn: the terminal's current size, cut to
  // MaxScreenWidth by MaxScreenHeight; the size taken at creation when the
  // terminal cannot answer. Never changes the stored size.
  std::pair<int, int> Size() const { return DrawnSize(TerminalSize()); }
  // The terminal's own size, uncut.
  std::pair<int, int> TerminalSize() const;

  // Gives the next key typed, waiting for one if none is queued; or returns
  // early with `resized` when the terminal's size changed. Answers of the
  // terminal to the start-up queries are never returned as keys. Ctrl-L and
  // Ctrl-Z are handled here (repaint, suspend) and never returned.
  KeyResult GetKey();

  // True when a key has arrived that GetKey has not returned yet, or when the
  // terminal is too small to play in; never waits. A travel or run stops for it.
  bool KeyWaiting();
  // Forgets every key that arrived and was not read yet, so that keys typed
  // before something the player must see are not acted on. Ctrl-C and Ctrl-Z
  // are kept.
  void DropPendingKeys();

  // Whole seconds the game has spent suspended (Ctrl-Z) since the screen opened.
  std::int64_t SuspendedSeconds() const { return suspendedSeconds; }

  // The palette index painted under everything, or 0 for the terminal's own.
  int CanvasBg() const { return canvasBg; }

  // How many colours the terminal shows, and how the palette reaches it when
  // they are fewer than 256 (null: the indices go out as they are). A new
  // table paints the whole screen again.
  ColorMode Colors() const { return colorMode; }
  void UseColorTable(std::unique_ptr<const ColorTable> table);

  // The smallest terminal the game can be played in. Below it every frame
  // shows one centred line asking for a larger terminal instead, and GetKey
  // waits, dropping the keys typed, until the terminal is large enough; it
  // then returns with `resized` so the game draws its frame. Ctrl-C alone is
  // returned meanwhile, so the player can still leave (the game saves first).
  // 0 by 0: no limit.
  void SetMinimumSize(int w, int h) {
    minWidth = w;
    minHeight = h;
  }
  bool TooSmall(int w, int h) const { return w < minWidth || h < minHeight; }

  // Whether mouse reports reach the game (GetKey gives them as KeyMouse).
  bool MouseOn() const { return mouseOn; }

  // Rows of a list drawn on this frame that a click chooses: a click at
  // column x of row y (from x0 up to x1) means the entry `offset` entries
  // after the one selected (before it when negative). Forgotten when the next
  // frame starts.
  void MarkChoice(int y, int x0, int x1, int offset);
  std::optional<int> ChoiceAt(int x, int y) const;

  // The bytes the last Show (or repaint) sent to the terminal.
  const std::string& Buffer() const { return buffer; }

  // The frame being drawn, and what the terminal shows since the last Show.
  const CellGrid& Frame() const { return frame; }
  const CellGrid& Shown() const { return shown; }

  // --- For screens made with ForTesting -------------------------------------
  // The exact bytes written by the last Show (or by the repaint Ctrl-L asked
  // for), and how many times Show ran.
  const std::string& LastShown() const { return lastShown; }
  int ShowCount() const { return showCount; }
  // Queues keys: every byte is delivered by its own read, so each is one key
  // (an escape among them is the Escape key).
  void FeedKeys(std::string_view keys);
  // Lets mouse reports through, as a screen that asked for them does.
  void SetMouseForTesting(bool on) { mouseOn = on; }
  // Queues the bytes of one read (for example an arrow sequence "\x1b[A", or
  // several keys typed together). Each queued read is a burst of its own: a key
  // cut at its end counts as it stands.
  void FeedRead(std::string_view bytes);
  // Changes what Size reports, as a terminal resize would; 0 by 0 plays a
  // terminal that cannot tell its size.
  void SetTerminalSizeForTesting(int w, int h);
  // Once the queued reads run out, GetKey returns this error.
  static constexpr std::string_view NoMoreInput = "no more input";

 private:
  Screen() = default;

  void DrawAnyRune(int x, int y, char32_t ch, int fg, int bg);
  // Which of `count` cells from column x of row y land on the frame: from..to-1
  // (none when the row is off it). One left of the frame is dropped, as a wide
  // character starting there would be.
  std::pair<int, int> onFrame(int x, int y, int count) const {
    if (y < 0 || y >= frame.Height()) return {0, 0};
    return {x < 0 ? std::min(-x, count) : 0,
            std::min(count, frame.Width() - std::min(x, frame.Width()))};
  }
  void StartFrame(bool full);
  void DrawSizeNotice();
  // GetKey's wait while the terminal is too small; false with `got` set when
  // the wait ended without a larger terminal (an error).
  bool WaitForRoom(KeyResult& got);
  void Send();
  void RepaintShown();
  KeyResult ReadKey();
  KeyResult KeyOf(char32_t key) const;
  std::pair<int, int> AskSize() const;
  bool SizeChanged();
  void ReadAvailable();

  int width = 80;
  int height = 24;
  termios oldState{};
  std::string buffer;
  int canvasBg = 0;
  ColorMode colorMode = ColorMode::Palette256;
  std::unique_ptr<const ColorTable> colorTable;
  int minWidth = 0;
  int minHeight = 0;
  termSizeFunc sizeFunc;

  CellGrid frame;  // the frame being drawn
  // The terminal's own size when the frame was made: a change beyond the
  // drawn size still paints the screen again.
  std::pair<int, int> frameTerminalSize{0, 0};
  CellGrid shown;       // what the terminal shows
  bool repaint = true;  // what the terminal shows is not known: paint it all
  bool drawn = false;   // the frame was drawn on since the last Show

  // Not part of the frame: how the screen reaches the outside world.
  bool inMemory = false;
  bool closed = false;
  KeyQueue keys;  // typed and not yet returned, probe's keys first
  bool mouseOn = false;
  struct Choice {
    int y, x0, x1, offset;
  };
  std::vector<Choice> choices;  // the rows of this frame a click chooses
  // The size last asked of the terminal, and the resize count it was asked at.
  mutable std::pair<int, int> knownSize{0, 0};
  std::int64_t suspendedSeconds = 0;
  // Stops the game like a shell job until it is continued, timing the stop.
  void suspend();
  mutable unsigned sizeAskedAt = 0;
  mutable bool sizeAsked = false;
  std::string lastShown;
  int showCount = 0;
  std::deque<std::string> queuedReads;
  int testWidth = 0;
  int testHeight = 0;

  friend NewScreenResult NewScreen(std::optional<ColorMode> forcedColors, bool mouse);
};

}  // namespace tarnwick
