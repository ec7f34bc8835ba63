#include "game/view/text_wrap.h"

#include "game/view/text_columns.h"

namespace tarnwick::view {

namespace {

// The byte offset just past the first `columns` characters from `from`, or
// the end of the text.
std::size_t advanceColumns(const std::string& text, std::size_t from, int columns) {
  std::size_t at = from;
  int seen = 0;
  while (at < text.size()) {
    if (startsCharacter(text[at])) {
      if (seen == columns) return at;
      ++seen;
    }
    ++at;
  }
  return at;
}

std::string trimRight(std::string text) {
  const std::size_t end = text.find_last_not_of(' ');
  text.resize(end == std::string::npos ? 0 : end + 1);
  return text;
}

}  // namespace

std::vector<std::string> WrapToColumns(const std::string& text, int columns, int indent) {
  if (columns <= 0) return {std::string{}};
  // A row must keep room for at least one character after its indent.
  if (indent >= columns) indent = 0;
  const std::size_t leading = text.find_first_not_of(' ');
  if (ColumnsOf(text) <= columns) return {text};
  if (leading == std::string::npos) return {ClipToColumns(text, columns)};

  std::vector<std::string> rows;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const bool first = rows.empty();
    const int room = first ? columns : columns - indent;
    const std::string prefix =
        first ? std::string{} : std::string(static_cast<std::size_t>(indent), ' ');
    if (ColumnsOf(std::string_view(text).substr(pos)) <= room) {
      rows.push_back(prefix + text.substr(pos));
      break;
    }
    const std::size_t cut = advanceColumns(text, pos, room);
    // The last space that ends the row between words; the first row's own
    // leading spaces are no place to break.
    const std::size_t lowest = first ? leading : pos;
    std::size_t space = text.rfind(' ', cut);
    std::size_t next = 0;
    if (space != std::string::npos && space > lowest) {
      rows.push_back(prefix + trimRight(text.substr(pos, space - pos)));
      next = space;
    } else {
      rows.push_back(prefix + text.substr(pos, cut - pos));
      next = cut;
    }
    while (next < text.size() && text[next] == ' ') ++next;
    pos = next;
  }
  return rows;
}

std::string FitWithEllipsis(const std::string& text, int columns) {
  if (ColumnsOf(text) <= columns) return text;
  if (columns <= 0) return {};
  return ClipToColumns(text, columns - 1) + "\u2026";
}

}  // namespace tarnwick::view
