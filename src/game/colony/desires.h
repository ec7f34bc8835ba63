// What each goblin longs for. Half the titles name a trinket of their own
// ("who lost the smaller of the two spoons" wants a spoon); the rest leave it
// to chance. Finding the trinket makes the goblin content for a while.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "world/constants.h"

namespace tarnwick {

// Title -> the trinket kind that title always longs for.
const std::map<std::string, TrinketType>& titleDesires();

// The lines a goblin says when the player finds its trinket; "%s" is the
// goblin's first name.
const std::vector<std::string>& goblinTrinketReactions();

// The desire a full name implies: the title's own trinket, or one drawn at
// random when the title names none.
TrinketType assignDesire(const std::string& name);

}  // namespace tarnwick
