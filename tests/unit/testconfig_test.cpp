// Test presets and the scaling of sizes and counts.
#include "game/testconfig/testconfig.h"

#include <gtest/gtest.h>

#include "world/dungeon.h"

namespace tarnwick {
namespace {

// The installed preset is shared by the whole process, so each test here ends by clearing it.
// Otherwise a preset left behind would break GlobalPresetIsAbsentUntilInstalled, which expects a
// null pointer at its start.
class TestConfig : public ::testing::Test {
 protected:
  void TearDown() override { ClearTestModeForTests(); }
};

TEST_F(TestConfig, PresetsByName) {
  const struct {
    const char* name;
    bool active;
    const char* presetName;
    double time, space, magnitude;
    int maxLevel, crownMin, crownMax;
  } cases[] = {
      {"fast", true, "FAST(10x)", 0.1, 1.0, 1.0, 999, 25, 35},
      {"test", true, "TEST(10x)", 0.1, 0.5, 0.1, 20, 5, 7},
      {"ultra", true, "ULTRA(100x)", 0.01, 0.3, 0.05, 20, 5, 7},
      {"", false, "NORMAL", 1.0, 1.0, 1.0, 999, 25, 35},
      {"TEST", false, "NORMAL", 1.0, 1.0, 1.0, 999, 25, 35},  // names are exact
      {"bogus", false, "NORMAL", 1.0, 1.0, 1.0, 999, 25, 35},
  };
  // An empty or unknown name must give the full NORMAL set, so that a mistyped preset leaves
  // times, sizes and counts at a scale of 1.0.
  for (const auto& c : cases) {
    const TestMode mode = FromPreset(c.name);
    EXPECT_EQ(mode.Active, c.active) << c.name;
    EXPECT_EQ(mode.PresetName, c.presetName) << c.name;
    EXPECT_DOUBLE_EQ(mode.TimeScale, c.time) << c.name;
    EXPECT_DOUBLE_EQ(mode.SpaceScale, c.space) << c.name;
    EXPECT_DOUBLE_EQ(mode.MagnitudeScale, c.magnitude) << c.name;
    EXPECT_EQ(mode.MaxDungeonLvl, c.maxLevel) << c.name;
    EXPECT_EQ(mode.CrownLevelMin, c.crownMin) << c.name;
    EXPECT_EQ(mode.CrownLevelMax, c.crownMax) << c.name;
  }
}

TEST_F(TestConfig, WithCrownLevelSetsTheRangeOnTheSamePreset) {
  TestMode mode = NewTestMode();
  TestMode& same = mode.WithCrownLevel(3, 4);
  // Equal addresses prove that the call changes the mode in place and returns that same object, so
  // calls can be chained.
  EXPECT_EQ(&same, &mode);
  EXPECT_EQ(mode.CrownLevelMin, 3);
  EXPECT_EQ(mode.CrownLevelMax, 4);
}

TEST_F(TestConfig, GlobalPresetIsAbsentUntilInstalled) {
  EXPECT_EQ(GlobalTestMode(), nullptr);
  SetTestMode(NewUltraMode());
  // ASSERT ends the test here on a null pointer, which the next line would dereference.
  ASSERT_NE(GlobalTestMode(), nullptr);
  EXPECT_EQ(GlobalTestMode()->PresetName, "ULTRA(100x)");
}

TEST_F(TestConfig, ScalingTable) {
  // Products are cut to whole numbers, but a positive value never drops below 1: under test, 3
  // gives 1 for space (1.5) and 1 for magnitude (0.3). At 0 and below the two differ: space still
  // gives 1, while magnitude returns 0 and -4 unchanged.
  const struct {
    const char* preset;  // nullptr: no preset installed
    int value;
    int space;
    int magnitude;
  } cases[] = {
      {nullptr, 30, 30, 30}, {nullptr, 0, 0, 0},   {"bogus", 30, 30, 30}, {"test", 30, 15, 3},
      {"test", 20, 10, 2},   {"test", 3, 1, 1},    {"test", 1, 1, 1},     {"test", 0, 1, 0},
      {"test", -4, 1, -4},   {"ultra", 30, 9, 1},  {"ultra", 20, 6, 1},   {"ultra", 120, 36, 6},
      {"ultra", 60, 18, 3},  {"fast", 30, 30, 30}, {"test", 120, 60, 12},
  };
  for (const auto& c : cases) {
    // TearDown runs only after the whole loop, so each row clears the preset itself; a nullptr row
    // would otherwise be scaled by the row before it.
    ClearTestModeForTests();
    if (c.preset != nullptr) SetTestMode(FromPreset(c.preset));
    const char* label = c.preset != nullptr ? c.preset : "(none)";
    EXPECT_EQ(ApplyIntSpaceScale(c.value), c.space) << label << " " << c.value;
    EXPECT_EQ(ApplyIntMagnitudeScale(c.value), c.magnitude) << label << " " << c.value;
  }
}

TEST_F(TestConfig, DebugInfoOnlyForAnActivePreset) {
  EXPECT_EQ(GetDebugInfo(), "");
  SetTestMode(FromPreset("bogus"));
  // An installed but inactive mode must read the same as no mode at all.
  EXPECT_EQ(GetDebugInfo(), "");
  SetTestMode(FromPreset("test"));
  EXPECT_EQ(GetDebugInfo(), "TEST MODE TEST(10x) (time:0.10 space:0.50 mag:0.10 lvlcap:20)");
  SetTestMode(FromPreset("ultra"));
  EXPECT_EQ(GetDebugInfo(), "TEST MODE ULTRA(100x) (time:0.01 space:0.30 mag:0.05 lvlcap:20)");
}

}  // namespace
}  // namespace tarnwick
