// Learning the terminal's background. The game's palette is chosen for a black
// background; on any other (or one that cannot be learned) the screen paints
// a dark canvas of its own under everything it draws, so that the dark ground
// of the map never melts into a dark blue or grey theme.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/input.h"

namespace tarnwick {

// The question asked of the terminal: its background colour (OSC 11).
inline constexpr std::string_view backgroundQuery = "\x1b]11;?\x1b\\";
// Asked right after: every terminal answers the device attributes, and in order,
// so that answer arriving first means no colour answer is coming.
inline constexpr std::string_view deviceAttributesQuery = "\x1b[c";
// How long the start-up waits for an answer.
inline constexpr int probeWaitMs = 150;

// A colour, each channel from 0 to 1.
struct BackgroundRgb {
  double r = 0;
  double g = 0;
  double b = 0;
};

// The colour a colour answer ("\x1b]11;rgb:RRRR/GGGG/BBBB" ended by BEL or
// ESC \) names, read as X11 reads colour names: a channel of n hex digits (1
// to 4) is a fraction of 16^n - 1, so "ff" and "ffff" are both full. Nothing
// for an answer that cannot be read.
std::optional<BackgroundRgb> ParseBackgroundAnswer(std::string_view answer);

// Whether a background is black or so nearly black that the game's darkest
// ground shows on it as it does on black: no channel above this.
inline constexpr double nearlyBlackChannel = 0.07;
bool NearlyBlack(const BackgroundRgb& rgb);

// What the probe found: the canvas colour to paint (232) or 0 for none.
struct result {
  int bg = 0;
};

// One wait for terminal input during the probe.
struct ProbeRead {
  enum Kind { Timeout, Bytes, Failed };
  Kind kind = Timeout;
  std::string bytes;  // for Bytes; empty means the input ended
};

// Writes to the terminal, and waits up to the given milliseconds for input to
// read (up to 64 bytes).
using probeWriteFunc = std::function<void(std::string_view)>;
using probeReadFunc = std::function<ProbeRead(int timeoutMs)>;

// Asks the terminal for its background and waits at most probeWaitMs for the
// answer. Bytes the player types meanwhile are kept in `typed` for the key reads;
// answers are consumed by `decoder`, which keeps dropping any that arrive late
// or whose rest comes after the wait (an opening at the end of a read is held
// by the decoder, never typed at once).
// No answer, a failed read or a device-attributes answer first give 232; an
// answer gives 0 when it names a black or nearly black background, and 232
// otherwise (an answer that cannot be read included).
result probeCanvasBackground(const probeWriteFunc& write, const probeReadFunc& read,
                             KeyDecoder& decoder, std::string& typed);

}  // namespace tarnwick
