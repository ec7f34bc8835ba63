// The save prompt of play and the quit key's autosave: what each key does to
// the typed name, what Enter writes and reports, and the window's layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/save/save.h"
#include "save_test_support.h"
#include "support/screen_cells.h"
#include "ui/screen.h"
#include "world/dungeon.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

// Keys go straight to the game's input handler and the tests read back its mode, typed name and
// last message, so no event loop is needed. Files land under the temporary home.
class SavePrompt : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Mode = ModeSaveMenu;
    game.SaveNameInput.clear();
  }
  void TearDown() override { clock::SetForTests(nullptr); }
  // Sends one key per byte. The cast to unsigned char keeps a byte above 0x7f from turning
  // negative and widening into a huge key code; a character outside ASCII has to be passed to the
  // handler directly.
  void Type(std::string_view keys) {
    for (char c : keys) game.handleSaveMenuInput(static_cast<unsigned char>(c));
  }

  // Declared before the game so that it is built first and destroyed last.
  TempHome home;
  Game game = SampleSaveGame();
};

TEST_F(SavePrompt, TypingEditsTheName) {
  const struct {
    const char* keys;
    const char* name;
  } cases[] = {
      {"farm", "farm"},  {"farm\x7f", "far"},      {"farm\b\b", "fa"},
      {"\x7f", ""},  // Backspace on an empty name does nothing
      {"a/b\\c", "abc"}, {"my farm~", "my farm~"}, {"s", "s"},  // a lower-case s is typed
      {"\x01\x1f", ""},
  };
  for (const auto& c : cases) {
    game.SaveNameInput.clear();
    Type(c.keys);
    EXPECT_EQ(game.SaveNameInput, c.name) << c.keys;
    EXPECT_EQ(game.Mode, ModeSaveMenu) << c.keys;
  }
  // U'é' is a single key here, not the two UTF-8 bytes Type would send, and it leaves the name
  // empty.
  game.SaveNameInput.clear();
  game.handleSaveMenuInput(U'é');
  EXPECT_EQ(game.SaveNameInput, "");
}

TEST_F(SavePrompt, NameStopsAtThirtyCharacters) {
  Type(std::string(31, 'x'));
  EXPECT_EQ(game.SaveNameInput, std::string(30, 'x'));
}

TEST_F(SavePrompt, EscapeAndCapitalSCancel) {
  // Cancelling picks the mode from Location, so a player in the dungeon returns to ModeDungeon.
  // The mode and name are set again on each pass because the first cancel has changed both.
  for (char32_t key : {U'\x1b', U'S'}) {
    game.Mode = ModeSaveMenu;
    game.Location = LocationDungeon;
    game.SaveNameInput = "far";
    game.handleSaveMenuInput(key);
    EXPECT_EQ(game.Mode, ModeDungeon);
    EXPECT_EQ(game.SaveNameInput, "");
    EXPECT_EQ(game.Messages.back(), "Save cancelled");
  }
  // The folder may be absent or empty; the exists test comes first because is_empty throws on a
  // missing path.
  EXPECT_FALSE(fs::exists(home.SaveDir()) && !fs::is_empty(home.SaveDir()));
}

TEST_F(SavePrompt, EnterSavesUnderTheTypedName) {
  // The second pass saves over the first one's file, and relies on Enter having emptied the name.
  for (const char* typed : {"farm", "farm.sav"}) {
    game.Mode = ModeSaveMenu;
    Type(typed);
    Type("\r");
    EXPECT_EQ(game.Mode, ModeCave);
    EXPECT_EQ(game.SaveNameInput, "");
    EXPECT_EQ(game.Messages.back(), "Saved as: farm.sav") << typed;
  }
  EXPECT_TRUE(fs::is_regular_file(home.SaveDir() + "/farm.sav"));
  EXPECT_FALSE(fs::exists(home.SaveDir() + "/farm.sav.sav"));
}

TEST_F(SavePrompt, EnterWithoutANameUsesTheTime) {
  Type("\n");
  EXPECT_EQ(game.Messages.back(), "Saved as: save_1700000000.sav");
  EXPECT_TRUE(fs::is_regular_file(home.SaveDir() + "/save_1700000000.sav"));
}

TEST_F(SavePrompt, FailedSaveIsReported) {
  // A regular file at .config keeps the save folder from being created below it.
  std::ofstream(home.Path() + "/.config") << "a file where the folder should be";
  Type("farm\r");
  EXPECT_EQ(game.Mode, ModeCave);
  EXPECT_EQ(game.Messages.back().rfind("Save failed: ", 0), 0u) << game.Messages.back();
}

TEST_F(SavePrompt, WindowLayout) {
  auto screen = Screen::ForTesting(80, 24, 0);
  game.SaveNameInput = "farm";
  screen->FullClear();
  game.renderSaveMenu(*screen, 80, 24);
  screen->Show();
  ScreenCells cells = ScreenCells::FromScreen(*screen);
  // The box is 60 by 10 at (10, 7).
  EXPECT_EQ(cells.At(10, 7).bg, 235);
  // The last cell inside is 10 + 60 - 1 = 69 across and 7 + 10 - 1 = 16 down; columns 70 and 9 lie
  // just outside.
  EXPECT_EQ(cells.At(69, 16).bg, 235);
  EXPECT_NE(cells.At(70, 16).bg, 235);
  EXPECT_NE(cells.At(9, 7).bg, 235);
  const struct {
    int row;
    const char* text;
    int fg;
  } rows[] = {
      {8, "=== SAVE GAME ===", 15},
      {10, "Enter save name:", 15},
      {11, "farm_", 11},
      {13, "Leave blank for auto-generated name", 8},
      {15, "Enter:save ESC:cancel", 8},
  };
  for (const auto& r : rows) {
    const int len = static_cast<int>(std::string(r.text).size());
    EXPECT_EQ(cells.Text(12, r.row, len), r.text);
    EXPECT_EQ(cells.At(12, r.row).fg, r.fg) << r.text;
    EXPECT_EQ(cells.At(12, r.row).bg, 235) << r.text;
  }
  game.SaveNameInput.clear();
  screen->FullClear();
  game.renderSaveMenu(*screen, 80, 24);
  screen->Show();
  // With no name the cursor stands alone, and the blank after it shows nothing is left of "farm".
  EXPECT_EQ(ScreenCells::FromScreen(*screen).Text(12, 11, 2), "_ ");
}

TEST_F(SavePrompt, QuitAutosavesAndEndsEvenWhenTheSaveFails) {
  game.Mode = ModeCave;
  game.handleCaveInput(U'Q');
  EXPECT_FALSE(game.Running);
  EXPECT_EQ(game.Messages.back(), "Auto-saved");
  EXPECT_TRUE(GetSaveInfo("autosave.sav").ok());

  // A fresh game is needed, since Running is already false in the first.
  Game other = SampleSaveGame();
  other.Mode = ModeCave;
  // The first autosave left a folder here, and a file cannot be opened for writing over a folder.
  fs::remove_all(home.Path() + "/.config");
  std::ofstream(home.Path() + "/.config") << "a file where the folder should be";
  other.handleCaveInput(U'Q');
  EXPECT_FALSE(other.Running);
  EXPECT_NE(other.Messages.back(), "Auto-saved");
}

}  // namespace
}  // namespace tarnwick
