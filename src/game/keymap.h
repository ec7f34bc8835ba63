// The keys of every play and menu command, as the player has bound them.
//
// Each command has default keys; an options file may bind others in their
// place. The key handlers ask here which command a key is, and every text
// that names a key (the help's key table, the hints, the tutorial, the
// messages) asks here how to write it, so that what the player reads is
// always what the keys do. Ctrl-C, Ctrl-L and Ctrl-Z are not commands: they
// keep their work and cannot be bound.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

enum class Command : std::uint8_t {
  WalkLeft,
  WalkDown,
  WalkUp,
  WalkRight,
  Wait,
  StairsUp,
  StairsDown,
  Travel,
  Run,
  Look,
  Help,
  Eat,
  Inventory,
  Log,
  Save,
  Quit,
  Well,
  Terraform,
  Refill,
  Plant,
  Water,
  Fertilize,
  Harvest,
  Build,
  Nest,
  Pause,
  Get,
  Recruit,
  Offer,
  Call,
  Explore,
  LookEnemy,
  LookItem,
  LookGoblin,
  MenuDown,
  MenuUp,
  MenuPreviousPage,
  MenuNextPage,
  MenuChoose,
  MenuLeave,
};
inline constexpr int CommandCount = static_cast<int>(Command::MenuLeave) + 1;

// The places where keys are read. A key means at most one command in each;
// the play keys of the cave and the dungeon are two places, as a key bound
// to a cave command and to a dungeon command acts in each where it can.
enum class KeyPlace { PlayCave, PlayDungeon, Menu, Look, RunDirection, TravelTarget };

// Handed to a key handler for a key that was a command's key until the
// player bound that command to another: it does nothing there.
inline constexpr char32_t KeyUnbound = 0x11FFFF;

// The name an options file gives the command ("walk_left"), without "key.".
std::string_view CommandName(Command command);
std::optional<Command> CommandNamed(std::string_view name);

// How a key is written for the player: "a", "<", "Enter", "Escape", "space",
// "Ctrl-X", "F5", "Up".
std::string KeyName(char32_t key);

// A key as an options file writes it: the character itself, or a name
// (up, down, left, right, enter, escape, space, tab, backspace, home, end,
// pageup, pagedown, insert, delete, begin, f1 to f12, ctrl-a to ctrl-z),
// any case. Gives the key, or why it cannot be bound.
struct ParsedKey {
  char32_t key = 0;
  std::string error;
};
ParsedKey ParseKeyName(std::string_view text);

class KeyMap {
 public:
  // Every command on its default keys.
  KeyMap();

  const std::vector<char32_t>& Keys(Command command) const;
  bool IsDefault(Command command) const;
  void Bind(Command command, std::vector<char32_t> keys);
  // Whether the key runs the command, the arrows included (they always walk
  // and move in menus).
  bool Matches(Command command, char32_t key) const;
  // The command the key runs in `place`, if any.
  std::optional<Command> CommandAt(KeyPlace place, char32_t key) const;
  // The key as the handlers of `place` know it: the first default key of the
  // command it is bound to there; KeyUnbound for a default key bound away;
  // any other key as it is.
  char32_t Canonical(KeyPlace place, char32_t key) const;
  // The commands of `place` that share a key, each pair once, with the key.
  struct Clash {
    KeyPlace place;
    Command first;
    Command second;
    char32_t key;
  };
  std::vector<Clash> Clashes() const;

 private:
  std::vector<std::vector<char32_t>> keys_;
};

// The keys in force, for the whole program (the defaults until an options
// file is read).
const KeyMap& CurrentKeys();
void UseKeys(KeyMap keys);

// A play key as the play handler knows it (KeyMap::Canonical), looked up
// first where the player is, then in the other place, so that a key of the
// other place says it acts only there.
char32_t PlayKey(bool inDungeon, char32_t key);

// The command's keys as written for the player, joined by `separator`.
std::string KeysText(Command command, std::string_view separator = " ");

// A text with the keys as bound: "{walk_left}" becomes the command's first
// key, "{menu_down*}" all its keys joined by spaces ("{menu_down/}" by
// slashes), and "{menu_leave|ESC}"
// ("{cmd*|...}" alike) the text after the bar while the command keeps its
// default keys, so the usual wording stays as it is.
std::string WithKeys(std::string_view text);

// The places that read a command's key, for the line that refuses a binding.
std::string_view PlaceName(KeyPlace place);

}  // namespace tarnwick
