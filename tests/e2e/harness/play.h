// Steps that many scenarios share: starting a small deterministic game,
// getting past the tutorial, quitting.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "harness/session.h"

namespace tarnwick::e2e {

// The first line of the tutorial's first page: a new game has drawn.
inline constexpr std::string_view kTutorialFirstLine = "The stone hums. Heat rises from the deep.";
// Present on the status line in both play modes, never in the tutorial.
inline constexpr std::string_view kStatusMarker = "| Season: ";
inline constexpr std::string_view kTestModeDebugLine =
    "TEST MODE TEST(10x) (time:0.10 space:0.50 mag:0.10 lvlcap:20)";

// A direct start under the "test" preset (a 15 by 10 cave), plus any extra
// arguments, on an 80 by 24 dark terminal.
SessionOptions TestGame(std::vector<std::string> extraArgs = {});

// Waits for the tutorial, closes it with Escape and waits for cave play.
bool LeaveTutorial(Session& session);

// The row holding the status line, or -1.
int StatusRow(Session& session);

// The status line's text, or empty.
std::string StatusLine(Session& session);

// Where the player's "@" is drawn.
std::optional<ScreenPos> PlayerOnScreen(Session& session);

// The status line a new game shows in the cave on a cell of the given ground
// ("stone", "dirt", "water") under the "test" preset.
std::string NewCaveStatusLine(std::string_view tileHint);

// From the main menu into the load list.
bool OpenLoadList(Session& session);

// Every row of the screen, top first.
std::vector<std::string> ScreenRows(Session& session);

// Whether `text` reads whole on the rows: on one row, or wrapped, its words
// in order over rows that follow one another, each row holding the next
// words (a window's text wrapped within its box, between its borders).
bool ReadsWhole(const std::vector<std::string>& rows, std::string_view text);

// In the load list: moves the cursor down onto the entry showing `text` and
// presses Enter on it; false when no such entry shows.
bool ChooseEntry(Session& session, std::string_view text);

// Presses Q (autosave and quit) and waits for the program to end.
std::optional<ExitStatus> Quit(Session& session);

// Sends Ctrl-C and checks that the game saved its autosave, ended with status
// 0 and gave the terminal back.
void ExpectCtrlCSavesAndQuits(Session& session);

}  // namespace tarnwick::e2e
