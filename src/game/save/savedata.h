// The record a save file holds: the whole game, and a few summary values that
// the load list shows without looking inside the game.
#pragma once

#include <cstdint>
#include <string>

#include "game/game.h"
#include "world/record.h"

namespace tarnwick {

inline constexpr int SaveFormatVersion = 2;

struct SaveData {
  int Version = 0;
  Game GameState;
  std::int64_t CreatedAt = 0;  // when a file of this name was first saved
  std::int64_t SavedAt = 0;
  std::string SaveName;       // the file name, ".sav" included
  std::int64_t PlayTime = 0;  // seconds since the game began
  int GoblinCount = 0;
  int TurnNumber = 0;
  int Gold = 0;
  double Mana = 0;
  int CaveWidth = 0;
  int CaveHeight = 0;
  int CaveUpgrades = 0;
  bool WellDiscovered = false;
  int CurrentLevel = 0;
  ::tarnwick::Location Location = LocationCave;

  TARNWICK_RECORD(SaveData, TARNWICK_FIELD(Version), TARNWICK_FIELD(GameState),
                  TARNWICK_FIELD(CreatedAt), TARNWICK_FIELD(SavedAt), TARNWICK_FIELD(SaveName),
                  TARNWICK_FIELD(PlayTime), TARNWICK_FIELD(GoblinCount), TARNWICK_FIELD(TurnNumber),
                  TARNWICK_FIELD(Gold), TARNWICK_FIELD(Mana), TARNWICK_FIELD(CaveWidth),
                  TARNWICK_FIELD(CaveHeight), TARNWICK_FIELD(CaveUpgrades),
                  TARNWICK_FIELD(WellDiscovered), TARNWICK_FIELD(CurrentLevel),
                  TARNWICK_FIELD(Location))
};

}  // namespace tarnwick
