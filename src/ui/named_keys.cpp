#include "ui/named_keys.h"

#include "ui/input.h"

namespace tarnwick {
namespace {

// ESC O x and ESC [ x with x a letter: arrows, Home, End, the keypad's 5,
// F1 to F4, and the keypad's keys in application mode.
char32_t ByFinalLetter(char c, bool ss3) {
  switch (c) {
    case 'A':
      return KeyUp;
    case 'B':
      return KeyDown;
    case 'C':
      return KeyRight;
    case 'D':
      return KeyLeft;
    case 'H':
      return KeyHome;
    case 'F':
      return KeyEnd;
    case 'E':
    case 'G':
      return KeyBegin;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return KeyF1 + static_cast<char32_t>(c - 'P');
    default:
      break;
  }
  if (!ss3) return 0;
  if (c >= 'p' && c <= 'y') return U'0' + static_cast<char32_t>(c - 'p');
  switch (c) {
    case 'M':
      return 13;
    case 'k':
      return U'+';
    case 'm':
      return U'-';
    case 'j':
      return U'*';
    case 'o':
      return U'/';
    case 'n':
      return U'.';
    default:
      return 0;
  }
}

// ESC [ n ~: the editing keys and F1 to F12, as xterm and the Linux console number them.
char32_t ByNumber(int n) {
  switch (n) {
    case 1:
    case 7:
      return KeyHome;
    case 2:
      return KeyInsert;
    case 3:
      return KeyDelete;
    case 4:
    case 8:
      return KeyEnd;
    case 5:
      return KeyPageUp;
    case 6:
      return KeyPageDown;
    default:
      break;
  }
  if (n >= 11 && n <= 15) return KeyF1 + static_cast<char32_t>(n - 11);
  if (n >= 17 && n <= 21) return KeyF1 + 5 + static_cast<char32_t>(n - 17);
  if (n == 23 || n == 24) return KeyF1 + 10 + static_cast<char32_t>(n - 23);
  return 0;
}

}  // namespace

char32_t DecodeKey(std::string_view read) {
  if (read.size() < 3 || read[0] != '\x1b' || (read[1] != '[' && read[1] != 'O')) {
    return KeyFromRead(read);
  }
  const bool ss3 = read[1] == 'O';
  const char last = read.back();
  char32_t key = 0;
  if (!ss3 && read.size() == 4 && read[2] == '[' && last >= 'A' && last <= 'E') {
    key = KeyF1 + static_cast<char32_t>(last - 'A');  // the Linux console's F1 to F5
  } else if (last == '~' && !ss3) {
    int n = 0;
    for (std::size_t i = 2; i + 1 < read.size() && read[i] >= '0' && read[i] <= '9'; ++i) {
      n = n * 10 + (read[i] - '0');
    }
    key = ByNumber(n);
  } else {
    // Modifiers (ESC [ 1 ; 5 A) leave the key what it is.
    key = ByFinalLetter(last, ss3);
  }
  return key != 0 ? key : KeyFromRead(read);
}

}  // namespace tarnwick
