// Command hints (which keys, in which order, wrapped how) and the tile hint
// of the status line.
#include "game/view/hints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave_test_map.h"
#include "entities/goblin.h"
#include "game/game.h"
#include "world/clock.h"
#include "world/dungeon.h"
#include "world/enemy.h"
#include "world/weapons.h"

namespace tarnwick {
namespace {

using testing::CaveFromMap;

// Checks which key hints are offered for the player's cell, how they are ordered and wrapped, and
// how the status line describes that cell. Two builders make a small cave or dungeon by hand, and
// table cases then change it through a prepare function. GetAvailableCommands lists the hints in
// the order it considers them, sortByPriority reorders them and wrapHintText packs them into
// lines; GetHintLines gives the result of the whole path. The tile hint tests call GetTileHint
// instead, and those for the cave hold the clock at this moment to get exact seconds.
constexpr std::int64_t kHintNow = 1'700'000'000;

// A game in cave play on a small drawn cave, with a new game's belongings
// (seeds, a watering can, 999 water, no food).
Game CaveGame(const std::vector<std::string>& map, int x, int y) {
  Game game;
  game.Cave = CaveFromMap(map);
  game.Player.Inventory = NewInventory();
  game.Player.X = x;
  game.Player.Y = y;
  // Both are needed for hints: another mode gives none, even with the player standing in the cave.
  game.Mode = ModeCave;
  game.Location = LocationCave;
  return game;
}

// A game in dungeon play on a 7 by 5 level of stone floor, stored ready so
// nothing is generated.
Game DungeonGame(int level, int x, int y) {
  Game game;
  game.Player.Inventory = NewInventory();
  Dungeon dungeon;
  dungeon.Width = 7;
  dungeon.Height = 5;
  dungeon.Level = level;
  // Five rows of seven tiles, in step with Width and Height above. Cells are reached as
  // Tiles[y][x].
  dungeon.Tiles.assign(5, std::vector<Tile>(7, NewTile(TileStone)));
  // The local level is emptied by the move, so a test that wants to change it must go through
  // game.Dungeons.
  game.Dungeons[level] = std::move(dungeon);
  game.CurrentLevel = level;
  game.Location = LocationDungeon;
  game.Mode = ModeDungeon;
  game.Player.X = x;
  game.Player.Y = y;
  return game;
}

// Leaves the priority out, so comparisons are about which hints appear and in what order.
std::vector<std::string> KeysOf(const std::vector<HintCommand>& commands) {
  std::vector<std::string> keys;
  for (const auto& c : commands) keys.push_back(c.Keys + ":" + c.Description);
  return keys;
}

// Compares the whole hint, so "R:recruit" doesn't match "R:recruit (need food)".
bool HasHint(Game& game, const std::string& hint) {
  for (const auto& k : KeysOf(GetAvailableCommands(game))) {
    if (k == hint) return true;
  }
  return false;
}

TEST(Hints, WorkedExampleOnBareDirt) {
  Game game = CaveGame({"#####", "#.,.#", "#####"}, 2, 1);
  // Listed in the order of consideration, before sorting. The number is the priority, and a lower
  // one is shown earlier, so planting at 10 comes third here but last on the line.
  const std::vector<HintCommand> expected = {
      {"hjkl", "move", 1}, {"?", "help", 1}, {"p", "plant", 10}, {"w", "water", 9},
      {"S", "save", 5},    {"i", "inv", 5},  {"L", "log", 5},    {"Q", "quit", 6},
  };
  std::vector<HintCommand> commands = GetAvailableCommands(game);
  EXPECT_EQ(commands, expected);

  // The ties come out as S, i, L here, but only because of how the exchanges fall; the sort gives
  // no promise about equal priorities.
  sortByPriority(commands);
  EXPECT_EQ(KeysOf(commands), (std::vector<std::string>{"hjkl:move", "?:help", "S:save", "i:inv",
                                                        "L:log", "Q:quit", "w:water", "p:plant"}));
  // The first line always names the help key.
  EXPECT_EQ(game.GetHintLines(80),
            std::vector<std::string>{"hjkl:move ?:help S:save i:inv L:log Q:quit w:water p:plant"});
  // The first four hints with their blanks take 29 characters. Adding L:log would make 35, so it
  // opens the second line.
  EXPECT_EQ(game.GetHintLines(30), (std::vector<std::string>{"hjkl:move ?:help S:save i:inv",
                                                             "L:log Q:quit w:water p:plant"}));
}

TEST(Hints, SortExchangesEqualPrioritiesThroughOthers) {
  // A stable sort would keep a before b; the exchange with c reverses them.
  std::vector<HintCommand> commands = {{"a", "", 5}, {"b", "", 5}, {"c", "", 1}};
  // Bringing c to the front sends a to the last place. After that b and a are equal, so they are
  // not exchanged back.
  sortByPriority(commands);
  EXPECT_EQ(KeysOf(commands), (std::vector<std::string>{"c:", "b:", "a:"}));
}

TEST(Hints, Wrap) {
  struct Case {
    const char* name;
    std::vector<HintCommand> commands;
    int width;
    std::vector<std::string> lines;
  };
  // The first pair is 5 + 1 + 3 = 9 characters, counting the blank: it fits in 9 and breaks at 8.
  // The recruit hint has 21 characters and stays whole at width 20. The order is kept as given, 11
  // before 6, since wrapping doesn't sort.
  const Case cases[] = {
      {"nothing gives no lines", {}, 80, {}},
      {"a line may fill the width exactly", {{"ab", "cd", 1}, {"e", "f", 1}}, 9, {"ab:cd e:f"}},
      {"one more character breaks", {{"ab", "cd", 1}, {"e", "f", 1}}, 8, {"ab:cd", "e:f"}},
      {"a long hint gets its own line, uncut",
       {{".", "wait", 3}, {"R", "recruit (need food)", 11}, {"Q", "quit", 6}},
       20,
       {".:wait", "R:recruit (need food)", "Q:quit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wrapHintText(c.commands, c.width), c.lines);
  }
}

TEST(Hints, NoneOutsideThePlayModes) {
  for (GameMode mode : {ModePlanting, ModeInventory, ModeInstall, ModeSaveMenu, ModeWellMenu,
                        ModeMessageLog, ModeTutorial, ModeVictoryScreen}) {
    SCOPED_TRACE(mode);
    // The same cell as in the worked example, where eight hints are offered, so the mode alone
    // accounts for the empty list.
    Game game = CaveGame({"#####", "#.,.#", "#####"}, 2, 1);
    game.Mode = mode;
    EXPECT_TRUE(GetAvailableCommands(game).empty());
    EXPECT_TRUE(game.GetHintLines(80).empty());
  }
}

TEST(Hints, CaveRowsFollowTheCell) {
  // In row 1 the cells from x = 1 are stone, dirt, stairs, water and a bed; in row 2 they are two
  // nests, stone, dirt and a glowstone.
  const std::vector<std::string> map = {
      "#######",
      "#.,<~B#",
      "#NN.,G#",
      "#######",
  };
  struct Case {
    const char* name;
    int x, y;
    // A plain function pointer, so the lambdas in the table can't capture and must do their work
    // through the Game they are given.
    void (*prepare)(Game&);
    const char* hint;
    bool shown;
  };
  // Many rows come in pairs that differ in one condition, one showing the hint and the other not,
  // so a failure points to the condition that was missed.
  const Case cases[] = {
      {"stairs", 3, 1, [](Game&) {}, "<>:stairs", true},
      {"terraform stone with the can", 1, 1, [](Game&) {}, "T:terraform", true},
      {"terraform water", 4, 1, [](Game&) {}, "T:terraform", true},
      {"no terraform on dirt", 2, 1, [](Game&) {}, "T:terraform", false},
      {"no terraform without can or hoe", 1, 1,
       [](Game& g) { g.Player.Inventory.HasWaterCan = false; }, "T:terraform", false},
      {"no water hint when dry", 2, 1, [](Game& g) { g.Player.Inventory.Water = 0; }, "w:water",
       false},
      {"fertilize with fertilizer", 2, 1,
       [](Game& g) { g.Player.Inventory.Items[ItemFertilizer] = 1; }, "F:fertilize", true},
      {"harvest a grown plant", 4, 2,
       [](Game& g) {
         g.Cave.PlantSeed(4, 2, PlantMushroom, 0);
         // Only a plant marked as grown gives the harvest hint. The tile has no Plant to mark
         // until PlantSeed has run.
         g.Cave.GetTile(4, 2)->Plant->GrowthDone = true;
       },
       "H:harvest", true},
      {"no plant hint on a planted cell", 4, 2,
       [](Game& g) { g.Cave.PlantSeed(4, 2, PlantMushroom, 0); }, "p:plant", false},
      {"hatch a ready nest", 1, 2,
       [](Game& g) {
         // Nests are indexed by row and then column, so this is the one at x = 1, y = 2.
         g.Cave.GoblinNests[2][1].HasEgg = true;
         g.Cave.GoblinNests[2][1].ReadyToHatch = true;
       },
       "e:hatch", true},
      {"place an egg in an empty nest", 2, 2,
       [](Game& g) { g.Player.Inventory.Items[ItemGoblinEgg] = 1; }, "e:place egg", true},
      {"no egg to place", 2, 2, [](Game&) {}, "e:place egg", false},
      {"nest with an egg waiting", 2, 2,
       [](Game& g) {
         // The player does hold an egg here, so the hint can only be missing because the nest is
         // taken.
         g.Player.Inventory.Items[ItemGoblinEgg] = 1;
         g.Cave.GoblinNests[2][2].HasEgg = true;
       },
       "e:place egg", false},
      {"build with a glowstone", 1, 1, [](Game& g) { g.Player.Inventory.Items[ItemGlowstone] = 1; },
       "b:build", true},
      {"nothing to build", 1, 1, [](Game&) {}, "b:build", false},
      {"no build on a bed", 5, 1, [](Game& g) { g.Player.Inventory.Items[ItemGlowstone] = 1; },
       "b:build", false},
      {"no build on a glowstone", 5, 2,
       [](Game& g) { g.Player.Inventory.Items[ItemGlowstone] = 1; }, "b:build", false},
      {"well once discovered", 3, 2,
       [](Game& g) {
         g.Cave.WellX = 3;
         g.Cave.WellY = 2;
         // The cave's well needs this flag as well as its position. The next case has the same
         // position without the flag and gets no hint.
         g.WellDiscovered = true;
       },
       "W:fast travel", true},
      {"well not yet discovered", 3, 2,
       [](Game& g) {
         g.Cave.WellX = 3;
         g.Cave.WellY = 2;
       },
       "W:fast travel", false},
      {"pause with goblins", 1, 1,
       [](Game& g) { g.Goblins.push_back(NewGoblin(1, 1, "Grub, the Tester")); }, "P:pause", true},
      {"eat with food", 1, 1, [](Game& g) { g.Player.Inventory.Food = 1; }, "f:eat", true},
      {"no food", 1, 1, [](Game&) {}, "f:eat", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own game, so belongings and plants from one row can't turn on a hint in
    // the next.
    Game game = CaveGame(map, c.x, c.y);
    c.prepare(game);
    EXPECT_EQ(HasHint(game, c.hint), c.shown)
        << ::testing::PrintToString(KeysOf(GetAvailableCommands(game)));
  }
}

TEST(Hints, CaveOrderOfConsideration) {
  Game game = CaveGame({"#####", "#.,.#", "#####"}, 2, 1);
  // Everything given here turns on an optional hint, so the expected list shows where each one
  // falls: fertilizing before building, then pausing and eating, with the four general keys at the
  // end. Nothing is sorted yet.
  game.Player.Inventory.Items[ItemFertilizer] = 2;
  game.Player.Inventory.Items[ItemGlowstone] = 1;
  game.Player.Inventory.Food = 3;
  game.Goblins.push_back(NewGoblin(1, 1, "Grub, the Tester"));
  EXPECT_EQ(KeysOf(GetAvailableCommands(game)),
            (std::vector<std::string>{"hjkl:move", "?:help", "p:plant", "w:water", "F:fertilize",
                                      "b:build", "P:pause", "f:eat", "S:save", "i:inv", "L:log",
                                      "Q:quit"}));
}

TEST(Hints, DungeonRows) {
  // Off the grid only the rows that need no cell remain.
  Game offGrid = DungeonGame(3, 40, 40);
  EXPECT_EQ(KeysOf(GetAvailableCommands(offGrid)),
            (std::vector<std::string>{"hjkl:move", "?:help", ".:wait", "o:explore", "S:save",
                                      "i:inv", "L:log", "Q:quit"}));

  Game game = DungeonGame(1, 2, 2);
  Dungeon& level = game.Dungeons[1];
  // Shrine, gold, stairs and two wild goblins all share the player's cell, which puts their hints
  // in one list and shows their order. Two goblins still give a single recruit hint, and without
  // food it says what is missing.
  level.ShrineX = 2;
  level.ShrineY = 2;
  level.Items[2][2] = NewItem(ItemGold, 12);
  level.Tiles[2][2] = NewTile(TileStairsDown);
  // Shrine with no gold: no offering hint, even with two goblins on the cell.
  game.WildGoblins[1].push_back(NewWildGoblin(2, 2, 1, "Nib, the Lost"));
  game.WildGoblins[1].push_back(NewWildGoblin(2, 2, 1, "Nob, the Lost"));
  EXPECT_EQ(
      KeysOf(GetAvailableCommands(game)),
      (std::vector<std::string>{"hjkl:move", "?:help", "<>:stairs", "g:get", ".:wait", "o:explore",
                                "R:recruit (need food)", "S:save", "i:inv", "L:log", "Q:quit"}));

  // One gold is enough for the hint, though an offering needs more.
  game.Player.Inventory.Gold = 1;
  game.Player.Inventory.Food = 1;
  game.Player.Inventory.HasBellowousHorn = true;
  game.Player.Inventory.Mana = 1.0;
  game.Goblins.push_back(NewGoblin(5, 5, "Grub, the Tester"));
  EXPECT_EQ(KeysOf(GetAvailableCommands(game)),
            (std::vector<std::string>{"hjkl:move", "?:help", "<>:stairs", "g:get", "O:offer gold",
                                      ".:wait", "o:explore", "R:recruit", "C:call", "f:eat",
                                      "S:save", "i:inv", "L:log", "Q:quit"}));

  // Recruited goblins and a colony that is all out already change the rows.
  for (auto& wild : game.WildGoblins[1]) wild->IsRecruited = true;
  game.Goblins.front()->IsSummoned = true;
  // The player has food now, so the hint would read exactly like this if it were still offered.
  EXPECT_FALSE(HasHint(game, "R:recruit"));
  EXPECT_FALSE(HasHint(game, "C:call"));
  // Regression: with only scattered goblins left the hint showed, and C refused.
  game.Goblins.front()->IsSummoned = false;
  game.Goblins.front()->IsScattered = true;
  game.Goblins.front()->ScatteredLevel = 1;
  EXPECT_FALSE(HasHint(game, "C:call"));
  game.Player.Inventory.Mana = 0;  // C refuses for want of mana too
  // The goblin could come again, so this time only the empty mana can hide the hint.
  game.Goblins.front()->IsScattered = false;
  EXPECT_FALSE(HasHint(game, "C:call"));
}

// The level's map knows its well: every 25th level, and under a capped test
// preset the last level, which serves the deeper ones.
TEST(Hints, DungeonWellOnlyWhereTheLevelHasOne) {
  for (const bool hasWell : {false, true}) {
    SCOPED_TRACE(hasWell);
    // Level 20 is not a multiple of 25, so a rule based on the number alone would never offer the
    // well here. Unlike the cave's well, this one needs no discovery flag.
    Game game = DungeonGame(20, 3, 1);
    if (hasWell) {
      game.Dungeons[20].WellX = 3;
      game.Dungeons[20].WellY = 1;
    }
    EXPECT_EQ(HasHint(game, "W:fast travel"), hasWell);
    EXPECT_EQ(game.GetTileHint(), hasWell ? "stone + goblin well" : "stone");
  }
}

TEST(TileHint, CaveCells) {
  struct Case {
    const char* name;
    int x, y;
    void (*prepare)(Game&);
    const char* hint;
  };
  // The cells from x = 1 are stone, dirt, water and stairs up. Each prepare function changes only
  // the cell the player stands on, or what the player carries.
  const Case cases[] = {
      {"stone", 1, 1, [](Game&) {}, "stone"},
      {"water", 3, 1, [](Game&) {}, "water"},
      {"stairs up", 4, 1, [](Game&) {}, "stairs ↑"},
      {"wall", 0, 0, [](Game&) {}, "wall"},
      {"off the grid", -1, 0, [](Game&) {}, "void"},
      {"grown mushroom", 2, 1,
       [](Game& g) {
         g.Cave.PlantSeed(2, 1, PlantMushroom, 0);
         g.Cave.GetTile(2, 1)->Plant->GrowthDone = true;
       },
       "dirt + Cave Mushroom"},
      {"thirsty mushroom", 2, 1, [](Game& g) { g.Cave.PlantSeed(2, 1, PlantMushroom, 0); },
       "dirt + growing Cave Mushroom (needs water)"},
      // Regression: the seconds left showed only in look, with the cursor off the player.
      {"watered mushroom, 20 s at spring's pace of 0.8", 2, 1,
       [](Game& g) {
         g.Cave.PlantSeed(2, 1, PlantMushroom, 0);
         // Growth is counted from watering, not from the planting time of 0: nothing has grown
         // yet, so the full 20 s times 0.8 gives 16.
         g.Cave.GetTile(2, 1)->Plant->Watered = true;
       },
       "dirt + growing Cave Mushroom (about 16 s)"},
      {"nest with an egg laid 20 s ago", 1, 1,
       [](Game& g) {
         // The values are an egg present, the time it was laid, the seconds it takes and whether
         // it is ready: 60 - 20 leaves 40.
         g.Cave.GoblinNests[1][1] = GoblinNest{true, kHintNow - 20, 60, false};
       },
       "stone + nest (hatches in about 40 s)"},
      {"nest ready", 1, 1,
       [](Game& g) {
         // Ready is a flag of its own and is set by hand here; with it the text gives no seconds.
         g.Cave.GoblinNests[1][1] = GoblinNest{true, kHintNow - 90, 60, true};
       },
       "stone + nest (ready to hatch)"},
      {"bed before glowstone", 1, 1,
       [](Game& g) {
         // Bed and glowstone are both set, and the bed has to be named first.
         g.Cave.GoblinBeds[1][1] = true;
         g.Cave.Glowstones[1][1] = true;
       },
       "stone + bed + glowstone"},
      {"every layer in order", 1, 1,
       [](Game& g) {
         // The layers are set in a different order from the one expected in the text, which shows
         // that the order is fixed by the hint and not by how the cell was filled.
         g.Cave.Glowstones[1][1] = true;
         g.Cave.Irrigation[1][1] = true;
         g.Cave.WaterSprings[1][1] = true;
         g.Cave.GoblinBeds[1][1] = true;
         // A nest without an egg is named with nothing in brackets after it.
         g.Cave.GoblinNests[1][1] = GoblinNest{};
       },
       "stone + nest + bed + water spring + geothermal vent + glowstone"},
      {"compass shown while its level is 0", 1, 1,
       [](Game& g) { g.Player.Inventory.HasCompass = true; }, "stone + compass"},
      {"compass with a level set", 1, 1,
       [](Game& g) {
         g.Player.Inventory.HasCompass = true;
         // Carrying the compass is the same as in the case above, but a level other than 0 takes
         // it out of the text.
         g.CompassLevel = 3;
       },
       "stone"},
  };
  // Set before the loop, because the seconds left for an egg are counted from the clock. The
  // checks inside are EXPECT, which don't leave the test, so the reset after the loop is reached
  // even when a case fails.
  clock::SetForTests([] { return kHintNow; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game = CaveGame({"######", "#.,~<#", "######"}, c.x, c.y);
    c.prepare(game);
    EXPECT_EQ(game.GetTileHint(), c.hint);
  }
  clock::SetForTests(nullptr);
}

TEST(TileHint, DungeonCells) {
  struct Case {
    const char* name;
    int level;
    void (*prepare)(Game&, Dungeon&);
    // A string and not a pointer as in the cave table, because some texts are put together from
    // the weapon and enemy tables when the cases are built.
    std::string hint;
  };
  // The player stands at 3, 2, so things placed for the hint go to [2][3].
  const Case cases[] = {
      {"a stack of gold", 2, [](Game&, Dungeon& d) { d.Items[2][3] = NewItem(ItemGold, 12); },
       "stone + Gold (12)"},
      {"a single glowstone", 2,
       [](Game&, Dungeon& d) { d.Items[2][3] = NewItem(ItemGlowstone, 1); }, "stone + Glowstone"},
      {"a weapon", 2,
       [](Game&, Dungeon& d) {
         d.Items[2][3] = NewWeaponItem(Weapon{WeaponDagger, 4});
       },
       "stone + " + WeaponNames[WeaponDagger] + " (ATK: 4)"},
      {"stairs down", 2, [](Game&, Dungeon& d) { d.Tiles[2][3] = NewTile(TileStairsDown); },
       "stairs ↓"},
      {"shrine on level 1", 1,
       [](Game&, Dungeon& d) {
         // Position alone is not enough: the next case puts the shrine on the same cell of level 2
         // and it isn't named.
         d.ShrineX = 3;
         d.ShrineY = 2;
       },
       "stone + dragon shrine"},
      {"shrine cell ignored above level 1", 2,
       [](Game&, Dungeon& d) {
         d.ShrineX = 3;
         d.ShrineY = 2;
       },
       "stone"},
      {"first enemy present, defeated ones skipped", 2,
       [](Game&, Dungeon& d) {
         // The defeated crab comes first in the list and is passed over. Of the two enemies still
         // standing, the one added earlier gives the name, so the second crab isn't mentioned.
         d.Enemies.push_back(NewEnemy(EnemyCaveCrab, 3, 2));
         d.Enemies.back().IsDefeated = true;
         d.Enemies.push_back(NewEnemy(static_cast<EnemyType>(1), 3, 2));
         d.Enemies.push_back(NewEnemy(EnemyCaveCrab, 3, 2));
       },
       "stone + " + EnemyData[1].Name},
      {"a scattered goblin by its short name", 2,
       [](Game& g, Dungeon&) {
         // The name is cut at its first comma, so neither the title nor the part after it appears.
         g.Goblins.push_back(NewGoblin(3, 2, "Grub, the Tester, Second"));
         g.Goblins.back()->IsScattered = true;
         g.Goblins.back()->ScatteredLevel = 2;
       },
       "stone + Grub (scattered)"},
      // Regression: a goblin scattered on one level showed on every level.
      {"a goblin scattered on another level", 2,
       [](Game& g, Dungeon&) {
         g.Goblins.push_back(NewGoblin(3, 2, "Grub, the Tester"));
         g.Goblins.back()->IsScattered = true;
         // The goblin has the player's coordinates but is scattered on level 3, while the player
         // is on level 2.
         g.Goblins.back()->ScatteredLevel = 3;
       },
       "stone"},
      {"a goblin that is not scattered", 2,
       [](Game& g, Dungeon&) { g.Goblins.push_back(NewGoblin(3, 2, "Grub, the Tester")); },
       "stone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game = DungeonGame(c.level, 3, 2);
    // Passes the stored level itself and not a copy, so that the changes reach the one GetTileHint
    // reads.
    c.prepare(game, game.Dungeons[c.level]);
    EXPECT_EQ(game.GetTileHint(), c.hint);
  }
}

}  // namespace
}  // namespace tarnwick
