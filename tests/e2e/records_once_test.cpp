// Each game's victory is recorded once, two victories at one instant both
// keep their line, and every victory written stays listed whatever junk the
// records file holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "harness/keys.h"
#include "harness/play.h"
#include "harness/session.h"
#include "harness/walk.h"

namespace tarnwick::e2e {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int VictoryLines(const fs::path& path) {
  const std::string text = ReadFile(path);
  int count = 0;
  for (std::size_t at = text.find("victory "); at != std::string::npos;
       at = text.find("victory ", at + 1)) {
    count += at == 0 || text[at - 1] == '\n' ? 1 : 0;
  }
  return count;
}

// A debug start on level 99 of a test dungeon, one walk from the top.
SessionOptions NearTheTop(const TempHome* home = nullptr) {
  SessionOptions options = TestGame({"-level", "99", "-seed", "4127"});
  options.rows = 50;
  options.cols = 100;
  options.sharedHome = home;
  return options;
}

bool OnTheStairsUp(Session& session) {
  return session.WaitForText(kStatusMarker) && session.WaitForStill() &&
         WalkOntoStairs(session, "<", "stairs ↑");
}

bool Win(Session& session) {
  return session.Press("<") && session.WaitForText("THE SURFACE");
}

bool LeaveVictory(Session& session) {
  if (!session.Press(keys::kEscape)) return false;
  const auto status = Quit(session);
  return status && status->code == 0;
}

// A save loads without a test preset, so this game is played without one
// too: the real level 99, its stairs up reached by travel (< away from them).
bool TravelOntoTheStairsUp(Session& session) {
  if (!session.WaitForText(kStatusMarker) || !session.WaitForStill()) return false;
  for (int presses = 0; presses < 40; ++presses) {
    if (StatusLine(session).starts_with("Dungeon L99 | stairs ↑")) return true;
    if (!session.Press("<")) return false;
  }
  return false;
}

TEST(RecordsOnce, AReloadedSaveFromBeforeTheVictoryWinsWithoutASecondRecord) {
  TempHome home;
  {
    SessionOptions options;
    options.args = {"-level", "99", "-seed", "4127"};
    options.rows = 50;
    options.cols = 100;
    options.sharedHome = &home;
    Session session(options);
    ASSERT_TRUE(TravelOntoTheStairsUp(session)) << session.ScreenText();
    ASSERT_TRUE(session.Press("S"));
    ASSERT_TRUE(session.Press("pre\r"));
    ASSERT_TRUE(session.WaitForText("Saved as: pre.sav")) << session.ScreenText();
    ASSERT_TRUE(Win(session)) << session.ScreenText();
    EXPECT_FALSE(session.Find("Already in the records")) << session.ScreenText();
    ASSERT_TRUE(LeaveVictory(session));
  }
  ASSERT_EQ(VictoryLines(home.SaveDir() / "records.txt"), 1);

  SessionOptions menu;
  menu.rows = 50;
  menu.cols = 100;
  menu.sharedHome = &home;
  Session again(menu);
  ASSERT_TRUE(OpenLoadList(again)) << again.ScreenText();
  ASSERT_TRUE(ChooseEntry(again, "pre - ")) << again.ScreenText();
  ASSERT_TRUE(again.WaitForText(kStatusMarker)) << again.ScreenText();
  ASSERT_TRUE(Win(again)) << again.ScreenText();
  EXPECT_TRUE(again.WaitForText("Already in the records: this game has won before."))
      << again.ScreenText();
  ASSERT_TRUE(LeaveVictory(again));
  EXPECT_EQ(VictoryLines(home.SaveDir() / "records.txt"), 1)
      << ReadFile(home.SaveDir() / "records.txt");
}

// Regression: two victories at the same moment kept one new line.
TEST(RecordsOnce, TwoVictoriesAtTheSameInstantBothKeepTheirLine) {
  TempHome home;
  Session one(NearTheTop(&home));
  Session two(NearTheTop(&home));
  ASSERT_TRUE(OnTheStairsUp(one)) << one.ScreenText();
  ASSERT_TRUE(OnTheStairsUp(two)) << two.ScreenText();
  one.Send("<");
  two.Send("<");
  for (Session* s : {&one, &two}) {
    ASSERT_TRUE(s->WaitForText("THE SURFACE")) << s->ScreenText();
    EXPECT_FALSE(s->Find("Already in the records")) << s->ScreenText();
    EXPECT_FALSE(s->Find("could not be kept")) << s->ScreenText();
  }
  ASSERT_TRUE(LeaveVictory(one));
  ASSERT_TRUE(LeaveVictory(two));
  EXPECT_EQ(VictoryLines(home.SaveDir() / "records.txt"), 2)
      << ReadFile(home.SaveDir() / "records.txt");
}

// Regression: two good lines, then junk past the read limit, then one more
// win: Records showed the new win alone.
TEST(RecordsOnce, JunkPastTheLimitKeepsEarlierVictoriesListedAfterANewOne) {
  TempHome home;
  fs::create_directories(home.SaveDir());
  {
    std::ofstream out(home.SaveDir() / "records.txt", std::ios::binary);
    out << "victory 1700000000 77 812 8 3600 4 30 45x30 normal\n"
        << "victory 1700000100 78 955 9 3700 5 40 45x30 normal\n";
    const std::string junk = std::string(200, 'x') + "\n";
    for (std::size_t written = 0; written < (std::size_t{3} << 20); written += junk.size()) {
      out << junk;
    }
  }
  {
    Session session(NearTheTop(&home));
    ASSERT_TRUE(OnTheStairsUp(session)) << session.ScreenText();
    ASSERT_TRUE(Win(session)) << session.ScreenText();
    ASSERT_TRUE(LeaveVictory(session));
  }
  SessionOptions menu;
  menu.rows = 50;  // the whole list on one page
  menu.sharedHome = &home;
  Session list(menu);
  ASSERT_TRUE(list.WaitForText("  Records")) << list.ScreenText();
  ASSERT_TRUE(list.WaitForStill());
  for (int i = 0; i < 3 && !list.Find("> Records"); ++i) ASSERT_TRUE(list.Press("j"));
  ASSERT_TRUE(list.Press(keys::kEnter));
  ASSERT_TRUE(list.WaitForText("=== Victories, fewest turns first ===")) << list.ScreenText();
  EXPECT_TRUE(list.Find("812 turns - seed 77 - 2023-11-14")) << list.ScreenText();
  EXPECT_TRUE(list.Find("955 turns - seed 78 - 2023-11-14")) << list.ScreenText();
  EXPECT_TRUE(list.Find("=== Debug starts (listed apart) ===")) << list.ScreenText();
  EXPECT_TRUE(list.Find("turns - seed 4127 - ")) << list.ScreenText();
  ASSERT_TRUE(list.Press(keys::kEscape));
  list.Send("q");
  EXPECT_EQ(list.WaitExit().value_or(ExitStatus{}).code, 0);
}

}  // namespace
}  // namespace tarnwick::e2e
