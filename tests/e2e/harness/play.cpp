/*
 * Drives the game through a Session: keys go in, and the modelled screen is read back as the
 * evidence. Steps that open a new view wait for a known text first, and for stillness, so that the
 * key meets a finished frame. Failures come back as false, -1 or an empty value for the caller to
 * check; the Ctrl-C check asserts for itself.
 */
#include "harness/play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tarnwick::e2e {

SessionOptions TestGame(std::vector<std::string> extraArgs) {
  SessionOptions options;
  options.args = {"-testmode", "test"};
  options.args.insert(options.args.end(), extraArgs.begin(), extraArgs.end());
  return options;
}

// The chain stops at the first wait that fails, so Escape goes out only after the tutorial has
// drawn and settled.
bool LeaveTutorial(Session& session) {
  return session.WaitForText(kTutorialFirstLine) && session.WaitForStill() &&
         session.Press(keys::kEscape) && session.WaitForText(kStatusMarker) &&
         session.WaitForStill();
}

int StatusRow(Session& session) {
  auto pos = session.Find(kStatusMarker);
  return pos ? pos->row : -1;
}

std::string StatusLine(Session& session) {
  int row = StatusRow(session);
  return row < 0 ? std::string() : session.Row(row);
}

std::optional<ScreenPos> PlayerOnScreen(Session& session) {
  for (int row = 0; row < session.Rows(); ++row) {
    for (int col = 0; col < session.Cols(); ++col) {
      Cell cell = session.At(row, col);
      // The colour tells the player from an "@" in other text; the first match from the top left
      // wins.
      if (cell.text == "@" && cell.fg == 46) return ScreenPos{row, col};
    }
  }
  return std::nullopt;
}

std::string NewCaveStatusLine(std::string_view tileHint) {
  return "Cave | " + std::string(tileHint) +
         " | Season: Spring | Food: 0 | Mana: 0.0 | Gold: 0 | Goblins: 0";
}

bool OpenLoadList(Session& session) {
  return session.WaitForText("> New Game") && session.WaitForStill() && session.Press("j") &&
         session.Press(keys::kEnter) && session.WaitForText("=== LOAD GAME ===");
}

std::vector<std::string> ScreenRows(Session& session) {
  std::vector<std::string> rows;
  for (int row = 0; row < session.Rows(); ++row) rows.push_back(session.Row(row));
  return rows;
}

bool ReadsWhole(const std::vector<std::string>& rows, std::string_view text) {
  std::vector<std::string> words;
  for (size_t at = 0; at < text.size();) {
    const size_t space = std::min(text.find(' ', at), text.size());
    if (space > at) words.emplace_back(text.substr(at, space - at));
    at = space + 1;
  }
  if (words.empty()) return true;
  // The most of words[from..] that `row` holds as one run, in words.
  auto heldOn = [&](const std::string& row, size_t from) {
    // Longest run first: for "a b c" over the rows "| a b |" and "| c |", the first row gives 2,
    // the second 1, and done reaches 3.
    for (size_t count = words.size() - from; count > 0; --count) {
      std::string run = words[from];
      for (size_t i = from + 1; i < from + count; ++i) run += " " + words[i];
      if (row.find(run) != std::string::npos) return count;
    }
    return size_t{0};
  };
  for (size_t first = 0; first < rows.size(); ++first) {
    size_t done = 0;
    for (size_t row = first; row < rows.size() && done < words.size(); ++row) {
      const size_t held = heldOn(rows[row], done);
      // A row without the next word breaks the run, so the search starts afresh from the following
      // row.
      if (held == 0) break;
      done += held;
    }
    if (done == words.size()) return true;
  }
  return false;
}

bool ChooseEntry(Session& session, std::string_view text) {
  // The entry is looked up again after each key, and the bound ends the search if the cursor never
  // reaches it.
  for (int i = 0; i < 12; ++i) {
    const auto at = session.Find(text);
    if (!at) return false;
    if (session.Row(at->row).find("> ") != std::string::npos) return session.Press(keys::kEnter);
    if (!session.Press("j")) return false;
  }
  return false;
}

std::optional<ExitStatus> Quit(Session& session) {
  session.Send("Q");
  return session.WaitExit();
}

void ExpectCtrlCSavesAndQuits(Session& session) {
  session.Send("\x03");
  const auto status = session.WaitExit();
  // Without a status this returns at once, so the lines below can dereference it.
  ASSERT_TRUE(status) << session.ScreenText();
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  EXPECT_TRUE(std::filesystem::exists(session.Home().SaveDir() / "autosave.sav"));
  EXPECT_TRUE(session.TerminalRestored());
}

}  // namespace tarnwick::e2e
