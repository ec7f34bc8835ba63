/*
 * Works out how many colours to draw with, and translates between mode names and modes.
 * ReadColorFacts gathers the environment and terminfo into a ColorFacts, and ChooseColorMode
 * decides from that struct alone, so the decision can be tried with made-up facts. FixedColour
 * stands apart and remaps single palette indices.
 */
#include "ui/colormode.h"

#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace tarnwick {
namespace {

std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// The first two names must match exactly, while "256" may stand anywhere in the value, so
// "xterm-256color" counts too.
bool SaysMoreColours(const std::optional<std::string>& colorTerm) {
  if (!colorTerm) return false;
  return *colorTerm == "truecolor" || *colorTerm == "24bit" ||
         colorTerm->find("256") != std::string::npos;
}

}  // namespace

std::optional<ColorMode> ParseColorMode(std::string_view name) {
  if (name == "256") return ColorMode::Palette256;
  if (name == "16") return ColorMode::Colors16;
  if (name == "8") return ColorMode::Colors8;
  if (name == "none") return ColorMode::None;
  return std::nullopt;
}

std::string_view ColorModeName(ColorMode mode) {
  switch (mode) {
    case ColorMode::Palette256:
      return "256";
    case ColorMode::Colors16:
      return "16";
    case ColorMode::Colors8:
      return "8";
    case ColorMode::None:
      break;
  }
  return "none";
}

int FixedColour(int index) {
  // xterm's default colours, each the nearest cell of the cube (16-231) or
  // the grey ramp (232-255).
  static constexpr int kFixed[16] = {16,  160, 40, 184, 21, 164, 44, 254,
                                     244, 196, 46, 226, 63, 201, 51, 231};
  return index >= 0 && index < 16 ? kFixed[index] : index;
}

ColorMode ChooseColorMode(const ColorFacts& facts) {
  // An empty NO_COLOR counts as unset.
  if (facts.noColor && !facts.noColor->empty()) return ColorMode::None;
  if (!facts.term || facts.term->empty()) return ColorMode::None;
  const bool more = SaysMoreColours(facts.colorTerm);
  if (!facts.terminfoColors) return more ? ColorMode::Palette256 : ColorMode::Colors8;
  const int colours = *facts.terminfoColors;
  // Tested before COLORTERM's word is used: terminfo's -1 or -2 gives None even beside
  // "truecolor", while 8 with "truecolor" gives Palette256.
  if (colours < 8) return ColorMode::None;
  if (colours >= 256 || more) return ColorMode::Palette256;
  if (colours >= 16) return ColorMode::Colors16;
  return ColorMode::Colors8;
}

ColorFacts ReadColorFacts() {
  ColorFacts facts;
  facts.term = Env("TERM");
  facts.colorTerm = Env("COLORTERM");
  facts.noColor = Env("NO_COLOR");
  if (!facts.term || facts.term->empty()) return facts;
  // With a null pointer here setupterm would print a message and exit the process on failure.
  int err = 0;
  // The entry is read and let go at once: the game asks nothing else of it.
  if (setupterm(facts.term->c_str(), STDOUT_FILENO, &err) == 0) {  // OK
    // tigetnum reads the entry cur_term points to, so it must run before del_curterm frees it.
    facts.terminfoColors = tigetnum("colors");
    del_curterm(cur_term);
  }
  return facts;
}

}  // namespace tarnwick
