// An autosave never replaces the autosave of another game: quitting a new
// game must not wipe the long game whose autosave waited in the folder. Such
// a file is kept under a name of its own, "autosave-N.sav", one per game: the
// newest kept autosave of a game replaces that game's older one, so switching
// between games never grows the folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarnwick {

// What became of the file that stood under the autosave's name.
struct KeptAutosave {
  bool kept = false;  // it held another game and now has a name of its own
  std::string name;   // that name ("autosave-1.sav", ...), when kept
  std::string error;  // why it could not be kept; then nothing may replace it
};

// Before the game `gameId` is autosaved as `folder`/`fileName`: a file there
// that holds another game (or none that can be read as one) is given a kept
// name beside it (KeptNameFor), so the load list shows it with its place and
// turn. The file itself is not rewritten: it only changes its name.
KeptAutosave KeepAnotherGamesAutosave(const std::string& folder, const std::string& fileName,
                                      std::uint64_t gameId);

// The game in a save file, as much as tells it from others: read without
// rebuilding the game.
struct SavedGameIdentity {
  std::uint64_t gameId = 0;  // 0: the file holds no game that reads
  std::int64_t playedSeconds = 0;
  std::int64_t createdAt = 0;  // when a file of its name was first saved
};
SavedGameIdentity IdentityOfSave(const std::string& path);

// KeepAnotherGamesAutosave when the identity of the file there (`there`,
// whose game is not `gameId`) is known already.
KeptAutosave KeepAutosaveAside(const std::string& folder, const std::string& fileName,
                               const SavedGameIdentity& there);

// The kept name for a game's autosave in `folder`: the kept file that holds
// the game `gameId` already, else the lowest free "autosave-N.sav". Never
// fails for want of a name: the numbers go on as far as they need to.
std::string KeptNameFor(const std::string& folder, std::uint64_t gameId);

// Whether `name` is one of the kept autosave names "autosave-N.sav".
bool IsKeptAutosaveName(const std::string& name);

}  // namespace tarnwick
