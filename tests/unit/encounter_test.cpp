/*
 * Puts the player on a drawn level, adds enemies and goblins by hand, and checks what follows when
 * they share a cell or come near. An encounter weighs the presence of the orbiting goblins against
 * the enemy's fearfulness, which leads to victory, standoff or defeat, and a defeat by adventurers
 * scatters goblins over the level. Later tests follow those scattered goblins: where they land,
 * that they stay put, and how stepping on them brings them back. Most checks remember the length
 * of the message log first and compare only what was added after it.
 */
#include "game/expedition/encounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "dungeon_test_map.h"
#include "game/game.h"
#include "unit/seeded_game.h"
#include "world/dungeon.h"
#include "world/enemy.h"
#include "world/random.h"

namespace tarnwick {
namespace {

using testing::PlayOnMap;

// A room with the player in its middle and room for goblins to land.
const std::vector<std::string> kRoom = {
    "############", "#..........#", "#..........#", "#....@.....#",
    "#..........#", "#..........#", "############",
};

// Starts with the player at x 5, y 3 in a room whose floor spans x 1 to 10 and y 1 to 5, with no
// goblins or enemies placed by the map.
class EncounterTest : public testing::SeededGame {
 protected:
  EncounterTest() : SeededGame(11) {}
  // Table tests call this again for each row, so goblins, enemies and messages of one row do not
  // carry over into the next.
  void SetUp() override {
    SeededGame::SetUp();
    PlayOnMap(game, kRoom);
  }

  // Looks the level up on each call, because CurrentLevel changes during some tests.
  Dungeon& Level() { return game.getDungeon(game.CurrentLevel); }

  // Sets the fearfulness by hand, so the outcome does not hang on what NewEnemy chose. The
  // reference is to the enemy in the level's list, not to the local copy, so changes to it reach
  // the game.
  Enemy& EnemyOnPlayer(EnemyType type, int fearfulness) {
    Enemy enemy = NewEnemy(type, game.Player.X, game.Player.Y);
    enemy.Fearfulness = fearfulness;
    Level().Enemies.push_back(enemy);
    return Level().Enemies.back();
  }

  // Only the part of the name before the comma shows up in the messages. The game's list owns the
  // goblin through a pointer, so the returned reference stays good while more goblins are added.
  Goblin& Orbiting(const std::string& name, bool insomniac = false) {
    auto goblin = NewGoblin(game.Player.X + 1, game.Player.Y, name + ", the Tested");
    goblin->IsSummoned = true;
    goblin->IsOrbiting = true;
    goblin->IsInsomniac = insomniac;
    game.Goblins.push_back(std::move(goblin));
    return *game.Goblins.back();
  }

  // Take the starting length after SetUp and before the action; it must not exceed the log's
  // present length.
  std::vector<std::string> NewMessages(std::size_t before) const {
    return {game.MessageLog.begin() + static_cast<std::ptrdiff_t>(before), game.MessageLog.end()};
  }
};

TEST_F(EncounterTest, PresenceCountsOnlyOrbitingGoblins) {
  Orbiting("Ana");
  Orbiting("Bo");
  Goblin& insomniac = Orbiting("Cy", true);
  insomniac.EquippedWeapon = Weapon{WeaponSword, 12};
  // The two plain goblins count 1 each, as the second check shows, so the insomniac with the sword
  // adds 4. The test does not tell how those 4 are split.
  EXPECT_EQ(calculatePresence(game.Goblins), 6);
  // On its way, not yet orbiting: counts for nothing.
  insomniac.IsOrbiting = false;
  EXPECT_EQ(calculatePresence(game.Goblins), 2);
}

// Only a presence strictly above the fearfulness wins. Equal values are a standoff, even at 0
// against 0.
TEST_F(EncounterTest, OutcomeByPresenceAgainstFearfulness) {
  EXPECT_EQ(resolveEncounter(5, 4), EncounterVictory);
  EXPECT_EQ(resolveEncounter(4, 4), EncounterStandoff);
  EXPECT_EQ(resolveEncounter(0, 0), EncounterStandoff);
  EXPECT_EQ(resolveEncounter(3, 4), EncounterDefeat);
}

// Each plain goblin counts 1, so the number orbiting is the presence: 2 against 1 wins, 4 against
// 4 is a standoff, 0 against 3 loses.
TEST_F(EncounterTest, EachOutcomeWithItsMessages) {
  struct Case {
    const char* name;
    int orbiting;
    int fearfulness;
    bool itemOnCell;
    std::vector<std::string> messages;
    bool defeated;
  };
  const std::vector<Case> cases = {
      {"victory with loot",
       2,
       1,
       false,
       {"Your assembly of 2, resolute and somewhat surprising, induces in the Cave Crab a crisis "
        "of confidence from which it does not recover.",
        "The Cave Crab abandons its collection. Gold left behind."},
       true},
      {"victory on an item",
       2,
       1,
       true,
       {"Your assembly of 2, resolute and somewhat surprising, induces in the Cave Crab a crisis "
        "of confidence from which it does not recover."},
       true},
      {"standoff",
       4,
       4,
       false,
       {"The Cave Crab regards your assembly with something resembling pity. Neither party "
        "advances."},
       false},
      {"alone against fearfulness 0",
       0,
       0,
       false,
       {"The Cave Crab regards your assembly with something resembling pity. Neither party "
        "advances."},
       false},
      {"defeat by a creature",
       0,
       3,
       false,
       {"The Cave Crab regards your meager assembly with something resembling pity."},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (int i = 0; i < c.orbiting; ++i) Orbiting("G" + std::to_string(i));
    // Laid down before the encounter: a victory must leave this item alone and drop no loot over
    // it, which also removes the second message.
    if (c.itemOnCell) Level().Items[game.Player.Y][game.Player.X] = NewItem(ItemTorch, 1);
    Enemy& enemy = EnemyOnPlayer(EnemyCaveCrab, c.fearfulness);
    const std::size_t before = game.MessageLog.size();
    const int turn = game.Turn;
    game.checkEncounterAtPlayerPos();
    EXPECT_EQ(NewMessages(before), c.messages);
    EXPECT_EQ(enemy.IsDefeated, c.defeated);
    EXPECT_EQ(game.Turn, turn) << "no outcome takes a turn";
    const Item* item = Level().GetItem(game.Player.X, game.Player.Y);
    if (c.itemOnCell) {
      // A torch still lying here shows that the loot did not take the cell.
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->Type, ItemTorch);
    } else if (c.defeated) {
      // On an empty cell the loot must match the enemy table in both kind and amount.
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->Type, EnemyData[EnemyCaveCrab].LootType);
      EXPECT_EQ(item->Amount, EnemyData[EnemyCaveCrab].LootAmount);
    } else {
      EXPECT_EQ(item, nullptr);
    }
    // Neither a victory nor a standoff may scatter the party; the losing row has no goblins to
    // check.
    for (const auto& goblin : game.Goblins) EXPECT_FALSE(goblin->IsScattered);
  }
}

TEST_F(EncounterTest, DefeatedEnemiesAreNotMetAgain) {
  // With fearfulness 0 and nobody orbiting, a live crab would cause a standoff and its message, so
  // an unchanged log shows that the defeated one was passed over.
  EnemyOnPlayer(EnemyCaveCrab, 0).IsDefeated = true;
  const std::size_t before = game.MessageLog.size();
  game.checkEncounterAtPlayerPos();
  EXPECT_EQ(game.MessageLog.size(), before);
}

TEST_F(EncounterTest, AdventurersScatterRegularGoblinsBeforeInsomniacs) {
  struct Case {
    int regular;
    int insomniacs;
    int scattered;
    bool insomniacStays;
  };
  // Orcish Punchers scatter five.
  for (const Case& c : {Case{3, 1, 4, false}, Case{5, 1, 5, true}, Case{1, 0, 1, false}}) {
    SCOPED_TRACE(c.regular);
    SetUp();
    std::vector<Goblin*> regular;
    for (int i = 0; i < c.regular; ++i) regular.push_back(&Orbiting("Reg" + std::to_string(i)));
    Goblin* insomniac = c.insomniacs > 0 ? &Orbiting("Wake", true) : nullptr;
    // A fearfulness of 99 is far above the presence of these parties, so the encounter is lost for
    // certain.
    EnemyOnPlayer(EnemyOrcishPunchers, 99);
    const std::size_t before = game.MessageLog.size();
    game.checkEncounterAtPlayerPos();

    int scattered = 0;
    for (const auto& goblin : game.Goblins) {
      if (!goblin->IsScattered) continue;
      ++scattered;
      // A scattered goblin must drop both states, or it would still count as part of the party.
      EXPECT_FALSE(goblin->IsSummoned);
      EXPECT_FALSE(goblin->IsOrbiting);
      EXPECT_TRUE(Level().IsWalkable(goblin->X, goblin->Y));
    }
    EXPECT_EQ(scattered, c.scattered);
    for (Goblin* goblin : regular) EXPECT_TRUE(goblin->IsScattered);

    std::vector<std::string> expected;
    if (c.insomniacStays) {
      EXPECT_FALSE(insomniac->IsScattered);
      EXPECT_TRUE(insomniac->IsOrbiting);
      // The insomniac's line is expected ahead of the scatter message, and only when it was left
      // behind.
      expected.push_back("Wake does not scatter. Wake watches the others go.");
    }
    expected.push_back(c.scattered == 1 ? "Reg0, overcome by the Orcish Punchers's disapproval, "
                                          "retreats to an individual recess."
                                        : std::to_string(c.scattered) +
                                              " goblins, overcome by the Orcish Punchers's "
                                              "magnitude, retreat to individual recesses.");
    EXPECT_EQ(NewMessages(before), expected);
  }
}

TEST_F(EncounterTest, ScatterNamesComeInShuffledOrder) {
  // The shuffle draws from the game's generator: the same seed, the same order.
  auto namesWithSeed = [this](std::uint64_t seed) {
    SetUp();
    for (int i = 0; i < 6; ++i) Orbiting("N" + std::to_string(i));
    // Seeded after the goblins are made, so that random draws during setup cannot affect the
    // order.
    rng::Seed(seed);
    // Called directly, without an enemy; the count of 6 covers the whole party, so only the order
    // can differ.
    return game.scatterGoblins(Level(), 6);
  };
  const auto first = namesWithSeed(1);
  EXPECT_EQ(first, namesWithSeed(1));
  std::set<std::string> distinct(first.begin(), first.end());
  // Six different names show that nobody was listed twice or left out.
  EXPECT_EQ(distinct.size(), 6u);
  bool someOtherOrder = false;
  // Another seed may give the same order by chance, about 1 in 720 for six names, so up to eight
  // seeds are tried and one difference is enough.
  for (std::uint64_t seed = 2; seed < 10 && !someOtherOrder; ++seed) {
    someOtherOrder = namesWithSeed(seed) != first;
  }
  EXPECT_TRUE(someOtherOrder);
}

// The enemy and the goblin share the cell to the player's right, and a single step onto it sets
// off both. The lost goblin adds no presence, so the crab's 3 meets 0, and the goblin rejoins only
// afterwards.
TEST_F(EncounterTest, SteppingOntoAScatteredGoblinRalliesItAfterTheEncounter) {
  auto goblin = NewGoblin(game.Player.X + 1, game.Player.Y, "Lost, the Found");
  goblin->IsScattered = true;
  game.Goblins.push_back(std::move(goblin));
  // The level gets a copy; this local one stays at hand to give the cell for the expected warning.
  Enemy enemy = NewEnemy(EnemyCaveCrab, game.Player.X + 1, game.Player.Y);
  enemy.Fearfulness = 3;
  Level().Enemies.push_back(enemy);
  const std::size_t before = game.MessageLog.size();
  game.handleCaveInput(U'l');
  const auto messages = NewMessages(before);
  // Encounter, rally, then the warning of the enemy still standing there.
  const std::vector<std::string> expected = {
      "The Cave Crab regards your meager assembly with something resembling pity.",
      "Lost, having reconsidered the matter at length, rejoins the party.",
      EnemyData[EnemyCaveCrab].GetProximityWarning(enemy.X, enemy.Y),
  };
  EXPECT_EQ(messages, expected);
  EXPECT_FALSE(game.Goblins.back()->IsScattered);
  EXPECT_FALSE(game.Goblins.back()->IsSummoned) << "must be called anew";
}

// Regression: scattered goblins kept doing cave work from the level's
// coordinates and walked into its rock, never to be found again.
TEST_F(EncounterTest, ScatteredGoblinsWaitOnTheirLevelsFloorAndTakeNoCaveWork) {
  // Four goblins are below the five that Orcish Punchers scatter, so the whole party ends up on
  // the level's floor.
  for (int i = 0; i < 4; ++i) Orbiting("S" + std::to_string(i));
  // Work enough in the cave for everyone: seeds, glowstones and bed materials.
  game.Player.Inventory.Items[ItemGlowstone] = 10;
  game.Player.Inventory.Items[ItemSticks] = 80;
  game.Player.Inventory.Items[ItemTwigs] = 100;
  game.Player.Inventory.Items[ItemFiber] = 60;
  EnemyOnPlayer(EnemyOrcishPunchers, 99);
  game.checkEncounterAtPlayerPos();

  // Landing cells are noted before any time passes, as they are what the goblins must still hold
  // at the end.
  std::vector<std::pair<int, int>> landed;
  for (const auto& goblin : game.Goblins) {
    ASSERT_TRUE(goblin->IsScattered);
    EXPECT_EQ(goblin->ScatteredLevel, game.CurrentLevel);
    landed.emplace_back(goblin->X, goblin->Y);
  }
  const int energy = game.Goblins.front()->Energy;
  // Many small steps instead of one jump, 2100 in all, give each goblin repeated chances to pick
  // up work or wander off.
  for (int pass = 0; pass < 300; ++pass) {
    now += 7;
    game.updateGoblins(now);
  }
  for (std::size_t i = 0; i < game.Goblins.size(); ++i) {
    const Goblin& goblin = *game.Goblins[i];
    EXPECT_TRUE(goblin.IsScattered);
    EXPECT_EQ(std::make_pair(goblin.X, goblin.Y), landed[i]);
    EXPECT_TRUE(Level().IsWalkable(goblin.X, goblin.Y));
    EXPECT_EQ(goblin.CurrentTask, TaskNone);
  }
  EXPECT_EQ(game.Player.Inventory.ItemCount(ItemGlowstone), 10) << "no cave work done";
  // Energy may rise while waiting but must not have been spent.
  EXPECT_GE(game.Goblins.front()->Energy, energy);
}

// Regression: a goblin no draw could place stayed where it stood, in rock.
TEST_F(EncounterTest, AScatteredGoblinNoDrawPlacesLandsOnTheNearestFloor) {
  // Only the top row is open; the draws look at the middle rows alone.
  auto goblins = PlayOnMap(game, {
                                     "##########",
                                     "#@.......#",
                                     "##########",
                                     "##A#######",
                                     "##########",
                                 });
  // PlayOnMap leaves goblins summoned but not orbiting, and only orbiting ones belong to the party
  // that an encounter scatters.
  goblins['a']->IsOrbiting = true;
  EnemyOnPlayer(EnemyOrcishPunchers, 99);
  game.checkEncounterAtPlayerPos();
  ASSERT_TRUE(goblins['a']->IsScattered);
  // The goblin stood in rock at x 2, y 3. The closest open cell is straight up in the top row, at
  // x 2, y 1.
  EXPECT_EQ(std::make_pair(goblins['a']->X, goblins['a']->Y), std::make_pair(2, 1));
}

// Regression: a goblin scattered on one level could be found on any other.
TEST_F(EncounterTest, AScatteredGoblinIsFoundOnlyOnItsOwnLevel) {
  Goblin& lost = Orbiting("Lost");
  EnemyOnPlayer(EnemyOrcishPunchers, 99);
  game.checkEncounterAtPlayerPos();
  ASSERT_TRUE(lost.IsScattered);
  const int scatteredOn = game.CurrentLevel;

  // The same room one level up, the player on the goblin's cell there.
  PlayOnMap(game, kRoom, scatteredOn + 1);
  // The player gets the goblin's exact coordinates, so the level number is the only thing that
  // keeps them apart.
  game.Player.X = lost.X;
  game.Player.Y = lost.Y;
  game.checkRallyScatteredGoblin();
  EXPECT_TRUE(lost.IsScattered);
  // The hint for the cell must not mention the goblin either, as it waits on another level.
  EXPECT_EQ(game.GetTileHint().find("scattered"), std::string::npos);

  // Back on its own level it rejoins, and goes home to stand in the cave.
  game.setCurrentLevel(scatteredOn);
  // The player's coordinates are unchanged since the failed try; only the level is different now.
  game.checkRallyScatteredGoblin();
  EXPECT_FALSE(lost.IsScattered);
  // Zero stands for no level, so a later scatter starts from a clean state.
  EXPECT_EQ(lost.ScatteredLevel, 0);
  // After the rally its coordinates refer to the cave, so they must be a walkable cell there and
  // no longer on the level.
  EXPECT_TRUE(game.Cave.IsWalkable(lost.X, lost.Y));
}

// A game saved before goblins remembered their level: its scattered goblin
// waits on the first level the player stands on, on open floor.
TEST_F(EncounterTest, AScatteredGoblinOfUnknownLevelWaitsOnTheLevelThePlayerIsOn) {
  auto goblins = PlayOnMap(game, {
                                     "#######",
                                     "#@....#",
                                     "###A###",
                                     "#######",
                                 });
  Goblin& old = *goblins['a'];
  // PlayOnMap marks goblins as summoned, which a scattered goblin is not, so the flag is taken
  // back. ScatteredLevel is left unset on purpose, as in an old save.
  old.IsSummoned = false;
  old.IsScattered = true;
  old.LastRestTime = now;
  game.updateGoblins(now);
  EXPECT_EQ(old.ScatteredLevel, game.CurrentLevel);
  // The goblin was drawn inside rock at x 3, y 2, so the update must also move it, to the floor
  // cell right above.
  EXPECT_EQ(std::make_pair(old.X, old.Y), std::make_pair(3, 1));
}

TEST_F(EncounterTest, AnEnemyWarnsOnceWithinThreeCells) {
  // Four cells to the right is one more than the warning distance, so a single step brings it into
  // range.
  Enemy enemy = NewEnemy(EnemyGloomBat, game.Player.X + 4, game.Player.Y);
  enemy.Fearfulness = 9;
  Level().Enemies.push_back(enemy);
  const std::string warning = EnemyData[EnemyGloomBat].GetProximityWarning(enemy.X, enemy.Y);
  // An empty warning would make the comparisons below meaningless, so the test stops here.
  ASSERT_FALSE(warning.empty());

  std::size_t before = game.MessageLog.size();
  game.checkEnemyProximityWarning();
  EXPECT_EQ(game.MessageLog.size(), before) << "four cells away";

  game.handleCaveInput(U'l');  // three cells away
  EXPECT_EQ(NewMessages(before), std::vector<std::string>{warning});
  EXPECT_TRUE(Level().Enemies.back().WarnedPlayer);

  // Steps out to four cells and back to three. WarnedPlayer is already set, so coming into range
  // again adds nothing.
  game.handleCaveInput(U'h');
  game.handleCaveInput(U'l');
  EXPECT_EQ(NewMessages(before), std::vector<std::string>{warning}) << "never twice";
}

// Enemy and scattered goblin both stand at the player's coordinates, and only Location says that
// the player is elsewhere. All three checks must look at it first, since cave and level
// coordinates overlap.
TEST_F(EncounterTest, NothingHappensInTheCave) {
  EnemyOnPlayer(EnemyCaveCrab, 3);
  auto goblin = NewGoblin(game.Player.X, game.Player.Y, "Lost, the Found");
  goblin->IsScattered = true;
  game.Goblins.push_back(std::move(goblin));
  game.Location = LocationCave;
  const std::size_t before = game.MessageLog.size();
  game.checkEncounterAtPlayerPos();
  game.checkRallyScatteredGoblin();
  game.checkEnemyProximityWarning();
  EXPECT_EQ(game.MessageLog.size(), before);
}

}  // namespace
}  // namespace tarnwick
