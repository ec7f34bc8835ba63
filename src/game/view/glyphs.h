// The glyphs and colours of the map that the world catalogue does not hold:
// structures, goblins and the player. The map drawing and the help's legend
// both read them here, so the legend always shows what the map draws.
#pragma once

#include "game/view/rendering_colors.h"
#include "ui/colormode.h"

namespace tarnwick::view {

inline constexpr int ColorGoblinPaused = 220;
inline constexpr int ColorGoblinResting = 244;
inline constexpr int ColorGoblinWorking = 82;
inline constexpr int ColorGoblinContent = 48;
// A goblin at home standing where no light reaches: grey, a little brighter
// than the dark ground around it.
inline constexpr int ColorGoblinUnlit = 241;
inline constexpr int ColorWildGoblin = 214;
// Goblins told apart by colour alone where the terminal has 256 colours are
// marked, so that on one with fewer they still stand apart (underlined,
// reversed).
inline constexpr int ColorRecruitedGoblin = 82 | ColorMarkUnderline;
inline constexpr int ColorOrbitingGoblin = 226 | ColorMarkUnderline;
inline constexpr int ColorScatteredGoblin = 240 | ColorMarkReverse;
inline constexpr int ColorSummonedGoblin = 208;
inline constexpr int ColorWeapon = 255;

inline constexpr char32_t RuneWell = U'\u25C9';          // ◉
inline constexpr char32_t RuneShrine = U'\u03A9';        // Ω
inline constexpr char32_t RuneWeapon = U'\u2020';        // †
inline constexpr char32_t RuneNaturalLight = U'\u224B';  // ≋
inline constexpr char32_t RuneSpring = U'\u2248';        // ≈, springs and vents alike
inline constexpr char32_t RuneGlowstone = U'+';
inline constexpr char32_t RuneNest = U'n';
inline constexpr char32_t RuneNestReady = U'N';
inline constexpr char32_t RuneBed = U'b';
inline constexpr char32_t RuneColonyGoblin = U'g';
inline constexpr char32_t RuneWildGoblin = U'G';
inline constexpr char32_t RunePlayer = U'@';
// Two creatures or more on one cell, in the colour of the one drawn on top.
inline constexpr char32_t RuneSeveral = U'\u2234';  // ∴

}  // namespace tarnwick::view
