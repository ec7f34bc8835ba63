// The colony at work in the cave: rest on a fixed clock, walking, each job
// and what it leaves behind, beds and pausing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "colony_test_map.h"
#include "dungeon_test_map.h"
#include "entities/constants.h"
#include "game/game.h"
#include "unit/seeded_game.h"
#include "world/dungeon.h"

namespace tarnwick {
namespace {

using testing::Cell;
using testing::ColonyCaveFromMap;
using testing::kColonyNow;
using testing::Spot;

class ColonyWork : public testing::SeededGame {
 protected:
  ColonyWork() : SeededGame(5) {}
  void SetUp() override {
    SeededGame::SetUp();
    game.Mode = ModeCave;
    game.Player.Inventory.Seeds.clear();
  }

  // Draws the cave and puts a goblin, just rested, on each digit from 1 on.
  void Draw(const std::vector<std::string>& map) {
    game.Cave = ColonyCaveFromMap(map);
    game.Goblins.clear();
    for (char mark = '1'; mark <= '9'; ++mark) {
      const bool drawn = std::any_of(map.begin(), map.end(), [mark](const std::string& row) {
        return row.find(mark) != std::string::npos;
      });
      if (!drawn) break;
      const Cell at = Spot(map, mark);
      auto goblin = NewGoblin(at.x, at.y,
                              std::string("Nib").append(1, mark).append(", who counts the drips"));
      goblin->LastRestTime = now;
      game.Goblins.push_back(std::move(goblin));
    }
  }
  Goblin& G(std::size_t i) { return *game.Goblins[i]; }
  Cell At(const Goblin& g) const { return {g.X, g.Y}; }
  void Update() { game.updateGoblins(now); }
  long Said(const std::string& text) const {
    return std::count(game.MessageLog.begin(), game.MessageLog.end(), text);
  }
};

TEST_F(ColonyWork, NewGoblinRestsFirst) {
  Draw({"#####", "#1.r#", "#####"});
  G(0).LastRestTime = 0;  // as made: never rested
  Update();
  EXPECT_EQ(G(0).State, GoblinResting);
  EXPECT_EQ(G(0).Energy, DefaultMaxEnergy);
  EXPECT_EQ(G(0).LastRestTime, now);
  EXPECT_EQ(G(0).CurrentTask, TaskNone);
  Update();  // rested: now to work
  EXPECT_EQ(G(0).CurrentTask, TaskHarvest);
}

// Energy 25 and no rest due: the goblin waits. Once the rest is due it rests
// where it stands, or walks to its bed first, and then works again.
TEST_F(ColonyWork, RestCycleOnAFixedClock) {
  struct Case {
    const char* name;
    bool bed;
    int walk;  // steps to the bed
    int energyAfterRest;
  };
  const Case cases[] = {{"no bed", false, 0, 35}, {"a bed two steps away", true, 2, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Draw({"#######", "#1.B.r#", "#######"});
    Goblin& g = G(0);
    if (c.bed) g.AssignBed(3, 1);
    g.Energy = 25;
    const std::int64_t rested = now;
    for (now = rested; now <= rested + g.RestFrequency; now += 60) {
      Update();
      EXPECT_EQ(g.State, GoblinIdle);
      EXPECT_EQ(g.CurrentTask, TaskNone);
      EXPECT_EQ(g.Energy, 25);
    }
    now = rested + g.RestFrequency + 1;
    for (int step = 0; step < c.walk; ++step) {
      Update();
      EXPECT_EQ(g.State, GoblinMoving);
      EXPECT_EQ(g.Energy, 25);
    }
    EXPECT_EQ(At(g), Cell({c.bed ? 3 : 1, 1}));
    Update();
    EXPECT_EQ(g.State, GoblinResting);
    EXPECT_EQ(g.Energy, c.energyAfterRest);
    EXPECT_EQ(g.LastRestTime, now);
    Update();
    EXPECT_EQ(g.CurrentTask, TaskHarvest);
  }
}

// Without rests between, a goblin finishes fifteen jobs and stops at 25.
TEST_F(ColonyWork, FifteenJobsOnFullEnergy) {
  const std::string wall(20, '#');
  Draw({wall, "#1" + std::string(17, 't') + "#", wall});
  for (int pass = 0; pass < 200; ++pass) Update();
  long watered = 0;
  for (const std::string& m : game.MessageLog) {
    watered += m.rfind("Nib1 watered", 0) == 0 ? 1 : 0;
  }
  EXPECT_EQ(watered, 15);
  EXPECT_EQ(G(0).Energy, 25);
  EXPECT_EQ(G(0).State, GoblinIdle);
}

TEST_F(ColonyWork, WalksColumnFirstThenActs) {
  Draw({"######", "#1...#", "#...r#", "######"});
  Update();
  ASSERT_EQ(G(0).CurrentTask, TaskHarvest);
  const std::vector<Cell> path = {{2, 1}, {3, 1}, {4, 1}, {4, 2}};
  for (const Cell& cell : path) {
    Update();
    EXPECT_EQ(At(G(0)), cell);
    EXPECT_EQ(G(0).State, GoblinMoving);
  }
  Update();
  EXPECT_EQ(Said("Nib1 harvested Stone Lichen"), 1);
  EXPECT_FALSE(game.Cave.Tiles[2][4].Plant.has_value());
  EXPECT_EQ(game.Player.Inventory.CropCount(PlantLichen), 2);
  EXPECT_EQ(G(0).Energy, DefaultGoblinEnergy - WorkEnergyCost);
  EXPECT_EQ(G(0).State, GoblinIdle);
  EXPECT_EQ(G(0).CurrentTask, TaskNone);
}

// A goblin standing on its target does the job, or drops it silently when
// the ground no longer suits it.
TEST_F(ColonyWork, JobsDoneAndJobsDropped) {
  struct Case {
    const char* name;
    const char* row;  // the goblin stands on 1, the target
    Task task;
    int plantType;
    std::function<void(Game&)> setup;
    std::vector<std::string> messages;  // empty: dropped
    std::function<void(const Game&)> check;
  };
  const Case cases[] = {
      {"harvest",
       "#1#",
       TaskHarvest,
       -1,
       [](Game& g) {
         g.Cave.Tiles[1][1].Plant = NewPlant(PlantLichen, kColonyNow);
         g.Cave.Tiles[1][1].Plant->GrowthDone = true;
       },
       {"Nib1 harvested Stone Lichen"},
       [](const Game& g) { EXPECT_EQ(g.Player.Inventory.Food, 2); }},
      {"harvest of an unripe plant",
       "#1#",
       TaskHarvest,
       -1,
       [](Game& g) { g.Cave.Tiles[1][1].Plant = NewPlant(PlantLichen, kColonyNow); },
       {},
       [](const Game& g) { EXPECT_TRUE(g.Cave.Tiles[1][1].Plant.has_value()); }},
      {"sowing",
       "#1#",
       TaskPlant,
       PlantLichen,
       [](Game& g) { g.Player.Inventory.Seeds[PlantLichen] = 2; },
       {"Nib1 planted Stone Lichen"},
       [](const Game& g) {
         EXPECT_EQ(g.Player.Inventory.SeedCount(PlantLichen), 1);
         EXPECT_EQ(g.Cave.Tiles[1][1].Plant->Type, PlantLichen);
       }},
      {"sowing where the player sowed first",
       "#1#",
       TaskPlant,
       PlantLichen,
       [](Game& g) {
         g.Player.Inventory.Seeds[PlantLichen] = 2;
         g.Cave.Tiles[1][1].Plant = NewPlant(PlantMoss, kColonyNow);
       },
       {},
       [](const Game& g) {
         EXPECT_EQ(g.Player.Inventory.SeedCount(PlantLichen), 2);
         EXPECT_EQ(g.Cave.Tiles[1][1].Plant->Type, PlantMoss);
       }},
      {"sowing with the seeds used up",
       "#1#",
       TaskPlant,
       PlantLichen,
       [](Game&) {},
       {},
       [](const Game& g) { EXPECT_FALSE(g.Cave.Tiles[1][1].Plant.has_value()); }},
      {"sowing on the wrong ground",
       "#1#",
       TaskPlant,
       PlantMushroom,
       [](Game& g) { g.Player.Inventory.Seeds[PlantMushroom] = 2; },
       {},
       [](const Game& g) { EXPECT_EQ(g.Player.Inventory.SeedCount(PlantMushroom), 2); }},
      {"watering",
       "#1#",
       TaskWater,
       -1,
       [](Game& g) { g.Cave.Tiles[1][1].Plant = NewPlant(PlantMushroom, kColonyNow); },
       {"Nib1 watered Cave Mushroom"},
       [](const Game& g) { EXPECT_TRUE(g.Cave.Tiles[1][1].Plant->Watered); }},
      {"watering a plant that needs none",
       "#1#",
       TaskWater,
       -1,
       [](Game& g) { g.Cave.Tiles[1][1].Plant = NewPlant(PlantLichen, kColonyNow); },
       {},
       [](const Game& g) { EXPECT_FALSE(g.Cave.Tiles[1][1].Plant->Watered); }},
      {"a glowstone",
       "#1#",
       TaskPlaceGlowstone,
       -1,
       [](Game& g) { g.Player.Inventory.Items[ItemGlowstone] = 2; },
       {"Nib1 placed glowstone"},
       [](const Game& g) {
         EXPECT_TRUE(g.Cave.HasGlowstone(1, 1));
         EXPECT_EQ(g.Player.Inventory.ItemCount(ItemGlowstone), 1);
       }},
      // Regression: the player used the last glowstone while the goblin
      // walked; the count went to -1, and later a glowstone went up from
      // nothing.
      {"a glowstone after the player used the last",
       "#1#",
       TaskPlaceGlowstone,
       -1,
       [](Game& g) { g.Player.Inventory.Items[ItemGlowstone] = 0; },
       {},
       [](const Game& g) {
         EXPECT_FALSE(g.Cave.HasGlowstone(1, 1));
         EXPECT_EQ(g.Player.Inventory.ItemCount(ItemGlowstone), 0);
       }},
      {"a glowstone on a spring",
       "#1#",
       TaskPlaceGlowstone,
       -1,
       [](Game& g) {
         g.Player.Inventory.Items[ItemGlowstone] = 2;
         g.Cave.WaterSprings[1][1] = true;
       },
       {},
       [](const Game& g) { EXPECT_EQ(g.Player.Inventory.ItemCount(ItemGlowstone), 2); }},
      {"a bed",
       "#1#",
       TaskBuildBed,
       -1,
       [](Game& g) {
         g.Player.Inventory.Items[ItemSticks] = BedSticks;
         g.Player.Inventory.Items[ItemTwigs] = BedTwigs;
         g.Player.Inventory.Items[ItemFiber] = BedFiber;
       },
       {"Nib1 built a bed!", "Nib1, who counts the drips assigned to bed"},
       [](const Game& g) {
         EXPECT_TRUE(g.Cave.HasGoblinBed(1, 1));
         EXPECT_FALSE(g.Player.CanCraftBed());
         EXPECT_TRUE(g.Goblins[0]->HasBed);
         EXPECT_EQ(g.Goblins[0]->MaxEnergy, DefaultMaxEnergy + BedBonusMaxEnergy);
       }},
      // Regression: a bed went up, and was given out, with its materials
      // already gone.
      {"a bed with a stick short",
       "#1#",
       TaskBuildBed,
       -1,
       [](Game& g) {
         g.Player.Inventory.Items[ItemSticks] = BedSticks - 1;
         g.Player.Inventory.Items[ItemTwigs] = BedTwigs;
         g.Player.Inventory.Items[ItemFiber] = BedFiber;
       },
       {},
       [](const Game& g) {
         EXPECT_FALSE(g.Cave.HasGoblinBed(1, 1));
         EXPECT_EQ(g.Player.Inventory.ItemCount(ItemTwigs), BedTwigs);
       }},
      {"a bed on a plant",
       "#1#",
       TaskBuildBed,
       -1,
       [](Game& g) { g.Cave.Tiles[1][1].Plant = NewPlant(PlantLichen, kColonyNow); },
       {},
       [](const Game& g) { EXPECT_FALSE(g.Cave.HasGoblinBed(1, 1)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Draw({"###", c.row, "###"});
    c.setup(game);
    G(0).SetPlantTask(c.task, 1, 1, c.plantType);
    const std::size_t logged = game.MessageLog.size();
    Update();
    const std::vector<std::string> said(game.MessageLog.begin() + static_cast<long>(logged),
                                        game.MessageLog.end());
    EXPECT_EQ(said, c.messages);
    const int spent = c.messages.empty() ? 0 : WorkEnergyCost;
    EXPECT_EQ(G(0).Energy, DefaultGoblinEnergy - spent);
    EXPECT_EQ(G(0).State, GoblinIdle);
    EXPECT_EQ(G(0).PlantType, -1);
    c.check(game);
  }
}

TEST_F(ColonyWork, UnwalkableTargetIsDropped) {
  Draw({"######", "#1..r#", "######"});
  Update();
  ASSERT_EQ(G(0).CurrentTask, TaskHarvest);
  game.Cave.Tiles[1][4].Walkable = false;
  Update();
  EXPECT_EQ(G(0).CurrentTask, TaskNone);
  EXPECT_EQ(Cell({G(0).TargetX, G(0).TargetY}), Cell({4, 1}));
  EXPECT_EQ(At(G(0)), Cell({1, 1}));
  // It decides anew at its next update: the plant is still the one to take.
  Update();
  EXPECT_EQ(G(0).CurrentTask, TaskHarvest);
}

// Regression: while the player was in the dungeon, a cave goblin judged its
// way by the level's rock at the same coordinates, and so dropped reachable
// jobs or kept unreachable ones. The cave's own ground decides.
TEST_F(ColonyWork, WayToAJobIsJudgedInTheCaveFromTheDungeonToo) {
  struct Case {
    bool caveOpen;
    std::vector<std::string> level;  // (4, 1) is the goblin's target
    bool keepsJob;
  };
  const Case cases[] = {
      {true, {"######", "#@..##", "######"}, true},
      {false, {"######", "#@...#", "######"}, false},
  };
  for (const Case& c : cases) {
    Draw({"######", "#1..r#", "######"});
    Update();
    ASSERT_EQ(G(0).CurrentTask, TaskHarvest);
    game.Cave.Tiles[1][4].Walkable = c.caveOpen;
    testing::PlayOnMap(game, c.level);
    Update();
    EXPECT_EQ(G(0).CurrentTask == TaskHarvest, c.keepsJob) << c.level[1];
    EXPECT_EQ(At(G(0)), Cell({c.keepsJob ? 2 : 1, 1})) << c.level[1];
    game.Location = LocationCave;
  }
}

// Regression: the player built the last glowstone while a goblin walked to
// place one; the goblin still placed it, and the stock stayed at 0: a
// glowstone from nothing. It now chooses again, without a word.
TEST_F(ColonyWork, AGlowstoneUsedUpOnTheWayIsNotPlaced) {
  // a: the goblin's target (the cell nearest the edge, first in scan order);
  // b: where the player builds the last glowstone meanwhile.
  const std::vector<std::string> map = {"#######", "#a....#", "#..1..#", "#....b#", "#######"};
  Draw(map);
  game.Player.Inventory.Items[ItemGlowstone] = 1;
  Update();
  ASSERT_EQ(G(0).CurrentTask, TaskPlaceGlowstone);
  const Cell target = Spot(map, 'a');
  ASSERT_EQ(Cell({G(0).TargetX, G(0).TargetY}), target);
  const Cell built = Spot(map, 'b');
  ASSERT_TRUE(game.Cave.InstallGlowstone(built.x, built.y));
  game.Player.Inventory.Items[ItemGlowstone] = 0;
  for (int step = 0; step < 4; ++step) Update();
  EXPECT_EQ(At(G(0)), target);
  EXPECT_FALSE(game.Cave.HasGlowstone(target.x, target.y));
  EXPECT_EQ(G(0).CurrentTask, TaskNone);
  EXPECT_EQ(G(0).Energy, DefaultGoblinEnergy);
  EXPECT_EQ(Said("Nib1 placed glowstone"), 0);
  EXPECT_EQ(game.Player.Inventory.ItemCount(ItemGlowstone), 0);
}

// Regression: goblins that chose the same cell each "built a bed!" there and
// paid for it, while one bed stood. The second chooses again, silently and
// at no cost.
TEST_F(ColonyWork, TwoGoblinsBuildingOnOneCellMakeOneBed) {
  Draw({"######", "#12..#", "######"});
  game.Player.Inventory.Items[ItemSticks] = 2 * BedSticks;
  game.Player.Inventory.Items[ItemTwigs] = 2 * BedTwigs;
  game.Player.Inventory.Items[ItemFiber] = 2 * BedFiber;
  G(1).X = 1;
  for (std::size_t i = 0; i < 2; ++i) G(i).SetTask(TaskBuildBed, 1, 1);
  Update();
  EXPECT_EQ(Said("Nib1 built a bed!"), 1);
  EXPECT_EQ(Said("Nib2 built a bed!"), 0);
  EXPECT_EQ(game.Player.Inventory.ItemCount(ItemSticks), BedSticks);
  EXPECT_EQ(game.Player.Inventory.ItemCount(ItemFiber), BedFiber);
  EXPECT_EQ(G(1).Energy, DefaultGoblinEnergy);
  EXPECT_EQ(G(1).CurrentTask, TaskBuildBed);
  EXPECT_EQ(Cell({G(1).TargetX, G(1).TargetY}), Cell({2, 1}));
}

// Regression: goblins that came home from the dungeon kept the level's
// coordinates and stood outside the cave for good. At home, a goblin off the
// cave's ground is put beside the stairs.
TEST_F(ColonyWork, GoblinsBackHomeStandInTheCave) {
  struct Case {
    const char* name;
    std::function<void(Game&, Goblin&)> bringHome;
  };
  const Case cases[] = {
      {"summoned, the player back in the cave",
       [](Game& g, Goblin& gob) {
         gob.IsSummoned = true;
         gob.IsOrbiting = true;
         g.Location = LocationDungeon;
         g.setLocation(LocationCave);
       }},
      {"rallied on a level",
       [](Game& g, Goblin& gob) {
         g.Dungeons[4] =
             testing::LevelFromMap(std::vector<std::string>(40, std::string(60, '.')), 4);
         g.Location = LocationDungeon;
         g.CurrentLevel = 4;
         gob.IsScattered = true;
         gob.ScatteredLevel = 4;
         g.Player.X = gob.X;
         g.Player.Y = gob.Y;
         g.checkRallyScatteredGoblin();
         g.Location = LocationCave;
       }},
      {"paused at home", [](Game&, Goblin& gob) { gob.Pause(); }},
      {"in the cave's wall",
       [](Game&, Goblin& gob) {
         gob.X = 0;
         gob.Y = 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Draw({"#######", "#.1...#", "#...<.#", "#######"});
    Goblin& g = G(0);
    g.X = 50;
    g.Y = 30;
    c.bringHome(game, g);
    Update();
    EXPECT_TRUE(game.Cave.IsWalkable(g.X, g.Y));
    // The nearest open cell to the stairs, the stairs themselves left clear.
    EXPECT_EQ(At(g), Cell({4, 1}));
  }
}

TEST_F(ColonyWork, BedsGoToTheFirstGoblinWithout) {
  Draw({"#######", "#B1B2B#", "#..3..#", "#######"});
  G(0).AssignBed(1, 1);
  game.autoAssignBed(G(1));
  EXPECT_EQ(Cell({G(1).AssignedBedX, G(1).AssignedBedY}), Cell({3, 1}));
  EXPECT_EQ(game.Messages.back(), "Nib2, who counts the drips assigned to bed");
  game.autoAssignBed(G(2));
  EXPECT_EQ(Cell({G(2).AssignedBedX, G(2).AssignedBedY}), Cell({5, 1}));
  const std::size_t logged = game.MessageLog.size();
  auto late = NewGoblin(2, 2, "Late, the Last");
  game.autoAssignBed(*late);
  EXPECT_FALSE(late->HasBed);
  EXPECT_EQ(game.MessageLog.size(), logged);
}

TEST_F(ColonyWork, PauseAndResume) {
  game.Goblins.clear();
  const int turn = game.Turn;
  game.toggleGoblinPause();
  EXPECT_EQ(game.Messages.back(), "No goblins to pause");

  Draw({"######", "#1.2r#", "######"});
  G(0).Pause();
  G(1).SetTask(TaskHarvest, 4, 1);
  game.toggleGoblinPause();
  EXPECT_EQ(game.Messages.back(), "Goblins paused");
  EXPECT_TRUE(G(0).IsPaused() && G(1).IsPaused());
  EXPECT_EQ(G(1).CurrentTask, TaskNone);
  // Paused goblins neither work nor rest, however long it has been.
  now += 10'000;
  Update();
  EXPECT_TRUE(G(0).IsPaused() && G(1).IsPaused());
  EXPECT_EQ(At(G(1)), Cell({3, 1}));
  game.toggleGoblinPause();
  EXPECT_EQ(game.Messages.back(), "Goblins resumed work");
  EXPECT_EQ(G(0).State, GoblinIdle);
  EXPECT_EQ(G(1).State, GoblinIdle);
  EXPECT_EQ(game.Turn, turn);
}

// Called by the horn, a goblin follows the player in the dungeon before
// anything else, even a rest that is due; at home it is a worker again.
TEST_F(ColonyWork, SummonedGoblinsFollowInTheDungeonOnly) {
  game.Goblins.clear();
  Goblin& g = *testing::PlayOnMap(game, {"############", "#@........a#", "############"})['a'];
  g.LastRestTime = 0;
  Update();
  EXPECT_LT(g.X, 10);
  EXPECT_EQ(g.LastRestTime, 0);
  EXPECT_NE(g.State, GoblinResting);
  game.Location = LocationCave;
  Update();
  EXPECT_EQ(g.State, GoblinResting);
  EXPECT_EQ(g.LastRestTime, now);
}

TEST_F(ColonyWork, PauseKeyTakesNoTurn) {
  Draw({"#####", "#1..#", "#####"});
  const int turn = game.Turn;
  game.HandleInput(U'P');
  EXPECT_EQ(game.Messages.back(), "Goblins paused");
  EXPECT_EQ(game.Turn, turn);
}

}  // namespace
}  // namespace tarnwick
