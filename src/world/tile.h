// One cell of a cave or dungeon grid: the kind of ground, whether feet may
// stand on it, the plant growing there (cave only) and the hoe hits it has
// taken toward its next change of ground.
#pragma once

#include <optional>

#include "world/constants.h"
#include "world/plant.h"
#include "world/record.h"

namespace tarnwick {

struct Tile {
  TileType Type = TileStone;
  std::optional<::tarnwick::Plant> Plant;
  bool Walkable = false;
  // Hits toward the next terraforming change; back to 0 after each change.
  int HitCount = 0;

  // Glyph and colour of the bare ground, by Type alone; a plant on the tile
  // is drawn with its own glyph instead.
  char32_t Rune() const;
  int Color() const;

  bool operator==(const Tile&) const = default;

  TARNWICK_RECORD(Tile, TARNWICK_FIELD(Type), TARNWICK_FIELD(Plant), TARNWICK_FIELD(Walkable),
                  TARNWICK_FIELD(HitCount))
};

// A bare tile of the given ground; everything but wall can be walked on.
Tile NewTile(TileType tileType);

}  // namespace tarnwick
