// Keys that reach the game together: every one is acted on, in order, one key
// per pass of the loop, however the terminal hands them over; and keys typed
// before the victory screen opens are not taken as choices on it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "harness/keys.h"
#include "harness/play.h"
#include "harness/session.h"
#include "harness/walk.h"

namespace tarnwick::e2e {
namespace {

using namespace std::chrono_literals;

// Regression: a pasted name arriving in one read saved "a.sav"; "late" and
// Enter in one burst saved "l.sav".
TEST(TypingAhead, APastedSaveNameIsSavedWhole) {
  Session session(TestGame());
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  ASSERT_TRUE(session.Press("S"));
  ASSERT_TRUE(session.Find("=== SAVE GAME ===")) << session.ScreenText();
  // The name filter still applies to every character of the paste.
  ASSERT_TRUE(session.Press("ab/cdef\r"));
  EXPECT_TRUE(session.WaitForText("Saved as: abcdef.sav")) << session.ScreenText();
  EXPECT_TRUE(std::filesystem::exists(session.Home().SaveDir() / "abcdef.sav"));
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

// Regression: a capital S in a pasted name cancels the prompt, as it should,
// but the rest of the paste then reached play: "tash" walked left ("h") and
// was met with "Unknown key"; a Q would have quit.
TEST(TypingAhead, KeysPastedAfterTheKeyThatClosesTheSavePromptAreDropped) {
  Session session(TestGame());
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  const auto start = PlayerOnScreen(session);
  ASSERT_TRUE(start);
  const struct {
    const char* paste;
    const char* said;
  } cases[] = {
      {"MyStash\r", "Save cancelled"},
      {"abSQ", "Save cancelled"},
      {"farm\rhhQ", "Saved as: farm.sav"},
  };
  for (const auto& [paste, said] : cases) {
    SCOPED_TRACE(paste);
    ASSERT_TRUE(session.Press("S"));
    ASSERT_TRUE(session.Find("=== SAVE GAME ===")) << session.ScreenText();
    ASSERT_TRUE(session.Press(paste));
    EXPECT_FALSE(session.Find("=== SAVE GAME ===")) << session.ScreenText();
    EXPECT_TRUE(session.Running());
    EXPECT_EQ(PlayerOnScreen(session), start) << session.ScreenText();
    EXPECT_FALSE(session.Find("Unknown key")) << session.ScreenText();
    EXPECT_TRUE(session.Find(said)) << session.ScreenText();
  }
  EXPECT_FALSE(std::filesystem::exists(session.Home().SaveDir() / "My.sav"));
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

// Regression: a key typed within 90 ms of the Escape that closed the save
// prompt was dropped with the rest of a paste, though no name holds an Escape.
TEST(TypingAhead, AKeyTypedRightAfterEscapeInTheSavePromptIsActedOn) {
  Session session(TestGame());
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  auto at = PlayerOnScreen(session);
  ASSERT_TRUE(at);
  for (const auto gap : {0ms, 30ms, 90ms}) {
    SCOPED_TRACE(gap.count());
    ASSERT_TRUE(session.Press("S"));
    ASSERT_TRUE(session.Find("=== SAVE GAME ===")) << session.ScreenText();
    session.Send(keys::kEscape);
    std::this_thread::sleep_for(gap);
    ASSERT_TRUE(session.Press("k"));
    EXPECT_FALSE(session.Find("=== SAVE GAME ===")) << session.ScreenText();
    EXPECT_TRUE(session.Find("Save cancelled")) << session.ScreenText();
    const auto now = PlayerOnScreen(session);
    ASSERT_TRUE(now);
    EXPECT_EQ(*now, (ScreenPos{at->row - 1, at->col})) << session.ScreenText();
    at = now;
  }
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

// Regression: of "kkk" in one read only the first step was taken.
TEST(TypingAhead, ThreeStepsInOneBurstWalkThreeCells) {
  Session session(TestGame());
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  const auto start = PlayerOnScreen(session);
  ASSERT_TRUE(start);
  ASSERT_TRUE(session.Press("kkk"));
  const auto end = PlayerOnScreen(session);
  ASSERT_TRUE(end);
  EXPECT_EQ(*end, (ScreenPos{start->row - 3, start->col})) << session.ScreenText();
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

// Regression: the escape and "[" of an arrow read apart became an Escape, and
// the "A" after them a key of its own.
TEST(TypingAhead, AnArrowCutBetweenTwoReadsStepsOnce) {
  Session session(TestGame());
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  const auto start = PlayerOnScreen(session);
  ASSERT_TRUE(start);
  for (std::size_t cut = 1; cut < keys::kUp.size(); ++cut) {
    SCOPED_TRACE(cut);
    session.Send(keys::kUp.substr(0, cut));
    std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(session.Press(keys::kUp.substr(cut)));
    // One step up for each arrow sent so far.
    const auto now = PlayerOnScreen(session);
    ASSERT_TRUE(now);
    EXPECT_EQ(*now, (ScreenPos{start->row - static_cast<int>(cut), start->col}))
        << session.ScreenText();
  }
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

// Regression: Escape and a letter written apart but within the key gap (a
// quick player closing a window and going on) were read as one "Alt" key,
// and the letter was lost.
TEST(TypingAhead, AKeyTypedRightAfterEscapeIsKept) {
  Session session(TestGame());
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  auto at = PlayerOnScreen(session);
  ASSERT_TRUE(at);
  for (const auto gap : {0ms, 30ms, 60ms, 90ms}) {
    SCOPED_TRACE(gap.count());
    ASSERT_TRUE(session.Press("i"));
    ASSERT_TRUE(session.Find("=== INVENTORY ===")) << session.ScreenText();
    session.Send(keys::kEscape);
    std::this_thread::sleep_for(gap);
    // Four steps up from the cave's centre stay inside its walls.
    ASSERT_TRUE(session.Press("k"));
    EXPECT_FALSE(session.Find("=== INVENTORY ===")) << session.ScreenText();
    const auto now = PlayerOnScreen(session);
    ASSERT_TRUE(now);
    EXPECT_EQ(*now, (ScreenPos{at->row - 1, at->col})) << session.ScreenText();
    at = now;
  }
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(TypingAhead, ABurstOpensAMenuAndMovesInIt) {
  Session session(TestGame({"-items"}));
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  ASSERT_TRUE(session.Press("bj"));
  ASSERT_TRUE(session.Find("=== BUILD STRUCTURE ===")) << session.ScreenText();
  EXPECT_TRUE(session.Find("> b Goblin Bed - Craft (8 sticks, 10 twigs, 6 fiber)"))
      << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEscape));
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

// Keys typed on the way up must not choose on the screen that opens at the top.
TEST(TypingAhead, KeysTypedBeforeTheVictoryScreenDoNotChooseOnIt) {
  // A whole test-preset level fits, and levels past its cap are all its last
  // level, so the climb from level 99 is one walk to the stairs up.
  SessionOptions options = TestGame({"-level", "99"});
  options.cols = 100;
  options.rows = 50;
  Session session(options);
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
  ASSERT_TRUE(WalkOntoStairs(session, "<", "stairs ↑")) << session.ScreenText();
  ASSERT_TRUE(session.Press("<j\r"));
  ASSERT_TRUE(session.WaitForText("THE SURFACE")) << session.ScreenText();
  const auto first = session.Find("[ Seal the entrance. No more adventurers. ]");
  ASSERT_TRUE(first) << session.ScreenText();
  EXPECT_EQ(session.At(first->row, first->col - 2).text, ">") << session.ScreenText();
  EXPECT_FALSE(session.Find("The dungeon entrance is sealed."));
  // The screen takes the keys typed once it shows.
  ASSERT_TRUE(session.Press("j"));
  EXPECT_EQ(session.At(first->row + 1, first->col - 2).text, ">") << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEscape));
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

}  // namespace
}  // namespace tarnwick::e2e
