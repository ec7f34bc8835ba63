// Text from outside the game (a path, an option's value, an error from the
// system) written to the terminal after the screen has closed. Such text may
// hold bytes a terminal takes as commands: an escape sequence in a folder's
// name would retitle the window or colour the shell. Written this way, every
// control character shows as on the game's own screen (ESC as "␛").
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// `text` with every character passed through VisibleChar: C0 controls and DEL
// as their control pictures, C1 controls and malformed bytes as "�".
std::string VisibleText(std::string_view text);

}  // namespace tarnwick
