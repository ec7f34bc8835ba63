// What a finished run achieved, in the words the victory screen and the
// records list share: the seed, the turns, the seasons, the time played, the
// colony, the gold and the cave.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/save/records.h"

namespace tarnwick::view {

// The run of `game` as it stands at `now`, as its record keeps it.
VictoryRecord SummarizeRun(const Game& game, std::int64_t now);

// "seed 4127" (or "no seed"), "3214 turns", "32 seasons", "1h 02m played",
// "5 goblins", "120 gold", "cave 45x30", and "debug start" for one so begun.
std::vector<std::string> SummaryItems(const VictoryRecord& record);

// "42s", "5m 03s", "1h 02m".
std::string PlayedText(std::int64_t seconds);

// The day of a time, "2026-12-17" (UTC).
std::string DateText(std::int64_t seconds);

// The items packed into as few lines of at most `columns` columns as they
// take, joined by " · "; an item wider than a line is cut to fit.
std::vector<std::string> PackItems(const std::vector<std::string>& items, int columns);

}  // namespace tarnwick::view
