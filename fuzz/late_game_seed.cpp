// Writes the save of a late game (late_game.h) to the path given, for the
// fuzzing run to start from: late_game_seed <output file>.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "late_game.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  // The game saves only into its own folder under HOME: a scratch HOME keeps
  // the user's saves out of it.
  std::string home = (fs::temp_directory_path() / "tarnwick-seed-XXXXXX").string();
  if (::mkdtemp(home.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  ::setenv("HOME", home.c_str(), 1);
  const auto error = tarnwick::fuzzing::LateGame().Save("late-game");
  std::error_code ec;
  if (!error)
    fs::copy_file(home + "/.config/tarnwick/late-game.sav", argv[1],
                  fs::copy_options::overwrite_existing, ec);
  fs::remove_all(home);
  if (error || ec) {
    std::fprintf(stderr, "late game seed: %s\n", error ? error->c_str() : ec.message().c_str());
    return 1;
  }
  return 0;
}
