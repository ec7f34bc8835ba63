// Turning the bytes of terminal reads into key presses. Nothing here touches a file
// descriptor: the screen hands over what each read gave, so arrows, a lone escape
// and stray terminal answers can be tested with plain byte strings.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// The key one read makes: an arrow (escape, "[" or "O", then A-D) folds onto the
// movement letters k, j, l, h; anything else gives its first byte and drops the
// rest of the read, so page-up "\x1b[5~" is a plain escape and a two-byte UTF-8
// letter gives its lead byte. An empty read gives 0.
char32_t KeyFromRead(std::string_view read);

// How many of `bytes` (typed keys run together, as kept while the start-up
// probe waited) belong to the first key: an escape sequence whole (an arrow,
// "\x1b[5~"), a UTF-8 character whole, otherwise one byte. The game has no Alt
// keys, so an escape followed by anything but "[" or "O" is the Escape key
// alone and the byte after it a key of its own. So every key typed reaches the
// game, in order.
std::size_t KeyLength(std::string_view bytes);

// Whether the first key of `bytes` may not be whole yet: a lone escape, an
// escape sequence without its final byte, or a UTF-8 character missing bytes at
// the end. A terminal, an SSH link or a multiplexer can cut a key between two
// reads; its rest follows within milliseconds.
bool KeyCutShort(std::string_view bytes);

// Separates what the player typed from the terminal's answers to our queries.
//
// At start-up the screen asks for the background colour (an answer of the form
// ESC ] 11 ; rgb:... ended by BEL or ESC \) and then for the device attributes
// (answered ESC [ ? ... c, always and in order). Either answer may arrive late and
// split over several reads; were it read as keys, the "r" of "rgb" would refill
// the water can. The decoder recognises both wherever they arrive and drops them,
// keeping a little state between reads. So that Escape and "]" typed by the
// player cannot swallow the keyboard, an answer must look like one: digits, ";",
// then printable text, at most a few hundred bytes. The first byte that breaks
// the pattern before the ";" hands on what was held as typed (Escape, "]", the
// digits); one that breaks it later drops what was held; either way that byte
// is handed on as typed.
//
// An escape, "escape [" or "escape ]" that ends a read is either typed (Escape,
// then "[" or "]") or the opening of an answer cut by the read: late answers arrive
// in one burst and are read four bytes at a time. `moreWaiting` tells that the
// terminal already holds further bytes, so the opening is kept for the next read;
// otherwise it is handed on as typed.
class KeyDecoder {
 public:
  // The key made by one read, or nothing when the read held only answers (or
  // pieces of one) and the caller should read again.
  std::optional<char32_t> Feed(std::string_view read, bool moreWaiting = false);

  // The typed bytes of one read, with answers and pieces of answers removed.
  std::string StripAnswers(std::string_view read, bool moreWaiting = false);

  // The first complete colour answer seen, from ESC ] to its terminator; given once.
  std::optional<std::string> TakeColourAnswer();

  // Whether a device-attributes answer has been seen: after it, no colour answer
  // is coming any more.
  bool DeviceAttributesSeen() const { return daSeen; }

  // Whether the decoder is in the middle of an answer.
  bool InsideAnswer() const { return state != State::Ground; }

  // Whether it holds an escape, "escape [" or "escape ]" that ended the last
  // read and may open an answer or be typed.
  bool HoldsOpening() const { return AtOpening(); }

  // Nothing more came in time: an opening held is what the player typed (the
  // Escape key, maybe followed by "[" or "]"). Gives those bytes; empty when none was held.
  std::string EndBurst();

 private:
  enum class State { Ground, Esc, CsiStart, OscNumber, OscBody, OscEsc, DaParams };

  void Step(unsigned char c, std::string& typed);
  void FinishOsc();
  void Abandon();
  bool AtOpening() const;
  std::size_t ResumeOpening(std::string_view read);

  State state = State::Ground;
  std::string held;      // bytes of the answer being recognised
  std::string handedOn;  // an opening that ended the last read and went out as typed
  bool colourTaken = false;
  bool daSeen = false;
  std::optional<std::string> colourAnswer;
};

}  // namespace tarnwick
