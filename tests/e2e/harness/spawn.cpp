#include "harness/spawn.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <cstring>
#include <string_view>

extern char** environ;

namespace tarnwick::e2e {

namespace {

void SetCloseOnExec(int fd) {
  fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

// The caller's environment with a home and a terminal of its own; a size left
// over in COLUMNS or LINES would contradict the pseudo-terminal, and what the
// caller's terminal says of its colours is not the test's terminal.
std::vector<std::string> ChildEnvironment(const std::filesystem::path& home,
                                          const std::string& term,
                                          const std::vector<std::string>& extraEnv) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string_view entry(*e);
    bool skip = false;
    for (std::string_view name : {"HOME=", "TERM=", "COLUMNS=", "LINES=", "NO_COLOR=", "COLORTERM=",
                                  "TERMINFO=", "TERMINFO_DIRS="}) {
      skip = skip || entry.starts_with(name);
    }
    if (!skip) env.emplace_back(entry);
  }
  env.push_back("HOME=" + home.string());
  env.push_back("TERM=" + term);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  return env;
}

std::vector<char*> PointersOf(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (auto& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

SpawnedProgram SpawnInTerminal(const std::string& path, const std::vector<std::string>& args,
                               const std::filesystem::path& home, int rows, int cols,
                               bool captureStderr, bool pipeStdout, const std::string& term,
                               const std::vector<std::string>& extraEnv) {
  SpawnedProgram out;
  if (access(path.c_str(), X_OK) != 0) {
    ADD_FAILURE() << "not built: " << path;
    return out;
  }
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  if (openpty(&out.master, &out.slave, nullptr, nullptr, &size) != 0) {
    ADD_FAILURE() << "openpty failed: " << strerror(errno);
    return out;
  }
  // Later programs of the same test must not inherit this terminal.
  SetCloseOnExec(out.master);
  SetCloseOnExec(out.slave);
  tcgetattr(out.slave, &out.initialMode);

  int errPipe[2] = {-1, -1};
  if (captureStderr && pipe2(errPipe, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe failed: " << strerror(errno);
    return out;
  }

  int outPipe[2] = {-1, -1};
  if (pipeStdout && pipe2(outPipe, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe failed: " << strerror(errno);
    return out;
  }

  // Everything the child needs is built before the fork.
  std::vector<std::string> argv{path};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env = ChildEnvironment(home, term, extraEnv);
  std::vector<char*> argvPtrs = PointersOf(argv);
  std::vector<char*> envPtrs = PointersOf(env);
  int childSlave = dup(out.slave);  // login_tty closes the one it is given

  out.pid = fork();
  if (out.pid == 0) {
    login_tty(childSlave);
    if (errPipe[1] >= 0) dup2(errPipe[1], STDERR_FILENO);
    if (outPipe[1] >= 0) dup2(outPipe[1], STDOUT_FILENO);
    execve(argvPtrs[0], argvPtrs.data(), envPtrs.data());
    _exit(127);
  }
  close(childSlave);
  if (errPipe[1] >= 0) close(errPipe[1]);
  out.stderrPipe = errPipe[0];
  if (outPipe[1] >= 0) close(outPipe[1]);
  out.stdoutPipe = outPipe[0];
  if (out.pid < 0) ADD_FAILURE() << "fork failed: " << strerror(errno);
  return out;
}

}  // namespace tarnwick::e2e
