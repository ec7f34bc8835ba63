// Explore (o) on small drawn levels: where it goes, what it takes, what it
// leaves, where it stops and what it says when the level is done.
#include "game/explore.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "dungeon_test_map.h"
#include "game/game.h"
#include "seeded_game.h"
#include "world/enemy.h"
#include "world/item.h"
#include "world/path.h"
#include "world/trinket.h"

namespace tarnwick {
namespace {

using testing::PlayOnMap;

class Explore : public testing::SeededGame {
 protected:
  Explore() : SeededGame(11) {}

  Dungeon& level() { return game.getDungeon(game.CurrentLevel); }

  // Presses the key, then lets the explore take its steps; gives the turns.
  int Press(char32_t key) {
    const int turn = game.Turn;
    game.HandleInput(key);
    for (int steps = 0; game.travelling() && steps < 5000; ++steps) game.stepTravel();
    return game.Turn - turn;
  }

  // Presses o until the level is explored; gives the presses.
  int ExploreAll() {
    int presses = 0;
    while (presses < 50) {
      ++presses;
      Press(U'o');
      if (!game.Messages.empty() && game.Messages.back() == kExploredLine) break;
    }
    return presses;
  }

  // The walkable cells reached from the player without crossing an enemy
  // that explore has not seen.
  std::vector<GridCell> UnseenButReachable() {
    Dungeon& d = level();
    const std::vector<std::uint8_t>& seen = game.play.explored[d.Level].seen;
    std::vector<GridCell> unseen;
    for (int y = 0; y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        if (!d.IsWalkable(x, y) || d.GetEnemyAt(x, y) != nullptr) continue;
        const bool reachable =
            !ShortestPath(d.Width, d.Height, GridCell{game.Player.X, game.Player.Y}, GridCell{x, y},
                          [&d](int cx, int cy) {
                            return d.IsWalkable(cx, cy) && d.GetEnemyAt(cx, cy) == nullptr;
                          })
                 .empty() ||
            (x == game.Player.X && y == game.Player.Y);
        const std::size_t at = static_cast<std::size_t>(y * d.Width + x);
        if (reachable && (at >= seen.size() || seen[at] == 0)) unseen.emplace_back(x, y);
      }
    }
    return unseen;
  }
};

// Three dead ends far apart, each out of the others' light, and a room
// walled off from them all.
const std::vector<std::string> kDeadEnds = {
    "############################################", "#@.........................................#",
    "#.##########################################", "#.##########################################",
    "#.##########################################", "#.##########################################",
    "#.##########################################", "#.##########################################",
    "#.##########################################", "#.##########################################",
    "#.............................##.....#######", "###############.################.....#######",
    "###############.############################", "############################################",
};

TEST_F(Explore, SeesEveryReachableCellAndTakesWhatLiesInReach) {
  PlayOnMap(game, kDeadEnds);
  level().Items[1][42] = NewItem(ItemGold, 3);
  level().Items[12][15] = NewItem(ItemSticks, 4);
  level().Trinkets[10][29] = Trinket{TrinketAmber};
  level().Items[11][34] = NewItem(ItemGold, 9);  // walled off: out of reach
  ExploreAll();
  EXPECT_EQ(game.Messages.back(), kExploredLine);
  EXPECT_TRUE(UnseenButReachable().empty());
  EXPECT_EQ(level().GetItem(42, 1), nullptr);
  EXPECT_EQ(level().GetItem(15, 12), nullptr);
  EXPECT_EQ(level().GetTrinket(29, 10), nullptr);
  EXPECT_EQ(game.Player.Inventory.Gold, 3) << "the walled-off gold stays";
  EXPECT_NE(level().GetItem(34, 11), nullptr);
  EXPECT_EQ(game.Player.Inventory.ItemCount(ItemSticks), 4);

  // Done: the key says so again, with no turn.
  EXPECT_EQ(Press(U'o'), 0);
  EXPECT_EQ(game.Messages.back(), kExploredLine);
}

TEST_F(Explore, AGroupItemTooHeavyForTheColonyIsLeftOnceAndNotGoneBackTo) {
  PlayOnMap(game, kDeadEnds);
  level().Items[10][20] = NewItem(ItemChorusBell, 1);  // needs three goblins
  ExploreAll();
  EXPECT_EQ(game.Messages.back(), kExploredLine);
  EXPECT_NE(level().GetItem(20, 10), nullptr) << "left where it lies";
  int said = 0;
  for (const std::string& line : game.MessageLog) {
    said += line.starts_with("The Chorus Bell left where it lies: 3 more goblins");
  }
  EXPECT_EQ(said, 1);
  EXPECT_TRUE(UnseenButReachable().empty());
}

TEST_F(Explore, StopsForAnEnemyFirstSeenGoesRoundItAndLeavesWhatLiesBeyondIt) {
  PlayOnMap(game, {
                      "##########################",
                      "#@.......................#",
                      "#........................#",
                      "########################.#",
                      "########################.#",
                      "########################.#",
                      "########################.#",
                      "########################.#",
                      "########################.#",
                      "#........................#",
                      "##########################",
                  });
  level().Enemies.push_back(NewEnemy(EnemyTunnelRat, 24, 6));  // in the only corridor
  level().Items[9][5] = NewItem(ItemGold, 2);                  // beyond the rat
  int presses = 0;
  bool sawRat = false;
  while (presses < 20 && (game.Messages.empty() || game.Messages.back() != kExploredLine)) {
    ++presses;
    Press(U'o');
    ASSERT_FALSE(game.Messages.empty()) << "every stop says why";
    sawRat = sawRat || game.Messages.back() == "You see a Tunnel Rat.";
    EXPECT_EQ(level().GetEnemyAt(game.Player.X, game.Player.Y), nullptr) << "never onto it";
  }
  EXPECT_TRUE(sawRat);
  EXPECT_EQ(game.Messages.back(), kExploredLine);
  EXPECT_NE(level().GetItem(5, 9), nullptr) << "beyond the rat, out of reach";
}

TEST_F(Explore, NothingToExploreInTheCave) {
  game.setMode(ModeCave);
  EXPECT_EQ(Press(U'o'), 0);
  EXPECT_EQ(game.Messages.back(), "You can explore only in the dungeon");
}

}  // namespace
}  // namespace tarnwick
