// Key bytes as a terminal sends them.
#pragma once

#include <string_view>

namespace tarnwick::e2e::keys {

inline constexpr std::string_view kUp = "\x1b[A";
inline constexpr std::string_view kDown = "\x1b[B";
inline constexpr std::string_view kRight = "\x1b[C";
inline constexpr std::string_view kLeft = "\x1b[D";
inline constexpr std::string_view kEscape = "\x1b";
inline constexpr std::string_view kEnter = "\r";
inline constexpr std::string_view kSpace = " ";

}  // namespace tarnwick::e2e::keys
