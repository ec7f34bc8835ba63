#include "game/save/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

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

std::string WriteDurably(const std::string& folder, const std::string& name,
                         std::string_view bytes) {
  const std::string target = folder + "/" + name;
  // A leading dot and a suffix after ".sav" keep a half-written file out of
  // the list of saves.
  std::string temp = folder + "/." + name + ".tmp-XXXXXX";
  std::vector<char> pattern(temp.begin(), temp.end());
  pattern.push_back('\0');
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return Failure("create", temp, errno);
  temp.assign(pattern.data());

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
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return Failure("open", folder, errno);
  // Some file systems cannot flush a folder; the save itself is complete.
  const bool synced = ::fsync(dir) == 0 || errno == EINVAL || errno == ENOTSUP;
  const int err = errno;
  ::close(dir);
  if (!synced) return Failure("sync", folder, err);
  return {};
}

std::string ReadWhole(const std::string& path, std::string& out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Failure("open", path, errno);
  out.clear();
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return Failure("read", path, err);
    }
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return {};
}

}  // namespace tarnwick::files
