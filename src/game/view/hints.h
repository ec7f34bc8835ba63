// Guidance for the play view: the keys that do something useful right now,
// ordered by importance and wrapped to the terminal's width, and a phrase
// naming what lies under the player. Both are computed afresh each frame.
// The two Game operations, GetHintLines and GetTileHint, are declared with
// Game; the pieces they are built from are here.
#pragma once

#include <string>
#include <vector>

namespace tarnwick {

struct Game;

struct HintCommand {
  std::string Keys;         // as typed
  std::string Description;  // one or two words
  int Priority = 0;         // lower values are shown first

  bool operator==(const HintCommand&) const = default;
};

// Every hint that applies in the game's current state, in a fixed order of
// consideration; empty outside the two play modes.
std::vector<HintCommand> GetAvailableCommands(Game& game);

// An exchange sort by priority. It is not stable, and the order it leaves
// equal priorities in is what the player sees, so it must not be replaced by
// another sort.
void sortByPriority(std::vector<HintCommand>& commands);

// "keys:description" hints joined by single spaces into lines no longer than
// width; a hint longer than width gets a line of its own, uncut.
std::vector<std::string> wrapHintText(const std::vector<HintCommand>& commands, int width);

}  // namespace tarnwick
