/*
 * Packs greedily in one pass: only the last row is ever extended, so a field that opens a new row
 * closes the row before it for good.
 */
#include "game/view/fields.h"

#include "game/view/text_columns.h"

namespace tarnwick::view {

PackedFields PackFields(const std::vector<std::string>& fields, const std::string& separator,
                        int columns, int maxRows) {
  PackedFields packed;
  const int gap = ColumnsOf(separator);
  int used = 0;  // columns of the last row
  for (const std::string& field : fields) {
    const int width = ColumnsOf(field);
    if (width == 0) continue;
    // The separator takes up room too: on 10 columns, fields of 4 and 4 with a gap of 2 fit
    // exactly.
    if (!packed.rows.empty() && used + gap + width <= columns) {
      packed.rows.back() += separator + field;
      used += gap + width;
    } else if (static_cast<int>(packed.rows.size()) < maxRows && width <= columns) {
      packed.rows.push_back(field);
      used = width;
    } else {
      packed.all = false;
    }
  }
  return packed;
}

}  // namespace tarnwick::view
