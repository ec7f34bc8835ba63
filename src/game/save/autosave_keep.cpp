#include "game/save/autosave_keep.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "game/save/codec.h"
#include "game/save/files.h"
#include "game/seeds.h"

namespace tarnwick {
namespace {

// Kept autosaves are numbered; past this many the folder is no place to
// look for a free name any longer.
constexpr int kMostKeptAutosaves = 9999;

// All that tells one game from another, read without rebuilding the game.
struct IdentityOnly {
  std::uint64_t GameId = 0;
  std::int64_t StartTime = 0;
  TARNWICK_RECORD(IdentityOnly, TARNWICK_FIELD(GameId), TARNWICK_FIELD(StartTime))
};

struct SavedIdentity {
  IdentityOnly GameState;
  TARNWICK_RECORD(SavedIdentity, TARNWICK_FIELD(GameState))
};

// The identity of the game in the file, or 0 when it holds none that reads.
std::uint64_t IdentityInFile(const std::string& path) {
  std::string bytes;
  if (!files::ReadWhole(path, bytes).empty()) return 0;
  SavedIdentity saved;
  if (!codec::Decode(bytes, saved).empty()) return 0;
  // A game saved before games had an identity is known by when it began,
  // as loading it gives it.
  if (saved.GameState.GameId != 0) return saved.GameState.GameId;
  return LegacyGameId(saved.GameState.StartTime);
}

// Gives `path` the new name `target` as well, never over an existing file:
// a second link where the file system has them, else a rename.
int AddName(const std::string& path, const std::string& target) {
  if (::link(path.c_str(), target.c_str()) == 0) return 0;
  const int err = errno;
  if (err == EEXIST) return EEXIST;
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0) return EEXIST;
  if (::rename(path.c_str(), target.c_str()) == 0) return 0;
  return errno;
}

}  // namespace

KeptAutosave KeepAnotherGamesAutosave(const std::string& folder, const std::string& fileName,
                                      std::uint64_t gameId) {
  const std::string path = folder + "/" + fileName;
  struct stat st {};
  // Nothing there, or nothing a save could replace (writing refuses it).
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  if (IdentityInFile(path) == gameId) return {};
  for (int n = 1; n <= kMostKeptAutosaves; ++n) {
    const std::string name = "autosave-" + std::to_string(n) + ".sav";
    const int err = AddName(path, folder + "/" + name);
    if (err == 0) return {true, name, {}};
    if (err != EEXIST) {
      return {false, {}, "keep " + path + " as " + name + ": " + std::strerror(err)};
    }
  }
  return {false, {}, "keep " + path + ": no free autosave-N.sav name"};
}

}  // namespace tarnwick
