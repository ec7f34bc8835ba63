/*
 * Reads the map off the screen into a MapView and steers the player over it with breadth-first
 * searches. A MapView is a snapshot: it copies the cells above the status area once and does not
 * follow later changes. The walking functions therefore loop: find the player, take a new view,
 * ask FirstStep for one key, press it and look again. They give up when the player is not found,
 * no way leads on, a key press fails or the steps run out.
 */
#include "harness/walk.h"

#include <algorithm>
#include <deque>
#include <set>

#include "harness/play.h"

namespace tarnwick::e2e {
namespace {

struct Move {
  int dRow, dCol;
  const char* key;
};
// The order decides between equally short ways: FirstStep tries neighbours in this order, so h
// wins over j, k and l.
constexpr Move kMoves[] = {{0, -1, "h"}, {1, 0, "j"}, {-1, 0, "k"}, {0, 1, "l"}};

ScreenPos Moved(ScreenPos p, const Move& m) {
  return {p.row + m.dRow, p.col + m.dCol};
}

}  // namespace

int MapRows(Session& session) {
  if (const auto debug = session.Find("TEST MODE")) return debug->row;
  return StatusRow(session);
}

std::optional<ScreenPos> FindOnMap(Session& session, std::string_view text) {
  const auto found = MapView(session).Find(text);
  if (found.empty()) return std::nullopt;
  return found.front();
}

// A negative row count becomes 0, which leaves an empty map where At gives nullptr for every
// position.
MapView::MapView(Session& session) : rows_(std::max(MapRows(session), 0)), cols_(session.Cols()) {
  for (int row = 0; row < rows_; ++row) {
    for (int col = 0; col < cols_; ++col) cells_.push_back(session.At(row, col));
  }
}

const Cell* MapView::At(ScreenPos p) const {
  if (p.row < 0 || p.col < 0 || p.row >= rows_ || p.col >= cols_) return nullptr;
  return &cells_[Index(p)];
}

// Off the map counts as closed, so the searches can test neighbours without checking the edges
// first. Empty text, as in the right half of a wide character, is closed too.
bool MapView::Open(ScreenPos p) const {
  const Cell* cell = At(p);
  return cell != nullptr && cell->text != "#" && cell->text != " " && !cell->text.empty();
}

std::vector<ScreenPos> MapView::Find(std::string_view text, std::optional<int> fg) const {
  std::vector<ScreenPos> found;
  for (int row = 0; row < rows_; ++row) {
    for (int col = 0; col < cols_; ++col) {
      const Cell& cell = *At({row, col});
      if (cell.text == text && (!fg || cell.fg == *fg)) found.push_back({row, col});
    }
  }
  return found;
}

std::vector<int> MapView::DistancesFrom(ScreenPos from) const {
  std::vector<int> dist(cells_.size(), -1);
  if (At(from) == nullptr) return dist;
  std::deque<ScreenPos> queue{from};
  // The start counts as 0 steps even if its own cell is not open; only the cells entered from it
  // must be.
  dist[Index(from)] = 0;
  while (!queue.empty()) {
    const ScreenPos p = queue.front();
    queue.pop_front();
    for (const Move& m : kMoves) {
      const ScreenPos next = Moved(p, m);
      if (!Open(next) || dist[Index(next)] >= 0) continue;
      dist[Index(next)] = dist[Index(p)] + 1;
      queue.push_back(next);
    }
  }
  return dist;
}

std::optional<std::string> MapView::FirstStep(ScreenPos from,
                                              const std::function<bool(ScreenPos)>& goal) const {
  if (At(from) == nullptr) return std::nullopt;
  // Searched outwards from the player, each cell remembering the first step
  // of the way that reached it. The queue holds each layer in the order of
  // those first steps, so a cell keeps the earliest one of its shortest ways.
  std::vector<const char*> firstKey(cells_.size(), nullptr);
  std::vector<bool> seen(cells_.size(), false);
  std::deque<ScreenPos> queue{from};
  seen[Index(from)] = true;
  while (!queue.empty()) {
    const ScreenPos here = queue.front();
    queue.pop_front();
    // The start has no first key, so it must be ruled out before the string is built from a null
    // pointer.
    if (here != from && goal(here)) return std::string(firstKey[Index(here)]);
    for (const Move& m : kMoves) {
      const ScreenPos next = Moved(here, m);
      if (!Open(next) || seen[Index(next)]) continue;
      seen[Index(next)] = true;
      // Neighbours of the start take the key that enters them and later cells inherit it: a cell
      // reached by l, l, j holds "l".
      firstKey[Index(next)] = here == from ? m.key : firstKey[Index(here)];
      queue.push_back(next);
    }
  }
  return std::nullopt;
}

std::optional<std::string> MapView::FirstStep(ScreenPos from, ScreenPos to) const {
  return FirstStep(from, [to](ScreenPos p) { return p == to; });
}

std::optional<ScreenPos> MapView::OpenFloorAway(ScreenPos from, int away, int margin) const {
  const std::vector<int> dist = DistancesFrom(from);
  for (int row = 0; row < rows_; ++row) {
    for (int col = 0; col < cols_; ++col) {
      // Unreachable cells hold -1, so an `away` of 0 or more skips them as well.
      if (dist[Index({row, col})] < away) continue;
      bool open = true;
      // A margin of 1 checks the 3 by 3 block around the cell; a block that crosses the map's edge
      // fails, since Open is false there.
      for (int dr = -margin; dr <= margin && open; ++dr) {
        for (int dc = -margin; dc <= margin && open; ++dc) open = Open({row + dr, col + dc});
      }
      if (open) return ScreenPos{row, col};
    }
  }
  return std::nullopt;
}

bool WalkTo(Session& session, ScreenPos to, int maxSteps) {
  for (int step = 0; step < maxSteps; ++step) {
    const auto player = PlayerOnScreen(session);
    if (!player) return false;
    if (*player == to) return true;
    const auto key = MapView(session).FirstStep(*player, to);
    if (!key || !session.Press(*key, kStepQuiet)) return false;
  }
  // The last key may have been the one that arrived, so the position is checked once more; a
  // player not found compares unequal.
  return PlayerOnScreen(session) == to;
}

bool WalkOntoStairs(Session& session, std::string_view glyph, std::string_view underfoot,
                    int maxSteps, const std::function<void()>& eachStep) {
  static const std::set<std::string, std::less<>> kBareGround = {".", ",", "~", "<", ">"};
  std::optional<ScreenPos> stairs;  // where the stairs were last seen
  std::set<ScreenPos> visited;
  // The look comes before the step limit, so maxSteps keys allow maxSteps + 1 looks and arriving
  // with the last key still counts.
  for (int step = 0;; ++step) {
    if (eachStep) eachStep();
    if (StatusLine(session).find(underfoot) != std::string::npos) return true;
    if (step == maxSteps) return false;
    const MapView view(session);
    const auto player = PlayerOnScreen(session);
    if (!player) return false;
    visited.insert(*player);
    if (const auto shown = view.Find(glyph); !shown.empty()) stairs = shown.front();
    std::optional<std::string> key;
    // Standing on the remembered cell without the status line naming the stairs sends the walk
    // back to searching.
    if (stairs && *stairs != *player) {
      key = view.FirstStep(*player, *stairs);
    } else {
      key = view.FirstStep(*player, [&](ScreenPos p) {
        // Cells already stood on are left out, or the search could keep returning to the same one.
        // FirstStep offers only open cells, so At is not null here.
        return !visited.contains(p) && !kBareGround.contains(view.At(p)->text);
      });
    }
    if (!key || !session.Press(*key, kStepQuiet)) return false;
  }
}

}  // namespace tarnwick::e2e
