// The two landmarks: the Dragon Shrine of level 1, ringed with gifts, and the
// Goblin Wells of every 25th level. Both want a clear patch of floor around
// them, and both are lit so they can be seen from afar.
#include <optional>
#include <utility>

#include "world/dungeon.h"
#include "world/random.h"

namespace tarnwick {
namespace {

constexpr int kShrineLightRadius = 8;
constexpr int kWellLightRadius = 7;
constexpr int kLandmarkAttempts = 100;
// Landmarks keep this far from every edge on a level large enough.
constexpr int kLandmarkMargin = 10;
// Half the side of the clear square: 7 x 7 round the shrine, 5 x 5 round a well.
constexpr int kShrineHalfSquare = 3;
constexpr int kWellHalfSquare = 2;

// One coordinate of a landmark on an axis of this many cells. On a level too
// small to keep the usual margin (the test presets make levels 18 rows high)
// any place whose clear square fits on the grid is drawn instead, so the
// landmark still finds open floor rather than falling back to the centre.
int drawLandmarkAxis(int extent, int halfSquare) {
  if (extent - 2 * kLandmarkMargin > 0) {
    return kLandmarkMargin + rng::Intn(extent - 2 * kLandmarkMargin);
  }
  return halfSquare + rng::Intn(extent - 2 * halfSquare);
}

bool isClearSquare(const Dungeon& d, int x, int y, int halfSquare) {
  const Tile* centre = d.GetTile(x, y);
  if (centre == nullptr || !centre->Walkable || centre->Type == TileStairsUp ||
      centre->Type == TileStairsDown) {
    return false;
  }
  for (int dy = -halfSquare; dy <= halfSquare; ++dy) {
    for (int dx = -halfSquare; dx <= halfSquare; ++dx) {
      if (!d.IsWalkable(x + dx, y + dy)) return false;
    }
  }
  return true;
}

// The first cell, nearest the level's centre first (by steps, then row, then
// column), that passes the test; absent when none does.
template <class Test>
std::optional<std::pair<int, int>> nearestToCentre(const Dungeon& d, Test passes) {
  const int cx = d.Width / 2;
  const int cy = d.Height / 2;
  for (int steps = 0; steps <= d.Width + d.Height; ++steps) {
    for (int y = cy - steps; y <= cy + steps; ++y) {
      if (y < 0 || y >= d.Height) continue;
      const int across = steps - (y > cy ? y - cy : cy - y);
      for (const int x : {cx - across, cx + across}) {
        if (x >= 0 && x < d.Width && passes(x, y)) return std::pair{x, y};
        if (across == 0) break;
      }
    }
  }
  return std::nullopt;
}

// The first drawn cell with a clear square round it. When every attempt
// fails, the clear cell nearest the centre, found by a scan that draws
// nothing: the centre itself may be rock, and a shrine or well sealed in rock
// could never be reached for the rest of the game. A level with no clear
// square at all takes the open floor nearest the centre, and a level with
// no floor the centre.
std::pair<int, int> findLandmarkCell(const Dungeon& d, int halfSquare) {
  for (int attempt = 0; attempt < kLandmarkAttempts; ++attempt) {
    const int x = drawLandmarkAxis(d.Width, halfSquare);
    const int y = drawLandmarkAxis(d.Height, halfSquare);
    if (isClearSquare(d, x, y, halfSquare)) return {x, y};
  }
  if (const auto clear = nearestToCentre(
          d, [&d, halfSquare](int x, int y) { return isClearSquare(d, x, y, halfSquare); })) {
    return *clear;
  }
  if (const auto open =
          nearestToCentre(d, [&d](int x, int y) { return isClearSquare(d, x, y, 0); })) {
    return *open;
  }
  return {d.Width / 2, d.Height / 2};
}

// The gifts lie in the 5 x 5 square round the shrine, never on the shrine
// itself nor on the cells just above and below it, filled row by row from the
// top, so only the first few candidates are ever used.
constexpr std::pair<int, int> kGiftOffsets[] = {
    {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2},  //
    {-2, -1}, {-1, -1}, {1, -1}, {2, -1},           //
    {-2, 0},  {-1, 0},  {1, 0},  {2, 0},            //
    {-2, 1},  {-1, 1},  {1, 1},  {2, 1},            //
    {-2, 2},  {-1, 2},  {0, 2},  {1, 2},  {2, 2},
};

constexpr int kGiftMin = 8;
constexpr int kGiftRange = 5;

Item shrineGift() {
  const double r = rng::Float64();
  if (r < 0.3) return NewItem(ItemGold, 2 + rng::Intn(3));
  if (r < 0.5) return NewItem(ItemSeed, 3 + rng::Intn(4));
  if (r < 0.65) return NewItem(ItemSticks, 4 + rng::Intn(5));
  if (r < 0.8) return NewItem(ItemTwigs, 6 + rng::Intn(7));
  if (r < 0.9) return NewItem(ItemFiber, 3 + rng::Intn(4));
  if (r < 0.97) return NewItem(ItemFertilizer, 2 + rng::Intn(3));
  return NewItem(ItemRareSeed, 1 + rng::Intn(2));
}

}  // namespace

void Dungeon::placeDragonShrine() {
  const auto [x, y] = findLandmarkCell(*this, kShrineHalfSquare);
  ShrineX = x;
  ShrineY = y;
  LightSources[y][x] = kShrineLightRadius;
  spawnShrineRewards(x, y);
}

void Dungeon::spawnShrineRewards(int shrineX, int shrineY) {
  const int count = kGiftMin + rng::Intn(kGiftRange);
  for (int i = 0; i < count; ++i) {
    const auto [dx, dy] = kGiftOffsets[i];
    const int x = shrineX + dx;
    const int y = shrineY + dy;
    if (!IsWalkable(x, y) || GetItem(x, y) != nullptr) continue;
    Items[y][x] = shrineGift();
  }
}

void Dungeon::placeGoblinWell() {
  const auto [x, y] = findLandmarkCell(*this, kWellHalfSquare);
  WellX = x;
  WellY = y;
  LightSources[y][x] = kWellLightRadius;
}

}  // namespace tarnwick
