// One cell of a cave or dungeon grid: the kind of ground, whether feet may
// stand on it, the plant growing there (cave only) and the hoe hits it has
// taken toward its next change of ground.
#pragma once

#include <iterator>

#include "world/boxed.h"
#include "world/constants.h"
#include "world/plant.h"
#include "world/record.h"

namespace tarnwick {

// A level holds thousands of tiles and only cave tiles ever bear a plant, so
// the plant is kept apart from the tile: a tile is 24 bytes.
// How bare ground of each kind is drawn.
struct GroundLook {
  char32_t rune;
  int color;
};

inline constexpr GroundLook kGroundLooks[] = {
    {U'.', 240},  // TileStone
    {U',', 94},   // TileDirt
    {U'~', 33},   // TileWater
    {U'#', 243},  // TileWall
    {U'<', 226},  // TileStairsUp
    {U'>', 226},  // TileStairsDown
};

// A kind the game does not know (say, from a damaged save) shows as a blank.
inline GroundLook LookOf(TileType type) {
  const auto index = static_cast<unsigned>(type);
  if (index >= std::size(kGroundLooks)) return {U' ', 15};
  return kGroundLooks[index];
}

struct Tile {
  TileType Type = TileStone;
  bool Walkable = false;
  // Hits toward the next terraforming change; back to 0 after each change.
  int HitCount = 0;
  Boxed<::tarnwick::Plant> Plant;

  // Glyph and colour of the bare ground, by Type alone; a plant on the tile
  // is drawn with its own glyph instead. Inline: every cell shown asks them
  // on every frame.
  char32_t Rune() const { return LookOf(Type).rune; }
  int Color() const { return LookOf(Type).color; }

  bool operator==(const Tile&) const = default;

  TARNWICK_RECORD(Tile, TARNWICK_FIELD(Type), TARNWICK_FIELD(Plant), TARNWICK_FIELD(Walkable),
                  TARNWICK_FIELD(HitCount))
};

// Every cell of every level is a tile: keep them small.
static_assert(sizeof(Tile) <= 24);

// A bare tile of the given ground; everything but wall can be walked on.
Tile NewTile(TileType tileType);

}  // namespace tarnwick
