/*
 * Builds tiles with a stored Walkable, which later Type changes leave alone.
 */
#include "world/tile.h"

namespace tarnwick {

Tile NewTile(TileType tileType) {
  Tile tile;
  tile.Type = tileType;
  tile.Walkable = tileType != TileWall;
  return tile;
}

}  // namespace tarnwick
