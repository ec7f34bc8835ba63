// Cave play under the "test" preset: a 15 by 10 cave drawn from the top-left
// corner of an 80 by 24 terminal, the player at its centre (column 7, row 5).
#include <gtest/gtest.h>

#include <map>

#include "harness/play.h"
#include "harness/session.h"

namespace tarnwick::e2e {
namespace {

constexpr ScreenPos kCaveCentre{5, 7};

// The ground named by the status line's tile hint.
std::string GroundOf(const std::string& statusLine) {
  const std::string prefix = "Cave | ";
  if (!statusLine.starts_with(prefix)) return "";
  size_t end = statusLine.find(" | ", prefix.size());
  return statusLine.substr(prefix.size(), end - prefix.size());
}

// Everything a new game offers on each plain ground, most important first.
const std::map<std::string, std::string> kHintLineOnGround = {
    {"stone", "hjkl:move ?:help S:save i:inv L:log Q:quit T:terraform"},
    {"water", "hjkl:move ?:help S:save i:inv L:log Q:quit T:terraform"},
    {"dirt", "hjkl:move ?:help S:save i:inv L:log Q:quit w:water p:plant"},
};

TEST(CavePlay, FirstFrameAfterTheTutorial) {
  Session session(TestGame());
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  auto player = PlayerOnScreen(session);
  ASSERT_TRUE(player) << session.ScreenText();
  EXPECT_EQ(player->row, kCaveCentre.row);
  EXPECT_EQ(player->col, kCaveCentre.col);

  int status = StatusRow(session);
  std::string ground = GroundOf(session.Row(status));
  ASSERT_TRUE(kHintLineOnGround.contains(ground)) << session.Row(status);
  EXPECT_EQ(session.Row(status), NewCaveStatusLine(ground));
  EXPECT_EQ(session.At(status, 0).fg, 231);
  // One hint line at this width: the debug line, status, hints, then two
  // message rows fill the bottom of the screen.
  EXPECT_EQ(status, 24 - 1 - 4 + 1);
  EXPECT_EQ(session.Row(status - 1), kTestModeDebugLine);
  EXPECT_EQ(session.At(status - 1, 0).fg, 244);
  EXPECT_EQ(session.Row(status + 1), kHintLineOnGround.at(ground));
  EXPECT_EQ(session.At(status + 1, 0).fg, 244);

  // The cave's walls frame the 15 by 10 grid; nothing is drawn right of it.
  EXPECT_EQ(session.Row(0), std::string(15, '#'));
  EXPECT_EQ(session.Row(9), std::string(15, '#'));
  for (int row = 1; row < 9; ++row) {
    EXPECT_EQ(session.At(row, 0).text, "#");
    EXPECT_EQ(session.At(row, 14).text, "#");
    EXPECT_LE(CellCount(session.Row(row)), 15);
  }
  for (int row = 10; row < status - 1; ++row) EXPECT_EQ(session.Row(row), "");
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(CavePlay, WalkingIntoAWallChangesNothing) {
  Session session(TestGame());
  ASSERT_TRUE(LeaveTutorial(session));
  // Four steps up reach the row under the top wall.
  for (int step = 1; step <= 4; ++step) {
    ASSERT_TRUE(session.Press(step % 2 == 0 ? std::string_view("k") : keys::kUp));
    auto player = PlayerOnScreen(session);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->row, kCaveCentre.row - step);
    EXPECT_EQ(player->col, kCaveCentre.col);
  }
  const std::string before = session.ScreenText();
  for (auto key : {std::string_view("k"), keys::kUp}) {
    ASSERT_TRUE(session.Press(key));
    EXPECT_EQ(session.ScreenText(), before);
  }
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(CavePlay, TerraformingGoesRoundTheCycle) {
  struct Step {
    int hits;
    const char* next;
    const char* done;
    const char* becomes;
  };
  // Without the Better Hoe.
  const std::map<std::string, Step> cycle = {
      {"stone", {5, "dirt", "Converted rock to dirt!", "dirt"}},
      {"dirt", {3, "water", "Converted dirt to water!", "water"}},
      {"water", {5, "rock", "Converted water to rock!", "stone"}},
  };
  Session session(TestGame());
  ASSERT_TRUE(LeaveTutorial(session));
  const std::string start = GroundOf(StatusLine(session));
  ASSERT_TRUE(cycle.contains(start)) << StatusLine(session);
  std::string ground = start;
  do {
    SCOPED_TRACE(ground);
    const Step& step = cycle.at(ground);
    for (int hit = 1; hit < step.hits; ++hit) {
      ASSERT_TRUE(session.Press("T"));
      std::string message = "Hit " + std::to_string(hit) + "/" + std::to_string(step.hits) +
                            " to convert to " + step.next;
      EXPECT_TRUE(session.Find(message)) << message << "\n" << session.ScreenText();
      EXPECT_EQ(GroundOf(StatusLine(session)), ground);
    }
    ASSERT_TRUE(session.Press("T"));
    EXPECT_TRUE(session.Find(step.done)) << session.ScreenText();
    ground = step.becomes;
    EXPECT_EQ(GroundOf(StatusLine(session)), ground);
  } while (ground != start);
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(CavePlay, EatingWithoutFood) {
  Session session(TestGame());
  ASSERT_TRUE(LeaveTutorial(session));
  const std::string status = StatusLine(session);
  ASSERT_TRUE(session.Press("f"));
  auto message = session.Find("No food to eat! Harvest edible crops");
  ASSERT_TRUE(message) << session.ScreenText();
  EXPECT_GT(message->row, StatusRow(session));
  EXPECT_EQ(session.At(message->row, 0).fg, 226);
  EXPECT_EQ(StatusLine(session), status);
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(CavePlay, MessageLogListsNewestFirst) {
  Session session(TestGame());
  ASSERT_TRUE(LeaveTutorial(session));
  const std::string ground = GroundOf(StatusLine(session));
  ASSERT_TRUE(session.Press("f"));
  ASSERT_TRUE(session.Press("r"));
  ASSERT_TRUE(session.Press("T"));
  const std::string hit = ground == "dirt"    ? "Hit 1/3 to convert to water"
                          : ground == "water" ? "Hit 1/5 to convert to rock"
                                              : "Hit 1/5 to convert to dirt";

  ASSERT_TRUE(session.Press("L"));
  ASSERT_TRUE(session.Find("MESSAGE LOG")) << session.ScreenText();
  auto newest = session.Find("> " + hit);
  auto middle = session.Find("  No water spring here");
  auto oldest = session.Find("  No food to eat! Harvest edible crops");
  ASSERT_TRUE(newest && middle && oldest) << session.ScreenText();
  EXPECT_EQ(middle->row, newest->row + 1);
  EXPECT_EQ(oldest->row, newest->row + 2);
  EXPECT_EQ(session.At(newest->row, newest->col).fg, 226) << "the cursor row";
  EXPECT_EQ(session.At(middle->row, middle->col + 2).fg, 231);
  // A list to read: its footer offers no choice (Enter does nothing here).
  EXPECT_TRUE(session.Find("jk:select ESC:cancel")) << session.ScreenText();
  EXPECT_FALSE(session.Find("Enter:choose")) << session.ScreenText();

  ASSERT_TRUE(session.Press(keys::kEscape));
  EXPECT_FALSE(session.Find("MESSAGE LOG")) << session.ScreenText();
  EXPECT_TRUE(session.Find(kStatusMarker));
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(CavePlay, ResizeRedrawsTheWholeScreen) {
  const struct {
    int rows, cols;
    int statusRows;
    std::string debugLine;
  } sizes[] = {
      {30, 100, 1, std::string(kTestModeDebugLine)},
      // Too narrow for either line whole: the debug line keeps whole fields
      // and the status line's figures take a second row.
      {20, 60, 2, "TEST MODE TEST(10x) time:0.10 space:0.50 mag:0.10 lvlcap:20"},
  };
  for (const auto& size : sizes) {
    const int rows = size.rows;
    SCOPED_TRACE(testing::Message() << size.cols << "x" << rows);
    Session session(TestGame());
    ASSERT_TRUE(LeaveTutorial(session));
    ASSERT_TRUE(session.Press("f"));  // a message to be placed anew
    session.Resize(rows, size.cols);
    // Escape with nothing open is no command: just the next frame.
    ASSERT_TRUE(session.Press(keys::kEscape));

    // The status area moved to the bottom of the new size, and nothing of
    // the old frame is left anywhere else.
    const int status = rows - 4 - (size.statusRows - 1);
    EXPECT_EQ(StatusRow(session), status) << session.ScreenText();
    for (int row = 0; row < rows; ++row) {
      SCOPED_TRACE(row);
      const std::string text = session.Row(row);
      if (row < 10) {
        EXPECT_LE(CellCount(text), 15) << text;
      } else if (row == status - 1) {
        EXPECT_EQ(text, size.debugLine);
      } else if (row == status) {
        EXPECT_NE(text.find(kStatusMarker), std::string::npos);
      } else if (row > status && row < status + size.statusRows) {
        EXPECT_NE(text.find("Goblins: 0"), std::string::npos) << text;
      } else if (row == status + size.statusRows) {
        EXPECT_TRUE(text.starts_with("hjkl:move")) << text;
      } else if (row == status + size.statusRows + 1) {
        EXPECT_EQ(text, "No food to eat! Harvest edible crops");
      } else {
        EXPECT_EQ(text, "");
      }
    }
    EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
  }
}

}  // namespace
}  // namespace tarnwick::e2e
