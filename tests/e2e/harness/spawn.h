// Starts a program with a fresh pseudo-terminal as its controlling terminal
// (standard input, output and error), in a clean environment whose home is
// the given folder, with TERM set to `term` and the `extraEnv` entries
// ("NAME=value") added. Standard output can be a pipe instead, as in
// `tarnwick | head -c 20`.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tarnwick::e2e {

struct SpawnedProgram {
  pid_t pid = -1;  // -1 when it could not be started (a test failure is recorded)
  int master = -1;
  // A second handle on the program's terminal, kept by the caller so the
  // terminal's mode can still be read after the program has ended.
  int slave = -1;
  int stderrPipe = -1;  // standard error's own pipe, when asked for
  int stdoutPipe = -1;  // standard output's own pipe, when asked for
  termios initialMode{};
};

SpawnedProgram SpawnInTerminal(const std::string& path, const std::vector<std::string>& args,
                               const std::filesystem::path& home, int rows, int cols,
                               bool captureStderr, bool pipeStdout = false,
                               const std::string& term = "xterm-256color",
                               const std::vector<std::string>& extraEnv = {});

}  // namespace tarnwick::e2e
