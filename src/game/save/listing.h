// What the load list shows of each save, without reading every save whole
// each time the game starts (see listing.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"

namespace tarnwick {

// The summary values a load list label is made of.
struct SaveSummary {
  ::tarnwick::Location Location = LocationCave;
  int CurrentLevel = 0;
  int TurnNumber = 0;
  int GoblinCount = 0;
  std::optional<std::int64_t> Seed;  // absent for a game older than seeds
};

// The summaries of the save files `files` (names in the save folder), in the
// same order: exactly what ReadPlayableSave would give, or nothing for a file
// that cannot be loaded.
std::vector<std::optional<SaveSummary>> SummarizeSaves(const std::vector<std::string>& files);

// The file in the save folder where the summaries are remembered. Its name
// does not end in ".sav", so no save can take it.
inline constexpr const char* kListingCacheName = ".listing-cache";

}  // namespace tarnwick
