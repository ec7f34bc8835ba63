#include "game/view/menu.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "game/keymap.h"
#include "game/view/rendering_colors.h"
#include "game/view/text_columns.h"
#include "game/view/text_wrap.h"
#include "ui/screen.h"

namespace tarnwick {

namespace {

// The cursor's mark before an entry, and the blank before the others.
const std::string kSelectedPrefix = "> ";
const std::string kPlainPrefix = "  ";

// Whether an entry's label is too wide for its row and is cut there.
bool labelCut(const std::string& label, int textColumns) {
  return view::ColumnsOf(kSelectedPrefix) + view::ColumnsOf(label) > textColumns;
}

// An entry's row: a label wider than its row is cut at the box, marked with
// "…" (the selected one shows whole under the list). When it ends in a
// bracketed part (a count, a state), that part is what tells entries apart
// on a narrow terminal, so the cut falls before it.
std::string entryText(const std::string& prefix, const std::string& label, int textColumns) {
  const std::string whole = prefix + label;
  if (!labelCut(label, textColumns)) return whole;
  const std::size_t tail = label.find_last_of("([");
  const int columns = textColumns - view::ColumnsOf(prefix);
  if (tail != std::string::npos && tail > 0 && label.back() == (label[tail] == '(' ? ')' : ']')) {
    const std::string end = label.substr(tail);
    const int room = columns - view::ColumnsOf(end) - 2;
    if (room >= columns / 3) return prefix + view::ClipToColumns(label, room) + "\u2026 " + end;
  }
  return prefix + view::FitWithEllipsis(label, columns);
}

// The rows under the list for the selected entry: its label whole when its
// row cuts it, then its detail, each wrapped to the box.
std::vector<std::string> selectedRows(const MenuItem& item, int textColumns, bool wrapsLabels) {
  std::vector<std::string> rows;
  if (!wrapsLabels && labelCut(item.Label, textColumns)) {
    rows = view::WrapToColumns(item.Label, textColumns, MenuState::LabelIndent);
  }
  if (!item.Detail.empty()) {
    const std::size_t leading = std::min(item.Detail.find_first_not_of(' '), item.Detail.size());
    for (std::string& row : view::WrapToColumns(
             item.Detail, textColumns, static_cast<int>(leading) + MenuState::LabelIndent)) {
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

// The title as "=== TITLE ===" where it fits, else bare, else cut with "…".
std::string titleText(const std::string& title, int columns) {
  const std::string framed = "=== " + title + " ===";
  if (view::ColumnsOf(framed) <= columns) return framed;
  return view::FitWithEllipsis(title, columns);
}

}  // namespace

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

bool MenuState::wrapsLabels() const {
  return WrapLabels && LabelColumns > 0;
}

bool MenuState::wrapsLabelsAt(int textColumns) const {
  return WrapLabels && textColumns > 2;
}

int MenuState::rowsOf(const MenuItem& item) const {
  if (!wrapsLabels() || view::ColumnsOf(item.Label) <= LabelColumns) return 1;
  const int rows =
      static_cast<int>(view::WrapToColumns(item.Label, LabelColumns, LabelIndent).size());
  return std::min(rows, effectivePageSize());
}

std::vector<int> MenuState::pageStarts() const {
  const int count = static_cast<int>(Items.size());
  const int size = effectivePageSize();
  std::vector<int> starts{0};
  if (!wrapsLabels()) {
    for (int start = size; start < count; start += size) starts.push_back(start);
    return starts;
  }
  if (wrappedFor_[0] == count && wrappedFor_[1] == size && wrappedFor_[2] == LabelColumns) {
    return wrappedStarts_;
  }
  // Whole entries only: an entry that would run past the page's last row
  // opens the next page.
  int used = 0;
  for (int i = 0; i < count; ++i) {
    const int rows = rowsOf(Items[static_cast<std::size_t>(i)]);
    if (used > 0 && used + rows > size) {
      starts.push_back(i);
      used = 0;
    }
    used += rows;
  }
  wrappedStarts_ = starts;
  wrappedFor_[0] = count;
  wrappedFor_[1] = size;
  wrappedFor_[2] = LabelColumns;
  return starts;
}

int MenuState::GetMaxPages() const {
  return static_cast<int>(pageStarts().size());
}

std::pair<int, int> MenuState::GetPageBounds() const {
  const int count = static_cast<int>(Items.size());
  if (!wrapsLabels()) {
    const int size = effectivePageSize();
    const int start = size * PageIndex;
    const int end = std::min(start + size, count);
    return {start, end};
  }
  const std::vector<int> starts = pageStarts();
  const int pages = static_cast<int>(starts.size());
  if (PageIndex < 0 || PageIndex >= pages) return {count, count};
  const auto page = static_cast<std::size_t>(PageIndex);
  return {starts[page], PageIndex + 1 < pages ? starts[page + 1] : count};
}

int MenuState::GetPageItems() const {
  const auto [start, end] = GetPageBounds();
  return end - start;
}

int MenuState::SelectedIndex() const {
  return GetPageBounds().first + Cursor;
}

const MenuItem* MenuState::GetCurrentItem() const {
  const int index = SelectedIndex();
  if (index < 0 || index >= static_cast<int>(Items.size())) return nullptr;
  return &Items[static_cast<std::size_t>(index)];
}

void MenuState::Select(int index) {
  const std::vector<int> starts = pageStarts();
  // The last page that starts at or before the entry holds it.
  const auto page = std::upper_bound(starts.begin(), starts.end(), index) - starts.begin() - 1;
  PageIndex = static_cast<int>(std::max<std::ptrdiff_t>(page, 0));
  Cursor = index - starts[static_cast<std::size_t>(PageIndex)];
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

namespace {

constexpr int MaxBoxWidth = 80;
constexpr int MaxWideBoxWidth = 120;
constexpr int MaxBoxHeight = 40;
constexpr int LeastBoxHeight = 10;

int boxWidthFor(int width, bool fillScreen) {
  return std::min(width - 8, fillScreen ? MaxWideBoxWidth : MaxBoxWidth);
}

int boxHeightFor(int height, bool fillScreen) {
  if (fillScreen) return std::min(height < 20 ? height : height - 4, MaxBoxHeight);
  return std::clamp(height - 12, LeastBoxHeight, MaxBoxHeight);
}

}  // namespace

int MenuState::TextColumns(int width, bool fillScreen) {
  return boxWidthFor(width, fillScreen) - 4;
}

void MenuState::Render(Screen& screen, int width, int height) {
  const int boxWidth = boxWidthFor(width, FillScreen);
  const int textColumns = TextColumns(width, FillScreen);
  // Rows under the list for the selected entry, two unless an entry needs
  // more: the box then grows where the screen has room, or the page shrinks.
  int underRows = ChosenRows;
  for (const MenuItem& item : Items) {
    underRows = std::max(
        underRows,
        static_cast<int>(selectedRows(item, textColumns, wrapsLabelsAt(textColumns)).size()));
  }
  constexpr int chrome = 6;  // blank, title, blank above; page, footer, blank below
  int boxHeight = boxHeightFor(height, FillScreen);
  boxHeight = std::max(boxHeight, std::min(boxHeight + underRows - ChosenRows, height));
  underRows = std::min(underRows, boxHeight - chrome - 1);
  ActualPageSize = boxHeight - chrome - underRows;
  const int startX = std::max((width - boxWidth) / 2, 0);
  const int startY = std::max((height - boxHeight) / 2, 0);

  screen.FillRect(startX, startY, boxWidth, boxHeight, ColorMenuText, 0);
  screen.DrawText(startX + 2, startY + 1, titleText(Title, textColumns), ColorMenuText, 0);

  // A wrapped label has the row's columns after the cursor's prefix.
  if (WrapLabels) LabelColumns = std::max(textColumns - 2, 1);
  const int listEnd = startY + 3 + ActualPageSize;
  drawEntries(screen, startX, startY + 3, listEnd, textColumns);

  const int pages = GetMaxPages();
  // The long footer would run out of a narrow box, and off a small screen.
  // A list only to read offers no choice.
  const bool narrow = boxWidth < 45;
  const std::string footer = WithKeys(
      std::string(pages < 2 ? "{menu_down}{menu_up}:select "
                  : narrow  ? "{menu_down}{menu_up} {menu_previous_page}{menu_next_page}:page "
                            : "{menu_down}{menu_up}:select "
                              "{menu_previous_page}{menu_next_page}:page ") +
      (ReadOnly               ? ""
       : narrow && pages >= 2 ? "{menu_choose|Enter} "
                              : "{menu_choose|Enter}:choose ") +
      "{menu_leave|ESC}:cancel");
  screen.DrawText(startX + 2, startY + boxHeight - 2, footer, ColorHelpText, 0);

  if (pages > 1) {
    char indicator[32];
    const int length = std::snprintf(indicator, sizeof indicator, "%d of %d", PageIndex + 1, pages);
    screen.DrawText(startX + (boxWidth - length) / 2, startY + boxHeight - 3, indicator,
                    ColorMenuSelected, 0);
  }

  drawSelected(screen, startX, listEnd, underRows, textColumns);
}

void MenuState::drawEntries(Screen& screen, int startX, int firstRow, int endRow,
                            int textColumns) const {
  const auto [start, end] = GetPageBounds();
  int row = firstRow;
  for (int i = start; i < end && row < endRow; ++i) {
    const bool selected = (i - start) == Cursor;
    const int color = selected ? ColorMenuSelected : ColorMenuText;
    const std::string& prefix = selected ? kSelectedPrefix : kPlainPrefix;
    const std::string& label = Items[static_cast<std::size_t>(i)].Label;
    // A click on any row of the entry chooses it.
    const int offset = i - start - Cursor;
    if (!wrapsLabels()) {
      screen.MarkChoice(row, startX, startX + textColumns + 4, offset);
      screen.DrawText(startX + 2, row++, entryText(prefix, label, textColumns), color, 0);
      continue;
    }
    const std::vector<std::string> lines = view::WrapToColumns(label, LabelColumns, LabelIndent);
    for (std::size_t line = 0; line < lines.size() && row < endRow; ++line, ++row) {
      screen.MarkChoice(row, startX, startX + textColumns + 4, offset);
      std::string text = lines[line];
      // An entry taller than a whole page shows what fits and says so.
      const bool cut = row + 1 == endRow && line + 1 < lines.size();
      if (cut) text = view::ClipToColumns(text, LabelColumns - 1) + "\u2026";
      screen.DrawText(startX + 2, row, (line == 0 ? prefix : "  ") + text, color, 0);
    }
  }
}

// Under the list, the selected entry's label whole when its row cuts it, and
// its detail: on the rows just above the page indicator, so a one-row detail
// sits where it always has. What does not fit the rows ends in "…".
void MenuState::drawSelected(Screen& screen, int startX, int firstRow, int rows,
                             int columns) const {
  const MenuItem* item = GetCurrentItem();
  if (item == nullptr || rows <= 0) return;
  std::vector<std::string> lines = selectedRows(*item, columns, wrapsLabelsAt(columns));
  if (lines.empty()) return;
  if (static_cast<int>(lines.size()) > rows) {
    lines.resize(static_cast<std::size_t>(rows));
    lines.back() = view::ClipToColumns(lines.back(), columns - 1) + "\u2026";
  }
  const int top = firstRow + rows - static_cast<int>(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    screen.DrawText(startX + 2, top + static_cast<int>(i), lines[i], ColorMenuSelected, 0);
  }
}

}  // namespace tarnwick
