/*
 * Chooses the canvas colour from the terminal's reply to two queries. The probe sends both, then
 * loops on reads until a deadline, passing the bytes through the decoder, which separates replies
 * from typed keys. A colour reply is parsed into fractions and tested against the near-black
 * limit; every other way out of the loop gives the dark canvas.
 */
#include "ui/background.h"

#include <chrono>
#include <cstdint>
#include <optional>

#include "ui/screen.h"

namespace tarnwick {
namespace {

// A channel read as hexadecimal; nothing for an empty piece or a stray
// character.
std::optional<std::uint64_t> ParseHex(std::string_view piece) {
  if (piece.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : piece) {
    std::uint64_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint64_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint64_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<std::uint64_t>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    // Each digit moves the earlier ones up four bits: "1a" goes from 1 to 1 * 16 + 10 = 26.
    value = value << 4 | digit;
  }
  return value;
}

}  // namespace

std::optional<BackgroundRgb> ParseBackgroundAnswer(std::string_view answer) {
  const std::size_t rgb = answer.find("rgb");
  if (rgb == std::string_view::npos) return std::nullopt;
  const std::size_t colon = answer.find(':', rgb);
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view rest = answer.substr(colon + 1);
  const std::size_t end = rest.find_first_of("\x07\x1b");
  if (end != std::string_view::npos) rest = rest.substr(0, end);

  std::string_view pieces[3];
  int count = 0;
  // Stops after three pieces, so a fourth one, as in an "rgba:" answer, is ignored.
  while (count < 3) {
    const std::size_t slash = rest.find('/');
    pieces[count++] = rest.substr(0, slash);
    if (slash == std::string_view::npos) break;
    rest = rest.substr(slash + 1);
  }
  if (count < 3) return std::nullopt;

  double channel[3];
  for (int i = 0; i < 3; ++i) {
    // X11 colour names give each channel 1 to 4 digits.
    if (pieces[i].size() > 4) return std::nullopt;
    const std::optional<std::uint64_t> v = ParseHex(pieces[i]);
    if (!v) return std::nullopt;
    // An empty piece has already returned, so the divisor is at least 15. Four digits give 65535,
    // and "8000" becomes about 0.5.
    const double full = static_cast<double>((std::uint64_t{1} << (4 * pieces[i].size())) - 1);
    channel[i] = static_cast<double>(*v) / full;
  }
  return BackgroundRgb{channel[0], channel[1], channel[2]};
}

bool NearlyBlack(const BackgroundRgb& rgb) {
  return rgb.r <= nearlyBlackChannel && rgb.g <= nearlyBlackChannel && rgb.b <= nearlyBlackChannel;
}

result probeCanvasBackground(const probeWriteFunc& write, const probeReadFunc& read,
                             KeyDecoder& decoder, std::string& typed) {
  using Clock = std::chrono::steady_clock;
  write(backgroundQuery);
  write(deviceAttributesQuery);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(probeWaitMs);
  for (;;) {
    // Rounded up, so that a last fraction of a millisecond still waits 1 ms instead of counting as
    // expired.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return {canvasColorDark};
    const ProbeRead got = read(static_cast<int>(left));
    if (got.kind != ProbeRead::Bytes || got.bytes.empty()) return {canvasColorDark};
    typed += decoder.StripAnswers(got.bytes, Clock::now());
    // Looked for before the device attributes: one read can bring both replies, and then the
    // colour must win.
    if (const std::optional<std::string> answer = decoder.TakeColourAnswer()) {
      const std::optional<BackgroundRgb> rgb = ParseBackgroundAnswer(*answer);
      return {rgb && NearlyBlack(*rgb) ? 0 : canvasColorDark};
    }
    if (decoder.DeviceAttributesSeen()) return {canvasColorDark};
  }
}

}  // namespace tarnwick
