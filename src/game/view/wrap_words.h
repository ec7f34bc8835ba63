// Breaking a text into lines of at most a number of columns at its spaces; a
// word longer than a line is cut across lines.
#pragma once

#include <string>
#include <vector>

#include "game/view/text_columns.h"

namespace tarnwick::view {

inline std::vector<std::string> WrapWords(const std::string& text, int columns) {
  std::vector<std::string> lines;
  if (columns <= 0) return lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space = text.find(' ', at);
    std::string word = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
    at = space == std::string::npos ? text.size() : space + 1;
    if (word.empty()) continue;
    if (!line.empty() && ColumnsOf(line) + 1 + ColumnsOf(word) > columns) {
      lines.push_back(line);
      line.clear();
    }
    while (ColumnsOf(word) > columns) {
      if (!line.empty()) {
        lines.push_back(line);
        line.clear();
      }
      const std::string head = ClipToColumns(word, columns);
      lines.push_back(head);
      word.erase(0, head.size());
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

}  // namespace tarnwick::view
