// Lines built of fields (the status line, the debug line): each field is shown
// whole or not at all, never cut inside a figure or left as a label without
// its value.
#pragma once

#include <string>
#include <vector>

namespace tarnwick::view {

struct PackedFields {
  std::vector<std::string> rows;
  bool all = true;  // every field found room
};

// The fields in order, joined by `separator`, on at most `maxRows` rows of
// `columns` columns: a row takes fields while the next still fits whole, then
// the next row begins. A field that finds no room, or is wider than a row, is
// left out; the fields after it still take the room left. Empty fields are
// skipped. No row is given that would stay empty.
PackedFields PackFields(const std::vector<std::string>& fields, const std::string& separator,
                        int columns, int maxRows);

}  // namespace tarnwick::view
