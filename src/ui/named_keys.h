// Keys that send more than one byte: the arrows, the function keys and the
// editing keys (which the keypad sends with Num Lock off). Each gets a code
// above every character's, so the game can tell the left arrow from "h" and
// let the player bind F5 or Home like any letter.
#pragma once

#include <string_view>

namespace tarnwick {

inline constexpr char32_t KeyUp = 0x110001;
inline constexpr char32_t KeyDown = 0x110002;
inline constexpr char32_t KeyRight = 0x110003;
inline constexpr char32_t KeyLeft = 0x110004;
inline constexpr char32_t KeyHome = 0x110005;
inline constexpr char32_t KeyEnd = 0x110006;
inline constexpr char32_t KeyPageUp = 0x110007;
inline constexpr char32_t KeyPageDown = 0x110008;
inline constexpr char32_t KeyInsert = 0x110009;
inline constexpr char32_t KeyDelete = 0x11000A;
inline constexpr char32_t KeyBegin = 0x11000B;  // the keypad's 5 with Num Lock off
inline constexpr char32_t KeyF1 = 0x110021;     // F1 to F12 follow one another
inline constexpr char32_t KeyF12 = KeyF1 + 11;

// The key of one whole key's bytes (as KeyLength cuts them): a named key
// for the sequences above; the keypad in application mode types its digits
// and signs; any other sequence is the Escape key, and a plain key its byte.
char32_t DecodeKey(std::string_view read);

}  // namespace tarnwick
