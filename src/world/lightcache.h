// Light levels already worked out for one viewer. Light depends on where the
// player stands, how far their light reaches and, in the dungeon, whether they
// carry the compass that shows the stairs, so the cached levels belong to one
// player cell, radius and compass; a change of any of them starts afresh.
// The cache is never saved: a loaded game builds new ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace tarnwick {

// Light levels by cell, held flat over a rectangle of the grid that grows to
// take in every cell stored; cells never stored hold no level.
class LightLevels {
 public:
  std::optional<int> Get(int x, int y) const {
    if (!covers(x, y)) return std::nullopt;
    const int level = levels_[index(x, y)];
    if (level == kAbsent) return std::nullopt;
    return level;
  }
  void Set(int x, int y, int level);
  // Makes room for every cell of the rectangle at once, so that a whole view
  // can be stored without the table growing cell by cell.
  void Cover(int x, int y, int width, int height);
  // Copies the stored levels of `count` cells of row y from column x into
  // `out`; false (with `out` partly written) when any of them holds none.
  bool ReadRow(int x, int y, int count, int* out) const;
  // For `count` cells of row y from column x: a cell holding no level takes
  // the fresh one; `out` gets every cell's stored level.
  void MergeRow(int x, int y, int count, const int* fresh, int* out);
  // Forgets every level and holds those of the rectangle instead, given row
  // by row (none of them absent).
  void Replace(int x, int y, int width, int height, const std::vector<int>& levels);
  // Forgets every level, keeping the room for the next viewer's.
  void Clear();
  // Forgets every level and gives the room back.
  void Release();
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  // Equal when the same cells hold the same levels, however the room is laid out.
  bool operator==(const LightLevels& other) const;

 private:
  static constexpr int kAbsent = INT32_MIN;

  bool covers(int x, int y) const {
    return x >= x0_ && y >= y0_ && x < x0_ + width_ && y < y0_ + height_;
  }
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y - y0_) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x - x0_);
  }

  int x0_ = 0;
  int y0_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::size_t count_ = 0;
  std::vector<std::int32_t> levels_;
};

// What never changes on a dungeon level between steps: where its walls and
// stairs are and how far its fixed lights reach. Worked out once for the
// level being shown. A level's ground is made once and never changes after,
// so each frame only checks that the grid is still the one it was worked out
// from (same size, same rows where they lay) and the fixed lights the same;
// code that changes the ground of a level already shown says so with
// Dungeon::ReinitializeLightCache.
struct FixedLight {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> walls;  // 1 where a wall stands, row by row
  // The ground of each cell, row by row, for the map to draw from without
  // reading the level's large tiles: its kind, or one of the codes below.
  std::vector<std::uint8_t> ground;
  static constexpr std::uint8_t kGroundUnknown = 0xFE;    // no kind the game knows
  static constexpr std::uint8_t kGroundWithPlant = 0xFF;  // ask the tile itself
  std::map<int, std::map<int, int>> lights;               // the fixed lights it was made from
  std::vector<std::int32_t> levels;                       // the best level the fixed lights give
  std::vector<std::pair<int, int>> stairs;                // every stairs cell, up or down
  // Each row of the grid it was worked out from: where its tiles lay, and
  // how many there were.
  std::vector<std::pair<const void*, std::size_t>> rows;
  // Set anew each time it is worked out, never 0 once it was: what is cut from
  // it can be known by this number alone.
  std::uint64_t generation = 0;
};

struct LightCache {
  LightLevels cache;  // cell -> level
  int playerX = -1;
  int playerY = -1;
  int radius = -1;
  bool compass = false;
  // The dungeon's unchanging light, kept only while its level is shown.
  FixedLight fixed;

  // True when the stored levels were computed for another viewer.
  // The cave has no compass light, so its callers leave newCompass unset.
  bool ShouldInvalidate(int newPlayerX, int newPlayerY, int newRadius,
                        bool newCompass = false) const;
  // Forgets every level and remembers the viewer they will belong to.
  void Invalidate(int newPlayerX, int newPlayerY, int newRadius, bool newCompass = false);
  // The stored level of a cell, absent when none was stored.
  std::optional<int> Get(int x, int y) const { return cache.Get(x, y); }
  void Set(int x, int y, int value) { cache.Set(x, y, value); }
  // Forgets everything and gives the memory back, as for a level the player
  // has left: the next frame shown there starts afresh.
  void Release();
};

// An empty cache that belongs to no viewer yet.
LightCache NewLightCache();

}  // namespace tarnwick
