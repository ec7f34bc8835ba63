// Seeded worlds and the records of victories, as a player meets them: the
// same seed shows the same cave and level, a victory is recorded and summed
// up, the main menu lists the records, whatever state the records file is in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/play.h"
#include "harness/session.h"
#include "harness/walk.h"

namespace tarnwick::e2e {
namespace {

// Reads the file byte for byte, in binary mode. A file that cannot be opened yields an empty
// string, not an exception, so the caller's search for "victory " is what reports it.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joins the map rows with a line break after each, so two maps compare equal only if every row
// matches in place.
std::string MapText(Session& session) {
  std::string text;
  for (int row = 0; row < MapRows(session); ++row) text += session.Row(row) + "\n";
  return text;
}

// Two map pictures from one run, kept as plain text so that runs in separate sessions can be
// compared after both have ended.
struct FirstSights {
  std::string cave;
  std::string level1;
};

// A new game from the main menu with -seed 4127: its cave, then its first level.
FirstSights PlaySeed4127() {
  SessionOptions options;
  options.args = {"-seed", "4127"};
  Session session(options);
  FirstSights seen;
  // EXPECT rather than ASSERT throughout: gtest's fatal assertions return without a value, which a
  // function returning FirstSights cannot do. After a failure the run therefore goes on.
  EXPECT_TRUE(session.WaitForText("> New Game") && session.WaitForStill());
  EXPECT_TRUE(session.Press(keys::kEnter));
  EXPECT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  // Taken before any walking, so the "@" is part of the picture and stands at its starting place
  // in both runs.
  seen.cave = MapText(session);
  EXPECT_TRUE(session.Press("i"));
  EXPECT_TRUE(session.WaitForText("=== Resources ===")) << session.ScreenText();
  // The seed closes the first section, past the page a short terminal shows.
  for (int row = 0; row < 4 && !session.Find("  Seed: 4127"); ++row) session.Press("j");
  EXPECT_TRUE(session.Find("  Seed: 4127")) << session.ScreenText();
  EXPECT_TRUE(session.Press(keys::kEscape));
  EXPECT_TRUE(WalkOntoStairs(session, "<", "stairs ↑")) << session.ScreenText();
  EXPECT_TRUE(session.Press("<"));
  EXPECT_TRUE(session.WaitForText("You ascend into the dungeon...")) << session.ScreenText();
  // The arrival message can appear before drawing has settled; a half-drawn level would make equal
  // levels compare unequal.
  EXPECT_TRUE(session.WaitForStill());
  seen.level1 = MapText(session);
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
  return seen;
}

// Two maps that were both blank would compare equal too, so the search for "@" first proves that a
// cave was really captured.
TEST(SeededWorlds, TheSameSeedShowsTheSameCaveAndFirstLevel) {
  const FirstSights first = PlaySeed4127();
  const FirstSights second = PlaySeed4127();
  EXPECT_NE(first.cave.find('@'), std::string::npos) << first.cave;
  EXPECT_EQ(first.cave, second.cave);
  EXPECT_EQ(first.level1, second.level1);
}

// Whether `text` is on screen between two borders of the victory box.
bool InsideTheBox(Session& session, std::string_view text) {
  const auto at = session.Find(text);
  if (!at) return false;
  bool left = false;
  bool right = false;
  // A border in any cell on each side of the text's first cell is enough. Cells are compared as
  // text because "│" takes several bytes in UTF-8.
  for (int col = 0; col < at->col; ++col) left = left || session.At(at->row, col).text == "│";
  for (int col = at->col + 1; col < session.Cols(); ++col) {
    right = right || session.At(at->row, col).text == "│";
  }
  return left && right;
}

// Wins by climbing once from level 99, then hands the records file of that game to a second
// session, whose menu must list it among the debug starts.
TEST(Records, AVictoryIsRecordedSummedUpAndListed) {
  SessionOptions options = TestGame({"-level", "99", "-seed", "4127"});
  options.rows = 50;
  options.cols = 100;
  // Declared outside the block because the first session ends there, while the second one starts
  // from this text.
  std::string records;
  {
    Session session(options);
    ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
    ASSERT_TRUE(session.WaitForStill());
    ASSERT_TRUE(WalkOntoStairs(session, "<", "stairs ↑")) << session.ScreenText();
    ASSERT_TRUE(session.Press("<"));
    ASSERT_TRUE(session.WaitForText("THE SURFACE")) << session.ScreenText();
    EXPECT_TRUE(InsideTheBox(session, "seed 4127")) << session.ScreenText();
    EXPECT_TRUE(session.Find("debug start")) << session.ScreenText();
    EXPECT_TRUE(session.Find("played")) << session.ScreenText();
    // At every size from the smallest up, the figures stay inside the box
    // and the choices stay on screen.
    for (const auto& [rows, cols] : {std::pair{12, 40}, {15, 60}, {24, 80}, {50, 100}}) {
      SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows));
      session.Resize(rows, cols);
      ASSERT_TRUE(session.WaitForStill());
      EXPECT_TRUE(InsideTheBox(session, "seed 4127")) << session.ScreenText();
      EXPECT_TRUE(InsideTheBox(session, "goblins")) << session.ScreenText();
      EXPECT_TRUE(session.Find("> [ Seal")) << session.ScreenText();
      // A box taller than the screen would lose its top edge and show its side borders on row 0.
      EXPECT_EQ(session.Row(0).find("│"), std::string::npos) << session.ScreenText();
    }
    ASSERT_TRUE(session.Press(keys::kEscape));
    EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
    // Read only after the game has exited, when nothing more can be written, but while the session
    // that knows the directory still exists.
    records = ReadFile(session.Home().SaveDir() / "records.txt");
  }
  ASSERT_NE(records.find("victory "), std::string::npos) << records;
  // The spaces make 4127 match as a field of its own, not as digits inside a longer number.
  EXPECT_NE(records.find(" 4127 "), std::string::npos) << records;
  // The start, then the game's identity ends the line.
  EXPECT_NE(records.find(" debug "), std::string::npos) << records;

  SessionOptions menu;
  menu.saves = {{"records.txt", records}};
  Session session(menu);
  ASSERT_TRUE(session.WaitForText("  Records")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
  ASSERT_TRUE(session.Press("j"));
  ASSERT_TRUE(session.Press(keys::kEnter));
  ASSERT_TRUE(session.WaitForText("=== Debug starts (listed apart) ===")) << session.ScreenText();
  EXPECT_TRUE(session.Find("turns - seed 4127 - ")) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEscape));
  ASSERT_TRUE(session.WaitForText("> Records")) << session.ScreenText();
  session.Send("q");
  EXPECT_EQ(session.WaitExit().value_or(ExitStatus{}).code, 0);
}

TEST(Records, DamagedForgedHugeAndSpecialFilesNeverBreakTheMenu) {
  // The menu turns this line into "812 turns - seed 77 - 2023-11-14": 1700000000 is a Unix time on
  // that day (22:13:20 UTC), 77 the seed and 812 the turns.
  const std::string good = "victory 1700000000 77 812 8 3600 4 30 45x30 normal\n";
  const std::function<void(const std::filesystem::path&)> files[] = {
      [&](const std::filesystem::path& dir) {
        // The unnamed stream is closed at the end of this statement, so its text is on disk before
        // the file is resized. The two lines after the good one are the damaged ones the menu
        // counts; the second holds a valid-looking record behind a colour sequence.
        std::ofstream(dir / "records.txt", std::ios::binary)
            << good << "garbage\x1b[2J\x1b]0;pwned\x07\n\x1b[31mvictory 1 2 3 4 5 6 7 1x1 normal\n";
        // A hundred megabytes more, as a file of holes.
        std::filesystem::resize_file(dir / "records.txt", std::uintmax_t{100} << 20);
      },
      [](const std::filesystem::path& dir) {
        // Opening a named pipe for reading normally blocks until a writer comes, so a menu that
        // simply opened it would hang and the wait for the text below would fail.
        ASSERT_EQ(::mkfifo((dir / "records.txt").c_str(), 0644), 0);
      },
  };
  // Matched to the files by index: the good record must survive its damaged neighbours, while the
  // pipe yields only the message.
  const char* shown[] = {"812 turns - seed 77 - 2023-11-14", "(the records file cannot be read)"};
  for (std::size_t i = 0; i < std::size(files); ++i) {
    SCOPED_TRACE(i);
    SessionOptions options;
    options.prepareSaveDir = files[i];
    Session session(options);
    ASSERT_TRUE(session.WaitForText("  Records")) << session.ScreenText();
    ASSERT_TRUE(session.WaitForStill());
    ASSERT_TRUE(session.Press("j"));
    ASSERT_TRUE(session.Press(keys::kEnter));
    ASSERT_TRUE(session.WaitForText(shown[i])) << session.ScreenText();
    if (i == 0) {
      EXPECT_TRUE(session.Find("(2 damaged lines left out)")) << session.ScreenText();
      EXPECT_TRUE(session.Find("only its first 64 MiB were read")) << session.ScreenText();
    }
    // Searches the bytes the program sent, not the screen: a window title set by an escape
    // sequence would never show up in a cell.
    EXPECT_EQ(session.RawOutput().find("pwned"), std::string::npos);
    ASSERT_TRUE(session.Press(keys::kEscape));
    session.Send("q");
    EXPECT_EQ(session.WaitExit().value_or(ExitStatus{}).code, 0);
  }
}

TEST(MainMenu, TellsWhereSavesLiveAndTheHelpNamesTheHorn) {
  Session session(SessionOptions{});
  ASSERT_TRUE(session.WaitForText("Saves and records: ~/.config/tarnwick")) << session.ScreenText();
  EXPECT_FALSE(session.Find("tarnwick.example"));
  session.Send("q");
  EXPECT_EQ(session.WaitExit().value_or(ExitStatus{}).code, 0);

  SessionOptions help;
  help.args = {"-h"};
  help.captureStderr = true;
  Session usage(help);
  // Standard error is examined only after the exit, when the usage text is complete.
  ASSERT_TRUE(usage.WaitExit());
  EXPECT_NE(usage.Stderr().find("Start with the Bellowous Horn"), std::string::npos)
      << usage.Stderr();
  EXPECT_EQ(usage.Stderr().find("fiery crown"), std::string::npos);
}

}  // namespace
}  // namespace tarnwick::e2e
