// The one paged list window of the game: a titled box in the middle of the
// screen with a cursor, pages, a detail line for the selected entry and a key
// footer. Owners rebuild a menu from their own fields for every key press and
// every frame, then copy the cursor, page and drawn page size back.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

class Screen;

struct MenuItem {
  std::string Label;
  std::string Detail;
  // Whatever the owner attaches (a plant kind, a level number, a file name);
  // an empty std::any means the entry carries nothing.
  std::any Value;
  int RenderLines = 0;
};

struct MenuActions {
  // Called with the selected entry's value, or an empty value when the cursor
  // stands on no entry. The menu ignores the answer.
  std::function<bool(const std::any&)> OnSelect;
  std::function<void()> OnCancel;
};

struct MenuState {
  // How far the later rows of a wrapped label or detail line stand in from
  // its first row.
  static constexpr int LabelIndent = 2;
  // Rows kept under the list for the selected entry's detail (and its label,
  // where its row cuts it); more when an entry needs them.
  static constexpr int ChosenRows = 2;

  std::string Title;
  std::vector<MenuItem> Items;
  int Cursor = 0;
  int PageSize = 0;
  int ActualPageSize = 0;
  int PageIndex = 0;
  bool IsPaginated = false;
  MenuActions Actions;
  // Labels wider than their row continue on the next rows, indented, and a
  // page holds as many whole entries as its rows take (the message log).
  // Otherwise every entry is one row and a long label is cut at the box.
  bool WrapLabels = false;
  // The columns a wrapped label had when the menu was last drawn; 0 before
  // that, when every entry counts as one row. Owners keep it between frames
  // with ActualPageSize, so key presses page the way the screen showed.
  int LabelColumns = 0;
  // A list to read, not to choose from (the inventory, the message log):
  // Enter does nothing there, so the footer does not offer it.
  bool ReadOnly = false;
  // A long list to read (the inventory) takes the screen's height, leaving
  // two rows above and below where the screen has them, and up to 120
  // columns, instead of the middle of the screen.
  bool FillScreen = false;

  // The columns a row of the box has for its text on a screen `width` wide,
  // the cursor's mark included.
  static int TextColumns(int width, bool fillScreen);

  void AddItem(std::string label, std::any value);

  int GetMaxPages() const;
  // The half-open range [start, end) of the entries on the current page.
  std::pair<int, int> GetPageBounds() const;
  int GetPageItems() const;
  const MenuItem* GetCurrentItem() const;
  // Where the cursor stands in Items, and putting it on an entry: the page
  // that holds the entry, the cursor on its row.
  int SelectedIndex() const;
  void Select(int index);

  void HandleInput(char32_t key);
  void Render(Screen& screen, int width, int height);

 private:
  // Pages follow what the screen really showed once the menu has been drawn.
  int effectivePageSize() const;
  bool wrapsLabels() const;
  // Whether labels wrap in rows of `textColumns` (the box's text columns).
  bool wrapsLabelsAt(int textColumns) const;
  // The first entry of every page; one page even for an empty menu.
  std::vector<int> pageStarts() const;
  // The rows an entry's label takes, never more than a page.
  int rowsOf(const MenuItem& item) const;
  // Page starts of wrapped labels, kept for the list, page size and row
  // width they were worked out for: a long log is wrapped once a frame, not
  // once for every question about its pages.
  mutable std::vector<int> wrappedStarts_;
  mutable int wrappedFor_[3] = {-1, -1, -1};
  void drawEntries(Screen& screen, int startX, int firstRow, int endRow, int textColumns) const;
  void drawSelected(Screen& screen, int startX, int firstRow, int rows, int columns) const;
  void moveDown();
  void moveUp();
};

MenuState NewMenuState(std::string title, int pageSize);

// The first maxBytes bytes of text, shortened further when the cut would fall
// inside a multi-byte character. Never negative: a negative limit gives "".
std::string TruncateBytes(const std::string& text, int maxBytes);

}  // namespace tarnwick
