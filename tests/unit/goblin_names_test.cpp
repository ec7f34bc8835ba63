// Goblin names from the pool, titles, desires and the joy of a found trinket.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "entities/constants.h"
#include "game/colony/desires.h"
#include "game/colony/names.h"
#include "game/save/save.h"
#include "save_test_support.h"
#include "unit/seeded_game.h"
#include "world/trinket.h"

namespace tarnwick {
namespace {

// Runs the goblin name pool, title parsing, desire assignment and trinket reactions against the
// tables the game uses. The pool tests start from a seeded game whose AvailableNames is already
// filled, take names through generateGoblinName and watch the list shrink and fill again. The
// desire tests need no game and are plain TEST cases. Where chance is involved, a test seeds rng,
// takes the draws itself, seeds again with the same number and expects the code to follow the same
// sequence.
class GoblinNames : public testing::SeededGame {
 protected:
  GoblinNames() : SeededGame(11) {}
};

TEST_F(GoblinNames, TablesHoldEveryCombinationOnce) {
  EXPECT_EQ(goblinFirstNames().size(), 56u);
  EXPECT_EQ(goblinTitles().size(), 40u);
  // A set drops duplicates, so equal sizes below mean that no name occurs twice: 56 first names by
  // 40 titles make 2240.
  const std::set<std::string> pool(game.AvailableNames.begin(), game.AvailableNames.end());
  EXPECT_EQ(game.AvailableNames.size(), goblinFirstNames().size() * goblinTitles().size());
  EXPECT_EQ(pool.size(), game.AvailableNames.size());
  for (const std::string& first : goblinFirstNames()) {
    for (const std::string& title : goblinTitles()) {
      EXPECT_EQ(pool.count(first + ", " + title), 1u) << first << ", " << title;
    }
  }
}

// The pool is the table-order list shuffled from the last place down, each
// place swapped with one drawn at or before it, and is handed out from its end.
TEST_F(GoblinNames, PoolOrderUnderAFixedSeed) {
  std::vector<std::string> expected;
  for (const std::string& first : goblinFirstNames()) {
    for (const std::string& title : goblinTitles()) expected.push_back(first + ", " + title);
  }
  // The draws are recorded first, with bounds running from 2240 down to 2. Seeding again before
  // initializeNamePool replays them, so the pool matches only if it draws the same bounds in the
  // same order.
  rng::Seed(99);
  std::vector<int> draws;
  for (int i = static_cast<int>(expected.size()) - 1; i > 0; --i) draws.push_back(rng::Intn(i + 1));
  std::size_t next = 0;
  for (int i = static_cast<int>(expected.size()) - 1; i > 0; --i) {
    std::swap(expected[static_cast<std::size_t>(i)],
              expected[static_cast<std::size_t>(draws[next++])]);
  }
  rng::Seed(99);
  game.initializeNamePool();
  EXPECT_EQ(game.AvailableNames, expected);
  // The name comes from the end of the list, so it must equal the last expected entry and leave
  // the list one shorter.
  EXPECT_EQ(game.generateGoblinName(), expected.back());
  EXPECT_EQ(game.AvailableNames.size(), expected.size() - 1);
}

TEST_F(GoblinNames, EveryNameOnceThenAFreshPool) {
  // Taken before the loop, because each call shortens the list.
  const std::size_t total = game.AvailableNames.size();
  std::set<std::string> given;
  for (std::size_t i = 0; i < total; ++i) given.insert(game.generateGoblinName());
  EXPECT_EQ(given.size(), total);
  EXPECT_TRUE(game.AvailableNames.empty());
  // The pool is empty here, so this call has to refill it before it can hand out a name. The fresh
  // pool holds the same combinations, hence the name is one already given and total - 1 remain.
  const std::string more = game.generateGoblinName();
  EXPECT_EQ(given.count(more), 1u);
  EXPECT_EQ(game.AvailableNames.size(), total - 1);
}

TEST_F(GoblinNames, PoolIsSavedWithTheGame) {
  TempHome home;
  // Taking a name first makes the pool differ from a full one, so a load that merely rebuilt it
  // would fail. The comparison also covers the order of the names still to come.
  game.generateGoblinName();
  ASSERT_FALSE(game.Save("names").has_value());
  const Loaded<Game> loaded = LoadGame("names.sav");
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  EXPECT_EQ(loaded.value->AvailableNames, game.AvailableNames);
}

TEST(GoblinTitles, ExtractTitle) {
  const struct {
    const char* name;
    const char* title;
  } cases[] = {
      {"Agatha, the Gentle Shepherd of Cave Moss", "the Gentle Shepherd of Cave Moss"},
      {"Gertrude, wreathed in flaming bones, feathers, and ash",
       "wreathed in flaming bones, feathers, and ash"},
      {"Ted, resigned to most things, now", "resigned to most things, now"},
      {"Nameless", ""},
      {"Odd,without a blank", ""},
      {"", ""},
  };
  // The title starts after the first comma and blank, so later commas stay in it. Without that
  // pair the result is empty.
  for (const auto& c : cases) EXPECT_EQ(extractTitle(c.name), c.title) << c.name;
}

TEST(GoblinDesires, TitlesWithTheirOwnTrinket) {
  EXPECT_EQ(titleDesires().size(), 21u);
  const struct {
    const char* title;
    TrinketType desire;
  } cases[] = {
      {"who has saved the wrappers for reasons unclear", TrinketMismatchedButtons},
      {"wreathed in flaming bones, feathers, and ash", TrinketBlackFeather},
      {"the Wandering Poet of Dim Corridors", TrinketUnremarkableHillPortrait},
      {"watching the fog do what fog does", TrinketSealedJar},
      {"who lost the smaller of the two spoons", TrinketTarnishedSpoon},
  };
  for (const auto& c : cases) {
    // Two first names per title show that only the title decides the desire.
    for (const std::string first : {"Earl", "Zelda"}) {
      Goblin goblin;
      goblin.Name = first + ", " + c.title;
      setGoblinDesire(goblin);
      EXPECT_EQ(goblin.DesiredTrinket, c.desire) << goblin.Name;
      EXPECT_TRUE(goblin.DesireAssigned);
    }
  }
  for (const auto& [title, desire] : titleDesires()) {
    // Names are built from goblinTitles, so a key spelt differently here would never match a
    // goblin from the pool.
    EXPECT_NE(std::find(goblinTitles().begin(), goblinTitles().end(), title), goblinTitles().end())
        << title;
  }
}

// A title without a trinket of its own, or no title at all, takes one draw.
TEST(GoblinDesires, OtherTitlesDrawOnce) {
  for (const std::string name : {"Earl, the Under Duke of the Ninth Cavern", "Nameless"}) {
    rng::Seed(21);
    const int expected = rng::Intn(TrinketCount);
    const int after = rng::Intn(1000);
    // Replays the sequence: assignDesire must take the first number, and the next Intn(1000) must
    // then give the second. No draw, or two, would leave the sequence at another place.
    rng::Seed(21);
    EXPECT_EQ(assignDesire(name), expected) << name;
    EXPECT_EQ(rng::Intn(1000), after) << name;
  }
}

TEST_F(GoblinNames, FoundTrinketPleasesTheEarliestGoblin) {
  const TrinketType spoon = TrinketTarnishedSpoon;
  // Sets the desire directly, so the test doesn't depend on the title table. The order of the
  // calls fixes the indexes: Boyle 0, Ezra 1, Naomi 2.
  auto add = [this](const char* name, TrinketType desire) {
    auto goblin = NewGoblin(1, 1, name);
    goblin->DesiredTrinket = desire;
    goblin->DesireAssigned = true;
    game.Goblins.push_back(std::move(goblin));
  };
  add("Boyle, glorious but without remorse", TrinketSmoothPebble);
  add("Ezra, who lost the smaller of the two spoons", spoon);
  add("Naomi, who lost the smaller of the two spoons", spoon);

  // The second round shows that Ezra, though content by then, is still chosen before Naomi.
  for (int find = 0; find < 2; ++find) {
    SCOPED_TRACE(find);
    game.Goblins[1]->ContentmentTurns = 7;  // already content: starts again
    const std::size_t logged = game.MessageLog.size();
    game.onTrinketCollected(spoon, TrinketData[spoon]);
    ASSERT_EQ(game.MessageLog.size(), logged + 2);
    EXPECT_EQ(game.MessageLog[logged], "You find " + TrinketData[spoon].Name + ".");
    const std::string& reaction = game.MessageLog[logged + 1];
    bool known = false;
    // Any reaction line will do, as long as its %s has been replaced by the short name.
    for (const std::string& line : goblinTrinketReactions()) {
      const std::size_t at = line.find("%s");
      known = known || reaction == line.substr(0, at) + "Ezra" + line.substr(at + 2);
    }
    EXPECT_TRUE(known) << reaction;
    EXPECT_EQ(game.Goblins[1]->ContentmentTurns, ContentmentDuration);
    EXPECT_EQ(game.Goblins[2]->ContentmentTurns, 0);
    EXPECT_EQ(game.Goblins[0]->ContentmentTurns, 0);
  }

  // No goblin here wants the bone, so only the line about the find is logged.
  const std::size_t logged = game.MessageLog.size();
  game.onTrinketCollected(TrinketOldBone, TrinketData[TrinketOldBone]);
  ASSERT_EQ(game.MessageLog.size(), logged + 1);
  EXPECT_EQ(game.MessageLog.back(), "You find " + TrinketData[TrinketOldBone].Name + ".");
}

}  // namespace
}  // namespace tarnwick
