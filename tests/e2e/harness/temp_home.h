// A fresh, empty home folder for one run of the game, removed with everything
// the game wrote into it (saves under .config/tarnwick) when the test ends.
#pragma once

#include <filesystem>

namespace tarnwick::e2e {

class TempHome {
 public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Where the game keeps its save files.
  std::filesystem::path SaveDir() const { return path_ / ".config" / "tarnwick"; }

 private:
  std::filesystem::path path_;
};

}  // namespace tarnwick::e2e
