// Seeded worlds: every new game has a seed, and the world it makes depends on
// the seed alone. The starting cave and each dungeon level draw from a
// generator of their own, derived from the seed and the level's number, so a
// level is the same whenever and in whatever order it is first visited; play
// itself draws from the game's generator, seeded from the seed too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarnwick {

// Seeds run from 0 to the largest signed 64-bit number, so they print and
// parse the same everywhere.
inline constexpr std::int64_t MaxWorldSeed = INT64_MAX;

// The stream of the starting cave; a dungeon level's stream is its number.
inline constexpr std::uint64_t CaveStream = 0;
// The stream the game's own generator is seeded from, far from any level.
inline constexpr std::uint64_t PlayStream = std::uint64_t{1} << 32;

// A seed drawn from the current generator, 0 to MaxWorldSeed.
std::int64_t DrawWorldSeed();

// The generator number of one stream of a world.
std::uint64_t WorldStream(std::int64_t seed, std::uint64_t stream);

// A new game's identity: never 0, drawn from the current generator.
std::uint64_t DrawGameId();

// The identity of a game saved before games had one, worked out from when
// it began, so the same old game is recognised whenever it is loaded.
std::uint64_t LegacyGameId(std::int64_t startTime);

// "4127", or "no seed" for a game older than seeds.
std::string SeedText(const std::optional<std::int64_t>& seed);

}  // namespace tarnwick
