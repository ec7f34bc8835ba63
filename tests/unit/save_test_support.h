// Shared by the save tests: a throw-away home folder, so no test ever writes
// into the real ~/.config/tarnwick, a fixed clock, and a small game that
// holds something in every kind of field.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "entities/goblin.h"
#include "game/game.h"
#include "game/testconfig/testconfig.h"
#include "world/clock.h"
#include "world/dungeon.h"
#include "world/plant.h"
#include "world/random.h"

namespace tarnwick {

inline constexpr std::int64_t kSaveTestNow = 1'700'000'000;

class TempHome {
 public:
  TempHome() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tarnwick-home-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    if (const char* old = std::getenv("HOME")) oldHome_ = old;
    ::setenv("HOME", path_.c_str(), 1);
  }
  ~TempHome() {
    if (oldHome_) {
      ::setenv("HOME", oldHome_->c_str(), 1);
    } else {
      ::unsetenv("HOME");
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::string& Path() const { return path_; }
  std::string SaveDir() const { return path_ + "/.config/tarnwick"; }

 private:
  std::string path_;
  std::optional<std::string> oldHome_;
};

// A game with a level, goblins tame and wild, a plant, messages and a preset.
inline Game SampleSaveGame() {
  rng::Seed(7);
  clock::SetForTests([] { return kSaveTestNow; });
  Game game = NewGame();
  game.Dungeons.emplace(1, NewDungeon(30, 20, 1));
  game.VisitedLevels[1] = true;
  game.CurrentLevel = 1;
  game.Goblins.push_back(NewGoblin(2, 2, "Grub, the Tester"));
  game.WildGoblins[1].push_back(NewWildGoblin(4, 4, 1, "Snag, the Wanderer"));
  game.Cave.Tiles[3][3].Plant = NewPlant(PlantMoss, kSaveTestNow - 50);
  game.Player.Inventory.Gold = 42;
  game.Player.Inventory.Mana = 2.5;
  game.Turn = 123;
  game.StartTime = kSaveTestNow - 3600;
  game.WellDiscovered = true;
  game.TestMode = NewUltraMode();
  game.AddMessage("Welcome back");
  game.AddMessage("You planted moss");
  return game;
}

}  // namespace tarnwick
