// An autosave never replaces the autosave of another game: quitting a new
// game must not wipe the long game whose autosave waited in the folder.
#pragma once

#include <cstdint>
#include <string>

namespace tarnwick {

// What became of the file that stood under the autosave's name.
struct KeptAutosave {
  bool kept = false;  // it held another game and now has a name of its own
  std::string name;   // that name ("autosave-1.sav", ...), when kept
  std::string error;  // why it could not be kept; then nothing may replace it
};

// Before the game `gameId` is autosaved as `folder`/`fileName`: a file there
// that holds another game (or none that can be read as one) is given the
// first free name "autosave-N.sav" beside it, so the load list shows it with
// its place and turn. The file itself is not rewritten: it only gains a name.
KeptAutosave KeepAnotherGamesAutosave(const std::string& folder, const std::string& fileName,
                                      std::uint64_t gameId);

}  // namespace tarnwick
