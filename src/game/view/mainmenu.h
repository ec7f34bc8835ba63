// The first screen of a normal start: the title, "New Game", "Load Game"
// (only when saves exist), "Records" and "Quit"; loading opens the list of
// saves, newest first, and Records the list of victories. Run hands back the chosen game, nothing
// when the player quits, or the error of a failed key read.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/pagination.h"
#include "game/view/menu.h"

namespace tarnwick {

class Screen;

enum MenuMode : int {
  MenuMain = 0,
  MenuLoadGame = 1,
  MenuRecords = 2,
};

// The entries of the short list, in the order shown.
enum class MainEntry { NewGame, LoadGame, Records, Quit };

struct MainMenuResult {
  std::optional<Game> game;
  std::optional<std::string> error;  // reading a key failed
};

struct MainMenu {
  MenuMode Mode = MenuMain;
  int Cursor = 0;
  std::vector<std::string> SaveFiles;  // newest first, listed once at creation
  ::tarnwick::Screen* Screen = nullptr;
  bool ShouldQuit = false;
  Pagination SavesPagination;
  MenuState LoadGameMenu;
  MenuState RecordsMenu;  // the victories, read when the entry is chosen
  std::string Version;
  std::optional<std::int64_t> NewGameSeed;  // from -seed, for "New Game"

  MainMenu() = default;
  // The load list's callbacks point back at this menu, so it never moves.
  MainMenu(const MainMenu&) = delete;
  MainMenu& operator=(const MainMenu&) = delete;

  MainMenuResult Run();
  std::optional<Game> HandleInput(char32_t key);
  void Render();
  void rebuildLoadGameMenu();

 private:
  std::optional<Game> handleMainKey(char32_t key);
  std::optional<Game> handleLoadKey(char32_t key);
  void handleRecordsKey(char32_t key);
  void renderMain(int width, int height);
  // "Load Game" only when there are saves; "Records" always.
  std::vector<MainEntry> entries() const;
};

// A new game started from the menu is made from `seed` when one is given.
std::unique_ptr<MainMenu> NewMainMenu(Screen& screen, std::string version,
                                      std::optional<std::int64_t> seed = std::nullopt);

}  // namespace tarnwick
