// The colony's survey of the cave; see survey.h.
#include "game/colony/survey.h"

#include <algorithm>
#include <cstdlib>

#include "world/plant_data.h"

namespace tarnwick {
namespace {

// Ground kinds outside the catalogue (a damaged save) are kept under this
// mark, which no plant asks for.
constexpr int UnknownGround = 255;

int groundMark(TileType type) {
  const int t = static_cast<int>(type);
  return t >= 0 && t < UnknownGround ? t : UnknownGround;
}

}  // namespace

CaveSurvey::CaveSurvey(const Cave& cave)
    : cave_(cave),
      width_(std::max(cave.Width, 0)),
      height_(std::max(cave.Height, 0)),
      flags_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0),
      ground_(flags_.size(), UnknownGround),
      bareByGround_(UnknownGround + 1, 0) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Tile* tile = cave_.GetTile(x, y);
      if (tile == nullptr) continue;
      const std::size_t i = index(x, y);
      flags_[i] = plantFlags(*tile);
      if (tile->Type == TileStairsUp) flags_[i] |= Structure;
      ground_[i] = static_cast<std::uint8_t>(groundMark(tile->Type));
    }
  }
  // The structure layers are walked entry by entry rather than asked cell by
  // cell: they are sparse, and a lookup per cell and layer would cost more
  // than all the rest of the survey.
  auto mark = [this](int x, int y, std::uint8_t bits) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) flags_[index(x, y)] |= bits;
  };
  for (const CaveLayer<bool>* layer : {&cave.WaterSprings, &cave.Irrigation, &cave.GoblinBeds}) {
    for (const auto& [y, row] : *layer) {
      for (const auto& [x, set] : row) {
        if (set) mark(x, y, Structure);
      }
    }
  }
  for (const auto& [y, row] : cave.Glowstones) {
    for (const auto& [x, set] : row) {
      if (set) mark(x, y, Structure | Glowstone);
    }
  }
  for (const auto& [y, row] : cave.GoblinNests) {
    for (const auto& entry : row) mark(entry.first, y, Structure);
  }
  // Nothing is built on the stairs or the well either.
  mark(cave.WellX, cave.WellY, Structure);
  for (std::size_t i = 0; i < flags_.size(); ++i) count(i, +1);
}

std::uint8_t CaveSurvey::plantFlags(const Tile& tile) {
  std::uint8_t f = 0;
  if (isHarvestable(tile)) f |= Ripe;
  if (isThirsty(tile)) f |= Thirsty;
  if (tile.Walkable && !tile.Plant.has_value()) f |= Bare;
  return f;
}

std::uint8_t CaveSurvey::read(int x, int y) const {
  const Tile* tile = cave_.GetTile(x, y);
  if (tile == nullptr) return 0;
  std::uint8_t f = plantFlags(*tile);
  if (cave_.hasStructure(x, y) || cave_.HasLandmark(x, y)) f |= Structure;
  if (cave_.HasGlowstone(x, y)) f |= Glowstone;
  return f;
}

void CaveSurvey::count(std::size_t i, int sign) {
  if (flags_[i] & Ripe) ripeCount_ += sign;
  if (flags_[i] & Thirsty) thirstyCount_ += sign;
  if (flags_[i] & Bare) bareByGround_[ground_[i]] += sign;
}

void CaveSurvey::Refresh(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const std::size_t i = index(x, y);
  count(i, -1);
  const std::uint8_t before = flags_[i];
  flags_[i] = read(x, y);
  if (const Tile* tile = cave_.GetTile(x, y)) {
    ground_[i] = static_cast<std::uint8_t>(groundMark(tile->Type));
  }
  count(i, +1);
  spotsChanged(i, before);
}

// The plain scan's answer without the plain scan: the first match in scan
// order within NearEnoughDistance, else the nearest match, the first in scan
// order among equals. The near diamond is read row by row; beyond it each
// ring of equal distance is read from its top row down, left cell first, so
// the first match met is the one the row-by-row scan would keep.
template <class Match>
point CaveSurvey::nearest(int fromX, int fromY, Match match) const {
  for (int y = std::max(fromY - NearEnoughDistance, 0);
       y <= std::min(fromY + NearEnoughDistance, height_ - 1); ++y) {
    const int reach = NearEnoughDistance - std::abs(y - fromY);
    for (int x = std::max(fromX - reach, 0); x <= std::min(fromX + reach, width_ - 1); ++x) {
      if (match(index(x, y))) return {x, y};
    }
  }
  // The farthest cell of the grid bounds the rings; cells at the search
  // bound or beyond are never chosen.
  const int farX = std::max(std::abs(fromX), std::abs(fromX - (width_ - 1)));
  const int farY = std::max(std::abs(fromY), std::abs(fromY - (height_ - 1)));
  const int last = std::min(farX + farY, MaxSearchDistance - 1);
  const int nearX = fromX < 0 ? -fromX : (fromX >= width_ ? fromX - (width_ - 1) : 0);
  const int nearY = fromY < 0 ? -fromY : (fromY >= height_ ? fromY - (height_ - 1) : 0);
  for (int d = std::max(NearEnoughDistance + 1, nearX + nearY); d <= last; ++d) {
    for (int y = std::max(fromY - d, 0); y <= std::min(fromY + d, height_ - 1); ++y) {
      const int reach = d - std::abs(y - fromY);
      const int left = fromX - reach;
      if (left >= 0 && left < width_ && match(index(left, y))) return {left, y};
      const int right = fromX + reach;
      if (reach > 0 && right >= 0 && right < width_ && match(index(right, y))) return {right, y};
    }
  }
  return {};
}

point CaveSurvey::NearestHarvestable(int fromX, int fromY) const {
  if (ripeCount_ == 0) return {};
  return nearest(fromX, fromY, [this](std::size_t i) { return (flags_[i] & Ripe) != 0; });
}

point CaveSurvey::NearestThirsty(int fromX, int fromY) const {
  if (thirstyCount_ == 0) return {};
  return nearest(fromX, fromY, [this](std::size_t i) { return (flags_[i] & Thirsty) != 0; });
}

point CaveSurvey::NearestSowable(int fromX, int fromY, TileType ground) const {
  const int mark = groundMark(ground);
  if (mark == UnknownGround || bareByGround_[static_cast<std::size_t>(mark)] == 0) return {};
  return nearest(fromX, fromY, [this, mark](std::size_t i) {
    return (flags_[i] & Bare) != 0 && ground_[i] == mark;
  });
}

TaskDecision CaveSurvey::Decide(int goblinX, int goblinY, const InventorySnapshot& inventory) {
  if (const point p = NearestHarvestable(goblinX, goblinY); p.x >= 0) {
    return {TaskHarvest, p.x, p.y, -1};
  }
  if (const int kind = mostPlentifulSeed(inventory.Seeds); kind >= 0) {
    const point p = NearestSowable(goblinX, goblinY, PlantData[kind].RequiredTile);
    if (p.x >= 0) return {TaskPlant, p.x, p.y, kind};
  }
  if (const point p = NearestThirsty(goblinX, goblinY); p.x >= 0) return {TaskWater, p.x, p.y, -1};
  if (inventory.Glowstone > 0) {
    if (const point p = BestGlowstonePos(); p.x >= 0) return {TaskPlaceGlowstone, p.x, p.y, -1};
  }
  if (inventory.CanCraftBed) {
    if (const point p = BedBuildPos(); p.x >= 0) return {TaskBuildBed, p.x, p.y, -1};
  }
  return {};
}

}  // namespace tarnwick
