// The game record's own rules: messages, the turn clock, modes and location.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "world/dungeon.h"
#include "world/random.h"

namespace tarnwick {
namespace {

// Checks the rules a Game keeps by itself, calling its methods directly without screen or keys:
// the two message lists, the effects of AdvanceTurn, and the changes of mode, location and level.
// The long turn tests compare the state before and after each turn and note the turn of every
// change, so an effect that comes early, late or twice shows up. The switching tests watch
// needsFullClear, which a real change sets and a switch to the present value leaves alone. Each
// test builds its own Game, so none depends on another.
TEST(AddMessage, KeepsFiveOnScreenAndAllInTheLog) {
  Game game;
  for (int i = 1; i <= 6; ++i) game.AddMessage("m" + std::to_string(i));
  EXPECT_EQ(game.Messages, (std::vector<std::string>{"m2", "m3", "m4", "m5", "m6"}));
  EXPECT_EQ(game.MessageLog, (std::vector<std::string>{"m1", "m2", "m3", "m4", "m5", "m6"}));
}

TEST(SeasonString, NamesEverySeasonAndUnknown) {
  EXPECT_EQ(String(SeasonSpring), "Spring");
  EXPECT_EQ(String(SeasonSummer), "Summer");
  EXPECT_EQ(String(SeasonFall), "Fall");
  EXPECT_EQ(String(SeasonWinter), "Winter");
  // Any number can be cast to Season, so the lookup needs an answer for a value that names none.
  EXPECT_EQ(String(static_cast<Season>(4)), "Unknown");
}

TEST(AdvanceTurn, SeasonsTurnEveryHundredTurns) {
  Game game;
  std::vector<std::pair<int, std::string>> arrivals;
  for (int i = 0; i < 400; ++i) {
    const std::size_t before = game.MessageLog.size();
    game.AdvanceTurn();
    // Turn is read after the advance, so the number noted is the turn just reached: summer comes
    // with turn 100, not 99. Every new log line is collected, so any other message within the 400
    // turns would fail the comparison.
    for (std::size_t m = before; m < game.MessageLog.size(); ++m) {
      arrivals.emplace_back(game.Turn, game.MessageLog[m]);
    }
  }
  EXPECT_EQ(arrivals, (std::vector<std::pair<int, std::string>>{{100, "Summer has arrived"},
                                                                {200, "Fall has arrived"},
                                                                {300, "Winter has arrived"},
                                                                {400, "Spring has arrived"}}));
  EXPECT_EQ(game.Season, SeasonSpring);
}

TEST(AdvanceTurn, ResonanceCrystalPaysOncePerSeasonChange) {
  Game game;
  game.ResonanceCrystalActive = true;
  std::vector<int> manaTurns;
  for (int i = 0; i < 400; ++i) {
    // Mana is taken anew before each turn, so the difference below is what that single turn paid
    // and not the sum so far.
    const double before = game.Player.Inventory.Mana;
    game.AdvanceTurn();
    if (game.Player.Inventory.Mana != before) {
      EXPECT_DOUBLE_EQ(game.Player.Inventory.Mana - before, 1.0);
      manaTurns.push_back(game.Turn);
    }
  }
  EXPECT_EQ(manaTurns, (std::vector<int>{100, 200, 300, 400}));
  EXPECT_EQ(game.Messages.back(), "The Resonance Crystal hums — mana seeps from the deep earth");
  // The season line is added before the crystal's, so after turn 400 they are the last two. Turn
  // 400 is a respawn turn as well, and the hum must still be the newest message.
  EXPECT_EQ(game.Messages[game.Messages.size() - 2], "Spring has arrived");
}

TEST(AdvanceTurn, RespawnsAtFourHundredThenEightHundred) {
  Game game;
  std::vector<int> respawns;
  // A thousand turns go well past 800 but stop short of 1200, so two respawns, 400 turns apart,
  // are expected.
  for (int i = 0; i < 1000; ++i) {
    const int before = game.LastRespawnTurn;
    game.AdvanceTurn();
    if (game.LastRespawnTurn != before) respawns.push_back(game.LastRespawnTurn);
  }
  EXPECT_EQ(respawns, (std::vector<int>{400, 800}));
}

TEST(AdvanceTurn, ContentmentCountsDownToZeroAndStops) {
  Game game;
  game.Goblins.push_back(NewGoblin(1, 1, "Grub, the Tester"));
  game.Goblins.push_back(NewGoblin(2, 1, "Snik, the Tester"));
  game.Goblins[0]->ContentmentTurns = 2;
  game.Goblins[1]->ContentmentTurns = 0;
  // Three turns take the first goblin from 2 to 1 to 0 and then leave it there; the second starts
  // at 0 and must not fall to -1.
  for (int i = 0; i < 3; ++i) game.AdvanceTurn();
  EXPECT_EQ(game.Goblins[0]->ContentmentTurns, 0);
  EXPECT_EQ(game.Goblins[1]->ContentmentTurns, 0);
}

TEST(AdvanceTurn, GivesAGoblinWithoutDesireARandomOneInGoblinOrder) {
  Game game;
  game.Goblins.push_back(NewGoblin(1, 1, "Grub, the Tester"));
  game.Goblins.push_back(NewGoblin(2, 1, "Snik, the Tester"));
  game.Goblins[1]->DesireAssigned = true;
  game.Goblins[1]->DesiredTrinket = static_cast<TrinketType>(7);

  rng::Seed(42);
  const int expected = rng::Intn(TrinketCount);
  // Seeding again with the same number makes the turn repeat the draw just predicted. This holds
  // only while AdvanceTurn draws nothing else before the desire, so a new random draw earlier in
  // the turn would fail here.
  rng::Seed(42);
  game.AdvanceTurn();

  EXPECT_TRUE(game.Goblins[0]->DesireAssigned);
  EXPECT_EQ(game.Goblins[0]->DesiredTrinket, expected);
  EXPECT_EQ(game.Goblins[1]->DesiredTrinket, 7);  // a chosen desire stays
}

TEST(SetMode, RequestsAFullClearOnlyOnARealChange) {
  Game game;
  game.Mode = ModeCave;
  game.setMode(ModeCave);
  EXPECT_FALSE(game.needsFullClear);
  game.setMode(ModeInventory);
  EXPECT_EQ(game.Mode, ModeInventory);
  EXPECT_TRUE(game.needsFullClear);
}

TEST(SetModeFromLocation, ReturnsToThePlayModeOfTheLocation) {
  Game game;
  game.Mode = ModeInventory;
  game.Location = LocationDungeon;
  game.setModeFromLocation();
  EXPECT_EQ(game.Mode, ModeDungeon);
  // Leaves the play modes again, so that the second result cannot be a leftover of the first.
  game.Mode = ModeInventory;
  game.Location = LocationCave;
  game.setModeFromLocation();
  EXPECT_EQ(game.Mode, ModeCave);
}

TEST(SetLocation, HomeClearsSummonedGoblinsOnly) {
  Game game;
  game.Mode = ModeDungeon;
  game.Location = LocationDungeon;
  game.Goblins.push_back(NewGoblin(1, 1, "Grub, the Tester"));
  game.Goblins.push_back(NewGoblin(2, 1, "Snik, the Tester"));
  game.Goblins[0]->IsSummoned = true;
  game.Goblins[0]->IsOrbiting = true;
  game.Goblins[1]->IsOrbiting = true;  // not summoned: left as it is

  game.setLocation(LocationCave);

  EXPECT_EQ(game.Location, LocationCave);
  // setLocation switches the mode along with the location, so a caller needs no setMode of its
  // own.
  EXPECT_EQ(game.Mode, ModeCave);
  EXPECT_TRUE(game.needsFullClear);
  EXPECT_FALSE(game.Goblins[0]->IsSummoned);
  EXPECT_FALSE(game.Goblins[0]->IsOrbiting);
  EXPECT_TRUE(game.Goblins[1]->IsOrbiting);
}

TEST(SetLocation, SameLocationChangesNothing) {
  Game game;
  game.Mode = ModeInventory;
  game.Goblins.push_back(NewGoblin(1, 1, "Grub, the Tester"));
  game.Goblins[0]->IsSummoned = true;
  // A newly built Game is already in the cave, so this call must not touch the mode or the
  // summoned goblin, although the cave is the place that clears them.
  game.setLocation(LocationCave);
  EXPECT_EQ(game.Mode, ModeInventory);
  EXPECT_FALSE(game.needsFullClear);
  EXPECT_TRUE(game.Goblins[0]->IsSummoned);
}

TEST(SetLocation, DungeonSwitchesToDungeonPlay) {
  Game game;
  game.Mode = ModeTutorial;
  game.setLocation(LocationDungeon);
  EXPECT_EQ(game.Location, LocationDungeon);
  EXPECT_EQ(game.Mode, ModeDungeon);
}

TEST(SetCurrentLevel, FullClearOnlyWhenTheLevelChanges) {
  Game game;
  // A newly built Game is on level 0, so this is no change and must not ask for a clear.
  game.setCurrentLevel(0);
  EXPECT_FALSE(game.needsFullClear);
  game.setCurrentLevel(3);
  EXPECT_EQ(game.CurrentLevel, 3);
  EXPECT_TRUE(game.needsFullClear);
}

TEST(SeasonModifier, GrowsBySeasonAndDrum) {
  const struct {
    Season season;
    bool drum;
    double factor;
  } cases[] = {
      {SeasonSpring, false, 0.8}, {SeasonSummer, false, 1.0}, {SeasonFall, false, 1.2},
      {SeasonWinter, false, 1.5}, {SeasonWinter, true, 1.2},  {static_cast<Season>(9), false, 1.0},
  };
  // The two winter rows show the drum's effect, 1.5 without it and 1.2 with it. A value that is no
  // season gets 1.0, the same as summer.
  for (const auto& c : cases) {
    Game game;
    game.Season = c.season;
    game.MycelialDrumActive = c.drum;
    EXPECT_DOUBLE_EQ(game.getSeasonModifier(), c.factor) << c.season << " drum " << c.drum;
  }
}

}  // namespace
}  // namespace tarnwick
