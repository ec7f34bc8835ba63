// The surface: the first arrival on the top level shows a framed screen with
// one choice, to seal the dungeon entrance against adventurers or not. The
// game goes on afterwards either way.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "game/keymap.h"
#include "game/view/run_summary.h"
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
// The run's figures stand out from the story in the title's gold.
constexpr int ColorSummary = 220;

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
constexpr std::string_view VictoryFooter =
    "[ {menu_down}/{menu_up} to choose, {menu_choose|Enter} to confirm ]";
constexpr const char* kRecordedBefore = "Already in the records: this game has won before.";

std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

}  // namespace

void Game::renderVictoryScreen(Screen& screen, int width, int height) {
  const int bw = std::min(width - 4, VictoryBoxMaxWidth);
  // Too small a terminal for even the frame: the map stays as it is.
  if (bw < 6 || height - 4 < 2) return;
  // The text stands between a blank column inside each border.
  const int columns = bw - 4;
  VictoryRecord run = view::SummarizeRun(*this, 0);
  if (playedAtVictory) run.PlayedSeconds = *playedAtVictory;
  std::vector<std::string> summary = view::PackItems(view::SummaryItems(run), columns);
  // A game won again from an earlier save keeps its one record.
  if (victoryRecordedBefore) summary.push_back(view::FitWithEllipsis(kRecordedBefore, columns));
  const int summaryRows = static_cast<int>(summary.size());
  // Frame, title, blank, summary, blank, story, blank, two choices, footer.
  const int wanted = 2 + 2 + summaryRows + 1 + static_cast<int>(VictoryBody.size()) + 1 + 3;
  // What must be seen (the run's figures, the title, the choices and their
  // keys) takes the box to within a row of the terminal's edges if need be.
  const int essential = 2 + 1 + summaryRows + 3;
  int bh = std::min(wanted, height - 4);
  if (bh < essential) bh = std::min(essential, height - 2);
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
    if (y <= startY || y >= endY - 1) return;
    x = std::max(x, startX + 1);
    const int room = startX + bw - 2 - x;
    screen.DrawText(x, y, view::FitWithEllipsis(std::string(text), room), color, ColorBoxBg);
  };

  // The choices and their keys keep the bottom rows; above them the title,
  // the run's figures and as much of the story as the box has room for.
  struct Row {
    std::string_view text;
    int color;
    bool centred;
  };
  std::vector<Row> rows;
  const int slots = endY - 4 - (startY + 1);
  const bool spacious = slots >= summaryRows + 3;
  if (slots > summaryRows) rows.push_back({"THE SURFACE", ColorTitle, true});
  if (spacious) rows.push_back({"", ColorBoxText, false});
  for (const std::string& text : summary) rows.push_back({text, ColorSummary, false});
  const int storyRoom = slots - static_cast<int>(rows.size()) - 2;
  if (storyRoom > 0) {
    rows.push_back({"", ColorBoxText, false});
    for (int i = 0; i < storyRoom && i < static_cast<int>(VictoryBody.size()); ++i) {
      rows.push_back({VictoryBody[static_cast<std::size_t>(i)], ColorBoxText, false});
    }
  }
  int row = startY + 1;
  for (const Row& r : rows) {
    if (row >= endY - 4) break;
    const int x = r.centred ? startX + (bw - view::ColumnsOf(r.text)) / 2 : startX + 2;
    drawInside(x, row++, r.text, r.color);
  }

  const bool seal = VictoryScreenCursor == 0;
  drawInside(startX + 2, endY - 4, std::string(seal ? "> " : "  ") + std::string(SealChoice),
             seal ? ColorChosen : ColorBoxText);
  drawInside(startX + 2, endY - 3, std::string(!seal ? "> " : "  ") + std::string(LeaveChoice),
             !seal ? ColorChosen : ColorBoxText);
  const std::string footer = WithKeys(VictoryFooter);
  drawInside(startX + (bw - view::ColumnsOf(footer)) / 2, endY - 2, footer, ColorFooter);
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
