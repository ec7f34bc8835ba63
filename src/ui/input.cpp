#include "ui/input.h"

#include <utility>

namespace tarnwick {
namespace {

constexpr unsigned char kEsc = 0x1b;
constexpr unsigned char kBel = 0x07;
constexpr unsigned char kSt8 = 0x9c;  // the one-byte string terminator some terminals use

// Real answers are short ("\x1b]11;rgb:ffff/ffff/ffff\x1b\\" is 26 bytes); these
// bounds only stop a look-alike from holding the keyboard forever.
constexpr std::size_t kMaxOscNumber = 8;
constexpr std::size_t kMaxOsc = 512;
constexpr std::size_t kMaxDa = 64;

bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

char32_t KeyFromRead(std::string_view read) {
  if (read.empty()) return 0;
  if (read.size() >= 3 && read[0] == '\x1b' && (read[1] == '[' || read[1] == 'O')) {
    switch (read[2]) {
      case 'A':
        return 'k';
      case 'B':
        return 'j';
      case 'C':
        return 'l';
      case 'D':
        return 'h';
      default:
        break;
    }
  }
  return static_cast<unsigned char>(read[0]);
}

std::size_t KeyLength(std::string_view bytes) {
  if (bytes.empty()) return 0;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead == kEsc) {
    // The game has no Alt keys: an escape that opens no sequence is the Escape
    // key, and whatever follows it is a key of its own (a quick player closing
    // a window and going on).
    if (bytes.size() < 2 || (bytes[1] != '[' && bytes[1] != 'O')) return 1;
    // Parameters and intermediates, then the final byte (@ to ~).
    std::size_t end = 2;
    while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 0x20 &&
           static_cast<unsigned char>(bytes[end]) < 0x40) {
      ++end;
    }
    if (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < 0x7f &&
        static_cast<unsigned char>(bytes[end]) >= 0x40) {
      ++end;
    }
    return end;
  }
  std::size_t length = 1;
  if (lead >= 0xC0) {
    while (length < bytes.size() && length < 4 &&
           (static_cast<unsigned char>(bytes[length]) & 0xC0) == 0x80) {
      ++length;
    }
  }
  return length;
}

bool KeyCutShort(std::string_view bytes) {
  if (bytes.empty()) return false;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead == kEsc) {
    if (bytes.size() == 1) return true;
    if (bytes[1] != '[' && bytes[1] != 'O') return false;
    const std::size_t n = KeyLength(bytes);
    const auto last = static_cast<unsigned char>(bytes[n - 1]);
    // Whole once a final byte (@ to ~) ends it; "escape O" needs one byte more.
    return n == bytes.size() && (n == 2 || last < 0x40 || last >= 0x7f);
  }
  if (lead < 0xC0) return false;
  const std::size_t whole = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  const std::size_t n = KeyLength(bytes);
  return n < whole && n == bytes.size();
}

std::optional<char32_t> KeyDecoder::Feed(std::string_view read, bool moreWaiting) {
  if (read.empty()) return 0;
  const std::string typed = StripAnswers(read, moreWaiting);
  if (typed.empty()) return std::nullopt;
  return KeyFromRead(typed);
}

std::string KeyDecoder::StripAnswers(std::string_view read, bool moreWaiting) {
  std::string typed;
  for (std::size_t i = ResumeOpening(read); i < read.size(); ++i) {
    Step(static_cast<unsigned char>(read[i]), typed);
  }
  // With nothing more waiting, an opening at the end is what the player typed;
  // it is remembered in case an answer's rest still turns up in the next read.
  if (!moreWaiting && AtOpening()) {
    handedOn = held;
    typed += held;
    held.clear();
    state = State::Ground;
  }
  return typed;
}

std::string KeyDecoder::EndBurst() {
  if (!AtOpening()) return {};
  return StripAnswers({}, false);
}

bool KeyDecoder::AtOpening() const {
  return state == State::Esc || state == State::CsiStart ||
         (state == State::OscNumber && held.size() == 2);
}

// Picks up an answer whose opening went out as typed at the end of the last read:
// the escape already became a key, but the rest must still be recognised. Gives
// where the read's own bytes start.
std::size_t KeyDecoder::ResumeOpening(std::string_view read) {
  const std::string opening = std::exchange(handedOn, {});
  if (opening.empty() || state != State::Ground) return 0;
  const std::string joined = opening + std::string(read.substr(0, 2));
  if (joined.size() >= 3 && joined.compare(0, 2, "\x1b]") == 0 &&
      IsDigit(static_cast<unsigned char>(joined[2]))) {
    state = State::OscNumber;
    held = "\x1b]";
    return 2 - opening.size();
  }
  if (joined.compare(0, 3, "\x1b[?") == 0) {
    state = State::DaParams;
    held = "\x1b[?";
    return 3 - opening.size();
  }
  return 0;
}

void KeyDecoder::Step(unsigned char c, std::string& typed) {
  switch (state) {
    case State::Ground:
      if (c == kEsc) {
        state = State::Esc;
        held.assign(1, static_cast<char>(c));
      } else {
        typed += static_cast<char>(c);
      }
      return;
    case State::Esc:
      if (c == ']') {
        state = State::OscNumber;
      } else if (c == '[') {
        state = State::CsiStart;
      } else {
        typed += held;
        held.clear();
        state = State::Ground;
        Step(c, typed);
        return;
      }
      held += static_cast<char>(c);
      return;
    case State::CsiStart:
      if (c == '?') {
        state = State::DaParams;
        held += static_cast<char>(c);
      } else {
        typed += held;
        held.clear();
        state = State::Ground;
        Step(c, typed);
      }
      return;
    case State::OscNumber:
      if (IsDigit(c) && held.size() < 2 + kMaxOscNumber) {
        held += static_cast<char>(c);
      } else if (c == ';' && held.size() > 2) {
        held += static_cast<char>(c);
        state = State::OscBody;
      } else {
        // Escape, "]" and the digits after them were typed, not answered:
        // no answer breaks off before its ";".
        typed += held;
        held.clear();
        state = State::Ground;
        Step(c, typed);
      }
      return;
    case State::OscBody:
      if (c == kBel || c == kSt8) {
        held += static_cast<char>(c);
        FinishOsc();
      } else if (c == kEsc) {
        held += static_cast<char>(c);
        state = State::OscEsc;
      } else if (c >= 0x20 && c < 0x7f && held.size() < kMaxOsc) {
        held += static_cast<char>(c);
      } else {
        Abandon();
        Step(c, typed);
      }
      return;
    case State::OscEsc:
      if (c == '\\') {
        held += static_cast<char>(c);
        FinishOsc();
      } else {
        // The escape ended the answer and starts whatever comes next.
        FinishOsc();
        state = State::Esc;
        held.assign(1, static_cast<char>(kEsc));
        Step(c, typed);
      }
      return;
    case State::DaParams:
      if ((IsDigit(c) || c == ';') && held.size() < kMaxDa) {
        held += static_cast<char>(c);
      } else if (c == 'c') {
        daSeen = true;
        held.clear();
        state = State::Ground;
      } else {
        Abandon();
        Step(c, typed);
      }
      return;
  }
}

void KeyDecoder::FinishOsc() {
  if (!colourAnswer && !colourTaken) colourAnswer = std::move(held);
  held.clear();
  state = State::Ground;
}

void KeyDecoder::Abandon() {
  held.clear();
  state = State::Ground;
}

std::optional<std::string> KeyDecoder::TakeColourAnswer() {
  if (!colourAnswer) return std::nullopt;
  colourTaken = true;
  std::optional<std::string> answer = std::move(colourAnswer);
  colourAnswer.reset();
  return answer;
}

}  // namespace tarnwick
