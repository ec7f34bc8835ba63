/*
 * Draws seeds and game ids from the current generator, and derives stream numbers and old games'
 * ids by calculation alone.
 */
#include "game/seeds.h"

#include "world/random.h"

namespace tarnwick {
namespace {

// Sixty-three random bits, in three draws the generator's range allows.
std::uint64_t DrawBits63() {
  // The draws fill bits 33-62, 3-32 and 0-2, so bit 63 stays clear and a seed is never negative.
  // Separate statements fix their order.
  const auto high = static_cast<std::uint64_t>(rng::Intn(1 << 30)) << 33;
  const auto middle = static_cast<std::uint64_t>(rng::Intn(1 << 30)) << 3;
  const auto low = static_cast<std::uint64_t>(rng::Intn(8));
  return high | middle | low;
}

}  // namespace

std::int64_t DrawWorldSeed() {
  return static_cast<std::int64_t>(DrawBits63());
}

std::uint64_t WorldStream(std::int64_t seed, std::uint64_t stream) {
  return rng::Derive(static_cast<std::uint64_t>(seed), stream);
}

std::uint64_t DrawGameId() {
  // Setting the low bit rules out 0.
  return DrawBits63() | 1;
}

std::uint64_t LegacyGameId(std::int64_t startTime) {
  return rng::Derive(static_cast<std::uint64_t>(startTime), PlayStream) | 1;
}

std::string SeedText(const std::optional<std::int64_t>& seed) {
  return seed ? std::to_string(*seed) : std::string("no seed");
}

}  // namespace tarnwick
