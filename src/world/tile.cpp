#include "world/tile.h"

namespace tarnwick {
namespace {

struct TileLook {
  char32_t rune;
  int color;
};

TileLook LookOf(TileType type) {
  switch (type) {
    case TileStone:
      return {U'.', 240};
    case TileDirt:
      return {U',', 94};
    case TileWater:
      return {U'~', 33};
    case TileWall:
      return {U'#', 243};
    case TileStairsUp:
      return {U'<', 226};
    case TileStairsDown:
      return {U'>', 226};
  }
  // A kind the game does not know (say, from a damaged save) shows as a blank.
  return {U' ', 15};
}

}  // namespace

Tile NewTile(TileType tileType) {
  Tile tile;
  tile.Type = tileType;
  tile.Walkable = tileType != TileWall;
  return tile;
}

char32_t Tile::Rune() const {
  return LookOf(Type).rune;
}

int Tile::Color() const {
  return LookOf(Type).color;
}

}  // namespace tarnwick
