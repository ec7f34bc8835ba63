// The main loop on an in-memory screen: frames, clears, keys and the way out.
#include <gtest/gtest.h>

#include <string>

#include "game/game.h"
#include "ui/screen.h"
#include "world/clock.h"

namespace tarnwick {
namespace {

// What FullClear starts a frame with on the terminal's own background.
const std::string kErase = "\x1b[2J";

class GameLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    clock::SetForTests([] { return std::int64_t{1'700'000'000}; });
    game = NewGame();
    game.setMode(ModeCave);
    game.needsFullClear = false;
    screen = Screen::ForTesting(80, 24, 0);
  }
  void TearDown() override { clock::SetForTests(nullptr); }

  bool lastFrameErased() const {
    return screen->LastShown().substr(0, 16).find(kErase) != std::string::npos;
  }

  Game game;
  std::unique_ptr<Screen> screen;
};

TEST_F(GameLoop, PlainFramesUntilTheSizeChanges) {
  std::pair<int, int> lastSize = screen->Size();
  game.drawFrame(*screen, lastSize);
  EXPECT_TRUE(lastFrameErased());  // a new screen paints its first frame whole
  game.drawFrame(*screen, lastSize);
  EXPECT_FALSE(lastFrameErased());

  screen->SetTerminalSizeForTesting(100, 30);
  game.drawFrame(*screen, lastSize);
  EXPECT_TRUE(lastFrameErased());  // the very next frame after a resize
  EXPECT_EQ(lastSize, (std::pair<int, int>{100, 30}));

  game.drawFrame(*screen, lastSize);
  EXPECT_FALSE(lastFrameErased());
}

TEST_F(GameLoop, RequestedFullClearIsUsedOnce) {
  std::pair<int, int> lastSize = screen->Size();
  game.drawFrame(*screen, lastSize);
  game.setMode(ModeInventory);
  game.drawFrame(*screen, lastSize);
  EXPECT_TRUE(lastFrameErased());
  EXPECT_FALSE(game.needsFullClear);
  game.drawFrame(*screen, lastSize);
  EXPECT_FALSE(lastFrameErased());
}

TEST_F(GameLoop, KeysAreHandledUntilQuit) {
  const int startX = game.Player.X;
  screen->FeedRead("\x1b[C");  // the right arrow steps like "l"
  screen->FeedKeys(".Q");
  const RunResult result = game.Run(*screen);
  EXPECT_FALSE(result.error);
  EXPECT_EQ(result.signal, 0);
  EXPECT_FALSE(game.Running);
  EXPECT_EQ(game.Turn, 2);
  EXPECT_EQ(game.Player.X, startX + 1);
  EXPECT_EQ(screen->ShowCount(), 3);
}

// Regression: of several keys in one read only the first was acted on.
TEST_F(GameLoop, EveryKeyOfOneReadTakesAPassOfItsOwn) {
  screen->FeedRead("..\x1b[C.Q");
  const RunResult result = game.Run(*screen);
  EXPECT_FALSE(result.error);
  EXPECT_FALSE(game.Running);
  EXPECT_EQ(game.Turn, 4);
  EXPECT_EQ(screen->ShowCount(), 5);
}

TEST_F(GameLoop, AFailedKeyReadEndsTheLoopWithItsError) {
  screen->FeedKeys(".");
  const RunResult result = game.Run(*screen);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(*result.error, Screen::NoMoreInput);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(game.Turn, 1);
  EXPECT_TRUE(game.Running);
}

TEST_F(GameLoop, AModeOutsideTheTableIgnoresTheKey) {
  game.Mode = static_cast<GameMode>(12);
  game.HandleInput(U'.');
  EXPECT_EQ(game.Turn, 0);
}

}  // namespace
}  // namespace tarnwick
