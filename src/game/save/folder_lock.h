// Copies of the game sharing one save folder take turns at it: setting
// another game's autosave aside and writing one's own, and rewriting the
// records of victories, each happen whole while this lock is held, so two
// copies quitting or winning at the same instant never undo each other.
#pragma once

#include <string>

namespace tarnwick {

class FolderLock {
 public:
  // Waits until no other holder is at `folder`. A folder whose lock file
  // cannot be made (one that cannot be written) goes unlocked: whatever
  // follows fails there anyway, with its own clear error.
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

// The lock's file in a save folder that cannot be read (elsewhere the folder
// itself is locked). Its name does not end in ".sav", so no save can take it
// and the load list never shows it.
inline constexpr const char* kFolderLockName = ".folder.lock";

}  // namespace tarnwick
