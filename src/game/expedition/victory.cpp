// The surface: the first arrival on the top level shows a framed screen with
// one choice, to seal the dungeon entrance against adventurers or not. The
// game goes on afterwards either way.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "game/game.h"
#include "game/view/text_columns.h"
#include "game/view/text_wrap.h"
#include "ui/screen.h"

namespace tarnwick {
namespace {

// Wide enough for the longest line of the story with a blank column on each
// side inside the frame: the frame, a space, the text, a space, the frame.
constexpr int VictoryBoxMaxWidth = 66;
constexpr int VictoryBoxMaxHeight = 20;
constexpr int ColorBoxText = 15;
constexpr int ColorBoxBg = 235;
constexpr int ColorTitle = 220;
constexpr int ColorChosen = 11;
constexpr int ColorFooter = 8;

constexpr std::array<std::string_view, 12> VictoryBody{
    "You have ascended through one hundred levels of dungeon.",
    "You stand, blinking, in the open air.",
    "",
    "It is, reportedly, where the adventurers come from.",
    "They seem to have a camp of some kind. A fire.",
    "Someone is cooking something that smells of ambition.",
    "",
    "You may, if you wish, close the dungeon entrance to them.",
    "They will be turned away. Redirected. Mildly inconvenienced.",
    "",
    "Alternatively, you may leave things as they are.",
    "The goblins have opinions about this but will not share them.",
};

constexpr std::string_view SealChoice = "[ Seal the entrance. No more adventurers. ]";
constexpr std::string_view LeaveChoice = "[ Leave things as they are.               ]";
constexpr std::string_view VictoryFooter = "[ j/k to choose, Enter to confirm ]";

std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

}  // namespace

void Game::renderVictoryScreen(Screen& screen, int width, int height) {
  const int bw = std::min(width - 4, VictoryBoxMaxWidth);
  const int bh = std::min(height - 4, VictoryBoxMaxHeight);
  // Too small a terminal for even the frame: the map stays as it is.
  if (bw < 2 || bh < 2) return;
  const int startX = std::max((width - bw) / 2, 1);
  const int startY = std::max((height - bh) / 2, 1);
  const int endY = startY + bh;

  screen.FillRect(startX, startY, bw, bh, ColorBoxText, ColorBoxBg);
  const std::string line = repeat("─", bw - 2);
  screen.DrawText(startX, startY, "┌" + line + "┐", ColorBoxText, ColorBoxBg);
  screen.DrawText(startX, endY - 1, "└" + line + "┘", ColorBoxText, ColorBoxBg);
  for (int y = startY + 1; y < endY - 1; ++y) {
    screen.DrawText(startX, y, "│", ColorBoxText, ColorBoxBg);
    screen.DrawText(startX + bw - 1, y, "│", ColorBoxText, ColorBoxBg);
  }

  // Every text stays inside the frame, a blank column before the right
  // border: on a terminal too narrow for the whole box a line is cut there
  // and ends in "…".
  auto drawInside = [&](int x, int y, std::string_view text, int color) {
    x = std::max(x, startX + 1);
    const int room = startX + bw - 2 - x;
    screen.DrawText(x, y, view::FitWithEllipsis(std::string(text), room), color, ColorBoxBg);
  };

  drawInside(startX + (bw - 11) / 2, startY + 1, "THE SURFACE", ColorTitle);

  // A short box shows as much of the story as fits above the choices.
  int row = startY + 3;
  for (const std::string_view text : VictoryBody) {
    if (row >= endY - 5) break;
    drawInside(startX + 2, row, text, ColorBoxText);
    ++row;
  }

  if (row + 1 < endY - 3) {
    const bool seal = VictoryScreenCursor == 0;
    drawInside(startX + 2, row + 1, std::string(seal ? "> " : "  ") + std::string(SealChoice),
               seal ? ColorChosen : ColorBoxText);
    drawInside(startX + 2, row + 2, std::string(!seal ? "> " : "  ") + std::string(LeaveChoice),
               !seal ? ColorChosen : ColorBoxText);
  }

  drawInside(startX + (bw - static_cast<int>(VictoryFooter.size())) / 2, endY - 2, VictoryFooter,
             ColorFooter);
}

void Game::handleVictoryScreenInput(char32_t key) {
  switch (key) {
    case U'j':
    case U's':
      VictoryScreenCursor = 1;
      break;
    case U'k':
    case U'w':
      VictoryScreenCursor = 0;
      break;
    case 10:
    case 13:
    case U' ':
      if (VictoryScreenCursor == 0) banishAdventurers();
      setMode(ModeDungeon);
      break;
    case KeyEscape:
      setMode(ModeDungeon);
      break;
    default:
      break;
  }
}

}  // namespace tarnwick
