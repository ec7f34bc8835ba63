// The help window, its key table against the README's, looking with x, and
// the line a play key gives where it does nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dungeon_test_map.h"
#include "game/game.h"
#include "game/options.h"
#include "game/view/help.h"
#include "game/view/key_table.h"
#include "game/view/text_columns.h"
#include "seeded_game.h"
#include "ui/screen.h"
#include "world/dungeon.h"
#include "world/enemy.h"
#include "world/item.h"
#include "world/plant.h"

namespace tarnwick {
namespace {

// Checks the words the player gets when asking for help: the README's key table against KeyTable,
// the lines of the help window, the description of a cell under the look cursor and the reply to a
// key that does nothing. The first tests read text only. The Looking fixture puts the player at
// the left end of a corridor and works through HandleInput, as key presses would: x opens the look
// cursor, other keys move it, describeLookCell reads the cell under it and x closes it. Several
// tests keep the value of Turn, because help and looking must not cost one.
std::vector<std::string> splitRow(const std::string& line) {
  // "| a | b | c |" -> {"a", "b", "c"}
  std::vector<std::string> cells;
  // Starts past the leading bar.
  std::size_t at = 1;
  while (at < line.size()) {
    // Looks for a blank and a bar together, so a bar inside a cell with no blank before it doesn't
    // split the cell. In "| a | b |" the first match is at 3, the cell is " a" and the search goes
    // on at 5.
    const std::size_t bar = line.find(" |", at);
    if (bar == std::string::npos) break;
    std::string cell = line.substr(at, bar - at);
    // The blank after the bar is still on the front of the cell; the one before the next bar was
    // never taken.
    if (!cell.empty() && cell.front() == ' ') cell.erase(0, 1);
    cells.push_back(cell);
    at = bar + 2;
  }
  return cells;
}

// Guards against the README's key table and the in-game help drifting apart.
TEST(KeyTable, TheReadmeListsTheSameKeysWithTheSameWords) {
  std::ifstream readme(std::filesystem::path(TARNWICK_SOURCE_DIR) / "README.md");
  ASSERT_TRUE(readme) << "README.md not found";
  std::vector<std::vector<std::string>> rows;
  std::string line;
  bool inTable = false;
  while (std::getline(readme, line)) {
    // Only the table under this exact heading is read. If the heading changes, no rows are
    // collected and the size check below fails.
    if (line == "| Key | Where | What it does |") {
      inTable = true;
      std::getline(readme, line);  // the |---| row
      continue;
    }
    if (!inTable) continue;
    // The first line without a leading bar ends the table, so later tables in the README are not
    // mixed in.
    if (!line.starts_with("|")) break;
    rows.push_back(splitRow(line));
  }
  const auto& table = KeyTable();
  // Has to stop the test on a mismatch, because the loop uses one index for both lists.
  ASSERT_EQ(rows.size(), table.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const KeyHelpRow& row = table[i];
    EXPECT_EQ(rows[i], (std::vector<std::string>{std::string(row.keys), std::string(row.where),
                                                 std::string(row.text)}))
        << "row " << i;
  }
}

TEST(HelpLines, KeysInEveryGroupThenEveryGlyphInItsColour) {
  const std::vector<view::HelpLine> lines = view::HelpLines(76);
  // The text may be any part of a line, but glyph and colour must match exactly. Headings have
  // neither, so they are looked up with 0 and 0.
  auto has = [&](const std::string& text, char32_t glyph, int color) {
    for (const auto& line : lines) {
      if (line.text.find(text) != std::string::npos && line.glyph == glyph &&
          line.glyphColor == color) {
        return true;
      }
    }
    return false;
  };
  for (const char* heading : {"Keys: Anywhere", "Keys: In the cave", "Keys: In the dungeon",
                              "Keys: In menus", "Map: enemies"}) {
    EXPECT_TRUE(has(heading, 0, 0)) << heading;
  }
  EXPECT_TRUE(has("Dragon Shrine", U'\u03A9', 220));
  EXPECT_TRUE(has("The Mycelial Drum (needs 1 goblin)", ItemData[ItemMycelialDrum].Rune, 64));
  EXPECT_TRUE(has("Drifting Spore-Cloud", U'*', 141));
  EXPECT_TRUE(has("geothermal vent", U'\u2248', 208));
  // Measured with ColumnsOf, since size() would count the bytes of the text.
  for (const auto& line : lines) EXPECT_LE(view::ColumnsOf(line.text), 76) << line.text;
}

// The help names command-line options; each must be one the game takes.
TEST(HelpLines, TheOptionsItNamesAreTakenByTheGame) {
  std::string text;
  // The blank keeps the last word of one line from running into the first of the next.
  for (const auto& line : view::HelpLines(76)) text += line.text + " ";
  // Each option is searched for by name alone and then parsed together with a sample value.
  const std::vector<std::vector<std::string>> named = {{"-colors", "none"}, {"-seed", "4127"}};
  for (const auto& args : named) {
    EXPECT_NE(text.find(args[0]), std::string::npos) << args[0];
    EXPECT_FALSE(ParseOptions(args).error.has_value()) << args[0];
  }
  EXPECT_NE(text.find("Records"), std::string::npos);
}

class Looking : public testing::SeededGame {
 protected:
  Looking() : SeededGame(3) {}
  void SetUp() override {
    SeededGame::SetUp();
    // The only open row is y = 1, with the player at x = 1 and floor up to x = 18. The tests below
    // count their key presses from there.
    testing::PlayOnMap(game, {
                                 "####################",
                                 "#@.................#",
                                 "####################",
                             });
    // Leaves the log empty, so that a test can tell whether its own keys wrote anything.
    game.Messages.clear();
  }
  // The cursor opens on the player at x = 1, so column x takes x - 1 presses of l: two for column
  // 3. The text must be read before the second x closes the cursor.
  std::string lookAt(int x) {
    game.HandleInput(U'x');
    for (int i = 1; i < x; ++i) game.HandleInput(U'l');
    std::string text = game.describeLookCell();
    game.HandleInput(U'x');
    return text;
  }
};

TEST_F(Looking, NamesWhatIsLitAndNothingThatIsDark) {
  Dungeon& level = game.getDungeon(game.CurrentLevel);
  // Grids are indexed by row and then column, while NewEnemy and NewGoblin take x first.
  level.Items[1][3] = NewItem(ItemGold, 12);
  level.Items[1][15] = NewItem(ItemLantern, 1);
  level.Enemies.push_back(NewEnemy(EnemyGloomBat, 4, 1));
  const int turn = game.Turn;
  EXPECT_EQ(lookAt(3), "Gold (12): Precious metal coins | on stone floor");
  EXPECT_TRUE(lookAt(4).starts_with("Gloom-Bat: A colony of ceiling-dwellers"));
  // Regression guard: the lantern lies beyond the light and must stay unnamed.
  EXPECT_EQ(lookAt(15), "Stone floor, in the dark");
  EXPECT_TRUE(lookAt(1).starts_with("You, on stone"));
  EXPECT_EQ(game.Turn, turn);
  EXPECT_TRUE(game.Messages.empty()) << "looking adds nothing to the log";
  EXPECT_FALSE(game.play.look.active);
}

TEST_F(Looking, JumpKeysStepThroughWhatIsInSightNearestFirst) {
  Dungeon& level = game.getDungeon(game.CurrentLevel);
  level.Enemies.push_back(NewEnemy(EnemyGloomBat, 5, 1));
  level.Enemies.push_back(NewEnemy(EnemyCaveCrab, 3, 1));
  level.Enemies.push_back(NewEnemy(EnemyTunnelRat, 16, 1));  // in the dark
  level.Items[1][4] = NewItem(ItemGold, 2);
  // Clears the level's own wild goblins, so that g can only jump to the one added next.
  game.WildGoblins[game.CurrentLevel].clear();
  game.WildGoblins[game.CurrentLevel].push_back(NewGoblin(2, 1, "Snig"));
  struct Step {
    char key;
    int x;
    std::string note;
  };
  // All steps share one look, so each starts where the last one ended. The first e goes to the
  // crab at 3, the next to the bat at 5, and the third wraps round to 3, as the rat at 16 is out
  // of sight. A jump with nothing to find leaves the cursor in place and sets a note, which the
  // next move clears.
  const std::vector<Step> steps = {
      {'e', 3, ""},
      {'e', 5, ""},
      {'e', 3, ""},
      {'i', 4, ""},
      {'g', 2, ""},
      {'<', 2, "There are no stairs up on this level"},
      {'W', 2, "There is no goblin well on this level"},
      {'l', 3, ""},
  };
  game.HandleInput(U'x');
  for (const Step& step : steps) {
    // Goes through unsigned char, so that a char with its high bit set can't be sign-extended into
    // a different code point.
    game.HandleInput(static_cast<unsigned char>(step.key));
    EXPECT_EQ(game.play.look.x, step.x) << step.key;
    EXPECT_EQ(game.play.look.note, step.note) << step.key;
  }
  game.HandleInput(U'x');
  EXPECT_FALSE(game.play.look.active);
}

TEST_F(Looking, TravelFromTheCursorGoesToTheCellUnderIt) {
  const int turn = game.Turn;
  // Five presses of l bring the cursor from x = 1 to x = 6, and return starts the journey. Closing
  // the cursor doesn't move the player; the steps that follow do, at one turn a cell.
  for (const char key : std::string("_.lllll\r")) game.HandleInput(static_cast<unsigned char>(key));
  EXPECT_FALSE(game.play.look.active);
  while (game.travelling()) game.stepTravel();
  EXPECT_EQ(game.Player.X, 6);
  EXPECT_EQ(game.Turn - turn, 5);
  for (const char key : std::string("_x\r")) game.HandleInput(static_cast<unsigned char>(key));
  EXPECT_EQ(game.Messages.back(), "You are already there");
}

TEST_F(Looking, GrowingPlantsAndEggsSayHowManySecondsRemain) {
  game.Location = LocationCave;
  game.Mode = ModeCave;
  game.Player.X = game.Cave.Width / 2;
  game.Player.Y = game.Cave.Height / 2;
  const int x = game.Player.X + 1;
  const int y = game.Player.Y;
  *game.Cave.GetTile(x, y) = NewTile(TileDirt);
  // The plant has to start out unwatered for the first description to hold.
  game.Cave.Irrigation.clear();
  ASSERT_TRUE(game.Cave.PlantSeed(x, y, PlantMushroom, now));
  game.HandleInput(U'x');
  game.HandleInput(U'l');
  EXPECT_EQ(game.describeLookCell(), "Thirsty Cave Mushroom on dirt, grows once watered");
  game.Cave.WaterPlant(x, y, now);
  now += 5;
  game.Season = SeasonSummer;  // the pace of the clock: 20 s for a mushroom
  // Counts the five seconds at summer's pace, leaving 15 of 20, before the season is changed.
  game.UpdatePlants();
  EXPECT_EQ(game.describeLookCell(), "Growing Cave Mushroom on dirt, grown in about 15 s");
  // Only the part still to grow is stretched: 15 s times 1.5 is 22.5, shown as 23.
  game.Season = SeasonWinter;  // half as slow again
  EXPECT_EQ(game.describeLookCell(), "Growing Cave Mushroom on dirt, grown in about 23 s");

  // Takes the plant away, so that the same cell can be described as a nest.
  game.Cave.Tiles[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)].Plant.reset();
  GoblinNest& nest = game.Cave.GoblinNests[y][x];
  nest.HasEgg = true;
  // Laid 15 s ago with 45 s still to go, which makes a hatching time of 60 s.
  nest.EggPlacedAt = now - 15;
  EXPECT_TRUE(game.describeLookCell().starts_with(
      "A goblin nest with an egg, ready to hatch in about 45 s | on dirt"))
      << game.describeLookCell();
}

TEST_F(Looking, HelpAndLookTakeNoTurnAndLeaveThePlayerWhereTheyStand) {
  const int turn = game.Turn;
  // The first four letters between the question marks and x belong to the help window, the later
  // ones to the look cursor. If either let a movement key through, the player or the turn count
  // could change.
  for (const char key : std::string("?jjl?x") + "hhjk\x1b") game.HandleInput(key);
  EXPECT_EQ(game.Turn, turn);
  EXPECT_EQ(game.Player.X, 1);
  EXPECT_FALSE(game.play.help.open);
  EXPECT_FALSE(game.play.look.active);
}

TEST_F(Looking, AKeyThatDoesNothingHereSaysWhy) {
  struct Case {
    Location where;
    char key;
    std::string line;
  };
  const std::vector<Case> cases = {
      {LocationDungeon, 'H', "You can harvest only in your cave"},
      {LocationDungeon, 'T', "You can terraform only in your cave"},
      {LocationCave, 'g', "You can pick things up only in the dungeon"},
      {LocationCave, 'W', "Your cave has no goblin well yet: use one in the dungeon first"},
      {LocationCave, 'z', "Unknown key z: press ? for the keys"},
      {LocationDungeon, '9', "Unknown key 9: press ? for the keys"},
  };
  for (const Case& c : cases) {
    // Location and Mode are changed together, since a reply depends on where the player is and
    // keys are read according to the mode.
    game.Location = c.where;
    game.Mode = c.where == LocationCave ? ModeCave : ModeDungeon;
    game.Player.X = 1;
    game.Player.Y = 1;
    game.Messages.clear();
    const int turn = game.Turn;
    game.HandleInput(static_cast<unsigned char>(c.key));
    EXPECT_EQ(game.Turn, turn) << c.key;
    // Exactly one line is expected, and back() on an empty list would be undefined, so the test
    // stops here if there is none.
    ASSERT_EQ(game.Messages.size(), 1U) << c.key;
    EXPECT_EQ(game.Messages.back(), c.line);
  }
  // Walking into a wall stays silent.
  game.Location = LocationDungeon;
  game.Mode = ModeDungeon;
  game.Messages.clear();
  game.HandleInput(U'k');
  EXPECT_TRUE(game.Messages.empty());
}

TEST_F(Looking, TheHelpWindowPagesAndShowsGlyphsInTheirColours) {
  auto screen = Screen::ForTesting(80, 24, 0);
  game.HandleInput(U'?');
  std::string seen;
  bool shrineInColour = false;
  // The test doesn't know which page lists the shrine, so it searches each frame it draws before l
  // turns the page.
  for (int page = 0; page < 40; ++page) {
    screen->Clear();
    game.Render(*screen);
    const CellGrid& frame = screen->Frame();
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x + 2 < 80; ++x) {
        if (frame.At(x, y).ch == U'\u03A9' && frame.At(x, y).fg == 220 &&
            frame.At(x + 3, y).ch == U'D') {
          shrineInColour = true;
        }
      }
    }
    game.HandleInput(U'l');
  }
  EXPECT_TRUE(shrineInColour);
  // Escape must close the window from whatever page the loop ended on.
  game.HandleInput(U'\x1b');
  EXPECT_FALSE(game.play.help.open);
}

}  // namespace
}  // namespace tarnwick
