/*
 * Turns the player's options text into settings, key bindings and a list of complaints, on top of
 * what the command line gave. Reading opens the file once, checks its kind and size on the open
 * descriptor, and hands the whole text on to be applied line by line. A faulty line is complained
 * of and skipped, so the others still count. Key lines are only collected in that pass; they are
 * bound together at the end, where clashes between them and the default keys are settled.
 */
#include "game/options_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

#include "ui/colormode.h"

namespace tarnwick {
namespace {

// Takes off '\r' as well, so a file with Windows line ends reads the same. The result is a view
// into the caller's text and lives no longer than it.
std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool isUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    char32_t least = 0;
    if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      least = 0x10000;
    } else if (lead >= 0xE0) {
      length = 3;
      least = 0x800;
    } else if (lead >= 0xC2) {
      length = 2;
      least = 0x80;
    } else if (lead >= 0x80) {
      // Here the byte is 0x80 to 0xC1: a continuation byte with no lead before it, or C0 or C1,
      // which could only spell codes below 0x80 in two bytes.
      return false;
    }
    // A sequence cut short by the end of the line; the loop below relies on this to stay inside
    // the text.
    if (i + length > text.size()) return false;
    // The shift leaves the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    // So C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      code = (code << 6) | (c & 0x3F);
    }
    // Refuses overlong spellings and surrogates: E0 80 AF comes to 0x2F, below the 0x800 that
    // three bytes must reach, and ED A0 80 comes to 0xD800.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// Matches exactly, so "Yes" gives nothing and the caller complains.
std::optional<bool> yesOrNo(std::string_view value) {
  if (value == "yes") return true;
  if (value == "no") return false;
  return std::nullopt;
}

std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// A binding as a line of the file gave it.
struct Binding {
  int line = 0;
  std::vector<char32_t> keys;
  std::string text;  // "key.walk_left = a", for the line that refuses it
};

// Binds what the lines asked, refusing every line whose key another command
// of the same place already has: both lines when both are the file's, the
// file's line alone when the other key is a default (or an arrow). A refused
// line leaves its command on its default keys, which may clash in turn, so
// this goes on until nothing clashes.
KeyMap bindAll(std::map<Command, Binding> bindings, const std::string& shown,
               std::vector<std::string>& complaints) {
  // Ends because each round that refuses something erases at least one binding. A later round can
  // find a new clash: a line may take the default key of a command that another line moved away,
  // until that other line is refused and its command returns to that key.
  while (true) {
    KeyMap keys;
    for (const auto& [command, binding] : bindings) keys.Bind(command, binding.keys);
    std::map<Command, std::string> refused;
    for (const KeyMap::Clash& clash : keys.Clashes()) {
      for (const auto& [mine, other] :
           {std::pair{clash.first, clash.second}, std::pair{clash.second, clash.first}}) {
        // Only a command bound by the file can be refused, and once a round, for the first clash
        // it is found in.
        const auto found = bindings.find(mine);
        if (found == bindings.end() || refused.contains(mine)) continue;
        const auto theirs = bindings.find(other);
        std::string why = KeyName(clash.key) + " is also key." + std::string(CommandName(other));
        why += theirs != bindings.end() ? " on line " + std::to_string(theirs->second.line)
                                        : std::string(" by default");
        refused[mine] = shown + " line " + std::to_string(found->second.line) + ": " +
                        found->second.text + " refused: " + why + " (" +
                        std::string(PlaceName(clash.place)) + ")";
      }
    }
    if (refused.empty()) return keys;
    // The map orders these by command, not by line number.
    for (auto& [command, line] : refused) {
      complaints.push_back(std::move(line));
      bindings.erase(command);
    }
  }
}

}  // namespace

OptionsFromFile ApplyOptionsText(std::string_view text, const std::string& shown,
                                 const Options& commandLine) {
  OptionsFromFile out;
  out.options = commandLine;
  std::map<Command, Binding> bindings;
  int number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    // A last line without '\n' takes all that is left, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    auto complain = [&](const std::string& what) {
      out.complaints.push_back(shown + " line " + std::to_string(number) + ": " + what);
    };
    // Tested before comments are skipped, so a comment line with bad bytes is reported too.
    if (!isUtf8(raw)) {
      complain("not UTF-8 text");
      continue;
    }
    const std::string_view line = trimmed(raw);
    // '#' counts only at the start of a line: "mouse = off # quiet" has the value "off # quiet"
    // and is refused.
    if (line.empty() || line.front() == '#') continue;
    // The first '=' divides the line; any later one belongs to the value.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      complain("expected name = value, found " + quoted(line));
      continue;
    }
    const std::string_view name = trimmed(line.substr(0, equals));
    const std::string_view value = trimmed(line.substr(equals + 1));
    if (value.empty()) {
      complain("no value for " + quoted(name));
      continue;
    }
    if (name == "colors") {
      // The value is checked even when a flag overrides it, so a bad line is always told. The flag
      // test below looks at commandLine, not out.options, so of two good lines in the file the
      // later wins.
      if (!ParseColorMode(value) && value != "auto") {
        complain("colors is 256, 16, 8, none or auto, not " + quoted(value));
      } else if (commandLine.Colors.empty()) {
        out.options.Colors = std::string(value);
      }
    } else if (name == "palette") {
      if (!IsPaletteName(std::string(value))) {
        complain("palette is default or high-contrast, not " + quoted(value));
      } else if (commandLine.Palette.empty()) {
        out.options.Palette = std::string(value);
      }
    } else if (name == "mouse") {
      if (value != "on" && value != "off") {
        complain("mouse is on or off, not " + quoted(value));
      } else if (commandLine.Mouse.empty()) {
        out.options.Mouse = std::string(value);
      }
    } else if (name == "travel.stop_for_wild_goblins") {
      if (const auto yes = yesOrNo(value)) {
        out.play.stopForWildGoblins = *yes;
      } else {
        complain("travel.stop_for_wild_goblins is yes or no, not " + quoted(value));
      }
    } else if (name.starts_with("key.")) {
      const std::optional<Command> command = CommandNamed(name.substr(4));
      if (!command) {
        complain("unknown command " + quoted(name.substr(4)) + " in " + quoted(name));
        continue;
      }
      // For keys the first good line wins. A line with a bad key name never enters the map, so it
      // doesn't block a later one.
      if (const auto earlier = bindings.find(*command); earlier != bindings.end()) {
        complain(std::string(name) + " was already bound on line " +
                 std::to_string(earlier->second.line));
        continue;
      }
      Binding binding{number, {}, std::string(name) + " = " + std::string(value)};
      std::string_view rest = value;
      std::string error;
      while (!rest.empty() && error.empty()) {
        const std::size_t blank = rest.find_first_of(" \t");
        const ParsedKey key = ParseKeyName(rest.substr(0, blank));
        error = key.error;
        binding.keys.push_back(key.key);
        // Trimming the rest means several blanks between keys give no empty key name.
        rest = trimmed(rest.substr(blank == std::string_view::npos ? rest.size() : blank));
      }
      if (!error.empty()) {
        complain(std::string(name) + ": " + error);
        continue;
      }
      bindings[*command] = std::move(binding);
    } else {
      complain("unknown name " + quoted(name));
    }
  }
  // Binding waits for all the lines, so two commands can swap keys without clashing on the way.
  out.keys = bindAll(std::move(bindings), shown, out.complaints);
  // A file of garbage would bury the log: the first faults tell enough.
  if (out.complaints.size() > MaxOptionsComplaints) {
    // With 25 complaints, 20 stay and one line tells of 5 more. Clashes were added last, so they
    // are cut first.
    const std::size_t more = out.complaints.size() - MaxOptionsComplaints;
    out.complaints.resize(MaxOptionsComplaints);
    out.complaints.push_back(shown + ": " + std::to_string(more) + " more faults not told");
  }
  return out;
}

OptionsFromFile ReadOptionsFile(const Options& commandLine) {
  std::string path = commandLine.OptionsFile;
  std::string shown = path;
  const bool chosen = !path.empty();
  if (path == "none") {
    OptionsFromFile out;
    out.options = commandLine;
    return out;
  }
  if (!chosen) {
    std::string home;
    if (const char* env = std::getenv("HOME"); env != nullptr && env[0] != '\0') {
      home = env;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
      home = pw->pw_dir;
    }
    path = home + "/.config/tarnwick/options.txt";
    shown = "~/.config/tarnwick/options.txt";
  }
  auto unreadable = [&](const std::string& why) {
    OptionsFromFile out;
    out.options = commandLine;
    out.unreadable = true;
    out.complaints.push_back(shown + ": " + why + "; no options were read from it");
    return out;
  };
  // Non-blocking, so that a pipe in the file's place never holds up the start.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // Saved at once, since later calls may change errno.
    const int err = errno;
    // Only the default file may be missing in silence; one named by -options is reported.
    if (!chosen && err == ENOENT) {
      OptionsFromFile out;
      out.options = commandLine;
      return out;
    }
    return unreadable(std::string("cannot be read (") + std::strerror(err) + ")");
  }
  struct stat info {};
  std::string text;
  // Faults are noted here instead of returned at once, so every path reaches the close below.
  std::string fault;
  if (::fstat(fd, &info) != 0) {
    fault = std::string("cannot be read (") + std::strerror(errno) + ")";
  } else if (!S_ISREG(info.st_mode)) {
    fault = "is not a regular file";
  } else if (static_cast<std::size_t>(info.st_size) > MaxOptionsFileBytes) {
    fault = "is too large (" + std::to_string(info.st_size) + " bytes, at most " +
            std::to_string(MaxOptionsFileBytes) + ")";
  } else {
    char buffer[4096];
    // At exactly the limit one more read tells whether the file ends there; the text never grows
    // past the limit by more than one buffer.
    while (text.size() <= MaxOptionsFileBytes) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        fault = std::string("cannot be read (") + std::strerror(errno) + ")";
        break;
      }
      if (n == 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    // A file that grew while it was read.
    if (fault.empty() && text.size() > MaxOptionsFileBytes) {
      fault = "is too large (more than " + std::to_string(MaxOptionsFileBytes) + " bytes)";
    }
  }
  ::close(fd);
  if (!fault.empty()) return unreadable(fault);
  return ApplyOptionsText(text, shown, commandLine);
}

}  // namespace tarnwick
