/*
 * Builds the presets as plain values and scales sizes and counts by the one installed. A preset
 * changes nothing until SetTestMode copies it into the slot behind globalPreset. The scaling and
 * debug functions read that slot afresh on each call, so a number scaled before the install keeps
 * its full size.
 */
#include "game/testconfig/testconfig.h"

#include <cstdio>
#include <optional>

namespace tarnwick {
namespace {

// Set once at start-up, before the screen opens, and read everywhere after.
std::optional<TestMode>& globalPreset() {
  static std::optional<TestMode> preset;
  return preset;
}

TestMode makePreset(bool active, const char* name, double time, double space, double magnitude,
                    int maxLevel, int crownMin, int crownMax) {
  TestMode mode;
  mode.Active = active;
  mode.PresetName = name;
  mode.TimeScale = time;
  mode.SpaceScale = space;
  mode.MagnitudeScale = magnitude;
  mode.MaxDungeonLvl = maxLevel;
  mode.CrownLevelMin = crownMin;
  mode.CrownLevelMax = crownMax;
  return mode;
}

// An installed but inactive preset, such as NORMAL, counts as none here, though GlobalTestMode
// still returns it.
const TestMode* activePreset() {
  const TestMode* preset = GlobalTestMode();
  return preset != nullptr && preset->Active ? preset : nullptr;
}

}  // namespace

TestMode& TestMode::WithCrownLevel(int min, int max) {
  CrownLevelMin = min;
  CrownLevelMax = max;
  return *this;
}

TestMode NewFastMode() {
  return makePreset(true, "FAST(10x)", 0.1, 1.0, 1.0, 999, 25, 35);
}
TestMode NewTestMode() {
  return makePreset(true, "TEST(10x)", 0.1, 0.5, 0.1, 20, 5, 7);
}
TestMode NewUltraMode() {
  return makePreset(true, "ULTRA(100x)", 0.01, 0.3, 0.05, 20, 5, 7);
}
TestMode NewNormalMode() {
  return makePreset(false, "NORMAL", 1.0, 1.0, 1.0, 999, 25, 35);
}

TestMode FromPreset(std::string_view name) {
  if (name == "fast") return NewFastMode();
  if (name == "test") return NewTestMode();
  if (name == "ultra") return NewUltraMode();
  return NewNormalMode();
}

void SetTestMode(const TestMode& preset) {
  globalPreset() = preset;
}

// The pointer leads into the slot itself: a later SetTestMode changes what it shows, and
// ClearTestModeForTests leaves it dangling, so fetch it anew rather than keep it.
const TestMode* GlobalTestMode() {
  const auto& preset = globalPreset();
  return preset ? &*preset : nullptr;
}

void ClearTestModeForTests() {
  globalPreset().reset();
}

// The fraction is cut off, not rounded: at 0.5, 25 gives 12. Under an active preset zero and
// negative sizes also become 1; without one they come back unchanged.
int ApplyIntSpaceScale(int value) {
  const TestMode* preset = activePreset();
  if (preset == nullptr) return value;
  const double scaled = static_cast<double>(value) * preset->SpaceScale;
  if (scaled < 1.0) return 1;
  return static_cast<int>(scaled);
}

int ApplyIntMagnitudeScale(int value) {
  const TestMode* preset = activePreset();
  if (preset == nullptr) return value;
  const double scaled = static_cast<double>(value) * preset->MagnitudeScale;
  // At 0.1, 25 gives 2, while 5 gives 0.5 and so reaches the next test, which makes it 1.
  if (scaled >= 1.0) return static_cast<int>(scaled);
  // A positive count never vanishes; a zero or negative one is left alone.
  if (scaled > 0.0) return 1;
  return value;
}

std::vector<std::string> GetDebugFields() {
  const TestMode* preset = activePreset();
  if (preset == nullptr) return {};
  auto scale = [](const char* name, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s:%.2f", name, value);
    return std::string(buffer);
  };
  return {"TEST MODE " + preset->PresetName, scale("time", preset->TimeScale),
          scale("space", preset->SpaceScale), scale("mag", preset->MagnitudeScale),
          "lvlcap:" + std::to_string(preset->MaxDungeonLvl)};
}

// The first field stands before the bracket and the rest inside it: "TEST MODE TEST(10x)
// (time:0.10 space:0.50 mag:0.10 lvlcap:20)".
std::string GetDebugInfo() {
  const std::vector<std::string> fields = GetDebugFields();
  if (fields.empty()) return "";
  std::string line = fields[0] + " (";
  for (std::size_t i = 1; i < fields.size(); ++i) line += (i > 1 ? " " : "") + fields[i];
  return line + ")";
}

}  // namespace tarnwick
