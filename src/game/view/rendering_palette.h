// How the game's palette reaches a terminal with fewer than 256 colours.
//
// The map tells its three light levels apart by colour alone on a 256-colour
// terminal: dark ground in ColorWallDark, dim ground in ColorWallLight, lit
// ground in its own colour. With 16 or 8 colours, or none, each palette
// colour becomes the nearest the terminal has, chosen so that those three
// stay apart and the ground never takes the black of the canvas: the two
// shades keep colours (or attributes) of their own that no lit ground takes,
// and faint and bold carry what colour cannot.
#pragma once

#include <memory>
#include <vector>

#include "ui/colormode.h"

namespace tarnwick {

class Screen;

namespace view {

// The table for a mode; null for 256 colours, where the palette goes out as
// it is, unless the high-contrast palette (high_contrast.h) replaces colours.
std::unique_ptr<const ColorTable> ColorTableFor(ColorMode mode, bool highContrast = false);

// The colours lit ground is drawn in: the bare kinds, every plant, and a
// plant that thirsts.
std::vector<int> LitGroundColors();

// Readies a terminal's screen for play: its colour table, the palette, and
// the smallest size the game can be played in.
void PrepareScreen(Screen& screen, bool highContrast = false);

// The smallest terminal where play works: the map, the status lines and
// every window fit from this size up.
inline constexpr int MinPlayWidth = 40;
inline constexpr int MinPlayHeight = 12;

}  // namespace view
}  // namespace tarnwick
