// The survey's building spots: the glowstone spot nearest the cave's edge and
// the first free ground for a bed, kept up to date as goblins work.
#include <algorithm>
#include <cstdlib>

#include "game/colony/survey.h"

namespace tarnwick {

int CaveSurvey::edgeScore(int x, int y) const {
  return GlowstoneEdgeScore - std::min({x, width_ - 1 - x, y, height_ - 1 - y});
}

point CaveSurvey::BedBuildPos() {
  if (!bedKnown_) findBedPos(0);
  return bedPos_;
}

void CaveSurvey::findBedPos(std::size_t from) {
  bedKnown_ = true;
  bedPos_ = {};
  for (std::size_t i = from; i < flags_.size(); ++i) {
    if (free(i)) {
      bedPos_ = cellOf(i);
      return;
    }
  }
}

point CaveSurvey::BestGlowstonePos() {
  if (!glowstoneKnown_) findGlowstonePos();
  return glowstonePos_;
}

// Every glowstone marks the diamond of cells too close to it, off the grid
// too, so that glowstones outside a damaged grid still keep their distance.
void CaveSurvey::markGlowstoneSpacing() {
  spacingKnown_ = true;
  tooClose_.assign(flags_.size(), 0);
  const int reach = GlowstoneSpacing - 1;
  for (const auto& [gy, row] : cave_.Glowstones) {
    for (const auto& [gx, lit] : row) {
      if (!lit) continue;
      for (int y = std::max(gy - reach, 0); y <= std::min(gy + reach, height_ - 1); ++y) {
        const int across = reach - std::abs(y - gy);
        for (int x = std::max(gx - across, 0); x <= std::min(gx + across, width_ - 1); ++x) {
          tooClose_[index(x, y)] = 1;
        }
      }
    }
  }
}

// The first free cell in scan order among those nearest the edge.
void CaveSurvey::findGlowstonePos() {
  if (!spacingKnown_) markGlowstoneSpacing();
  glowstoneKnown_ = true;
  glowstonePos_ = {};
  glowstoneScore_ = -1;
  for (std::size_t i = 0; i < flags_.size(); ++i) {
    if (!free(i) || tooClose_[i]) continue;
    const point p = cellOf(i);
    const int score = edgeScore(p.x, p.y);
    if (score > glowstoneScore_) {
      glowstoneScore_ = score;
      glowstonePos_ = p;
    }
  }
}

// A cell that was just read anew may have become free ground or stopped
// being free; the spots move only when it is earlier or better than theirs.
void CaveSurvey::spotsChanged(std::size_t i, std::uint8_t before) {
  if ((before ^ flags_[i]) & Glowstone) {
    spacingKnown_ = false;
    glowstoneKnown_ = false;
  }
  const bool wasFree = (before & (Bare | Structure)) == Bare;
  const bool nowFree = free(i);
  if (wasFree == nowFree) return;
  const point p = cellOf(i);
  // Whether the cell comes before the spot in scan order.
  const auto earlier = [this, i](point spot) { return i < index(spot.x, spot.y); };
  if (bedKnown_) {
    if (nowFree && (bedPos_.x < 0 || earlier(bedPos_))) bedPos_ = p;
    if (!nowFree && bedPos_ == p) findBedPos(i + 1);
  }
  if (glowstoneKnown_) {
    if (nowFree && !tooClose_[i]) {
      const int score = edgeScore(p.x, p.y);
      if (score > glowstoneScore_ ||
          (score == glowstoneScore_ && glowstonePos_.x >= 0 && earlier(glowstonePos_))) {
        glowstoneScore_ = score;
        glowstonePos_ = p;
      }
    }
    if (!nowFree && glowstonePos_ == p) findGlowstonePos();
  }
}

}  // namespace tarnwick
