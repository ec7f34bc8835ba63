/*
 * Turns a game into a flat record and the record into short display texts. SummarizeRun copies the
 * figures out of the game, and SummaryItems words them from the record alone, so a stored record
 * reads the same as a fresh one. PackItems then joins such texts into lines, measuring in columns,
 * not bytes. Nothing here keeps state between calls.
 */
#include "game/view/run_summary.h"

#include <cstdio>
#include <ctime>

#include "game/constants.h"
#include "game/view/counted.h"
#include "game/view/text_columns.h"
#include "game/view/text_wrap.h"

namespace tarnwick::view {
namespace {

// Three columns wide but four bytes in UTF-8, so its width must come from ColumnsOf.
constexpr std::string_view kJoin = " · ";

std::string TwoDigits(std::int64_t n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

VictoryRecord SummarizeRun(const Game& game, std::int64_t now) {
  VictoryRecord r;
  r.Date = now;
  r.Seed = game.Seed;
  r.Turns = game.Turn;
  r.Seasons = game.Turn / TurnsPerSeason;
  r.PlayedSeconds = game.PlayedSeconds;
  r.Goblins = static_cast<std::int64_t>(game.Goblins.size());
  r.Gold = game.Player.Inventory.Gold;
  r.Cave = {game.Cave.Width, game.Cave.Height};
  r.Start = game.DebugStart ? RunStart::Debug : RunStart::Normal;
  r.Game.Id = game.GameId;
  return r;
}

std::vector<std::string> SummaryItems(const VictoryRecord& r) {
  // The seed is tested for presence, not value, so a seed of 0 still shows as "seed 0".
  std::vector<std::string> items{
      r.Seed ? "seed " + std::to_string(*r.Seed) : std::string("no seed"),
      Counted(r.Turns, "turn", "turns"),
      Counted(r.Seasons, "season", "seasons"),
      PlayedText(r.PlayedSeconds) + " played",
      Counted(r.Goblins, "goblin", "goblins"),
      std::to_string(r.Gold) + " gold",
      "cave " + std::to_string(r.Cave.Width) + "x" + std::to_string(r.Cave.Height),
  };
  if (r.Start == RunStart::Debug) items.emplace_back("debug start");
  return items;
}

std::string PlayedText(std::int64_t seconds) {
  if (seconds < 60) return std::to_string(seconds) + "s";
  if (seconds < 3600) return std::to_string(seconds / 60) + "m " + TwoDigits(seconds % 60) + "s";
  // Leftover seconds are dropped: 3779 gives 3779 / 3600 = 1 and 62 % 60 = 2, so "1h 02m".
  return std::to_string(seconds / 3600) + "h " + TwoDigits(seconds / 60 % 60) + "m";
}

std::string DateText(std::int64_t seconds) {
  // Past the year 9999 a date no longer fits its four digits (and far enough
  // out, not even the calendar's year): a forged date shows as unknown.
  constexpr std::int64_t kLastDay = 253'402'300'799;  // 9999-12-31 23:59:59
  if (seconds < 0 || seconds > kLastDay) return "?";
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  if (::gmtime_r(&t, &tm) == nullptr) return "?";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return buf;
}

std::vector<std::string> PackItems(const std::vector<std::string>& items, int columns) {
  std::vector<std::string> lines;
  for (const std::string& item : items) {
    const std::string fitted = FitWithEllipsis(item, columns);
    // The empty test must come first, since back() needs a line. At 22 columns "seed 4127" and
    // "3214 turns" share one (9 + 3 + 10); at 21 they split.
    if (!lines.empty() &&
        ColumnsOf(lines.back()) + ColumnsOf(kJoin) + ColumnsOf(fitted) <= columns) {
      lines.back() += std::string(kJoin) + fitted;
    } else {
      lines.push_back(fitted);
    }
  }
  return lines;
}

}  // namespace tarnwick::view
