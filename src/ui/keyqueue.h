// Keys typed but not yet acted on, in the order they were typed.
//
// A terminal hands over whatever has arrived: one key, several keys run
// together (typing ahead, a paste, a slow link delivering a burst), or part of
// a key (an arrow's escape sequence or a UTF-8 letter cut between two reads).
// The queue takes every read whole, drops the terminal's answers to our queries,
// and gives back one whole key at a time. Nothing here touches a file
// descriptor or a clock: the screen decides when a burst has ended.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/input.h"

namespace tarnwick {

class KeyQueue {
 public:
  // The bytes of one read. A key cut at the end is held for the next read.
  void Add(std::string_view read);
  // Bytes already known to be typed, answers removed (kept while the start-up
  // probe waited).
  void AddTyped(std::string_view typed);

  // The next whole key (arrows folded onto h, j, k, l), or nothing when no key
  // is whole yet.
  std::optional<char32_t> Next();

  // Whether the bytes held end in a key that may not be whole yet; the screen
  // waits a moment for the rest before calling EndBurst.
  bool Incomplete() const;
  // Nothing more came: what is held counts as typed. A lone escape is the
  // Escape key; an escape sequence cut short is an Escape too.
  void EndBurst();

  // Whether anything typed waits: whole keys or the start of one.
  bool HasBytes() const;

  // Forgets every key waiting, so that keys typed before something the player
  // must see are not acted on. Ctrl-C and Ctrl-Z are kept: they ask to leave or
  // to suspend, whatever the game was busy with.
  void Drop();

  // The decoder that recognises the terminal's answers (the start-up probe
  // uses it to read them).
  KeyDecoder& Decoder() { return decoder; }

 private:
  KeyDecoder decoder;
  std::string typed;   // typed bytes, answers removed, not yet taken as keys
  bool ended = false;  // the last burst is over: take what is held as it is
};

// The control keys the screen and the loop act on themselves.
inline constexpr char32_t KeyInterrupt = 3;  // Ctrl-C: save and leave, as Q does
inline constexpr char32_t KeySuspend = 26;   // Ctrl-Z: stop like a shell job

}  // namespace tarnwick
