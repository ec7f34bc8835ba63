#include "ui/input.h"

#include <string>
#include <utility>

namespace tarnwick {
namespace {

constexpr unsigned char kEsc = 0x1b;
constexpr unsigned char kBel = 0x07;
constexpr unsigned char kSt8 = 0x9c;   // the one-byte string terminator some terminals use
constexpr unsigned char kOsc8 = 0x9d;  // the 8-bit forms of ESC ] and ESC [
constexpr unsigned char kCsi8 = 0x9b;
constexpr unsigned char kCan = 0x18;  // cancel a sequence in progress; so does SUB
constexpr unsigned char kSub = 0x1a;

// Real answers are short ("\x1b]11;rgb:ffff/ffff/ffff\x1b\\" is 26 bytes, a
// mouse report at most 20); anything longer is no answer the game asked for.
constexpr std::size_t kMaxOscNumber = 8;
constexpr std::size_t kMaxOsc = 512;
constexpr std::size_t kMaxCsi = 64;
// The largest number a mouse report's field may hold.
constexpr int kMaxMouseField = 100000;

bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

// The bytes that end a sequence: CAN and SUB cancel it.
bool Cancels(unsigned char c) {
  return c == kCan || c == kSub;
}

// The digits of one field of a mouse report, read from `text` at `at`, which
// moves past them; nothing when there are none or too many.
std::optional<int> MouseField(std::string_view text, std::size_t& at) {
  int value = 0;
  const std::size_t from = at;
  while (at < text.size() && IsDigit(static_cast<unsigned char>(text[at]))) {
    value = value * 10 + (text[at] - '0');
    if (value > kMaxMouseField) return std::nullopt;
    ++at;
  }
  if (at == from) return std::nullopt;
  return value;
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

std::optional<MouseEvent> ParseMouseReport(std::string_view report) {
  if (!report.starts_with("\x1b[<") || report.size() < 9) return std::nullopt;
  const char end = report.back();
  if (end != 'M' && end != 'm') return std::nullopt;
  std::size_t at = 3;
  int fields[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    const std::optional<int> value = MouseField(report, at);
    if (!value) return std::nullopt;
    fields[i] = *value;
    const char want = i < 2 ? ';' : end;
    if (at >= report.size() || report[at] != want) return std::nullopt;
    ++at;
  }
  if (at != report.size() || fields[1] < 1 || fields[2] < 1) return std::nullopt;
  const int code = fields[0];
  MouseEvent event;
  event.x = fields[1] - 1;
  event.y = fields[2] - 1;
  event.release = end == 'm';
  event.motion = (code & 32) != 0;
  event.modified = (code & (4 | 8 | 16)) != 0;
  using B = MouseEvent::Button;
  const int low = code & 3;
  if ((code & 128) != 0) {
    event.button = B::Other;  // the extra buttons 8 to 11
  } else if ((code & 64) != 0) {
    event.button = low == 0 ? B::WheelUp : low == 1 ? B::WheelDown : B::Other;
  } else {
    event.button = low == 0 ? B::Left : low == 1 ? B::Middle : low == 2 ? B::Right : B::Other;
  }
  return event;
}

std::string KeyDecoder::StripAnswers(std::string_view read, InputTime now) {
  std::string typed = Expire(now);
  for (const char c : read) Step(static_cast<unsigned char>(c), typed);
  if (!read.empty()) lastByte = now;
  return typed;
}

std::optional<InputTime> KeyDecoder::Deadline() const {
  if (state == State::Ground) return std::nullopt;
  return lastByte + sequenceGap;
}

std::string KeyDecoder::Expire(InputTime now) {
  const std::optional<InputTime> deadline = Deadline();
  if (!deadline || now < *deadline) return {};
  return Flush();
}

std::string KeyDecoder::Flush() {
  std::string typed;
  GiveUp(typed);
  return typed;
}

void KeyDecoder::GiveUp(std::string& typed) {
  const bool opening = state == State::Esc || state == State::CsiStart || state == State::OscNumber;
  if (opening && !eightBit) {
    HandOn(typed);
  } else {
    Abandon();
  }
}

void KeyDecoder::DropHeldKeys() {
  if (state != State::Ground) dropOpening = true;
}

bool KeyDecoder::HoldsOpening() const {
  return !eightBit && !dropOpening &&
         (state == State::Esc || state == State::CsiStart ||
          (state == State::OscNumber && held.size() == 2));
}

void KeyDecoder::HandOn(std::string& typed) {
  if (!dropOpening) typed += held;
  Abandon();
}

void KeyDecoder::Abandon() {
  held.clear();
  state = State::Ground;
  eightBit = false;
  oversized = false;
  dropOpening = false;
}

void KeyDecoder::Step(unsigned char c, std::string& typed) {
  switch (state) {
    case State::Ground:
      StepGround(c, typed);
      return;
    case State::Esc:
      if (c == ']' || c == '[') {
        state = c == ']' ? State::OscNumber : State::CsiStart;
        held += static_cast<char>(c);
      } else {
        HandOn(typed);
        Step(c, typed);
      }
      return;
    case State::CsiStart:
      if (c == '?' || c == '<') {
        state = State::Csi;
        csiKind = c == '?' ? CsiKind::Answer : CsiKind::Mouse;
        held += static_cast<char>(c);
      } else if (c == 'M') {
        state = State::OldMouse;
        held += static_cast<char>(c);
      } else {
        // A key's own sequence (an arrow, page up): the key queue takes it.
        HandOn(typed);
        Step(c, typed);
      }
      return;
    case State::OscNumber:
      if (IsDigit(c) && held.size() < 2 + kMaxOscNumber) {
        held += static_cast<char>(c);
      } else if (c == ';' && held.size() > (eightBit ? 1u : 2u)) {
        held += static_cast<char>(c);
        state = State::OscBody;
      } else {
        // Escape, "]" and the digits after them were typed, not answered: no
        // answer breaks off before its ";". No one types the 8-bit form.
        GiveUp(typed);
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
      } else if (Cancels(c)) {
        Abandon();
        Step(c, typed);
      } else if (c >= 0x20 && c < 0x7f && held.size() < kMaxOsc) {
        held += static_cast<char>(c);
      } else {
        // Too long, or holding what no colour answer holds: dropped whole.
        held.clear();
        state = State::Discard;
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
    case State::Discard:
      if (c == kBel || c == kSt8) {
        Abandon();
      } else if (c == kEsc) {
        state = State::DiscardEsc;
      } else if (Cancels(c)) {
        Abandon();
        Step(c, typed);
      }
      return;
    case State::DiscardEsc:
      Abandon();
      if (c != '\\') {
        state = State::Esc;
        held.assign(1, static_cast<char>(kEsc));
        Step(c, typed);
      }
      return;
    case State::Csi:
      StepCsi(c, typed);
      return;
    case State::OldMouse:
      StepOldMouse(c, typed);
      return;
  }
}

void KeyDecoder::StepGround(unsigned char c, std::string& typed) {
  // The rest of a UTF-8 character typed: 0x9b and 0x9d are continuation
  // bytes there, not the 8-bit openings of answers.
  if (utf8Left > 0 && (c & 0xC0) == 0x80) {
    --utf8Left;
    typed += static_cast<char>(c);
    return;
  }
  utf8Left = 0;
  if (c == kEsc) {
    state = State::Esc;
    held.assign(1, static_cast<char>(c));
  } else if (c == kOsc8 || c == kCsi8) {
    state = c == kOsc8 ? State::OscNumber : State::Csi;
    csiKind = CsiKind::Foreign;
    eightBit = true;
    held.assign(1, static_cast<char>(c));
  } else {
    if (c >= 0xC2 && c <= 0xF4) utf8Left = c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    typed += static_cast<char>(c);
  }
}

void KeyDecoder::StepCsi(unsigned char c, std::string& typed) {
  if (c >= 0x20 && c < 0x40) {
    // Parameters and intermediates; past the bound only the end is awaited.
    if (held.size() < kMaxCsi) {
      held += static_cast<char>(c);
    } else {
      oversized = true;
    }
    return;
  }
  if (c >= 0x40 && c < 0x7f) {
    if (!oversized && csiKind == CsiKind::Answer && c == 'c') daSeen = true;
    if (!oversized && csiKind == CsiKind::Mouse) {
      held += static_cast<char>(c);
      HandOnPress(held, typed);
    }
    Abandon();
    return;
  }
  // A byte no such sequence holds: the sequence ends before it, dropped.
  Abandon();
  Step(c, typed);
}

// The old report gives the button and the cell as three bytes, each 32 more
// than the number; it is handed on in the form of the new one.
void KeyDecoder::StepOldMouse(unsigned char c, std::string& typed) {
  held += static_cast<char>(c);
  if (held.size() < 6) return;
  const auto field = [this](std::size_t i) {
    return static_cast<int>(static_cast<unsigned char>(held[i])) - 32;
  };
  const int code = field(3);
  const int x = field(4);
  const int y = field(5);
  if (code >= 0 && x >= 1 && y >= 1) {
    // Button 3 was the old report's only word for a release.
    const bool release = (code & 3) == 3 && (code & 64) == 0;
    HandOnPress("\x1b[<" + std::to_string(release ? code & ~3 : code) + ";" + std::to_string(x) +
                    ";" + std::to_string(y) + (release ? "m" : "M"),
                typed);
  }
  Abandon();
}

// Only presses reach the game: a release or a drag follows every click, and
// were it a key waiting it would stop the travel the click began.
void KeyDecoder::HandOnPress(const std::string& report, std::string& typed) {
  const std::optional<MouseEvent> event = ParseMouseReport(report);
  if (event && !event->release && !event->motion) typed += report;
}

void KeyDecoder::FinishOsc() {
  if (!colourAnswer && !colourTaken && !eightBit) colourAnswer = std::move(held);
  Abandon();
}

std::optional<std::string> KeyDecoder::TakeColourAnswer() {
  if (!colourAnswer) return std::nullopt;
  colourTaken = true;
  std::optional<std::string> answer = std::move(colourAnswer);
  colourAnswer.reset();
  return answer;
}

}  // namespace tarnwick
