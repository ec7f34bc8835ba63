// The first arrival at the top level keeps a record of the run beside the
// saves, for the main menu's Records and for players comparing their runs.
#include "game/game.h"
#include "game/save/records.h"
#include "game/save/save.h"
#include "game/view/run_summary.h"
#include "world/clock.h"

namespace tarnwick {

void Game::recordVictory() {
  // The climb that won counts as played time too.
  countPlayTime();
  const VictoryRecord record = view::SummarizeRun(*this, clock::Now());
  playedAtVictory = record.PlayedSeconds;
  const Loaded<std::string> dir = GetSaveDir();
  const RecordAdded added =
      dir.ok() ? AppendRecord(*dir.value, record) : RecordAdded{dir.error, {}, false};
  // Kept quietly: the victory screen shows the same figures at once, and says
  // when an earlier save of this game had won already.
  victoryRecordedBefore = added.recordedBefore;
  if (!added.error.empty()) {
    AddMessage("The record of this victory could not be kept: " + added.error);
  } else if (!added.unsynced.empty()) {
    AddMessage("The record of this victory is written, but a power cut could still lose it (" +
               added.unsynced + ")");
  }
}

}  // namespace tarnwick
