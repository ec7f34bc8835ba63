// Explore (o) through the real program, on a level drawn as a map and loaded
// from a save: it uncovers the level, takes what lies in reach, leaves what
// the colony cannot haul, and says why at every stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/save/save.h"
#include "harness/play.h"
#include "harness/session.h"
#include "unit/dungeon_test_map.h"
#include "unit/forged_saves.h"
#include "world/enemy.h"
#include "world/item.h"
#include "world/random.h"
#include "world/trinket.h"

namespace tarnwick::e2e {
namespace {

// Three dead ends far apart, a room walled off from them, and a nook where a
// rat waits beside the first corridor.
Game DeadEnds() {
  rng::Seed(5);
  Game game = NewGame();
  std::vector<std::string> rows = {
      "############################################",
      "#@.........................................#",
      "#.##################.#######################",
  };
  for (int row = 0; row < 7; ++row) rows.push_back("#.##########################################");
  rows.push_back("#.............................##.....#######");
  rows.push_back("###############.################.....#######");
  rows.push_back("###############.############################");
  rows.push_back("############################################");
  testing::PlayOnMap(game, rows);
  Dungeon& level = game.Dungeons[2];
  level.Items[1][42] = NewItem(ItemGold, 3);
  level.Items[12][15] = NewItem(ItemSticks, 4);
  level.Trinkets[10][29] = Trinket{TrinketAmber};
  level.Items[10][10] = NewItem(ItemChorusBell, 1);  // needs three goblins
  level.Items[11][34] = NewItem(ItemGold, 9);        // walled off
  level.Enemies.push_back(NewEnemy(EnemyTunnelRat, 20, 2));
  game.VisitedLevels[2] = true;
  return game;
}

std::string NewestLine(Session& session, int rows) {
  for (int row = rows - 1; row >= 0; --row) {
    const std::string text = session.Row(row);
    if (text.find_first_not_of(' ') != std::string::npos) return text;
  }
  return "";
}

// The game the quit key saved.
Game Autosaved(Session& session) {
  std::ifstream file(session.Home().SaveDir() / "autosave.sav", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  Loaded<Game> loaded = GameFromSaveBytes(bytes);
  EXPECT_TRUE(loaded.value.has_value()) << "the autosave loads";
  return loaded.value ? std::move(*loaded.value) : Game{};
}

TEST(Explore, UncoversTheLevelTakesWhatLiesInReachAndSaysWhyAtEveryStop) {
  SessionOptions options;
  options.cols = 100;
  options.saves = {{"map.sav", testing::SaveBytesOf(DeadEnds())}};
  Session session(options);
  ASSERT_TRUE(OpenLoadList(session)) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEnter));
  ASSERT_TRUE(session.WaitForText("Dungeon L2 | ")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
  EXPECT_TRUE(session.Find("o:explore")) << "the hint names the key\n" << session.ScreenText();

  std::vector<std::string> stops;
  while (stops.size() < 12 && (stops.empty() || stops.back() != "Explored. < to the stairs up.")) {
    ASSERT_TRUE(session.Press("o"));
    stops.push_back(NewestLine(session, options.rows));
    if (stops.size() > 1) {
      EXPECT_NE(stops.back(), stops[stops.size() - 2]) << "a stop with no line of its own\n"
                                                       << session.ScreenText();
    }
  }
  ASSERT_EQ(stops.back(), "Explored. < to the stairs up.") << session.ScreenText();
  // The rat in its nook is heard before it is seen: its warning is the stop's line.
  const std::string warning = EnemyData[EnemyTunnelRat].GetProximityWarning(20, 2);
  EXPECT_NE(std::find(stops.begin(), stops.end(), warning), stops.end())
      << ::testing::PrintToString(stops);
  const auto quit = Quit(session);
  ASSERT_TRUE(quit);
  EXPECT_EQ(quit->code, 0);

  Game saved = Autosaved(session);
  Dungeon& level = saved.Dungeons[2];
  EXPECT_EQ(level.GetItem(42, 1), nullptr) << "taken at the end of the first corridor";
  EXPECT_EQ(level.GetItem(15, 12), nullptr) << "taken in the far dead end";
  EXPECT_EQ(level.GetTrinket(29, 10), nullptr) << "taken at the end of the second";
  EXPECT_NE(level.GetItem(34, 11), nullptr) << "walled off, out of reach";
  EXPECT_NE(level.GetItem(10, 10), nullptr) << "too heavy for a colony of none";
  int leftLines = 0;
  for (const std::string& line : saved.MessageLog) {
    leftLines += line.starts_with("The Chorus Bell left where it lies: 3 more goblins");
  }
  EXPECT_EQ(leftLines, 1) << "left behind once, and not gone back to";
  EXPECT_EQ(saved.Player.Inventory.Gold, 3);
  EXPECT_EQ(saved.Player.Inventory.ItemCount(ItemSticks), 4);
}

TEST(Explore, InTheCaveThereIsNothingToExplore) {
  Session session(TestGame());
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  ASSERT_TRUE(session.Press("o"));
  EXPECT_TRUE(session.WaitForText("You can explore only in the dungeon")) << session.ScreenText();
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

}  // namespace
}  // namespace tarnwick::e2e
