#include "ui/keyqueue.h"

#include <algorithm>

namespace tarnwick {

void KeyQueue::Add(std::string_view read) {
  // An opening at the end is held: the screen ends the burst when nothing
  // follows in time.
  typed += decoder.StripAnswers(read, /*moreWaiting=*/true);
  ended = false;
}

void KeyQueue::AddTyped(std::string_view bytes) {
  typed += bytes;
}

std::optional<char32_t> KeyQueue::Next() {
  if (typed.empty() || (!ended && KeyCutShort(typed))) return std::nullopt;
  const std::size_t n = KeyLength(typed);
  const char32_t key = KeyFromRead(std::string_view(typed).substr(0, n));
  typed.erase(0, n);
  return key;
}

bool KeyQueue::Incomplete() const {
  return decoder.HoldsOpening() || (!ended && KeyCutShort(typed));
}

void KeyQueue::EndBurst() {
  typed += decoder.EndBurst();
  ended = true;
}

bool KeyQueue::HasBytes() const {
  return !typed.empty() || decoder.HoldsOpening();
}

void KeyQueue::Drop() {
  decoder.EndBurst();
  std::erase_if(typed, [](char c) { return c != KeyInterrupt && c != KeySuspend; });
  ended = false;
}

}  // namespace tarnwick
