// A new game, the main loop, and the dispatch of a key by mode.
#include "game/game.h"

#include <algorithm>

#include "game/constants.h"
#include "game/keymap.h"
#include "game/seeds.h"
#include "ui/screen.h"
#include "world/clock.h"
#include "world/random.h"

namespace tarnwick {

int GetCaveWidthBase() {
  return ApplyIntSpaceScale(CaveWidthBase);
}
int GetCaveHeightBase() {
  return ApplyIntSpaceScale(CaveHeightBase);
}

Game NewGame(std::optional<std::int64_t> seed) {
  const int width = GetCaveWidthBase();
  const int height = GetCaveHeightBase();
  const std::int64_t now = clock::Now();

  Game game;
  // Drawn before the world's seed takes over the generator, so that two
  // games of one seed are still two games.
  game.GameId = DrawGameId();
  game.Seed = seed ? *seed : DrawWorldSeed();
  {
    const rng::Scope caveDraws(WorldStream(*game.Seed, CaveStream));
    game.Cave = NewCave(width, height);
  }
  rng::Seed(WorldStream(*game.Seed, PlayStream));
  game.Player = NewPlayer(width / 2, height / 2);
  game.Player.LastAteTime = now;
  // The treasures' levels are drawn first from the game's generator, compass
  // first, so that a seed gives the same treasure levels every time.
  game.CompassLevel = 1 + rng::Intn(CompassLevelRange);
  game.BellowousHornLevel = computeBellowousHornLevel();
  game.Mode = ModeTutorial;
  game.TutorialPage = 0;
  game.Running = true;
  game.StartTime = now;
  if (const ::tarnwick::TestMode* preset = GlobalTestMode()) game.TestMode = *preset;
  game.initializeNamePool();
  return game;
}

void Game::drawFrame(Screen& screen, std::pair<int, int>& lastSize) {
  const auto size = screen.Size();
  if (size != lastSize) {
    // Leftovers of the old size would stay on screen after a plain redraw.
    requestFullClear();
    lastSize = size;
  }
  if (needsFullClear) {
    screen.FullClear();
    needsFullClear = false;
  } else {
    screen.Clear();
  }
  Render(screen);
  screen.Show();
}

// One key per pass, in the order typed. A pass without a key (the terminal
// changed size) only draws: no time passes for the world and no turn is taken.
RunResult Game::Run(Screen& screen) {
  auto lastSize = screen.Size();
  bool keyPassed = true;
  // A loaded game holds every level whole; only the one being played stays so.
  const int played = ServedDungeonLevel(CurrentLevel);
  Dungeons.PackAllBut(played, played);
  // Time before this run (the main menu, a saved game's rest) is not play.
  playClockMark = clock::Now();
  checkpointPlayed = PlayedSeconds;
  std::int64_t suspendedMark = screen.SuspendedSeconds();
  while (Running) {
    countPlayTime();
    if (keyPassed) UpdatePlants();
    drawFrame(screen, lastSize);
    // Once the frame is shown: the checkpoint's moment falls between keys.
    checkpointIfDue();

    if (travelling()) {
      // Between the steps of a travel nothing waits for a key, so a hangup
      // is seen here; the autosave then holds the last step taken.
      if (const int signal = PendingTerminationSignal(); signal != 0) {
        return RunResult{std::nullopt, signal};
      }
      // Each step is an ordinary move: the world goes on. A stop without a
      // step keeps it still, so the stop's line shows what the last frame
      // showed when it was decided.
      keyPassed = continueTravel(screen);
      continue;
    }
    const KeyResult key = screen.GetKey();
    // Time spent suspended while waiting for the key was not play.
    playClockMark += screen.SuspendedSeconds() - suspendedMark;
    suspendedMark = screen.SuspendedSeconds();
    if (!key.ok()) {
      // A hangup or terminate interrupts the read; the caller saves and leaves.
      if (const int signal = PendingTerminationSignal(); signal != 0) {
        return RunResult{std::nullopt, signal};
      }
      return RunResult{key.err, 0};
    }
    keyPassed = !key.resized;
    if (key.resized) continue;
    if (key.key == KeyInterrupt) {
      // Ctrl-C leaves from wherever the player is, saving first as Q does;
      // a look, a help page or a question open in play is put aside first.
      closePlayOverlays();
      saveAndQuit();
      continue;
    }
    const GameMode before = Mode;
    if (key.mouse) {
      handleMouse(*key.mouse, screen);
    } else {
      HandleInput(key.key);
    }
    // Keys typed before the victory screen opened were not meant for it; keys
    // that came with the Enter or S closing the save prompt were part of a
    // pasted name. Escape is never part of a name: the player closed the
    // prompt and the keys after it are play, as after any window.
    const bool pasteClosedPrompt = before == ModeSaveMenu && key.key != KeyEscape;
    if (Mode != before && (Mode == ModeVictoryScreen || pasteClosedPrompt)) {
      screen.DropPendingKeys();
    }
  }
  return RunResult{};
}

void Game::countPlayTime() {
  // A player away from the keys for longer than this was not playing.
  constexpr std::int64_t kLongestCountedWait = 300;
  const std::int64_t now = clock::Now();
  // Before its first count a game has not been played yet.
  const std::int64_t elapsed = playClockMark == 0 ? 0 : now - playClockMark;
  playClockMark = now;
  if (elapsed > 0) PlayedSeconds += std::min(elapsed, kLongestCountedWait);
}

void Game::HandleInput(char32_t typed) {
  // The windows know their keys by their defaults; play and the save
  // prompt's typing read the key as it came.
  const char32_t key = CurrentKeys().Canonical(KeyPlace::Menu, typed);
  switch (Mode) {
    case ModeCave:
    case ModeDungeon:
      handleCaveInput(typed);
      break;
    case ModePlanting:
      handlePlantingInput(key);
      break;
    case ModeInventory:
      handleInventoryInput(key);
      break;
    case ModeInstall:
      handleInstallInput(key);
      break;
    case ModeSaveMenu:
      handleSaveMenuInput(typed);
      break;
    case ModeWellMenu:
      handleWellMenuInput(key);
      break;
    case ModeMessageLog:
      handleMessageLogInput(key);
      break;
    case ModeTutorial:
      handleTutorialInput(key);
      break;
    case ModeVictoryScreen:
      handleVictoryScreenInput(key);
      break;
  }
}

}  // namespace tarnwick
