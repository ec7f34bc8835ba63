// The fuzzing run of the test command starts from the save of a late game
// and takes inputs as large as real saves, so that the decoder, the repairs
// and the first frame are fuzzed at the sizes players really load.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "../fuzz/late_game.h"
#include "game/save/files.h"
#include "game/save/save.h"
#include "save_test_support.h"
#include "ui/screen.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

// A late game's save runs to megabytes.
constexpr std::size_t kRealSaveBytes = std::size_t{3} << 20;

// Regression: the fuzzing run never tried an input above its largest seed,
// about 8 KB, while the saves players keep are a hundred times larger.
TEST(FuzzSeed, TheLateGameSaveLoadsAndTheFuzzRunTakesInputsOfItsSize) {
  TempHome home;
  ASSERT_EQ(fuzzing::LateGame().Save("late"), std::nullopt);
  std::string bytes;
  ASSERT_EQ(files::ReadWhole(home.SaveDir() + "/late.sav", bytes), "");
  EXPECT_GT(bytes.size(), std::size_t{900} << 10);  // about a megabyte

  // The seed goes all the way the fuzz target goes: loaded, one pass, a frame.
  Loaded<Game> loaded = GameFromSaveBytes(bytes);
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  EXPECT_EQ(loaded.value->CurrentLevel, fuzzing::kLateGameLevels);
  const std::unique_ptr<Screen> screen = Screen::ForTesting(80, 24, 0);
  std::pair<int, int> size{0, 0};
  loaded.value->UpdatePlants();
  loaded.value->drawFrame(*screen, size);

  std::string script;
  // The test data folder lies in tests/, beside fuzz/.
  const char* data = std::getenv("TARNWICK_TEST_DATA");
  const fs::path tests = data != nullptr ? fs::path(data).parent_path()
                                         : fs::path(__FILE__).parent_path().parent_path();
  const fs::path run = tests.parent_path() / "fuzz" / "run.sh";
  ASSERT_EQ(files::ReadWhole(run.string(), script), "");
  EXPECT_NE(script.find("late_game_seed"), std::string::npos) << "the run makes the seed";
  std::smatch found;
  ASSERT_TRUE(std::regex_search(script, found, std::regex("-max_len=([0-9]+)")));
  const std::size_t maxLen = std::stoull(found[1].str());
  EXPECT_GE(maxLen, kRealSaveBytes);
  EXPECT_GT(maxLen, bytes.size());
}

}  // namespace
}  // namespace tarnwick
