// Writing a game into the save folder, shared by the save prompt, the quit
// key, the signals that end the game and the checkpoints of play.
#pragma once

#include <cstdint>
#include <string>

#include "game/game.h"

namespace tarnwick {

// What a write did: `error` when the file is not in place (the file of that
// name is then as it was); `unsynced` when it is, but the folder could not
// be flushed, so a power cut could still lose it.
struct SaveWritten {
  std::string error;
  std::string unsynced;
  std::string fileName;  // where the game went
};

// Writes `game` as `folder`/`fileName` at `now`, its file first saved at
// `createdAt`. The caller holds the folder's lock.
SaveWritten WriteSaveFile(const std::string& folder, const std::string& fileName, const Game& game,
                          std::int64_t createdAt, std::int64_t now);

// Writes the autosave of `game` under the folder's lock: as "autosave.sav"
// when that file holds this game, nothing, or a game no other copy has open
// (that game's file is first kept under a name of its own); when another
// running copy's game holds it, under this game's own kept name instead, so
// that neither copy ever moves the other's file.
SaveWritten WriteAutosave(const std::string& folder, const Game& game, std::int64_t now);

}  // namespace tarnwick
