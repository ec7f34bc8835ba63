// The save prompt of play (S): the player types a name and Enter saves under
// it. And the quiet autosave of the quit key and of a hangup.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "game/game.h"
#include "game/keymap.h"
#include "game/save/save.h"
#include "ui/screen.h"
#include "world/clock.h"

namespace tarnwick {

namespace {

constexpr int kPromptWidth = 60;
constexpr int kPromptHeight = 10;
constexpr int kPromptBg = 235;
constexpr int kPromptText = 15;
constexpr int kPromptInput = 11;
constexpr int kPromptHelp = 8;

std::string WithoutExtension(const std::string& fileName) {
  constexpr std::string_view ext = ".sav";
  if (fileName.size() >= ext.size() && fileName.ends_with(ext)) {
    return fileName.substr(0, fileName.size() - ext.size());
  }
  return fileName;
}

// The save is in place; only the folder's flush failed, so a power cut soon
// after could still undo it. Said plainly, without claiming a loss.
std::string UnsyncedLine(const std::string& why) {
  return "The save is written, but a power cut could still lose it (" + why + ")";
}

}  // namespace

void Game::handleSaveMenuInput(char32_t key) {
  // The save key closes the prompt like Escape, whichever key it is.
  if (key != 27 && CurrentKeys().Matches(Command::Save, key)) key = 27;
  switch (key) {
    case 8:
    case 127:
      if (!SaveNameInput.empty()) SaveNameInput.pop_back();
      return;
    case 10:
    case 13: {
      std::string name = SaveNameInput;
      if (name.empty()) name = "save_" + std::to_string(clock::Now());
      setModeFromLocation();
      SaveNameInput.clear();
      std::string unsynced;
      if (std::optional<std::string> err = Save(name, &unsynced)) {
        AddMessage("Save failed: " + *err);
      } else {
        AddMessage("Saved as: " + WithoutExtension(SaveFileName(name)) + ".sav");
        if (!unsynced.empty()) AddMessage(UnsyncedLine(unsynced));
      }
      return;
    }
    case 27:
      setModeFromLocation();
      SaveNameInput.clear();
      AddMessage("Save cancelled");
      return;
    default:
      // The save key never gets here: it closes the prompt like Escape.
      if (AllowedInSaveName(key) && SaveNameInput.size() < kMaxSaveNameLength) {
        SaveNameInput.push_back(static_cast<char>(key));
      }
  }
}

// On a narrow terminal the box takes the whole width, never more, and a name
// longer than its row shows its end, where the typing is.
void Game::renderSaveMenu(Screen& screen, int width, int height) {
  const int boxWidth = std::min(kPromptWidth, width);
  const int startX = std::max((width - boxWidth) / 2, 0);
  const int startY = std::max((height - kPromptHeight) / 2, 0);
  screen.FillRect(startX, startY, boxWidth, kPromptHeight, 0, kPromptBg);
  const int x = startX + 2;
  const std::size_t room = static_cast<std::size_t>(std::max(boxWidth - 4, 1));
  std::string typed = SaveNameInput + "_";
  if (typed.size() > room) typed = typed.substr(typed.size() - room);
  screen.DrawText(x, startY + 1, "=== SAVE GAME ===", kPromptText, kPromptBg);
  screen.DrawText(x, startY + 3, "Enter save name:", kPromptText, kPromptBg);
  screen.DrawText(x, startY + 4, typed, kPromptInput, kPromptBg);
  screen.DrawText(x, startY + 6, "Leave blank for auto-generated name", kPromptHelp, kPromptBg);
  screen.DrawText(x, startY + 8, "Enter:save ESC:cancel", kPromptHelp, kPromptBg);
}

bool Game::autosave() {
  std::string unsynced;
  quitSaveError = Save(std::string(kAutosaveName), &unsynced);
  quitSaveUnsynced.reset();
  if (!quitSaveError && !unsynced.empty()) quitSaveUnsynced = unsynced;
  return !quitSaveError;
}

}  // namespace tarnwick
