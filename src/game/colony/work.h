// The colony's life, one step per goblin per pass of the main loop: rest when
// due, walk toward the job, do it, choose the next.
#pragma once

#include <cstdint>
#include <optional>

#include "entities/goblin.h"
#include "game/colony/survey.h"
#include "game/colony/tasks.h"

namespace tarnwick {

struct Game;

// Below this a goblin does no work and waits for its next rest.
inline constexpr int MinEnergyToWork = 30;

// Chooses a goblin's next job. The colony asks its survey; the plain scans
// answer the same and serve to check it.
class TaskChooser {
 public:
  virtual ~TaskChooser() = default;
  virtual TaskDecision Choose(Game& game, const Goblin& goblin) = 0;
  // A goblin's work has just changed the cave at (x, y).
  virtual void CellChanged(int x, int y) = 0;
};

// Asks decideGoblinTask with fresh views of the cave and the stock.
class ScanChooser : public TaskChooser {
 public:
  TaskDecision Choose(Game& game, const Goblin& goblin) override;
  void CellChanged(int, int) override {}
};

// Surveys the cave at its first question and keeps the survey up to date.
class SurveyChooser : public TaskChooser {
 public:
  TaskDecision Choose(Game& game, const Goblin& goblin) override;
  void CellChanged(int x, int y) override;

 private:
  std::optional<CaveSurvey> survey_;
};

// One pass over the colony (updateGoblins with a chosen chooser).
void updateColony(Game& game, std::int64_t currentTime, TaskChooser& chooser);
// One working step of a goblin that neither rests nor is summoned (goblinAI).
void workStep(Game& game, Goblin& goblin, std::int64_t currentTime, TaskChooser& chooser);

}  // namespace tarnwick
