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
  const int beforeSize = pageSizeOf(menu);
  const int beforeColumns = menu.LabelColumns;
  const int selected = menu.SelectedIndex();
  menu.Render(screen, width, height);
  // Drawing learns the real page size and row width. With pages of another
  // length the selected entry sits on another page and row; it is drawn
  // again there.
  if (pageSizeOf(menu) == beforeSize && menu.LabelColumns == beforeColumns) return;
  if (pageSizeOf(menu) <= 0) return;
  menu.Select(selected);
  KeepPageInRange(menu);
  menu.Render(screen, width, height);
}

}  // namespace tarnwick
