// The surface: the first arrival on the top level shows a framed screen with
// one choice, to seal the dungeon entrance against adventurers or not. The
// game goes on afterwards either way. Every word of it reads at every size:
// the lines wrap within the box, and a story taller than the box scrolls.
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
// The mark of more story to read, as the tutorial marks a page that goes on.
constexpr int ColorMore = 11;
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

constexpr std::string_view VictoryTitle = "THE SURFACE";
constexpr std::string_view SealChoice = "[ Seal the entrance. No more adventurers. ]";
constexpr std::string_view LeaveChoice = "[ Leave things as they are.               ]";
constexpr std::string_view VictoryFooter =
    "[ {menu_down}/{menu_up} to choose, {menu_choose|Enter} to confirm ]";
constexpr const char* kRecordedBefore = "Already in the records: this game has won before.";
// A choice too wide for its row goes on under its words, past "> [ ".
constexpr int ChoiceIndent = 4;

std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// A row of text with its colour.
struct Line {
  std::string text;
  int color;
};

void append(std::vector<Line>& lines, const std::vector<std::string>& rows, int color) {
  for (const std::string& text : rows) lines.push_back({text, color});
}

// A choice with its mark: whole on one row where it fits, otherwise broken
// between its words, never cut.
void appendChoice(std::vector<Line>& lines, bool chosen, std::string_view choice, int columns) {
  append(lines,
         view::WrapToColumns(std::string(chosen ? "> " : "  ") + std::string(choice), columns,
                             ChoiceIndent),
         chosen ? ColorChosen : ColorBoxText);
}

// How the rows inside the frame are shared out once the run's figures, the
// choices and their keys have theirs.
struct RowShare {
  bool titleInBorder = false;
  // Blank rows, taken in this order: over the choices, over the story,
  // under the title.
  int blanks = 0;
  int window = 0;  // the story's rows
};

RowShare shareRows(int bh, int bw, int fixedRows) {
  RowShare share;
  int spare = bh - 2 - fixedRows;
  // Where only one row is left, the title moves into the top border (with a
  // blank on each side) so that the story keeps that row.
  share.titleInBorder = spare < 2 && view::ColumnsOf(VictoryTitle) + 2 <= bw - 2;
  if (!share.titleInBorder) --spare;
  // Blanks part the story from what is around it once it has a row; each
  // one taken as the box grows leaves the story no fewer rows than a
  // smaller box gave it.
  share.blanks = std::clamp(spare - 1, 0, 3);
  share.window = std::max(spare - share.blanks, 0);
  return share;
}

// Which way more of the story lies, and the keys that scroll it, ending at
// column `end` (exclusive) of `row`. On the bottom border a blank on each
// side sets it apart from the line.
void drawStoryHint(Screen& screen, int end, int row, const StoryView& reading, int room,
                   bool onBorder) {
  std::string marks;
  if (reading.first > 0) marks += "▲";
  if (reading.first < reading.last) marks += "▼";
  marks += " more";
  const int marksColumns = view::ColumnsOf(marks);
  std::string keys = WithKeys(" · {menu_previous_page}/{menu_next_page} to scroll");
  if (marksColumns + view::ColumnsOf(keys) > room) {
    keys = WithKeys(" {menu_previous_page}/{menu_next_page}");
  }
  keys = view::ClipToColumns(keys, room - marksColumns);
  const int x = end - marksColumns - view::ColumnsOf(keys);
  if (onBorder) {
    screen.DrawText(x - 1, row, " ", ColorBoxText, ColorBoxBg);
    screen.DrawText(end, row, " ", ColorBoxText, ColorBoxBg);
  }
  screen.DrawText(x, row, marks, ColorMore, ColorBoxBg);
  screen.DrawText(x + marksColumns, row, keys, ColorFooter, ColorBoxBg);
}

void drawBox(Screen& screen, int x, int y, int w, int h) {
  screen.FillRect(x, y, w, h, ColorBoxText, ColorBoxBg);
  const std::string line = repeat("─", w - 2);
  screen.DrawText(x, y, "┌" + line + "┐", ColorBoxText, ColorBoxBg);
  screen.DrawText(x, y + h - 1, "└" + line + "┘", ColorBoxText, ColorBoxBg);
  for (int row = y + 1; row < y + h - 1; ++row) {
    screen.DrawText(x, row, "│", ColorBoxText, ColorBoxBg);
    screen.DrawText(x + w - 1, row, "│", ColorBoxText, ColorBoxBg);
  }
}

}  // namespace

void Game::renderVictoryScreen(Screen& screen, int width, int height) {
  // A narrow terminal gives the box all but a column on each side, so that
  // the keys' line still reads on one row at 40 columns.
  const int bw = std::min(width - 2, VictoryBoxMaxWidth);
  // Too small a terminal for even the frame: the map stays as it is.
  if (bw < 6 || height - 4 < 2) return;
  // The text stands between a blank column inside each border.
  const int columns = bw - 4;
  VictoryRecord run = view::SummarizeRun(*this, 0);
  if (playedAtVictory) run.PlayedSeconds = *playedAtVictory;
  std::vector<Line> figures;
  append(figures, view::PackItems(view::SummaryItems(run), columns), ColorSummary);
  // A game won again from an earlier save keeps its one record.
  if (victoryRecordedBefore) {
    append(figures, view::WrapToColumns(kRecordedBefore, columns, 0), ColorSummary);
  }
  std::vector<Line> story;
  for (std::string_view text : VictoryBody) {
    append(story, view::WrapToColumns(std::string(text), columns, 0), ColorBoxText);
  }
  std::vector<Line> bottom;
  appendChoice(bottom, VictoryScreenCursor == 0, SealChoice, columns);
  appendChoice(bottom, VictoryScreenCursor != 0, LeaveChoice, columns);
  const std::vector<std::string> footer = view::WrapToColumns(WithKeys(VictoryFooter), bw - 3, 0);
  const int bottomRows = static_cast<int>(bottom.size() + footer.size());

  // Frame, title, blank, figures, blank, story, blank, choices, footer.
  const int wanted = 2 + 2 + static_cast<int>(figures.size()) + 1 + static_cast<int>(story.size()) +
                     1 + bottomRows;
  // What must be seen (the title, the run's figures, a row of the story, the
  // choices and their keys) takes the box to the terminal's edges if need be.
  const int essential = 2 + 1 + static_cast<int>(figures.size()) + 1 + bottomRows;
  int bh = std::min(wanted, height - 4);
  if (bh < essential) bh = std::min(essential, height);
  const int startX = std::max((width - bw) / 2, 1);
  const int startY = (height - bh) / 2;
  const int endY = startY + bh;

  RowShare share = shareRows(bh, bw, static_cast<int>(figures.size()) + bottomRows);
  if (share.window < 1) {
    // No row left for the story: the figures are read in its window too,
    // above it, rather than leave it out.
    figures.push_back({"", ColorBoxText});
    story.insert(story.begin(), figures.begin(), figures.end());
    figures.clear();
    share = shareRows(bh, bw, bottomRows);
  }

  drawBox(screen, startX, startY, bw, bh);
  // Every text stays inside the frame, a blank column before the right
  // border; texts are wrapped to fit, the cut is only a last guard.
  const int choicesRow = endY - 1 - bottomRows;
  auto drawInside = [&](int x, int y, std::string_view text, int color) {
    if (y <= startY || y >= endY - 1) return;
    x = std::max(x, startX + 1);
    const int room = startX + bw - 2 - x;
    screen.DrawText(x, y, view::FitWithEllipsis(std::string(text), room), color, ColorBoxBg);
  };
  auto drawLines = [&](int y, const std::vector<Line>& lines, std::size_t from, int count,
                       int below) {
    for (int i = 0; i < count && from + static_cast<std::size_t>(i) < lines.size(); ++i) {
      const Line& line = lines[from + static_cast<std::size_t>(i)];
      if (y + i < below) drawInside(startX + 2, y + i, line.text, line.color);
    }
  };

  const int titleX = startX + (bw - view::ColumnsOf(VictoryTitle)) / 2;
  int row = startY + 1;
  if (share.titleInBorder) {
    screen.DrawText(titleX - 1, startY, " " + std::string(VictoryTitle) + " ", ColorTitle,
                    ColorBoxBg);
  } else {
    drawInside(titleX, row++, VictoryTitle, ColorTitle);
  }
  if (share.blanks >= 3) ++row;
  drawLines(row, figures, 0, static_cast<int>(figures.size()), choicesRow);
  row += static_cast<int>(figures.size());
  if (share.blanks >= 2) ++row;

  // A story taller than its rows is read a part at a time.
  StoryView& reading = play.story;
  reading.rows = share.window;
  reading.last = std::max(static_cast<int>(story.size()) - share.window, 0);
  reading.first = std::clamp(reading.first, 0, reading.last);
  drawLines(row, story, static_cast<std::size_t>(reading.first), share.window, choicesRow);
  // Where the story goes on, said on the blank row under it, or on the
  // bottom border when the box has no such row, with the keys that scroll it.
  if (share.window > 0 && reading.last > 0) {
    const int hintRow = share.blanks >= 1 ? row + share.window : endY - 1;
    drawStoryHint(screen, startX + bw - 3, hintRow, reading, columns - 1, hintRow == endY - 1);
  }

  // The choices and their keys keep the bottom rows.
  drawLines(choicesRow, bottom, 0, static_cast<int>(bottom.size()), endY - 1);
  for (std::size_t i = 0; i < footer.size(); ++i) {
    const int y = choicesRow + static_cast<int>(bottom.size() + i);
    drawInside(startX + (bw - view::ColumnsOf(footer[i])) / 2, y, footer[i], ColorFooter);
  }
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
    // The page keys scroll a story taller than its box, a box's worth at a
    // time (as the last drawing measured it).
    case U'h':
      play.story.first = std::max(play.story.first - std::max(play.story.rows, 1), 0);
      break;
    case U'l':
      play.story.first = std::min(play.story.first + std::max(play.story.rows, 1), play.story.last);
      break;
    default:
      break;
  }
}

}  // namespace tarnwick
