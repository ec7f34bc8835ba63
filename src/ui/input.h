// Turning the bytes of terminal reads into key presses. Nothing here touches a file
// descriptor or a clock: the screen hands over what each read gave and when it
// came, so arrows, a lone escape, mouse reports and stray terminal answers can be
// tested with plain byte strings and made-up times.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

using InputClock = std::chrono::steady_clock;
using InputTime = InputClock::time_point;

// The key one read makes: an arrow (escape, "[" or "O", then A-D) folds onto the
// movement letters k, j, l, h; anything else gives its first byte and drops the
// rest of the read, so page-up "\x1b[5~" is a plain escape and a two-byte UTF-8
// letter gives its lead byte. An empty read gives 0.
char32_t KeyFromRead(std::string_view read);

// How many of `bytes` (typed keys run together, as kept while the start-up
// probe waited) belong to the first key: an escape sequence whole (an arrow,
// "\x1b[5~", a mouse report), a UTF-8 character whole, otherwise one byte. The
// game has no Alt keys, so an escape followed by anything but "[" or "O" is the
// Escape key alone and the byte after it a key of its own. So every key typed
// reaches the game, in order.
std::size_t KeyLength(std::string_view bytes);

// Whether the first key of `bytes` may not be whole yet: a lone escape, an
// escape sequence without its final byte, or a UTF-8 character missing bytes at
// the end. A terminal, an SSH link or a multiplexer can cut a key between two
// reads; its rest follows within milliseconds.
bool KeyCutShort(std::string_view bytes);

// A mouse report: which button, where (cells from 0 at the top left), and
// whether it was a press or a release. The wheel's turns are presses of two
// buttons of their own.
struct MouseEvent {
  enum class Button { Left, Middle, Right, WheelUp, WheelDown, Other };
  Button button = Button::Other;
  int x = 0;
  int y = 0;
  bool release = false;
  // Moved with a button held (reported only where motion was asked for).
  bool motion = false;
  // Shift, Alt or Ctrl held: terminals that report these leave such clicks
  // to the game, but the player meant the terminal's own selection.
  bool modified = false;
};

// The event an SGR mouse report ("\x1b[<b;x;yM", "m" at the end for a
// release) describes; nothing for anything else or numbers out of range.
std::optional<MouseEvent> ParseMouseReport(std::string_view report);

// How long the bytes of one answer or mouse report may lie apart. Terminals
// write each whole, but slow links and multiplexers deliver them a byte at a
// time, up to about 120 ms apart. An escape, "escape [" or "escape ]" with
// nothing behind it for this long was typed.
inline constexpr std::chrono::milliseconds sequenceGap{250};

// Separates what the player typed from what the terminal says on its own: the
// answers to our queries and the mouse reports.
//
// At start-up the screen asks for the background colour (an answer of the form
// ESC ] 11 ; rgb:... ended by BEL or ESC \) and then for the device attributes
// (answered ESC [ ? ... c, always and in order). Either answer may arrive late and
// split over many reads; were it read as keys, the "r" of "rgb" would refill
// the water can. The decoder recognises both wherever they arrive and drops them.
// An answer that is malformed (control bytes or UTF-8 inside, too long for any
// real one, the 8-bit C1 form) is dropped whole, up to its end or the first
// byte that cannot belong to it; only that byte is typed. Mouse reports
// (ESC [ < ... M or m, or the old ESC [ M and three bytes) are recognised the
// same way; presses are handed on whole, in the form ESC [ < b ; x ; y M, for
// the key queue to take as one event, and releases and drags are dropped.
//
// An escape, "escape [" or "escape ]" is either typed (Escape, then "[" or "]")
// or the opening of an answer or report: it is held until the next byte
// decides, or until sequenceGap has passed without one (then it was typed).
// An answer or report stopped short for that long is dropped.
class KeyDecoder {
 public:
  // The typed bytes of a read that arrived at `now`, with answers and pieces of
  // answers removed and mouse reports whole.
  std::string StripAnswers(std::string_view read, InputTime now);

  // When what is held unfinished gives up waiting for its rest; nothing when
  // nothing is held.
  std::optional<InputTime> Deadline() const;
  // Nothing more came by `now`: past the deadline, an opening held is what
  // the player typed and is given back; an answer or report cut short is dropped.
  std::string Expire(InputTime now);
  // The same at once, whatever the time.
  std::string Flush();

  // Keys typed so far are being dropped: an opening held now is dropped too
  // should it turn out typed.
  void DropHeldKeys();

  // The first complete colour answer seen, from ESC ] to its terminator; given once.
  std::optional<std::string> TakeColourAnswer();

  // Whether a device-attributes answer has been seen: after it, no colour answer
  // is coming any more.
  bool DeviceAttributesSeen() const { return daSeen; }

  // Whether the decoder is in the middle of an answer, a report or an opening.
  bool InsideAnswer() const { return state != State::Ground; }

  // Whether it holds an escape, "escape [" or "escape ]" that may open an
  // answer or be typed.
  bool HoldsOpening() const;

 private:
  enum class State {
    Ground,
    Esc,
    CsiStart,
    OscNumber,
    OscBody,
    OscEsc,
    Discard,  // a malformed answer, dropped up to its end
    DiscardEsc,
    Csi,       // an answer (ESC [ ?), a mouse report (ESC [ <) or an 8-bit CSI
    OldMouse,  // ESC [ M and three bytes
  };
  enum class CsiKind { Answer, Mouse, Foreign };

  void Step(unsigned char c, std::string& typed);
  void StepGround(unsigned char c, std::string& typed);
  void StepCsi(unsigned char c, std::string& typed);
  void StepOldMouse(unsigned char c, std::string& typed);
  void HandOnPress(const std::string& report, std::string& typed);
  void FinishOsc();
  void Abandon();
  // The bytes held were typed after all: handed on, then back to the ground.
  void HandOn(std::string& typed);
  void GiveUp(std::string& typed);

  State state = State::Ground;
  CsiKind csiKind = CsiKind::Answer;
  bool eightBit = false;   // opened by a C1 byte: no player types those
  bool oversized = false;  // longer than any real answer or report
  bool dropOpening = false;
  int utf8Left = 0;  // continuation bytes still due for a typed character
  std::string held;  // bytes of the answer being recognised
  InputTime lastByte{};
  bool colourTaken = false;
  bool daSeen = false;
  std::optional<std::string> colourAnswer;
};

}  // namespace tarnwick
