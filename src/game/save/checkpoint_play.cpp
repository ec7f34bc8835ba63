// When play keeps its autosave current by itself: on every arrival on a
// level or back in the cave (by the stairs or a well), at every change of
// season, and after every five minutes of play without either.
#include "game/game.h"
#include "game/save/checkpoint.h"

namespace tarnwick {
namespace {

constexpr std::int64_t kCheckpointEverySeconds = 5 * 60;

}  // namespace

void Game::checkpointIfDue() {
  if (const std::optional<CheckpointOutcome> done = TakeCheckpointOutcome()) {
    // Quietly when it worked: only what the player must know is said.
    if (!done->error.empty()) {
      AddMessage("Checkpoint failed: " + done->error + " (the autosave is as it was)");
    } else if (!done->unsynced.empty()) {
      AddMessage("Checkpoint saved, but a power cut could still lose it: " + done->unsynced);
    }
  }
  if (PlayedSeconds - checkpointPlayed >= kCheckpointEverySeconds) checkpointDue = true;
  if (!checkpointDue) return;
  // While the last one is still being written this one waits for the next pass.
  if (!StartCheckpoint(*this)) return;
  checkpointDue = false;
  checkpointPlayed = PlayedSeconds;
}

}  // namespace tarnwick
