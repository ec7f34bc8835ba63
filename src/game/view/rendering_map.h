// The map part of the play view: the cave or the current dungeon level, lit
// by the light rules, with structures, items and creatures on the lit cells.
#pragma once

namespace tarnwick {

struct Game;
class Screen;

namespace view {

// Draws map rows 0..mapRows-1 over the full width, the camera at the game's
// CameraX, CameraY. Cells outside the grid are left as the clear left them.
void DrawCaveMap(Game& game, Screen& screen, int width, int mapRows);
void DrawDungeonMap(Game& game, Screen& screen, int width, int mapRows);

}  // namespace view
}  // namespace tarnwick
