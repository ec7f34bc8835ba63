// The help window: how to play, the keys, grouped by where they act, then a legend of the
// map's glyphs in their own colours, built from the world catalogue and the
// map's own glyph list so it always matches what the map draws.
#pragma once

#include <string>
#include <vector>

namespace tarnwick::view {

struct HelpLine {
  std::string text;
  char32_t glyph = 0;  // drawn in glyphColor before the text; 0 for none
  int glyphColor = 0;
  bool heading = false;
};

// The whole help as lines no wider than `columns` (long key texts continue
// on indented lines).
std::vector<HelpLine> HelpLines(int columns);

}  // namespace tarnwick::view
