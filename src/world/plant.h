// A plant growing on a cave cell. Plants grow by the wall clock, not by turns:
// each pass of the game hands the current time to Update, and the seconds that
// passed since the last pass count as growth, slowed or sped by the season and
// by geothermal vents. A plant that needs water gains nothing until watered.
#pragma once

#include <cstdint>

#include "world/constants.h"
#include "world/record.h"

namespace tarnwick {

struct Plant {
  PlantType Type = PlantMushroom;
  // Whole seconds of weighted growth so far; only shown, never used to decide.
  std::int64_t Age = 0;
  // Grown and ready to harvest; never cleared again.
  bool GrowthDone = false;
  bool Watered = false;
  // Seconds since the epoch at sowing, moved to the moment of watering.
  std::int64_t PlantedAt = 0;
  bool Fertilized = false;
  // Seconds of growth weighted by the growth factor.
  double GrowthAccumulated = 0.0;
  // Clock reading of the last update; 0 means never updated (count from PlantedAt).
  std::int64_t LastUpdatedAt = 0;

  // Starts growth afresh at currentTime the first time; later waterings change nothing.
  void Water(std::int64_t currentTime);
  void Fertilize();
  // One growth step. seasonModifier divides the elapsed seconds: below 1.0 the
  // plant grows faster, above 1.0 slower.
  void Update(std::int64_t currentTime, double seasonModifier);

  // Glyph and colour of the current stage: the kind's own once grown, a red
  // question mark while thirsty, a dim dot while growing.
  char32_t Rune() const;
  int Color() const;

  // Seconds of growth this plant needs: its kind's growth time, halved
  // (halves rounded away from zero) when fertilized.
  std::int64_t NeededGrowth() const;

  bool operator==(const Plant&) const = default;

  TARNWICK_RECORD(Plant, TARNWICK_FIELD(Type), TARNWICK_FIELD(Age), TARNWICK_FIELD(GrowthDone),
                  TARNWICK_FIELD(Watered), TARNWICK_FIELD(PlantedAt), TARNWICK_FIELD(Fertilized),
                  TARNWICK_FIELD(GrowthAccumulated), TARNWICK_FIELD(LastUpdatedAt))
};

// A freshly sown plant: dry, ungrown, with its clocks at currentTime.
Plant NewPlant(PlantType plantType, std::int64_t currentTime);

}  // namespace tarnwick
