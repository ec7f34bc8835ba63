/*
 * Turns a fixed list of key descriptions into rows ready to show. The list is written once with
 * placeholders instead of keys; each call to KeyTable walks it in order, has WithKeys put the
 * bound keys into the key and description columns, and hands back a fresh copy. KeyGroupHeading is
 * separate and stateless: it gives the heading for the group that a row carries.
 */
#include "game/view/key_table.h"

#include "game/keymap.h"

namespace tarnwick {

// The result is returned by value and owns its strings, so a caller may keep or change it without
// touching the list. It is also a snapshot: after a key is bound anew, a table fetched earlier
// still shows the old key, and KeyTable has to be called again.
std::vector<KeyHelpRow> KeyTable() {
  using enum KeyGroup;
  // The keys as written in braces are the player's own (game/keymap.h).
  struct Row {
    // The group picks the heading and is independent of the where column, which can be narrower:
    // the {well} row is in Anywhere but says "on a Goblin Well", and the {offer} row is in Dungeon
    // but says "dungeon, level 1".
    KeyGroup group;
    // These are views of string literals, which outlive the static list; text put together at run
    // time would need an owner. The rows below are filled by position, and these three share a
    // type, so swapping two of them still compiles and puts words in the wrong column.
    std::string_view keys, where, text;
  };
  // Built on the first call only, which is why it holds placeholders and not keys: keys filled in
  // here would stay as they were at that moment. Nothing sorts the rows later, so a new one
  // belongs inside its group's run, at the place where it should appear. The keys column is no
  // unique name for a row, as "left click" stands under both Anywhere and Menus.
  static const std::vector<Row> rows = {
      {Anywhere, "{walk_left} {walk_down} {walk_up} {walk_right}, arrows", "anywhere",
       "walk left, down, up, right"},
      {Anywhere, "{wait}", "anywhere", "wait a turn"},
      {Anywhere, "{stairs_up} / {stairs_down}", "anywhere",
       "climb the stairs up / down; away from them, travel to them first (as {travel} then "
       "{stairs_up} or {stairs_down}), and press again to climb"},
      {Anywhere, "{travel} then {stairs_up} {stairs_down} {well}", "anywhere",
       "travel by the shortest way round the enemies you know of to the stairs up, the stairs down "
       "or the Goblin Well, a step a turn; it stops, saying why, for an enemy first seen or a wild "
       "goblin first within reach of your light, for the warning of an enemy not yet seen or "
       "other news of your own step, before an enemy on the only way, or at any key "
       "({menu_leave|Escape} "
       "cancels)"},
      {Anywhere, "{travel} then {wait} or {look}", "anywhere",
       "choose a spot with the look cursor (its keys as for {look}); {menu_choose|Enter} travels "
       "there"},
      {Anywhere, "{run} then {walk_left} {walk_down} {walk_up} {walk_right}", "anywhere",
       "run straight on until the way is blocked, a side passage opens or a key is pressed; it "
       "stops for the same news as travel, and before an enemy"},
      {Anywhere, "{look}", "anywhere",
       "look: move a cursor with {walk_left} {walk_down} {walk_up} {walk_right}, jump with "
       "{stairs_up} {stairs_down} {well} to the stairs and the well and with {look_enemy} "
       "{look_item} {look_goblin} to the next enemy, item or goblin in sight, and read what lies "
       "under it; the cursor follows a creature as it moves ({look}, {menu_choose|Enter} or "
       "{menu_leave|Escape} ends)"},
      {Anywhere, "{help}", "anywhere",
       "help: how to play, these keys and the map's glyphs ({help} or {menu_leave|Escape} closes)"},
      {Anywhere, "{eat}", "anywhere", "eat"},
      {Anywhere, "{inventory}", "anywhere",
       "inventory: resources, seeds, crops, items, tools, group items, weapons and goblins, read "
       "only ({inventory} or {menu_leave|Escape} closes)"},
      {Anywhere, "{log}", "anywhere", "message log"},
      {Anywhere, "{save}", "anywhere", "save under a name"},
      {Anywhere, "{quit}", "anywhere", "save to `autosave.sav` and quit"},
      {Anywhere, "{well}", "on a Goblin Well",
       "open the fast-travel list (in the cave only once a well has been found)"},
      {Anywhere, "Ctrl-L", "anywhere",
       "paint the whole screen again, at the terminal's current size (takes no turn)"},
      {Anywhere, "Ctrl-Z", "anywhere",
       "suspend the game like any shell job; `fg` brings it back (takes no turn)"},
      {Anywhere, "Ctrl-C", "anywhere",
       "save to `autosave.sav` and quit, as {quit} does (also from the tutorial, the menus, the "
       "help, the look cursor, the travel and run questions and the too-small notice; in the main "
       "menu "
       "it just quits)"},
      {Anywhere, "left click", "on the map",
       "travel to the cell clicked, as {travel} then the cursor then {menu_choose|Enter}; on the "
       "stairs you stand on, "
       "climb them (where the terminal reports the mouse; -mouse off leaves it to the terminal)"},
      {Anywhere, "right click", "on the map",
       "name the cell clicked in one line, as {look} does (takes no turn)"},
      {Cave, "{terraform}", "cave", "terraform the ground under you"},
      {Cave, "{refill}", "cave", "refill water at a spring"},
      {Cave, "{plant}", "cave",
       "seed menu: pick a kind and sow it on the cell under you, if the ground suits it (a turn)"},
      {Cave, "{water}", "cave",
       "water the plant under you; with the Better Hoe also the four cells beside you (a turn)"},
      {Cave, "{fertilize}", "cave",
       "fertilize the plant under you with one Fertilizer: it grows twice as fast (a turn)"},
      {Cave, "{harvest}", "cave",
       "harvest the grown plant under you for crops, food and mana; with the Better Hoe also the "
       "four cells beside you (a turn)"},
      {Cave, "{build}", "cave",
       "build menu: a water spring, geothermal vent, goblin nest, goblin bed or glowstone on the "
       "cell under you ({build} or {menu_leave|Escape} closes)"},
      {Cave, "{nest}", "cave", "tend a goblin nest"},
      {Cave, "{pause}", "cave", "pause or resume the goblins"},
      {Dungeon, "{explore}", "dungeon",
       "explore: walk as travel does, a step a turn, to the nearest cell not yet seen or thing "
       "you can pick up, and take it as {get} does (a group item too heavy for the colony is left "
       "and not gone back to); it stops for what travel stops for, and says \"Explored.\" when "
       "nothing reachable is left"},
      {Dungeon, "{get}", "dungeon",
       "pick up what lies under you (group items need enough goblins in the colony)"},
      {Dungeon, "{recruit}", "dungeon", "recruit the wild goblin under you for one food"},
      {Dungeon, "{offer}", "dungeon, level 1",
       "offer 25 gold at the Dragon Shrine to enlarge the cave"},
      {Dungeon, "{call}", "dungeon",
       "blow the Bellowous Horn: call up to 7 cave goblins, one mana each"},
      {Menus, "{menu_down*} / {menu_up*}", "menus", "move down / up"},
      {Menus, "{menu_previous_page*} / {menu_next_page*}", "menus", "previous / next page"},
      {Menus, "{menu_choose|Enter}", "menus", "choose (in the Goblin Well list: travel there)"},
      {Menus, "{menu_leave|Escape}", "menus", "leave ({well} also leaves the Goblin Well list)"},
      {Menus, "left click", "menus", "choose the row clicked"},
      {Menus, "wheel", "menus",
       "move up / down; turn the pages of the message log, the inventory, the tutorial and the "
       "help"},
  };
  std::vector<KeyHelpRow> table;
  for (const Row& row : rows) {
    // Descriptions are expanded too, since they name other keys: the stairs row mentions {travel}.
    // The where column is copied as it stands, so a placeholder written there would reach the
    // player in braces. Its conversion is spelled out because a string_view does not turn into a
    // string implicitly.
    table.push_back({row.group, WithKeys(row.keys), std::string(row.where), WithKeys(row.text)});
  }
  return table;
}

// The returned view points at a literal, so it stays valid however long the caller keeps it.
std::string_view KeyGroupHeading(KeyGroup group) {
  switch (group) {
    case KeyGroup::Anywhere:
      return "Anywhere";
    case KeyGroup::Cave:
      return "In the cave";
    case KeyGroup::Dungeon:
      return "In the dungeon";
    case KeyGroup::Menus:
      return "In menus";
  }
  // Reached only by a value outside the four groups, such as a number cast to KeyGroup. The switch
  // has no default, so a compiler that checks enum switches can point out a group added without a
  // heading.
  return "";
}

}  // namespace tarnwick
