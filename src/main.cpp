// The entry point: reads the options, installs a test preset, opens the
// terminal, starts a game directly or through the main menu, runs it, and
// restores the terminal on every way out. Nothing is written to standard
// output or error while the screen is open.
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/options.h"
#include "game/options_file.h"
#include "game/save/checkpoint.h"
#include "game/save/open_game.h"
#include "game/save/save.h"
#include "game/testconfig/testconfig.h"
#include "game/view/mainmenu.h"
#include "game/view/rendering_palette.h"
#include "ui/screen.h"
#include "ui/visible_text.h"

namespace {

constexpr const char* version = "1001";

// One line on standard error, shown as the screen shows text: a path, an
// option's value or a system's error may hold escape sequences, which must
// reach the terminal as visible characters, never as commands.
void ReportLine(const std::string& text) {
  std::fputs((tarnwick::VisibleText(text) + "\n").c_str(), stderr);
}

// Tells, once the terminal is back, what became of the autosave written on the
// way out; false when the game since its last save was lost.
bool ReportAutosave(const tarnwick::Game& game) {
  if (game.quitSaveError) {
    ReportLine("Autosave failed: " + *game.quitSaveError);
    ReportLine("The game since its last save was not kept.");
    return false;
  }
  if (game.quitSaveUnsynced) {
    ReportLine("Autosave written, but the save folder could not be flushed (" +
               *game.quitSaveUnsynced + "): a power cut could still lose it.");
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tarnwick;

  const std::string program = VisibleText(argc > 0 ? argv[0] : "tarnwick");
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const ParsedOptions parsed = ParseOptions(args);
  if (parsed.helpRequested) {
    std::fputs(UsageText(program).c_str(), stderr);
    return 0;
  }
  if (parsed.error) {
    ReportLine(*parsed.error);
    std::fputs(UsageText(program).c_str(), stderr);
    return 2;
  }
  if (parsed.options.Version) {
    WriteStandardOutput(std::string(version) + "\n");
    return 0;
  }

  // The options file fills in what the command line left out. A file named
  // with -options that cannot be read is told at once, as the terminal is
  // still the shell's; every fault is also told in the game.
  const OptionsFromFile fromFile = ReadOptionsFile(parsed.options);
  if (fromFile.unreadable && !parsed.options.OptionsFile.empty()) {
    std::fprintf(stderr, "%s\n", fromFile.complaints.front().c_str());
  }
  const Options& options = fromFile.options;
  UseKeys(fromFile.keys);
  UseSettings(fromFile.play);

  if (const auto preset = TestPresetFromOptions(options)) SetTestMode(*preset);

  NewScreenResult opened = NewScreen(ParseColorMode(options.Colors), options.MouseWanted());
  if (!opened.screen) {
    ReportLine("Failed to create screen: " + opened.err);
    return 1;
  }
  Screen& screen = *opened.screen;
  view::PrepareScreen(screen, options.Palette == "high-contrast");

  std::optional<Game> game;
  if (WantsDirectStart(options)) {
    game.emplace(NewGame(options.ChosenSeed()));
    game->ApplyDebugFlags(options.Level, options.Goblins, options.Crown, options.Compass,
                          options.Items);
  } else {
    MainMenuResult chosen = NewMainMenu(screen, version, options.ChosenSeed())->Run();
    if (const int signal = PendingTerminationSignal(); signal != 0) {
      // No game is under way yet, so there is nothing to keep.
      screen.Close();
      return 128 + signal;
    }
    if (chosen.error) {
      screen.Close();
      ReportLine("Menu error: " + *chosen.error);
      return 1;
    }
    if (!chosen.game) {
      screen.Close();
      return 0;
    }
    game = std::move(chosen.game);
  }

  if (const int signal = PendingTerminationSignal(); signal != 0) {
    // Hung up before the game was ever shown (during the start-up probe, say):
    // an untouched game must not overwrite the autosave of a real one.
    screen.Close();
    return 128 + signal;
  }
  // This copy has the game open now; a loaded game was taken by the menu.
  if (const Loaded<std::string> dir = GetSaveDir(); dir.ok())
    ClaimOpenGame(*dir.value, game->GameId);
  for (const std::string& complaint : fromFile.complaints) game->AddMessage(complaint);
  const RunResult result = game->Run(screen);
  if (result.signal != 0) {
    // The player hung up or the game was told to stop: keep the game before
    // leaving, then exit as a process ended by that signal would report.
    game->autosave();
    screen.Close();
    ReleaseOpenGame();
    ReportAutosave(*game);
    return 128 + result.signal;
  }
  // A key read that failed leaves the game as the quit key would, with its
  // last checkpoint written.
  FinishCheckpoint();
  ReleaseOpenGame();
  if (result.error) {
    screen.Close();
    ReportLine("Game error: " + *result.error);
    return 1;
  }
  screen.Close();
  return ReportAutosave(*game) ? 0 : 1;
}
