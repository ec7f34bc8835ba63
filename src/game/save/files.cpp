#include "game/save/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include "world/clock.h"

namespace tarnwick::files {

namespace {

std::string Failure(std::string_view op, const std::string& path, int err) {
  std::string text(op);
  text += ' ';
  text += path;
  text += ": ";
  text += std::strerror(err);
  return text;
}

std::string WriteAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failure("write", path, errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

std::string NotRegular(const std::string& path) {
  return path + ": not a regular file";
}

std::string TooLarge(const std::string& path) {
  return path + ": too large for a save file";
}

// The temporary names WriteDurably makes: ".<name>.tmp-" and six characters.
bool IsTemporaryName(std::string_view name) {
  constexpr std::string_view marker = ".tmp-";
  constexpr std::size_t unique = 6;
  if (name.size() < 1 + marker.size() + unique || name.front() != '.') return false;
  return name.substr(name.size() - unique - marker.size(), marker.size()) == marker;
}

}  // namespace

std::string MakeFolders(const std::string& path) {
  if (path.empty()) return "mkdir: empty path";
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    pos = path.find('/', pos + 1);
    const std::string part = path.substr(0, pos);
    if (::mkdir(part.c_str(), 0755) == 0) continue;
    const int err = errno;
    struct stat st {};
    if (err == EEXIST && ::stat(part.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
    return Failure("mkdir", part, err == EEXIST ? ENOTDIR : err);
  }
  return {};
}

std::string WriteDurably(const std::string& folder, const std::string& name, std::string_view bytes,
                         std::string* unsynced) {
  const std::string target = folder + "/" + name;
  if (std::string err = CheckReplaceable(target); !err.empty()) return err;
  // A leading dot and a suffix after ".sav" keep a half-written file out of
  // the list of saves.
  std::string temp = folder + "/." + name + ".tmp-XXXXXX";
  std::vector<char> pattern(temp.begin(), temp.end());
  pattern.push_back('\0');
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return Failure("create", temp, errno);
  temp.assign(pattern.data());
  // Held while the file is written, so that another game's clean-up can tell
  // this file from the leftover of a writer that died; the lock ends with
  // the process, whichever way it ends.
  (void)::flock(fd, LOCK_EX | LOCK_NB);

  auto abandon = [&temp](std::string err) {
    ::unlink(temp.c_str());
    return err;
  };
  // mkstemp makes the file private; a save is an ordinary file like any other.
  if (::fchmod(fd, 0644) != 0) {
    const int err = errno;
    ::close(fd);
    return abandon(Failure("chmod", temp, err));
  }
  if (std::string err = WriteAll(fd, bytes, temp); !err.empty()) {
    ::close(fd);
    return abandon(err);
  }
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return abandon(Failure("sync", temp, err));
  }
  if (::close(fd) != 0) return abandon(Failure("close", temp, errno));
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    return abandon(Failure("rename", target, errno));
  }
  // From here on the new file is in place: what fails now only leaves the
  // rename at the mercy of a power cut.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    if (unsynced != nullptr) *unsynced = Failure("open", folder, errno);
    return {};
  }
  // Some file systems cannot flush a folder; the save itself is complete.
  const bool synced = ::fsync(dir) == 0 || errno == EINVAL || errno == ENOTSUP;
  const int err = errno;
  ::close(dir);
  if (!synced && unsynced != nullptr) *unsynced = Failure("sync", folder, err);
  return {};
}

namespace {

// Reads `path` piece by piece, handing each piece to `take`, until its end or
// until more than `limit` bytes are in, whichever comes first; `whole`
// refuses a file larger than `limit` before reading it. Gives the error, and
// the bytes read in `count`. Non-blocking, so that a pipe under the name
// cannot stall the game until someone writes into it; the checks below then
// refuse it.
std::string ReadPieces(const std::string& path, std::int64_t limit, bool whole,
                       const std::function<void(std::string_view)>& take, std::int64_t& count) {
  count = 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Failure("open", path, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return Failure("stat", path, err);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return NotRegular(path);
  }
  if (whole && st.st_size > limit) {
    ::close(fd);
    return TooLarge(path);
  }
  char buf[1 << 16];
  while (count <= limit) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return Failure("read", path, err);
    }
    count += n;
    take(std::string_view(buf, static_cast<std::size_t>(n)));
  }
  ::close(fd);
  return {};
}

std::string ReadUpTo(const std::string& path, std::string& out, std::int64_t limit, bool whole) {
  out.clear();
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    out.reserve(static_cast<std::size_t>(std::clamp<std::int64_t>(st.st_size, 0, limit)));
  }
  std::int64_t count = 0;
  std::string err = ReadPieces(
      path, limit, whole, [&out](std::string_view piece) { out += piece; }, count);
  if (!err.empty()) out.clear();
  return err;
}

}  // namespace

std::string ReadWhole(const std::string& path, std::string& out, std::int64_t limit) {
  std::string err = ReadUpTo(path, out, limit, true);
  // A file still growing while it is read is refused at the same limit.
  if (err.empty() && static_cast<std::int64_t>(out.size()) > limit) {
    out.clear();
    return TooLarge(path);
  }
  return err;
}

std::string ReadInPieces(const std::string& path, std::int64_t limit,
                         const std::function<void(std::string_view)>& take, bool& cut) {
  std::int64_t count = 0;
  std::string err = ReadPieces(path, limit, false, take, count);
  cut = count > limit;
  return err;
}

std::string ReadHead(const std::string& path, std::string& out, std::int64_t limit, bool& cut) {
  std::string err = ReadUpTo(path, out, limit, false);
  cut = static_cast<std::int64_t>(out.size()) > limit;
  if (cut) out.resize(static_cast<std::size_t>(limit));
  return err;
}

std::string CheckReplaceable(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    // Nothing there, or a link to nothing: the rename makes a new file.
    if (errno == ENOENT) return {};
    return Failure("stat", path, errno);
  }
  if (!S_ISREG(st.st_mode)) return NotRegular(path);
  return {};
}

int RemoveLeftovers(const std::string& folder) {
  DIR* d = ::opendir(folder.c_str());
  if (d == nullptr) return 0;
  const std::int64_t now = clock::Now();
  int removed = 0;
  while (const dirent* e = ::readdir(d)) {
    if (!IsTemporaryName(e->d_name)) continue;
    const std::string path = folder + "/" + e->d_name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) continue;
    struct stat st {};
    // A writer that is alive holds its lock; a fresh file may belong to one
    // that has not taken it yet, or to an older game that never locks.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
        now - st.st_mtim.tv_sec >= kLeftoverMinAgeSeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::unlink(path.c_str()) == 0) {
      ++removed;
    }
    ::close(fd);
  }
  ::closedir(d);
  return removed;
}

}  // namespace tarnwick::files
