// The command line: a small parser in the manner of Go's flag package.
// An option is written -name value, -name=value, or -name alone for a
// boolean (--name works the same). The game takes no other arguments: a word
// that is not an option, before or after "--", is an error, and so is a value
// outside an option's accepted range.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/testconfig/testconfig.h"

namespace tarnwick {

// The most goblins -goblins starts with. They stand on the new cave's ground,
// and this many fit even the cave of the "test" preset (13 by 8 cells of
// ground) one to a cell.
inline constexpr int MaxDebugGoblins = 100;

struct Options {
  int Level = 0;
  int Goblins = 0;
  bool Crown = false;
  bool Compass = false;
  bool Items = false;
  std::string TestMode;
  int CrownLevelMin = 0;
  int CrownLevelMax = 0;
  bool Version = false;
  // The world's seed, 0 to 2^63-1; NoSeedGiven: a seed drawn at random.
  std::int64_t Seed = NoSeedGiven;

  static constexpr std::int64_t NoSeedGiven = -1;
  // The seed -seed gave, if any.
  std::optional<std::int64_t> ChosenSeed() const {
    return Seed == NoSeedGiven ? std::nullopt : std::optional<std::int64_t>(Seed);
  }

  // A colour mode forced on the terminal: "256", "16", "8" or "none"; "auto"
  // or empty to take what the terminal says of itself. Empty: not given, so
  // the options file may set it.
  std::string Colors;
  // "default" or "high-contrast"; empty: not given (the default, unless the
  // options file says otherwise).
  std::string Palette;
  // The options file to read instead of ~/.config/tarnwick/options.txt, or
  // "none" to read none; empty: that one.
  std::string OptionsFile;

  // "off" leaves the mouse to the terminal; "on" (or empty, the default) has
  // clicks and the wheel reach the game where the terminal reports them.
  std::string Mouse;
  bool MouseWanted() const { return Mouse != "off"; }
};

// What the palette setting accepts.
bool IsPaletteName(const std::string& name);

struct ParsedOptions {
  Options options;
  // The parser's complaint about an unknown option or a malformed value.
  std::optional<std::string> error;
  // -h or -help: the usage text was asked for.
  bool helpRequested = false;
};

// args are the arguments after the program's name.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

// The preset -testmode names, with the crown-level overrides applied when
// both are above 0; absent without -testmode (the overrides alone do nothing).
std::optional<TestMode> TestPresetFromOptions(const Options& options);

// A direct start skips the main menu and prepares the new game by the options.
bool WantsDirectStart(const Options& options);

// Every option with its kind and help text, in the order they are defined.
std::string UsageText(const std::string& program);

}  // namespace tarnwick
