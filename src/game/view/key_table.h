// Every key of the game with where it acts and what it does: the one list the
// help window shows and the README's key table repeats word for word.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// Where a key acts; the help shows the keys under these headings.
enum class KeyGroup { Anywhere, Cave, Dungeon, Menus };

struct KeyHelpRow {
  KeyGroup group;
  std::string keys;   // as typed, as the player has bound them
  std::string where;  // the README's "Where" column
  std::string text;   // what it does
};

// In the order the README lists them, group by group, with the keys bound now.
std::vector<KeyHelpRow> KeyTable();

// "Anywhere", "In the cave", ...: the help's heading of a group.
std::string_view KeyGroupHeading(KeyGroup group);

}  // namespace tarnwick
