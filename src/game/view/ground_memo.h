// The dungeon's bare ground as the map last drew it, one entry per map row of
// the screen, with what each row was drawn from. After a step most rows of a
// large view look just as before (only the player's light and the compass
// move), so a row drawn from the same ground kinds under the same light, at
// the same place on the same background, is copied as it was instead of being
// worked out cell by cell. A row is taken only when all it was drawn from is
// the same, so it never shows anything but what drawing would. Not saved.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "ui/cellgrid.h"

namespace tarnwick::view {

// The inputs of one map row of bare ground: grid columns firstX.. shown from
// screen column screenX, each with its kind of ground and light level.
struct GroundRowInputs {
  int screenX = 0;
  int firstX = 0;
  int canvasBg = 0;
  std::span<const std::uint8_t> kinds;
  std::span<const int> levels;  // as many as kinds
};

class GroundRowMemo {
 public:
  // The cells drawn from these inputs, when they are the ones held.
  bool Holds(const GroundRowInputs& in) const {
    return valid_ && in.screenX == screenX_ && in.firstX == firstX_ && in.canvasBg == canvasBg_ &&
           std::ranges::equal(in.kinds, kinds_) && std::ranges::equal(in.levels, levels_);
  }
  // Holds these inputs from now on; the caller fills the cells returned,
  // one for each kind.
  std::span<Cell> Take(const GroundRowInputs& in) {
    valid_ = true;
    screenX_ = in.screenX;
    firstX_ = in.firstX;
    canvasBg_ = in.canvasBg;
    kinds_.assign(in.kinds.begin(), in.kinds.end());
    levels_.assign(in.levels.begin(), in.levels.end());
    cells_.resize(in.kinds.size());
    return cells_;
  }
  std::span<const Cell> Cells() const { return cells_; }
  // Holds nothing: the row was drawn some other way.
  void Forget() { valid_ = false; }

 private:
  bool valid_ = false;
  int screenX_ = 0;
  int firstX_ = 0;
  int canvasBg_ = 0;
  std::vector<std::uint8_t> kinds_;
  std::vector<int> levels_;
  std::vector<Cell> cells_;
};

// One entry per map row of the screen, from the top.
using GroundMemo = std::vector<GroundRowMemo>;

}  // namespace tarnwick::view
