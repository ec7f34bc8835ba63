// The goblin record's own rules: construction, energy and rest, beds, names,
// lights, pausing and the column-first step.
#include "entities/goblin.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "entities/constants.h"
#include "world/clock.h"

namespace tarnwick {
namespace {

// Builds goblins through the factory functions, calls one or two methods on each and compares the
// fields afterwards. The fixture holds the clock at this moment for the length of each test, so
// rest times can be compared exactly. Most tests walk a table of cases and make a new goblin for
// each row, so no row inherits energy, bed or state from the one before.
constexpr std::int64_t kNow = 1'700'000'000;

class GoblinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock::SetForTests([] { return kNow; });
  }
  void TearDown() override { clock::SetForTests(nullptr); }
};

TEST_F(GoblinTest, ConstructorsSetTheDefaults) {
  struct Case {
    std::unique_ptr<Goblin> g;
    bool wild;
    int level;
    std::int64_t restFrequency;
    bool insomniac;
  };
  // The four ways of making a goblin differ only in the wild flag, the spawn level and the
  // insomniac's longer rest frequency of 600 against 180.
  Case cases[] = {
      {NewGoblin(3, 4, "Agatha, the Gentle"), false, 0, 180, false},
      {NewWildGoblin(3, 4, 17, "Agatha, the Gentle"), true, 17, 180, false},
      {NewInsomniaczWildGoblin(3, 4, 17, "Agatha, the Gentle"), true, 17, 600, true},
      {newGoblinBase(3, 4, "Agatha, the Gentle", true, 9), true, 9, 180, false},
  };
  for (const Case& c : cases) {
    const Goblin& g = *c.g;
    SCOPED_TRACE(c.level);
    EXPECT_EQ(g.X, 3);
    EXPECT_EQ(g.Y, 4);
    EXPECT_EQ(g.Name, "Agatha, the Gentle");
    EXPECT_EQ(g.Energy, 100);
    EXPECT_EQ(g.MaxEnergy, 100);
    EXPECT_EQ(g.State, GoblinIdle);
    EXPECT_EQ(g.LastRestTime, 0);
    EXPECT_EQ(g.RestFrequency, c.restFrequency);
    EXPECT_EQ(g.AssignedBedX, -1);
    EXPECT_EQ(g.AssignedBedY, -1);
    EXPECT_FALSE(g.HasBed);
    EXPECT_EQ(g.CurrentTask, TaskNone);
    EXPECT_EQ(g.TargetX, -1);
    EXPECT_EQ(g.TargetY, -1);
    EXPECT_EQ(g.PlantType, -1);
    EXPECT_EQ(g.IsWild, c.wild);
    EXPECT_FALSE(g.IsRecruited);
    EXPECT_EQ(g.SpawnLevel, c.level);
    EXPECT_EQ(g.LightSource, LightNone);
    EXPECT_FALSE(g.EquippedWeapon.has_value());
    EXPECT_FALSE(g.IsSummoned);
    EXPECT_FALSE(g.IsOrbiting);
    EXPECT_EQ(g.SummonTargetX, -1);
    EXPECT_EQ(g.SummonTargetY, -1);
    EXPECT_EQ(g.IsInsomniac, c.insomniac);
    EXPECT_FALSE(g.IsScattered);
    EXPECT_EQ(g.DesiredTrinket, 0);
    EXPECT_FALSE(g.DesireAssigned);
    EXPECT_EQ(g.ContentmentTurns, 0);
  }
}

TEST_F(GoblinTest, NewGoblinRestsAtItsFirstUpdate) {
  auto g = NewGoblin(0, 0, "Boyle");
  // A new goblin has LastRestTime 0, so measured from kNow it is long overdue even with full
  // energy.
  ASSERT_TRUE(g->NeedsRest(clock::Now()));
  g->Rest(clock::Now());
  // Energy was already at MaxEnergy, so the rest adds nothing but still records the time and the
  // state.
  EXPECT_EQ(g->Energy, 100);
  EXPECT_EQ(g->LastRestTime, kNow);
  EXPECT_EQ(g->State, GoblinResting);
  EXPECT_FALSE(g->NeedsRest(clock::Now()));
}

TEST_F(GoblinTest, NeedsRest) {
  struct Case {
    int energy;
    std::int64_t elapsed;
    bool needs;
  };
  // Either reason is enough: more than RestFrequency seconds since the last rest, or energy below
  // 20. Energy of exactly 20 doesn't count as low.
  const Case cases[] = {
      {100, 180, false},  // exactly the frequency is not yet overdue
      {100, 181, true},  {20, 0, false}, {19, 0, true}, {0, 10, true},
  };
  for (const Case& c : cases) {
    auto g = NewGoblin(0, 0, "Boyle");
    g->LastRestTime = kNow;
    g->Energy = c.energy;
    EXPECT_EQ(g->NeedsRest(kNow + c.elapsed), c.needs) << c.energy << " after " << c.elapsed;
  }
}

TEST_F(GoblinTest, RestAmountsAndCap) {
  struct Case {
    int energy;
    bool bed, content;
    int after;
  };
  // A rest gives 10, a bed 10 more and contentment 2 more, capped at MaxEnergy. With a bed the cap
  // is 150, so 145 + 22 stops there; without one 95 + 10 stops at 100. Negative energy is made up
  // first: -2 becomes 8.
  const Case cases[] = {
      {50, false, false, 60}, {50, false, true, 62},   {50, true, false, 70}, {50, true, true, 72},
      {145, true, true, 150}, {95, false, false, 100}, {-2, false, false, 8},
  };
  for (const Case& c : cases) {
    auto g = NewGoblin(0, 0, "Boyle");
    if (c.bed) g->AssignBed(1, 1);
    g->ContentmentTurns = c.content ? 3 : 0;
    // Set after AssignBed, so that the row starts from its own number whatever the bed changed.
    g->Energy = c.energy;
    g->Rest(clock::Now());
    EXPECT_EQ(g->Energy, c.after) << c.energy << (c.bed ? " bed" : "")
                                  << (c.content ? " content" : "");
  }
}

TEST_F(GoblinTest, WorkSpendsEnergyOnlyWhileAnyIsLeft) {
  struct Case {
    int energy, after;
    GoblinState state;
  };
  // Work costs 5 and doesn't stop at zero, so 3 becomes -2. At zero or below the call changes
  // neither energy nor state.
  const Case cases[] = {
      {100, 95, GoblinWorking}, {3, -2, GoblinWorking}, {0, 0, GoblinIdle}, {-2, -2, GoblinIdle}};
  for (const Case& c : cases) {
    auto g = NewGoblin(0, 0, "Boyle");
    g->Energy = c.energy;
    g->Work();
    EXPECT_EQ(g->Energy, c.after) << c.energy;
    EXPECT_EQ(g->State, c.state) << c.energy;
  }
}

TEST_F(GoblinTest, AssignBed) {
  auto g = NewGoblin(0, 0, "Boyle");
  g->MaxEnergy = 200;  // an earlier bonus is replaced, not added to
  g->AssignBed(6, 2);
  EXPECT_TRUE(g->HasBed);
  EXPECT_EQ(g->AssignedBedX, 6);
  EXPECT_EQ(g->AssignedBedY, 2);
  // A bed lengthens the time between rests from 180 to 300.
  EXPECT_EQ(g->RestFrequency, 300);
  EXPECT_EQ(g->MaxEnergy, 150);

  auto insomniac = NewInsomniaczWildGoblin(0, 0, 4, "Boyle");
  insomniac->AssignBed(1, 1);
  // The insomniac's 600 is already longer than a bed's 300 and must not be cut down to it; the
  // higher energy cap still applies.
  EXPECT_EQ(insomniac->RestFrequency, 600);
  EXPECT_EQ(insomniac->MaxEnergy, 150);
}

TEST_F(GoblinTest, ShortName) {
  // The short name ends at the first comma. A name without one is returned whole, and an empty
  // name stays empty.
  const std::pair<const char*, const char*> cases[] = {
      {"Agatha, the Gentle Shepherd of Cave Moss", "Agatha"},
      {"Gertrude, wreathed in flaming bones, feathers, and ash", "Gertrude"},
      {"Mortimer", "Mortimer"},
      {"", ""},
  };
  for (const auto& [name, shortName] : cases) {
    EXPECT_EQ(NewGoblin(0, 0, name)->ShortName(), shortName);
  }
}

TEST_F(GoblinTest, LightRadius) {
  const std::pair<LightSource, int> cases[] = {{LightNone, 0}, {LightTorch, 4}, {LightLantern, 5}};
  for (const auto& [light, radius] : cases) {
    auto g = NewGoblin(0, 0, "Boyle");
    g->LightSource = light;
    EXPECT_EQ(g->GetLightRadius(), radius) << light;
  }
}

TEST_F(GoblinTest, PauseDropsTheErrandAndResumeOnlyWakesPaused) {
  auto g = NewGoblin(0, 0, "Boyle");
  g->SetPlantTask(TaskPlant, 4, 5, PlantMoss);
  g->Pause();
  EXPECT_TRUE(g->IsPaused());
  EXPECT_EQ(g->CurrentTask, TaskNone);
  EXPECT_EQ(g->TargetX, -1);
  EXPECT_EQ(g->TargetY, -1);
  // Pausing clears the task and its target but leaves the plant type as it was.
  EXPECT_EQ(g->PlantType, PlantMoss);
  g->Resume();
  EXPECT_EQ(g->State, GoblinIdle);

  // A Resume that set the idle state without looking at the current one would pass the check above
  // and fail here.
  g->MoveTo(3, 0);
  ASSERT_EQ(g->State, GoblinMoving);
  g->Resume();
  EXPECT_EQ(g->State, GoblinMoving);
}

TEST_F(GoblinTest, RecruitKeepsTheRecruitedMark) {
  auto g = NewWildGoblin(0, 0, 6, "Boyle");
  g->Recruit();
  EXPECT_FALSE(g->IsWild);
  EXPECT_TRUE(g->IsRecruited);
  // The level where the goblin was found survives recruiting.
  EXPECT_EQ(g->SpawnLevel, 6);
}

// Each case lists the cells the goblin must stand on after each step.
TEST_F(GoblinTest, MoveToClosesTheColumnFirst) {
  struct Case {
    int fromX, fromY, toX, toY;
    std::vector<std::pair<int, int>> path;
  };
  const Case cases[] = {
      {0, 0, 2, 1, {{1, 0}, {2, 0}, {2, 1}}},
      {3, 3, 1, 1, {{2, 3}, {1, 3}, {1, 2}, {1, 1}}},
      {5, 5, 5, 3, {{5, 4}, {5, 3}}},
  };
  for (const Case& c : cases) {
    auto g = NewGoblin(c.fromX, c.fromY, "Boyle");
    for (const auto& [x, y] : c.path) {
      // Each call moves one cell at most, so the same target is given again for every cell of the
      // path. From 3,3 to 1,1 that means two steps in x, then two in y.
      g->MoveTo(c.toX, c.toY);
      EXPECT_TRUE(g->IsAt(x, y)) << "expected " << x << "," << y << " got " << g->X << "," << g->Y;
      EXPECT_EQ(g->State, GoblinMoving);
    }
  }
  auto g = NewGoblin(2, 2, "Boyle");
  g->MoveTo(2, 2);
  EXPECT_TRUE(g->IsAt(2, 2));
  EXPECT_EQ(g->State, GoblinIdle);  // already there: not a step
}

}  // namespace
}  // namespace tarnwick
