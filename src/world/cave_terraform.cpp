// The hoe: hits wear the ground from stone to dirt to water and back to stone.
#include <string>

#include "world/cave.h"

namespace tarnwick {
namespace {

struct Conversion {
  TileType to;
  int hits;
  int hitsWithHoe;
  const char* nextName;  // as the hit counter names it
  const char* done;      // the message when the ground changes
};

const Conversion* ConversionFrom(TileType type) {
  static const Conversion stone{TileDirt, 5, 3, "dirt", "Converted rock to dirt!"};
  static const Conversion dirt{TileWater, 3, 2, "water", "Converted dirt to water!"};
  static const Conversion water{TileStone, 5, 3, "rock", "Converted water to rock!"};
  switch (type) {
    case TileStone:
      return &stone;
    case TileDirt:
      return &dirt;
    case TileWater:
      return &water;
    default:
      return nullptr;
  }
}

}  // namespace

TerraformResult Cave::TerraformTile(int x, int y, bool hasBetterHoe) {
  Tile* tile = GetTile(x, y);
  if (tile == nullptr) return {false, "Invalid tile"};
  const Conversion* conversion = ConversionFrom(tile->Type);
  if (conversion == nullptr) return {false, "Cannot terraform this tile"};
  if (tile->Plant.has_value()) return {false, "Remove plant first"};
  if (hasStructure(x, y)) return {false, "Remove structure first"};

  // Hits stay on the tile, so a hoe found halfway counts the hits already made.
  ++tile->HitCount;
  const int needed = hasBetterHoe ? conversion->hitsWithHoe : conversion->hits;
  if (tile->HitCount >= needed) {
    tile->Type = conversion->to;
    tile->HitCount = 0;
    if (conversion->to == TileWater) tile->Walkable = true;
    return {true, conversion->done};
  }
  return {false, "Hit " + std::to_string(tile->HitCount) + "/" + std::to_string(needed) +
                     " to convert to " + conversion->nextName};
}

}  // namespace tarnwick
