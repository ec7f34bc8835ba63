// Finding one's way on a level: its cells, its stairs, a random spot or room.
#include <utility>

#include "world/dungeon.h"
#include "world/random.h"

namespace tarnwick {

const Tile* Dungeon::GetTile(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return nullptr;
  // A level read from a damaged save may hold fewer tiles than its size says.
  const auto row = static_cast<std::size_t>(y);
  const auto column = static_cast<std::size_t>(x);
  if (row >= Tiles.size() || column >= Tiles[row].size()) return nullptr;
  return &Tiles[row][column];
}

Tile* Dungeon::GetTile(int x, int y) {
  return const_cast<Tile*>(std::as_const(*this).GetTile(x, y));
}

bool Dungeon::IsWalkable(int x, int y) const {
  const Tile* tile = GetTile(x, y);
  return tile != nullptr && tile->Walkable;
}

std::pair<int, int> Dungeon::FindStairs(TileType stairType) const {
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) {
      const Tile* tile = GetTile(x, y);
      if (tile != nullptr && tile->Type == stairType) return {x, y};
    }
  }
  return {Width / 2, Height / 2};
}

std::pair<int, int> Dungeon::KnownStairs(TileType stairType) const {
  auto& known = knownStairs[stairType == TileStairsDown ? 0 : 1];
  if (known) {
    const Tile* tile = GetTile(known->first, known->second);
    if (tile != nullptr && tile->Type == stairType) return *known;
  }
  const auto found = FindStairs(stairType);
  const Tile* tile = GetTile(found.first, found.second);
  // The centre given for a level without such stairs is not remembered.
  if (tile != nullptr && tile->Type == stairType) {
    known = found;
  } else {
    known.reset();
  }
  return found;
}

std::pair<int, int> Dungeon::getRandomWalkablePosition() const {
  // Two cells of rock stay clear of every edge. On a level narrower than five
  // cells the range is empty and the draw gives the first column of it, which
  // the callers' tile test then turns down.
  const int x = 2 + rng::Intn(Width - 4);
  const int y = 2 + rng::Intn(Height - 4);
  return {x, y};
}

std::optional<Room> Dungeon::pickRandomRoom() const {
  if (Rooms.empty()) return std::nullopt;
  return Rooms[static_cast<std::size_t>(rng::Intn(static_cast<int>(Rooms.size())))];
}

int Dungeon::scaleInt(int value) const {
  if (MagnitudeScale == 1.0) return value;
  const double scaled = static_cast<double>(value) * MagnitudeScale;
  if (scaled >= 1) return static_cast<int>(scaled);
  if (scaled > 0) return 1;
  return value;
}

void Dungeon::ReinitializeLightCache() {
  lightCache = NewLightCache();
}

}  // namespace tarnwick
