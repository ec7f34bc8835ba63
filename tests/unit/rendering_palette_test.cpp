// The colour tables for terminals with 16 or 8 colours or none: the map's
// three light levels stay apart, nothing is drawn in the canvas's black, and
// the goblins told apart by colour alone keep a mark.
#include "game/view/rendering_palette.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/view/glyphs.h"
#include "world/plant.h"
#include "world/plant_data.h"
#include "world/tile.h"

namespace tarnwick::view {
namespace {

std::vector<int> Codes(const std::string& sgr) {
  std::vector<int> codes;
  std::stringstream in(sgr);
  std::string part;
  while (std::getline(in, part, ';')) codes.push_back(std::stoi(part));
  return codes;
}

std::vector<int> LitGround() {
  std::vector<int> colors;
  for (const GroundLook& look : kGroundLooks) colors.push_back(look.color);
  for (int kind = 0; kind < PlantTypeCount; ++kind) colors.push_back(PlantData[kind].Color);
  return colors;
}

constexpr ColorMode kFewer[] = {ColorMode::Colors16, ColorMode::Colors8, ColorMode::None};

TEST(ColorTableFor, TheLightLevelsStayApart) {
  EXPECT_EQ(ColorTableFor(ColorMode::Palette256), nullptr);
  for (ColorMode mode : kFewer) {
    SCOPED_TRACE(std::string(ColorModeName(mode)));
    const auto table = ColorTableFor(mode);
    ASSERT_NE(table, nullptr);
    const std::string& dark = table->fg[ColorWallDark];
    const std::string& dim = table->fg[ColorWallLight];
    EXPECT_NE(dark, dim);
    // Dark ground is faint in every mode: the dimmest look the terminal has.
    EXPECT_EQ(Codes(dark).front(), 2);
    for (int lit : LitGround()) {
      SCOPED_TRACE(lit);
      EXPECT_NE(table->fg[static_cast<std::size_t>(lit)], dark);
      EXPECT_NE(table->fg[static_cast<std::size_t>(lit)], dim);
    }
  }
}

TEST(ColorTableFor, UsesOnlyWhatTheTerminalHasAndNeverBlackText) {
  const struct {
    ColorMode mode;
    std::set<int> allowedFg;
    std::set<int> allowedBg;
  } cases[] = {
      {ColorMode::Colors16,
       {2, 31, 32, 33, 34, 35, 36, 37, 90, 91, 92, 93, 94, 95, 96, 97, 4, 7},
       {40, 41, 42, 43, 44, 45, 46, 47}},
      {ColorMode::Colors8,
       {1, 2, 31, 32, 33, 34, 35, 36, 37, 4, 7},
       {40, 41, 42, 43, 44, 45, 46, 47}},
      {ColorMode::None, {1, 2, 4, 7}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(ColorModeName(c.mode)));
    const auto table = ColorTableFor(c.mode);
    for (int i = 0; i < ColorTableSize; ++i) {
      for (int code : Codes(table->fg[static_cast<std::size_t>(i)])) {
        EXPECT_TRUE(c.allowedFg.count(code)) << "fg " << i << ": " << code;
      }
    }
    for (int i = 1; i < 256; ++i) {
      for (int code : Codes(table->bg[static_cast<std::size_t>(i)])) {
        EXPECT_TRUE(c.allowedBg.count(code)) << "bg " << i << ": " << code;
      }
    }
    // The dark canvas is the terminal's black.
    EXPECT_EQ(table->bg[232], c.mode == ColorMode::None ? "" : "40");
  }
}

TEST(ColorTableFor, NearestColours) {
  const struct {
    ColorMode mode;
    int index;
    std::string sgr;
  } cases[] = {
      {ColorMode::Colors16, 15, "97"},   {ColorMode::Colors16, 196, "91"},  // a thirsty plant's red
      {ColorMode::Colors16, 46, "92"},                                      // you and your goblins
      {ColorMode::Colors16, 240, "97"},   // lit stone floor, above the shades' greys
      {ColorMode::Colors16, 8, "90"},     // grey help text
      {ColorMode::Colors16, 0, "90"},     // black text would vanish on the canvas
      {ColorMode::Colors8, 11, "1;33"},   // bright yellow: yellow in bold
      {ColorMode::Colors8, 240, "1;37"},  // lit stone floor
      {ColorMode::Colors8, 94, "33"},     // lit dirt
      {ColorMode::None, 240, "1"},        // lit ground is bold
      {ColorMode::None, 15, ""},          // text is plain
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColorTableFor(c.mode)->fg[static_cast<std::size_t>(c.index)], c.sgr)
        << ColorModeName(c.mode) << " " << c.index;
  }
}

TEST(ColorTableFor, GoblinsToldApartByColourKeepAMark) {
  for (ColorMode mode : kFewer) {
    SCOPED_TRACE(std::string(ColorModeName(mode)));
    const auto table = ColorTableFor(mode);
    auto fg = [&](int color) { return table->fg[static_cast<std::size_t>(color)]; };
    const std::set<std::string> colony = {fg(ColorSummonedGoblin), fg(ColorOrbitingGoblin),
                                          fg(ColorScatteredGoblin)};
    EXPECT_EQ(colony.size(), 3u);
    EXPECT_NE(fg(ColorWildGoblin), fg(ColorRecruitedGoblin));
  }
}

}  // namespace
}  // namespace tarnwick::view
