/*
 * Maps every palette colour to one bright enough for lit ground, through a table that
 * HighContrastLit fills on first use by asking brighter for each index against the floor from
 * litThreshold.
 */
#include "game/view/high_contrast.h"

#include <algorithm>
#include <array>
#include <limits>

#include "game/view/palette_rgb.h"
#include "ui/colormode.h"

namespace tarnwick::view {
namespace {

// The least luminance that stands 2:1 above dim ground.
double litThreshold() {
  const double dim = Luminance(PaletteRgb(HighContrastDim));
  // Contrast is (lighter + 0.05) / (darker + 0.05), solved here for 2: a dim luminance of 0.2
  // gives 0.45.
  return 2.0 * (dim + 0.05) - 0.05;
}

int brighter(int index) {
  const double least = litThreshold() + 1e-6;
  if (Luminance(PaletteRgb(index)) >= least) return index;
  // The same hue at full strength, then the nearest colour light enough.
  Rgb want = PaletteRgb(index);
  // The 1 keeps black from dividing by zero; 95, 0, 0 scales to 255, 0, 0.
  const int top = std::max({want.r, want.g, want.b, 1});
  want = {want.r * 255 / top, want.g * 255 / top, want.b * 255 / top};
  int best = 15;
  long bestDistance = std::numeric_limits<long>::max();
  for (int c = 16; c < 256; ++c) {
    const Rgb have = PaletteRgb(c);
    if (Luminance(have) < least) continue;
    const long dr = have.r - want.r;
    const long dg = have.g - want.g;
    const long db = have.b - want.b;
    const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (distance < bestDistance) {
      best = c;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

int HighContrastLit(int index) {
  static const std::array<int, 256> table = [] {
    std::array<int, 256> colors{};
    for (int i = 0; i < 256; ++i) colors[static_cast<std::size_t>(i)] = brighter(i);
    return colors;
  }();
  // The mask drops the marks and keeps the index within the table.
  return table[static_cast<std::size_t>(index & ColorIndexMask)];
}

void UseHighContrastMap(bool on) {
  detail::litGroundMark = on ? ColorMarkLit : 0;
}

}  // namespace tarnwick::view
