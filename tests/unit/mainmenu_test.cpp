// The start menu: the short list with and without saves, the load list with
// its labels, the keys of both, and what is drawn where.
#include "game/view/mainmenu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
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

class MainMenuTest : public ::testing::Test {
 protected:
  void TearDown() override { clock::SetForTests(nullptr); }

  // Saves "<name>.sav", older than every save made before it.
  void MakeSave(const std::string& name, Location where, int level) {
    Game game = SampleSaveGame();
    game.Location = where;
    game.CurrentLevel = level;
    if (!game.Dungeons.contains(level)) game.Dungeons.emplace(level, NewDungeon(30, 20, level));
    ASSERT_EQ(game.Save(name), std::nullopt);
    Age(name + ".sav");
  }
  void Age(const std::string& file) {
    fs::last_write_time(home.SaveDir() + "/" + file,
                        fs::file_time_type::clock::now() - std::chrono::hours(++saves_));
  }
  std::unique_ptr<MainMenu> Open() { return NewMainMenu(*screen, "1001"); }
  ScreenCells Draw(MainMenu& menu) {
    screen->FullClear();
    menu.Render();
    screen->Show();
    return ScreenCells::FromScreen(*screen);
  }

  TempHome home;
  std::unique_ptr<Screen> screen = Screen::ForTesting(80, 24, 0);
  int saves_ = 0;
};

TEST_F(MainMenuTest, WithoutSavesTheListIsNewGameRecordsAndQuit) {
  auto menu = Open();
  EXPECT_TRUE(menu->SaveFiles.empty());
  ScreenCells cells = Draw(*menu);
  EXPECT_EQ(cells.Text(32, 9, 10), "> New Game");
  EXPECT_EQ(cells.At(34, 9).fg, 11);
  EXPECT_EQ(cells.Text(32, 10, 9), "  Records");
  EXPECT_EQ(cells.Text(32, 11, 6), "  Quit");
  EXPECT_EQ(cells.At(34, 11).fg, 15);

  menu->HandleInput('j');
  menu->HandleInput('j');
  menu->HandleInput('j');  // already on Quit: stays
  EXPECT_EQ(menu->Cursor, 2);
  menu->HandleInput('k');
  menu->HandleInput('w');
  EXPECT_EQ(menu->Cursor, 0);
  menu->HandleInput('s');
  menu->HandleInput('s');
  EXPECT_FALSE(menu->HandleInput('\r').has_value());
  EXPECT_TRUE(menu->ShouldQuit);
}

TEST_F(MainMenuTest, RecordsListTheVictoriesAndEscapeComesBack) {
  fs::create_directories(home.SaveDir());
  {
    std::ofstream(home.SaveDir() + "/records.txt")
        << "victory 1700000000 4127 900 9 60 2 10 30x20 normal\n"
        << "victory 1700000000 12 400 4 60 2 10 30x20 normal\n";
  }
  auto menu = Open();
  menu->HandleInput('j');
  EXPECT_EQ(Draw(*menu).Text(32, 10, 9), "> Records");
  menu->HandleInput('\r');
  ASSERT_EQ(menu->Mode, MenuRecords);
  const ScreenCells cells = Draw(*menu);
  EXPECT_TRUE(cells.Contains("=== RECORDS ===")) << cells.Dump();
  const auto fastest = cells.Find("400 turns - seed 12 - 2023-11-14");
  const auto slower = cells.Find("900 turns - seed 4127 - 2023-11-14");
  ASSERT_TRUE(fastest && slower) << cells.Dump();
  EXPECT_LT(fastest->second, slower->second);
  menu->HandleInput('j');  // moves in the list, quits nothing
  EXPECT_FALSE(menu->ShouldQuit);
  menu->HandleInput(27);
  EXPECT_EQ(menu->Mode, MenuMain);
  EXPECT_EQ(menu->Cursor, 1);
}

// The menu fits the smallest terminal the game supports, cut neither at the
// top nor at the left, and at 80 columns of too few rows for the banner it
// shows the title as text.
TEST_F(MainMenuTest, EverythingFitsFromFortyByTwelve) {
  MakeSave("farm", LocationCave, 1);
  auto menu = Open();
  for (const auto& [w, h] : {std::pair{40, 12}, std::pair{80, 12}, std::pair{80, 16}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    screen = Screen::ForTesting(w, h, 0);
    menu->Screen = screen.get();
    const ScreenCells cells = Draw(*menu);
    for (const char* text :
         {"New Game", "Load Game (1 save)", "Records", "Quit", "Saves and records:", "v1001"}) {
      EXPECT_TRUE(cells.Contains(text)) << text << "\n" << cells.Dump();
    }
    // The title as text, or the banner with its top row of letters whole.
    EXPECT_TRUE(cells.Contains("TARNWICK") || cells.Row(0).find("░░░░░") != std::string::npos)
        << cells.Dump();
  }
}

TEST_F(MainMenuTest, NewGameTakesTheSeedGivenAndTheLoadListShowsSeeds) {
  MakeSave("farm", LocationCave, 1);
  auto menu = NewMainMenu(*screen, "1001", 4127);
  EXPECT_EQ(menu->LoadGameMenu.Items.at(0).Detail,
            "World seed: " + std::to_string(*SampleSaveGame().Seed));
  std::optional<Game> game = menu->HandleInput('\r');
  ASSERT_TRUE(game.has_value());
  EXPECT_EQ(game->Seed, 4127);
}

TEST_F(MainMenuTest, NewGameOnEnterOrSpace) {
  for (char32_t key : {U'\n', U'\r', U' '}) {
    auto menu = Open();
    std::optional<Game> game = menu->HandleInput(key);
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ(game->Mode, ModeTutorial);
  }
}

TEST_F(MainMenuTest, LoadListShowsLabelsNewestFirstAndMarksCorruptedSaves) {
  MakeSave("deep", LocationDungeon, 3);
  MakeSave("farm", LocationCave, 1);
  { std::ofstream(home.SaveDir() + "/broken.sav") << "not a save"; }
  Age("broken.sav");
  auto menu = Open();
  ASSERT_EQ(menu->SaveFiles, (std::vector<std::string>{"deep.sav", "farm.sav", "broken.sav"}));
  ASSERT_EQ(menu->LoadGameMenu.Items.size(), 3u);
  EXPECT_EQ(menu->LoadGameMenu.Items[0].Label, "deep - Dungeon L3, Turn 123, 1 goblin");
  EXPECT_EQ(menu->LoadGameMenu.Items[1].Label, "farm - Cave, Turn 123, 1 goblin");
  EXPECT_EQ(menu->LoadGameMenu.Items[2].Label, "broken (corrupted)");
  EXPECT_EQ(std::any_cast<std::string>(menu->LoadGameMenu.Items[2].Value), "broken.sav");

  EXPECT_EQ(Draw(*menu).Text(32, 10, 23), "  Load Game (3 saves)  ");
  EXPECT_EQ(Draw(*menu).Text(32, 11, 9), "  Records");
  for (int i = 0; i < 4; ++i) menu->HandleInput('j');
  EXPECT_EQ(menu->Cursor, 3);
  menu->HandleInput('k');
  menu->HandleInput('k');
  menu->HandleInput('\r');
  EXPECT_EQ(menu->Mode, MenuLoadGame);
  EXPECT_EQ(menu->Cursor, 0);
  EXPECT_NE(Draw(*menu).Row(7).find("=== LOAD GAME ==="), std::string::npos);

  // q does nothing here; the corrupted save cannot be chosen.
  menu->HandleInput('q');
  EXPECT_FALSE(menu->ShouldQuit);
  menu->HandleInput('j');
  menu->HandleInput('j');
  EXPECT_FALSE(menu->HandleInput('\r').has_value());
  EXPECT_EQ(menu->Mode, MenuLoadGame);

  // Escape returns to the short list on New Game, the list back at its top.
  menu->HandleInput(27);
  EXPECT_EQ(menu->Mode, MenuMain);
  EXPECT_EQ(menu->Cursor, 0);
  EXPECT_EQ(menu->LoadGameMenu.Cursor, 0);
  EXPECT_EQ(menu->LoadGameMenu.PageIndex, 0);

  menu->HandleInput('j');
  menu->HandleInput(' ');
  menu->HandleInput('j');
  std::optional<Game> game = menu->HandleInput(' ');
  ASSERT_TRUE(game.has_value());
  EXPECT_EQ(game->Location, LocationCave);
  EXPECT_EQ(game->Turn, 123);
}

// Regression: a save that decoded but that loading refused (its current level
// missing) was listed like a good one, and choosing it did nothing, silently.
TEST_F(MainMenuTest, ASaveThatCannotBeLoadedIsMarkedAndChoosingItSaysWhy) {
  Game game = SampleSaveGame();
  game.Location = LocationDungeon;
  game.CurrentLevel = 3;
  ASSERT_EQ(game.Save("lost"), std::nullopt);
  { std::ofstream(home.SaveDir() + "/broken.sav") << "not a save"; }
  Age("broken.sav");
  auto menu = Open();
  ASSERT_EQ(menu->SaveFiles, (std::vector<std::string>{"lost.sav", "broken.sav"}));
  EXPECT_EQ(menu->LoadGameMenu.Items[0].Label, "lost (corrupted)");
  EXPECT_EQ(menu->LoadGameMenu.Items[1].Label, "broken (corrupted)");

  menu->HandleInput('j');
  menu->HandleInput('\r');
  // The damaged file's reason is the decoder's, whatever its words.
  for (const std::string reason :
       {"Cannot load: corrupted save file: the current level is missing", "Cannot load: "}) {
    EXPECT_FALSE(menu->HandleInput('\r').has_value());
    EXPECT_EQ(menu->Mode, MenuLoadGame);
    // One line, below the list, in the list's own box.
    const ScreenCells cells = Draw(*menu);
    int rows = 0;
    for (int row = 0; row < 24; ++row) {
      if (cells.Row(row).find(reason) != std::string::npos) ++rows;
    }
    EXPECT_EQ(rows, 1) << reason;
    menu->HandleInput('j');
  }
  // The files are left as they were.
  EXPECT_TRUE(GetSaveInfo("lost.sav").ok());
}

// Regression: a file named ".sav" was listed as ".sav"; any name longer than
// three characters loses its ending, so it shows as an empty name.
TEST_F(MainMenuTest, ShownNamesLoseTheirEndingPastThreeCharacters) {
  for (const char* file : {".sav", "a.sav"}) {
    ASSERT_EQ(SampleSaveGame().Save(file), std::nullopt);
    Age(file);
  }
  { std::ofstream(home.SaveDir() + "/sav") << "x"; }  // not listed: no ".sav" ending
  auto menu = Open();
  ASSERT_EQ(menu->LoadGameMenu.Items.size(), 2u);
  EXPECT_EQ(menu->LoadGameMenu.Items[0].Label, " - Cave, Turn 123, 1 goblin");
  EXPECT_EQ(menu->LoadGameMenu.Items[1].Label, "a - Cave, Turn 123, 1 goblin");
}

TEST_F(MainMenuTest, TitleIsTextBelowEightyColumnsAndABannerFromEighty) {
  auto menu = Open();
  screen->SetTerminalSizeForTesting(79, 24);
  ScreenCells narrow = Draw(*menu);
  EXPECT_EQ(narrow.Text(33, 7, 8), "TARNWICK");
  EXPECT_EQ(narrow.At(33, 7).fg, 46);

  screen->SetTerminalSizeForTesting(80, 24);
  ScreenCells wide = Draw(*menu);
  EXPECT_EQ(wide.Row(7).find("TARNWICK"), std::string::npos);
  // Rows 2 to 11 of the screen; the letters use one shade per row, darker downwards.
  const char* shades[] = {"░", "▒", "▓", "█", "█"};
  for (int band = 0; band < 5; ++band) {
    const std::string row = wide.Row(2 + 2 + band);
    EXPECT_NE(row.find(shades[band]), std::string::npos) << band;
    for (int other = 0; other < 3; ++other) {
      if (other != band && !(band >= 3 && other >= 3)) {
        EXPECT_EQ(row.find(shades[other]), std::string::npos) << band << " " << other;
      }
    }
  }
  EXPECT_EQ(wide.At(9, 4).fg, 46);
}

// Regression: a placeholder web address stood where the player is now told
// where the saves are.
TEST_F(MainMenuTest, FooterSaveFolderAndVersion) {
  auto menu = Open();
  ScreenCells cells = Draw(*menu);
  EXPECT_EQ(cells.Text(20, 21, 45), "Arrow keys or jk to navigate, Enter to select");
  EXPECT_EQ(cells.At(20, 21).fg, 8);
  EXPECT_EQ(cells.Text(20, 22, 37), "Saves and records: ~/.config/tarnwick");
  EXPECT_EQ(cells.Text(73, 22, 5), "v1001");
  EXPECT_EQ(cells.At(73, 22).fg, 8);
  EXPECT_EQ(cells.At(78, 22).text, " ");
}

TEST_F(MainMenuTest, RunEndsOnQuitOnAGameOrOnAKeyError) {
  {
    auto menu = Open();
    screen->FeedKeys("jq");
    MainMenuResult result = menu->Run();
    EXPECT_FALSE(result.game.has_value());
    EXPECT_FALSE(result.error.has_value());
  }
  {
    auto menu = Open();
    screen->FeedKeys("\r");
    MainMenuResult result = menu->Run();
    EXPECT_TRUE(result.game.has_value());
  }
  {
    auto menu = Open();
    screen->FeedKeys("j");
    MainMenuResult result = menu->Run();
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(*result.error, Screen::NoMoreInput);
  }
}

}  // namespace
}  // namespace tarnwick
