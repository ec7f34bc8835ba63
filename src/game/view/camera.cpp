// The camera follows the player with a dead zone around the middle of the
// view, so small steps do not scroll the map, and never shows cells left of or
// above the grid.
#include "game/game.h"
#include "game/view/rendering_layout.h"
#include "game/view/status_line.h"
#include "ui/screen.h"
#include "world/dungeon.h"

namespace tarnwick {

namespace {

// Moves the camera along one axis so the player stays within the dead zone.
int followAxis(int camera, int player, int viewSize) {
  const int center = viewSize / 2;
  const int deadZone = viewSize / 4;
  const int onScreen = player - camera;
  if (onScreen < center - deadZone) return player - (center - deadZone);
  if (onScreen > center + deadZone) return player - (center + deadZone);
  return camera;
}

// Keeps the view inside the grid; a grid smaller than the view shows from its
// top-left corner.
int clampAxis(int camera, int viewSize, int gridSize) {
  if (camera < 0) camera = 0;
  if (gridSize < camera + viewSize) {
    camera = gridSize - viewSize;
    if (camera < 0) camera = 0;
  }
  return camera;
}

}  // namespace

void Game::updateCamera(Screen& screen) {
  const auto [width, height] = screen.Size();
  // The view is as tall as the map the frame really draws: every hint line
  // takes a row from it, and a view that counted those rows would let the
  // player walk under the status area out of sight.
  const int hintLines = static_cast<int>(GetHintLines(width).size());
  const int statusRows = static_cast<int>(view::StatusLines(*this, width).size());
  const int viewportHeight =
      view::ComputeStatusLayout(height, hintLines, false, statusRows).mapRows;
  // While looking, the view follows the look cursor instead.
  const int focusX = play.look.active ? play.look.x : Player.X;
  const int focusY = play.look.active ? play.look.y : Player.Y;
  CameraX = followAxis(CameraX, focusX, width);
  CameraY = followAxis(CameraY, focusY, viewportHeight);

  int gridWidth = Cave.Width;
  int gridHeight = Cave.Height;
  if (Location == LocationDungeon) {
    const Dungeon& level = getDungeon(CurrentLevel);
    gridWidth = level.Width;
    gridHeight = level.Height;
  }
  CameraX = clampAxis(CameraX, width, gridWidth);
  CameraY = clampAxis(CameraY, viewportHeight, gridHeight);
}

}  // namespace tarnwick
