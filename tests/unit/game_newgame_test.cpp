// A new game: cave size by preset, the player's start, the treasure levels.
#include "game/game.h"

#include <gtest/gtest.h>

#include "game/save/codec.h"
#include "game/seeds.h"
#include "world/clock.h"
#include "world/dungeon.h"
#include "world/random.h"

namespace tarnwick {
namespace {

// Checks what NewGame returns: cave size and player start for each preset, the opening values, and
// a cave and treasure levels that follow from the seed. The outcome depends on state outside the
// game, namely the clock, the installed test mode and the random generator. The fixture therefore
// pins the clock and clears both clock and test mode after each test, and a test that wants a
// preset installs it before calling NewGame.
constexpr std::int64_t kNow = 1'700'000'000;

class NewGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock::SetForTests([] { return kNow; });
  }
  void TearDown() override {
    clock::SetForTests(nullptr);
    ClearTestModeForTests();
  }
};

TEST_F(NewGameTest, CaveSizeFollowsThePreset) {
  const struct {
    const char* preset;  // nullptr: none installed
    int width, height;
  } cases[] = {
      {nullptr, 30, 20}, {"bogus", 30, 20}, {"fast", 30, 20}, {"test", 15, 10}, {"ultra", 9, 6},
  };
  for (const auto& c : cases) {
    // Without this the preset of the previous case would still be installed, and a case with
    // nullptr would not show the size used without one.
    ClearTestModeForTests();
    if (c.preset != nullptr) SetTestMode(FromPreset(c.preset));
    const Game game = NewGame();
    const char* label = c.preset != nullptr ? c.preset : "(none)";
    EXPECT_EQ(game.Cave.Width, c.width) << label;
    EXPECT_EQ(game.Cave.Height, c.height) << label;
    // Integer division rounds down: a cave of 15 by 10 starts the player at (7, 5), one of 9 by 6
    // at (4, 3).
    EXPECT_EQ(game.Player.X, c.width / 2) << label;
    EXPECT_EQ(game.Player.Y, c.height / 2) << label;
  }
}

TEST_F(NewGameTest, OpensOnTheTutorialWithTheClockStarted) {
  const Game game = NewGame();
  EXPECT_EQ(game.Mode, ModeTutorial);
  EXPECT_EQ(game.TutorialPage, 0);
  EXPECT_EQ(game.Location, LocationCave);
  EXPECT_TRUE(game.Running);
  EXPECT_EQ(game.StartTime, kNow);
  EXPECT_EQ(game.Player.LastAteTime, kNow);
  EXPECT_EQ(game.Turn, 0);
  EXPECT_EQ(game.Season, SeasonSpring);
  EXPECT_TRUE(game.Goblins.empty());
  EXPECT_TRUE(game.Dungeons.empty());
  EXPECT_EQ(game.InventoryPagination.PageSize, 10);
  EXPECT_FALSE(game.TestMode.has_value());
  EXPECT_EQ(game.Player.Inventory.Water, 999);
}

TEST_F(NewGameTest, KeepsACopyOfTheGlobalPreset) {
  SetTestMode(FromPreset("ultra"));
  const Game game = NewGame();
  ASSERT_TRUE(game.TestMode.has_value());
  EXPECT_EQ(game.TestMode->PresetName, "ULTRA(100x)");
}

// The cave comes from its own generator of the world's seed; the treasures'
// levels are the first draws of the game's generator, compass first.
TEST_F(NewGameTest, CaveAndTreasureLevelsFollowTheSeedCompassFirst) {
  // This preset makes the cave 15 by 10, the size passed to NewCave below; the encoded caves can
  // agree only if both match.
  SetTestMode(FromPreset("test"));
  for (std::int64_t seed = 1; seed <= 20; ++seed) {
    std::string cave;
    {
      // The braces end caveDraws as soon as the cave is encoded, before the play stream is seeded.
      const rng::Scope caveDraws(WorldStream(seed, CaveStream));
      cave = codec::Encode(NewCave(15, 10));
    }
    rng::Seed(WorldStream(seed, PlayStream));
    // The second draw continues the stream where the first stopped, so swapping these lines would
    // change both levels. If Intn(5) gives 2, the compass lies on level 3.
    const int compass = 1 + rng::Intn(5);
    const int horn = 5 + rng::Intn(3);

    // Moves the generator to an unrelated state, so the levels can match only if NewGame seeds it
    // from its own argument.
    rng::Seed(999);
    const Game game = NewGame(seed);
    EXPECT_EQ(game.Seed, seed);
    EXPECT_EQ(codec::Encode(game.Cave), cave) << seed;
    EXPECT_EQ(game.CompassLevel, compass) << seed;
    EXPECT_EQ(game.BellowousHornLevel, horn) << seed;
  }
}

TEST_F(NewGameTest, LeavingTheTutorialShowsTheCaveWithThePlayerAtItsCentre) {
  Game game = NewGame();
  game.HandleInput(27);
  EXPECT_EQ(game.Mode, ModeCave);
  EXPECT_EQ(game.Player.X, 15);
  EXPECT_EQ(game.Player.Y, 10);
}

}  // namespace
}  // namespace tarnwick
