// Every key of the game with where it acts and what it does: the one list the
// help window shows and the README's key table repeats word for word.
#pragma once

#include <string_view>
#include <vector>

namespace tarnwick {

// Where a key acts; the help shows the keys under these headings.
enum class KeyGroup { Anywhere, Cave, Dungeon, Menus };

struct KeyHelpRow {
  KeyGroup group;
  std::string_view keys;   // as typed
  std::string_view where;  // the README's "Where" column
  std::string_view text;   // what it does
};

// In the order the README lists them, group by group.
const std::vector<KeyHelpRow>& KeyTable();

// "Anywhere", "In the cave", ...: the help's heading of a group.
std::string_view KeyGroupHeading(KeyGroup group);

}  // namespace tarnwick
