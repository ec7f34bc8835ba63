// The first page of the help: what the game is for and what its things are
// good for, a few lines per topic, for a player who has only read the keys.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/view/help.h"

namespace tarnwick::view {

struct HowToTopic {
  std::string_view name;
  // Keys it names stand between backticks, as "{command}" (game/keymap.h);
  // the page shows them as bound, without the backticks.
  std::string_view text;
};

// The topics, in the order the page shows them.
const std::vector<HowToTopic>& HowToPlay();

// Every key the topics name, as written between backticks.
std::vector<std::string> HowToPlayKeys();

// Appends the page's heading and topics as help lines no wider than `columns`.
void AddHowToPlay(std::vector<HelpLine>& lines, int columns);

}  // namespace tarnwick::view
