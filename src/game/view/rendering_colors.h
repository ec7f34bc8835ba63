// Palette indices shared by the play view and the windows drawn over it.
#pragma once

namespace tarnwick {

inline constexpr int ColorHelpText = 8;
inline constexpr int ColorGlowstone = 11;
inline constexpr int ColorWhite = 15;
inline constexpr int ColorWaterSpring = 39;
inline constexpr int ColorGoblin = 46;
inline constexpr int ColorWater = 51;
inline constexpr int ColorBed = 94;
inline constexpr int ColorNestEmpty = 130;
inline constexpr int ColorNestEgg = 136;
inline constexpr int ColorGeothermal = 208;
inline constexpr int ColorDragon = 220;
inline constexpr int ColorNestReady = 226;
inline constexpr int ColorWallDark = 235;
inline constexpr int ColorWallLight = 238;
inline constexpr int ColorMenuBg = 235;
inline constexpr int ColorMenuText = 15;
inline constexpr int ColorMenuSelected = 11;

// Colours of the play view that only it uses.
inline constexpr int ColorStatusLine = ColorWhite;
inline constexpr int ColorMessages = ColorGlowstone;

}  // namespace tarnwick
