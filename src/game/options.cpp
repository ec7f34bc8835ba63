#include "game/options.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <variant>

#include "game/constants.h"
#include "ui/colormode.h"

namespace tarnwick {
namespace {

struct OptionDef {
  const char* name;
  std::variant<int Options::*, bool Options::*, std::string Options::*, std::int64_t Options::*>
      member;
  const char* help;
  // The values an integer option accepts, both ends included.
  int min = INT_MIN;
  int max = INT_MAX;
};

// -level stops at the dungeon's last level: a start beyond it would make (and
// mark as visited) levels that do not exist, with gold to match.
const OptionDef kOptions[] = {
    {"level", &Options::Level, "Start at dungeon level (0 = normal start)", 0, MaxDungeonLevel},
    {"goblins", &Options::Goblins, "Start with N goblins in cave", 0, MaxDebugGoblins},
    {"crown", &Options::Crown,
     "Start with the Bellowous Horn (or on it if -level is the horn's level)"},
    {"compass", &Options::Compass, "Start with compass"},
    {"items", &Options::Items, "Start with basic items (seeds, tools, materials)"},
    {"testmode", &Options::TestMode,
     "Test mode preset: fast|test|ultra, or normal for a direct start at full size"},
    {"crown-level-min", &Options::CrownLevelMin, "Override minimum crown spawn level in test mode"},
    {"crown-level-max", &Options::CrownLevelMax, "Override maximum crown spawn level in test mode"},
    {"version", &Options::Version, "Print version and exit"},
    {"seed", &Options::Seed, "World seed: the same seed makes the same world (0 to 2^63-1)"},
    {"colors", &Options::Colors,
     "Colour mode: 256|16|8|none|auto (default: auto, what the terminal says)"},
    {"palette", &Options::Palette, "Colours: default|high-contrast (default: default)"},
    {"options", &Options::OptionsFile,
     "Options file to read, or none (default: ~/.config/tarnwick/options.txt)"},
    {"mouse", &Options::Mouse, "Mouse clicks and wheel: on|off (default: on)"},
};

// A seed is a whole number from 0 to the largest signed 64-bit one.
std::optional<std::int64_t> parseSeed(const std::string& text) {
  if (text.empty() || std::isdigit(static_cast<unsigned char>(text.front())) == 0) {
    return std::nullopt;
  }
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (end != text.c_str() + text.size() || errno == ERANGE || value < 0) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

// The presets -testmode knows; any other name is a mistake to report. An
// empty name asks for none, as leaving the option out does; "normal" is the
// full-size world itself, which scripts name to start a game directly.
bool isKnownPreset(const std::string& name) {
  return name.empty() || name == "fast" || name == "test" || name == "ultra" || name == "normal";
}

bool isBounded(const OptionDef& def) {
  return def.min != INT_MIN || def.max != INT_MAX;
}

std::string acceptedRange(const OptionDef& def) {
  return "accepted values are " + std::to_string(def.min) + " to " + std::to_string(def.max);
}

const OptionDef* findOption(std::string_view name) {
  for (const auto& def : kOptions) {
    if (name == def.name) return &def;
  }
  return nullptr;
}

std::optional<int> parseInt(const std::string& text) {
  // strtoll would skip leading blanks of any kind; a value with them is malformed.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) != 0) {
    return std::nullopt;
  }
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (end != text.c_str() + text.size() || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

std::optional<bool> parseBool(std::string_view text) {
  for (std::string_view yes : {"1", "t", "T", "true", "TRUE", "True"}) {
    if (text == yes) return true;
  }
  for (std::string_view no : {"0", "f", "F", "false", "FALSE", "False"}) {
    if (text == no) return false;
  }
  return std::nullopt;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The game takes no other arguments: a stray word is a mistake to report,
    // never a silent end of the options before the ones that follow it.
    if (arg.size() < 2 || arg[0] != '-') {
      parsed.error = "unexpected argument: " + arg;
      return parsed;
    }
    std::string_view body(arg);
    body.remove_prefix(1);
    if (body[0] == '-') {
      body.remove_prefix(1);
      if (body.empty()) {
        // "--" ends the options; nothing may follow it either.
        if (i + 1 < args.size()) parsed.error = "unexpected argument: " + args[i + 1];
        return parsed;
      }
    }
    if (body[0] == '-' || body[0] == '=') {
      parsed.error = "bad flag syntax: " + arg;
      return parsed;
    }

    std::string name(body);
    std::optional<std::string> value;
    if (const auto eq = body.find('='); eq != std::string_view::npos) {
      name = std::string(body.substr(0, eq));
      value = std::string(body.substr(eq + 1));
    }

    const OptionDef* def = findOption(name);
    if (def == nullptr) {
      if (name == "h" || name == "help") {
        parsed.helpRequested = true;
        return parsed;
      }
      parsed.error = "flag provided but not defined: -" + name;
      return parsed;
    }

    if (const auto* flag = std::get_if<bool Options::*>(&def->member)) {
      // A boolean takes its value only in the -name=value form.
      if (!value) {
        parsed.options.*(*flag) = true;
        continue;
      }
      const auto b = parseBool(*value);
      if (!b) {
        parsed.error = "invalid boolean value \"" + *value + "\" for -" + name + ": parse error";
        return parsed;
      }
      parsed.options.*(*flag) = *b;
      continue;
    }

    if (!value) {
      if (i + 1 >= args.size()) {
        parsed.error = "flag needs an argument: -" + name;
        return parsed;
      }
      value = args[++i];
    }
    if (const auto* text = std::get_if<std::string Options::*>(&def->member)) {
      if (name == "testmode" && !isKnownPreset(*value)) {
        parsed.error = "invalid value \"" + *value + "\" for flag -" + name +
                       ": accepted values are fast, test, ultra and normal";
        return parsed;
      }
      if (*text == &Options::Colors && !ParseColorMode(*value) && *value != "auto") {
        parsed.error = "invalid value \"" + *value +
                       "\" for flag -colors: accepted values are 256, 16, 8, none, auto";
        return parsed;
      }
      if (*text == &Options::Palette && !IsPaletteName(*value)) {
        parsed.error = "invalid value \"" + *value +
                       "\" for flag -palette: accepted values are default, high-contrast";
        return parsed;
      }
      if (*text == &Options::OptionsFile && value->empty()) {
        parsed.error = "invalid value \"\" for flag -options: give a file, or none";
        return parsed;
      }
      if (*text == &Options::Mouse && *value != "on" && *value != "off") {
        parsed.error =
            "invalid value \"" + *value + "\" for flag -mouse: accepted values are on, off";
        return parsed;
      }
      parsed.options.*(*text) = *value;
    } else if (const auto* seed = std::get_if<std::int64_t Options::*>(&def->member)) {
      const auto number = parseSeed(*value);
      if (!number) {
        parsed.error = "invalid value \"" + *value + "\" for flag -" + name +
                       ": accepted values are 0 to 9223372036854775807";
        return parsed;
      }
      parsed.options.*(*seed) = *number;
    } else {
      const auto number = parseInt(*value);
      if (!number) {
        parsed.error = "invalid value \"" + *value + "\" for flag -" + name + ": parse error";
        return parsed;
      }
      if (*number < def->min || *number > def->max) {
        parsed.error =
            "invalid value \"" + *value + "\" for flag -" + name + ": " + acceptedRange(*def);
        return parsed;
      }
      parsed.options.*std::get<int Options::*>(def->member) = *number;
    }
  }
  return parsed;
}

bool IsPaletteName(const std::string& name) {
  return name == "default" || name == "high-contrast";
}

std::optional<TestMode> TestPresetFromOptions(const Options& options) {
  if (options.TestMode.empty()) return std::nullopt;
  TestMode preset = FromPreset(options.TestMode);
  if (options.CrownLevelMin > 0 && options.CrownLevelMax > 0) {
    int min = options.CrownLevelMin;
    int max = options.CrownLevelMax;
    // Reversed bounds still name a range of levels; reading them in order
    // keeps the horn's level inside it instead of drawing from an empty range.
    if (min > max) std::swap(min, max);
    preset.WithCrownLevel(min, max);
  }
  return preset;
}

bool WantsDirectStart(const Options& options) {
  return options.Level > 0 || options.Goblins > 0 || options.Crown || options.Compass ||
         options.Items || !options.TestMode.empty();
}

std::string UsageText(const std::string& program) {
  std::string text = "Usage of " + program + ":\n";
  for (const auto& def : kOptions) {
    text += "  -";
    text += def.name;
    if (std::holds_alternative<int Options::*>(def.member)) text += " int";
    if (std::holds_alternative<std::string Options::*>(def.member)) text += " string";
    if (std::holds_alternative<std::int64_t Options::*>(def.member)) {
      text += " int";
    }
    text += "\n    \t";
    text += def.help;
    text += "\n";
    if (isBounded(def)) text += "    \t(" + acceptedRange(def) + ")\n";
  }
  return text;
}

}  // namespace tarnwick
