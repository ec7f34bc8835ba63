// Long texts shown whole: a message or a detail line that is wider than its
// row continues on the next rows, broken between words where it can be.
#pragma once

#include <string>
#include <vector>

namespace tarnwick::view {

// The rows a text takes at `columns` columns a row. The first row keeps the
// text's own leading spaces; every later row starts with `indent` spaces. A
// row breaks at the last space that fits; a word wider than a whole row is
// split where the row ends. Always at least one row (an empty text gives one
// empty row). Columns are counted as the game draws them: one a character.
std::vector<std::string> WrapToColumns(const std::string& text, int columns, int indent);

// The text as it fits in `columns` columns: whole when it fits, otherwise cut
// with "…" as its last character, so the player sees that something is left.
std::string FitWithEllipsis(const std::string& text, int columns);

}  // namespace tarnwick::view
