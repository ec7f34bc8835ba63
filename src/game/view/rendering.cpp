// The play view: one frame of the map, the status area under it and the
// window of the current mode on top.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/testconfig/testconfig.h"
#include "game/view/glyphs.h"
#include "game/view/rendering_colors.h"
#include "game/view/rendering_layout.h"
#include "game/view/rendering_map.h"
#include "game/view/text_columns.h"
#include "game/view/text_wrap.h"
#include "ui/screen.h"

namespace tarnwick {

namespace {

std::string statusLine(Game& game) {
  std::string where = "Cave";
  if (game.Location == LocationDungeon) where = "Dungeon L" + std::to_string(game.CurrentLevel);
  const std::string tileHint = game.GetTileHint();
  const std::string season = String(game.Season);
  const Inventory& inventory = game.Player.Inventory;
  const int size =
      std::snprintf(nullptr, 0,
                    "%s | %s | Season: %s | Food: %d | Mana: %.1f | Gold: %d | "
                    "Goblins: %d",
                    where.c_str(), tileHint.c_str(), season.c_str(), inventory.Food, inventory.Mana,
                    inventory.Gold, static_cast<int>(game.Goblins.size()));
  std::string line(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(line.data(), line.size(),
                "%s | %s | Season: %s | Food: %d | Mana: %.1f | Gold: %d | Goblins: %d",
                where.c_str(), tileHint.c_str(), season.c_str(), inventory.Food, inventory.Mana,
                inventory.Gold, static_cast<int>(game.Goblins.size()));
  line.resize(static_cast<std::size_t>(size));
  return line;
}

// The status line cut to the screen's width. The tile hint in its second
// field is the longest part and the least needed, so it gives way first
// (ending in "…"), and the season and the counts after it stay readable on an
// 80-column terminal; only when even that is not enough is the end cut.
std::string fitStatusLine(Game& game, int width) {
  std::string line = statusLine(game);
  const int excess = view::ColumnsOf(line) - width;
  if (excess <= 0) return line;
  const std::string hint = game.GetTileHint();
  const std::size_t start = line.find(" | ");
  if (start == std::string::npos || line.compare(start + 3, hint.size(), hint) != 0) return line;
  const int keep = std::max(view::ColumnsOf(hint) - excess - 1, 0);
  line.replace(start + 3, hint.size(), view::ClipToColumns(hint, keep) + "\u2026");
  return line;
}

// Debug line, status line, hints and messages, each on a row of its own that
// it erases to the end. Rows outside the screen are never addressed.
void drawStatusArea(Game& game, Screen& screen, int width, int height,
                    const view::StatusLayout& layout, const std::vector<std::string>& hints) {
  auto drawRow = [&](int row, const std::string& text, int color) {
    if (row >= 0 && row < height) {
      screen.DrawTextClearLine(0, row, view::ClipToColumns(text, width), color, 0);
    }
  };

  if (layout.hasDebugLine) drawRow(layout.debugRow, GetDebugInfo(), ColorHelpText);
  drawRow(layout.statusRow, fitStatusLine(game, width), ColorStatusLine);
  for (int i = 0; i < layout.numHintLines; ++i) {
    drawRow(layout.firstHintRow + i, hints[static_cast<std::size_t>(i)], ColorHelpText);
  }

  // More messages than rows: the newest that fit, still oldest first. A
  // message wider than the screen ends in "…": its row stays its own, and the
  // message log (L) shows it whole.
  const int total = static_cast<int>(game.Messages.size());
  const int shown = std::min(total, layout.messageRows);
  for (int i = 0; i < shown; ++i) {
    const std::string& message = game.Messages[static_cast<std::size_t>(total - shown + i)];
    drawRow(layout.firstMessageRow + i, view::FitWithEllipsis(message, width), ColorMessages);
  }
}

}  // namespace

void Game::Render(Screen& screen) {
  const auto [width, height] = screen.Size();
  const std::vector<std::string> hints = GetHintLines(width);
  const ::tarnwick::TestMode* preset = GlobalTestMode();
  const view::StatusLayout layout = view::ComputeStatusLayout(
      height, static_cast<int>(hints.size()), preset != nullptr && preset->Active);
  updateCamera(screen);

  if (Location == LocationDungeon) {
    view::DrawDungeonMap(*this, screen, width, layout.mapRows);
  } else {
    view::DrawCaveMap(*this, screen, width, layout.mapRows);
  }

  // The player is drawn whatever the light; only a cell off the screen is skipped.
  const int playerScreenX = Player.X - CameraX;
  const int playerScreenY = Player.Y - CameraY;
  if (playerScreenX >= 0 && playerScreenX < width && playerScreenY >= 0 && playerScreenY < height) {
    screen.DrawRune(playerScreenX, playerScreenY, view::RunePlayer, ColorGoblin, 0);
  }

  if (Mode != ModeTutorial) {
    drawStatusArea(*this, screen, width, height, layout, hints);
    renderPlayPrompt(screen, width, layout.mapRows, layout.firstMessageRow, layout.messageRows);
  }

  switch (Mode) {
    case ModePlanting:
      renderPlantMenu(screen, width, height);
      break;
    case ModeInventory:
      renderInventory(screen, width, height);
      break;
    case ModeInstall:
      renderInstallMenu(screen, width, height);
      break;
    case ModeSaveMenu:
      renderSaveMenu(screen, width, height);
      break;
    case ModeWellMenu:
      renderWellMenu(screen, width, height);
      break;
    case ModeMessageLog:
      renderMessageLog(screen, width, height);
      break;
    case ModeTutorial:
      renderTutorial(screen, width, height);
      break;
    case ModeVictoryScreen:
      renderVictoryScreen(screen, width, height);
      break;
    case ModeCave:
    case ModeDungeon:
      if (play.help.open) renderHelp(screen, width, height);
      break;
  }
}

}  // namespace tarnwick
