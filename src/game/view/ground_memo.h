// The dungeon's bare ground as the map last drew it, one entry per map row of
// the screen, with what each row was drawn from. After a step most rows of a
// large view look just as before (only the player's light and the compass
// move), so a row drawn from the same ground kinds under the same light on the
// same background is copied as it was instead of being worked out cell by
// cell. A row is taken only when all it was drawn from is the same, so it
// never shows anything but what drawing would. Not saved.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "ui/cellgrid.h"

namespace tarnwick::view {

// What one map row of bare ground is drawn from: each cell's kind of ground
// and light level, and the background under it all.
struct GroundRowInputs {
  int canvasBg = 0;
  std::span<const std::uint8_t> kinds;
  std::span<const int> levels;  // as many as kinds
};

class GroundRowMemo {
 public:
  // Whether the cells held were drawn from these inputs.
  bool Holds(const GroundRowInputs& in) const {
    return in.canvasBg == canvasBg_ && std::ranges::equal(in.kinds, kinds_) &&
           std::ranges::equal(in.levels, levels_);
  }
  // Holds these inputs from now on; the caller fills the cells returned,
  // one for each kind.
  std::span<Cell> Take(const GroundRowInputs& in) {
    canvasBg_ = in.canvasBg;
    kinds_.assign(in.kinds.begin(), in.kinds.end());
    levels_.assign(in.levels.begin(), in.levels.end());
    cells_.resize(in.kinds.size());
    return cells_;
  }
  std::span<const Cell> Cells() const { return cells_; }

 private:
  int canvasBg_ = 0;
  std::vector<std::uint8_t> kinds_;
  std::vector<int> levels_;
  std::vector<Cell> cells_;
};

// One entry per map row of the screen, from the top.
using GroundMemo = std::vector<GroundRowMemo>;

}  // namespace tarnwick::view
