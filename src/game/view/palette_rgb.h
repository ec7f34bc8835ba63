// The colours of the 256-colour palette as xterm shows them, and how light
// each is to the eye, for choosing colours that stay apart.
#pragma once

#include <algorithm>
#include <cmath>

namespace tarnwick::view {

struct Rgb {
  int r, g, b;
};

// The palette's own first sixteen colours, as xterm gives them.
inline constexpr Rgb kBasic[16] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

inline Rgb PaletteRgb(int index) {
  if (index < 16) return kBasic[index];
  if (index >= 232) {
    const int level = 8 + 10 * (index - 232);
    return {level, level, level};
  }
  constexpr int kSteps[6] = {0, 95, 135, 175, 215, 255};
  const int cube = index - 16;
  return {kSteps[cube / 36], kSteps[cube / 6 % 6], kSteps[cube % 6]};
}

// Relative luminance, 0 for black to 1 for white, as contrast ratios are
// measured for legibility.
inline double Luminance(const Rgb& c) {
  auto linear = [](int channel) {
    const double v = channel / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The contrast ratio of two palette colours, 1 (the same) to 21.
inline double Contrast(int a, int b) {
  const double la = Luminance(PaletteRgb(a));
  const double lb = Luminance(PaletteRgb(b));
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace tarnwick::view
