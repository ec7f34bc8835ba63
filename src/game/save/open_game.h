// A game is open in one copy of Tarnwick at a time: the copy playing it holds
// a lock on a small file of the save folder named after the game's identity,
// with the copy's process number inside. Another copy that would load the
// same game finds the lock taken and says which process has it; a copy that
// was killed loses its lock with its life, so its game opens again at once.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace tarnwick {

// The process of another live copy that has the game `gameId` open, or
// nothing when no other copy has it (or the folder cannot tell).
std::optional<pid_t> OpenElsewhere(const std::string& folder, std::uint64_t gameId);

// Makes the game `gameId` this copy's open game, in place of the one it had.
// Gives the process of the copy that has it open already, when one has; the
// game is then not taken. A folder that cannot hold the lock lets the game
// open unlocked.
std::optional<pid_t> ClaimOpenGame(const std::string& folder, std::uint64_t gameId);

// Gives up this copy's open game (when it leaves), so its lock file goes.
void ReleaseOpenGame();

// In a copy of the process made to write a checkpoint: the lock stays the
// game's alone, so that it ends with the game, not with the copy.
void LeaveOpenGameToParent();

// The line that refuses to open the save `shownName` held by process `pid`.
std::string OpenElsewhereLine(const std::string& shownName, pid_t pid);

// The lock file of the game `gameId`, inside the save folder.
std::string OpenGameLockName(std::uint64_t gameId);

}  // namespace tarnwick
