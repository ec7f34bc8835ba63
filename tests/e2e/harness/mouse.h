// Mouse reports as xterm sends them in its SGR mode (1006): the button code,
// then the cell counted from 1, ended by "M" for a press and "m" for a release.
#pragma once

#include <string>

#include "harness/session.h"

namespace tarnwick::e2e::mouse {

// Button codes: 0 left, 1 middle, 2 right, 64 and 65 the wheel up and down;
// 32 added for motion, 4, 8 and 16 for Shift, Alt and Ctrl.
inline std::string Report(int code, ScreenPos at, bool release = false) {
  return "\x1b[<" + std::to_string(code) + ";" + std::to_string(at.col + 1) + ";" +
         std::to_string(at.row + 1) + (release ? "m" : "M");
}

inline std::string LeftClick(ScreenPos at) {
  return Report(0, at) + Report(0, at, true);
}
inline std::string RightClick(ScreenPos at) {
  return Report(2, at) + Report(2, at, true);
}
inline std::string WheelUp(ScreenPos at) {
  return Report(64, at);
}
inline std::string WheelDown(ScreenPos at) {
  return Report(65, at);
}

// What the game sends to ask for mouse reports, and to give the mouse back.
inline constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1006h";
inline constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1000l";

}  // namespace tarnwick::e2e::mouse
