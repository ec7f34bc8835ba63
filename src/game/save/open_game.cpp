#include "game/save/open_game.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>

#include "game/save/folder_lock.h"

namespace tarnwick {
namespace {

// The lock this copy holds on its open game, for as long as it plays it.
struct HeldGame {
  std::string path;
  std::uint64_t gameId = 0;
  int fd = -1;
};

HeldGame& Held() {
  static HeldGame held;
  return held;
}

// The process number written in a lock file, when it reads as one.
std::optional<pid_t> WrittenPid(int fd) {
  char buf[32] = {};
  const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return std::nullopt;
  pid_t pid = 0;
  const auto [end, err] = std::from_chars(buf, buf + n, pid);
  if (err != std::errc() || pid <= 0) return std::nullopt;
  return pid;
}

// Whether another open file holds the lock of `fd`; its process when it does
// (0 when the file does not say).
std::optional<pid_t> Holder(int fd) {
  if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
    ::flock(fd, LOCK_UN);
    return std::nullopt;
  }
  if (errno != EWOULDBLOCK) return std::nullopt;
  return WrittenPid(fd).value_or(0);
}

void Release(HeldGame& held) {
  if (held.fd < 0) return;
  // Removed before it is let go, so that no copy locks a file that is gone.
  ::unlink(held.path.c_str());
  ::close(held.fd);
  held = HeldGame{};
}

}  // namespace

std::string OpenGameLockName(std::uint64_t gameId) {
  char name[48];
  std::snprintf(name, sizeof name, ".open-%016llx.lock", static_cast<unsigned long long>(gameId));
  return name;
}

std::optional<pid_t> OpenElsewhere(const std::string& folder, std::uint64_t gameId) {
  const HeldGame& held = Held();
  if (held.fd >= 0 && held.gameId == gameId) return std::nullopt;
  const std::string path = folder + "/" + OpenGameLockName(gameId);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  const std::optional<pid_t> holder = Holder(fd);
  ::close(fd);
  return holder;
}

std::optional<pid_t> ClaimOpenGame(const std::string& folder, std::uint64_t gameId) {
  HeldGame& held = Held();
  if (held.fd >= 0 && held.gameId == gameId) return std::nullopt;
  // Taken and given up under the folder's lock, so that a lock file is never
  // removed between another copy's opening it and locking it.
  const FolderLock folderLock(folder);
  const std::string path = folder + "/" + OpenGameLockName(gameId);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    Release(held);
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const std::optional<pid_t> holder =
        errno == EWOULDBLOCK ? std::optional<pid_t>(WrittenPid(fd).value_or(0)) : std::nullopt;
    ::close(fd);
    if (holder) return holder;
    Release(held);
    return std::nullopt;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
  Release(held);
  held = HeldGame{path, gameId, fd};
  return std::nullopt;
}

void ReleaseOpenGame() {
  HeldGame& held = Held();
  if (held.fd < 0) return;
  const std::string folder = held.path.substr(0, held.path.rfind('/'));
  const FolderLock folderLock(folder);
  Release(held);
}

void LeaveOpenGameToParent() {
  HeldGame& held = Held();
  if (held.fd >= 0) ::close(held.fd);
  held = HeldGame{};
}

std::string OpenElsewhereLine(const std::string& shownName, pid_t pid) {
  const std::string game = "\"" + shownName + "\" is open in another Tarnwick";
  if (pid <= 0) return game + "; quit it there first";
  const std::string p = std::to_string(pid);
  return game + " (process " + p + "); quit it there or end it: kill " + p;
}

}  // namespace tarnwick
