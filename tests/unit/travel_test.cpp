// Travel (_) and run (G) on small drawn levels: each step an ordinary move,
// and the places they stop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dungeon_test_map.h"
#include "game/game.h"
#include "seeded_game.h"
#include "ui/screen.h"
#include "world/dungeon.h"
#include "world/enemy.h"
#include "world/item.h"
#include "world/light.h"
#include "world/trinket.h"

namespace tarnwick {
namespace {

using testing::PlayOnMap;

class Travel : public testing::SeededGame {
 protected:
  Travel() : SeededGame(7) {}

  // '<' and '>' on the map become stairs; the player stands on floor.
  void Play(std::vector<std::string> rows) {
    std::vector<std::pair<int, int>> up;
    std::vector<std::pair<int, int>> down;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
      for (int x = 0; x < static_cast<int>(rows[static_cast<std::size_t>(y)].size()); ++x) {
        char& c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        if (c == '<') up.emplace_back(x, y);
        if (c == '>') down.emplace_back(x, y);
        if (c == '<' || c == '>') c = '.';
      }
    }
    PlayOnMap(game, rows);
    Dungeon& level = game.getDungeon(game.CurrentLevel);
    for (auto [x, y] : up) *level.GetTile(x, y) = NewTile(TileStairsUp);
    for (auto [x, y] : down) *level.GetTile(x, y) = NewTile(TileStairsDown);
    game.Messages.clear();
  }

  Dungeon& level() { return game.getDungeon(game.CurrentLevel); }

  // Presses the keys, then lets a travel take its steps; gives the steps.
  int Press(const std::string& keys) {
    for (const char key : keys) game.HandleInput(static_cast<unsigned char>(key));
    int steps = 0;
    while (game.travelling() && steps < 1000) {
      game.stepTravel();
      ++steps;
    }
    return steps;
  }

  std::pair<int, int> at() const { return {game.Player.X, game.Player.Y}; }
};

TEST_F(Travel, FollowsTheShortestWayRoundWallsToTheStairsAndStops) {
  Play({
      "##########",
      "#@.#.....#",
      "#..#.##..#",
      "#..#..#..#",
      "#.....#.<#",
      "##########",
  });
  const int turn = game.Turn;
  Press("_<");
  EXPECT_EQ(at(), (std::pair{8, 4}));
  EXPECT_EQ(game.Turn - turn, 16) << "one turn per step, the shortest way";
  EXPECT_EQ(game.CurrentLevel, 2) << "travel never climbs by itself";
  EXPECT_TRUE(game.Messages.empty()) << "no message per step";
  EXPECT_FALSE(game.travelling());
}

TEST_F(Travel, SaysWhyInOneLineWithoutATurn) {
  struct Case {
    std::vector<std::string> map;
    std::string keys;
    std::string line;
  };
  const std::vector<Case> cases = {
      {{"#####", "#@.<#", "#####"}, "_>", "There are no stairs down on this level"},
      {{"#####", "#@#<#", "#####"}, "_<", "No way leads from here to the stairs up"},
      {{"#####", "#.>.#", "#####"}, "_>", "You are already on the stairs down"},
      {{"#####", "#@.<#", "#####"}, "_W", "There is no goblin well on this level"},
      {{"#####", "#@.<#", "#####"},
       "_z",
       "Travel needs a target: < > stairs, W the well, . or x a spot you choose"},
      {{"#####", "#@.<#", "#####"}, ">", "No stairs here"},
      {{"#####", "#@#<#", "#####"}, "<", "No stairs here"},
      {{"#####", "#@.<#", "#####"}, "Gq", "Run needs a direction: h, j, k, l or an arrow"},
  };
  for (const Case& c : cases) {
    Play(c.map);
    if (c.line.starts_with("You are")) {
      game.Player.X = 2;
      game.Player.Y = 1;
    }
    const int turn = game.Turn;
    const auto before = at();
    EXPECT_EQ(Press(c.keys), 0) << c.keys;
    EXPECT_EQ(game.Turn, turn) << c.keys;
    EXPECT_EQ(at(), before) << c.keys;
    ASSERT_EQ(game.Messages.size(), 1U) << c.keys;
    EXPECT_EQ(game.Messages.back(), c.line);
  }
}

TEST_F(Travel, EscapeCancelsTheQuestionSilently) {
  Play({"#####", "#@.<#", "#####"});
  Press("_\x1b");
  Press("G\x1b");
  EXPECT_TRUE(game.Messages.empty());
  EXPECT_EQ(at(), (std::pair{1, 1}));
  Press("l");
  EXPECT_EQ(at(), (std::pair{2, 1})) << "keys act as usual again";
}

// Regression: an enemy cost two stops, its sighting and then its warning.
TEST_F(Travel, AnEnemyStopsTheWayOnceItsWarningAfterwardsOnlySpeaks) {
  Play({
      "##################",
      "#########...######",
      "#@..............<#",
      "##################",
  });
  level().Enemies.push_back(NewEnemy(EnemyCaveCrab, 10, 1));
  const int turn = game.Turn;
  Press("_<");
  // The crab comes into the light 4 cells away: the way stops, saying so.
  EXPECT_EQ(at(), (std::pair{7, 2}));
  ASSERT_EQ(game.Messages.size(), 1U);
  EXPECT_EQ(game.Messages.back(), "You see a Cave Crab.");
  EXPECT_EQ(game.Turn - turn, 6) << "the stop itself takes no turn";
  // Seen once, it stops nothing more: its warning at 3 cells goes to the
  // messages and the way goes on to the stairs.
  Press("<");
  EXPECT_EQ(at(), (std::pair{16, 2})) << "on to the stairs";
  EXPECT_TRUE(level().Enemies.front().WarnedPlayer);
  EXPECT_EQ(game.Messages.size(), 2U) << "the warning was said";
}

TEST_F(Travel, AWarningFromAnEnemyNotYetSeenStopsAndItsSightingThenDoesNot) {
  // The crab waits round a corner, out of the light's reach from the way
  // until the player stands beside the corner.
  Play({
      "####################",
      "#@................<#",
      "###########.########",
      "###########.########",
      "###########.########",
      "####################",
  });
  level().Enemies.push_back(NewEnemy(EnemyCaveCrab, 11, 4));
  const std::string warning = EnemyData[EnemyCaveCrab].GetProximityWarning(11, 4);
  Press("<");
  ASSERT_FALSE(game.Messages.empty());
  EXPECT_EQ(game.Messages.back(), warning) << "a warning from one not yet seen stops the way";
  const std::size_t said = game.Messages.size();
  Press("<");
  EXPECT_EQ(at(), (std::pair{18, 1})) << "on to the stairs, the crab's sighting no second stop";
  EXPECT_EQ(game.Messages.size(), said);
}

TEST_F(Travel, NeitherThingsLyingAboutNorTheClockStopIt) {
  Play({
      "##############################",
      "#@..........................<#",
      "##############################",
  });
  level().Items[1][15] = NewItem(ItemGold, 3);
  level().Trinkets[1][20] = Trinket{TrinketAmber};
  game.Turn = 95;  // a season changes on the way
  Press("_<");
  EXPECT_EQ(at(), (std::pair{28, 1}));
  ASSERT_EQ(game.Messages.size(), 1U);
  EXPECT_EQ(game.Messages.back(), "Summer has arrived");
}

TEST_F(Travel, GoesRoundAnEnemyInSight) {
  Play({
      "#########",
      "#.......#",
      "#@.....<#",
      "#.......#",
      "#########",
  });
  level().Enemies.push_back(NewEnemy(EnemyTunnelRat, 4, 2));
  level().Enemies.back().WarnedPlayer = true;  // no warning to stop the way
  const int turn = game.Turn;
  Press("<");
  EXPECT_EQ(at(), (std::pair{7, 2}));
  EXPECT_EQ(game.Turn - turn, 8) << "two steps round the rat";
  EXPECT_TRUE(game.Messages.empty()) << "no encounter";
}

TEST_F(Travel, StopsBeforeAnEnemyOnTheOnlyWay) {
  Play({
      "###########",
      "#@.......<#",
      "###########",
  });
  level().Enemies.push_back(NewEnemy(EnemyTunnelRat, 6, 1));
  level().Enemies.back().WarnedPlayer = true;
  Press("<");
  ASSERT_EQ(game.Messages.size(), 1U);
  EXPECT_EQ(game.Messages.back(), "You see a Tunnel Rat.");
  Press("<");
  EXPECT_EQ(at(), (std::pair{5, 1}));
  ASSERT_EQ(game.Messages.size(), 2U);
  EXPECT_EQ(game.Messages.back(), "The way to the stairs up is blocked by a Tunnel Rat.");
  const int turn = game.Turn;
  Press("<");
  EXPECT_EQ(at(), (std::pair{5, 1}));
  EXPECT_EQ(game.Turn, turn) << "no step, no turn";
  // A step of the player's own meets it.
  Press("l");
  EXPECT_EQ(at(), (std::pair{6, 1}));
  EXPECT_GE(game.Messages.size(), 3U) << "the encounter speaks";
}

TEST_F(Travel, AWildGoblinStopsItOnlyTheFirstTimeItIsSeen) {
  Play({
      "##############################",
      "#@..........................<#",
      "##############################",
  });
  auto goblin = NewGoblin(12, 1, "Snig");
  Goblin& wild = *goblin;
  game.WildGoblins[game.CurrentLevel].clear();
  game.WildGoblins[game.CurrentLevel].push_back(std::move(goblin));
  Press("_<");
  EXPECT_EQ(at(), (std::pair{8, 1}));
  ASSERT_EQ(game.Messages.size(), 1U);
  EXPECT_EQ(game.Messages.back(), "You see a wild goblin.");
  // Out of sight and back again: no news.
  wild.X = 26;
  Press("<");
  EXPECT_EQ(at(), (std::pair{28, 1}));
  EXPECT_EQ(game.Messages.size(), 1U);
}

TEST_F(Travel, AWildGoblinFarOffInALightStopsItOnlyOnceWithinReachOfThePlayersLight) {
  Play({
      "##########################################",
      "#@......................................<#",
      "##########################################",
  });
  level().LightSources[1][30] = 4;
  game.WildGoblins[game.CurrentLevel].clear();
  game.WildGoblins[game.CurrentLevel].push_back(NewGoblin(30, 1, "Snig"));
  ASSERT_GT(GetLightLevelWithCompass(level(), 30, 1, 1, 1, 5, false), 0) << "lit far off";
  Press("<");
  EXPECT_EQ(at(), (std::pair{25, 1})) << "five cells off, within the player's own light";
  ASSERT_EQ(game.Messages.size(), 1U);
  EXPECT_EQ(game.Messages.back(), "You see a wild goblin.");
}

// Regression: a wild goblin stepping into a distant light beyond the edge of
// the view stopped the way though the player could not see it.
TEST_F(Travel, OnlyWhatTheViewShowsCountsAsInSight) {
  Play({
      "############################################################",
      "#@.............<...........................................#",
      "############################################################",
  });
  level().LightSources[1][50] = 3;
  game.WildGoblins[game.CurrentLevel].clear();
  game.WildGoblins[game.CurrentLevel].push_back(NewGoblin(54, 1, "Snig"));
  Goblin& wild = *game.WildGoblins[game.CurrentLevel].front();
  auto screen = Screen::ForTesting(20, 12, 0);
  auto frame = [&] {
    screen->Clear();
    game.Render(*screen);
  };
  frame();
  game.HandleInput(U'<');
  while (game.travelling()) {
    frame();
    game.stepTravel();
    wild.X = 50;  // into the light, far off to the right of the view
  }
  ASSERT_GT(GetLightLevelWithCompass(level(), 50, 1, 15, 1, 5, false), 0) << "the light shows it";
  EXPECT_EQ(at(), (std::pair{15, 1}));
  EXPECT_TRUE(game.Messages.empty());
}

TEST_F(Travel, AnyKeyStopsItAndIsDropped) {
  Play({
      "############",
      "#@........<#",
      "############",
  });
  auto screen = Screen::ForTesting(80, 24, 0);
  Press("_");
  game.HandleInput(U'<');
  game.continueTravel(*screen);
  EXPECT_EQ(at(), (std::pair{2, 1}));
  screen->FeedKeys("H");
  game.continueTravel(*screen);
  EXPECT_FALSE(game.travelling());
  EXPECT_EQ(at(), (std::pair{2, 1})) << "no step once a key is waiting";
  EXPECT_FALSE(screen->KeyWaiting()) << "the key is dropped, not acted on";
}

TEST_F(Travel, EveryStepIsDrawnByTheMainLoop) {
  Play({
      "############",
      "#@........<#",
      "############",
  });
  auto screen = Screen::ForTesting(80, 24, 0);
  screen->FeedKeys("_<");
  const RunResult result = game.Run(*screen);
  EXPECT_EQ(result.error, std::string(Screen::NoMoreInput));
  EXPECT_EQ(at(), (std::pair{10, 1}));
  // A frame before each of the two keys, one before each of the 9 steps and
  // one after the last.
  EXPECT_EQ(screen->ShowCount(), 12);
}

TEST_F(Travel, RunFollowsACorridorToItsEndAndStopsAtOpenings) {
  Play({
      "###############",
      "#@.......#....#",
      "######.#.#....#",
      "######.#......#",
      "###############",
  });
  const int turn = game.Turn;
  Press("Gl");
  // The side passage at column 6 opens below: the run stops on it.
  EXPECT_EQ(at(), (std::pair{6, 1}));
  Press("Gl");
  // Next the opening at column 8, then the wall at column 9.
  EXPECT_EQ(at(), (std::pair{8, 1}));
  Press("Gl");
  EXPECT_EQ(at(), (std::pair{8, 1})) << "blocked at once: silent, no turn";
  EXPECT_TRUE(game.Messages.empty());
  Press("Gj");
  EXPECT_EQ(at(), (std::pair{8, 3})) << "to the end of the corridor";
  EXPECT_EQ(game.Turn - turn, 9);
}

TEST_F(Travel, ReachesTheCavesStairsAndItsWell) {
  game.setMode(ModeCave);
  Press("_<");
  const Tile* tile = game.getCurrentTile();
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->Type, TileStairsUp);
  EXPECT_EQ(game.Location, LocationCave);
  game.Messages.clear();
  Press("_W");
  ASSERT_EQ(game.Messages.size(), 1U);
  EXPECT_EQ(game.Messages.back(), "Your cave has no goblin well yet: use one in the dungeon first");
}

}  // namespace
}  // namespace tarnwick
