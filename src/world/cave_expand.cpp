// Growing the cave after an offering at the Dragon Shrine.
#include "world/cave.h"

namespace tarnwick {

Cave Cave::Expand(int newWidth, int newHeight) const {
  Cave bigger;
  bigger.Width = newWidth;
  bigger.Height = newHeight;
  bigger.WellX = WellX;
  bigger.WellY = WellY;
  bigger.lightCache = NewLightCache();

  // Coordinates never shift, so everything the player built stays put. The old
  // right column and bottom row of wall are now inside the larger cave and
  // open into fresh ground; the top row and left column stay wall.
  bigger.Tiles.reserve(static_cast<std::size_t>(newHeight > 0 ? newHeight : 0));
  for (int y = 0; y < newHeight; ++y) {
    std::vector<Tile> row;
    row.reserve(static_cast<std::size_t>(newWidth > 0 ? newWidth : 0));
    for (int x = 0; x < newWidth; ++x) {
      const Tile* old = GetTile(x, y);
      if (old == nullptr) {
        row.push_back(bigger.generateTile(x, y));
        continue;
      }
      const bool onOldBorder = x == 0 || y == 0 || x == Width - 1 || y == Height - 1;
      const bool onNewBorder = x == 0 || y == 0 || x == newWidth - 1 || y == newHeight - 1;
      if (onOldBorder && !onNewBorder && old->Type == TileWall) {
        row.push_back(bigger.generateTile(x, y));
      } else {
        // The same tile goes on: its plant keeps growing and its hoe hits count.
        row.push_back(*old);
      }
    }
    bigger.Tiles.push_back(std::move(row));
  }

  bigger.WaterSprings = WaterSprings;
  bigger.Irrigation = Irrigation;
  bigger.GoblinNests = GoblinNests;  // eggs keep their laying time
  bigger.GoblinBeds = GoblinBeds;
  bigger.Glowstones = Glowstones;
  return bigger;
}

}  // namespace tarnwick
