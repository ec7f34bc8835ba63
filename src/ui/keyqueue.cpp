/*
 * Reads pass through the decoder, the bytes it lets through gather in one string, and Next cuts
 * keys off its front. A key cut short waits there until Tick or EndBurst sets `ended`; Add and
 * Drop clear it again.
 */
#include "ui/keyqueue.h"

#include <algorithm>

#include "ui/named_keys.h"

namespace tarnwick {

void KeyQueue::Add(std::string_view read, InputTime now) {
  typed += decoder.StripAnswers(read, now);
  lastAdd = now;
  ended = false;
}

void KeyQueue::AddTyped(std::string_view bytes) {
  typed += bytes;
}

std::optional<char32_t> KeyQueue::Next() {
  if (typed.empty() || (!ended && KeyCutShort(typed))) return std::nullopt;
  const std::size_t n = KeyLength(typed);
  const std::string_view key = std::string_view(typed).substr(0, n);
  // The decoder hands on only whole reports that read.
  if (const std::optional<MouseEvent> report = ParseMouseReport(key)) {
    mouse = *report;
    typed.erase(0, n);
    return KeyMouse;
  }
  const char32_t folded = DecodeKey(key);
  // Erased only after decoding, because `key` is a view into `typed`.
  typed.erase(0, n);
  return folded;
}

std::optional<InputTime> KeyQueue::Deadline() const {
  std::optional<InputTime> due = decoder.Deadline();
  if (!ended && KeyCutShort(typed)) {
    const InputTime rest = lastAdd + keyGap;
    due = due ? std::min(*due, rest) : rest;
  }
  return due;
}

void KeyQueue::Tick(InputTime now) {
  typed += decoder.Expire(now);
  // Reaching the time exactly counts: after a read at 0 ms, a Tick at 99 leaves a cut key waiting
  // and one at 100 releases it.
  if (now >= lastAdd + keyGap) ended = true;
}

bool KeyQueue::Incomplete() const {
  return decoder.InsideAnswer() || (!ended && KeyCutShort(typed));
}

void KeyQueue::EndBurst() {
  typed += decoder.Flush();
  ended = true;
}

bool KeyQueue::HasBytes() const {
  return !typed.empty() || decoder.HoldsOpening();
}

void KeyQueue::Drop() {
  decoder.DropHeldKeys();
  // Filters byte by byte, so an interrupt between other keys survives and the kept ones stay in
  // order.
  std::erase_if(typed, [](char c) { return c != KeyInterrupt && c != KeySuspend; });
  ended = false;
}

}  // namespace tarnwick
