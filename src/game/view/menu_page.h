// Keeping a rebuilt menu's stored position on its list. The game keeps a
// menu's cursor and page between key presses while the list itself is built
// afresh each time, so the list may have shrunk (a structure used up, a crop
// eaten) or the screen changed size (longer or shorter pages) since the
// position was stored. Left alone, the menu would then show an empty page, or
// the cursor would jump to another entry.
#pragma once

#include "game/view/menu.h"

namespace tarnwick {

class Screen;

// Moves a page past the end of the list back to the last page, and a cursor
// past the end of its page onto the page's last entry.
void KeepPageInRange(MenuState& menu);

// Render, with the position kept on the list for the page size the screen
// really has: when the pages grew or shrank, the cursor stays on the entry
// it was on.
void RenderInRange(MenuState& menu, Screen& screen, int width, int height);

}  // namespace tarnwick
