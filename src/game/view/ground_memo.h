// The dungeon's bare ground as the map last drew it, one entry per map row of
// the screen, with what each row was drawn from. After a step most rows of a
// large view look just as before (only the player's light and the compass
// move), so a row drawn from the same ground kinds under the same light on the
// same background is copied as it was instead of being worked out cell by
// cell, and in a row that changed only the cells that changed are worked out
// again. A row is taken only when all it was drawn from is the same, so it
// never shows anything but what drawing would. Not saved.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "ui/cellgrid.h"

namespace tarnwick::view {

// A row of the level's fixed light: grid row y from column x on, under the
// fixed light of that generation. Neither the kinds of ground nor the fixed
// light change under a generation, so a row drawn from one is known to be the
// same as before without being read, but for the cells the player's light or
// the compass changed.
struct FixedRow {
  std::uint64_t generation = 0;  // 0: the row's light is not known from a fixed row
  int y = 0;
  int x = 0;
  bool operator==(const FixedRow&) const = default;
};

// Cells [first, end) of a row; empty when first == end.
struct CellSpan {
  std::size_t first = 0;
  std::size_t end = 0;
  bool Empty() const { return first >= end; }
};

// What one map row of bare ground is drawn from: each cell's kind of ground
// and light level, and the background under it all.
struct GroundRowInputs {
  int canvasBg = 0;
  std::span<const std::uint8_t> kinds;
  std::span<const int> levels;  // as many as kinds
  FixedRow fixed;               // the fixed row the levels are, but for `changed`
  CellSpan changed;             // where they may differ from it
};

class GroundRowMemo {
 public:
  // Whether the cells held were drawn from the same fixed row, as long and on
  // the same background as the inputs: only the cells the light changed since
  // need working out.
  bool OnFixedRow(const GroundRowInputs& in) const {
    return in.fixed.generation != 0 && in.fixed == fixed_ && in.canvasBg == canvasBg_ &&
           in.kinds.size() == cells_.size();
  }
  // Brings the cells held in line with the inputs, cellOf(kind, level) giving
  // a cell. On the same fixed row only the cells changed then or now are
  // worked out; otherwise, on a row as long on the same background, only
  // those whose kind or light differs; else every one.
  template <class CellOf>
  void Update(const GroundRowInputs& in, CellOf&& cellOf) {
    const std::size_t count = in.kinds.size();
    if (OnFixedRow(in)) {
      CellSpan redo = in.changed.Empty() ? changed_
                      : changed_.Empty() ? in.changed
                                         : CellSpan{std::min(changed_.first, in.changed.first),
                                                    std::max(changed_.end, in.changed.end)};
      redo.end = std::min(redo.end, count);
      for (std::size_t i = redo.first; i < redo.end; ++i) redoCell(in, i, cellOf);
      if (!redo.Empty()) renamed(redo);
    } else if (in.canvasBg != canvasBg_ || count != cells_.size()) {
      canvasBg_ = in.canvasBg;
      kinds_.assign(in.kinds.begin(), in.kinds.end());
      levels_.assign(in.levels.begin(), in.levels.end());
      cells_.resize(count);
      for (std::size_t i = 0; i < count; ++i) cells_[i] = cellOf(kinds_[i], levels_[i]);
      renamed(CellSpan{0, count});
      kept_.previous = 0;  // nothing like them before
    } else if (!std::ranges::equal(in.kinds, kinds_) || !std::ranges::equal(in.levels, levels_)) {
      CellSpan redone{count, 0};
      for (std::size_t i = 0; i < count; ++i) {
        if (in.kinds[i] == kinds_[i] && in.levels[i] == levels_[i]) continue;
        redoCell(in, i, cellOf);
        redone = CellSpan{std::min(redone.first, i), i + 1};
      }
      renamed(redone);
    }
    fixed_ = in.fixed;
    changed_ = in.changed;
  }
  std::span<const Cell> Cells() const { return cells_; }
  // The name of the cells held, and how they differ from those held before.
  const KeptCells& Kept() const { return kept_; }

 private:
  template <class CellOf>
  void redoCell(const GroundRowInputs& in, std::size_t i, CellOf& cellOf) {
    kinds_[i] = in.kinds[i];
    levels_[i] = in.levels[i];
    cells_[i] = cellOf(kinds_[i], levels_[i]);
  }

  // The cells held changed in `span`: they take a new name.
  void renamed(CellSpan span) {
    kept_ = KeptCells{NewKeptVersion(), kept_.version, static_cast<int>(span.first),
                      static_cast<int>(span.end)};
  }

  int canvasBg_ = 0;
  KeptCells kept_;
  FixedRow fixed_;    // the fixed row the cells were drawn from, if any
  CellSpan changed_;  // and where their light differed from it
  std::vector<std::uint8_t> kinds_;
  std::vector<int> levels_;
  std::vector<Cell> cells_;
};

// One entry per map row of the screen, from the top.
using GroundMemo = std::vector<GroundRowMemo>;

}  // namespace tarnwick::view
