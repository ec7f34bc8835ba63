// The play view: one frame of the map, the status area under it and the
// window of the current mode on top.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/testconfig/testconfig.h"
#include "game/view/fields.h"
#include "game/view/glyphs.h"
#include "game/view/rendering_colors.h"
#include "game/view/rendering_layout.h"
#include "game/view/rendering_map.h"
#include "game/view/status_line.h"
#include "game/view/text_columns.h"
#include "game/view/text_wrap.h"
#include "ui/screen.h"

namespace tarnwick {

namespace {

// The debug line whole when it fits; otherwise as many of its fields as fit,
// each whole.
std::string fitDebugInfo(int width) {
  const std::string whole = GetDebugInfo();
  if (view::ColumnsOf(whole) <= width) return whole;
  const view::PackedFields packed = view::PackFields(GetDebugFields(), " ", width, 1);
  return packed.rows.empty() ? std::string{} : packed.rows[0];
}

// Debug line, status line, hints and messages, each on a row of its own that
// it erases to the end. Rows outside the screen are never addressed.
void drawStatusArea(Game& game, Screen& screen, int width, int height,
                    const view::StatusLayout& layout, const std::vector<std::string>& status,
                    const std::vector<std::string>& hints) {
  auto drawRow = [&](int row, const std::string& text, int color) {
    if (row >= 0 && row < height) {
      screen.DrawTextClearLine(0, row, view::ClipToColumns(text, width), color, 0);
    }
  };

  if (layout.hasDebugLine) drawRow(layout.debugRow, fitDebugInfo(width), ColorHelpText);
  for (int i = 0; i < layout.statusRows && i < static_cast<int>(status.size()); ++i) {
    drawRow(layout.statusRow + i, status[static_cast<std::size_t>(i)], ColorStatusLine);
  }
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
  // The look cursor stays on the creature it shows, which may have moved.
  keepLookOnItsCreature();
  const std::vector<std::string> hints = GetHintLines(width);
  const std::vector<std::string> status = view::StatusLines(*this, width);
  const ::tarnwick::TestMode* preset = GlobalTestMode();
  const view::StatusLayout layout = view::ComputeStatusLayout(
      height, static_cast<int>(hints.size()), preset != nullptr && preset->Active,
      static_cast<int>(status.size()));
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
    drawStatusArea(*this, screen, width, height, layout, status, hints);
    renderPlayPrompt(screen, width, layout.mapRows, layout.statsY,
                     std::max(height - layout.statsY, 0));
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
