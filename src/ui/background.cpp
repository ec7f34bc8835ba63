#include "ui/background.h"

#include <chrono>
#include <cstdint>
#include <optional>

#include "ui/screen.h"

namespace tarnwick {
namespace {

// A channel read as hexadecimal; nothing for an empty piece, a stray character or
// a value past 64 bits.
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
    if (value > (UINT64_MAX >> 4)) return std::nullopt;
    value = value << 4 | digit;
  }
  return value;
}

}  // namespace

bool osc11BackgroundIsLight(std::string_view answer) {
  const std::size_t rgb = answer.find("rgb");
  if (rgb == std::string_view::npos) return false;
  const std::size_t colon = answer.find(':', rgb);
  if (colon == std::string_view::npos) return false;
  std::string_view rest = answer.substr(colon + 1);
  const std::size_t end = rest.find_first_of("\x07\x1b");
  if (end != std::string_view::npos) rest = rest.substr(0, end);

  std::string_view pieces[3];
  int count = 0;
  while (count < 3) {
    const std::size_t slash = rest.find('/');
    pieces[count++] = rest.substr(0, slash);
    if (slash == std::string_view::npos) break;
    rest = rest.substr(slash + 1);
  }
  if (count < 3) return false;

  double channel[3];
  for (int i = 0; i < 3; ++i) {
    const std::optional<std::uint64_t> v = ParseHex(pieces[i]);
    if (!v) return false;
    channel[i] = static_cast<double>(*v) / 65535.0;
  }
  return channel[0] * 0.2126 + channel[1] * 0.7152 + channel[2] * 0.0722 > 0.5;
}

result probeCanvasBackground(const probeWriteFunc& write, const probeReadFunc& read,
                             KeyDecoder& decoder, std::string& typed) {
  using Clock = std::chrono::steady_clock;
  write(backgroundQuery);
  write(deviceAttributesQuery);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(probeWaitMs);
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return {canvasColorDark};
    const ProbeRead got = read(static_cast<int>(left));
    if (got.kind != ProbeRead::Bytes || got.bytes.empty()) return {canvasColorDark};
    typed += decoder.StripAnswers(got.bytes, got.moreWaiting);
    if (const std::optional<std::string> answer = decoder.TakeColourAnswer()) {
      return {osc11BackgroundIsLight(*answer) ? canvasColorDark : 0};
    }
    if (decoder.DeviceAttributesSeen()) return {canvasColorDark};
  }
}

}  // namespace tarnwick
