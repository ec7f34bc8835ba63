// The autosave of another game is kept under a name of its own; the same
// game's autosave is replaced as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "game/save/save.h"
#include "unit/save_test_support.h"

namespace tarnwick {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AutosaveKeep : public ::testing::Test {
 protected:
  TempHome home;
  std::filesystem::path Dir() const { return home.SaveDir(); }
};

TEST_F(AutosaveKeep, AnotherGamesAutosaveGetsANameOfItsOwn) {
  Game first = SampleSaveGame();
  ASSERT_EQ(first.Save("autosave.sav"), std::nullopt);
  const std::string firstBytes = ReadFile(Dir() / "autosave.sav");
  // The same game saved again is replaced in place.
  first.Turn += 5;
  ASSERT_EQ(first.Save("autosave.sav"), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(Dir() / "autosave-1.sav"));
  const std::string laterBytes = ReadFile(Dir() / "autosave.sav");
  EXPECT_NE(laterBytes, firstBytes);

  Game second = NewGame();
  ASSERT_NE(second.GameId, first.GameId);
  ASSERT_EQ(second.Save("autosave.sav"), std::nullopt);
  EXPECT_EQ(ReadFile(Dir() / "autosave-1.sav"), laterBytes);
  Game third = NewGame();
  ASSERT_EQ(third.Save("autosave.sav"), std::nullopt);
  EXPECT_TRUE(std::filesystem::exists(Dir() / "autosave-2.sav"));
  // A kept autosave loads as the game it was.
  Loaded<Game> kept = LoadGame("autosave-1.sav");
  ASSERT_TRUE(kept.ok()) << kept.error;
  EXPECT_EQ(kept.value->GameId, first.GameId);
  EXPECT_EQ(kept.value->Turn, first.Turn);
}

TEST_F(AutosaveKeep, AnOlderGameWithoutIdentityIsKnownAsItselfAfterLoading) {
  Game old = SampleSaveGame();
  old.GameId = 0;  // as a game saved before games had an identity
  old.Seed.reset();
  ASSERT_EQ(old.Save("autosave.sav"), std::nullopt);
  Loaded<Game> loaded = LoadGame("autosave.sav");
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  EXPECT_NE(loaded.value->GameId, 0u);
  EXPECT_EQ(loaded.value->Seed, std::nullopt);
  ASSERT_EQ(loaded.value->Save("autosave.sav"), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(Dir() / "autosave-1.sav"));
}

TEST_F(AutosaveKeep, NamedSavesAreNeverKeptAside) {
  Game first = SampleSaveGame();
  ASSERT_EQ(first.Save("farm"), std::nullopt);
  Game second = NewGame();
  ASSERT_EQ(second.Save("farm"), std::nullopt);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir()),
                          std::filesystem::directory_iterator()),
            1);
}

int SaveFiles(const std::filesystem::path& dir) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    count += entry.path().extension() == ".sav" ? 1 : 0;
  }
  return count;
}

// Regression: switching between two games twelve times left fourteen files.
TEST_F(AutosaveKeep, EachGameKeepsOneKeptFileHoweverOftenTheGamesSwitch) {
  Game a = SampleSaveGame();
  Game b = NewGame();
  for (int round = 0; round < 6; ++round) {
    Game& playing = round % 2 == 0 ? a : b;
    ++playing.Turn;
    ASSERT_EQ(playing.Save("autosave.sav"), std::nullopt);
    EXPECT_LE(SaveFiles(Dir()), 3) << round;
  }
  // Both games are there, each as far as it was played.
  std::map<std::uint64_t, int> latest;
  for (const char* name : {"autosave.sav", "autosave-1.sav", "autosave-2.sav"}) {
    Loaded<Game> kept = LoadGame(name);
    ASSERT_TRUE(kept.ok()) << name << ": " << kept.error;
    latest[kept.value->GameId] = std::max(latest[kept.value->GameId], kept.value->Turn);
  }
  EXPECT_EQ(latest[a.GameId], a.Turn);
  EXPECT_EQ(latest[b.GameId], b.Turn);
}

TEST_F(AutosaveKeep, AKeptFileThatSawMorePlayIsNeverReplacedAndNamesNeverRunOut) {
  Game a = SampleSaveGame();
  a.PlayedSeconds = 100;
  ASSERT_EQ(a.Save("autosave.sav"), std::nullopt);
  // Names taken by files of any kind, and one by a folder, are passed over.
  for (int n = 2; n <= 40; ++n) {
    std::ofstream(Dir() / ("autosave-" + std::to_string(n) + ".sav")) << "junk";
  }
  std::filesystem::create_directory(Dir() / "autosave-41.sav");
  Game b = NewGame();
  ASSERT_EQ(b.Save("autosave.sav"), std::nullopt);
  const std::string keptA = ReadFile(Dir() / "autosave-1.sav");
  // The same game, from an earlier save with less play behind it.
  a.PlayedSeconds = 50;
  ASSERT_EQ(a.Save("autosave.sav"), std::nullopt);
  EXPECT_TRUE(std::filesystem::exists(Dir() / "autosave-42.sav"));
  ASSERT_EQ(b.Save("autosave.sav"), std::nullopt);
  EXPECT_EQ(ReadFile(Dir() / "autosave-1.sav"), keptA);
  EXPECT_TRUE(std::filesystem::exists(Dir() / "autosave-43.sav"));
}

}  // namespace
}  // namespace tarnwick
