#include "game/view/menu_page.h"

#include <algorithm>

namespace tarnwick {

void KeepPageInRange(MenuState& menu) {
  menu.PageIndex = std::clamp(menu.PageIndex, 0, menu.GetMaxPages() - 1);
  const int onPage = menu.GetPageItems();
  if (menu.Cursor >= onPage) menu.Cursor = std::max(onPage - 1, 0);
}

void RenderInRange(MenuState& menu, Screen& screen, int width, int height) {
  KeepPageInRange(menu);
  menu.Render(screen, width, height);
  // Drawing learns the real page size; a position that only fits the old one
  // is drawn again where it now belongs.
  const int page = menu.PageIndex;
  const int cursor = menu.Cursor;
  KeepPageInRange(menu);
  if (menu.PageIndex != page || menu.Cursor != cursor) menu.Render(screen, width, height);
}

}  // namespace tarnwick
