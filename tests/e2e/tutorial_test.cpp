// The three tutorial pages that open every new game, and the keys that turn
// and close them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness/play.h"
#include "harness/session.h"

namespace tarnwick::e2e {
namespace {

struct Page {
  const char* dots;
  const char* atmosphere;
  std::vector<const char*> speech;
  std::vector<const char*> keys;
  const char* footer;
};

const Page kPages[] = {
    {"● ○ ○",
     "The stone hums. Heat rises from the deep.",
     {"Seeds given to dark earth are returned tenfold.", "My kin shall tend what grows.",
      "The harvest sustains all other works."},
     {"p — plant seeds on dirt tiles", "H — harvest grown crops",
      "goblins water and tend automatically"},
     "→/space: next  ←: back  ESC: skip"},
    {"○ ● ○",
     "Wings overhead. Enormous. Gone before you look up.",
     {"My kin are scattered in the heights above.", "They do not know they are lost.",
      "Ascend. Offer sustenance. They will remember home."},
     {"< — ascend from the cave to the dungeon above",
      "R — offer food to a wild goblin to recruit them",
      "recruited goblins return to the cave on their own"},
     "→/space: next  ←: back  ESC: skip"},
    {"○ ○ ●",
     "The mountain stirs. Its regard turns inward.",
     {"Gold I scattered. Gold I reclaim through you.",
      "Surface-dwellers descend from above seeking it.",
      "Bring it to the shrine. Watch the stone breathe outward."},
     {"O — offer gold at the Dragon Shrine (level 1)", "each offering expands the cave below"},
     "enter/space: begin  ←: back  ESC: skip"},
};

// On 80 by 24 the box is 62 by 18 with its corner at column 9, row 3.
constexpr int kLeft = 9;
constexpr int kTop = 3;
constexpr int kWidth = 62;

// Draws the page where the design puts it, in its colours, on the box's 235.
void ExpectPage(Session& session, const Page& page) {
  auto expectText = [&](int row, int col, const char* text, int fg) {
    auto pos = session.Find(text);
    ASSERT_TRUE(pos) << text << "\n" << session.ScreenText();
    EXPECT_EQ(pos->row, row) << text;
    EXPECT_EQ(pos->col, col) << text;
    Cell cell = session.At(row, col);
    EXPECT_EQ(cell.fg, fg) << text;
    EXPECT_EQ(cell.bg, 235) << text;
  };
  expectText(kTop + 1, kLeft + kWidth - 1 - 5, page.dots, 226);
  expectText(kTop + 2, kLeft + 2, page.atmosphere, 244);
  for (size_t i = 0; i < page.speech.size(); ++i) {
    expectText(kTop + 4 + static_cast<int>(i), kLeft + 2, page.speech[i], 220);
  }
  for (size_t i = 0; i < page.keys.size(); ++i) {
    expectText(kTop + 8 + static_cast<int>(i), kLeft + 4, page.keys[i], 245);
  }
  const int footerWidth = CellCount(page.footer);  // 38 and 33
  expectText(kTop + 16, kLeft + (kWidth - footerWidth) / 2, page.footer, 244);
  // The frame.
  EXPECT_EQ(session.At(kTop, kLeft).text, "┌");
  EXPECT_EQ(session.At(kTop + 17, kLeft + kWidth - 1).text, "┘");
  EXPECT_EQ(session.At(kTop, kLeft).bg, 235);
}

TEST(Tutorial, PagesTurnBothWaysAndCloseIntoTheCave) {
  Session session(TestGame());
  ASSERT_TRUE(session.WaitForText(kPages[0].atmosphere));
  ASSERT_TRUE(session.WaitForStill());
  // Neither the status line nor the hints show under the tutorial.
  EXPECT_FALSE(session.Find(kStatusMarker));
  EXPECT_FALSE(session.Find("hjkl:move"));

  // Each step: the key, then the page that must show.
  const struct {
    std::string_view key;
    int page;
  } steps[] = {
      {"h", 0},  // nothing before the first page
      {"x", 0},  // an unknown key does nothing
      {"l", 1}, {keys::kLeft, 0}, {keys::kRight, 1}, {keys::kSpace, 2}, {"h", 1}, {keys::kEnter, 2},
  };
  ExpectPage(session, kPages[0]);
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::Message() << "key " << testing::PrintToString(std::string(step.key)));
    ASSERT_TRUE(session.Press(step.key));
    ExpectPage(session, kPages[step.page]);
  }
  // The third page has only two key lines: the row of a third stays empty.
  EXPECT_EQ(session.At(kTop + 10, kLeft + 4).text, " ");

  // Enter on the last page begins the game.
  ASSERT_TRUE(session.Press(keys::kEnter));
  EXPECT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  EXPECT_FALSE(session.Find(kPages[2].atmosphere)) << "the box is cleared away";
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(Tutorial, EscapeSkipsFromAnyPage) {
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    Session session(TestGame());
    ASSERT_TRUE(session.WaitForText(kPages[0].atmosphere));
    ASSERT_TRUE(session.WaitForStill());
    for (int i = 0; i < page; ++i) ASSERT_TRUE(session.Press(" "));
    ASSERT_TRUE(session.WaitForText(kPages[page].atmosphere));
    ASSERT_TRUE(session.Press(keys::kEscape));
    EXPECT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
    EXPECT_FALSE(session.Find(kPages[page].atmosphere));
    EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
  }
}

// Below about 62 by 18 the key lines were missing, under 50 columns the
// first line was clipped ("Heat rises from t"), at 40 by 12 the last footer
// ended "ESC: ", and 50 by 14 showed less than 50 by 13. Now a page that does
// not fit its box is read in parts, each key going on to the next part.
TEST(Tutorial, EveryLineReadsWholeAtEverySize) {
  const struct { int cols, rows; } sizes[] = {{40, 12}, {50, 13}, {50, 14}, {80, 24}};
  std::vector<int> partsBefore(3, 99);
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.cols << "x" << size.rows);
    SessionOptions options = TestGame();
    options.cols = size.cols;
    options.rows = size.rows;
    Session session(options);
    ASSERT_TRUE(session.WaitForText(kPages[0].dots)) << session.ScreenText();
    ASSERT_TRUE(session.WaitForStill());
    for (int page = 0; page < 3; ++page) {
      SCOPED_TRACE(testing::Message() << "page " << page + 1);
      std::vector<std::vector<std::string>> parts;
      while (parts.size() < 10 && session.Find(kPages[page].dots)) {
        parts.push_back(ScreenRows(session));
        ASSERT_TRUE(session.Press(keys::kSpace));
      }
      std::vector<std::string> lines = {kPages[page].atmosphere};
      lines.insert(lines.end(), kPages[page].speech.begin(), kPages[page].speech.end());
      lines.insert(lines.end(), kPages[page].keys.begin(), kPages[page].keys.end());
      for (const std::string& line : lines) {
        const bool read = std::any_of(parts.begin(), parts.end(),
                                      [&](const auto& rows) { return ReadsWhole(rows, line); });
        EXPECT_TRUE(read) << line;
      }
      // Every part says how to go on, how to go back and how to skip.
      const std::string next = page == 2 ? "enter/space: begin" : "→/space: next";
      for (const auto& rows : parts) {
        for (const std::string& key : {next, std::string("←: back"), std::string("ESC: skip")}) {
          EXPECT_TRUE(ReadsWhole(rows, key)) << key;
        }
      }
      // A larger terminal never needs more parts than a smaller one.
      EXPECT_LE(static_cast<int>(parts.size()), partsBefore[static_cast<size_t>(page)]);
      partsBefore[static_cast<size_t>(page)] = static_cast<int>(parts.size());
    }
    EXPECT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
    EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
  }
}

}  // namespace
}  // namespace tarnwick::e2e
