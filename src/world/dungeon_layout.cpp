// The bones of a level: rooms of rough floor, the corridors that chain them
// together, and the two stairs. NewDungeon runs every step of generation here
// in its fixed order, so that one seed always makes the same level.
#include <algorithm>

#include "world/dungeon.h"
#include "world/random.h"

namespace tarnwick {
namespace {

// Rough floor: mostly stone, some dirt, now and then a puddle.
TileType roomFloor() {
  const double r = rng::Float64();
  if (r < 0.7) return TileStone;
  if (r < 0.9) return TileDirt;
  return TileWater;
}

// Corridors are dug only through rock; floor they cross stays as it was.
void digCorridorCell(Dungeon& d, int x, int y) {
  Tile* tile = d.GetTile(x, y);
  if (tile != nullptr && tile->Type == TileWall) *tile = NewTile(TileStone);
}

bool isStairsGround(const Tile* tile) {
  return tile != nullptr && (tile->Type == TileStone || tile->Type == TileDirt);
}

// Stairs keep five cells from the edges: x in 5..5+spanX, y in 5..5+spanY.
constexpr int kStairsMargin = 5;

// Places one stairs of the given kind. The draws retry without limit, as
// levels always have plenty of floor in reach; the search below only guards
// the small levels of the test presets, where that reach may hold no stone or
// dirt at all and the loop would never end. It draws nothing, so a full-size
// level gets exactly the same stairs as without it.
void placeOneStairs(Dungeon& d, TileType stairType) {
  const int spanX = std::max(0, d.Width - 11);
  const int spanY = std::max(0, d.Height - 11);
  bool reachable = false;
  for (int y = kStairsMargin; y <= kStairsMargin + spanY && !reachable; ++y) {
    for (int x = kStairsMargin; x <= kStairsMargin + spanX && !reachable; ++x) {
      reachable = isStairsGround(d.GetTile(x, y));
    }
  }
  if (reachable) {
    while (true) {
      const int x = kStairsMargin + rng::Intn(d.Width - 10);
      const int y = kStairsMargin + rng::Intn(d.Height - 10);
      Tile* tile = d.GetTile(x, y);
      if (isStairsGround(tile)) {
        *tile = NewTile(stairType);
        return;
      }
    }
  }
  // Too small a level for the usual reach: the first stone or dirt anywhere
  // serves. A level without any keeps no stairs of this kind, and FindStairs
  // then sends the player to the centre.
  for (int y = 0; y < d.Height; ++y) {
    for (int x = 0; x < d.Width; ++x) {
      Tile* tile = d.GetTile(x, y);
      if (isStairsGround(tile)) {
        *tile = NewTile(stairType);
        return;
      }
    }
  }
}

}  // namespace

Dungeon NewDungeon(int width, int height, int level) {
  return NewDungeon(width, height, level, level > 0 && level % 25 == 0);
}

Dungeon NewDungeon(int width, int height, int level, bool hasWell) {
  Dungeon d;
  d.Width = width;
  d.Height = height;
  d.Level = level;
  d.Tiles.assign(
      static_cast<std::size_t>(std::max(0, height)),
      std::vector<Tile>(static_cast<std::size_t>(std::max(0, width)), NewTile(TileWall)));
  d.lightCache = NewLightCache();

  d.generateRooms();
  d.placeStairs();
  d.placeItems();
  d.placeTrinkets();
  d.placeNaturalLight();
  d.placeEnemies();
  if (level == 1) d.placeDragonShrine();
  if (hasWell) d.placeGoblinWell();
  d.placeGold();
  d.placeWeapons();
  d.placeGroupItems();
  d.InitialItemCount = d.CountItems();
  return d;
}

void Dungeon::generateRooms() {
  const int count = DungeonMinRooms + rng::Intn(DungeonMaxRoomsExtra);
  for (int i = 0; i < count; ++i) {
    const int a = rng::Intn(DungeonRoomWidthRange);
    const int b = rng::Intn(DungeonRoomHeightRange);
    Room room;
    room.W = DungeonRoomMinWidth + a;
    room.H = DungeonRoomMinHeight + b;
    // The corner keeps one cell of rock before the room and two after it.
    room.X = 1 + rng::Intn(Width - a - 8);
    room.Y = 1 + rng::Intn(Height - b - 7);
    // Only a level too small for the room (below 20 by 17) cuts it to fit
    // inside that frame of rock; a room with nothing left is not made.
    room.W = std::min(room.W, Width - 2 - room.X);
    room.H = std::min(room.H, Height - 2 - room.Y);
    if (room.W <= 0 || room.H <= 0) continue;

    for (int y = room.Y; y < room.Y + room.H; ++y) {
      for (int x = room.X; x < room.X + room.W; ++x) {
        Tiles[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = NewTile(roomFloor());
      }
    }
    Rooms.push_back(room);
  }

  // Each room is joined to the one made before it: across on the earlier
  // room's centre row, then up or down on the later one's centre column, so
  // the chain links every room.
  for (std::size_t i = 1; i < Rooms.size(); ++i) {
    const auto [px, py] = Rooms[i - 1].Center();
    const auto [cx, cy] = Rooms[i].Center();
    for (int x = std::min(px, cx); x <= std::max(px, cx); ++x) digCorridorCell(*this, x, py);
    for (int y = std::min(py, cy); y <= std::max(py, cy); ++y) digCorridorCell(*this, cx, y);
  }
}

void Dungeon::placeStairs() {
  placeOneStairs(*this, TileStairsDown);
  placeOneStairs(*this, TileStairsUp);
}

}  // namespace tarnwick
