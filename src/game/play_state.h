// What the play keys keep between key presses without saving it: a travel or
// run under way, a question waiting for its answer key, the look cursor and
// the help window. None of it belongs in a save: a game loads standing still,
// with no window of these open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace tarnwick {

// A key pressed after which the next key answers a question.
enum class PlayPrompt {
  None,
  TravelTarget,  // after _: <, >, W or Escape
  RunDirection,  // after G: h, j, k, l (or an arrow) or Escape
};

// Something the player can see on the map, told apart from every other thing
// by its kind and an identity that stays the same while it is in sight.
using SightKey = std::pair<int, std::uintptr_t>;

struct TravelState {
  bool run = false;
  int dx = 0;  // a run's step
  int dy = 0;
  std::vector<std::pair<int, int>> path;  // a travel's cells, target last
  std::size_t next = 0;                   // the path's next cell
  int level = 0;                          // where the travel started
  int location = 0;
  std::uint64_t messagesSeen = 0;  // messages added before the last step
  std::set<SightKey> inSight;      // what was in sight when it started
};

struct LookState {
  bool active = false;
  int x = 0;
  int y = 0;
};

struct HelpState {
  bool open = false;
  int page = 0;
  int rowsPerPage = 0;  // found by the last drawing; 0 before it
};

struct PlayState {
  PlayPrompt prompt = PlayPrompt::None;
  bool travelling = false;
  TravelState travel;
  LookState look;
  HelpState help;
  // Counts every message added, so a travel sees a step that spoke.
  std::uint64_t messagesAdded = 0;
};

}  // namespace tarnwick
