// How many colours the terminal can show, and how each palette colour the
// game draws with reaches a terminal that has fewer than 256.
//
// The game always draws with palette indices 0-255. On a terminal with 256
// colours they go out as they are; on one with 16 or 8 colours, or none, a
// ColorTable made by the game names the SGR attributes each index becomes, so
// the picture stays readable however little the terminal can show.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

enum class ColorMode { Palette256, Colors16, Colors8, None };

// "256", "16", "8" or "none", as the command line names the modes.
std::optional<ColorMode> ParseColorMode(std::string_view name);
std::string_view ColorModeName(ColorMode mode);

// What the environment says about the terminal's colours.
struct ColorFacts {
  std::optional<std::string> term;       // TERM
  std::optional<std::string> colorTerm;  // COLORTERM
  std::optional<std::string> noColor;    // NO_COLOR
  // The colours the terminal's terminfo entry gives (-1 or -2 for none);
  // absent when there is no entry for TERM.
  std::optional<int> terminfoColors;
};

// The mode those facts give: none when NO_COLOR is set to anything, or when
// terminfo says the terminal has no colour; 256, 16 or 8 as terminfo says,
// raised to 256 when COLORTERM says the terminal shows more (truecolor,
// 24bit or 256); a terminal without a terminfo entry counts as 8 colours, the
// colours every colour terminal has, unless COLORTERM says more.
ColorMode ChooseColorMode(const ColorFacts& facts);

// The facts of this process's environment, terminfo asked through the
// system's terminfo library.
ColorFacts ReadColorFacts();

// Marks a colour given to the screen as one that must stand out from its
// neighbours even where the terminal has too few colours to tell them apart
// (an orbiting goblin from a summoned one): such a terminal underlines or
// reverses it. On a 256-colour terminal the mark changes nothing.
inline constexpr int ColorMarkUnderline = 0x100;
inline constexpr int ColorMarkReverse = 0x200;
// Marks ground in full light, which a high-contrast table may draw apart
// from every other use of its colour.
inline constexpr int ColorMarkLit = 0x400;
inline constexpr int ColorIndexMask = 0xFF;
// Palette indices with every combination of marks.
inline constexpr int ColorTableSize = 0x800;

// The colour a 256-colour terminal is sent for a palette index. Indices 0-15
// are the ones terminal themes repaint (a dark theme's colour 8 may be its
// very background), so each goes out as the fixed colour of the cube or the
// grey ramp that a default palette shows for it: 8 as 244, 11 as 226, 15 as
// 231. Indices 16-255, and -1 (the terminal's own colour), go out as they are.
int FixedColour(int index);

// The SGR parameters (without "\x1b[" and "m", several joined by ';') that
// each palette index, marks included, becomes as a foreground and as a
// background; an empty text asks for the terminal's own colour and nothing
// else.
struct ColorTable {
  std::array<std::string, ColorTableSize> fg;
  std::array<std::string, 256> bg;
};

}  // namespace tarnwick
