// Terminals of every size: the status line's figures whole (or absent) at
// every width, menus and questions readable at 40 columns, and a terminal far
// larger than any screen leaving the game playing.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "harness/play.h"
#include "harness/session.h"

namespace tarnwick::e2e {
namespace {

// The figures of the status line, each a label and its value.
const char* const kFigures[] = {"Dungeon L", "Season: ", "Food: ", "Mana: ", "Gold: ", "Goblins: "};

struct Figure {
  std::string value;  // empty: the label stands without its value
};

// Every figure on the status rows: from the row holding the season (or the
// first status row) over the rows the line takes. A figure's value must run
// to the end of its row or to the next " | ".
std::map<std::string, Figure> FiguresShown(Session& session) {
  std::map<std::string, Figure> figures;
  const int first = StatusRow(session);
  if (first < 0) return figures;
  for (int row = first; row < std::min(first + 3, session.Rows()); ++row) {
    const std::string text = session.Row(row);
    for (const char* label : kFigures) {
      const size_t at = text.find(label);
      if (at == std::string::npos) continue;
      const size_t start = at + std::string(label).size();
      const size_t end = std::min(text.find(" | ", start), text.size());
      figures[label] = Figure{text.substr(start, end - start)};
    }
  }
  return figures;
}

// With 12 goblins, 2180 gold and 54.5 mana on level 99, 80 columns ended in
// "Goblins:" with no number, 66 in "Gold: 21", 54 in "Mana: 54." and 40 in
// "Food:": the figures were cut character by character.
TEST(ScreenSizes, EveryStatusFigureIsWholeAndTrueOrAbsent) {
  SessionOptions options;
  options.args = {"-level", "99", "-goblins", "12", "-items"};
  options.cols = 100;
  Session session(options);
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
  const std::map<std::string, Figure> whole = FiguresShown(session);
  for (const char* label : kFigures) {
    ASSERT_TRUE(whole.contains(label)) << label << "\n" << session.ScreenText();
  }
  EXPECT_EQ(whole.at("Gold: ").value, "2180");
  EXPECT_EQ(whole.at("Goblins: ").value, "12");

  const struct {
    int cols;
    std::vector<std::string> required;  // figures that must show
  } widths[] = {
      {80, {"Dungeon L", "Season: ", "Food: ", "Mana: ", "Gold: ", "Goblins: "}},
      {66, {"Dungeon L", "Food: ", "Mana: ", "Gold: ", "Goblins: "}},
      {54, {"Dungeon L", "Food: ", "Mana: ", "Gold: ", "Goblins: "}},
      {40, {"Dungeon L", "Food: ", "Mana: ", "Gold: ", "Goblins: "}},
      {100, {"Dungeon L", "Season: ", "Food: ", "Mana: ", "Gold: ", "Goblins: "}},
  };
  for (const auto& width : widths) {
    SCOPED_TRACE(testing::Message() << width.cols << " columns");
    session.Resize(24, width.cols);
    ASSERT_TRUE(session.WaitForStill());
    ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
    const std::map<std::string, Figure> shown = FiguresShown(session);
    for (const auto& [label, figure] : shown) {
      EXPECT_EQ(figure.value, whole.at(label).value) << label << "\n" << session.ScreenText();
    }
    for (const std::string& label : width.required) {
      EXPECT_TRUE(shown.contains(label)) << label << "\n" << session.ScreenText();
    }
  }
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

// At 40 columns the build menu read "Goblin Nest - Craft (3 s", Records
// "(no victories yet: reach d" and the travel question ended after "W".
TEST(ScreenSizes, MenusAndQuestionsReadWholeAtFortyColumns) {
  SessionOptions options = TestGame({"-items"});
  options.cols = 40;
  Session session(options);
  // The tutorial's first line wraps in a box this narrow: its dots say it is up.
  ASSERT_TRUE(session.WaitForText("● ○ ○")) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEscape));
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());

  ASSERT_TRUE(session.Press("_"));
  const std::string question =
      "Travel to: < stairs up, > stairs down, W the well, . or x a spot (ESC cancels)";
  EXPECT_TRUE(ReadsWhole(ScreenRows(session), question)) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEscape));

  // The selected entry reads whole under the list, however its row is cut.
  ASSERT_TRUE(session.Press("b"));
  ASSERT_TRUE(session.WaitForText("BUILD STRUCTURE")) << session.ScreenText();
  for (const std::string label : {"n Goblin Nest - Craft (3 sticks, 5 twigs, 2 fiber)",
                                  "b Goblin Bed - Craft (8 sticks, 10 twigs, 6 fiber)"}) {
    bool read = false;
    for (int press = 0; press < 6 && !read; ++press) {
      read = ReadsWhole(ScreenRows(session), label);
      if (!read) {
        ASSERT_TRUE(session.Press("j"));
      }
    }
    EXPECT_TRUE(read) << label << "\n" << session.ScreenText();
  }
  ASSERT_TRUE(session.Press(keys::kEscape));
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);

  SessionOptions menuOptions;
  menuOptions.cols = 40;
  Session menu(menuOptions);
  ASSERT_TRUE(menu.WaitForText("> New Game")) << menu.ScreenText();
  ASSERT_TRUE(menu.WaitForStill());
  for (int press = 0; press < 4 && !menu.Find("> Records"); ++press) {
    ASSERT_TRUE(menu.Press("j"));
  }
  ASSERT_TRUE(menu.Press(keys::kEnter));
  ASSERT_TRUE(menu.WaitForText("RECORDS")) << menu.ScreenText();
  EXPECT_TRUE(ReadsWhole(ScreenRows(menu), "(no victories yet: reach dungeon level 100)"))
      << menu.ScreenText();
}

// The resident memory of a running program, in kilobytes, or -1.
long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// A terminal claiming 65535 by 65535 killed the game (the screen asked for
// every cell of it: bad_alloc, status 134, nothing saved).
TEST(ScreenSizes, AHugeTerminalLeavesTheGamePlaying) {
  SessionOptions options = TestGame();
  options.cols = 200;
  options.rows = 60;
  Session session(options);
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  const long ordinary = ResidentKilobytes(session.Pid());

  for (const auto& [rows, cols] : {std::pair{65535, 65535}, std::pair{10000, 10000}}) {
    SCOPED_TRACE(testing::Message() << cols << "x" << rows);
    session.ResizeProgramOnly(rows, cols);
    ASSERT_TRUE(session.WaitForStill());
    ASSERT_TRUE(session.Running()) << session.ScreenText();
    // A step taken on the huge terminal is drawn and taken like any other.
    ASSERT_TRUE(session.Press("l"));
    ASSERT_TRUE(session.Running());
    const long huge = ResidentKilobytes(session.Pid());
    // Within a few megabytes of what 200 by 60 takes.
    EXPECT_LT(huge - ordinary, 8 * 1024) << ordinary << " kB at 200x60, " << huge << " kB";
  }

  session.Resize(24, 80);
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  ASSERT_TRUE(session.Press("h"));
  ExpectCtrlCSavesAndQuits(session);
}

}  // namespace
}  // namespace tarnwick::e2e
