// The status line under the map: where the player is, the ground underfoot
// (the tile hint), the season and the player's stock. Every figure shows
// whole or not at all; on a narrow terminal the line takes more rows.
#pragma once

#include <string>
#include <vector>

namespace tarnwick {

class Game;

namespace view {

// The most rows the status line takes, on the narrowest terminals.
inline constexpr int MaxStatusRows = 3;

struct StatusFields {
  std::string where;                 // "Cave" or "Dungeon L12"
  std::string hint;                  // the tile hint: the longest field and the least needed
  std::vector<std::string> figures;  // "Season: Spring", "Food: 5", ...
};

StatusFields StatusFieldsOf(Game& game);

// The rows at `columns` columns: one row with everything when it fits.
// Otherwise the tile hint gives way first, shortened with "…", then dropped;
// then the figures take a second row, and a third, the hint coming back at
// the end where there is room. A figure is never cut: one that finds no room
// is left out.
std::vector<std::string> LayOutStatus(const StatusFields& status, int columns);

// The status rows of the game at `columns` columns.
std::vector<std::string> StatusLines(Game& game, int columns);

}  // namespace view
}  // namespace tarnwick
