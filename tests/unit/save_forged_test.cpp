// Saves forged or damaged after they were written: each loads into a game
// that draws its first frame (or is refused as corrupted), a name from the
// file never leads a save out of the save folder, and temporary files of
// killed saves are cleared away by the next save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "entities/constants.h"
#include "game/constants.h"
#include "game/save/codec.h"
#include "game/save/files.h"
#include "game/save/save.h"
#include "save_test_support.h"
#include "ui/screen.h"
#include "unit/forged_saves.h"
#include "world/dungeon.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

class SaveForged : public ::testing::Test {
 protected:
  void TearDown() override { clock::SetForTests(nullptr); }

  // Writes `game` as the save file `file` exactly as it stands, forged
  // fields included (Save itself would refuse a forged name).
  void WriteGame(const std::string& file, const Game& game) const {
    fs::create_directories(home.SaveDir());
    std::ofstream(home.SaveDir() + "/" + file, std::ios::binary) << testing::SaveBytesOf(game);
  }

  TempHome home;
};

struct LoadedCase {
  const char* what;
  std::function<void(Game&)> forge;
  std::function<void(const Game&)> check;
};

// Regression: a message-log page out of range overflowed the page arithmetic
// (segmentation fault or bad_alloc); a far-off camera overflowed the camera's.
TEST_F(SaveForged, ForgedFieldsAreRepairedBeforeTheFirstFrame) {
  const LoadedCase cases[] = {
      {"prompt open with a name leading out of the folder", testing::ForgeNameOutOfTheFolder,
       [](const Game& g) {
         EXPECT_EQ(g.Mode, ModeSaveMenu);
         EXPECT_EQ(g.SaveNameInput, ".....pwned");
       }},
      {"prompt name with control characters and too long",
       [](Game& g) {
         g.Mode = ModeSaveMenu;
         g.SaveNameInput = "\x1b]52;c;x\x07" + std::string(40, 'a');
       },
       [](const Game& g) { EXPECT_EQ(g.SaveNameInput, "]52;c;x" + std::string(23, 'a')); }},
      {"message log on a page far past its end", testing::ForgeMessageLogPastItsEnd,
       [](const Game& g) {
         EXPECT_EQ(g.Mode, ModeMessageLog);
         EXPECT_EQ(g.MessageLogPageIndex, 0);
         EXPECT_EQ(g.MessageLogCursor, 0);
       }},
      {"message log on a negative page",
       [](Game& g) {
         g.Mode = ModeMessageLog;
         g.MessageLogPageIndex = -3;
       },
       [](const Game& g) { EXPECT_EQ(g.MessageLogPageIndex, 0); }},
      {"camera and player far off the grid", testing::ForgeCameraAndPlayerFarOff,
       [](const Game& g) {
         EXPECT_EQ(g.Player.X, 0);
         EXPECT_EQ(g.Player.Y, g.Cave.Height - 1);
         EXPECT_GE(g.CameraX, 0);
         EXPECT_LE(g.CameraX, g.Cave.Width);
         EXPECT_GE(g.CameraY, 0);
       }},
      {"goblins and enemies at the ends of the number line",
       [](Game& g) {
         g.Goblins[0]->X = INT_MIN;
         g.Goblins[0]->Y = INT_MAX;
         g.Goblins[0]->LightSource = LightLantern;
         g.Dungeons.at(1).Enemies.push_back(NewEnemy(EnemyCaveCrab, INT_MAX, INT_MIN));
         g.Location = LocationDungeon;
         g.Goblins[0]->IsSummoned = true;
       },
       [](const Game& g) { EXPECT_EQ(g.Goblins[0]->X, -1); }},
      // Regression: found by fuzzing, a growth that was not a number reached
      // a conversion to whole seconds on the first pass of play.
      {"plant with a growth that is not a number and a clock at its end",
       [](Game& g) {
         g.Cave.Tiles[3][3].Plant->GrowthAccumulated = std::nan("");
         g.Cave.Tiles[3][3].Plant->LastUpdatedAt = INT64_MIN;
         g.Cave.Tiles[3][3].Plant->Watered = true;
       },
       [](const Game& g) { EXPECT_EQ(g.Cave.Tiles[3][3].Plant->GrowthAccumulated, 0.0); }},
      {"levels beyond the dungeon's ends",
       [](Game& g) {
         g.VisitedLevels[INT_MAX - 47] = true;  // a well level, on the fast-travel list
         g.VisitedLevels[-25] = true;
         Dungeon far = NewDungeon(30, 20, 1);
         g.Dungeons.emplace(INT_MAX, std::move(far));
         g.WildGoblins[INT_MIN].push_back(NewWildGoblin(4, 4, 1, "Snag, the Lost"));
         g.Mode = ModeWellMenu;
       },
       [](const Game& g) {
         EXPECT_EQ(g.getSortedVisitedLevels(), (std::vector<int>{0, 1}));
         EXPECT_FALSE(g.Dungeons.contains(INT_MAX));
         EXPECT_FALSE(g.WildGoblins.contains(INT_MIN));
         EXPECT_TRUE(g.Dungeons.contains(1));
       }},
      // Regression: an empty slot in a goblin list loaded as a missing goblin,
      // and the first pass of the colony read through it.
      {"empty slots among the goblins at home and in the wild",
       [](Game& g) {
         g.Goblins.insert(g.Goblins.begin(), nullptr);
         g.Goblins.push_back(nullptr);
         g.WildGoblins[1].push_back(nullptr);
       },
       [](const Game& g) {
         ASSERT_EQ(g.Goblins.size(), 1u);
         EXPECT_EQ(g.Goblins[0]->Name, "Grub, the Tester");
         ASSERT_EQ(g.WildGoblins.at(1).size(), 1u);
         EXPECT_NE(g.WildGoblins.at(1)[0], nullptr);
       }},
      // Regression: a rested goblin at the top of the number line overflowed
      // its energy on the first pass of play.
      {"goblin energy at the ends of the number line",
       [](Game& g) {
         g.Goblins[0]->Energy = INT_MAX;
         g.Goblins[0]->MaxEnergy = INT_MAX;
         g.WildGoblins[1][0]->Energy = INT_MIN;
       },
       [](const Game& g) {
         EXPECT_LT(g.Goblins[0]->Energy, INT_MAX / 2);
         EXPECT_LT(g.Goblins[0]->MaxEnergy, INT_MAX / 2);
         EXPECT_GT(g.WildGoblins.at(1)[0]->Energy, INT_MIN / 2);
       }},
      {"unknown window, location and season",
       [](Game& g) {
         g.Mode = static_cast<GameMode>(42);
         g.Location = static_cast<Location>(-7);
         g.Season = static_cast<Season>(99);
         g.Running = false;
       },
       [](const Game& g) {
         EXPECT_EQ(g.Mode, ModeCave);
         EXPECT_EQ(g.Location, LocationCave);
         EXPECT_EQ(g.Season, SeasonSpring);
         EXPECT_TRUE(g.Running);
       }},
      {"menu cursors, pages and page sizes out of range",
       [](Game& g) {
         testing::ForgeInventoryPageOfNoSize(g);
         g.WellMenuPageIndex = -1;
         g.TutorialPage = INT_MAX;
         g.Player.Inventory.BonusVisionRadius = INT_MAX;
       },
       [](const Game& g) {
         EXPECT_EQ(g.InventoryPagination.PageSize, 10);
         EXPECT_EQ(g.InventoryPagination.PageIndex, 0);
         EXPECT_EQ(g.InventoryCursor, 0);
         EXPECT_LE(g.Player.Inventory.BonusVisionRadius, 50);
       }},
  };
  for (const LoadedCase& c : cases) {
    SCOPED_TRACE(c.what);
    Game game = SampleSaveGame();
    c.forge(game);
    WriteGame("forged.sav", game);
    Loaded<Game> loaded = LoadGame("forged.sav");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    c.check(*loaded.value);
    auto screen = Screen::ForTesting(80, 24, 0);
    std::pair<int, int> size{80, 24};
    loaded.value->UpdatePlants();
    loaded.value->drawFrame(*screen, size);
    EXPECT_EQ(screen->ShowCount(), 1);
  }
}

// Regression: a save with the turn at 2,147,483,647 (or the last respawn far
// below it) made the first turn a signed overflow, and a weapon's attack
// loaded unbounded ("ATK: 2147483647"). Counters now saturate far below the
// end of their number, and every value with a range comes back into it.
TEST_F(SaveForged, CountersAtTheEdgeOfTheirRangeNeverOverflow) {
  Game game = SampleSaveGame();
  testing::ForgeCountersAtTheirEdges(game);
  WriteGame("edge.sav", game);
  Loaded<Game> loaded = LoadGame("edge.sav");
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  Game& g = *loaded.value;
  const Inventory& stock = g.Player.Inventory;
  const Goblin& grub = *g.Goblins[0];
  const Dungeon& level = g.Dungeons.at(1);
  const struct {
    const char* what;
    long long value, low, high;
  } bounded[] = {
      {"turn", g.Turn, 1, 1'000'000'000},
      {"last respawn", g.LastRespawnTurn, 0, g.Turn},
      {"cave upgrades", g.CaveUpgrades, 0, MaxCaveUpgrades},
      {"compass level", g.CompassLevel, 1, CompassLevelRange},
      {"horn level", g.BellowousHornLevel, 1, MaxDungeonLevel},
      {"level's own number", level.Level, 1, 1},
      {"victory cursor", g.VictoryScreenCursor, 0, 1},
      {"messages on screen", static_cast<long long>(g.Messages.size()), 0, MaxMessageCount},
      {"food", stock.Food, 1, 1'000'000'000},
      {"gold", stock.Gold, 1, 1'000'000'000},
      {"water", stock.Water, 0, 0},
      {"seeds", stock.SeedCount(PlantMushroom), 1, 1'000'000'000},
      {"glowstones", stock.ItemCount(ItemGlowstone), 1, 1'000'000'000},
      {"light", stock.LightSource, LightNone, LightNone},
      {"stored attack", stock.Weapons.back().Attack, MaxWeaponAttack, MaxWeaponAttack},
      {"held attack", g.Player.EquippedWeapon->Attack, 1, 1},
      {"goblin's attack", grub.EquippedWeapon->Attack, MaxWeaponAttack, MaxWeaponAttack},
      {"contentment", grub.ContentmentTurns, ContentmentDuration, ContentmentDuration},
      {"desire", grub.DesiredTrinket, 0, TrinketCount - 1},
      {"task", grub.CurrentTask, TaskNone, TaskNone},
      {"hoe hits", g.Cave.Tiles[1][1].HitCount, 0, 1'000'000'000},
      {"gold pile", level.Items.at(2).at(2).Amount, 1, 99},
      {"collected items", level.CollectedItems, 0, 1'000'000'000},
      {"fixed light", level.LightSources.at(3).at(3), 0, 16},
  };
  for (const auto& b : bounded) {
    EXPECT_GE(b.value, b.low) << b.what;
    EXPECT_LE(b.value, b.high) << b.what;
  }
  EXPECT_FALSE(grub.DesireAssigned) << "a desire no trinket answers is chosen anew";
  EXPECT_EQ(stock.Mana, 1e9);
  EXPECT_EQ(level.MagnitudeScale, 1.0);
  EXPECT_FALSE(stock.Seeds.contains(999));
  EXPECT_FALSE(stock.Items.contains(-4));
  EXPECT_EQ(g.Messages.back(), "forged 8");

  // Play on: turns, a respawn, a season, goblins at work, a pile picked up.
  // Under the sanitizers any overflow here stops the test.
  const int turn = g.Turn;
  for (int i = 0; i < 500; ++i) g.AdvanceTurn();
  g.UpdatePlants();
  EXPECT_EQ(g.Turn, turn + 500);
  EXPECT_GE(g.LastRespawnTurn, turn);
  g.setLocation(LocationDungeon);
  g.Player.X = 2;
  g.Player.Y = 2;
  const int gold = stock.Gold;
  g.handleGetItem();
  EXPECT_GT(g.Player.Inventory.Gold, gold);
}

TEST_F(SaveForged, ADungeonLocationWithoutItsLevelIsCorrupted) {
  for (int level : {77, 101, INT_MAX}) {
    SCOPED_TRACE(level);
    Game game = SampleSaveGame();
    game.Location = LocationDungeon;
    game.CurrentLevel = level;
    // Past the dungeon's last level a level in the table is no level at all.
    if (level > MaxDungeonLevel) game.Dungeons.emplace(level, NewDungeon(30, 20, 1));
    WriteGame("lost.sav", game);
    Loaded<Game> loaded = LoadGame("lost.sav");
    EXPECT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error, "corrupted save file: the current level is missing");
  }
}

// Regression: a save made in the prompt with "./../../pwned" reopened in the
// prompt, and Enter wrote $HOME/pwned.sav.
TEST_F(SaveForged, APromptNameFromTheFileSavesInsideTheFolder) {
  Game game = SampleSaveGame();
  game.Mode = ModeSaveMenu;
  game.SaveNameInput = "./../../pwned";
  WriteGame("forged.sav", game);
  Loaded<Game> loaded = LoadGame("forged.sav");
  ASSERT_TRUE(loaded.ok()) << loaded.error;
  loaded.value->handleSaveMenuInput('\r');
  EXPECT_EQ(loaded.value->Messages.back(), "Saved as: .....pwned.sav");
  EXPECT_TRUE(fs::is_regular_file(home.SaveDir() + "/.....pwned.sav"));
  EXPECT_FALSE(fs::exists(home.Path() + "/pwned.sav"));
  EXPECT_FALSE(fs::exists(home.Path() + "/.config/pwned.sav"));
}

TEST_F(SaveForged, NamesThatCouldLeaveTheFolderAreRefused) {
  Game game = SampleSaveGame();
  for (const char* name : {"../escape", "a/b", "..\\up", "tab\there", "esc\x1b[2J",
                           "a-name-of-thirty-one-characters"}) {
    std::optional<std::string> err = game.Save(name);
    ASSERT_TRUE(err.has_value()) << name;
    EXPECT_NE(err->find("invalid save name"), std::string::npos) << *err;
  }
  EXPECT_FALSE(fs::exists(home.Path() + "/escape.sav"));
  EXPECT_EQ(game.Save("...."), std::nullopt);  // dots alone stay a plain name
  EXPECT_TRUE(fs::is_regular_file(home.SaveDir() + "/.....sav"));
}

// Regression: 525 interrupted saves left 105 temporary files (256 MB) behind.
TEST_F(SaveForged, LeftoversOfKilledSavesGoWithTheNextSave) {
  clock::SetForTests([] { return kSaveTestNow; });
  fs::create_directories(home.SaveDir());
  const std::string dir = home.SaveDir();
  auto leave = [&](const std::string& name, std::int64_t age) {
    std::ofstream(dir + "/" + name) << "half a save";
    const timespec times[2] = {{kSaveTestNow - age, 0}, {kSaveTestNow - age, 0}};
    ::utimensat(AT_FDCWD, (dir + "/" + name).c_str(), times, 0);
  };
  leave(".farm.sav.tmp-AbC123", 3600);   // a dead writer's
  leave(".other.sav.tmp-zzzzzz", 3600);  // another save's, just as dead
  leave(".farm.sav.tmp-fresh1", 5);      // may still be on its way
  leave(".farm.sav.tmp-locked", 3600);   // a live writer holds it
  leave("farm.sav.tmp-nodot1", 3600);    // not a name the game makes
  leave("notes.txt", 3600);
  const int holder = ::open((dir + "/.farm.sav.tmp-locked").c_str(), O_RDONLY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);

  Game game = SampleSaveGame();
  ASSERT_EQ(game.Save("farm"), std::nullopt);
  ::close(holder);

  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  EXPECT_EQ(names,
            (std::set<std::string>{"farm.sav", ".farm.sav.tmp-fresh1", ".farm.sav.tmp-locked",
                                   "farm.sav.tmp-nodot1", "notes.txt"}));
}

}  // namespace
}  // namespace tarnwick
