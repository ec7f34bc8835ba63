#include <sys/stat.h>

#include "game/save/autosave_keep.h"
#include "game/save/files.h"
#include "game/save/folder_lock.h"
#include "game/save/open_game.h"
#include "game/save/save.h"
#include "game/save/save_write.h"

namespace tarnwick {

SaveWritten WriteAutosave(const std::string& folder, const Game& game, std::int64_t now) {
  const FolderLock lock(folder);
  // Temporary files of games killed while saving would pile up otherwise;
  // they go first, so their room is free for this save.
  files::RemoveLeftovers(folder);
  std::string fileName(kAutosaveName);
  const std::string path = folder + "/" + fileName;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    // Nothing there yet; or something no save may replace, which writing
    // refuses with its own error.
    return WriteSaveFile(folder, fileName, game, now, now);
  }
  const SavedGameIdentity there = IdentityOfSave(path);
  if (there.gameId != 0 && there.gameId == game.GameId) {
    return WriteSaveFile(folder, fileName, game, there.createdAt, now);
  }
  if (there.gameId != 0 && OpenElsewhere(folder, there.gameId)) {
    fileName = KeptNameFor(folder, game.GameId);
    const SavedGameIdentity own = IdentityOfSave(folder + "/" + fileName);
    const bool ours = own.gameId != 0 && own.gameId == game.GameId;
    return WriteSaveFile(folder, fileName, game, ours ? own.createdAt : now, now);
  }
  if (const KeptAutosave kept = KeepAutosaveAside(folder, fileName, there); !kept.error.empty()) {
    return {kept.error, {}, fileName};
  }
  return WriteSaveFile(folder, fileName, game, now, now);
}

}  // namespace tarnwick
