#include "game/view/rendering_palette.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "game/view/high_contrast.h"
#include "game/view/palette_rgb.h"
#include "game/view/rendering_colors.h"
#include "ui/screen.h"
#include "world/plant.h"
#include "world/plant_data.h"
#include "world/tile.h"

namespace tarnwick::view {
namespace {

// The cube colour (0-215) nearest to `want`, channel by channel.
int NearestCube(const Rgb& want) {
  constexpr int kSteps[6] = {0, 95, 135, 175, 215, 255};
  auto step = [&](int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
      if (std::abs(kSteps[i] - v) < std::abs(kSteps[best] - v)) best = i;
    }
    return best;
  };
  return 36 * step(want.r) + 6 * step(want.g) + step(want.b);
}

bool IsGrey(const Rgb& c) {
  return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 24;
}

int Distance(const Rgb& a, const Rgb& b) {
  // Green weighs most and blue least, as the eye sees them.
  const int dr = a.r - b.r;
  const int dg = a.g - b.g;
  const int db = a.b - b.b;
  return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// The nearest of the basic colours from..to-1 that `allowed` lets through.
template <class Allowed>
int NearestOf(const Rgb& want, int from, int to, Allowed&& allowed) {
  int best = from;
  int bestDistance = std::numeric_limits<int>::max();
  for (int c = from; c < to; ++c) {
    if (!allowed(c)) continue;
    const int d = Distance(want, kBasic[c]);
    if (d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

// The nearest basic colour for a foreground. A grey takes a grey, so the
// stone floor never turns teal; black is never a foreground, since the canvas
// under everything is black on such terminals.
template <class Allowed>
int Nearest(int index, Allowed&& allowed) {
  const Rgb want = PaletteRgb(index);
  const bool grey = IsGrey(want);
  return NearestOf(want, 1, 16, [&](int c) { return allowed(c) && (!grey || IsGrey(kBasic[c])); });
}

// What a basic colour is as SGR parameters on a terminal with `mode`'s
// colours: on 8, the bright half is the dark half in bold, but grey is light
// grey (a bold black shows as black on many).
std::string BasicSgr(int c, ColorMode mode) {
  if (c < 8) return std::to_string(30 + c);
  if (mode == ColorMode::Colors16) return std::to_string(90 + c - 8);
  if (c == 8) return "37";
  return "1;" + std::to_string(30 + c - 8);
}

// The shades of dark and dim ground, and what lit ground may not look like.
// With 16 colours the shades are grey and light grey and lit grey ground is
// white; with 8 they are faint and plain light grey and lit grey ground is
// bold; without colour, faint, plain and bold.
std::string ForegroundSgr(int index, bool litGround, ColorMode mode) {
  if (index == ColorWallDark) {
    if (mode == ColorMode::Colors16) return "2;90";
    return mode == ColorMode::Colors8 ? "2;37" : "2";
  }
  if (index == ColorWallLight) return mode == ColorMode::None ? "" : "37";
  if (mode == ColorMode::None) return litGround ? "1" : "";
  // Light grey and grey belong to the shades; lit ground keeps off them.
  const int c = Nearest(index, [&](int k) { return !litGround || (k != 7 && k != 8); });
  if (mode == ColorMode::Colors8 && litGround && c == 7) return "1;37";
  return BasicSgr(c, mode);
}

std::string BackgroundSgr(int index, ColorMode mode) {
  if (mode == ColorMode::None) return "";
  // The dark end of the palette is the black canvas; the rest its nearest.
  return std::to_string(40 + NearestOf(PaletteRgb(index), 0, 8, [](int) { return true; }));
}

// The high contrast's 256-colour foreground: the shades and the hint grey
// from its wider spread of greys, lit ground light enough, and the basic
// sixteen as the fixed colours of the cube and the ramp, which no terminal
// theme changes.
std::string HighContrast256(int index, int marks) {
  int c = index;
  if (index == ColorWallDark) c = HighContrastRemembered;
  if (index == ColorWallLight) c = HighContrastDim;
  if (index == ColorHelpText) c = HighContrastHint;
  if ((marks & ColorMarkLit) != 0) c = HighContrastLit(index);
  if (c < 16) {
    const Rgb want = PaletteRgb(c);
    c = 16 + NearestCube(want);
  }
  return "38;5;" + std::to_string(c);
}

std::string WithMarks(std::string sgr, int marks) {
  for (const auto& [mark, code] :
       {std::pair{ColorMarkUnderline, "4"}, std::pair{ColorMarkReverse, "7"},
        std::pair{ColorMarkLit, "4"}}) {
    if ((marks & mark) == 0) continue;
    if (!sgr.empty()) sgr += ';';
    sgr += code;
  }
  return sgr;
}

}  // namespace

std::vector<int> LitGroundColors() {
  std::vector<int> colors;
  for (const GroundLook& look : kGroundLooks) colors.push_back(look.color);
  for (int kind = 0; kind < PlantTypeCount; ++kind) colors.push_back(PlantData[kind].Color);
  Plant thirsty = NewPlant(PlantMushroom, 0);
  thirsty.Watered = false;
  colors.push_back(thirsty.Color());
  return colors;
}

std::unique_ptr<const ColorTable> ColorTableFor(ColorMode mode, bool highContrast) {
  if (mode == ColorMode::Palette256 && !highContrast) return nullptr;
  auto table = std::make_unique<ColorTable>();
  const std::vector<int> lit = LitGroundColors();
  for (int index = 0; index < 256; ++index) {
    const bool litGround = std::find(lit.begin(), lit.end(), index) != lit.end();
    std::string fg = mode == ColorMode::Palette256 ? "" : ForegroundSgr(index, litGround, mode);
    // Hints and footers in light grey, or plain where there is no colour.
    if (highContrast && index == ColorHelpText && mode != ColorMode::Palette256) {
      fg = mode == ColorMode::None ? "" : "37";
    }
    // Dim ground in bold where faint alone would set it apart from the dark.
    if (highContrast && index == ColorWallLight && mode != ColorMode::Colors16) {
      fg = mode == ColorMode::None ? "1" : "1;37";
    }
    for (int marks = 0; marks < ColorTableSize; marks += 256) {
      const auto slot = static_cast<std::size_t>(index | marks);
      if (mode == ColorMode::Palette256) {
        table->fg[slot] = HighContrast256(index, marks);
      } else if ((marks & ColorMarkLit) != 0) {
        // Lit ground as lit ground looks, underlined besides.
        table->fg[slot] = WithMarks(ForegroundSgr(index, true, mode), marks);
      } else {
        table->fg[slot] = WithMarks(fg, marks);
      }
    }
    table->bg[static_cast<std::size_t>(index)] = mode == ColorMode::Palette256
                                                     ? "48;5;" + std::to_string(index)
                                                     : BackgroundSgr(index, mode);
  }
  return table;
}

void PrepareScreen(Screen& screen, bool highContrast) {
  UseHighContrastMap(highContrast);
  screen.UseColorTable(ColorTableFor(screen.Colors(), highContrast));
  screen.SetMinimumSize(MinPlayWidth, MinPlayHeight);
}

}  // namespace tarnwick::view
