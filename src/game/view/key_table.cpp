#include "game/view/key_table.h"

namespace tarnwick {

const std::vector<KeyHelpRow>& KeyTable() {
  using enum KeyGroup;
  static const std::vector<KeyHelpRow> rows = {
      {Anywhere, "h j k l, arrows", "anywhere", "walk left, down, up, right"},
      {Anywhere, ".", "anywhere", "wait a turn"},
      {Anywhere, "< / >", "anywhere",
       "climb the stairs up / down; away from them, travel to them first (as _ then < or >), and "
       "press again to climb"},
      {Anywhere, "_ then < > W", "anywhere",
       "travel by the shortest way round the enemies you know of to the stairs up, the stairs down "
       "or the Goblin Well, a step a turn; it stops, saying why, for an enemy first seen or a wild "
       "goblin first within reach of your light, for the warning of an enemy not yet seen or "
       "other news of your own step, before an enemy on the only way, or at any key (Escape "
       "cancels)"},
      {Anywhere, "_ then . or x", "anywhere",
       "choose a spot with the look cursor (its keys as for x); Enter travels there"},
      {Anywhere, "G then h j k l", "anywhere",
       "run straight on until the way is blocked, a side passage opens or a key is pressed; it "
       "stops for the same news as travel, and before an enemy"},
      {Anywhere, "x", "anywhere",
       "look: move a cursor with h j k l, jump with < > W to the stairs and the well and with e i "
       "g to the next enemy, item or goblin in sight, and read what lies under it; the cursor "
       "follows a creature as it moves (x, Enter or Escape ends)"},
      {Anywhere, "?", "anywhere",
       "help: how to play, these keys and the map's glyphs (? or Escape closes)"},
      {Anywhere, "f", "anywhere", "eat"},
      {Anywhere, "i", "anywhere",
       "inventory: resources, seeds, crops, items, tools, group items, weapons and goblins, read "
       "only (i or Escape closes)"},
      {Anywhere, "L", "anywhere", "message log"},
      {Anywhere, "S", "anywhere", "save under a name"},
      {Anywhere, "Q", "anywhere", "save to `autosave.sav` and quit"},
      {Anywhere, "W", "on a Goblin Well",
       "open the fast-travel list (in the cave only once a well has been found)"},
      {Anywhere, "Ctrl-L", "anywhere",
       "paint the whole screen again, at the terminal's current size (takes no turn)"},
      {Anywhere, "Ctrl-Z", "anywhere",
       "suspend the game like any shell job; `fg` brings it back (takes no turn)"},
      {Anywhere, "Ctrl-C", "anywhere",
       "save to `autosave.sav` and quit, as Q does (also from the tutorial, the menus, the help, "
       "the look cursor, the travel and run questions and the too-small notice; in the main menu "
       "it just quits)"},
      {Anywhere, "left click", "on the map",
       "travel to the cell clicked, as _ then the cursor then Enter; on the stairs you stand on, "
       "climb them (where the terminal reports the mouse; -mouse off leaves it to the terminal)"},
      {Anywhere, "right click", "on the map",
       "name the cell clicked in one line, as x does (takes no turn)"},
      {Cave, "T", "cave", "terraform the ground under you"},
      {Cave, "r", "cave", "refill water at a spring"},
      {Cave, "p", "cave",
       "seed menu: pick a kind and sow it on the cell under you, if the ground suits it (a turn)"},
      {Cave, "w", "cave",
       "water the plant under you; with the Better Hoe also the four cells beside you (a turn)"},
      {Cave, "F", "cave",
       "fertilize the plant under you with one Fertilizer: it grows twice as fast (a turn)"},
      {Cave, "H", "cave",
       "harvest the grown plant under you for crops, food and mana; with the Better Hoe also the "
       "four cells beside you (a turn)"},
      {Cave, "b", "cave",
       "build menu: a water spring, geothermal vent, goblin nest, goblin bed or glowstone on the "
       "cell under you (b or Escape closes)"},
      {Cave, "e", "cave", "tend a goblin nest"},
      {Cave, "P", "cave", "pause or resume the goblins"},
      {Dungeon, "o", "dungeon",
       "explore: walk as travel does, a step a turn, to the nearest cell not yet seen or thing "
       "you can pick up, and take it as g does (a group item too heavy for the colony is left "
       "and not gone back to); it stops for what travel stops for, and says \"Explored.\" when "
       "nothing reachable is left"},
      {Dungeon, "g", "dungeon",
       "pick up what lies under you (group items need enough goblins in the colony)"},
      {Dungeon, "R", "dungeon", "recruit the wild goblin under you for one food"},
      {Dungeon, "O", "dungeon, level 1", "offer 25 gold at the Dragon Shrine to enlarge the cave"},
      {Dungeon, "C", "dungeon",
       "blow the Bellowous Horn: call up to 7 cave goblins, one mana each"},
      {Menus, "j s / k w", "menus", "move down / up"},
      {Menus, "h / l", "menus", "previous / next page"},
      {Menus, "Enter", "menus", "choose (in the Goblin Well list: travel there)"},
      {Menus, "Escape", "menus", "leave (W also leaves the Goblin Well list)"},
      {Menus, "left click", "menus", "choose the row clicked"},
      {Menus, "wheel", "menus",
       "move up / down; turn the pages of the message log, the inventory, the tutorial and the "
       "help"},
  };
  return rows;
}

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
  return "";
}

}  // namespace tarnwick
