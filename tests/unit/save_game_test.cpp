// Saving and loading whole games: file names, the summary, CreatedAt kept
// across saves, the repairs made on loading, the three "corrupted" errors,
// the listing of saves, and a committed fixture that must load forever.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/save/codec.h"
#include "game/save/files.h"
#include "game/save/save.h"
#include "game/seeds.h"
#include "save_test_support.h"
#include "world/dungeon.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

class SaveGame : public ::testing::Test {
 protected:
  void TearDown() override {
    clock::SetForTests(nullptr);
    ClearTestModeForTests();
  }

  std::string Bytes(const std::string& fileName) const {
    std::string out;
    EXPECT_EQ(files::ReadWhole(home.SaveDir() + "/" + fileName, out), "");
    return out;
  }
  void WriteFile(const std::string& fileName, const std::string& bytes) const {
    fs::create_directories(home.SaveDir());
    std::ofstream(home.SaveDir() + "/" + fileName, std::ios::binary) << bytes;
  }

  TempHome home;
};

TEST_F(SaveGame, FileNames) {
  clock::SetForTests([] { return kSaveTestNow; });
  const struct {
    const char* name;
    const char* file;
  } cases[] = {
      {"farm", "farm.sav"}, {"farm.sav", "farm.sav"},    {"farm.SAV", "farm.SAV.sav"},
      {"a.b", "a.b.sav"},   {"", "save_1700000000.sav"}, {"save_1700000000", "save_1700000000.sav"},
  };
  for (const auto& c : cases) EXPECT_EQ(SaveFileName(c.name), c.file) << c.name;
}

TEST_F(SaveGame, SaveWritesTheSummaryAndLoadGivesTheSameGameBack) {
  Game game = SampleSaveGame();
  ASSERT_EQ(game.Save("farm"), std::nullopt);
  EXPECT_EQ(fs::status(home.SaveDir()).permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                fs::perms::others_read | fs::perms::others_exec);

  Loaded<SaveData> info = GetSaveInfo("farm.sav");
  ASSERT_TRUE(info.ok()) << info.error;
  const SaveData& s = *info.value;
  EXPECT_EQ(s.Version, SaveFormatVersion);
  EXPECT_EQ(s.CreatedAt, kSaveTestNow);
  EXPECT_EQ(s.SavedAt, kSaveTestNow);
  EXPECT_EQ(s.SaveName, "farm.sav");
  EXPECT_EQ(s.PlayTime, 3600);
  EXPECT_EQ(s.GoblinCount, 1);
  EXPECT_EQ(s.TurnNumber, 123);
  EXPECT_EQ(s.Gold, 42);
  EXPECT_EQ(s.Mana, 2.5);
  EXPECT_EQ(s.CaveWidth, game.Cave.Width);
  EXPECT_EQ(s.CaveHeight, game.Cave.Height);
  EXPECT_EQ(s.CaveUpgrades, 0);
  EXPECT_TRUE(s.WellDiscovered);
  EXPECT_EQ(s.CurrentLevel, 1);
  EXPECT_EQ(s.Location, LocationCave);

  Loaded<Game> loaded = LoadGame("farm.sav");
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  Game& back = *loaded.value;
  // A game saved while the tutorial was showing loads into cave play.
  EXPECT_EQ(back.Mode, ModeCave);
  ASSERT_EQ(back.Goblins.size(), 1u);
  EXPECT_EQ(back.Goblins[0]->Name, "Grub, the Tester");
  ASSERT_EQ(back.WildGoblins[1].size(), 1u);
  ASSERT_TRUE(back.Cave.Tiles[3][3].Plant.has_value());
  EXPECT_EQ(back.Cave.Tiles[3][3].Plant->Type, PlantMoss);
  EXPECT_EQ(back.Dungeons.at(1).Tiles, game.Dungeons.at(1).Tiles);
  ASSERT_TRUE(back.TestMode.has_value());
  EXPECT_EQ(back.TestMode->PresetName, game.TestMode->PresetName);
  EXPECT_EQ(back.MessageLog, game.MessageLog);
  // Everything else came back as it was: written again, it gives the same bytes.
  game.Mode = ModeCave;
  EXPECT_EQ(codec::Encode(back), codec::Encode(game));
}

TEST_F(SaveGame, SavingAgainKeepsCreatedAtAndUpdatesSavedAt) {
  Game game = SampleSaveGame();
  ASSERT_EQ(game.Save("farm"), std::nullopt);
  clock::SetForTests([] { return kSaveTestNow + 500; });
  ASSERT_EQ(game.Save("farm.sav"), std::nullopt);
  Loaded<SaveData> info = GetSaveInfo("farm.sav");
  ASSERT_TRUE(info.ok()) << info.error;
  EXPECT_EQ(info.value->CreatedAt, kSaveTestNow);
  EXPECT_EQ(info.value->SavedAt, kSaveTestNow + 500);
  EXPECT_EQ(info.value->PlayTime, 3600 + 500);
  // A file that cannot be read is replaced and counts from now.
  WriteFile("broken.sav", "not a save");
  ASSERT_EQ(game.Save("broken"), std::nullopt);
  EXPECT_EQ(GetSaveInfo("broken.sav").value->CreatedAt, kSaveTestNow + 500);
}

TEST_F(SaveGame, LoadTakesWellDiscoveredFromTheSummary) {
  Game game = SampleSaveGame();
  game.WellDiscovered = false;
  ASSERT_EQ(game.Save("farm"), std::nullopt);
  Loaded<SaveData> info = GetSaveInfo("farm.sav");
  ASSERT_TRUE(info.ok());
  info.value->WellDiscovered = true;
  WriteFile("edited.sav", codec::Encode(*info.value));
  Loaded<Game> loaded = LoadGame("edited.sav");
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  EXPECT_TRUE(loaded.value->WellDiscovered);
}

// Records of the same names with a field missing, as an older or damaged
// writer could have left them.
struct GameWithoutCave {
  ::tarnwick::Player Player;
  int Turn = 0;
  static constexpr std::string_view kRecordName = "Game";
  static constexpr auto Fields() {
    using Self = GameWithoutCave;
    return std::tuple{TARNWICK_FIELD(Player), TARNWICK_FIELD(Turn)};
  }
};
struct GameWithoutPlayer {
  ::tarnwick::Cave Cave;
  static constexpr std::string_view kRecordName = "Game";
  static constexpr auto Fields() {
    using Self = GameWithoutPlayer;
    return std::tuple{TARNWICK_FIELD(Cave)};
  }
};
template <class G>
struct SaveDataOf {
  int Version = 2;
  G GameState;
  static constexpr std::string_view kRecordName = "SaveData";
  static constexpr auto Fields() {
    using Self = SaveDataOf;
    return std::tuple{TARNWICK_FIELD(Version), TARNWICK_FIELD(GameState)};
  }
};
struct SaveDataWithoutGame {
  int Version = 2;
  int TurnNumber = 5;
  static constexpr std::string_view kRecordName = "SaveData";
  static constexpr auto Fields() {
    using Self = SaveDataWithoutGame;
    return std::tuple{TARNWICK_FIELD(Version), TARNWICK_FIELD(TurnNumber)};
  }
};

TEST_F(SaveGame, LoadErrors) {
  WriteFile("nogame.sav", codec::Encode(SaveDataWithoutGame{}));
  WriteFile("nocave.sav", codec::Encode(SaveDataOf<GameWithoutCave>{}));
  WriteFile("noplayer.sav", codec::Encode(SaveDataOf<GameWithoutPlayer>{}));
  WriteFile("garbage.sav", "TWSV\x01garbage");
  const struct {
    const char* file;
    const char* error;
  } cases[] = {
      {"nogame.sav", "corrupted save file: no game state"},
      {"nocave.sav", "corrupted save file: no cave data"},
      {"noplayer.sav", "corrupted save file: no player data"},
      {"garbage.sav", "count larger than the save data"},
  };
  for (const auto& c : cases) {
    Loaded<Game> loaded = LoadGame(c.file);
    EXPECT_FALSE(loaded.ok()) << c.file;
    EXPECT_EQ(loaded.error, c.error) << c.file;
  }
  EXPECT_TRUE(GetSaveInfo("nogame.sav").ok());  // the summary alone reads fine
  Loaded<Game> missing = LoadGame("missing.sav");
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error.find("missing.sav"), std::string::npos) << missing.error;
}

// A file whose grid rows disagree with the size it states decoded fine and then
// crashed the first frame that drew the map.
TEST_F(SaveGame, GridsThatDisagreeWithTheirSizeAreCorrupted) {
  const struct {
    const char* file;
    void (*damage)(Game&);
  } cases[] = {
      {"shortcave.sav", [](Game& g) { g.Cave.Tiles.pop_back(); }},
      {"narrowrow.sav", [](Game& g) { g.Cave.Tiles[1].pop_back(); }},
      {"widecave.sav", [](Game& g) { g.Cave.Width += 1; }},
      {"shortlevel.sav", [](Game& g) { g.Dungeons.at(1).Tiles.pop_back(); }},
  };
  for (const auto& c : cases) {
    Game game = SampleSaveGame();
    c.damage(game);
    ASSERT_EQ(game.Save(c.file), std::nullopt) << c.file;
    Loaded<Game> loaded = LoadGame(c.file);
    EXPECT_FALSE(loaded.ok()) << c.file;
    EXPECT_EQ(loaded.error, "corrupted save file: grid does not match its size") << c.file;
  }
}

// Regression: under a capped test preset a game climbs past the cap on the
// cap's own level, so its current level has no level of that number in the
// file; loading refused every such save ("the current level is missing").
TEST_F(SaveGame, AGameDeeperThanItsTestCapLoadsOnTheLevelItStoodOn) {
  const struct {
    TestMode (*preset)();
    int level;
  } cases[] = {{NewTestMode, 21},  {NewTestMode, 26},  {NewTestMode, 100},
               {NewUltraMode, 24}, {NewUltraMode, 26}, {NewUltraMode, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    rng::Seed(11);
    clock::SetForTests([] { return kSaveTestNow; });
    SetTestMode(c.preset());
    Game game = NewGame();
    game.ApplyDebugFlags(c.level, 2, false, false, true);
    const int cap = c.preset().MaxDungeonLvl;
    ASSERT_EQ(game.CurrentLevel, c.level);
    ASSERT_FALSE(game.Dungeons.contains(c.level));
    const Dungeon stood = game.getDungeon(c.level);
    ASSERT_EQ(game.Save("deep"), std::nullopt);

    // Loaded again under the same preset, it goes on at the same depth.
    Loaded<Game> same = LoadGame("deep.sav");
    ASSERT_TRUE(same.ok()) << same.error;
    EXPECT_EQ(same.value->CurrentLevel, c.level);

    // The main menu loads without any preset: the game goes on on the level
    // record the player stood on, at the same cell, and nothing new is made.
    ClearTestModeForTests();
    Loaded<Game> loaded = LoadGame("deep.sav");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    Game& back = *loaded.value;
    EXPECT_EQ(back.Location, LocationDungeon);
    EXPECT_EQ(back.CurrentLevel, cap);
    EXPECT_EQ(back.Player.X, game.Player.X);
    EXPECT_EQ(back.Player.Y, game.Player.Y);
    const std::size_t levels = back.Dungeons.size();
    const Dungeon& here = back.getDungeon(back.CurrentLevel);
    EXPECT_EQ(back.Dungeons.size(), levels);
    ASSERT_EQ(here.Width, stood.Width);
    ASSERT_EQ(here.Height, stood.Height);
    for (int y = 0; y < here.Height; ++y) {
      for (int x = 0; x < here.Width; ++x) {
        ASSERT_EQ(here.GetTile(x, y)->Type, stood.GetTile(x, y)->Type) << x << "," << y;
      }
    }
    EXPECT_TRUE(here.IsWalkable(back.Player.X, back.Player.Y));
    // And the game saved from there loads as well.
    ASSERT_EQ(back.Save("again"), std::nullopt);
    EXPECT_TRUE(LoadGame("again.sav").ok());
  }
}

TEST_F(SaveGame, ListsOnlySaveFilesNewestFirst) {
  fs::create_directories(home.SaveDir());
  const auto base = fs::file_time_type::clock::now();
  int age = 0;
  for (const char* name : {"newest.sav", "middle.sav", "oldest.sav", "notes.txt", "CAPS.SAV",
                           ".farm.sav.tmp-123456"}) {
    WriteFile(name, "x");
    fs::last_write_time(home.SaveDir() + "/" + name, base - std::chrono::hours(age++));
  }
  fs::create_directory(home.SaveDir() + "/folder.sav");
  Loaded<std::vector<std::string>> listed = ListSaveFilesRecent();
  ASSERT_TRUE(listed.ok()) << listed.error;
  EXPECT_EQ(*listed.value, (std::vector<std::string>{"newest.sav", "middle.sav", "oldest.sav"}));
}

TEST_F(SaveGame, WithoutAUsableHomeEverythingFails) {
  std::ofstream(home.Path() + "/.config") << "a file where the folder should be";
  Game game = SampleSaveGame();
  EXPECT_NE(game.Save("farm"), std::nullopt);
  EXPECT_FALSE(ListSaveFilesRecent().ok());
  EXPECT_FALSE(LoadGame("farm.sav").ok());
}

// The committed fixture was written by the first version of the format; it
// must load for as long as the game exists (rewrite it only by adding a new one).
TEST_F(SaveGame, CommittedFixtureLoads) {
  const char* data = std::getenv("TARNWICK_TEST_DATA");
  const std::string dir =
      data != nullptr ? data : fs::path(__FILE__).parent_path().parent_path().string() + "/data";
  std::string bytes;
  ASSERT_EQ(files::ReadWhole(dir + "/fixture_v2.sav", bytes), "");
  WriteFile("fixture_v2.sav", bytes);
  Loaded<Game> loaded = LoadGame("fixture_v2.sav");
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  const Game& game = *loaded.value;
  EXPECT_EQ(game.Turn, 123);
  EXPECT_EQ(game.Mode, ModeCave);
  EXPECT_EQ(game.Player.Inventory.Gold, 42);
  ASSERT_EQ(game.Goblins.size(), 1u);
  EXPECT_EQ(game.Goblins[0]->Name, "Grub, the Tester");
  EXPECT_EQ(game.Goblins[0]->ScatteredLevel, 0);  // a field this save predates
  EXPECT_EQ(game.WildGoblins.at(1).at(0)->Name, "Snag, the Wanderer");
  EXPECT_EQ(game.Dungeons.at(1).Level, 1);
  EXPECT_EQ(game.Cave.Tiles[3][3].Plant->Type, PlantMoss);
  EXPECT_EQ(game.MessageLog, (std::vector<std::string>{"Welcome back", "You planted moss"}));
  EXPECT_TRUE(game.WellDiscovered);
  EXPECT_EQ(game.TestMode->PresetName, NewUltraMode().PresetName);
  // Older than seeds and identities: no seed, an identity from its start,
  // its time played counted from now on.
  EXPECT_EQ(game.Seed, std::nullopt);
  EXPECT_EQ(game.GameId, LegacyGameId(game.StartTime));
  EXPECT_EQ(game.PlayedSeconds, 0);
  EXPECT_FALSE(game.DebugStart);
}

// A real save cut short anywhere is an error; one with a bit flipped
// anywhere either loads or is an error. The sanitizers of the test run
// catch any read out of bounds or runaway allocation on the way.
TEST_F(SaveGame, DamagedSavesNeverCrash) {
  Game game = SampleSaveGame();
  // Every prefix is decoded, so the cost grows with the square of the size:
  // a few names of the pool stand for the whole of it.
  game.AvailableNames.resize(std::min<std::size_t>(game.AvailableNames.size(), 8));
  ASSERT_EQ(game.Save("real"), std::nullopt);
  const std::string bytes = Bytes("real.sav");
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    SaveData data;
    EXPECT_NE(codec::Decode(std::string_view(bytes).substr(0, n), data), "") << n;
  }
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::string damaged = bytes;
    damaged[i] = static_cast<char>(damaged[i] ^ (1 << (i * 5 % 8)));
    SaveData data;
    (void)codec::Decode(damaged, data);
  }
}

// Writes the fixture when asked: TARNWICK_WRITE_FIXTURE=<path> save_game_test
// --gtest_filter=*WriteFixture*. Only for a new format version.
TEST_F(SaveGame, WriteFixture) {
  const char* path = std::getenv("TARNWICK_WRITE_FIXTURE");
  if (path == nullptr) GTEST_SKIP() << "set TARNWICK_WRITE_FIXTURE to write the fixture";
  Game game = SampleSaveGame();
  ASSERT_EQ(game.Save("fixture_v2"), std::nullopt);
  fs::copy_file(home.SaveDir() + "/fixture_v2.sav", path, fs::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace tarnwick
