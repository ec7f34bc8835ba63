// What the play keys keep between key presses without saving it: a travel,
// run or explore under way, what explore has seen of each level, a question
// waiting for its answer key, the look cursor, the help window and how far the
// windows of text taller than their boxes are read. None of it
// belongs in a save: a game loads standing still, with no window of these
// open, and explores its levels afresh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarnwick {

// A key pressed after which the next key answers a question.
enum class PlayPrompt {
  None,
  TravelTarget,  // after _: <, >, W, . or x (a spot under the look cursor) or Escape
  RunDirection,  // after G: h, j, k, l (or an arrow) or Escape
};

// A creature the player has seen, told apart from every other by its kind and
// an identity that stays the same while it is on the level.
using SightKey = std::pair<int, std::uintptr_t>;

struct TravelState {
  bool run = false;
  bool explore = false;  // toward whatever explore finds next, step by step
  int dx = 0;            // a run's step
  int dy = 0;
  // A travel's target: '<', '>', 'W', or 0 for a spot chosen with the cursor.
  char32_t target = 0;
  std::pair<int, int> goal{0, 0};
  std::vector<std::pair<int, int>> path;  // a travel's cells, target last
  std::size_t next = 0;                   // the path's next cell
  int level = 0;                          // where the travel started
  int location = 0;
};

// Every creature the player has had in sight since arriving on this level:
// only one never seen before stops a travel, not one that left sight and came
// back.
struct SightMemory {
  int level = -1;
  int location = -1;
  std::set<SightKey> seen;
};

// What explore has learned of one level: the cells ever shown lit, one byte
// a cell row by row, and the cells of group items it left behind.
struct ExploreMemory {
  std::vector<std::uint8_t> seen;
  std::set<std::pair<int, int>> leftBehind;
};

struct LookState {
  bool active = false;
  int x = 0;
  int y = 0;
  // Opened by _ to choose where to travel: Enter goes there.
  bool travel = false;
  // Said instead of the cell's description after a jump key found nothing.
  std::string note;
  // The creature under the cursor, which the cursor follows as it wanders,
  // so that it keeps being named (and Enter travels to where it stands).
  std::optional<SightKey> follow;
};

struct HelpState {
  bool open = false;
  int page = 0;
  int rowsPerPage = 0;  // found by the last drawing; 0 before it
};

// The part of the tutorial's page shown, where the page is taller than its
// box: the page is read in parts, each key going on to the next part first.
struct TutorialView {
  int part = 0;   // -1: the page's last part (going back from the next page)
  int parts = 1;  // found by the last drawing; 1 before it
};

// How far the surface's story has been read, where it is taller than the
// room its box has for it: the first of its rows shown, and what the last
// drawing found (the rows shown at once, the last first row there is).
struct StoryView {
  int first = 0;
  int rows = 0;
  int last = 0;
};

struct PlayState {
  PlayPrompt prompt = PlayPrompt::None;
  bool travelling = false;
  TravelState travel;
  SightMemory sightMemory;
  // By the level's own number; for this run of the game only.
  std::map<int, ExploreMemory> explored;
  LookState look;
  HelpState help;
  TutorialView tutorial;
  StoryView story;
  // Counts every message added, so a travel sees a step that spoke.
  std::uint64_t messagesAdded = 0;
  // The map's size in the last frame drawn: with the camera, what is in view.
  int viewColumns = 0;
  int viewRows = 0;
};

}  // namespace tarnwick
