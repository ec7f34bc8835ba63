// Recruiting wild goblins with food, and the recruits' walk home through the
// levels below to the cave, on drawn levels.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "dungeon_test_map.h"
#include "game/colony/wild.h"
#include "game/game.h"
#include "unit/seeded_game.h"
#include "world/dungeon.h"

namespace tarnwick {
namespace {

using testing::LevelFromMap;

// A drawn level whose '<' and '>' are its stairs up and down.
Dungeon LevelWithStairs(std::vector<std::string> rows, int level) {
  // The stairs are noted and drawn over with floor first, then set as tiles once the level is
  // built. The rows came by value, so the shared maps keep their signs.
  std::vector<std::pair<int, int>> up;
  std::vector<std::pair<int, int>> down;
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    for (int x = 0; x < static_cast<int>(rows[static_cast<std::size_t>(y)].size()); ++x) {
      // A reference, so that the '.' written below changes the row handed to LevelFromMap.
      char& c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      if (c == '<') up.emplace_back(x, y);
      if (c == '>') down.emplace_back(x, y);
      if (c == '<' || c == '>') c = '.';
    }
  }
  Dungeon d = LevelFromMap(rows, level);
  // Positions are kept as x, y but tiles are indexed by row first.
  for (const auto& [x, y] : up)
    d.Tiles[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = NewTile(TileStairsUp);
  for (const auto& [x, y] : down)
    d.Tiles[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = NewTile(TileStairsDown);
  return d;
}

// Three levels, each with its stairs down walled off from where a recruit
// enters, so the way home crosses rock.
const std::vector<std::string> kLevel3 = {
    "############", "#..<.#.....#", "#....#.....#", "#....#..>..#", "############",
};
// A recruit enters at (8,3) and must reach (1,1), with the wall of column 3 in between.
const std::vector<std::string> kLevel2 = {
    "############", "#>.#.......#", "#..#.......#", "#..#....<..#", "############",
};
// A recruit enters at (9,1) and must reach (3,2), with the wall of column 6 in between.
const std::vector<std::string> kLevel1 = {
    "############", "#.....#..<.#", "#..>..#....#", "#.....#....#", "############",
};

// A seeded game whose levels 1 to 3 are replaced by the drawn maps, so that stairs, walls and step
// counts are known. The tests put goblins into the wild lists, call the game's own passes and
// follow each goblin by its address.
class RecruitsTest : public testing::SeededGame {
 protected:
  RecruitsTest() : SeededGame(11) {}
  void SetUp() override {
    SeededGame::SetUp();
    game.Dungeons[1] = LevelWithStairs(kLevel1, 1);
    game.Dungeons[2] = LevelWithStairs(kLevel2, 2);
    game.Dungeons[3] = LevelWithStairs(kLevel3, 3);
  }

  // The raw pointer is taken before the owner moves into the list. It stays good while the goblin
  // passes from list to list, because only the owning pointer moves and not the goblin itself.
  Goblin* AddWild(int level, int x, int y, const std::string& name) {
    auto goblin = NewWildGoblin(x, y, level, name);
    Goblin* kept = goblin.get();
    game.WildGoblins[level].push_back(std::move(goblin));
    return kept;
  }

  // The level whose list holds the goblin, 0 once it is at home.
  int LevelOf(const Goblin* goblin) const {
    for (const auto& [level, goblins] : game.WildGoblins) {
      for (const auto& g : goblins) {
        if (g.get() == goblin) return level;
      }
    }
    // This only says that no wild list holds the goblin, so a test of the homecoming must also
    // look into game.Goblins.
    return 0;
  }
};

TEST_F(RecruitsTest, RefusalsAndAcceptance) {
  struct Case {
    const char* name;
    // With 1 the goblin stands at (8,2) beside the player at (7,2): a neighbouring cell isn't
    // enough.
    int goblinDx;  // where the goblin stands, from the player
    bool alreadyRecruited;
    int food;
    const char* message;
  };
  const Case cases[] = {
      {"nobody on the cell", 1, false, 3, "No wild goblin here"},
      {"a recruit is no longer wild", 0, true, 3, "No wild goblin here"},
      {"no food", 0, false, 0, "Nib, the Hungry wants food! (You have none)"},
      {"fed", 0, false, 3, "Nib, the Hungry accepts your food and joins you!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Called again for each row, so that every case begins from the fixture's set-up and not from
    // what the row before left.
    SetUp();
    game.Location = LocationDungeon;
    game.CurrentLevel = 3;
    game.Player.X = 7;
    game.Player.Y = 2;
    Goblin* goblin = AddWild(3, game.Player.X + c.goblinDx, game.Player.Y, "Nib, the Hungry");
    if (c.alreadyRecruited) goblin->Recruit();
    game.Player.Inventory.Food = c.food;
    const int turn = game.Turn;

    game.handleRecruitGoblin();

    EXPECT_EQ(game.Messages.back(), c.message);
    EXPECT_EQ(game.Turn, turn) << "recruiting takes no turn";
    // The one successful row is known by its name, so renaming it means changing this line as
    // well. Its food goes from 3 to 2; the refused rows keep theirs.
    const bool fed = std::string(c.name) == "fed";
    EXPECT_EQ(game.Player.Inventory.Food, fed ? c.food - 1 : c.food);
    EXPECT_EQ(goblin->IsRecruited, fed || c.alreadyRecruited);
    EXPECT_EQ(goblin->IsWild, !(fed || c.alreadyRecruited));
    EXPECT_EQ(LevelOf(goblin), 3) << "a recruit stays on its level until it walks";
    EXPECT_TRUE(game.Goblins.empty());
  }
}

TEST_F(RecruitsTest, FromLevelThreeToTheCaveThroughRock) {
  game.Location = LocationCave;  // recruits walk wherever the player is
  Goblin* recruit = AddWild(3, 1, 1, "Trudge, the Homeward");
  recruit->Recruit();

  // Every pass the recruit takes one orthogonal step, closing the column
  // first, or goes down the stairs it stands on.
  int passes = 0;
  int expectedPasses = 0;
  bool crossedRock = false;
  for (int level = 3; level >= 1; --level) {
    const Dungeon& here = game.Dungeons.at(level);
    const auto [stairX, stairY] = here.FindStairs(TileStairsDown);
    ASSERT_EQ(LevelOf(recruit), level);
    // Level 3 is where the recruit was placed, so only levels 2 and 1 have an arrival to check.
    if (level < 3) {
      EXPECT_EQ(std::make_pair(recruit->X, recruit->Y), here.FindStairs(TileStairsUp))
          << "arrives on the stairs up";
      EXPECT_EQ(recruit->SpawnLevel, level);
    }
    // Distance along both axes plus one pass for the stairs, reckoned before the first step on the
    // level. That is 7+2+1 on level 3, 7+2+1 on level 2 and 6+1+1 on level 1, 28 in all.
    expectedPasses += std::abs(recruit->X - stairX) + std::abs(recruit->Y - stairY) + 1;
    while (!recruit->IsAt(stairX, stairY)) {
      const int x = recruit->X;
      const int y = recruit->Y;
      game.updateWildGoblins();
      ++passes;
      ASSERT_EQ(LevelOf(recruit), level);
      // Exactly one cell along one axis: standing still, a diagonal or a jump would each give
      // another sum.
      ASSERT_EQ(std::abs(recruit->X - x) + std::abs(recruit->Y - y), 1);
      if (recruit->Y != y) {
        EXPECT_EQ(x, stairX) << "the column is closed first";
      }
      crossedRock = crossedRock || !here.IsWalkable(recruit->X, recruit->Y);
      // Ends the test if the recruit paces without reaching the stairs, where the loop would
      // otherwise run on forever.
      ASSERT_LE(passes, 100);
    }
    game.updateWildGoblins();  // down the stairs
    ++passes;
  }
  EXPECT_TRUE(crossedRock);
  EXPECT_EQ(passes, expectedPasses);
  EXPECT_EQ(LevelOf(recruit), 0);
  ASSERT_EQ(game.Goblins.size(), 1u);
  // The very same goblin came home: its owner was handed over, no copy was made.
  EXPECT_EQ(game.Goblins[0].get(), recruit);
  EXPECT_EQ(recruit->X, game.Cave.Width / 2);
  EXPECT_EQ(recruit->Y, game.Cave.Height / 2);
  // Going home leaves the level at the last one walked through.
  EXPECT_EQ(recruit->SpawnLevel, 1);
  EXPECT_TRUE(recruit->IsRecruited);
  EXPECT_FALSE(recruit->IsWild);
  EXPECT_EQ(game.Messages.back(), "Trudge, the Homeward arrives at your cave!");
}

TEST_F(RecruitsTest, OneRecruitLeavesALevelPerPassLastListedFirst) {
  const auto [stairX, stairY] = game.Dungeons.at(3).FindStairs(TileStairsDown);
  Goblin* wild = AddWild(3, 2, 2, "Stay, the Wild");
  Goblin* first = AddWild(3, stairX, stairY, "First, the Listed");
  Goblin* second = AddWild(3, stairX, stairY, "Second, the Listed");
  // Both stand on the stairs and are ready to go down, so only the order of the list decides who
  // leaves first.
  first->Recruit();
  second->Recruit();

  game.updateWildGoblins();
  EXPECT_EQ(LevelOf(second), 2) << "the list is walked from its end";
  EXPECT_EQ(LevelOf(first), 3);
  game.updateWildGoblins();
  EXPECT_EQ(LevelOf(first), 2);
  EXPECT_EQ(LevelOf(wild), 3);
  EXPECT_TRUE(wild->IsAt(2, 2)) << "the player is not on the level";
  // On the level below they keep the order they came in.
  const auto& below = game.WildGoblins.at(2);
  // The second pass brings the other recruit down behind the one already there, which needs far
  // more than one pass to cross level 2.
  ASSERT_EQ(below.size(), 2u);
  EXPECT_EQ(below[0].get(), second);
  EXPECT_EQ(below[1].get(), first);
}

TEST_F(RecruitsTest, ALevelWithoutStairsSendsRecruitsToItsCentre) {
  game.Dungeons[2] = LevelFromMap({"#######", "#.....#", "#.....#", "#######"}, 2);
  Goblin* recruit = AddWild(2, 1, 1, "Lost, the Patient");
  recruit->Recruit();
  std::pair<int, int> lastCell{-1, -1};
  // The cell is noted before each pass, so after the loop it holds the place the recruit left the
  // level from. The centre of this 7 by 4 map is (3,2): three steps from (1,1), and the fourth
  // pass goes down. The limit of 10 stops a recruit that never leaves.
  for (int pass = 0; pass < 10 && LevelOf(recruit) == 2; ++pass) {
    lastCell = {recruit->X, recruit->Y};
    game.updateWildGoblins();
  }
  EXPECT_EQ(lastCell,
            std::make_pair(game.Dungeons.at(2).Width / 2, game.Dungeons.at(2).Height / 2));
  EXPECT_EQ(LevelOf(recruit), 1);
  EXPECT_EQ(std::make_pair(recruit->X, recruit->Y), game.Dungeons.at(1).FindStairs(TileStairsUp));
}

TEST_F(RecruitsTest, RecruitsWalkOnEveryPassOfTheLoop) {
  game.Location = LocationCave;
  Goblin* recruit = AddWild(3, 1, 1, "Trudge, the Homeward");
  recruit->Recruit();
  // The walk is part of UpdatePlants, despite its name; updateWildGoblins isn't called here
  // directly. One call moves the recruit one cell towards the stairs at (8,3).
  game.UpdatePlants();
  EXPECT_TRUE(recruit->IsAt(2, 1));
}

TEST(RecruitedMoveTest, Decisions) {
  struct Case {
    int x, y, level, stairX, stairY;
    RecruitedMove move;
    int dx, dy;
  };
  // On the stairs the level decides: 1 means home, 2 means one level down. Elsewhere x is closed
  // before y, so from (1,9) to (4,4) the step is (1,0) though both are off, and y moves only once
  // x is 4.
  const Case cases[] = {
      {4, 4, 1, 4, 4, RecruitedMoveArrive, 0, 0}, {4, 4, 2, 4, 4, RecruitedMoveDescend, 0, 0},
      {1, 9, 3, 4, 4, RecruitedMoveStep, 1, 0},   {7, 1, 3, 4, 4, RecruitedMoveStep, -1, 0},
      {4, 1, 3, 4, 4, RecruitedMoveStep, 0, 1},   {4, 9, 3, 4, 4, RecruitedMoveStep, 0, -1},
  };
  for (const Case& c : cases) {
    const auto [move, dx, dy] = decideRecruitedMove(c.x, c.y, c.level, c.stairX, c.stairY);
    EXPECT_EQ(move, c.move) << c.x << "," << c.y << " on " << c.level;
    EXPECT_EQ(dx, c.dx);
    EXPECT_EQ(dy, c.dy);
  }
}

}  // namespace
}  // namespace tarnwick
