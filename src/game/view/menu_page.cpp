#include "game/view/menu_page.h"

#include <algorithm>

namespace tarnwick {
namespace {

int pageSizeOf(const MenuState& menu) {
  return menu.ActualPageSize > 0 ? menu.ActualPageSize : menu.PageSize;
}

}  // namespace

void KeepPageInRange(MenuState& menu) {
  menu.PageIndex = std::clamp(menu.PageIndex, 0, menu.GetMaxPages() - 1);
  const int onPage = menu.GetPageItems();
  if (menu.Cursor >= onPage) menu.Cursor = std::max(onPage - 1, 0);
}

void RenderInRange(MenuState& menu, Screen& screen, int width, int height) {
  KeepPageInRange(menu);
  const int before = pageSizeOf(menu);
  const int selected = before * menu.PageIndex + menu.Cursor;
  menu.Render(screen, width, height);
  // Drawing learns the real page size. With pages of another length the
  // selected entry sits on another page and row; it is drawn again there.
  const int after = pageSizeOf(menu);
  if (after == before || after <= 0) return;
  menu.PageIndex = selected / after;
  menu.Cursor = selected % after;
  KeepPageInRange(menu);
  menu.Render(screen, width, height);
}

}  // namespace tarnwick
