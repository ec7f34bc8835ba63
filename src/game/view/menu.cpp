#include "game/view/menu.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "game/view/rendering_colors.h"
#include "ui/screen.h"

namespace tarnwick {

MenuState NewMenuState(std::string title, int pageSize) {
  MenuState menu;
  menu.Title = std::move(title);
  menu.PageSize = pageSize;
  return menu;
}

std::string TruncateBytes(const std::string& text, int maxBytes) {
  if (maxBytes <= 0) return {};
  auto cut = static_cast<std::size_t>(maxBytes);
  if (cut >= text.size()) return text;
  // Step back over continuation bytes (10xxxxxx) so the cut lands on the
  // first byte of a character, which is then left out whole.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0U) == 0x80U) --cut;
  return text.substr(0, cut);
}

void MenuState::AddItem(std::string label, std::any value) {
  MenuItem item;
  item.Label = std::move(label);
  item.Value = std::move(value);
  Items.push_back(std::move(item));
}

int MenuState::effectivePageSize() const {
  const int size = ActualPageSize > 0 ? ActualPageSize : PageSize;
  // A menu made with no page size still pages one entry at a time rather
  // than dividing by zero.
  return std::max(size, 1);
}

int MenuState::GetMaxPages() const {
  const int count = static_cast<int>(Items.size());
  if (count == 0) return 1;
  const int size = effectivePageSize();
  return (count + size - 1) / size;
}

std::pair<int, int> MenuState::GetPageBounds() const {
  const int size = effectivePageSize();
  const int start = size * PageIndex;
  const int end = std::min(start + size, static_cast<int>(Items.size()));
  return {start, end};
}

int MenuState::GetPageItems() const {
  const auto [start, end] = GetPageBounds();
  return end - start;
}

const MenuItem* MenuState::GetCurrentItem() const {
  const int index = effectivePageSize() * PageIndex + Cursor;
  if (index < 0 || index >= static_cast<int>(Items.size())) return nullptr;
  return &Items[static_cast<std::size_t>(index)];
}

void MenuState::moveDown() {
  ++Cursor;
  if (Cursor < GetPageItems()) return;
  if (PageIndex < GetMaxPages() - 1) {
    ++PageIndex;
    Cursor = 0;
    return;
  }
  // The last page keeps the cursor on its last entry: no wrap to the top.
  const int onPage = GetPageItems();
  if (onPage > 0) Cursor = onPage - 1;
}

void MenuState::moveUp() {
  --Cursor;
  if (Cursor >= 0) return;
  if (PageIndex > 0) {
    --PageIndex;
    Cursor = GetPageItems() - 1;
    return;
  }
  Cursor = 0;
}

void MenuState::HandleInput(char32_t key) {
  switch (key) {
    case 10:
    case 13:
    case U' ':
      if (Actions.OnSelect) {
        const MenuItem* item = GetCurrentItem();
        Actions.OnSelect(item != nullptr ? item->Value : std::any{});
      }
      break;
    case KeyEscape:
      if (Actions.OnCancel) Actions.OnCancel();
      break;
    case U'j':
    case U's':
      moveDown();
      break;
    case U'k':
    case U'w':
      moveUp();
      break;
    case U'h':
      PageIndex = std::max(PageIndex - 1, 0);
      Cursor = 0;
      break;
    case U'l':
      PageIndex = std::min(PageIndex + 1, GetMaxPages() - 1);
      Cursor = 0;
      break;
    default:
      break;
  }
}

void MenuState::Render(Screen& screen, int width, int height) {
  const int boxHeight = std::clamp(height - 12, 10, 40);
  ActualPageSize = boxHeight - 8;
  const int boxWidth = std::min(width - 8, 80);
  int startX = (width - boxWidth) / 2;
  int startY = (height - boxHeight) / 2;
  if (startX < 0) startX = 1;
  if (startY < 0) startY = 1;

  screen.FillRect(startX, startY, boxWidth, boxHeight, ColorMenuText, 0);
  screen.DrawText(startX + 2, startY + 1, "=== " + Title + " ===", ColorMenuText, 0);

  const auto [start, end] = GetPageBounds();
  const int textBytes = boxWidth - 4;
  int row = startY + 3;
  for (int i = start; i < end && row < startY + boxHeight - 5; ++i, ++row) {
    const bool selected = (i - start) == Cursor;
    const std::string line = (selected ? "> " : "  ") + Items[static_cast<std::size_t>(i)].Label;
    screen.DrawText(startX + 2, row, TruncateBytes(line, textBytes),
                    selected ? ColorMenuSelected : ColorMenuText, 0);
  }

  const int pages = GetMaxPages();
  const char* footer =
      pages < 2 ? "jk:select Enter:choose ESC:cancel" : "jk:select hl:page Enter:choose ESC:cancel";
  screen.DrawText(startX + 2, startY + boxHeight - 2, footer, ColorHelpText, 0);

  if (pages > 1) {
    char indicator[32];
    const int length = std::snprintf(indicator, sizeof indicator, "%d of %d", PageIndex + 1, pages);
    screen.DrawText(startX + (boxWidth - length) / 2, startY + boxHeight - 3, indicator,
                    ColorMenuSelected, 0);
  }

  if (const MenuItem* item = GetCurrentItem(); item != nullptr && !item->Detail.empty()) {
    screen.DrawText(startX + 2, startY + boxHeight - 4, TruncateBytes(item->Detail, textBytes),
                    ColorMenuSelected, 0);
  }
}

}  // namespace tarnwick
