// The tutorial that opens a new game, and the message log: keys, texts and
// where they are drawn.
#include <gtest/gtest.h>

#include <string>

#include "game/game.h"
#include "game/view/menu.h"
#include "support/screen_cells.h"
#include "ui/screen.h"
#include "world/clock.h"
#include "world/random.h"

namespace tarnwick {
namespace {

Game FreshGame() {
  rng::Seed(11);
  clock::SetForTests([] { return std::int64_t{1'700'000'000}; });
  Game game = NewGame();
  clock::SetForTests({});
  return game;
}

ScreenCells DrawTutorial(Game& game, int width, int height) {
  auto screen = Screen::ForTesting(width, height, 0);
  screen->Clear();
  game.renderTutorial(*screen, width, height);
  screen->Show();
  return ScreenCells::FromScreen(*screen);
}

TEST(Tutorial, KeysTurnPagesAndCloseIntoCavePlay) {
  struct Case {
    const char* name;
    int page;
    char32_t key;
    int wantPage;
    bool closed;
  };
  const Case cases[] = {
      {"enter turns the page", 0, 10, 1, false},
      {"carriage return too", 0, 13, 1, false},
      {"space too", 1, U' ', 2, false},
      {"right arrow too", 0, U'l', 1, false},
      {"left arrow goes back", 2, U'h', 1, false},
      {"left arrow on the first page does nothing", 0, U'h', 0, false},
      {"enter on the last page begins the game", 2, 10, 2, true},
      {"right arrow on the last page too", 2, U'l', 2, true},
      {"escape skips from any page", 1, 27, 1, true},
      {"other keys do nothing", 1, U'x', 1, false},
      {"capital L is not an arrow", 1, U'L', 1, false},
  };
  for (const Case& c : cases) {
    Game game = FreshGame();
    ASSERT_EQ(game.Mode, ModeTutorial);
    game.TutorialPage = c.page;
    game.needsFullClear = false;
    game.handleTutorialInput(c.key);
    EXPECT_EQ(game.TutorialPage, c.wantPage) << c.name;
    EXPECT_EQ(game.Mode, c.closed ? ModeCave : ModeTutorial) << c.name;
    EXPECT_EQ(game.needsFullClear, c.closed) << c.name;
  }
}

TEST(Tutorial, PagesShowTheirDotsTextsAndFooters) {
  // 80 x 24: box 62 x 18 at (9, 3), rows 3..20.
  struct Page {
    const char* dots;
    const char* atmosphere;
    const char* firstSpeech;
    const char* lastKey;
    int lastKeyRow;
    const char* footer;
    int footerX;
  };
  const Page pages[] = {
      {"\u25CF \u25CB \u25CB", "The stone hums. Heat rises from the deep.",
       "Seeds given to dark earth are returned tenfold.", "goblins water and tend automatically",
       13, "\u2192/space: next  \u2190: back  ESC: skip", 23},
      {"\u25CB \u25CF \u25CB", "Wings overhead. Enormous. Gone before you look up.",
       "My kin are scattered in the heights above.",
       "recruited goblins return to the cave on their own", 13,
       "\u2192/space: next  \u2190: back  ESC: skip", 23},
      {"\u25CB \u25CB \u25CF", "The mountain stirs. Its regard turns inward.",
       "Gold I scattered. Gold I reclaim through you.", "each offering expands the cave below", 12,
       "enter/space: begin  \u2190: back  ESC: skip", 21},
  };
  for (int i = 0; i < 3; ++i) {
    const Page& p = pages[i];
    Game game = FreshGame();
    game.TutorialPage = i;
    const ScreenCells cells = DrawTutorial(game, 80, 24);
    SCOPED_TRACE(cells.Dump());
    EXPECT_EQ(cells.Text(65, 4, 5), p.dots);
    EXPECT_EQ(cells.At(65, 4).fg, 11);
    EXPECT_EQ(cells.Text(11, 5, static_cast<int>(std::string(p.atmosphere).size())), p.atmosphere);
    EXPECT_EQ(cells.At(11, 5).fg, 8);
    EXPECT_EQ(cells.Text(11, 7, static_cast<int>(std::string(p.firstSpeech).size())),
              p.firstSpeech);
    EXPECT_EQ(cells.At(11, 7).fg, 220);
    EXPECT_EQ(cells.Text(13, p.lastKeyRow, static_cast<int>(std::string(p.lastKey).size())),
              p.lastKey);
    EXPECT_EQ(cells.At(13, 11).fg, 245);
    // The third page has two key lines: its row 13 stays blank.
    if (i == 2) {
      EXPECT_EQ(cells.Text(13, 13, 10), std::string(10, ' '));
    }
    const auto footerAt = cells.Find(p.footer);
    ASSERT_TRUE(footerAt.has_value());
    EXPECT_EQ(*footerAt, (std::pair<int, int>{p.footerX, 19}));
    EXPECT_EQ(cells.At(p.footerX, 19).fg, 8);
  }
}

TEST(Tutorial, TheBoxIsFramedAndFilledWithItsBackground) {
  Game game = FreshGame();
  const ScreenCells cells = DrawTutorial(game, 80, 24);
  EXPECT_EQ(cells.At(9, 3).text, "\u250C");
  EXPECT_EQ(cells.At(10, 3).text, "\u2500");
  EXPECT_EQ(cells.At(70, 3).text, "\u2510");
  EXPECT_EQ(cells.At(9, 20).text, "\u2514");
  EXPECT_EQ(cells.At(70, 20).text, "\u2518");
  EXPECT_EQ(cells.At(9, 10).text, "\u2502");
  EXPECT_EQ(cells.At(70, 10).text, "\u2502");
  for (int y = 3; y <= 20; ++y) {
    for (int x = 9; x <= 70; ++x) ASSERT_EQ(cells.At(x, y).bg, 235) << x << "," << y;
  }
  EXPECT_NE(cells.At(8, 3).bg, 235);
  EXPECT_NE(cells.At(9, 21).bg, 235);
}

// Below about 62 by 18 the key lines were lost and long lines were cut at the
// box; now every line wraps within the box and a page too tall for it is read
// in parts, each key going on to the next part before the next page.
TEST(Tutorial, ASmallTerminalShowsEveryLineInParts) {
  Game game = FreshGame();
  // 30 x 14: box 26 x 14 at (2, 0), rows of 22 columns (20 for key lines),
  // the footer on two rows.
  std::vector<ScreenCells> parts;
  while (parts.size() < 6 && game.Mode == ModeTutorial && game.TutorialPage == 0) {
    parts.push_back(DrawTutorial(game, 30, 14));
    game.handleTutorialInput(U' ');
  }
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(game.TutorialPage, 1);
  for (const ScreenCells& cells : parts) {
    EXPECT_EQ(cells.At(2, 0).text, "\u250C");
    EXPECT_EQ(cells.At(27, 13).text, "\u2518");
    EXPECT_TRUE(cells.Contains("ESC: skip")) << cells.Dump();
  }
  // Part 1 ends with a mark that more follows; the words of a line stay
  // together in one part.
  EXPECT_EQ(parts[0].Text(4, 2, 20), "The stone hums. Heat");
  EXPECT_EQ(parts[0].Text(4, 3, 20), "rises from the deep.");
  EXPECT_EQ(parts[0].Text(4, 5, 19), "Seeds given to dark");
  EXPECT_EQ(parts[0].Text(4, 7, 8), "tenfold.");
  EXPECT_TRUE(parts[0].Contains("\u25BC more"));
  EXPECT_EQ(parts[1].Text(6, 5, 18), "p \u2014 plant seeds on");
  EXPECT_EQ(parts[1].Text(6, 6, 14), "    dirt tiles");
  EXPECT_EQ(parts[2].Text(6, 2, 17), "goblins water and");
  EXPECT_FALSE(parts[2].Contains("\u25BC more"));

  // Back from the next page: its last part first, then the one before.
  game.handleTutorialInput(U'h');
  EXPECT_EQ(game.TutorialPage, 0);
  EXPECT_TRUE(DrawTutorial(game, 30, 14).Contains("automatically"));
  game.handleTutorialInput(U'h');
  EXPECT_TRUE(DrawTutorial(game, 30, 14).Contains("dirt tiles"));

  // 40 x 12, the smallest terminal for play: the box takes the whole height.
  const ScreenCells smallest = DrawTutorial(game, 40, 12);
  EXPECT_EQ(smallest.At(2, 0).text, "\u250C");
  EXPECT_EQ(smallest.At(37, 11).text, "\u2518");
  // Below the border's minimum nothing is drawn.
  const ScreenCells tiny = DrawTutorial(game, 5, 5);
  EXPECT_FALSE(tiny.Contains("\u250C"));
}

// -------------------------------------------------------------- message log

TEST(MessageLog, ListsMessagesNewestFirst) {
  Game game = FreshGame();
  MenuState empty = game.getMessageLogMenu();
  EXPECT_EQ(empty.Title, "MESSAGE LOG");
  ASSERT_EQ(empty.Items.size(), 1u);
  EXPECT_EQ(empty.Items[0].Label, "(no messages)");

  game.MessageLog = {"first", "second", "third"};
  game.MessageLogCursor = 2;
  game.MessageLogPageIndex = 0;
  MenuState menu = game.getMessageLogMenu();
  ASSERT_EQ(menu.Items.size(), 3u);
  EXPECT_EQ(menu.Items[0].Label, "third");
  EXPECT_EQ(menu.Items[2].Label, "first");
  EXPECT_EQ(menu.Cursor, 2);
  EXPECT_EQ(menu.PageSize, 20);
}

TEST(MessageLog, ScrollsByTheDrawnPageAndReopensAtTheTop) {
  Game game = FreshGame();
  game.Mode = ModeMessageLog;
  for (int i = 0; i < 9; ++i) game.MessageLog.push_back("message " + std::to_string(i));
  auto screen = Screen::ForTesting(80, 24, 0);
  game.renderMessageLog(*screen, 80, 24);
  EXPECT_EQ(game.MessageLogActualPageSize, 4);

  for (int i = 0; i < 4; ++i) game.handleMessageLogInput(U'j');
  EXPECT_EQ(game.MessageLogPageIndex, 1);
  EXPECT_EQ(game.MessageLogCursor, 0);
  game.handleMessageLogInput(10);  // nothing to choose
  EXPECT_EQ(game.Mode, ModeMessageLog);
  game.handleMessageLogInput(U'l');
  game.handleMessageLogInput(U'j');
  game.handleMessageLogInput(U'j');
  // The last row of the last page is the oldest message.
  screen->Clear();
  game.renderMessageLog(*screen, 80, 24);
  screen->Show();
  const ScreenCells cells = ScreenCells::FromScreen(*screen);
  EXPECT_TRUE(cells.Contains("> message 0"));
  EXPECT_TRUE(cells.Contains("3 of 3"));

  for (const char32_t key : {char32_t{27}, U'L'}) {
    game.Mode = ModeMessageLog;
    game.MessageLogCursor = 1;
    game.MessageLogPageIndex = 1;
    game.handleMessageLogInput(key);
    EXPECT_EQ(game.Mode, ModeCave);
    EXPECT_EQ(game.MessageLogCursor, 0);
    EXPECT_EQ(game.MessageLogPageIndex, 0);
  }
}

}  // namespace
}  // namespace tarnwick
