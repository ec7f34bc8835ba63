// Light levels already worked out for one viewer. Light depends on where the
// player stands, how far their light reaches and, in the dungeon, whether they
// carry the compass that shows the stairs, so the cached levels belong to one
// player cell, radius and compass; a change of any of them starts afresh.
// The cache is never saved: a loaded game builds new ones.
#pragma once

#include <map>
#include <optional>

namespace tarnwick {

struct LightCache {
  std::map<int, std::map<int, int>> cache;  // row, then column -> level
  int playerX = -1;
  int playerY = -1;
  int radius = -1;
  bool compass = false;

  // True when the stored levels were computed for another viewer.
  // The cave has no compass light, so its callers leave newCompass unset.
  bool ShouldInvalidate(int newPlayerX, int newPlayerY, int newRadius,
                        bool newCompass = false) const;
  // Forgets every level and remembers the viewer they will belong to.
  void Invalidate(int newPlayerX, int newPlayerY, int newRadius, bool newCompass = false);
  // The stored level of a cell, absent when none was stored.
  std::optional<int> Get(int x, int y) const;
  void Set(int x, int y, int value);
};

// An empty cache that belongs to no viewer yet.
LightCache NewLightCache();

}  // namespace tarnwick
