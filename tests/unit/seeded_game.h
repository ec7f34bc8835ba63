// A fresh game for tests that play from the start of one: the test presets
// cleared, the random numbers seeded and the wall clock held still at `now`,
// which a test may move on.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "game/game.h"
#include "game/testconfig/testconfig.h"
#include "world/clock.h"
#include "world/random.h"

namespace tarnwick::testing {

inline constexpr std::int64_t kGameNow = 1'700'000'000;

class SeededGame : public ::testing::Test {
 protected:
  explicit SeededGame(std::uint64_t seed) : seed_(seed) {}

  void SetUp() override {
    ClearTestModeForTests();
    clock::SetForTests([this] { return now; });
    rng::Seed(seed_);
    game = NewGame();
  }
  void TearDown() override {
    ClearTestModeForTests();
    clock::SetForTests(nullptr);
  }

  std::int64_t now = kGameNow;
  Game game;

 private:
  std::uint64_t seed_;
};

}  // namespace tarnwick::testing
