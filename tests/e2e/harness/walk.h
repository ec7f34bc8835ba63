// Reading the map off the screen and walking the player across it by the
// shortest way, for scenarios that must find their way over a level.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "harness/session.h"

namespace tarnwick::e2e {

// Long walks need no long pauses: the frame's end and the game asleep on its
// read already say the step is drawn.
inline constexpr Millis kStepQuiet{40};

// Rows above the status area, and above the debug line a test preset shows
// over it: the map.
int MapRows(Session& session);

// The first cell of the map showing `text`.
std::optional<ScreenPos> FindOnMap(Session& session, std::string_view text);

// The map as the screen shows it, read once. Its ground is drawn lit or dark,
// so every wall ("#") shows; off the map the screen is blank. Open ground is
// everything drawn that is neither wall nor blank.
class MapView {
 public:
  explicit MapView(Session& session);

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  // The cell drawn at `p`, or nullptr off the map.
  const Cell* At(ScreenPos p) const;
  bool Open(ScreenPos p) const;
  // Every cell showing `text` (in the colour `fg`, when given), row by row.
  std::vector<ScreenPos> Find(std::string_view text, std::optional<int> fg = std::nullopt) const;

  // Steps over open ground from `from` to every cell, row by row; -1 where no
  // way leads.
  std::vector<int> DistancesFrom(ScreenPos from) const;
  // The key of the first step of a shortest way from `from` to the nearest
  // other cell that `goal` accepts; nothing when none can be reached. Of
  // equally short ways, the one whose first step comes first in h, j, k, l.
  std::optional<std::string> FirstStep(ScreenPos from,
                                       const std::function<bool(ScreenPos)>& goal) const;
  std::optional<std::string> FirstStep(ScreenPos from, ScreenPos to) const;
  // A cell at least `away` steps from `from` in the middle of open floor, with
  // open ground `margin` cells around it on every side.
  std::optional<ScreenPos> OpenFloorAway(ScreenPos from, int away, int margin) const;

 private:
  std::size_t Index(ScreenPos p) const { return static_cast<std::size_t>(p.row * cols_ + p.col); }

  int rows_;
  int cols_;
  std::vector<Cell> cells_;
};

// Walks the player onto `to`, at most `maxSteps` steps; true once standing
// there.
bool WalkTo(Session& session, ScreenPos to, int maxSteps = 400);

// Walks the player onto the stairs drawn as `glyph` on the level shown; true
// once the status line names `underfoot` ("stairs ↑", "stairs ↓"). An enemy
// or a thing lying on the stairs hides their glyph: until it shows, each cell
// showing anything but bare ground is tried, nearest first. `eachStep` runs
// before every look at the screen, for scenarios that watch the messages on
// the way.
bool WalkOntoStairs(Session& session, std::string_view glyph, std::string_view underfoot,
                    int maxSteps = 800, const std::function<void()>& eachStep = {});

}  // namespace tarnwick::e2e
