// What a mouse report means in a list window: the keys it stands for, so that
// a click or a turn of the wheel does exactly what those keys do.
#pragma once

#include <vector>

#include "ui/input.h"

namespace tarnwick {

class Screen;

// A turn of the wheel moves the cursor one entry (k up, j down), or turns a
// page (h, l) in a list that is only read; a left click on a row of the list
// drawn last (Screen::MarkChoice) moves the cursor there and presses Enter.
// Anything else stands for no key.
std::vector<char32_t> ListKeysForMouse(const Screen& screen, const MouseEvent& event,
                                       bool pagesOnly);

}  // namespace tarnwick
