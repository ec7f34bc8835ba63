// The message log: every message of the game as a paged menu, newest first.
#include "game/game.h"
#include "game/view/menu.h"
#include "ui/screen.h"

namespace tarnwick {

namespace {

constexpr int MessageLogPageSize = 20;

}  // namespace

MenuState Game::getMessageLogMenu() {
  MenuState menu = NewMenuState("MESSAGE LOG", MessageLogPageSize);
  if (MessageLog.empty()) {
    menu.AddItem("(no messages)", {});
  } else {
    for (auto it = MessageLog.rbegin(); it != MessageLog.rend(); ++it) menu.AddItem(*it, {});
  }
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
  menu.HandleInput(key);
  MessageLogCursor = menu.Cursor;
  MessageLogPageIndex = menu.PageIndex;
}

void Game::renderMessageLog(Screen& screen, int width, int height) {
  MenuState menu = getMessageLogMenu();
  menu.Render(screen, width, height);
  MessageLogActualPageSize = menu.ActualPageSize;
}

}  // namespace tarnwick
