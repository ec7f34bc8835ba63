// The message log: every message of the game as a paged menu, newest first.
// A message wider than its row continues on the next rows, so every message
// can be read whole; pages hold whole messages and the cursor moves by message.
#include "game/game.h"
#include "game/view/menu.h"
#include "game/view/menu_page.h"
#include "ui/screen.h"

namespace tarnwick {

namespace {

constexpr int MessageLogPageSize = 20;

}  // namespace

MenuState Game::getMessageLogMenu() {
  MenuState menu = NewMenuState("MESSAGE LOG", MessageLogPageSize);
  menu.ReadOnly = true;
  if (MessageLog.empty()) {
    menu.AddItem("(no messages)", {});
  } else {
    for (auto it = MessageLog.rbegin(); it != MessageLog.rend(); ++it) menu.AddItem(*it, {});
  }
  menu.WrapLabels = true;
  menu.LabelColumns = MessageLogLabelColumns;
  menu.Cursor = MessageLogCursor;
  menu.PageIndex = MessageLogPageIndex;
  return menu;
}

void Game::handleMessageLogInput(char32_t key) {
  if (key == KeyEscape || key == U'L') {
    setModeFromLocation();
    // The log always reopens at the newest message.
    MessageLogCursor = 0;
    MessageLogPageIndex = 0;
    return;
  }
  MenuState menu = getMessageLogMenu();
  menu.ActualPageSize = MessageLogActualPageSize;
  KeepPageInRange(menu);
  menu.HandleInput(key);
  MessageLogCursor = menu.Cursor;
  MessageLogPageIndex = menu.PageIndex;
}

void Game::renderMessageLog(Screen& screen, int width, int height) {
  MenuState menu = getMessageLogMenu();
  menu.ActualPageSize = MessageLogActualPageSize;
  RenderInRange(menu, screen, width, height);
  MessageLogActualPageSize = menu.ActualPageSize;
  MessageLogLabelColumns = menu.LabelColumns;
  MessageLogCursor = menu.Cursor;
  MessageLogPageIndex = menu.PageIndex;
}

}  // namespace tarnwick
