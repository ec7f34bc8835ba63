// The help window, looking, and the line of a key that does nothing where it
// is pressed, through the real program.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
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

// Pages on through the help until `text` shows; gives where, or nothing.
std::optional<ScreenPos> PageTo(Session& session, std::string_view text) {
  for (int page = 0; page < 60; ++page) {
    if (auto found = session.Find(text)) return found;
    if (!session.Press("l")) return std::nullopt;
  }
  return std::nullopt;
}

TEST(Help, ShowsHowToPlayThenTheKeysThenTheGlyphsInTheirColours) {
  Session session(TestGame());
  ASSERT_TRUE(LeaveTutorial(session));
  ASSERT_TRUE(session.Press("?"));
  ASSERT_TRUE(session.WaitForText("=== HELP ===")) << session.ScreenText();
  // What a newcomer had to guess comes first: the goal, and how goblins come.
  const auto howTo = session.Find("How to play");
  ASSERT_TRUE(howTo) << session.ScreenText();
  EXPECT_EQ(session.At(howTo->row, howTo->col).fg, 226) << "a heading";
  EXPECT_TRUE(session.Find("level 100")) << session.ScreenText();
  EXPECT_TRUE(PageTo(session, "recruited for one food each (R)")) << session.ScreenText();
  EXPECT_TRUE(PageTo(session, "Keys: Anywhere")) << session.ScreenText();
  EXPECT_TRUE(PageTo(session, "_ then < > W")) << session.ScreenText();

  // The legend's entries: the glyph, two spaces, the name.
  const auto shrine = PageTo(session, "Ω  Dragon Shrine");
  ASSERT_TRUE(shrine) << session.ScreenText();
  const Cell shrineGlyph = session.At(shrine->row, shrine->col);
  EXPECT_EQ(shrineGlyph.text, "Ω");
  EXPECT_EQ(shrineGlyph.fg, 220);
  const auto drum = PageTo(session, "Ω  The Mycelial Drum");
  ASSERT_TRUE(drum) << session.ScreenText();
  const Cell drumGlyph = session.At(drum->row, drum->col);
  EXPECT_EQ(drumGlyph.text, "Ω");
  EXPECT_EQ(drumGlyph.fg, 64);

  ASSERT_TRUE(session.Press("?"));
  EXPECT_TRUE(session.WaitForNoText("=== HELP ===")) << session.ScreenText();
  EXPECT_TRUE(session.Find(kStatusMarker));
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

// A 100-column terminal with the game saved, ready for the load list.
SessionOptions WithSave(const Game& game) {
  SessionOptions options;
  options.cols = 100;
  options.saves = {{"map.sav", testing::SaveBytesOf(game)}};
  return options;
}

// Loads the one saved game and waits for its first frame on `level`.
void LoadLevel(Session& session, int level) {
  ASSERT_TRUE(OpenLoadList(session)) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEnter));
  ASSERT_TRUE(session.WaitForText("Dungeon L" + std::to_string(level) + " | "))
      << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
}

// Level 1 drawn as a map: the shrine two cells right of the player, a lantern
// far off in the dark. Turn 99: any turn taken brings "Summer has arrived".
Game ShrineLevel() {
  rng::Seed(5);
  Game game = NewGame();
  testing::PlayOnMap(game,
                     {
                         "##############################",
                         "#.@.........................<#",
                         "##############################",
                     },
                     1);
  Dungeon& level = game.Dungeons[1];
  level.ShrineX = 4;
  level.ShrineY = 1;
  level.Items[1][20] = NewItem(ItemLantern, 1);
  game.VisitedLevels[1] = true;
  game.Turn = 99;
  game.LastRespawnTurn = 99;
  return game;
}

TEST(Look, NamesTheShrineButNotAnItemInTheDark) {
  Session session(WithSave(ShrineLevel()));
  ASSERT_NO_FATAL_FAILURE(LoadLevel(session, 1));

  ASSERT_TRUE(session.Press("x"));
  EXPECT_TRUE(session.WaitForText("Look: You, on stone")) << session.ScreenText();
  ASSERT_TRUE(session.Press("l"));
  ASSERT_TRUE(session.Press(keys::kRight));
  EXPECT_TRUE(session.WaitForText("Look: The Dragon Shrine")) << session.ScreenText();
  for (int i = 0; i < 16; ++i) ASSERT_TRUE(session.Press("l", kQuietTime / 4));
  ASSERT_TRUE(session.WaitForStill());
  EXPECT_TRUE(session.Find("Look: Stone floor, in the dark")) << session.ScreenText();
  EXPECT_FALSE(session.Find("Lantern")) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEscape));
  EXPECT_TRUE(session.WaitForNoText("Look:")) << session.ScreenText();
  EXPECT_FALSE(session.Find("Summer has arrived")) << "looking takes no turn";
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

// A corridor on level 2: a crab three cells right of the player, a natural
// light between them, the stairs up and down at the far end.
Game JumpLevel() {
  rng::Seed(5);
  Game game = NewGame();
  testing::PlayOnMap(game, {
                               "##############################",
                               "#@..........................>#",
                               "##############################",
                           });
  Dungeon& level = game.Dungeons[2];
  *level.GetTile(26, 1) = NewTile(TileStairsUp);
  *level.GetTile(28, 1) = NewTile(TileStairsDown);
  level.LightSources[1][3] = 2;
  level.Enemies.push_back(NewEnemy(EnemyCaveCrab, 4, 1));
  level.Enemies.back().WarnedPlayer = true;
  game.VisitedLevels[2] = true;
  return game;
}

TEST(Look, JumpKeysLandOnTheStairsAndTheEnemyAndTheLightIsNamed) {
  Session session(WithSave(JumpLevel()));
  ASSERT_NO_FATAL_FAILURE(LoadLevel(session, 2));

  ASSERT_TRUE(session.Press("x"));
  EXPECT_TRUE(session.Find("e i g next enemy, item, goblin")) << session.ScreenText();
  struct Jump {
    const char* key;
    const char* text;
  };
  for (const Jump& jump :
       {Jump{"<", "Look: Stairs up, in the dark"}, Jump{">", "Look: Stairs down, in the dark"},
        Jump{"e", "Look: Cave Crab: "}, Jump{"W", "Look: There is no goblin well on this level"}}) {
    ASSERT_TRUE(session.Press(jump.key));
    EXPECT_TRUE(session.Find(jump.text)) << jump.key << "\n" << session.ScreenText();
  }
  // Regression: the light showed on the map, but looking named only the floor.
  ASSERT_TRUE(session.Press("h"));
  EXPECT_TRUE(session.Find("Look: A natural light of the dungeon | on stone floor"))
      << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEscape));
  EXPECT_TRUE(session.WaitForNoText("Look:")) << session.ScreenText();
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

// Regression: the look cursor was black on colour 15 alone, so without
// colour it was sent with no attribute at all (nothing showed where it was)
// and with 8 colours it became grey on grey.
TEST(Look, TheCursorStandsOutInEveryColourMode) {
  const struct {
    const char* name;
    std::string term;
    std::vector<std::string> env;
    std::vector<std::string> args;
  } terminals[] = {
      {"256 colours", "xterm-256color", {}, {}},
      {"16 colours", "xterm-256color", {}, {"-colors", "16"}},
      {"8 colours", "xterm", {}, {}},
      {"NO_COLOR", "xterm-256color", {"NO_COLOR=1"}, {}},
      {"TERM=dumb", "dumb", {}, {}},
  };
  auto lookOf = [](const Cell& cell) {
    return std::tuple(cell.fg, cell.bg, cell.bold, cell.underline, cell.reverse);
  };
  for (const auto& terminal : terminals) {
    SCOPED_TRACE(terminal.name);
    SessionOptions options = TestGame(terminal.args);
    options.term = terminal.term;
    options.env = terminal.env;
    Session session(options);
    ASSERT_TRUE(LeaveTutorial(session));
    const auto player = session.Find("@");
    ASSERT_TRUE(player) << session.ScreenText();
    // The cursor opens on the player and steps onto the ground beside it.
    const ScreenPos spot{player->row, player->col + 1};
    const Cell before = session.At(spot.row, spot.col);
    ASSERT_TRUE(session.Press("x"));
    ASSERT_TRUE(session.Press("l"));
    ASSERT_TRUE(session.WaitForText("Look: ")) << session.ScreenText();
    const Cell cursor = session.At(spot.row, spot.col);
    EXPECT_EQ(cursor.text, before.text) << "the glyph stays under the cursor";
    EXPECT_TRUE(cursor.reverse || cursor.fg != cursor.bg) << "and readable";
    EXPECT_NE(lookOf(cursor), lookOf(before));
    for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{-1, 0}}) {
      EXPECT_NE(lookOf(cursor), lookOf(session.At(spot.row + dr, spot.col + dc)))
          << "neighbour " << dr << "," << dc << "\n"
          << session.ScreenText();
    }
    ASSERT_TRUE(session.Press(keys::kEscape));
    EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
  }
}

// A lit hall on level 2: a wild goblin wandering toward its far end, well
// out of the player's reach so that it steps on every key, and a crab and a
// rat sharing one cell.
Game WanderLevel() {
  rng::Seed(5);
  Game game = NewGame();
  testing::PlayOnMap(game, {
                               "########################################",
                               "#......................................#",
                               "#@.....................................#",
                               "#......................................#",
                               "########################################",
                           });
  Dungeon& level = game.Dungeons[2];
  level.LightSources[2][12] = 9;
  level.LightSources[2][26] = 9;
  auto goblin = NewWildGoblin(8, 2, 2, "Snig, the Wanderer");
  goblin->TargetX = 37;
  goblin->TargetY = 2;
  game.WildGoblins[2].push_back(std::move(goblin));
  level.Enemies.push_back(NewEnemy(EnemyCaveCrab, 20, 1));
  level.Enemies.push_back(NewEnemy(EnemyTunnelRat, 20, 1));
  for (Enemy& enemy : level.Enemies) enemy.WarnedPlayer = true;
  game.VisitedLevels[2] = true;
  return game;
}

// Regression: wild goblins step on every key, the look cursor's too, so its
// g landed one cell off ("Stone floor") and then found no goblin while a G
// was drawn; the cursor now follows the creature it is on.
TEST(Look, TheGoblinKeyLandsOnAWanderingWildGoblinAndKeepsNamingIt) {
  Session session(WithSave(WanderLevel()));
  ASSERT_NO_FATAL_FAILURE(LoadLevel(session, 2));
  ASSERT_TRUE(session.Press("x"));
  ASSERT_TRUE(session.Press("g"));
  EXPECT_TRUE(session.Find("Look: Snig, the Wanderer, a wild goblin")) << session.ScreenText();
  const auto first = session.Find("G");
  ASSERT_TRUE(first) << session.ScreenText();
  // Keys that move nothing of the cursor's own: the goblin walks on, the
  // cursor with it.
  for (int key = 0; key < 3; ++key) {
    ASSERT_TRUE(session.Press("z"));
    EXPECT_TRUE(session.Find("Look: Snig, the Wanderer, a wild goblin")) << session.ScreenText();
  }
  const auto later = session.Find("G");
  ASSERT_TRUE(later) << session.ScreenText();
  EXPECT_GT(later->col, first->col) << "it wandered";
  EXPECT_EQ(session.At(later->row, later->col).bg, 231) << "under the cursor";
  ASSERT_TRUE(session.Press("g"));
  EXPECT_TRUE(session.Find("Look: Snig, the Wanderer, a wild goblin")) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEscape));
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

// Regression: two enemies on one cell showed one letter, the other hidden.
TEST(Look, TwoCreaturesOnOneCellShowAsSeveralAndAreBothNamed) {
  Session session(WithSave(WanderLevel()));
  ASSERT_NO_FATAL_FAILURE(LoadLevel(session, 2));
  const auto crowd = session.Find("\u2234");
  ASSERT_TRUE(crowd) << session.ScreenText();
  EXPECT_EQ(session.At(crowd->row, crowd->col).fg, EnemyData[EnemyTunnelRat].Color)
      << "coloured as the one on top";
  ASSERT_TRUE(session.Press("x"));
  ASSERT_TRUE(session.Press("e"));
  EXPECT_TRUE(session.Find("Look: 2 here: Cave Crab and Tunnel Rat | on stone floor"))
      << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEscape));
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(SilentKeys, ACaveKeyInTheDungeonSaysSoWithoutATurn) {
  Session session(WithSave(ShrineLevel()));
  ASSERT_NO_FATAL_FAILURE(LoadLevel(session, 1));
  ASSERT_TRUE(session.Press("H"));
  EXPECT_TRUE(session.WaitForText("You can harvest only in your cave")) << session.ScreenText();
  ASSERT_TRUE(session.Press("z"));
  EXPECT_TRUE(session.WaitForText("Unknown key z: press ? for the keys")) << session.ScreenText();
  EXPECT_FALSE(session.Find("Summer has arrived")) << "no turn taken";
  // The check itself: a real turn brings the season.
  ASSERT_TRUE(session.Press("."));
  EXPECT_TRUE(session.WaitForText("Summer has arrived")) << session.ScreenText();
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

}  // namespace
}  // namespace tarnwick::e2e
