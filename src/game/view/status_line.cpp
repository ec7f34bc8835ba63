#include "game/view/status_line.h"

#include <cstdio>

#include "game/game.h"
#include "game/view/fields.h"
#include "game/view/text_columns.h"
#include "game/view/text_wrap.h"

namespace tarnwick::view {
namespace {

const std::string kSeparator = " | ";
// A shortened tile hint keeps at least this many columns, "…" included
// ("stai…" still says stairs); a shorter stub would tell the player nothing.
constexpr int MinHintColumns = 5;

std::vector<std::string> withHint(const StatusFields& status, const std::string& hint) {
  std::vector<std::string> fields{status.where, hint};
  fields.insert(fields.end(), status.figures.begin(), status.figures.end());
  return fields;
}

std::vector<std::string> figuresOnly(const StatusFields& status) {
  return withHint(status, "");
}

// The hint, shortened to the room left on the end of `row`; empty when too
// little room is left.
std::string hintForRoom(const StatusFields& status, const std::string& row, int columns) {
  const int room = columns - ColumnsOf(row) - ColumnsOf(kSeparator);
  if (room < MinHintColumns) return {};
  return FitWithEllipsis(status.hint, room);
}

}  // namespace

StatusFields StatusFieldsOf(Game& game) {
  StatusFields status;
  status.where = game.Location == LocationDungeon ? "Dungeon L" + std::to_string(game.CurrentLevel)
                                                  : std::string("Cave");
  status.hint = game.GetTileHint();
  const Inventory& inventory = game.Player.Inventory;
  char mana[32];
  std::snprintf(mana, sizeof mana, "Mana: %.1f", inventory.Mana);
  status.figures = {
      "Season: " + String(game.Season),
      "Food: " + std::to_string(inventory.Food),
      mana,
      "Gold: " + std::to_string(inventory.Gold),
      "Goblins: " + std::to_string(game.Goblins.size()),
  };
  return status;
}

std::vector<std::string> LayOutStatus(const StatusFields& status, int columns) {
  const PackedFields whole = PackFields(withHint(status, status.hint), kSeparator, columns, 1);
  if (whole.all) return whole.rows;
  for (int rows = 1; rows <= MaxStatusRows; ++rows) {
    PackedFields packed = PackFields(figuresOnly(status), kSeparator, columns, rows);
    if (!packed.all) continue;
    std::string& last = packed.rows.back();
    const std::string hint = hintForRoom(status, last, columns);
    if (hint.empty()) return packed.rows;
    // On one row the hint keeps its place after the location.
    if (rows == 1) return PackFields(withHint(status, hint), kSeparator, columns, 1).rows;
    last += kSeparator + hint;
    return packed.rows;
  }
  return PackFields(figuresOnly(status), kSeparator, columns, MaxStatusRows).rows;
}

std::vector<std::string> StatusLines(Game& game, int columns) {
  return LayOutStatus(StatusFieldsOf(game), columns);
}

}  // namespace tarnwick::view
