/*
 * Turns typed keys into commands and commands into key names, both from one program-wide KeyMap
 * that starts on the defaults and that UseKeys replaces. PlayKey and Canonical trade a typed key
 * for the first default key of its command, so a handler can switch on fixed letters however the
 * player has bound them. In the other direction KeysText and WithKeys write the bound keys into
 * texts. Lookups rest on the command table, indexed by Command value, and on the command list of
 * each place, whose order decides which command wins a shared key.
 */
#include "game/keymap.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "ui/named_keys.h"
#include "ui/screen.h"

namespace tarnwick {
namespace {

struct CommandInfo {
  std::string_view name;
  std::vector<char32_t> defaults;  // the first is the one handlers know it by
};

// Rows must stand in the order of the Command enum: info() indexes by the enum value and
// CommandNamed casts the row number back. A row needs at least one default, as Canonical takes
// defaults.front(). Two commands may share a letter if no place reads both: U'e' is nest in the
// cave and look_enemy under the look cursor.
const std::array<CommandInfo, CommandCount>& commandTable() {
  static const std::array<CommandInfo, CommandCount> table = {{
      {"walk_left", {U'h'}},
      {"walk_down", {U'j'}},
      {"walk_up", {U'k'}},
      {"walk_right", {U'l'}},
      {"wait", {U'.'}},
      {"stairs_up", {U'<'}},
      {"stairs_down", {U'>'}},
      {"travel", {U'_'}},
      {"run", {U'G'}},
      {"look", {U'x'}},
      {"help", {U'?'}},
      {"eat", {U'f'}},
      {"inventory", {U'i'}},
      {"log", {U'L'}},
      {"save", {U'S'}},
      {"quit", {U'Q'}},
      {"well", {U'W'}},
      {"terraform", {U'T'}},
      {"refill", {U'r'}},
      {"plant", {U'p'}},
      {"water", {U'w'}},
      {"fertilize", {U'F'}},
      {"harvest", {U'H'}},
      {"build", {U'b'}},
      {"nest", {U'e'}},
      {"pause", {U'P'}},
      {"get", {U'g'}},
      {"recruit", {U'R'}},
      {"offer", {U'O'}},
      {"call", {U'C'}},
      {"explore", {U'o'}},
      {"look_enemy", {U'e'}},
      {"look_item", {U'i'}},
      {"look_goblin", {U'g'}},
      {"menu_down", {U'j', U's'}},
      {"menu_up", {U'k', U'w'}},
      {"menu_previous_page", {U'h'}},
      {"menu_next_page", {U'l'}},
      {"menu_choose", {10, U' '}},
      {"menu_leave", {KeyEscape}},
  }};
  return table;
}

const CommandInfo& info(Command command) {
  return commandTable()[static_cast<std::size_t>(command)];
}

using enum Command;

constexpr Command kWalks[] = {WalkLeft, WalkDown, WalkUp, WalkRight};
constexpr Command kPlay[] = {WalkLeft,   WalkDown, WalkUp, WalkRight, Wait, StairsUp,
                             StairsDown, Travel,   Run,    Look,      Help, Eat,
                             Inventory,  Log,      Save,   Quit,      Well};
// The first default letter of a command listed here must also be in caveOnly and have a phrase in
// placeBoundAction, both in input.cpp, or the line that says it works only in the cave is not
// built for it. kDungeon is tied to dungeonOnly in the same way.
constexpr Command kCave[] = {Terraform, Refill, Plant, Water, Fertilize,
                             Harvest,   Build,  Nest,  Pause};
constexpr Command kDungeon[] = {Get, Recruit, Offer, Call, Explore};

// The commands each place reads keys for. The menus also close on the key
// that opened them; the look cursor moves and jumps with the play keys.
std::vector<Command> commandsOf(KeyPlace place) {
  // The order of the list matters: CommandAt returns the first command that matches, so when two
  // share a key the earlier one runs.
  std::vector<Command> list;
  auto add = [&](std::initializer_list<Command> more) {
    list.insert(list.end(), more.begin(), more.end());
  };
  switch (place) {
    case KeyPlace::PlayCave:
      list.assign(std::begin(kPlay), std::end(kPlay));
      list.insert(list.end(), std::begin(kCave), std::end(kCave));
      break;
    case KeyPlace::PlayDungeon:
      list.assign(std::begin(kPlay), std::end(kPlay));
      list.insert(list.end(), std::begin(kDungeon), std::end(kDungeon));
      break;
    case KeyPlace::Menu:
      add({MenuDown, MenuUp, MenuPreviousPage, MenuNextPage, MenuChoose, MenuLeave, Inventory,
           Build, Log, Well, Help});
      break;
    case KeyPlace::Look:
      list.assign(std::begin(kWalks), std::end(kWalks));
      add({StairsUp, StairsDown, Well, Look, LookEnemy, LookItem, LookGoblin, MenuChoose,
           MenuLeave});
      break;
    case KeyPlace::RunDirection:
      list.assign(std::begin(kWalks), std::end(kWalks));
      add({MenuLeave});
      break;
    case KeyPlace::TravelTarget:
      add({StairsUp, StairsDown, Well, Wait, Look, MenuLeave});
      break;
  }
  return list;
}

// Clashes visits the places in this order, so a clash found in several is reported under the first
// of them.
constexpr KeyPlace kPlaces[] = {KeyPlace::PlayCave, KeyPlace::PlayDungeon,  KeyPlace::Menu,
                                KeyPlace::Look,     KeyPlace::RunDirection, KeyPlace::TravelTarget};

// The arrows walk and move through menus whatever else is bound.
char32_t arrowOf(Command command) {
  switch (command) {
    case WalkLeft:
    case MenuPreviousPage:
      return KeyLeft;
    case WalkDown:
    case MenuDown:
      return KeyDown;
    case WalkUp:
    case MenuUp:
      return KeyUp;
    case WalkRight:
    case MenuNextPage:
      return KeyRight;
    default:
      return 0;
  }
}

// Enter arrives as 10 or 13, Backspace as 8 or 127.
char32_t sameKey(char32_t key) {
  // Bind folds the keys it stores and Matches the key it is asked about, so both sides compare in
  // one form: a typed 13 finds a command bound to 10.
  if (key == 13) return 10;
  if (key == 127) return 8;
  return key;
}

struct KeyWord {
  std::string_view name;
  char32_t key;
};
// Names must be in lower case, because ParseKeyName lowers the text before it compares.
constexpr KeyWord kKeyWords[] = {
    {"up", KeyUp},
    {"down", KeyDown},
    {"left", KeyLeft},
    {"right", KeyRight},
    {"enter", 10},
    {"return", 10},
    {"escape", KeyEscape},
    {"esc", KeyEscape},
    {"space", U' '},
    {"tab", 9},
    {"backspace", 8},
    {"home", KeyHome},
    {"end", KeyEnd},
    {"pageup", KeyPageUp},
    {"pagedown", KeyPageDown},
    {"insert", KeyInsert},
    {"delete", KeyDelete},
    {"begin", KeyBegin},
};

std::string lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 can be where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

KeyMap& current() {
  static KeyMap keys;
  return keys;
}

}  // namespace

std::string_view CommandName(Command command) {
  return info(command).name;
}

std::optional<Command> CommandNamed(std::string_view name) {
  for (int i = 0; i < CommandCount; ++i) {
    if (commandTable()[static_cast<std::size_t>(i)].name == name) return static_cast<Command>(i);
  }
  return std::nullopt;
}

std::string KeyName(char32_t key) {
  key = sameKey(key);
  // These names must be tried before the Ctrl range below, which also covers 8, 9 and 10 and would
  // call Tab "Ctrl-I".
  switch (key) {
    case 10:
      return "Enter";
    case KeyEscape:
      return "Escape";
    case U' ':
      return "space";
    case 9:
      return "Tab";
    case 8:
      return "Backspace";
    case KeyUp:
      return "Up";
    case KeyDown:
      return "Down";
    case KeyLeft:
      return "Left";
    case KeyRight:
      return "Right";
    case KeyHome:
      return "Home";
    case KeyEnd:
      return "End";
    case KeyPageUp:
      return "PageUp";
    case KeyPageDown:
      return "PageDown";
    case KeyInsert:
      return "Insert";
    case KeyDelete:
      return "Delete";
    case KeyBegin:
      return "Begin";
    default:
      break;
  }
  if (key >= KeyF1 && key <= KeyF12) return "F" + std::to_string(key - KeyF1 + 1);
  if (key >= 1 && key <= 26) return std::string("Ctrl-") + static_cast<char>('A' + key - 1);
  if (key > U' ' && key < 127) return std::string(1, static_cast<char>(key));
  return "key " + std::to_string(static_cast<unsigned long>(key));
}

ParsedKey ParseKeyName(std::string_view text) {
  if (text.empty()) return {0, "no key given"};
  // A single character is taken before the text is lowered, so "G" and "g" stay different keys and
  // "f" is the letter, not a function key. A lone blank is not accepted; it has to be written
  // "space".
  if (text.size() == 1) {
    const auto c = static_cast<unsigned char>(text[0]);
    if (c > ' ' && c < 127) return {c, ""};
  }
  const std::string word = lower(text);
  for (const KeyWord& known : kKeyWords) {
    if (word == known.name) return {known.key, ""};
  }
  // At most two digits get through, so stoi cannot overflow. "f5" gives KeyF1 + 4, while "f0" and
  // "f13" fall through to the last error.
  if (word.size() >= 2 && word[0] == 'f' &&
      word.find_first_not_of("0123456789", 1) == std::string::npos && word.size() <= 3) {
    const int n = std::stoi(word.substr(1));
    if (n >= 1 && n <= 12) return {KeyF1 + static_cast<char32_t>(n - 1), ""};
  }
  if (word.size() == 6 && word.starts_with("ctrl-") && word[5] >= 'a' && word[5] <= 'z') {
    const char letter = word[5];
    if (letter == 'c' || letter == 'l' || letter == 'z') {
      return {0, "Ctrl-C, Ctrl-L and Ctrl-Z keep their own work and cannot be bound"};
    }
    // Letters count from 1, so "ctrl-a" is 1 and "ctrl-i" is 9, the same key as "tab".
    return {static_cast<char32_t>(letter - 'a' + 1), ""};
  }
  if (static_cast<unsigned char>(text[0]) >= 0x80) {
    return {0, "\"" + std::string(text) +
                   "\" is not a key of one byte; only ASCII characters can be bound"};
  }
  return {0, "\"" + std::string(text) + "\" is not a key"};
}

KeyMap::KeyMap() {
  // Filled in table order, so that a Command value indexes keys_ as it does the table.
  for (const CommandInfo& command : commandTable()) keys_.push_back(command.defaults);
}

const std::vector<char32_t>& KeyMap::Keys(Command command) const {
  return keys_[static_cast<std::size_t>(command)];
}

bool KeyMap::IsDefault(Command command) const {
  // Order counts too: menu_down bound to s and then j is no longer on its defaults, though the
  // same keys work.
  return Keys(command) == info(command).defaults;
}

// Replaces the whole list rather than adding to it. An empty list leaves the command with no key
// but its arrow, if it has one.
void KeyMap::Bind(Command command, std::vector<char32_t> keys) {
  for (char32_t& key : keys) key = sameKey(key);
  keys_[static_cast<std::size_t>(command)] = std::move(keys);
}

bool KeyMap::Matches(Command command, char32_t key) const {
  key = sameKey(key);
  if (key == arrowOf(command)) return true;
  const auto& keys = Keys(command);
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::optional<Command> KeyMap::CommandAt(KeyPlace place, char32_t key) const {
  for (Command command : commandsOf(place)) {
    if (Matches(command, key)) return command;
  }
  return std::nullopt;
}

char32_t KeyMap::Canonical(KeyPlace place, char32_t key) const {
  if (const auto command = CommandAt(place, key)) return info(*command).defaults.front();
  // The key runs nothing here, but it may be a default that was bound away. With walk_left moved
  // to U'a', U'a' gives U'h' above and U'h' gives KeyUnbound here; passed on as it is, U'h' would
  // still walk.
  for (Command command : commandsOf(place)) {
    const auto& defaults = info(command).defaults;
    if (std::find(defaults.begin(), defaults.end(), sameKey(key)) != defaults.end()) {
      return KeyUnbound;
    }
  }
  return key;
}

std::vector<KeyMap::Clash> KeyMap::Clashes() const {
  std::vector<Clash> clashes;
  for (KeyPlace place : kPlaces) {
    const std::vector<Command> commands = commandsOf(place);
    for (std::size_t i = 0; i < commands.size(); ++i) {
      std::vector<char32_t> mine = Keys(commands[i]);
      // Arrows are not stored in keys_, so they are added here to catch another command bound to
      // one.
      if (const char32_t arrow = arrowOf(commands[i])) mine.push_back(arrow);
      for (std::size_t j = i + 1; j < commands.size(); ++j) {
        for (char32_t key : mine) {
          if (!Matches(commands[j], key)) continue;
          // The cave and the dungeon share the kPlay commands, so a clash between two of those
          // turns up in both and is kept only once.
          const bool seen = std::any_of(clashes.begin(), clashes.end(), [&](const Clash& c) {
            return c.first == commands[i] && c.second == commands[j] && c.key == key;
          });
          if (!seen) clashes.push_back({place, commands[i], commands[j], key});
          // One shared key is enough to report a pair in this place.
          break;
        }
      }
    }
  }
  return clashes;
}

const KeyMap& CurrentKeys() {
  return current();
}

void UseKeys(KeyMap keys) {
  current() = std::move(keys);
}

char32_t PlayKey(bool inDungeon, char32_t key) {
  const KeyPlace here = inDungeon ? KeyPlace::PlayDungeon : KeyPlace::PlayCave;
  const KeyPlace there = inDungeon ? KeyPlace::PlayCave : KeyPlace::PlayDungeon;
  const KeyMap& keys = CurrentKeys();
  if (keys.CommandAt(here, key)) return keys.Canonical(here, key);
  // Checked before the other place is asked, so a default bound away here counts as unknown even
  // if the other place uses that key. An untouched U'b' in the dungeon passes this and comes back
  // as U'b' from the cave's list, which lets the handler say where building works.
  if (keys.Canonical(here, key) == KeyUnbound) return KeyUnbound;
  return keys.Canonical(there, key);
}

std::string KeysText(Command command, std::string_view separator) {
  std::string text;
  for (char32_t key : CurrentKeys().Keys(command)) {
    if (!text.empty()) text += separator;
    text += KeyName(key);
  }
  return text;
}

std::string WithKeys(std::string_view text) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('{', at);
    // Without an opening brace, or with one that is never closed, close is npos and the rest of
    // the text is copied unchanged.
    const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
    if (close == std::string_view::npos) {
      out += text.substr(at);
      break;
    }
    out += text.substr(at, open - at);
    std::string_view inside = text.substr(open + 1, close - open - 1);
    std::string_view usual;
    // Kept apart from the text itself, so that "{help|}" can ask for nothing to be written while
    // the default holds.
    bool usualGiven = false;
    if (const std::size_t bar = inside.find('|'); bar != std::string_view::npos) {
      usual = inside.substr(bar + 1);
      usualGiven = true;
      inside = inside.substr(0, bar);
    }
    // The mark is looked for after the bar is cut off, so it belongs right behind the name, as in
    // "{menu_down/|...}".
    const bool all = inside.ends_with('*') || inside.ends_with('/');
    const std::string_view separator = inside.ends_with('/') ? "/" : " ";
    if (all) inside.remove_suffix(1);
    const std::optional<Command> command = CommandNamed(inside);
    if (!command) {
      // Not a key: the brace stays as written, and what follows is read on.
      out += '{';
      // Resuming just behind the brace, not behind the closing one, lets a later placeholder still
      // be found: in "{ or {help}" the first brace stays and {help} is replaced.
      at = open + 1;
      continue;
    }
    if (usualGiven && CurrentKeys().IsDefault(*command)) {
      out += usual;
    } else if (all) {
      out += KeysText(*command, separator);
    } else {
      const auto& keys = CurrentKeys().Keys(*command);
      out += keys.empty() ? std::string("(none)") : KeyName(keys.front());
    }
    at = close + 1;
  }
  return out;
}

std::string_view PlaceName(KeyPlace place) {
  switch (place) {
    case KeyPlace::PlayCave:
      return "in the cave";
    case KeyPlace::PlayDungeon:
      return "in the dungeon";
    case KeyPlace::Menu:
      return "in menus";
    case KeyPlace::Look:
      return "under the look cursor";
    case KeyPlace::RunDirection:
      return "after the run key";
    case KeyPlace::TravelTarget:
      return "after the travel key";
  }
  return "";
}

}  // namespace tarnwick
