// The real time played: wall-clock seconds in play, a long wait for one key
// counted only up to a limit, and none of it before play began.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/game.h"
#include "unit/seeded_game.h"

namespace tarnwick {
namespace {

class PlayClock : public testing::SeededGame {
 protected:
  PlayClock() : SeededGame(3) {}
};

TEST_F(PlayClock, CountsSecondsOfPlayAndCapsALongWait) {
  game.countPlayTime();  // the first count only starts the clock
  EXPECT_EQ(game.PlayedSeconds, 0);
  const struct {
    std::int64_t wait;
    std::int64_t played;  // in all, after the wait
  } steps[] = {{0, 0}, {7, 7}, {53, 60}, {299, 359}, {3600, 659}, {1, 660}};
  for (const auto& step : steps) {
    now += step.wait;
    game.countPlayTime();
    EXPECT_EQ(game.PlayedSeconds, step.played) << step.wait;
  }
  // A clock set back counts nothing and the count goes on from there.
  now -= 100;
  game.countPlayTime();
  now += 5;
  game.countPlayTime();
  EXPECT_EQ(game.PlayedSeconds, 665);
}

}  // namespace
}  // namespace tarnwick
