// What goes to the terminal to show a frame: only the cells that differ from
// what it shows already, with the fewest cursor moves and colour changes.
//
// Both functions start from a terminal whose colours are reset ("\x1b[0m" ends
// every frame) and leave the colours of the last cell written set.
#pragma once

#include <string>

#include "ui/cellgrid.h"
#include "ui/colormode.h"

namespace tarnwick {

// Appends what turns the terminal showing `shown` into one showing `after`,
// nothing when they are the same, and brings `shown` up to date: only the rows
// that differ are written, in both. Both grids have the same size, and
// outside the cells `after` says were written (CellGrid::Written) they hold
// the same: only those are compared. `table` says how a terminal with fewer
// than 256 colours shows each index (null: the indices go out as they are).
void AppendFrameDiff(std::string& out, CellGrid& shown, const CellGrid& after,
                     const ColorTable* table = nullptr);

// Appends an erase of the whole screen in the canvas colour (0: the terminal's
// own background), then every cell of `frame` that is not such a blank. Used
// when what the terminal shows is not known: the first frame, a resize, a
// return from suspension, a redraw asked for by the player, a new mode.
void AppendFullRepaint(std::string& out, const CellGrid& frame, int canvasBg,
                       const ColorTable* table = nullptr);

}  // namespace tarnwick
