#include "world/lightcache.h"

namespace tarnwick {

LightCache NewLightCache() {
  return LightCache{};
}

bool LightCache::ShouldInvalidate(int newPlayerX, int newPlayerY, int newRadius,
                                  bool newCompass) const {
  return newPlayerX != playerX || newPlayerY != playerY || newRadius != radius ||
         newCompass != compass;
}

void LightCache::Invalidate(int newPlayerX, int newPlayerY, int newRadius, bool newCompass) {
  cache.clear();
  playerX = newPlayerX;
  playerY = newPlayerY;
  radius = newRadius;
  compass = newCompass;
}

std::optional<int> LightCache::Get(int x, int y) const {
  const auto row = cache.find(y);
  if (row == cache.end()) return std::nullopt;
  const auto cell = row->second.find(x);
  if (cell == row->second.end()) return std::nullopt;
  return cell->second;
}

void LightCache::Set(int x, int y, int value) {
  cache[y][x] = value;
}

}  // namespace tarnwick
