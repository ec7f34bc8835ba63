// The high-contrast palette: the three light levels at least 2:1 apart with
// 256 colours, hints and footers 4.5:1 on their backgrounds, and with fewer
// colours an attribute apart, not bold alone.
#include "game/view/high_contrast.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/view/palette_rgb.h"
#include "game/view/rendering_colors.h"
#include "game/view/rendering_palette.h"

namespace tarnwick::view {
namespace {

// "38;5;N" -> N
int Index256(const std::string& sgr) {
  EXPECT_TRUE(sgr.starts_with("38;5;")) << sgr;
  return std::stoi(sgr.substr(5));
}

std::set<std::string> Codes(const std::string& sgr) {
  std::set<std::string> codes;
  std::stringstream in(sgr);
  std::string part;
  while (std::getline(in, part, ';')) codes.insert(part);
  return codes;
}

TEST(HighContrast, With256ColoursEachLightLevelIsTwiceTheNextInContrast) {
  const auto table = ColorTableFor(ColorMode::Palette256, true);
  ASSERT_NE(table, nullptr);
  const int remembered = Index256(table->fg[ColorWallDark]);
  const int dim = Index256(table->fg[ColorWallLight]);
  // The canvas is the terminal's black, or the dark grey under a dark theme.
  for (int canvas : {16, 232}) EXPECT_GE(Contrast(remembered, canvas), 2.0) << canvas;
  EXPECT_GE(Contrast(dim, remembered), 2.0);
  for (int color : LitGroundColors()) {
    const int lit = Index256(table->fg[static_cast<std::size_t>(color | ColorMarkLit)]);
    EXPECT_GE(Contrast(lit, dim), 2.0) << "ground colour " << color << " shows as " << lit;
    EXPECT_GT(Luminance(PaletteRgb(lit)), Luminance(PaletteRgb(dim)));
  }
  // Hints and footers on the canvas, the dark canvas and the tutorial's box.
  const int hint = Index256(table->fg[ColorHelpText]);
  for (int background : {16, 232, ColorMenuBg}) {
    EXPECT_GE(Contrast(hint, background), 4.5) << background;
  }
  // What is not ground keeps its colour.
  EXPECT_EQ(Index256(table->fg[46]), 46);
}

TEST(HighContrast, WithFewerColoursLitGroundIsMarkedBesidesBold) {
  for (ColorMode mode : {ColorMode::Colors16, ColorMode::Colors8, ColorMode::None}) {
    SCOPED_TRACE(std::string(ColorModeName(mode)));
    const auto table = ColorTableFor(mode, true);
    ASSERT_NE(table, nullptr);
    const std::string remembered = table->fg[ColorWallDark];
    const std::string dim = table->fg[ColorWallLight];
    EXPECT_NE(remembered, dim);
    EXPECT_TRUE(Codes(remembered).contains("2"));
    // Where colour cannot part them, bold does: some terminals show no faint.
    if (mode != ColorMode::Colors16) {
      EXPECT_TRUE(Codes(dim).contains("1")) << dim;
    }
    for (int color : LitGroundColors()) {
      const std::string lit = table->fg[static_cast<std::size_t>(color | ColorMarkLit)];
      EXPECT_TRUE(Codes(lit).contains("4")) << color << ": " << lit;
      EXPECT_NE(lit, dim);
      EXPECT_NE(lit, remembered);
    }
  }
}

TEST(HighContrast, TheDefaultPaletteIsUntouched) {
  EXPECT_EQ(ColorTableFor(ColorMode::Palette256), nullptr);
  for (ColorMode mode : {ColorMode::Colors16, ColorMode::Colors8, ColorMode::None}) {
    const auto usual = ColorTableFor(mode);
    const auto high = ColorTableFor(mode, true);
    for (int index = 0; index < 256; ++index) {
      // The hints made lighter, and dim ground bold.
      if (index == ColorHelpText || index == ColorWallLight) continue;
      EXPECT_EQ(usual->fg[static_cast<std::size_t>(index)],
                high->fg[static_cast<std::size_t>(index)]);
    }
  }
  UseHighContrastMap(false);
  EXPECT_EQ(LitGroundMark(), 0);
}

}  // namespace
}  // namespace tarnwick::view
