// A game standing in a cave drawn as a map (see cave_test_map.h), with the
// player on the map's "@" and the wall clock held still, for the farming and
// building commands.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "unit/cave_test_map.h"
#include "world/clock.h"

namespace tarnwick::testing {

inline constexpr std::int64_t kFarmNow = 1'700'000'000;

class FarmGame : public ::testing::Test {
 protected:
  void SetUp() override {
    clock::SetForTests([] { return kFarmNow; });
  }
  void TearDown() override { clock::SetForTests(nullptr); }

  // A fresh game in the cave, on the map; the player keeps a new inventory.
  void Start(const std::vector<std::string>& rows) {
    Game fresh;
    game = std::move(fresh);
    game.Cave = CaveFromMap(rows);
    game.Location = LocationCave;
    game.Mode = ModeCave;
    const Cell at = Spot(rows, '@');
    game.Player = NewPlayer(at.x, at.y);
    rows_ = rows;
  }

  Cell At(char mark) const { return Spot(rows_, mark); }
  Tile& TileAt(char mark) {
    const Cell c = At(mark);
    return game.Cave.Tiles[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)];
  }

  Game game;

 private:
  std::vector<std::string> rows_;
};

}  // namespace tarnwick::testing
