// The keys of the look cursor, the one list its own line and the help repeat.
#pragma once

#include <string>

namespace tarnwick {

// The cursor's keys in brackets, as its line ends: "(hjkl move, ...)". A
// cursor opened by _ to choose where to travel adds Enter.
std::string LookKeysLine(bool travel);

}  // namespace tarnwick
