// Saved games and the main menu, played through the real program: a first
// run that ends in an autosave, a second run that continues it, the save
// prompt, a damaged save in the load list, and the autosave of a hangup.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "harness/play.h"
#include "harness/session.h"

namespace tarnwick::e2e {
namespace {

namespace fs = std::filesystem;

// A normal start: no options, so the main menu comes first.
SessionOptions MenuStart(std::map<std::string, std::string> saves = {}) {
  SessionOptions options;
  options.saves = std::move(saves);
  return options;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> FilesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

// The files beside the saves, less the lock of the game this copy has open
// (".open-" and the game's sixteen hexadecimal digits), which must be there.
std::set<std::string> FilesBesideTheOpenGamesLock(const fs::path& dir) {
  std::set<std::string> names = FilesIn(dir);
  const auto lock = std::find_if(names.begin(), names.end(), [](const std::string& name) {
    return name.size() == 27 && name.starts_with(".open-") && name.ends_with(".lock") &&
           name.find_first_not_of("0123456789abcdef", 6) == 22;
  });
  EXPECT_NE(lock, names.end()) << "the open game's lock";
  if (lock != names.end()) names.erase(lock);
  return names;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// Presses each character as a key of its own, as a player types.
bool Type(Session& session, std::string_view text) {
  for (char c : text) {
    if (!session.Press(std::string_view(&c, 1))) return false;
  }
  return true;
}

// The label the load list gives a readable save of a game in the cave.
std::string CaveSaveLabel(std::string_view shownName, int turn) {
  return std::string(shownName) + " - Cave, Turn " + std::to_string(turn) + ", 0 goblins";
}

// The main menu of an 80 by 24 terminal: entries from row 9, column 32.
constexpr int kFirstEntryRow = 9;
constexpr int kEntryCol = 32;

void ExpectMainMenuEntries(Session& session, const std::vector<std::string>& entries) {
  for (size_t i = 0; i < entries.size(); ++i) {
    const int row = kFirstEntryRow + static_cast<int>(i);
    auto pos = session.Find(entries[i]);
    ASSERT_TRUE(pos) << entries[i] << "\n" << session.ScreenText();
    EXPECT_EQ(pos->row, row) << entries[i];
    EXPECT_EQ(pos->col, kEntryCol) << entries[i];
    // The selected entry is yellow, the others white.
    EXPECT_EQ(session.At(row, kEntryCol).fg, entries[i].starts_with("> ") ? 226 : 231)
        << entries[i];
  }
  // Nothing else is offered below the last entry.
  EXPECT_EQ(session.Row(kFirstEntryRow + static_cast<int>(entries.size())), "");
}

TEST(SavesMenu, FirstRunEndsInAnAutosaveThatTheNextRunContinues) {
  std::string autosave;
  std::string screenAtQuit;
  {
    SCOPED_TRACE("first run: no saves yet");
    Session session(MenuStart());
    ASSERT_TRUE(session.WaitForText("> New Game")) << session.ScreenText();
    ASSERT_TRUE(session.WaitForStill());
    ExpectMainMenuEntries(session, {"> New Game", "  Records", "  Quit"});
    EXPECT_FALSE(session.Find("Load Game")) << session.ScreenText();

    // The banner's letters darken downwards, one shade a row, in green.
    const char* shades[] = {"░", "▒", "▓", "█", "█"};
    for (int band = 0; band < 5; ++band) {
      const int row = 4 + band;
      std::string line = session.Row(row);
      EXPECT_NE(line.find(shades[band]), std::string::npos) << "row " << row << ": " << line;
      bool green = true;
      for (int col = 0; col < session.Cols(); ++col) {
        Cell cell = session.At(row, col);
        if (cell.text != " ") green = green && cell.fg == 46;
      }
      EXPECT_TRUE(green) << "row " << row;
    }
    auto version = session.Find("v1001");
    ASSERT_TRUE(version) << session.ScreenText();
    EXPECT_EQ(version->row, 22);
    EXPECT_EQ(version->col, 80 - 5 - 2);
    EXPECT_TRUE(session.Find("Arrow keys or jk to navigate, Enter to select"));

    ASSERT_TRUE(session.Press(keys::kEnter));
    ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
    // Three turns of waiting and a message, so that the save has something
    // of its own to show.
    for (int turn = 0; turn < 3; ++turn) ASSERT_TRUE(session.Press("."));
    ASSERT_TRUE(session.Press("f"));
    ASSERT_TRUE(session.Find("No food to eat! Harvest edible crops")) << session.ScreenText();
    screenAtQuit = session.ScreenText();

    auto status = Quit(session);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 0);
    EXPECT_TRUE(session.TerminalRestored());
    const fs::path file = session.Home().SaveDir() / "autosave.sav";
    ASSERT_TRUE(fs::exists(file));
    autosave = ReadFile(file);
  }

  SCOPED_TRACE("second run with the first run's home");
  Session session(MenuStart({{"autosave.sav", autosave}}));
  ASSERT_TRUE(session.WaitForText("> New Game")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
  ExpectMainMenuEntries(session, {"> New Game", "  Load Game (1 save)", "  Records", "  Quit"});

  ASSERT_TRUE(session.Press("j"));
  ExpectMainMenuEntries(session, {"  New Game", "> Load Game (1 save)", "  Records", "  Quit"});
  ASSERT_TRUE(session.Press(keys::kEnter));
  ASSERT_TRUE(session.WaitForText("=== LOAD GAME ===")) << session.ScreenText();
  EXPECT_TRUE(session.Find(CaveSaveLabel("autosave", 3))) << session.ScreenText();

  ASSERT_TRUE(session.Press(keys::kEnter));
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
  // Back in cave play, not in the tutorial, exactly as the game was left:
  // the new cave holds no plants, so nothing has grown in between.
  EXPECT_FALSE(session.Find(kTutorialFirstLine));
  EXPECT_EQ(session.ScreenText(), screenAtQuit);

  // The loaded game plays on and quits like any other.
  ASSERT_TRUE(session.Press("."));
  auto status = Quit(session);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->code, 0);
  EXPECT_TRUE(session.TerminalRestored());
}

TEST(SavesMenu, SavePromptSavesUnderTheTypedNameAndEscapeCancels) {
  Session session(TestGame());
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  const fs::path dir = session.Home().SaveDir();

  ASSERT_TRUE(session.Press("S"));
  ASSERT_TRUE(session.Find("=== SAVE GAME ===")) << session.ScreenText();
  EXPECT_TRUE(session.Find("Enter save name (ESC to cancel)"));
  ASSERT_TRUE(Type(session, "farm"));
  EXPECT_TRUE(session.Find("farm_")) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEnter));
  EXPECT_TRUE(session.Find("Saved as: farm.sav")) << session.ScreenText();
  EXPECT_FALSE(session.Find("=== SAVE GAME ==="));
  // Only the finished file: no half-written temporary is left beside it.
  EXPECT_EQ(FilesBesideTheOpenGamesLock(dir), std::set<std::string>{"farm.sav"});

  ASSERT_TRUE(session.Press("S"));
  ASSERT_TRUE(Type(session, "gone"));
  EXPECT_TRUE(session.Find("gone_")) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEscape));
  EXPECT_TRUE(session.Find("Save cancelled")) << session.ScreenText();
  EXPECT_FALSE(session.Find("=== SAVE GAME ==="));
  EXPECT_EQ(FilesBesideTheOpenGamesLock(dir), std::set<std::string>{"farm.sav"});
  const std::string farm = ReadFile(dir / "farm.sav");

  auto status = Quit(session);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->code, 0);

  // The named save is a real one: the next run lists it with its label.
  Session next(MenuStart({{"farm.sav", farm}}));
  ASSERT_TRUE(next.WaitForText("Load Game (1 save)")) << next.ScreenText();
  ASSERT_TRUE(next.WaitForStill());
  ASSERT_TRUE(next.Press("j"));
  ASSERT_TRUE(next.Press(keys::kEnter));
  EXPECT_TRUE(next.WaitForText(CaveSaveLabel("farm", 0))) << next.ScreenText();
  ASSERT_TRUE(next.Press(keys::kEscape));
  ASSERT_TRUE(next.Press("q"));
  auto nextStatus = next.WaitExit();
  ASSERT_TRUE(nextStatus);
  EXPECT_EQ(nextStatus->code, 0);
}

TEST(SavesMenu, DamagedSaveIsListedAsCorruptedAndChoosingItSaysWhy) {
  // Bytes no save ever starts with, a zero byte among them.
  constexpr char kGarbage[] = "\x7f\x01garbage, not a save\xff\xfe\x00\x13";
  const std::string garbage(kGarbage, sizeof kGarbage - 1);
  Session session(MenuStart({{"broken.sav", garbage}}));
  ASSERT_TRUE(session.WaitForText("> New Game")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
  ExpectMainMenuEntries(session, {"> New Game", "  Load Game (1 save)", "  Records", "  Quit"});

  ASSERT_TRUE(session.Press("j"));
  ASSERT_TRUE(session.Press(keys::kEnter));
  ASSERT_TRUE(session.WaitForText("broken (corrupted)")) << session.ScreenText();
  const std::vector<std::string> list = Lines(session.ScreenText());
  // Choosing it keeps the list and tells, on one line of its own, why the
  // save cannot be loaded.
  ASSERT_TRUE(session.Press(keys::kEnter));
  EXPECT_TRUE(session.Running());
  const auto reason = session.Find("Cannot load: ");
  ASSERT_TRUE(reason) << session.ScreenText();
  const std::vector<std::string> chosen = Lines(session.ScreenText());
  ASSERT_EQ(chosen.size(), list.size());
  for (std::size_t row = 0; row < list.size(); ++row) {
    if (static_cast<int>(row) != reason->row) {
      EXPECT_EQ(chosen[row], list[row]) << row;
    }
  }
  EXPECT_GT(chosen[static_cast<std::size_t>(reason->row)].size(),
            std::string("Cannot load: ").size());
  ASSERT_TRUE(session.Press(keys::kSpace));
  EXPECT_TRUE(session.Running());
  EXPECT_EQ(Lines(session.ScreenText()), chosen);
  EXPECT_EQ(ReadFile(session.Home().SaveDir() / "broken.sav"), garbage);

  // Escape goes back to the short list with "New Game" selected.
  ASSERT_TRUE(session.Press(keys::kEscape));
  ExpectMainMenuEntries(session, {"> New Game", "  Load Game (1 save)", "  Records", "  Quit"});
  ASSERT_TRUE(session.Press("q"));
  auto status = session.WaitExit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  EXPECT_TRUE(session.TerminalRestored());
}

// Regression: under the "test" preset, a game climbed past the preset's
// deepest level was autosaved with a current level the file did not hold,
// and the next run could not load it.
TEST(SavesMenu, AGameDeeperThanTheTestPresetsLevelsLoadsWhereItWas) {
  std::string autosave;
  std::optional<ScreenPos> player;
  std::string underfoot;
  {
    Session session(TestGame({"-level", "26"}));
    ASSERT_TRUE(session.WaitForText("Dungeon L26")) << session.ScreenText();
    ASSERT_TRUE(session.WaitForStill());
    player = PlayerOnScreen(session);
    ASSERT_TRUE(player) << session.ScreenText();
    underfoot = StatusLine(session);
    auto status = Quit(session);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->code, 0);
    autosave = ReadFile(session.Home().SaveDir() / "autosave.sav");
  }

  // The main menu runs without the preset: the game goes on on the level
  // the player stood on, which the preset served as level 26.
  Session next(MenuStart({{"autosave.sav", autosave}}));
  ASSERT_TRUE(OpenLoadList(next)) << next.ScreenText();
  ASSERT_TRUE(next.WaitForText("autosave - Dungeon L26, Turn 0, 0 goblins")) << next.ScreenText();
  ASSERT_TRUE(next.Press(keys::kEnter));
  ASSERT_TRUE(next.WaitForText(kStatusMarker)) << next.ScreenText();
  ASSERT_TRUE(next.WaitForStill());
  EXPECT_EQ(PlayerOnScreen(next), player) << next.ScreenText();
  const std::string line = StatusLine(next);
  EXPECT_NE(line.find("Dungeon L20"), std::string::npos) << line;
  // The same ground underfoot, season and stock: all the line says after the place.
  EXPECT_EQ(line.substr(line.find(" | ")), underfoot.substr(underfoot.find(" | "))) << line;
  ASSERT_TRUE(next.Press("."));
  auto status = Quit(next);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->code, 0);
}

TEST(SavesMenu, HangupDuringPlayAutosavesAndRestoresTheTerminal) {
  std::string autosave;
  {
    Session session(TestGame());
    ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
    for (int turn = 0; turn < 2; ++turn) ASSERT_TRUE(session.Press("."));
    session.Signal(SIGHUP);
    auto status = session.WaitExit();
    ASSERT_TRUE(status) << "the game must end on SIGHUP while waiting for a key";
    EXPECT_TRUE(status->exited) << "killed by signal " << status->signal;
    EXPECT_EQ(status->code, 128 + SIGHUP);
    EXPECT_TRUE(session.OutputRestoresScreen()) << testing::PrintToString(session.RawTail());
    EXPECT_TRUE(session.TerminalCooked());
    const fs::path file = session.Home().SaveDir() / "autosave.sav";
    ASSERT_TRUE(fs::exists(file));
    autosave = ReadFile(file);
  }

  // The hangup's save holds the game as it was: two turns into the cave.
  Session next(MenuStart({{"autosave.sav", autosave}}));
  ASSERT_TRUE(next.WaitForText("Load Game (1 save)")) << next.ScreenText();
  ASSERT_TRUE(next.WaitForStill());
  ASSERT_TRUE(next.Press("j"));
  ASSERT_TRUE(next.Press(keys::kEnter));
  EXPECT_TRUE(next.WaitForText(CaveSaveLabel("autosave", 2))) << next.ScreenText();
  ASSERT_TRUE(next.Press(keys::kEscape));
  ASSERT_TRUE(next.Press("q"));
  auto status = next.WaitExit();
  ASSERT_TRUE(status);
  EXPECT_EQ(status->code, 0);
}

}  // namespace
}  // namespace tarnwick::e2e
