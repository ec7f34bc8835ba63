// The autosave of another game is kept under a name of its own; the same
// game's autosave is replaced as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

}  // namespace
}  // namespace tarnwick
