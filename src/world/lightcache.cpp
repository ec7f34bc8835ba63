/*
 * Keeps one viewer's light levels in a flat row-by-row rectangle, where a cell holds either a
 * level or kAbsent and a running count tells how many hold one. Storing goes through Cover, which
 * lays the rectangle out or widens it before a cell is indexed. LightCache adds the viewer:
 * callers test ShouldInvalidate, then call Invalidate before storing levels for a new one.
 */
#include "world/lightcache.h"

#include <algorithm>

namespace tarnwick {

void LightLevels::Cover(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  // Two opposite corners are enough, since the covered area is itself a rectangle.
  if (covers(x, y) && covers(x + width - 1, y + height - 1)) return;
  if (count_ == 0) {
    // Nothing stored to keep: the room is laid out afresh, reused.
    x0_ = x;
    y0_ = y;
    width_ = width;
    height_ = height;
    levels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kAbsent);
    return;
  }
  // The new rectangle bounds both old and asked: columns 2..5, rows 3..4 grown by cell (7, 1)
  // become columns 2..7, rows 1..4, and old row 3 then starts at 2 * 6 + 0 = 12.
  const int left = width_ == 0 ? x : std::min(x, x0_);
  const int top = height_ == 0 ? y : std::min(y, y0_);
  const int right = width_ == 0 ? x + width : std::max(x + width, x0_ + width_);
  const int bottom = height_ == 0 ? y + height : std::max(y + height, y0_ + height_);
  std::vector<std::int32_t> grown(
      static_cast<std::size_t>(right - left) * static_cast<std::size_t>(bottom - top), kAbsent);
  for (int row = y0_; row < y0_ + height_ && count_ > 0; ++row) {
    const auto from = levels_.begin() + static_cast<std::ptrdiff_t>(index(x0_, row));
    const auto to = static_cast<std::size_t>(row - top) * static_cast<std::size_t>(right - left) +
                    static_cast<std::size_t>(x0_ - left);
    std::copy(from, from + width_, grown.begin() + static_cast<std::ptrdiff_t>(to));
  }
  // Bounds change only after the copy, because index() reads the old ones while rows are moved.
  levels_ = std::move(grown);
  x0_ = left;
  y0_ = top;
  width_ = right - left;
  height_ = bottom - top;
}

void LightLevels::Set(int x, int y, int level) {
  if (!covers(x, y)) Cover(x, y, 1, 1);
  // Taken after Cover, which may replace the array.
  std::int32_t& cell = levels_[index(x, y)];
  if (cell == kAbsent) ++count_;
  cell = level;
}

bool LightLevels::ReadRow(int x, int y, int count, int* out) const {
  if (count <= 0) return true;
  if (!covers(x, y) || !covers(x + count - 1, y)) return false;
  const std::int32_t* from = &levels_[index(x, y)];
  for (int i = 0; i < count; ++i) {
    if (from[i] == kAbsent) return false;
    out[i] = from[i];
  }
  return true;
}

void LightLevels::MergeRow(int x, int y, int count, const int* fresh, int* out) {
  if (count <= 0) return;
  Cover(x, y, count, 1);
  std::int32_t* cells = &levels_[index(x, y)];
  for (int i = 0; i < count; ++i) {
    // A level already stored wins over the fresh one.
    if (cells[i] == kAbsent) {
      cells[i] = fresh[i];
      ++count_;
    }
    out[i] = cells[i];
  }
}

void LightLevels::Replace(int x, int y, int width, int height, const std::vector<int>& levels) {
  x0_ = x;
  y0_ = y;
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  levels_.assign(levels.begin(),
                 levels.begin() + static_cast<std::ptrdiff_t>(std::min(cells, levels.size())));
  // None of the levels given is absent: only cells they fall short of are.
  count_ = levels_.size();
  // For 3 by 2 cells and 4 levels, the last two cells become absent and the count stays 4.
  levels_.resize(cells, kAbsent);
}

// The room is kept but covers nothing: the next levels stored lay it out again.
void LightLevels::Clear() {
  // Old numbers stay in the array, but covers() fails at width 0 and the next Cover overwrites
  // them.
  x0_ = y0_ = width_ = height_ = 0;
  count_ = 0;
}

void LightLevels::Release() {
  *this = LightLevels{};
}

bool LightLevels::operator==(const LightLevels& other) const {
  // With equal counts, checking this side's levels suffices: the other can hold no extra cell.
  if (count_ != other.count_) return false;
  for (int y = y0_; y < y0_ + height_; ++y) {
    for (int x = x0_; x < x0_ + width_; ++x) {
      const int level = levels_[index(x, y)];
      if (level != kAbsent && other.Get(x, y) != level) return false;
    }
  }
  return true;
}

LightCache NewLightCache() {
  return LightCache{};
}

bool LightCache::ShouldInvalidate(int newPlayerX, int newPlayerY, int newRadius,
                                  bool newCompass) const {
  // A new cache has -1 for cell and radius, so the first viewer on the grid never matches it.
  return newPlayerX != playerX || newPlayerY != playerY || newRadius != radius ||
         newCompass != compass;
}

void LightCache::Invalidate(int newPlayerX, int newPlayerY, int newRadius, bool newCompass) {
  // The fixed light stays, as it does not depend on the viewer; Release drops it too.
  cache.Clear();
  playerX = newPlayerX;
  playerY = newPlayerY;
  radius = newRadius;
  compass = newCompass;
}

void LightCache::Release() {
  *this = NewLightCache();
}

}  // namespace tarnwick
