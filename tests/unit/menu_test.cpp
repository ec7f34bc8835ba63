// The paged menu window: moving and paging by keys, and where the box, its
// entries, footer, page indicator and detail line are drawn.
#include "game/view/menu.h"

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>

#include "support/screen_cells.h"
#include "ui/screen.h"

namespace tarnwick {
namespace {

MenuState MenuOf(int entries, int pageSize) {
  MenuState menu = NewMenuState("TEST", pageSize);
  for (int i = 0; i < entries; ++i) menu.AddItem("entry " + std::to_string(i), i);
  return menu;
}

ScreenCells Draw(MenuState& menu, int width, int height) {
  auto screen = Screen::ForTesting(width, height, 0);
  screen->Clear();
  menu.Render(*screen, width, height);
  screen->Show();
  return ScreenCells::FromScreen(*screen);
}

TEST(MenuPaging, KeysMoveTheCursorAndPagesWithoutWrapping) {
  struct Case {
    const char* name;
    int entries;
    int cursor, page;
    char32_t key;
    int wantCursor, wantPage;
  };
  // Ten entries, pages of four: pages hold 4, 4 and 2 entries.
  const Case cases[] = {
      {"down within a page", 10, 1, 0, U'j', 2, 0},
      {"s moves down too", 10, 1, 0, U's', 2, 0},
      {"down off the last entry of page 1 opens page 2", 10, 3, 0, U'j', 0, 1},
      {"down on the last entry of the last page stays", 10, 1, 2, U'j', 1, 2},
      {"up within a page", 10, 2, 1, U'k', 1, 1},
      {"w moves up too", 10, 2, 1, U'w', 1, 1},
      {"up off the first entry of page 2 lands on page 1's last", 10, 0, 1, U'k', 3, 0},
      {"up on the very first entry stays", 10, 0, 0, U'k', 0, 0},
      {"next page puts the cursor on top", 10, 2, 0, U'l', 0, 1},
      {"next page on the last page stays, cursor on top", 10, 1, 2, U'l', 0, 2},
      {"previous page", 10, 3, 1, U'h', 0, 0},
      {"previous page on the first page stays", 10, 3, 0, U'h', 0, 0},
      {"other keys do nothing", 10, 2, 1, U'x', 2, 1},
  };
  for (const Case& c : cases) {
    MenuState menu = MenuOf(c.entries, 4);
    menu.Cursor = c.cursor;
    menu.PageIndex = c.page;
    menu.HandleInput(c.key);
    EXPECT_EQ(menu.Cursor, c.wantCursor) << c.name;
    EXPECT_EQ(menu.PageIndex, c.wantPage) << c.name;
  }
}

TEST(MenuPaging, PagesFollowWhatTheScreenShowedOnceDrawn) {
  MenuState menu = MenuOf(10, 20);
  EXPECT_EQ(menu.GetMaxPages(), 1);
  Draw(menu, 80, 24);  // room for 4 entries
  EXPECT_EQ(menu.ActualPageSize, 4);
  EXPECT_EQ(menu.GetMaxPages(), 3);
  menu.PageIndex = 2;
  EXPECT_EQ(menu.GetPageBounds(), (std::pair<int, int>{8, 10}));
  EXPECT_EQ(menu.GetPageItems(), 2);
  menu.Cursor = 1;
  ASSERT_NE(menu.GetCurrentItem(), nullptr);
  EXPECT_EQ(menu.GetCurrentItem()->Label, "entry 9");
  menu.Cursor = 2;
  EXPECT_EQ(menu.GetCurrentItem(), nullptr);
  EXPECT_EQ(MenuOf(0, 5).GetMaxPages(), 1);
}

TEST(MenuActions, EnterAndSpaceSelectEscapeCancels) {
  MenuState menu = MenuOf(3, 5);
  std::optional<int> selected;
  int selections = 0;
  int cancels = 0;
  menu.Actions.OnSelect = [&](const std::any& value) {
    ++selections;
    selected = value.has_value() ? std::optional<int>(std::any_cast<int>(value)) : std::nullopt;
    return true;
  };
  menu.Actions.OnCancel = [&] { ++cancels; };
  menu.Cursor = 2;
  for (const char32_t key : {char32_t{10}, char32_t{13}, U' '}) {
    menu.HandleInput(key);
    EXPECT_EQ(selected, 2);
  }
  EXPECT_EQ(selections, 3);
  EXPECT_EQ(menu.Cursor, 2);
  menu.HandleInput(27);
  EXPECT_EQ(cancels, 1);

  MenuState empty = MenuOf(0, 5);
  bool called = false;
  empty.Actions.OnSelect = [&](const std::any& value) {
    called = true;
    EXPECT_FALSE(value.has_value());
    return false;
  };
  empty.HandleInput(10);
  EXPECT_TRUE(called);
  empty.Actions = {};
  empty.HandleInput(10);  // no callbacks: nothing happens
  empty.HandleInput(27);
}

TEST(MenuRender, BoxHeightAndPageSizeFollowTheTerminal) {
  const struct {
    int height;
    int pageSize;
  } cases[] = {{12, 2}, {22, 2}, {23, 3}, {24, 4}, {30, 10}, {52, 32}, {80, 32}};
  for (const auto& c : cases) {
    MenuState menu = MenuOf(50, 10);
    Draw(menu, 100, c.height);
    EXPECT_EQ(menu.ActualPageSize, c.pageSize) << "height " << c.height;
  }
}

TEST(MenuRender, An80By24WindowSitsAtFourSix) {
  MenuState menu = MenuOf(10, 10);
  menu.Items[1].Detail = "more about entry 1";
  menu.Cursor = 1;
  const ScreenCells cells = Draw(menu, 80, 24);
  // Box 72 x 12 at (4, 6): title, entries from row 9, footer on row 16.
  EXPECT_EQ(cells.Text(6, 7, 12), "=== TEST ===");
  EXPECT_EQ(cells.At(6, 7).fg, 15);
  EXPECT_EQ(cells.Text(6, 9, 9), "  entry 0");
  EXPECT_EQ(cells.Text(6, 10, 9), "> entry 1");
  EXPECT_EQ(cells.At(6, 10).fg, 11);
  EXPECT_EQ(cells.At(6, 9).fg, 15);
  EXPECT_EQ(cells.Text(6, 12, 9), "  entry 3");
  EXPECT_EQ(cells.Text(6, 13, 9), "         ");  // only 4 entries fit
  EXPECT_EQ(cells.Text(6, 14, 18), "more about entry 1");
  EXPECT_EQ(cells.At(6, 14).fg, 11);
  // "1 of 3" centred in the 72 columns: 4 + (72 - 6) / 2.
  EXPECT_EQ(cells.Text(37, 15, 6), "1 of 3");
  const std::string footer = "jk:select hl:page Enter:choose ESC:cancel";
  EXPECT_EQ(cells.Text(6, 16, static_cast<int>(footer.size())), footer);
  EXPECT_EQ(cells.At(6, 16).fg, 8);
  // The box is filled, nothing is drawn outside it.
  EXPECT_EQ(cells.At(4, 6).fg, 15);
  EXPECT_EQ(cells.At(75, 17).fg, 15);
  EXPECT_EQ(cells.At(3, 6).fg, -1);
  EXPECT_EQ(cells.At(76, 6).fg, -1);
  EXPECT_EQ(cells.At(4, 18).fg, -1);
}

TEST(MenuRender, AnEmptyMenuShowsTitleAndTheOnePageFooter) {
  MenuState menu = NewMenuState("EMPTY", 10);
  const ScreenCells cells = Draw(menu, 80, 24);
  EXPECT_EQ(cells.Text(6, 7, 13), "=== EMPTY ===");
  EXPECT_EQ(cells.Text(6, 16, 33), "jk:select Enter:choose ESC:cancel");
  EXPECT_FALSE(cells.Contains(" of "));
}

// Regression: the inventory and the message log offered "Enter:choose",
// though Enter chooses nothing there.
TEST(MenuRender, AListToReadOffersNoChoice) {
  const struct {
    int entries;
    const char* footer;
  } cases[] = {{3, "jk:select ESC:cancel"}, {9, "jk:select hl:page ESC:cancel"}};
  for (const auto& c : cases) {
    MenuState menu = NewMenuState("READ", 10);
    menu.ReadOnly = true;
    for (int i = 0; i < c.entries; ++i) menu.AddItem("entry " + std::to_string(i), {});
    const ScreenCells cells = Draw(menu, 80, 24);
    EXPECT_EQ(cells.Text(6, 16, static_cast<int>(std::string(c.footer).size()) + 1),
              std::string(c.footer) + " ")
        << c.footer;
    EXPECT_FALSE(cells.Contains("Enter")) << c.footer;
  }
}

// Regression: a label wider than its row was cut silently ("Goblin Nest -
// Craft (3 s"), by bytes. It is cut by columns with "…", and the selected
// entry reads whole under the list.
TEST(MenuRender, LongLabelsAreCutWithAnEllipsisAndTheSelectedReadsWhole) {
  // Box 32 wide on a 40-column screen: rows of 28 columns, prefix included.
  MenuState menu = NewMenuState("CUT", 10);
  menu.AddItem(std::string(40, 'a'), {});
  menu.AddItem("b Goblin Bed - Craft \u2014 8 sticks, 10 twigs, 6 fiber", {});
  menu.Cursor = 1;
  const ScreenCells cells = Draw(menu, 40, 24);
  EXPECT_EQ(cells.Text(6, 9, 28), "  " + std::string(25, 'a') + "\u2026");
  EXPECT_EQ(cells.Text(6, 10, 28), "> b Goblin Bed - Craft \u2014 8 \u2026");
  // Box 32 x 12 at (4, 6): the rows under the list are 13 and 14.
  EXPECT_EQ(cells.Text(6, 13, 28), "b Goblin Bed - Craft \u2014 8    ");
  EXPECT_EQ(cells.Text(6, 14, 28), "  sticks, 10 twigs, 6 fiber ");

  EXPECT_EQ(TruncateBytes("ab\u00e9", 3), "ab");
  EXPECT_EQ(TruncateBytes("ab\u00e9", 4), "ab\u00e9");
  EXPECT_EQ(TruncateBytes("abc", -2), "");
}

// The message log's way: a long label continues on the next rows, a page
// holds whole entries, and the cursor moves by entry.
TEST(MenuWrap, LongLabelsContinueAndPagesHoldWholeEntries) {
  // 40 columns: box 32 wide, rows of 28 columns, 26 for a label after "> ".
  MenuState menu = NewMenuState("LOG", 20);
  menu.WrapLabels = true;
  menu.AddItem("first", {});
  menu.AddItem("the second message runs on well past its row into two more", {});
  menu.AddItem("third", {});
  menu.Cursor = 1;
  const ScreenCells cells = Draw(menu, 40, 24);
  ASSERT_EQ(menu.LabelColumns, 26);
  // Four rows a page: "first" and the three rows of the second fill page 1.
  EXPECT_EQ(menu.GetMaxPages(), 2);
  EXPECT_EQ(menu.GetPageBounds(), (std::pair<int, int>{0, 2}));
  EXPECT_EQ(cells.Text(6, 9, 28), "  first" + std::string(21, ' '));
  EXPECT_EQ(cells.Text(6, 10, 28), "> the second message runs on");
  EXPECT_EQ(cells.Text(6, 11, 28), "    well past its row into  ");
  EXPECT_EQ(cells.Text(6, 12, 28), "    two more" + std::string(16, ' '));
  EXPECT_EQ(cells.At(8, 12).fg, 11) << "the whole selected entry is marked";
  EXPECT_FALSE(cells.Contains("third"));

  menu.HandleInput(U'j');  // past the last entry of the page: the next page
  EXPECT_EQ(menu.PageIndex, 1);
  EXPECT_EQ(menu.Cursor, 0);
  EXPECT_EQ(menu.GetCurrentItem()->Label, "third");
  menu.HandleInput(U'k');
  EXPECT_EQ(menu.GetCurrentItem()->Label.substr(0, 10), "the second");

  // An entry taller than a whole page shows what fits, ending in "…".
  MenuState tall = NewMenuState("LOG", 20);
  tall.WrapLabels = true;
  tall.AddItem(std::string(200, 'x'), {});
  const ScreenCells tallCells = Draw(tall, 40, 24);
  EXPECT_EQ(tallCells.Text(6, 12, 28), "    " + std::string(23, 'x') + "\u2026");
}

// A detail wider than the box was cut ("| seeks: a feather from a bla"): it
// takes the free row above as well.
TEST(MenuRender, ALongDetailTakesTwoRows) {
  MenuState menu = MenuOf(3, 10);
  menu.Items[0].Detail =
      "  Clementine, keeper of the fourth ledger in the left alcove | seeks: a scroll "
      "cataloguing forty sounds heard underground";
  const ScreenCells cells = Draw(menu, 80, 24);
  // Box 72 x 12 at (4, 6): the detail's rows are 13 and 14, 68 columns each.
  auto padded = [](std::string text) { return text + std::string(68 - text.size(), ' '); };
  EXPECT_EQ(cells.Text(6, 13, 68),
            padded("  Clementine, keeper of the fourth ledger in the left alcove |"));
  EXPECT_EQ(cells.Text(6, 14, 68),
            padded("    seeks: a scroll cataloguing forty sounds heard underground"));
  // Wider than two rows: the box grows a row where the screen has it
  // (13 high at (4, 5)), and only a screen without the rows cuts with "…".
  menu.Items[0].Detail = std::string(150, 'd');
  const ScreenCells grown = Draw(menu, 80, 24);
  EXPECT_EQ(grown.Text(6, 12, 68), std::string(68, 'd'));
  EXPECT_EQ(grown.Text(6, 14, 18), "  " + std::string(16, 'd'));
  menu.Items[0].Detail = std::string(400, 'd');
  const ScreenCells cut = Draw(menu, 80, 12);
  // Box 12 high at (4, 0): one entry row, five under it, the last cut.
  EXPECT_EQ(menu.ActualPageSize, 1);
  EXPECT_EQ(cut.Text(6, 8, 68), "  " + std::string(65, 'd') + "\u2026");
}

}  // namespace
}  // namespace tarnwick
