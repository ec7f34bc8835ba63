/*
 * Follows goblins called with the horn, on small drawn maps, from the call to the end of the
 * summons. handleSummonGoblins picks free goblins and pays for them in mana; moveSummonedGoblin
 * then runs one toward the player until it sets IsOrbiting, after which updateOrbitingGoblin keeps
 * it near. Orbiting goblins affect one another, so those tests set the flag by hand on all that
 * should count. PlayOnMap lays the map and gives back pointers by letter. The goblins belong to
 * the game, so after SetUp the old pointers are dead and the map must be laid again.
 */
#include "game/colony/summoning.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dungeon_test_map.h"
#include "game/game.h"
#include "unit/seeded_game.h"

namespace tarnwick {
namespace {

using testing::PlayOnMap;

class SummoningTest : public testing::SeededGame {
 protected:
  SummoningTest() : SeededGame(7) {}

  // Pairs x with y so that one comparison checks both. The pointer must not be null.
  std::pair<int, int> Cell(const Goblin* goblin) const { return {goblin->X, goblin->Y}; }
};

// The goblin stands at column 13 and the player at column 1 of the same row, 12 cells apart with
// nothing between.
const std::vector<std::string> kOpenRoom = {
    "###############",
    "#@...........a#",
    "#.............#",
    "###############",
};

TEST_F(SummoningTest, HornRefusalsInOrder) {
  struct Case {
    const char* name;
    bool horn;
    bool inCave;
    int freeGoblins;
    double mana;
    const char* message;
  };
  // The order is horn, place, free goblins, mana. The first row fails all four and hears only of
  // the horn; each later row passes one more check.
  const Case cases[] = {
      {"no horn", false, true, 0, 0, "You need the Bellowous Horn to summon goblins"},
      {"in the cave", true, true, 0, 0, "You can only summon goblins in the dungeon"},
      {"nobody free", true, false, 0, 0, "No goblins available to summon"},
      {"mana below one", true, false, 2, 0.9, "Not enough mana to summon goblins"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PlayOnMap(game, kOpenRoom);  // one goblin, already summoned
    auto scattered = NewGoblin(3, 1, "Scat, the Lost");
    // Neither this scattered goblin nor the summoned one from the map counts as free, so "nobody
    // free" is refused although the list holds two.
    scattered->IsScattered = true;
    game.Goblins.push_back(std::move(scattered));
    for (int i = 0; i < c.freeGoblins; ++i) game.Goblins.push_back(NewGoblin(2, 2, "Free, one"));
    game.Player.Inventory.HasBellowousHorn = c.horn;
    game.Player.Inventory.Mana = c.mana;
    // Set after the map is laid, since PlayOnMap puts the game in the dungeon.
    if (c.inCave) game.Location = LocationCave;
    const int turn = game.Turn;
    game.handleSummonGoblins();
    EXPECT_EQ(game.Messages.back(), c.message);
    EXPECT_EQ(game.Turn, turn);
    EXPECT_EQ(game.Player.Inventory.Mana, c.mana);
  }
}

TEST_F(SummoningTest, CallsAsManyAsWholeManaAndSevenAllow) {
  struct Case {
    int available;
    double mana;
    int summoned;
    double manaLeft;
  };
  // The number called is the smallest of the free goblins, the whole part of the mana, and seven.
  // Ten free with 9.5 mana gives 7 and leaves 2.5; three free with 2.2 gives 2 and leaves 0.2; two
  // free with 5.0 gives 2 and leaves 3.
  for (const Case& c : {Case{10, 9.5, 7, 2.5}, Case{3, 2.2, 2, 0.2}, Case{2, 5.0, 2, 3.0}}) {
    SCOPED_TRACE(c.available);
    SetUp();
    PlayOnMap(game, kOpenRoom);  // goblin 'a' is summoned and is not called again
    for (int i = 0; i < c.available; ++i) game.Goblins.push_back(NewGoblin(4, 5, "Cave, one"));
    game.Player.Inventory.HasBellowousHorn = true;
    game.Player.Inventory.Mana = c.mana;
    const int turn = game.Turn;
    game.handleSummonGoblins();
    const std::string n = std::to_string(c.summoned);
    EXPECT_EQ(game.Messages.back(), "Called " + n + " goblins to your side! (-" + n + " mana)");
    // Compared with a tolerance because 2.2 - 2 is not exactly 0.2 in binary floating point.
    EXPECT_NEAR(game.Player.Inventory.Mana, c.manaLeft, 1e-9);
    // One turn for the whole call, however many goblins answer.
    EXPECT_EQ(game.Turn, turn + 1);
    // The first ones in the list answer, each told where the player stood.
    for (int i = 0; i < c.available; ++i) {
      // Skips the map's own goblin at index 0; the called ones were added after it.
      const Goblin& goblin = *game.Goblins[static_cast<std::size_t>(i + 1)];
      EXPECT_EQ(goblin.IsSummoned, i < c.summoned) << i;
      if (goblin.IsSummoned) {
        EXPECT_EQ(goblin.SummonTargetX, game.Player.X);
        EXPECT_EQ(goblin.SummonTargetY, game.Player.Y);
        EXPECT_EQ(goblin.X, 4) << "keeps its own coordinates";
      }
    }
  }
}

TEST_F(SummoningTest, FiveStepsAnUpdateThenOrbitWithinThree) {
  Goblin* a = PlayOnMap(game, kOpenRoom)['a'];  // 12 cells to the right of the player
  game.moveSummonedGoblin(*a);
  // Five steps take it from column 13 to 8, still 7 cells away.
  EXPECT_EQ(Cell(a), std::pair(8, 1));
  EXPECT_FALSE(a->IsOrbiting);
  game.moveSummonedGoblin(*a);
  // Only four steps this time, from 8 to 4: three cells from the player is near enough, so it
  // stops and orbits with a step unused.
  EXPECT_EQ(Cell(a), std::pair(4, 1));
  EXPECT_TRUE(a->IsOrbiting);
}

TEST_F(SummoningTest, ALastStepIntoRangeOrbitsOnlyNextUpdate) {
  Goblin* a = PlayOnMap(game, {
                                  "###########",
                                  "#@.......a#",
                                  "###########",
                              })['a'];  // 8 away: five steps end at 3
  game.moveSummonedGoblin(*a);
  EXPECT_EQ(Cell(a), std::pair(4, 1));
  // Three cells away, but the fifth step used up the update. The range is tested before a step, so
  // the flag waits for the next update, which moves nothing.
  EXPECT_FALSE(a->IsOrbiting);
  game.moveSummonedGoblin(*a);
  EXPECT_EQ(Cell(a), std::pair(4, 1));
  EXPECT_TRUE(a->IsOrbiting);
}

TEST_F(SummoningTest, DiagonalFirstThenTheAxes) {
  struct Case {
    const char* name;
    std::vector<std::string> map;
    std::pair<int, int> after;  // five steps, the first one along an axis
  };
  // In the first map the goblin at (8,1) finds (7,2) walled and goes left to (7,1), then
  // diagonally through (6,2), (5,3) and (4,4) to (3,5). In the second (7,1) is walled too, so it
  // goes down to (8,2), then through (7,3), (6,4) and (5,5) to (4,6).
  const std::vector<Case> cases = {
      {"diagonal blocked: along the row",
       {"##########", "#.......a#", "#......#.#", "#........#", "#........#", "#........#",
        "#@.......#", "##########"},
       {3, 5}},
      {"diagonal and row blocked: down the column",
       {"##########", "#......#a#", "#......#.#", "#........#", "#........#", "#........#",
        "#@.......#", "##########"},
       {4, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The returned table is a temporary, but the pointer copied out of it stays good, because the
    // game owns the goblin.
    Goblin* a = PlayOnMap(game, c.map)['a'];
    game.moveSummonedGoblin(*a);
    EXPECT_EQ(Cell(a), c.after);
    EXPECT_FALSE(a->IsOrbiting) << "the fifth step ends the update";
  }
}

TEST_F(SummoningTest, AGoblinInRockDigsOutTowardThePlayer) {
  // Mended: a goblin called from the cave keeps its cave cell, which on a
  // level was rock it never left.
  Goblin* a = PlayOnMap(game, {
                                  "##########",
                                  "#A########",
                                  "##########",
                                  "####.....#",
                                  "####..@..#",
                                  "####.....#",
                                  "##########",
                              })['a'];
  game.moveSummonedGoblin(*a);
  // From (1,1) it passes the rock at (2,2) and (3,3) and comes out at (4,4), two cells from the
  // player, so it orbits within the same update.
  EXPECT_EQ(Cell(a), std::pair(4, 4)) << "through rock until the first open cell";
  EXPECT_TRUE(a->IsOrbiting);
  EXPECT_TRUE(game.isWalkable(a->X, a->Y));
}

TEST_F(SummoningTest, AGoblinWalledOffFindsTheWayAround) {
  // Mended: straight toward the player only bumps into the cup's floor.
  Goblin* a = PlayOnMap(game, {
                                  "#########",
                                  "#.......#",
                                  "#.#...#.#",
                                  "#.#.a.#.#",
                                  "#.#####.#",
                                  "#.......#",
                                  "#.......#",
                                  "#...@...#",
                                  "#########",
                              })['a'];
  // At five steps an update this allows twenty, more than the way round the cup needs. The limit
  // makes a goblin pacing inside the cup fail the test instead of looping forever.
  for (int update = 0; update < 4 && !a->IsOrbiting; ++update) {
    game.moveSummonedGoblin(*a);
    // Starting from open floor it must go around; passing through walls is only for a goblin that
    // begins in rock.
    EXPECT_TRUE(game.isWalkable(a->X, a->Y));
  }
  EXPECT_TRUE(a->IsOrbiting);
  EXPECT_LE(manhattanDistance(a->X, a->Y, game.Player.X, game.Player.Y), 3);
}

TEST_F(SummoningTest, OrbitKeepsBetweenTwoAndFourCells) {
  struct Case {
    const char* name;
    std::vector<std::string> map;
    std::pair<int, int> after;
    bool stillOrbiting;
  };
  // Distance 1 becomes 2 and distance 5 becomes 4, one step each. Distance 3 is inside the band,
  // so nothing moves. At 6 the goblin stays put and loses the orbit flag.
  const std::vector<Case> cases = {
      {"at 1 pushed away", {"#######", "#.....#", "#..a..#", "#..@..#", "#######"}, {3, 1}, true},
      {"at 5 pulled in",
       {"#######", "#..a..#", "#.....#", "#.....#", "#.....#", "#.....#", "#..@..#", "#######"},
       {3, 2},
       true},
      {"at 6 drops out",
       {"#######", "#..a..#", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#..@..#",
        "#######"},
       {3, 1},
       false},
      {"at 3 stays",
       {"#######", "#..a..#", "#.....#", "#.....#", "#..@..#", "#######"},
       {3, 1},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Goblin* a = PlayOnMap(game, c.map)['a'];
    // Set by hand, so the orbit rule is tested without a run before it.
    a->IsOrbiting = true;
    game.updateOrbitingGoblin(*a);
    EXPECT_EQ(Cell(a), c.after);
    EXPECT_EQ(a->IsOrbiting, c.stillOrbiting);
  }
}

TEST_F(SummoningTest, NeighboursSideBySideMoveApart) {
  const std::vector<std::string> map = {
      "#########", "#...ab..#", "#.......#", "#.......#", "#....@..#", "#########",
  };
  struct Case {
    char mover;
    std::pair<int, int> after;
  };
  // Each steps away from the other along the row. For 'a' that means going from 4 to 5 cells from
  // the player: parting outweighs the band for this step, and 5 is still close enough to be pulled
  // back.
  for (const Case& c : {Case{'a', {3, 1}}, Case{'b', {6, 1}}}) {
    SCOPED_TRACE(c.mover);
    // Lays the map afresh for each mover, so 'b' is tested beside an unmoved 'a'.
    SetUp();
    auto goblins = PlayOnMap(game, map);
    for (auto& [letter, goblin] : goblins) goblin->IsOrbiting = true;
    game.updateOrbitingGoblin(*goblins[c.mover]);
    EXPECT_EQ(Cell(goblins[c.mover]), c.after);
  }
}

TEST_F(SummoningTest, NeverOntoAnotherOrbitingGoblin) {
  // 'a' is pushed away from the player and drawn toward 'b': the diagonal
  // step would land on 'b'.
  auto goblins = PlayOnMap(game, {
                                     "#######",
                                     "#.....#",
                                     "#.....#",
                                     "#.b...#",
                                     "#..a@.#",
                                     "#######",
                                 });
  for (auto& [letter, goblin] : goblins) goblin->IsOrbiting = true;
  game.updateOrbitingGoblin(*goblins['a']);
  // The step to (2,3) is taken by 'b', so 'a' stays where it is, even though that leaves it next
  // to the player.
  EXPECT_EQ(Cell(goblins['a']), std::pair(3, 4));
  // Once 'b' no longer orbits it is no obstacle.
  goblins['b']->IsOrbiting = false;
  game.updateOrbitingGoblin(*goblins['a']);
  EXPECT_EQ(Cell(goblins['a']), std::pair(2, 4)) << "without b: only pushed away from the player";
}

// Regression: goblins hurrying along the same way arrived on one cell, and
// the flock, which pushes nobody apart on a shared cell, kept them there for
// good: three called goblins showed as one.
TEST_F(SummoningTest, GoblinsArrivingOnOneCellSpreadOut) {
  struct Case {
    const char* name;
    std::vector<std::string> map;
    std::pair<int, int> aside;  // where 'b' steps off a's cell
  };
  // The free cell is sought to the left first, then to the right, and a corner serves when all
  // four sides are rock. In the last map (5,1) is the only open neighbour of (4,2).
  const std::vector<Case> cases = {
      {"open floor: to the left",
       {"#######", "#.....#", "#..a..#", "#.....#", "#..@..#", "#######"},
       {2, 2}},
      {"wall on the left: to the right",
       {"#######", "####..#", "###a..#", "###...#", "###.@.#", "#######"},
       {4, 2}},
      {"only a corner free",
       {"#######", "#####.#", "####a##", "#######", "#####@#", "#######"},
       {5, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    auto goblins = PlayOnMap(game, c.map);
    // Made by hand because a map can draw only one letter on a cell. It joins the list after 'a',
    // which makes it the one that must step aside.
    auto second = NewGoblin(goblins['a']->X, goblins['a']->Y, "b, the Tested");
    second->IsSummoned = true;
    // Taken before the move below, which empties the owner; the goblin itself stays at the same
    // address.
    goblins['b'] = second.get();
    game.Goblins.push_back(std::move(second));
    for (auto& [letter, goblin] : goblins) goblin->IsOrbiting = true;

    // The first in the list keeps to the flock's rule; the later one steps aside.
    const auto before = Cell(goblins['a']);
    game.updateOrbitingGoblin(*goblins['b']);
    EXPECT_EQ(Cell(goblins['b']), c.aside);
    // Updating 'b' must leave 'a' alone; if both moved off together they could share a cell again.
    EXPECT_EQ(Cell(goblins['a']), before);
  }
}

TEST_F(SummoningTest, ReturningHomeEndsTheSummons) {
  auto goblins = PlayOnMap(game, kOpenRoom);
  goblins['a']->IsOrbiting = true;
  // Going home clears both flags, but the goblin has to stay alive in the game, since the same
  // pointer is read afterwards.
  game.setLocation(LocationCave);
  EXPECT_FALSE(goblins['a']->IsSummoned);
  EXPECT_FALSE(goblins['a']->IsOrbiting);
}

}  // namespace
}  // namespace tarnwick
