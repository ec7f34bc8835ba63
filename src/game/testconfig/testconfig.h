// Test presets: a smaller world with fewer things in it and a capped depth,
// so that a whole game can be played through quickly. One preset may be
// installed for the whole process at start-up; everything that decides a size
// or a count reads that global one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "world/record.h"

namespace tarnwick {

struct TestMode {
  bool Active = false;
  std::string PresetName;
  double TimeScale = 1.0;  // shown on the debug line only
  double SpaceScale = 1.0;
  double MagnitudeScale = 1.0;
  int MaxDungeonLvl = 999;
  int CrownLevelMin = 25;
  int CrownLevelMax = 35;

  // Sets the range the Bellowous Horn's level is drawn from; gives the same preset.
  TestMode& WithCrownLevel(int min, int max);

  TARNWICK_RECORD(TestMode, TARNWICK_FIELD(Active), TARNWICK_FIELD(PresetName),
                  TARNWICK_FIELD(TimeScale), TARNWICK_FIELD(SpaceScale),
                  TARNWICK_FIELD(MagnitudeScale), TARNWICK_FIELD(MaxDungeonLvl),
                  TARNWICK_FIELD(CrownLevelMin), TARNWICK_FIELD(CrownLevelMax))
};

TestMode NewFastMode();
TestMode NewTestMode();
TestMode NewUltraMode();
TestMode NewNormalMode();

// "fast", "test" or "ultra" (exactly, lower case); any other name gives the
// inactive NORMAL preset.
TestMode FromPreset(std::string_view name);

// Installs the process-wide preset.
void SetTestMode(const TestMode& preset);
// The process-wide preset, or nullptr while none is installed.
const TestMode* GlobalTestMode();
// Only tests uninstall the preset again; the game never does.
void ClearTestModeForTests();

// Sizes: scaled by SpaceScale under an active preset, never below 1.
int ApplyIntSpaceScale(int value);
// Counts: scaled by MagnitudeScale under an active preset; a positive count
// never drops to 0.
int ApplyIntMagnitudeScale(int value);

// The debug line of the play view, empty unless the preset is active.
std::string GetDebugInfo();
// Its fields, each to be shown whole or not at all: the preset's name, then
// each of its scales ("time:0.10"); none unless the preset is active.
std::vector<std::string> GetDebugFields();

}  // namespace tarnwick
