// The command line: a small parser in the manner of Go's flag package.
// An option is written -name value, -name=value, or -name alone for a
// boolean (--name works the same). Parsing stops at the first argument that is
// not an option, or after "--"; later arguments are ignored.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/testconfig/testconfig.h"

namespace tarnwick {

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
};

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
