#include "game/save/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace tarnwick {

FolderLock::FolderLock(const std::string& folder) {
  // The folder itself carries the lock, so it gains no file; only a folder
  // that cannot be read (only written) needs a file of its own for it.
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    const std::string path = folder + "/" + kFolderLockName;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  }
  if (fd_ < 0) return;
  // The lock ends with its holder, however the holder ends, so a copy
  // killed in the middle of saving never leaves the folder locked.
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;  // a hangup while waiting: the save goes on
    ::close(fd_);
    fd_ = -1;
    return;
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace tarnwick
