// Light and line of sight. Caves and dungeon levels are dark except where
// light reaches: a light of radius r gives a cell d steps away (Manhattan) the
// level r - d, walls stop it, and a cell takes the best level any light gives.
//
// Two ways to ask: the per-cell queries below (each traces the lights near one
// cell), and the light maps of world/light_map.h, which answer a whole view at
// once with exactly the same levels.
#pragma once

#include <vector>

namespace tarnwick {

struct Cave;
struct Dungeon;

namespace light {

// A light carried into the cave from outside the cave's own layers, such as a
// goblin's torch (radius 4) or lantern (radius 5). Not saved.
struct LightSource {
  int X = 0;
  int Y = 0;
  int Radius = 0;
};

// How far the fixed lights are looked for around a cell. No fixed light has a
// radius above this, so nothing outside the window could reach the cell.
inline constexpr int kSearchWindow = 10;

// With the compass, stairs that no light reaches still show at this level
// (full colour), anywhere on the screen.
inline constexpr int kCompassStairsLevel = 3;

// Light given by a source of this radius to a cell this far away, when it
// reaches at all (callers check radius >= distance first).
inline int LevelAt(int radius, int distance) {
  return radius - distance;
}

inline int Distance(int x1, int y1, int x2, int y2) {
  const int dx = x1 > x2 ? x1 - x2 : x2 - x1;
  const int dy = y1 > y2 ? y1 - y2 : y2 - y1;
  return dx + dy;
}

// Radius of the fixed light on a cave cell, 0 when there is none: a glowstone
// gives GlowstoneLightRadius, a grown glowing plant its kind's radius instead
// (even when it stands on a glowstone).
int CaveFixedRadius(const Cave& cave, int x, int y);

}  // namespace light

// Whether light passes from (x1, y1) to (x2, y2): a Bresenham walk that stops
// at the first wall. The start cell is tested and the target is not, so a wall
// facing a light is itself lit, and a light standing in a wall lights nothing
// but its own cell. Cells outside the grid do not block.
bool hasLineOfSight(const Cave& cave, int x1, int y1, int x2, int y2);
bool hasLineOfSight(const Dungeon& dungeon, int x1, int y1, int x2, int y2);

// Light level of one cave cell: the player's light, the carried lights, the
// glowstones and grown glowing plants. Always computed afresh; the result is
// also recorded in the cave's light cache.
int GetLightLevel(Cave& cave, int x, int y, int playerX, int playerY, int playerLightRadius,
                  const std::vector<light::LightSource>& additionalLights);

// Light level of one dungeon cell: the player's light, the compass (stairs
// show at level 3 anywhere when nothing lights them), and the level's fixed
// lights. Answered from the level's cache while the player keeps their cell and
// radius, so a level worked out before the compass was found stays until then.
int GetLightLevelWithCompass(Dungeon& dungeon, int x, int y, int playerX, int playerY,
                             int playerLightRadius, bool hasCompass);

}  // namespace tarnwick
