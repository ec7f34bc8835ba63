// Checkpoints: the autosave kept current while the game is played, so that a
// crash, a kill or a power cut loses at most the play since the last one.
// Writing a late game (encoding three megabytes, flushing them to disk) takes
// far longer than a frame, so a checkpoint is written by a copy of the
// process made at once (fork): the copy shares the game's memory as it stood
// at that instant, writes the autosave the way the quit key does, reports
// back through a pipe and ends, while play goes on undisturbed.
#pragma once

#include <optional>
#include <string>

#include "game/game.h"

namespace tarnwick {

// What a finished checkpoint did (SaveWritten's texts).
struct CheckpointOutcome {
  std::string error;
  std::string unsynced;
  std::string fileName;
};

// Starts writing the autosave of `game` as it stands now; a checkpoint taken
// while the last one is still being written waits for it, so they land in
// order. False only when two are under way already: the caller tries again
// later.
bool StartCheckpoint(const Game& game);

// The outcome of a checkpoint finished since the last call, once.
std::optional<CheckpointOutcome> TakeCheckpointOutcome();

// Waits until the checkpoint under way, if any, is written.
void FinishCheckpoint();

}  // namespace tarnwick
