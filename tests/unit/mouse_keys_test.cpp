// What a click or a turn of the wheel stands for in a list window: the keys
// that do the same.
#include <gtest/gtest.h>

#include <vector>

#include "game/mouse.h"
#include "ui/screen.h"

namespace tarnwick {
namespace {

TEST(ListKeysForMouse, AClickChoosesTheRowAndTheWheelMoves) {
  auto screen = Screen::ForTesting(40, 12, 0);
  screen->Clear();
  // Three rows of a list, the middle one selected, between columns 5 and 30.
  for (int row = 0; row < 3; ++row) screen->MarkChoice(4 + row, 5, 30, row - 1);
  using B = MouseEvent::Button;
  const struct {
    const char* name;
    MouseEvent event;
    bool pagesOnly;
    std::vector<char32_t> keys;
  } cases[] = {
      {"click above the selected row", {B::Left, 10, 4}, false, {U'k', U'\r'}},
      {"click on the selected row", {B::Left, 5, 5}, false, {U'\r'}},
      {"click below it", {B::Left, 29, 6}, false, {U'j', U'\r'}},
      {"click beside the list", {B::Left, 30, 5}, false, {}},
      {"click under the list", {B::Left, 10, 7}, false, {}},
      {"right click", {B::Right, 10, 5}, false, {}},
      {"wheel up", {B::WheelUp, 0, 0}, false, {U'k'}},
      {"wheel down", {B::WheelDown, 0, 0}, false, {U'j'}},
      {"wheel up over a list to read", {B::WheelUp, 0, 0}, true, {U'h'}},
      {"wheel down over a list to read", {B::WheelDown, 0, 0}, true, {U'l'}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ListKeysForMouse(*screen, c.event, c.pagesOnly), c.keys) << c.name;
  }
  // A new frame forgets the rows of the last.
  screen->Clear();
  EXPECT_EQ(ListKeysForMouse(*screen, {B::Left, 10, 5}, false), std::vector<char32_t>{});
}

}  // namespace
}  // namespace tarnwick
