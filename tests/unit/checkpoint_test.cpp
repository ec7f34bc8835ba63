// Checkpoints write the autosave in the background, as the quit key would,
// and land in the order they were taken: an older state never overwrites a
// newer one.
#include "game/save/checkpoint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/save/save.h"
#include "unit/save_test_support.h"

namespace tarnwick {
namespace {

TEST(Checkpoints, TheLastStateTakenIsTheOneThatStays) {
  const struct {
    std::vector<int> checkpoints;  // the turns checkpointed one after another
    std::optional<int> quitAt;     // then the quit key's save, at this turn
  } cases[] = {{{1}, std::nullopt}, {{1, 2}, std::nullopt}, {{1, 2}, 3}, {{1}, 2}};
  for (const auto& c : cases) {
    TempHome home;
    Game game = SampleSaveGame();
    for (int turn : c.checkpoints) {
      game.Turn = turn;
      EXPECT_TRUE(StartCheckpoint(game));
    }
    if (c.quitAt) {
      game.Turn = *c.quitAt;
      ASSERT_EQ(game.Save("autosave.sav"), std::nullopt);
    }
    FinishCheckpoint();
    const std::optional<CheckpointOutcome> outcome = TakeCheckpointOutcome();
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->error, "");
    EXPECT_EQ(outcome->fileName, "autosave.sav");
    EXPECT_FALSE(TakeCheckpointOutcome());  // told once
    Loaded<Game> loaded = LoadGame("autosave.sav");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    EXPECT_EQ(loaded.value->Turn, c.quitAt.value_or(c.checkpoints.back()));
    EXPECT_EQ(loaded.value->GameId, game.GameId);
  }
}

TEST(Checkpoints, AThirdWhileTwoAreUnderWayWaitsForTheNextPass) {
  TempHome home;
  Game game = SampleSaveGame();
  int started = 0;
  for (int turn = 1; turn <= 3; ++turn) {
    game.Turn = turn;
    started += StartCheckpoint(game) ? 1 : 0;
  }
  FinishCheckpoint();
  // On a very slow machine the first may be done before the third starts.
  EXPECT_GE(started, 2);
  Loaded<Game> loaded = LoadGame("autosave.sav");
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  EXPECT_EQ(loaded.value->Turn, started == 3 ? 3 : 2);
}

TEST(Checkpoints, AFailureIsReported) {
  TempHome home;
  Game game = SampleSaveGame();
  // A folder under the autosave's name can never be replaced.
  std::filesystem::create_directories(home.SaveDir() + "/autosave.sav");
  ASSERT_TRUE(StartCheckpoint(game));
  FinishCheckpoint();
  const std::optional<CheckpointOutcome> outcome = TakeCheckpointOutcome();
  ASSERT_TRUE(outcome);
  EXPECT_NE(outcome->error.find("not a regular file"), std::string::npos) << outcome->error;
}

}  // namespace
}  // namespace tarnwick
