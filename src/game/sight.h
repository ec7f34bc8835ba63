// What the player can see on the current level: the creatures and things the
// map draws lit. Travel stops for creatures new to the eye; the look cursor
// jumps between them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace tarnwick {

struct Enemy;
struct Game;

enum class SightKind : int {
  Enemy,
  WildGoblin,    // not yet recruited
  ColonyGoblin,  // in the dungeon: called or scattered; in the cave: any
  Item,          // items and trinkets lying about
};

struct Sighting {
  SightKind kind;
  // Tells this one apart from every other of its kind while it is in sight.
  std::uintptr_t id;
  int x;
  int y;
};

// The part of the level the player was last shown: the map's columns and rows
// from the camera. A view of no columns stands for no frame drawn yet, when
// the light alone decides.
struct SightView {
  int x = 0;
  int y = 0;
  int columns = 0;
  int rows = 0;
};

// The creatures of the current level drawn lit inside `view`: enemies, wild
// goblins not yet recruited and the colony's scattered goblins. The cave's own
// goblins come and go about their work and are not counted.
std::vector<Sighting> CreaturesInSight(Game& game, const SightView& view);

// The creatures the last frame showed in sight (CreaturesInSight within the
// view drawn) that the player had not yet seen on this level; from now on
// they count as seen.
std::vector<Sighting> NoteSightings(Game& game);

// Everything of these kinds the map shows now, nearest to the player first
// (then by row and column); the look cursor steps through them in this order.
std::vector<Sighting> SightingsOf(Game& game, std::initializer_list<SightKind> kinds);

// "a Cave Crab", "an Aquifer Worm", "The Adventuring Party", "a wild goblin",
// "Grub, your scattered goblin": as a sentence names it after "You see".
std::string SightingName(Game& game, const Sighting& sighting);

// An enemy as a sentence names it: "a Cave Crab", "Elven Sparklers".
std::string EnemyCalled(const Enemy& enemy);

}  // namespace tarnwick
