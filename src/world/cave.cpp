// Making a cave, and the cell and layer queries everyone else asks.
#include "world/cave.h"

#include <algorithm>
#include <initializer_list>

#include "world/random.h"

namespace tarnwick {
namespace {

template <class T>
const T* Find(const CaveLayer<T>& layer, int x, int y) {
  const auto row = layer.find(y);
  if (row == layer.end()) return nullptr;
  const auto cell = row->second.find(x);
  if (cell == row->second.end()) return nullptr;
  return &cell->second;
}

bool IsSet(const CaveLayer<bool>& layer, int x, int y) {
  const bool* value = Find(layer, x, y);
  return value != nullptr && *value;
}

}  // namespace

Cave NewCave(int width, int height) {
  Cave cave;
  cave.Width = width;
  cave.Height = height;
  cave.lightCache = NewLightCache();
  cave.Tiles.reserve(static_cast<std::size_t>(std::max(height, 0)));
  for (int y = 0; y < height; ++y) {
    std::vector<Tile> row;
    row.reserve(static_cast<std::size_t>(std::max(width, 0)));
    for (int x = 0; x < width; ++x) row.push_back(cave.generateTile(x, y));
    cave.Tiles.push_back(std::move(row));
  }

  // The stairs sit ten columns right of where the player starts, with a
  // glowstone two columns to each side so the way up is lit from the start.
  const int stairsY = height / 2;
  int stairsX = width / 2 + 10;
  int leftGlowX = stairsX - 2;
  int rightGlowX = stairsX + 2;
  if (rightGlowX > width - 2) {
    // In a cave narrower than 27 columns (the small test presets make them)
    // the stairs or the right glowstone would land in the right wall or past
    // it, leaving the cave with no way up. Pull the stairs back to the last
    // column of ground and keep the glowstones on the ground beside them, so
    // that the game stays playable.
    const int lastInner = std::max(width - 2, 0);
    const int firstInner = std::min(1, lastInner);
    stairsX = lastInner;
    leftGlowX = std::clamp(stairsX - 2, firstInner, lastInner);
    rightGlowX = std::clamp(stairsX + 2, firstInner, lastInner);
  }
  if (Tile* stairs = cave.GetTile(stairsX, stairsY)) *stairs = NewTile(TileStairsUp);
  for (const int glowX : {leftGlowX, rightGlowX}) {
    // A glowstone pulled onto the stairs of a narrow cave would be drawn over
    // them and hide the only way up; the stairs are lit by the other one.
    if (glowX == stairsX) continue;
    cave.Glowstones[stairsY][glowX] = true;
  }
  return cave;
}

Tile Cave::generateTile(int x, int y) const {
  if (x == 0 || y == 0 || x == Width - 1 || y == Height - 1) return NewTile(TileWall);
  const double r = rng::Float64();
  if (r < 0.15) return NewTile(TileWater);
  if (r < 0.5) return NewTile(TileDirt);
  return NewTile(TileStone);
}

void Cave::ReinitializeLightCache() {
  lightCache = NewLightCache();
}

Tile* Cave::GetTile(int x, int y) {
  return const_cast<Tile*>(static_cast<const Cave&>(*this).GetTile(x, y));
}

const Tile* Cave::GetTile(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return nullptr;
  // A grid read from a damaged save may be shorter than its stated size.
  const auto row = static_cast<std::size_t>(y);
  const auto col = static_cast<std::size_t>(x);
  if (row >= Tiles.size() || col >= Tiles[row].size()) return nullptr;
  return &Tiles[row][col];
}

bool Cave::IsWalkable(int x, int y) const {
  const Tile* tile = GetTile(x, y);
  return tile != nullptr && tile->Walkable;
}

bool Cave::HasWaterSpring(int x, int y) const {
  return IsSet(WaterSprings, x, y);
}
bool Cave::HasIrrigation(int x, int y) const {
  return IsSet(Irrigation, x, y);
}
bool Cave::HasGoblinBed(int x, int y) const {
  return IsSet(GoblinBeds, x, y);
}
bool Cave::HasGlowstone(int x, int y) const {
  return IsSet(Glowstones, x, y);
}
bool Cave::HasGoblinNest(int x, int y) const {
  return Find(GoblinNests, x, y) != nullptr;
}

GoblinNest* Cave::GetGoblinNest(int x, int y) {
  return const_cast<GoblinNest*>(static_cast<const Cave&>(*this).GetGoblinNest(x, y));
}

const GoblinNest* Cave::GetGoblinNest(int x, int y) const {
  return Find(GoblinNests, x, y);
}

bool Cave::hasStructure(int x, int y) const {
  return HasWaterSpring(x, y) || HasIrrigation(x, y) || HasGoblinNest(x, y) || HasGoblinBed(x, y) ||
         HasGlowstone(x, y);
}

bool Cave::HasLandmark(int x, int y) const {
  if (WellX >= 0 && x == WellX && y == WellY) return true;
  const Tile* tile = GetTile(x, y);
  return tile != nullptr && tile->Type == TileStairsUp;
}

std::pair<int, int> Cave::FindStairsUp() const {
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const Tile* tile = GetTile(x, y);
      if (tile != nullptr && tile->Type == TileStairsUp) return {x, y};
    }
  }
  return {Width / 2, Height / 2};
}

bool Cave::IsNearVent(int x, int y) const {
  for (int dy = -VentEffectRadius; dy <= VentEffectRadius; ++dy) {
    for (int dx = -VentEffectRadius; dx <= VentEffectRadius; ++dx) {
      if (HasIrrigation(x + dx, y + dy)) return true;
    }
  }
  return false;
}

}  // namespace tarnwick
