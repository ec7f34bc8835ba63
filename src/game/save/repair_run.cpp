#include "game/save/repair_run.h"

#include <algorithm>
#include <cstdint>

#include "game/seeds.h"

namespace tarnwick {
namespace {

// Some thirty thousand years of play: far beyond any real run, and far
// enough from the end of the number line that counting on never overflows.
constexpr std::int64_t kPlayedLimit = std::int64_t{1} << 40;

}  // namespace

void RepairRunRecord(Game& game) {
  if (game.Seed && *game.Seed < 0) game.Seed.reset();
  // Worked out from when the game began, so the autosave of this same old
  // game is recognised as its own and replaced, not kept beside it.
  if (game.GameId == 0) game.GameId = LegacyGameId(game.StartTime);
  game.PlayedSeconds = std::clamp<std::int64_t>(game.PlayedSeconds, 0, kPlayedLimit);
}

}  // namespace tarnwick
