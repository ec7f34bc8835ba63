// The tutorial that opens every new game: three pages in the dragon's voice,
// each with a line of atmosphere, the dragon's words and the keys that matter.
#include <algorithm>
#include <string>
#include <vector>

#include "game/game.h"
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
       {"p \u2014 plant seeds on dirt tiles", "H \u2014 harvest grown crops",
        "goblins water and tend automatically"}},
      {"Wings overhead. Enormous. Gone before you look up.",
       {"My kin are scattered in the heights above.", "They do not know they are lost.",
        "Ascend. Offer sustenance. They will remember home."},
       {"< \u2014 ascend from the cave to the dungeon above",
        "R \u2014 offer food to a wild goblin to recruit them",
        "recruited goblins return to the cave on their own"}},
      {"The mountain stirs. Its regard turns inward.",
       {"Gold I scattered. Gold I reclaim through you.",
        "Surface-dwellers descend from above seeking it.",
        "Bring it to the shrine. Watch the stone breathe outward."},
       {"O \u2014 offer gold at the Dragon Shrine (level 1)",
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

std::string repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

}  // namespace

void Game::handleTutorialInput(char32_t key) {
  const int lastPage = static_cast<int>(tutorialPages().size()) - 1;
  auto close = [this] {
    setMode(ModeCave);
    requestFullClear();
  };
  switch (key) {
    case 10:
    case 13:
    case U' ':
    case U'l':
      if (TutorialPage < lastPage) {
        ++TutorialPage;
      } else {
        close();
      }
      break;
    case U'h':
      if (TutorialPage > 0) --TutorialPage;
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
  // A short terminal gives the box its whole height, so the dragon's words
  // still have rows.
  const int bh = std::min(height < 14 ? height : height - 4, MaxBoxHeight);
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

  // Every text stops short of the right border: on a narrow terminal the
  // longer lines are cut rather than run through the frame.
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

  drawInBox(startX + 2, startY + 2, page.atmosphere, ColorAtmosphere);

  // The words were written for the widest box; a narrower one wraps them
  // rather than cut them off.
  int row = startY + 4;
  const int speechColumns = bw - 5;
  for (const std::string& text : page.speech) {
    const std::vector<std::string> lines = bw < MaxBoxWidth && view::ColumnsOf(text) > speechColumns
                                               ? view::WrapToColumns(text, speechColumns, 0)
                                               : std::vector<std::string>{text};
    for (const std::string& part : lines) {
      if (row < endY - 4) drawInBox(startX + 2, row, part, ColorSpeech);
      ++row;
    }
  }
  ++row;  // one blank row between the dragon's words and the keys
  for (const std::string& text : page.keys) {
    if (row < endY - 3) drawInBox(startX + 4, row, text, ColorKeys);
    ++row;
  }

  const std::string footer = pageIndex == pageCount - 1
                                 ? "enter/space: begin  \u2190: back  ESC: skip"
                                 : "\u2192/space: next  \u2190: back  ESC: skip";
  const int footerX = std::max(startX + (bw - view::ColumnsOf(footer)) / 2, startX + 1);
  drawInBox(footerX, endY - 2, footer, ColorTutorialFooter);
}

}  // namespace tarnwick
