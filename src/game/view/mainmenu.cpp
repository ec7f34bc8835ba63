#include "game/view/mainmenu.h"

#include <algorithm>
#include <any>
#include <array>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "game/keymap.h"
#include "game/mouse.h"
#include "game/save/listing.h"
#include "game/save/open_game.h"
#include "game/save/save.h"
#include "game/seeds.h"
#include "game/view/counted.h"
#include "game/view/records_menu.h"
#include "game/view/rendering_colors.h"
#include "game/view/text_columns.h"
#include "game/view/text_wrap.h"
#include "ui/screen.h"

namespace tarnwick {

namespace {

constexpr int kTitleColor = 46;
constexpr int kLoadPageSize = 10;

// The title in block letters, five rows high, '#' for ink. The shading
// darkens downwards like light fading into the cave.
constexpr std::array<std::array<std::string_view, 5>, 8> kLetters{{
    {"#####", "  #  ", "  #  ", "  #  ", "  #  "},  // T
    {" ### ", "#   #", "#####", "#   #", "#   #"},  // A
    {"#### ", "#   #", "#### ", "#  # ", "#   #"},  // R
    {"#   #", "##  #", "# # #", "#  ##", "#   #"},  // N
    {"#   #", "#   #", "# # #", "## ##", "#   #"},  // W
    {"#####", "  #  ", "  #  ", "  #  ", "#####"},  // I
    {" ####", "#    ", "#    ", "#    ", " ####"},  // C
    {"#   #", "#  # ", "###  ", "#  # ", "#   #"},  // K
}};
constexpr std::array<std::string_view, 5> kShades{"░", "▒", "▓", "█", "█"};
constexpr int kBannerWidth = 60;
constexpr int kBannerRows = 11;
constexpr int kLetterGap = 2;
constexpr int kBandTop = 2;  // the band of letters within the banner's rows

std::string BannerRow(int row) {
  const int band = row - kBandTop;
  const int lettersWidth = 8 * 5 + 7 * kLetterGap;
  const int pad = (kBannerWidth - lettersWidth) / 2;
  std::string line(static_cast<std::size_t>(pad), ' ');
  if (band < 0 || band >= 5) return std::string(kBannerWidth, ' ');
  for (std::size_t l = 0; l < kLetters.size(); ++l) {
    if (l > 0) line.append(kLetterGap, ' ');
    for (char c : kLetters[l][static_cast<std::size_t>(band)]) {
      if (c == '#') {
        line += kShades[static_cast<std::size_t>(band)];
      } else {
        line += ' ';
      }
    }
  }
  line.append(static_cast<std::size_t>(kBannerWidth - pad - lettersWidth), ' ');
  return line;
}

// Names of three characters or fewer keep their ending; ".sav" alone is
// longer and shows as an empty name.
std::string ShownName(const std::string& fileName) {
  constexpr std::string_view ext = ".sav";
  if (fileName.size() > 3 && fileName.ends_with(ext)) {
    return fileName.substr(0, fileName.size() - ext.size());
  }
  return fileName;
}

// The reason a save cannot be loaded, on one line: an error may quote a file
// name, and a file name may hold any byte but "/".
std::string LoadFailureLine(std::string_view error) {
  std::string line = "Cannot load: ";
  for (char c : error) {
    const auto byte = static_cast<unsigned char>(c);
    line += byte < 32 || byte == 127 ? ' ' : c;
  }
  return line;
}

// Where the saves and the records live, the home folder written "~" as a
// player would type it.
std::string SavesLine() {
  const Loaded<std::string> dir = GetSaveDir();
  if (!dir.ok()) return "Saves: none (" + dir.error + ")";
  std::string path = *dir.value;
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    const std::string prefix(home);
    if (path.starts_with(prefix + "/")) path = "~" + path.substr(prefix.size());
  }
  // A folder name may hold any byte; none of them may reach the terminal.
  for (char& c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) c = '?';
  }
  return "Saves and records: " + path;
}

}  // namespace

std::unique_ptr<MainMenu> NewMainMenu(Screen& screen, std::string version,
                                      std::optional<std::int64_t> seed) {
  auto menu = std::make_unique<MainMenu>();
  // A folder that cannot be listed reads as one without saves.
  if (Loaded<std::vector<std::string>> files = ListSaveFilesRecent(); files.ok()) {
    menu->SaveFiles = std::move(*files.value);
  }
  menu->SavesPagination = NewPagination(kLoadPageSize);
  menu->LoadGameMenu = NewMenuState("LOAD GAME", kLoadPageSize);
  menu->LoadGameMenu.Actions.OnSelect = [](const std::any&) { return false; };
  MainMenu* self = menu.get();
  menu->LoadGameMenu.Actions.OnCancel = [self] {
    self->Mode = MenuMain;
    self->Cursor = 0;
  };
  menu->Screen = &screen;
  menu->Version = std::move(version);
  menu->NewGameSeed = seed;
  menu->rebuildLoadGameMenu();
  return menu;
}

void MainMenu::rebuildLoadGameMenu() {
  LoadGameMenu.Items.clear();
  // The same labels as reading each save whole would give, mostly without
  // reading them (listing.h).
  const std::vector<std::optional<SaveSummary>> summaries = SummarizeSaves(SaveFiles);
  for (std::size_t i = 0; i < SaveFiles.size(); ++i) {
    const std::string& file = SaveFiles[i];
    const std::string shown = ShownName(file);
    std::string label;
    if (!summaries[i]) {
      label = shown + " (corrupted)";
    } else {
      const SaveSummary& s = *summaries[i];
      const std::string where = s.Location == LocationDungeon
                                    ? "Dungeon L" + std::to_string(s.CurrentLevel)
                                    : std::string("Cave");
      label = shown + " - " + where + ", Turn " + std::to_string(s.TurnNumber) + ", " +
              view::Counted(s.GoblinCount, "goblin", "goblins");
    }
    LoadGameMenu.AddItem(std::move(label), std::any(file));
    if (summaries[i])
      LoadGameMenu.Items.back().Detail = "World seed: " + SeedText(summaries[i]->Seed);
  }
}

MainMenuResult MainMenu::Run() {
  for (;;) {
    Screen->FullClear();
    Render();
    Screen->Show();
    const KeyResult key = Screen->GetKey();
    if (!key.ok()) return {std::nullopt, key.err};
    if (key.resized) continue;               // drawn again at the new size
    if (key.key == KeyInterrupt) return {};  // Ctrl-C leaves as Q does
    std::optional<Game> game;
    if (key.mouse) {
      // The same keys a click or the wheel stands for in the game's lists.
      for (const char32_t press : ListKeysForMouse(*Screen, *key.mouse, false)) {
        if (game || ShouldQuit) break;
        game = HandleInput(press);
      }
    } else {
      game = HandleInput(key.key);
    }
    if (ShouldQuit) return {};
    if (game) {
      Screen->FullClear();
      Screen->Show();
      return {std::move(game), std::nullopt};
    }
  }
}

std::optional<Game> MainMenu::HandleInput(char32_t typed) {
  // The lists know their keys by the menus' defaults.
  const char32_t key = CurrentKeys().Canonical(KeyPlace::Menu, typed);
  switch (Mode) {
    case MenuMain:
      return handleMainKey(key);
    case MenuLoadGame:
      return handleLoadKey(key);
    case MenuRecords:
      handleRecordsKey(key);
      return std::nullopt;
  }
  return std::nullopt;
}

std::vector<MainEntry> MainMenu::entries() const {
  std::vector<MainEntry> list{MainEntry::NewGame};
  if (!SaveFiles.empty()) list.push_back(MainEntry::LoadGame);
  list.push_back(MainEntry::Records);
  list.push_back(MainEntry::Quit);
  return list;
}

std::optional<Game> MainMenu::handleMainKey(char32_t key) {
  const std::vector<MainEntry> list = entries();
  const int maxOption = static_cast<int>(list.size()) - 1;
  switch (key) {
    case 'j':
    case 's':
      if (Cursor < maxOption) ++Cursor;
      break;
    case 'k':
    case 'w':
      if (Cursor > 0) --Cursor;
      break;
    case 10:
    case 13:
    case ' ':
      switch (list[static_cast<std::size_t>(std::clamp(Cursor, 0, maxOption))]) {
        case MainEntry::NewGame:
          return NewGame(NewGameSeed);
        case MainEntry::LoadGame:
          Mode = MenuLoadGame;
          Cursor = 0;
          break;
        case MainEntry::Records:
          // Read afresh each time, so a victory won since shows.
          RecordsMenu = BuildRecordsMenu(ReadSavedRecords(), kLoadPageSize);
          Mode = MenuRecords;
          break;
        case MainEntry::Quit:
          ShouldQuit = true;
          break;
      }
      break;
    case 'q':
    case 'Q':
      ShouldQuit = true;
      break;
    default:
      break;
  }
  return std::nullopt;
}

void MainMenu::handleRecordsKey(char32_t key) {
  if (key == 27 || key == 'q' || key == 'Q') {
    // Back to the short list, still on "Records".
    Mode = MenuMain;
    return;
  }
  RecordsMenu.HandleInput(key);
}

std::optional<Game> MainMenu::handleLoadKey(char32_t key) {
  switch (key) {
    case 10:
    case 13:
    case ' ': {
      const MenuItem* item = LoadGameMenu.GetCurrentItem();
      if (item == nullptr) return std::nullopt;
      const auto* file = std::any_cast<std::string>(&item->Value);
      if (file == nullptr) return std::nullopt;
      Loaded<Game> loaded = LoadGame(*file);
      // The list stays as it is; the entry tells, on the line below the list,
      // why its save cannot be loaded.
      const auto index = static_cast<std::size_t>(item - LoadGameMenu.Items.data());
      if (!loaded.ok()) {
        LoadGameMenu.Items[index].Detail = LoadFailureLine(loaded.error);
        return std::nullopt;
      }
      // Played in two places at once, one copy's progress would silently
      // undo the other's: a game open in another live copy stays there.
      if (const Loaded<std::string> dir = GetSaveDir(); dir.ok()) {
        if (const auto pid = ClaimOpenGame(*dir.value, loaded.value->GameId)) {
          LoadGameMenu.Items[index].Detail =
              LoadFailureLine(OpenElsewhereLine(ShownName(*file), *pid));
          return std::nullopt;
        }
      }
      return std::move(loaded.value);
    }
    case 27:
      Mode = MenuMain;
      Cursor = 0;
      LoadGameMenu.PageIndex = 0;
      LoadGameMenu.Cursor = 0;
      return std::nullopt;
    default:
      LoadGameMenu.HandleInput(key);
      return std::nullopt;
  }
}

void MainMenu::Render() {
  const auto [width, height] = Screen->Size();
  if (Mode == MenuLoadGame) {
    LoadGameMenu.Render(*Screen, width, height);
    return;
  }
  if (Mode == MenuRecords) {
    RecordsMenu.Render(*Screen, width, height);
    return;
  }
  renderMain(width, height);
}

void MainMenu::renderMain(int width, int height) {
  // The banner needs the rows above the entries; a shorter terminal, or a
  // narrower one, gets the title on one line, never cut at the top.
  if (width < 80 || height / 2 - 10 + kBandTop < 0) {
    const int x = width / 2 < 6 ? 0 : width / 2 - 6;
    Screen->DrawText(x, std::max(height / 2 - 5, 0), "TARNWICK", kTitleColor, 0);
  } else {
    const int x = width / 2 <= 30 ? 0 : width / 2 - 31;
    for (int row = 0; row < kBannerRows; ++row) {
      Screen->DrawText(x, height / 2 - 10 + row, BannerRow(row), kTitleColor, 0);
    }
  }

  std::vector<std::string> labels;
  for (const MainEntry entry : entries()) {
    switch (entry) {
      case MainEntry::NewGame:
        labels.emplace_back("New Game");
        break;
      case MainEntry::LoadGame:
        labels.push_back(
            "Load Game (" +
            view::Counted(static_cast<std::int64_t>(SaveFiles.size()), "save", "saves") + ")");
        break;
      case MainEntry::Records:
        labels.emplace_back("Records");
        break;
      case MainEntry::Quit:
        labels.emplace_back("Quit");
        break;
    }
  }
  const int x = std::max(width / 2 - 8, 0);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const bool selected = static_cast<int>(i) == Cursor;
    Screen->MarkChoice(height / 2 - 3 + static_cast<int>(i), x, width,
                       static_cast<int>(i) - Cursor);
    Screen->DrawText(x, height / 2 - 3 + static_cast<int>(i),
                     view::ClipToColumns((selected ? "> " : "  ") + labels[i], width - x),
                     selected ? ColorMenuSelected : ColorMenuText, 0);
  }

  // The foot lines start where the keys line does, or at the left edge when
  // the terminal is narrower than it.
  const std::string keys = WithKeys(
      width >= 46 ? "Arrow keys or {menu_down}{menu_up} to navigate, {menu_choose|Enter} to select"
                  : "{menu_down}{menu_up}: move, {menu_choose|Enter}: select");
  const int footX = std::max(width / 2 - 20, 0);
  Screen->DrawText(footX, height - 3, view::ClipToColumns(keys, width - footX), ColorHelpText, 0);
  const std::string version = "v" + Version;
  const int versionX = width - static_cast<int>(version.size()) - 2;
  Screen->DrawText(footX, height - 2, view::FitWithEllipsis(SavesLine(), versionX - 1 - footX),
                   ColorHelpText, 0);
  Screen->DrawText(versionX, height - 2, version, ColorHelpText, 0);
}

}  // namespace tarnwick
