// Texts measured in terminal columns: every character the game draws (letters,
// dots, arrows, dashes, box lines) takes one column, whatever its UTF-8 length.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace tarnwick::view {

inline bool startsCharacter(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
}

// The number of columns a text takes.
inline int ColumnsOf(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), startsCharacter));
}

// The first `columns` characters of a text, so a long line never runs past a
// border or the right edge of the screen (on the bottom row a wrap would
// scroll the whole screen).
inline std::string ClipToColumns(const std::string& text, int columns) {
  if (columns <= 0) return {};
  int seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (startsCharacter(text[i])) {
      if (seen == columns) return text.substr(0, i);
      ++seen;
    }
  }
  return text;
}

}  // namespace tarnwick::view
