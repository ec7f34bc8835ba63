/*
 * Walks the text by code point, maps each through VisibleChar and appends it as UTF-8.
 */
#include "ui/visible_text.h"

#include "ui/cellgrid.h"

namespace tarnwick {

std::string VisibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  ForEachCodePoint(text, [&out](char32_t cp) { AppendUtf8(out, VisibleChar(cp)); });
  return out;
}

}  // namespace tarnwick
