// The tutorial that opens every new game: three pages in the dragon's voice,
// each with a line of atmosphere, the dragon's words and the keys that matter.
#include <algorithm>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/keymap.h"
#include "game/view/fields.h"
#include "game/view/rendering_colors.h"
#include "game/view/text_columns.h"
#include "game/view/text_wrap.h"
#include "ui/screen.h"

namespace tarnwick {

namespace {

struct tutorialPage {
  std::string atmosphere;
  std::vector<std::string> speech;
  std::vector<std::string> keys;
};

const std::vector<tutorialPage>& tutorialPages() {
  static const std::vector<tutorialPage> pages = {
      {"The stone hums. Heat rises from the deep.",
       {"Seeds given to dark earth are returned tenfold.", "My kin shall tend what grows.",
        "The harvest sustains all other works."},
       {"{plant} \u2014 plant seeds on dirt tiles", "{harvest} \u2014 harvest grown crops",
        "goblins water and tend automatically"}},
      {"Wings overhead. Enormous. Gone before you look up.",
       {"My kin are scattered in the heights above.", "They do not know they are lost.",
        "Ascend. Offer sustenance. They will remember home."},
       {"{stairs_up} \u2014 ascend from the cave to the dungeon above",
        "{recruit} \u2014 offer food to a wild goblin to recruit them",
        "recruited goblins return to the cave on their own"}},
      {"The mountain stirs. Its regard turns inward.",
       {"Gold I scattered. Gold I reclaim through you.",
        "Surface-dwellers descend from above seeking it.",
        "Bring it to the shrine. Watch the stone breathe outward."},
       {"{offer} \u2014 offer gold at the Dragon Shrine (level 1)",
        "each offering expands the cave below"}},
  };
  return pages;
}

constexpr int TutorialBg = ColorMenuBg;
constexpr int ColorTutorialDots = 11;
constexpr int ColorAtmosphere = 8;
constexpr int ColorSpeech = 220;
constexpr int ColorKeys = 245;
constexpr int ColorTutorialFooter = 8;

constexpr int MaxBoxWidth = 62;
constexpr int MaxBoxHeight = 18;
// A box never shorter than this where the screen has the rows: a taller
// terminal must never show less of a page than a shorter one.
constexpr int LeastBoxHeight = 14;
// Texts start this far in from the box's left border; key lines further in.
constexpr int TextInset = 2;
constexpr int KeyInset = 4;
// A key line's later rows stand in under the words after "p — ".
constexpr int KeyWrapIndent = 4;

std::string repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// One row of a page's text: where in the box it starts and its colour.
struct TextRow {
  std::string text;
  int inset = 0;
  int color = 0;
};

// The page as rows of a box `bw` wide: the atmosphere, a blank, the dragon's
// words, a blank, the keys; every line wrapped within the border, none cut.
// Each line is a run of rows kept together; a blank is a run of one empty row.
std::vector<std::vector<TextRow>> pageLines(const tutorialPage& page, int bw) {
  const int textColumns = std::max(bw - 2 * TextInset, 1);
  const int keyColumns = std::max(bw - KeyInset - TextInset, 1);
  std::vector<std::vector<TextRow>> lines;
  auto add = [&](const std::string& text, int inset, int columns, int indent, int color) {
    std::vector<TextRow>& rows = lines.emplace_back();
    for (const std::string& row : view::WrapToColumns(text, columns, indent)) {
      rows.push_back(TextRow{row, inset, color});
    }
  };
  auto blank = [&] { lines.push_back({TextRow{}}); };
  add(page.atmosphere, TextInset, textColumns, 0, ColorAtmosphere);
  blank();
  for (const std::string& text : page.speech) add(text, TextInset, textColumns, 0, ColorSpeech);
  blank();
  for (const std::string& text : page.keys) {
    add(WithKeys(text), KeyInset, keyColumns, KeyWrapIndent, ColorKeys);
  }
  return lines;
}

// The page cut into parts of at most `height` rows each. A line is never split
// between two parts unless it is taller than a whole part, and a part does not
// begin with a blank.
std::vector<std::vector<TextRow>> pageParts(const std::vector<std::vector<TextRow>>& lines,
                                            int height) {
  std::vector<std::vector<TextRow>> parts(1);
  for (const std::vector<TextRow>& line : lines) {
    const bool blankLine = line.size() == 1 && line[0].text.empty();
    const int used = static_cast<int>(parts.back().size());
    if (used > 0 && used + static_cast<int>(line.size()) > height) {
      if (blankLine) continue;
      parts.emplace_back();
    }
    for (const TextRow& row : line) {
      if (static_cast<int>(parts.back().size()) == height) parts.emplace_back();
      parts.back().push_back(row);
    }
  }
  return parts;
}

// The footer's keys, on one row where they fit, else on two.
std::vector<std::string> footerRows(bool lastPage, int columns) {
  const std::vector<std::string> fields = {WithKeys(lastPage ? "{menu_choose/|enter/space}: begin"
                                                             : "\u2192/{menu_choose/|space}: next"),
                                           "\u2190: back", WithKeys("{menu_leave|ESC}: skip")};
  for (const char* gap : {"  ", " "}) {
    view::PackedFields one = view::PackFields(fields, gap, columns, 1);
    if (one.all) return one.rows;
  }
  return view::PackFields(fields, "  ", columns, 2).rows;
}

}  // namespace

void Game::handleTutorialInput(char32_t key) {
  const int lastPage = static_cast<int>(tutorialPages().size()) - 1;
  TutorialView& reading = play.tutorial;
  const int part = reading.part < 0 ? reading.parts - 1 : std::min(reading.part, reading.parts - 1);
  auto close = [this] {
    setMode(ModeCave);
    requestFullClear();
    play.tutorial = {};
  };
  switch (key) {
    case 10:
    case 13:
    case U' ':
    case U'l':
      // A page read in parts goes on to its next part first.
      if (part + 1 < reading.parts) {
        reading.part = part + 1;
      } else if (TutorialPage < lastPage) {
        ++TutorialPage;
        reading.part = 0;
      } else {
        close();
      }
      break;
    case U'h':
      if (part > 0) {
        reading.part = part - 1;
      } else if (TutorialPage > 0) {
        --TutorialPage;
        reading.part = -1;  // back to where that page ended
      }
      break;
    case KeyEscape:
      close();
      break;
    default:
      break;
  }
}

void Game::renderTutorial(Screen& screen, int width, int height) {
  const auto& pages = tutorialPages();
  const int pageCount = static_cast<int>(pages.size());
  const int bw = std::min(width - 4, MaxBoxWidth);
  const int bh = std::min({height, std::max(height - 4, LeastBoxHeight), MaxBoxHeight});
  // Too small for even the border: draw nothing rather than a broken frame.
  if (bw < 2 || bh < 2) return;
  const int startX = std::max((width - bw) / 2, 1);
  const int startY = std::max((height - bh) / 2, 0);
  const int endY = startY + bh;

  screen.FillRect(startX, startY, bw, bh, ColorWhite, TutorialBg);
  const std::string line = repeat("\u2500", bw - 2);
  screen.DrawText(startX, startY, "\u250C" + line + "\u2510", ColorWhite, TutorialBg);
  screen.DrawText(startX, endY - 1, "\u2514" + line + "\u2518", ColorWhite, TutorialBg);
  for (int row = startY + 1; row < endY - 1; ++row) {
    screen.DrawText(startX, row, "\u2502", ColorWhite, TutorialBg);
    screen.DrawText(startX + bw - 1, row, "\u2502", ColorWhite, TutorialBg);
  }

  // Nothing runs through the right border, even on a box too narrow for
  // a word.
  auto drawInBox = [&](int x, int row, const std::string& text, int color) {
    const int room = startX + bw - 1 - x;
    if (room > 0) screen.DrawText(x, row, view::ClipToColumns(text, room), color, TutorialBg);
  };

  const int pageIndex = std::clamp(TutorialPage, 0, pageCount - 1);
  const tutorialPage& page = pages[static_cast<std::size_t>(pageIndex)];

  std::string dots;
  for (int i = 0; i < pageCount; ++i) {
    if (i > 0) dots += " ";
    dots += i == pageIndex ? "\u25CF" : "\u25CB";
  }
  const int dotsX = std::max(startX + bw - 1 - view::ColumnsOf(dots), startX + 1);
  drawInBox(dotsX, startY + 1, dots, ColorTutorialDots);

  // Rows from the one under the dots to the blank row above the footer; a
  // page taller than that is read in parts.
  const std::vector<std::string> footer =
      footerRows(pageIndex == pageCount - 1, std::max(bw - 2 * TextInset, 1));
  const int footerCount = static_cast<int>(footer.size());
  const int firstRow = startY + 2;
  const int textRows = std::max(endY - 2 - footerCount - firstRow, 1);
  const std::vector<std::vector<TextRow>> parts = pageParts(pageLines(page, bw), textRows);
  TutorialView& reading = play.tutorial;
  reading.parts = static_cast<int>(parts.size());
  reading.part = reading.part < 0 ? reading.parts - 1 : std::min(reading.part, reading.parts - 1);
  const std::vector<TextRow>& shown = parts[static_cast<std::size_t>(reading.part)];
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const TextRow& row = shown[i];
    if (!row.text.empty()) {
      drawInBox(startX + row.inset, firstRow + static_cast<int>(i), row.text, row.color);
    }
  }
  // More of the page to come: said on the blank row above the footer.
  if (reading.part + 1 < reading.parts) {
    const std::string more = "\u25BC more";
    drawInBox(std::max(startX + bw - 1 - TextInset - view::ColumnsOf(more), startX + 1),
              endY - 2 - footerCount, more, ColorTutorialDots);
  }

  for (int i = 0; i < footerCount; ++i) {
    const std::string& text = footer[static_cast<std::size_t>(i)];
    const int footerX = std::max(startX + (bw - view::ColumnsOf(text)) / 2, startX + 1);
    drawInBox(footerX, endY - 1 - footerCount + i, text, ColorTutorialFooter);
  }
}

}  // namespace tarnwick
