// The canvas the game paints depends on how the terminal answers the
// background-colour query; a late answer must not reach the game as keys.
#include <gtest/gtest.h>

#include <string>

#include "harness/keys.h"
#include "harness/play.h"
#include "harness/session.h"

namespace tarnwick::e2e {
namespace {

struct CanvasCase {
  const char* name;
  Background background;
  bool answerDeviceAttributes;
  std::optional<int> canvas;  // absent: the terminal's own background shows
};

TEST(Background, CanvasFollowsTheTerminalsAnswer) {
  const CanvasCase cases[] = {
      {"light", Background::Light, true, 232},
      {"dark", Background::Dark, true, std::nullopt},
      {"silent", Background::Silent, true, 232},
      {"silent, no device attributes either", Background::Silent, false, 232},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SessionOptions options = TestGame();
    options.background = c.background;
    options.answerDeviceAttributes = c.answerDeviceAttributes;
    Session session(options);
    ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
    EXPECT_EQ(session.BackgroundQueries(), 1);
    // The cave's corner wall, a cell right of the small cave, and the
    // bottom-right cell under the status area.
    for (auto [row, col] : {std::pair{0, 0}, {0, 40}, {23, 79}}) {
      SCOPED_TRACE(testing::Message() << "cell " << row << "," << col);
      EXPECT_EQ(session.At(row, col).bg, c.canvas);
    }
    auto status = Quit(session);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 0);
  }
}

TEST(Background, LateAnswerChangesNothing) {
  SessionOptions options = TestGame();
  options.background = Background::Late;
  options.lateAnswerDelay = Millis(400);
  Session session(options);
  ASSERT_TRUE(session.WaitForText(kTutorialFirstLine));
  // Still only once the late answer has been delivered and the game is idle.
  ASSERT_TRUE(session.WaitForStill());
  // An escape taken from the answer would have closed the tutorial.
  EXPECT_TRUE(session.Find(kTutorialFirstLine)) << session.ScreenText();
  EXPECT_TRUE(session.Find("● ○ ○")) << session.ScreenText();
  EXPECT_EQ(session.At(0, 0).bg, 232) << "no answer in time means a canvas";

  ASSERT_TRUE(LeaveTutorial(session));
  EXPECT_EQ(session.At(0, 0).bg, 232);
  int status = StatusRow(session);
  ASSERT_GE(status, 0);
  for (int row = status + 1; row < session.Rows(); ++row) {
    EXPECT_EQ(session.Row(row).find("No "), std::string::npos) << session.Row(row);
    EXPECT_EQ(session.Row(row).find("Refilled"), std::string::npos) << session.Row(row);
  }
  // Nothing was said at all: the log is empty.
  ASSERT_TRUE(session.Press("L"));
  EXPECT_TRUE(session.Find("(no messages)")) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEscape));
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

// Regression: answers delivered a byte a read became keys ("r" refilled, "g",
// "b"), and a "Q" past byte 512 of an overlong answer quit the game.
TEST(Background, AnswersSlowOrMalformedAreNeverKeys) {
  const struct {
    const char* name;
    Background background;
    std::string colour;
    bool oneBytePerRead;
  } cases[] = {
      {"both answers a byte a read", Background::Dark, "", true},
      {"an overlong answer with a Q past its bound", Background::Chosen,
       "rgb:" + std::string(600, '0') + "Q", false},
      {"an answer with UTF-8 and control bytes inside", Background::Chosen,
       "rgb:\xc3\xa9\r0000/\x03Q0000/0000", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SessionOptions options = TestGame();
    options.background = c.background;
    options.backgroundColor = c.colour;
    options.answersOneBytePerRead = c.oneBytePerRead;
    Session session(options);
    ASSERT_TRUE(session.WaitForText(kTutorialFirstLine));
    // Still once every answer has been delivered.
    ASSERT_TRUE(session.WaitForStill());
    EXPECT_TRUE(session.Running());
    // An escape or a space taken from an answer would have closed or turned
    // the tutorial's page.
    EXPECT_TRUE(session.Find("● ○ ○")) << session.ScreenText();
    ASSERT_TRUE(LeaveTutorial(session));
    ASSERT_TRUE(session.Press("L"));
    EXPECT_TRUE(session.Find("(no messages)")) << session.ScreenText();
    ASSERT_TRUE(session.Press(keys::kEscape));
    EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
  }
}

}  // namespace
}  // namespace tarnwick::e2e
