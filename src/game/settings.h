// What the player chose in the options file beyond keys and colours: how
// play behaves, for the whole program.
#pragma once

namespace tarnwick {

struct PlaySettings {
  // A travel or run stops for a wild goblin first seen, as for an enemy.
  bool stopForWildGoblins = true;
};

const PlaySettings& CurrentSettings();
void UseSettings(const PlaySettings& settings);

}  // namespace tarnwick
