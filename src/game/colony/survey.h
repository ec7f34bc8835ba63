// A survey of the cave for the colony's pass: which cells hold a ripe plant,
// a thirsty plant, bare ground of each kind, or a structure, with running
// counts. Goblins act on every key press and sixty of them would otherwise
// each walk the whole cave several times; with the survey a goblin looks
// outward from where it stands and stops at the first cell the plain scans
// (tasks.h) would choose, and knows at once when there is nothing to find.
//
// The survey is taken once and then kept true by Refresh after every cell a
// goblin's work changes; the answers are exactly those of the plain scans.
#pragma once

#include <cstdint>
#include <vector>

#include "game/colony/tasks.h"
#include "world/cave.h"

namespace tarnwick {

class CaveSurvey {
 public:
  explicit CaveSurvey(const Cave& cave);

  // Reads the cell (x, y) of the cave anew.
  void Refresh(int x, int y);

  point NearestHarvestable(int fromX, int fromY) const;
  point NearestThirsty(int fromX, int fromY) const;
  point NearestSowable(int fromX, int fromY, TileType ground) const;
  point BestGlowstonePos();
  point BedBuildPos();

  TaskDecision Decide(int goblinX, int goblinY, const InventorySnapshot& inventory);

 private:
  enum : std::uint8_t {
    Ripe = 1,
    Thirsty = 2,
    Bare = 4,  // walkable, no plant
    Structure = 8,
    Glowstone = 16,
  };

  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  point cellOf(std::size_t i) const {
    return {static_cast<int>(i % static_cast<std::size_t>(width_)),
            static_cast<int>(i / static_cast<std::size_t>(width_))};
  }
  // Ground a bed or a glowstone can go on.
  bool free(std::size_t i) const { return (flags_[i] & (Bare | Structure)) == Bare; }
  int edgeScore(int x, int y) const;
  // The flags the cave gives the cell now.
  std::uint8_t read(int x, int y) const;
  // The flags of the ground and its plant alone.
  static std::uint8_t plantFlags(const Tile& tile);
  void count(std::size_t i, int sign);
  template <class Match>
  point nearest(int fromX, int fromY, Match match) const;

  // The building spots (survey_spots.cpp).
  void markGlowstoneSpacing();
  void findGlowstonePos();
  void findBedPos(std::size_t from);
  void spotsChanged(std::size_t i, std::uint8_t before);

  const Cave& cave_;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> flags_;
  std::vector<std::uint8_t> ground_;  // TileType of each cell
  int ripeCount_ = 0;
  int thirstyCount_ = 0;
  std::vector<int> bareByGround_;  // by TileType
  // The building spots depend only on the cave, not on the goblin. They are
  // found at the first question and then kept up to date cell by cell; only
  // a new glowstone, which moves the spacing, sends the search back to the
  // start.
  bool bedKnown_ = false;
  point bedPos_;
  bool spacingKnown_ = false;
  std::vector<std::uint8_t> tooClose_;  // within GlowstoneSpacing of a glowstone
  bool glowstoneKnown_ = false;
  point glowstonePos_;
  int glowstoneScore_ = -1;
};

}  // namespace tarnwick
