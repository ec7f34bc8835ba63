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
  std::string Title;
  std::vector<MenuItem> Items;
  int Cursor = 0;
  int PageSize = 0;
  int ActualPageSize = 0;
  int PageIndex = 0;
  bool IsPaginated = false;
  MenuActions Actions;

  void AddItem(std::string label, std::any value);

  int GetMaxPages() const;
  // The half-open range [start, end) of the entries on the current page.
  std::pair<int, int> GetPageBounds() const;
  int GetPageItems() const;
  const MenuItem* GetCurrentItem() const;

  void HandleInput(char32_t key);
  void Render(Screen& screen, int width, int height);

 private:
  // Pages follow what the screen really showed once the menu has been drawn.
  int effectivePageSize() const;
  void moveDown();
  void moveUp();
};

MenuState NewMenuState(std::string title, int pageSize);

// The first maxBytes bytes of text, shortened further when the cut would fall
// inside a multi-byte character. Never negative: a negative limit gives "".
std::string TruncateBytes(const std::string& text, int maxBytes);

}  // namespace tarnwick
