// Travel (_) and run (G) through the real program: levels drawn as maps and
// loaded from a save, so every scenario knows its way; and a climb on a
// generated level.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "harness/play.h"
#include "harness/session.h"
#include "unit/dungeon_test_map.h"
#include "unit/forged_saves.h"
#include "world/dungeon.h"
#include "world/enemy.h"
#include "world/item.h"
#include "world/random.h"

namespace tarnwick::e2e {
namespace {

// A game on level 2 drawn as `rows` ('<' and '>' are stairs), at turn `turn`.
// Turn 99 makes any turn taken visible: it brings "Summer has arrived".
Game GameOnMap(std::vector<std::string> rows, int turn = 1) {
  rng::Seed(5);
  Game game = NewGame();
  std::vector<std::pair<std::pair<int, int>, TileType>> stairs;
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    for (int x = 0; x < static_cast<int>(rows[static_cast<std::size_t>(y)].size()); ++x) {
      char& c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      if (c == '<' || c == '>') {
        stairs.push_back({{x, y}, c == '<' ? TileStairsUp : TileStairsDown});
        c = '.';
      }
    }
  }
  testing::PlayOnMap(game, rows);
  Dungeon& level = game.Dungeons[2];
  for (const auto& [cell, type] : stairs) *level.GetTile(cell.first, cell.second) = NewTile(type);
  game.VisitedLevels[2] = true;
  game.Turn = turn;
  game.LastRespawnTurn = turn;
  return game;
}

// Loads the game and waits for its first frame.
void Load(Session& session) {
  ASSERT_TRUE(OpenLoadList(session)) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEnter));
  ASSERT_TRUE(session.WaitForText("Dungeon L2 | ")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
}

SessionOptions WithSave(const Game& game) {
  SessionOptions options;
  options.cols = 100;
  options.saves = {{"map.sav", testing::SaveBytesOf(game)}};
  return options;
}

TEST(Travel, ALevelStartReachesItsStairsUp) {
  SessionOptions options;
  // Level 2 holds no enemies, so none can stand on the only way (travel stops
  // in front of one there, and this walk would never arrive).
  options.args = {"-level", "2"};
  options.cols = 100;
  Session session(options);
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
  // Warnings and things coming into sight stop the way; a few more presses go on.
  int presses = 0;
  while (!StatusLine(session).starts_with("Dungeon L2 | stairs ↑") && presses < 20) {
    ASSERT_TRUE(session.Press("_"));
    EXPECT_TRUE(session.Find("Travel to: < stairs up")) << session.ScreenText();
    ASSERT_TRUE(session.Press("<"));
    presses += 2;
  }
  EXPECT_TRUE(StatusLine(session).starts_with("Dungeon L2 | stairs ↑")) << session.ScreenText();
  ASSERT_TRUE(session.Press("<"));
  EXPECT_TRUE(session.WaitForText("You ascend to dungeon level 3")) << session.ScreenText();
}

TEST(Travel, ARunFollowsTheCorridorToItsEnd) {
  Session session(WithSave(GameOnMap({
      "##################",
      "#...##############",
      "#..@..........#..#",
      "#...#########.#..#",
      "#############.####",
      "##################",
  })));
  Load(session);
  const auto start = PlayerOnScreen(session);
  ASSERT_TRUE(start);
  ASSERT_TRUE(session.Press("G"));
  EXPECT_TRUE(session.Find("Run which way?")) << session.ScreenText();
  ASSERT_TRUE(session.Press("l"));
  // Out of the room into the corridor, then along it to where it turns down.
  auto end = PlayerOnScreen(session);
  ASSERT_TRUE(end) << session.ScreenText();
  EXPECT_EQ(end->row, start->row);
  EXPECT_EQ(end->col, start->col + 10) << session.ScreenText();
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(Travel, StopsWhenAnEnemysWarningAppears) {
  Game game = GameOnMap({
      "##############################",
      "#########.####################",
      "#@..........................<#",
      "##############################",
  });
  game.Dungeons[2].Enemies.push_back(NewEnemy(EnemyCaveCrab, 9, 1));
  const std::string warning = EnemyData[EnemyCaveCrab].GetProximityWarning(9, 1);
  Session session(WithSave(game));
  Load(session);
  const auto start = PlayerOnScreen(session);
  ASSERT_TRUE(start);
  ASSERT_TRUE(session.Press("_"));
  ASSERT_TRUE(session.Press("<"));
  ASSERT_TRUE(session.WaitForText(warning.substr(0, 40))) << session.ScreenText();
  const auto stopped = PlayerOnScreen(session);
  ASSERT_TRUE(stopped);
  // Three cells from the crab, not on the stairs.
  EXPECT_EQ(stopped->col, start->col + 6) << session.ScreenText();
  EXPECT_FALSE(StatusLine(session).starts_with("Dungeon L2 | stairs ↑"));
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(Travel, AKeyPressedDuringTravelStopsItAndIsDropped) {
  // A long winding way: up and down between the rows, the far end at the bottom right.
  std::vector<std::string> rows(1, std::string(100, '#'));
  for (int band = 0; band < 12; ++band) {
    rows.push_back("#" + std::string(98, '.') + "#");
    std::string wall(100, '#');
    wall[band % 2 == 0 ? 98 : 1] = '.';
    rows.push_back(wall);
  }
  rows.back() = std::string(100, '#');
  rows[1][1] = '@';
  // The last band is entered at its right end: the stairs wait at its left.
  rows[rows.size() - 2][1] = '<';
  // The key must land while the way is walked. On a busy machine the whole
  // way may be walked before it does and the key opens the inventory on the
  // stairs. Such a try shows nothing either way and is made anew. (Seasons
  // change on the way; they go to the messages and do not stop it.)
  for (int attempt = 0; attempt < 5; ++attempt) {
    Session session(WithSave(GameOnMap(rows)));
    Load(session);
    const auto start = PlayerOnScreen(session);
    ASSERT_TRUE(start);
    ASSERT_TRUE(session.Press("_"));
    session.Send("<");
    // A key as soon as the first step shows.
    for (int wait = 0; wait < 20000 && session.At(start->row, start->col).text == "@"; ++wait) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    session.Send("i");
    ASSERT_TRUE(session.WaitForStill());
    const bool inventory = session.Find("=== INVENTORY ===").has_value();
    if (inventory) {
      ASSERT_TRUE(session.Press(keys::kEscape));
      if (StatusLine(session).starts_with("Dungeon L2 | stairs ↑")) continue;  // came too late
    }
    EXPECT_NE(session.At(start->row, start->col).text, "@") << "the travel had begun\n"
                                                            << session.ScreenText();
    EXPECT_FALSE(inventory) << "the key stopped the way, nothing more";
    EXPECT_FALSE(StatusLine(session).starts_with("Dungeon L2 | stairs ↑")) << session.ScreenText();
    EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
    return;
  }
  FAIL() << "in five tries the key never landed while the way was walked";
}

TEST(Travel, NoWayAndAlreadyThereTakeNoTurn) {
  Session session(WithSave(GameOnMap(
      {
          "#########",
          "#>.@.#.<#",
          "#########",
      },
      99)));
  Load(session);
  ASSERT_TRUE(session.Press("_"));
  ASSERT_TRUE(session.Press("<"));
  EXPECT_TRUE(session.WaitForText("No way leads from here to the stairs up"))
      << session.ScreenText();
  EXPECT_FALSE(session.Find("Summer has arrived")) << "no turn taken";
  ASSERT_TRUE(session.Press("h"));
  ASSERT_TRUE(session.WaitForText("Summer has arrived")) << "a step at turn 99 brings summer";
  ASSERT_TRUE(session.Press("h"));
  ASSERT_TRUE(session.Press("_"));
  ASSERT_TRUE(session.Press(">"));
  EXPECT_TRUE(session.WaitForText("You are already on the stairs down")) << session.ScreenText();
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

// Stairs up at the end of a bent corridor, a few steps from the player.
const std::vector<std::string> kBentCorridor = {
    "##########", "#@.......#", "#.#####..#", "#......<.#", "##########",
};

// The player's column on the map, which starts at the screen's left edge on
// these narrow levels.
int PlayerColumn(Session& session) {
  const auto at = PlayerOnScreen(session);
  return at ? at->col : -1;
}

TEST(Travel, StopsToNameANewEnemyButNotForAnItemOrTheSeason) {
  Game game = GameOnMap(
      {
          "##############################",
          "##################...#########",
          "#@..........................<#",
          "##############################",
      },
      95);
  game.Dungeons[2].Items[2][10] = NewItem(ItemGold, 3);
  game.Dungeons[2].Enemies.push_back(NewEnemy(EnemyCaveCrab, 19, 1));
  Session session(WithSave(game));
  Load(session);
  // < away from the stairs travels to them.
  ASSERT_TRUE(session.Press("<"));
  ASSERT_TRUE(session.WaitForText("You see a Cave Crab.")) << session.ScreenText();
  EXPECT_TRUE(session.Find("Summer has arrived")) << "the season came, and the way went on";
  // Past the gold, four cells from the crab.
  EXPECT_EQ(PlayerColumn(session), 16) << session.ScreenText();
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(Travel, GoesRoundAnEnemyInSightAndStopsBeforeOneOnTheOnlyWay) {
  struct Case {
    std::vector<std::string> map;
    int stopColumn;
    std::string line;
  };
  const std::vector<Case> cases = {
      {{"##########", "#........#", "#@......<#", "#........#", "##########"}, 8, ""},
      {{"##########", "##########", "#@......<#", "##########", "##########"},
       3,
       "The way to the stairs up is blocked by a Tunnel Rat."},
  };
  for (const Case& c : cases) {
    Game game = GameOnMap(c.map);
    game.Dungeons[2].Enemies.push_back(NewEnemy(EnemyTunnelRat, 4, 2));
    game.Dungeons[2].Enemies.back().WarnedPlayer = true;  // no warning on the way
    Session session(WithSave(game));
    Load(session);
    ASSERT_TRUE(session.Press("<"));
    if (c.line.empty()) {
      EXPECT_TRUE(StatusLine(session).starts_with("Dungeon L2 | stairs ↑")) << session.ScreenText();
    } else {
      ASSERT_TRUE(session.WaitForText(c.line)) << session.ScreenText();
    }
    EXPECT_EQ(PlayerColumn(session), c.stopColumn) << session.ScreenText();
    EXPECT_FALSE(session.Find("assembly")) << "no encounter\n" << session.ScreenText();
    EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
  }
}

TEST(Travel, LessThanOffTheStairsWalksThereAndAgainClimbs) {
  Session session(WithSave(GameOnMap(kBentCorridor)));
  Load(session);
  ASSERT_TRUE(session.Press("<"));
  EXPECT_TRUE(StatusLine(session).starts_with("Dungeon L2 | stairs ↑")) << session.ScreenText();
  ASSERT_TRUE(session.Press("<"));
  EXPECT_TRUE(session.WaitForText("You ascend to dungeon level 3")) << session.ScreenText();
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(Travel, TheLookCursorChoosesTheSpotAndEnterGoesThere) {
  Session session(WithSave(GameOnMap(kBentCorridor)));
  Load(session);
  const auto start = PlayerOnScreen(session);
  ASSERT_TRUE(start);
  ASSERT_TRUE(session.Press("_"));
  ASSERT_TRUE(session.Press("."));
  EXPECT_TRUE(session.Find("Travel to: You, on stone")) << session.ScreenText();
  EXPECT_TRUE(session.Find("x cancels)")) << session.ScreenText();
  for (const char* key : {"j", "j", "l", "l", "l"}) ASSERT_TRUE(session.Press(key));
  ASSERT_TRUE(session.Press(keys::kEnter));
  EXPECT_FALSE(session.Find("Travel to:")) << session.ScreenText();
  const auto end = PlayerOnScreen(session);
  ASSERT_TRUE(end) << session.ScreenText();
  EXPECT_EQ(end->row, start->row + 2) << session.ScreenText();
  EXPECT_EQ(end->col, start->col + 3) << session.ScreenText();
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

// The glyph the map draws for a creature as a "You see" line names it.
std::string GlyphNamed(const std::string& name) {
  if (name == "a wild goblin") return "G";
  for (int kind = 0; kind < EnemyTypeCount; ++kind) {
    const EnemyInfo& info = EnemyData[kind];
    if (name == info.Name || name == "a " + info.Name || name == "an " + info.Name) {
      return std::string(1, static_cast<char>(info.Rune));
    }
  }
  return "?" + name;
}

// The creatures a line "You see a Cave Crab, a Tunnel Rat and a wild goblin." names.
std::vector<std::string> NamedIn(std::string line) {
  line = line.substr(std::string("You see ").size());
  if (line.ends_with(".")) line.pop_back();
  std::vector<std::string> names;
  for (std::size_t at = 0; at <= line.size();) {
    const std::size_t comma = line.find(", ", at);
    const std::size_t andWord = line.find(" and ", at);
    const std::size_t end = std::min(comma, andWord);
    names.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + (end == comma ? 2 : 5);
  }
  return names;
}

// The newest message: the lowest row of the screen with text on it.
std::string NewestLine(Session& session, int rows) {
  for (int row = rows - 1; row >= 0; --row) {
    const std::string text = session.Row(row);
    if (text.find_first_not_of(' ') != std::string::npos) return text;
  }
  return "";
}

// Regression: a wild goblin stepped between the frame in which travel
// sighted it and the frame showing the stop, so "You see a wild goblin."
// named a goblin drawn nowhere on the screen.
TEST(Travel, EverySightingStopDrawsWhatItNames) {
  struct Case {
    const char* seed;
    int rows;
    int cols;
  };
  const Case cases[] = {{"3", 24, 80}, {"10", 30, 100}, {"21", 24, 80}, {"57", 40, 120}};
  int sightings = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "seed " << c.seed << ", " << c.cols << "x" << c.rows);
    SessionOptions options;
    options.args = {"-seed", c.seed, "-level", "12"};
    options.rows = c.rows;
    options.cols = c.cols;
    Session session(options);
    ASSERT_TRUE(session.WaitForText("Dungeon L12 | ")) << session.ScreenText();
    ASSERT_TRUE(session.WaitForStill());
    std::string before;
    for (int press = 0; press < 16; ++press) {
      ASSERT_TRUE(session.Press("<"));
      const std::string line = NewestLine(session, c.rows);
      // Only a line this press added: an older one may name what has gone.
      const bool added = line != before;
      before = line;
      if (!added || !line.starts_with("You see ")) continue;
      ++sightings;
      std::string map;
      for (int row = 0; row < StatusRow(session); ++row) map += session.Row(row) + "\n";
      for (const std::string& name : NamedIn(line)) {
        const bool drawn = map.find(GlyphNamed(name)) != std::string::npos ||
                           map.find("\u2234") != std::string::npos;
        EXPECT_TRUE(drawn) << name << " named but not drawn\n" << session.ScreenText();
      }
    }
    EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
  }
  EXPECT_GT(sightings, 0) << "the climbs met something to name";
}

}  // namespace
}  // namespace tarnwick::e2e
