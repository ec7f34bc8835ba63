// The high-contrast palette: the map's three light levels clearly apart and
// the hints and footers bright enough to read on a washed-out screen.
//
// With 256 colours remembered ground, dim ground and lit ground stand at
// least 2:1 apart in contrast, each from the next and the darkest from the
// canvas, from a wider spread of the grey ramp, and lit ground whose own
// colour is too dark for that takes the nearest colour that is not; hints
// and footers are a light grey, 4.5:1 or more on every background they are
// drawn on. With fewer colours, lit ground is also underlined, so no light
// level differs from the next by bold alone, and with 8 colours or none dim
// ground is bold, apart from the faint dark ground on terminals that show no
// faint.
#pragma once

namespace tarnwick::view {

inline constexpr int HighContrastRemembered = 239;
inline constexpr int HighContrastDim = 244;
inline constexpr int HighContrastHint = 250;

// The colour lit ground drawn in palette colour `index` shows in.
int HighContrastLit(int index);

namespace detail {
inline int litGroundMark = 0;
}

// ColorMarkLit while the high-contrast palette is in use, else 0: the map
// adds it to the colour of ground in full light.
inline int LitGroundMark() {
  return detail::litGroundMark;
}
void UseHighContrastMap(bool on);

}  // namespace tarnwick::view
