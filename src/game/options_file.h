// The player's options file: plain "name = value" lines, "#" starting a
// comment line, read once at start. It sets what a command-line flag would
// (a flag given wins), binds keys and sets how play behaves. The game only
// reads it. Nothing in it can stop the game: each fault is one line naming
// the file, the line and what is wrong, and the rest still applies.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/keymap.h"
#include "game/options.h"
#include "game/settings.h"

namespace tarnwick {

// A file larger than this is no options file.
inline constexpr std::size_t MaxOptionsFileBytes = 64 * 1024;
// The faults told one by one; the rest are counted in one more line.
inline constexpr std::size_t MaxOptionsComplaints = 20;

// What the file gives: the flags it set (only where the command line gave
// none), the keys and play settings, and a line per fault.
struct OptionsFromFile {
  Options options;
  KeyMap keys;
  PlaySettings play;
  std::vector<std::string> complaints;
  // The file could not be read at all (the first complaint says why).
  bool unreadable = false;
};

// Applies the text of a file named `shown` in complaints onto `commandLine`.
OptionsFromFile ApplyOptionsText(std::string_view text, const std::string& shown,
                                 const Options& commandLine);

// Reads the file -options names, or ~/.config/tarnwick/options.txt (where a
// missing file is no fault), or none for "-options none".
OptionsFromFile ReadOptionsFile(const Options& commandLine);

}  // namespace tarnwick
