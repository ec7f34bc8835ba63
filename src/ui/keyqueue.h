// Keys typed but not yet acted on, in the order they were typed.
//
// A terminal hands over whatever has arrived: one key, several keys run
// together (typing ahead, a paste, a slow link delivering a burst), or part of
// a key (an arrow's escape sequence or a UTF-8 letter cut between two reads).
// The queue takes every read whole, drops the terminal's answers to our queries,
// and gives back one whole key (or mouse report) at a time. Nothing here touches
// a file descriptor or a clock: the screen says when each read came and when
// the time to wait for a key's rest has passed.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "ui/input.h"

namespace tarnwick {

// What Next gives for a mouse report; TakeMouse then gives the report. Beyond
// every character, so no typed key is ever taken for it.
inline constexpr char32_t KeyMouse = 0x110000;

// How long the rest of a key cut between two reads (an arrow, a UTF-8 letter)
// may take to arrive.
inline constexpr std::chrono::milliseconds keyGap{100};

class KeyQueue {
 public:
  // The bytes of one read, arrived at `now`. A key cut at the end is held for
  // the next read.
  void Add(std::string_view read, InputTime now);
  // Bytes already known to be typed, answers removed (kept while the start-up
  // probe waited).
  void AddTyped(std::string_view typed);

  // The next whole key (arrows folded onto h, j, k, l), KeyMouse for a mouse
  // report, or nothing when no key is whole yet.
  std::optional<char32_t> Next();
  // The report of the last KeyMouse given.
  const MouseEvent& TakeMouse() const { return mouse; }

  // When the screen must look again (Tick) although no byte came: the rest of
  // a key, an answer or a report is overdue then. Nothing: no wait is running.
  std::optional<InputTime> Deadline() const;
  // Nothing came by `now`: what waited past its time counts as it stands (a
  // lone escape is the Escape key; an answer or report cut short is dropped).
  void Tick(InputTime now);

  // Whether the bytes held may be the start of more: the screen waits until
  // the Deadline before calling Tick.
  bool Incomplete() const;
  // Nothing more will come: what is held counts as typed at once. A lone
  // escape is the Escape key; an escape sequence cut short is an Escape too.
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
  InputTime lastAdd{};
  MouseEvent mouse;
};

// The control keys the screen and the loop act on themselves.
inline constexpr char32_t KeyInterrupt = 3;  // Ctrl-C: save and leave, as Q does
inline constexpr char32_t KeySuspend = 26;   // Ctrl-Z: stop like a shell job

}  // namespace tarnwick
