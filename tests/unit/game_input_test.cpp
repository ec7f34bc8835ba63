// The play keys of the cave and the dungeon, on small hand-drawn maps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "world/clock.h"
#include "world/dungeon.h"

namespace tarnwick {
namespace {

// Sends single keys to handleCaveInput on maps drawn as text and checks what each did to position,
// turn count, mode, message log and tiles. The fixture pins the clock to kNow and starts with a
// new player in cave mode; a test then draws its cave, and a dungeon level if it needs one, before
// sending keys. Keys that must do nothing are judged by comparing a Snapshot from before with one
// from after, and expectOnlyLine allows for exactly one added message. Both kinds of map place the
// same player, so the one drawn last decides where the player stands.
constexpr std::int64_t kNow = 1'700'000'000;

// '#' wall, '.' stone, 'd' dirt, '~' water, '<' stairs up, '>' stairs down,
// 'S' stone with a water spring, '@' the player on stone.
template <class Grid>
void drawMap(Grid& grid, const std::vector<std::string>& rows, Player& player) {
  // The width comes from the first row alone and the loops read every row up to it, so there must
  // be at least one row and none shorter than the first. The rows "@~#" and "..." give a grid 3
  // wide and 2 high.
  grid.Height = static_cast<int>(rows.size());
  grid.Width = static_cast<int>(rows.front().size());
  // Replaces rows from an earlier map with empty ones, so that the push_back below fills each row
  // from x = 0.
  grid.Tiles.assign(rows.size(), {});
  for (int y = 0; y < grid.Height; ++y) {
    for (int x = 0; x < grid.Width; ++x) {
      // Stone is the fallback: '.', 'S', '@' and any character the switch does not know all end up
      // as stone.
      TileType type = TileStone;
      switch (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) {
        case '#':
          type = TileWall;
          break;
        case 'd':
          type = TileDirt;
          break;
        case '~':
          type = TileWater;
          break;
        case '<':
          type = TileStairsUp;
          break;
        case '>':
          type = TileStairsDown;
          break;
        case '@':
          // A map without '@' leaves the player where it was, and with several the last one in
          // reading order counts.
          player.X = x;
          player.Y = y;
          break;
        default:
          break;
      }
      grid.Tiles[static_cast<std::size_t>(y)].push_back(NewTile(type));
    }
  }
}

class CaveInput : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixed clock outlives the fixture object, so TearDown has to take it away again before
    // another test runs.
    clock::SetForTests([] { return kNow; });
    game.Mode = ModeCave;
    game.Player = NewPlayer(0, 0);
  }
  void TearDown() override { clock::SetForTests(nullptr); }

  // A spring is not a tile type but a mark kept beside the tiles. drawMap has already made 'S'
  // plain stone, and this second pass marks the same cells in WaterSprings. Marks from an earlier
  // map are not removed.
  void caveMap(const std::vector<std::string>& rows) {
    drawMap(game.Cave, rows, game.Player);
    for (int y = 0; y < game.Cave.Height; ++y) {
      for (int x = 0; x < game.Cave.Width; ++x) {
        if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == 'S') {
          game.Cave.WaterSprings[y][x] = true;
        }
      }
    }
  }

  // Puts the player on level 1 by setting location, level and mode directly rather than through
  // setLocation, so no full clear is requested on the way. The cave stays as it was, which lets a
  // test hold a different map in each place.
  void dungeonMap(const std::vector<std::string>& rows) {
    Dungeon level;
    level.Level = 1;
    drawMap(level, rows, game.Player);
    game.Dungeons[1] = std::move(level);
    game.Location = LocationDungeon;
    game.CurrentLevel = 1;
    game.Mode = ModeDungeon;
  }

  // What a silent key must leave untouched.
  struct Snapshot {
    int x, y, turn, water, food;
    GameMode mode;
    bool running;
    std::vector<std::string> log;
    std::string saveName;
    // Holds the cave's tiles only, so a change to a dungeon tile does not show in a comparison.
    std::vector<int> tiles;
    // The defaulted comparison takes in every field, so a field added here is checked by all users
    // of Snapshot once snapshot() fills it.
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot snapshot() {
    // Values go to the fields by position, and the first five are all int, so a swapped pair would
    // still compile. Keep this order equal to the one in the struct.
    Snapshot s{game.Player.X,
               game.Player.Y,
               game.Turn,
               game.Player.Inventory.Water,
               game.Player.Inventory.Food,
               game.Mode,
               game.Running,
               game.MessageLog,
               game.SaveNameInput,
               {}};
    for (const auto& row : game.Cave.Tiles) {
      // Packs type and hit count into one number: type 2 with 3 hits gives 203. Different tiles
      // stay distinct as long as hit counts are below 100, and digging stone converts it at the
      // fifth hit.
      for (const auto& tile : row) s.tiles.push_back(tile.Type * 100 + tile.HitCount);
    }
    return s;
  }

  // Nothing changed but one line added that says why.
  void expectOnlyLine(const Snapshot& before, const std::string& line) {
    Snapshot after = snapshot();
    // ASSERT leaves this helper at once, so back() and pop_back() below never meet an empty log.
    // The calling test itself carries on.
    ASSERT_EQ(after.log.size(), before.log.size() + 1) << line;
    EXPECT_EQ(after.log.back(), line);
    // With the new line taken off, the whole log must match the old one, so rewriting or dropping
    // an earlier line fails too.
    after.log.pop_back();
    EXPECT_EQ(after, before) << line;
  }

  Game game;
};

TEST_F(CaveInput, StepsByTheLettersAndTakeATurnEach) {
  caveMap({
      "#####",
      "#...#",
      "#.@.#",
      "#...#",
      "#####",
  });
  const struct {
    char32_t key;
    int x, y;
  } cases[] = {{U'h', 1, 2}, {U'j', 2, 3}, {U'k', 2, 1}, {U'l', 3, 2}};
  for (const auto& c : cases) {
    // Every case starts again from the centre, so the results do not build on each other. From (2,
    // 2), 'h' leads to (1, 2) and 'j' to (2, 3), as y grows downwards.
    game.Player.X = 2;
    game.Player.Y = 2;
    const int turn = game.Turn;
    game.handleCaveInput(c.key);
    EXPECT_EQ(game.Player.X, c.x) << static_cast<char>(c.key);
    EXPECT_EQ(game.Player.Y, c.y) << static_cast<char>(c.key);
    EXPECT_EQ(game.Turn, turn + 1) << static_cast<char>(c.key);
  }
  EXPECT_TRUE(game.MessageLog.empty());
}

TEST_F(CaveInput, WallsAndTheGridEdgeBlockSilently) {
  caveMap({
      "@~#",
      "...",
  });
  game.Player.X = 1;  // on the water: water is walkable
  game.Player.Y = 0;
  game.handleCaveInput(U'h');
  EXPECT_EQ(game.Player.X, 0);
  EXPECT_EQ(game.Turn, 1);

  // From (0, 0) these keys aim at x = -1 and y = -1. Turn is part of the snapshot, so a blocked
  // step must not cost a turn either.
  for (char32_t key : {U'h', U'k'}) {  // off the grid
    const Snapshot before = snapshot();
    game.handleCaveInput(key);
    EXPECT_EQ(snapshot(), before) << static_cast<char>(key);
  }
  game.Player.X = 1;
  const Snapshot before = snapshot();
  game.handleCaveInput(U'l');  // into the wall
  EXPECT_EQ(snapshot(), before);
}

TEST_F(CaveInput, WaitTakesATurn) {
  caveMap({"@"});
  game.handleCaveInput(U'.');
  EXPECT_EQ(game.Turn, 1);
}

TEST_F(CaveInput, TerraformReportsEveryHitAndTakesATurnOnlyOnAChange) {
  caveMap({"#@<"});
  std::vector<std::string> expected;
  // Stone takes five hits. The first four report 1/5 to 4/5 and leave Turn at 0; the fifth changes
  // the tile and so takes the turn.
  for (int hit = 1; hit <= 4; ++hit) {
    game.handleCaveInput(U'T');
    expected.push_back("Hit " + std::to_string(hit) + "/5 to convert to dirt");
    EXPECT_EQ(game.Turn, 0);
  }
  game.handleCaveInput(U'T');
  expected.emplace_back("Converted rock to dirt!");
  // Comparing the whole log shows that each hit adds one line and nothing else.
  EXPECT_EQ(game.MessageLog, expected);
  EXPECT_EQ(game.Turn, 1);
  EXPECT_EQ(game.Cave.Tiles[0][1].Type, TileDirt);

  game.Player.X = 2;  // the stairs cannot be dug
  game.handleCaveInput(U'T');
  EXPECT_EQ(game.MessageLog.back(), "Cannot terraform this tile");
  EXPECT_EQ(game.Turn, 1);
}

TEST_F(CaveInput, EatingNeedsFoodAndTakesNoTurn) {
  caveMap({"@"});
  // Any time other than kNow serves here: the refused meal must leave it alone, and the real one
  // must replace it with the pinned clock's time.
  game.Player.LastAteTime = 5;
  game.handleCaveInput(U'f');
  EXPECT_EQ(game.MessageLog.back(), "No food to eat! Harvest edible crops");
  EXPECT_EQ(game.Player.LastAteTime, 5);

  game.Player.Inventory.Food = 2;
  game.handleCaveInput(U'f');
  EXPECT_EQ(game.MessageLog.back(), "You eat some food.");
  EXPECT_EQ(game.Player.Inventory.Food, 1);
  EXPECT_EQ(game.Player.LastAteTime, kNow);
  EXPECT_EQ(game.Turn, 0);
}

TEST_F(CaveInput, RefillOnlyAtASpringAndNeverLowersTheWater) {
  caveMap({"@S"});
  game.handleCaveInput(U'r');
  EXPECT_EQ(game.MessageLog.back(), "No water spring here");
  EXPECT_EQ(game.Player.Inventory.Water, 999);

  // Regression: a refill took a new game's 999 down to 99.
  game.Player.X = 1;
  // A refill gives the larger of the present amount and 99, so 40 becomes 99 while 999 stays, and
  // the message is the same even when nothing was gained. Only the first entry names its type and
  // the bare braces take theirs from it, so one entry has to keep std::pair.
  for (const auto& [before, after] : {std::pair{999, 999}, {99, 99}, {40, 99}, {0, 99}}) {
    game.Player.Inventory.Water = before;
    game.handleCaveInput(U'r');
    EXPECT_EQ(game.MessageLog.back(), "Refilled water from spring!");
    EXPECT_EQ(game.Player.Inventory.Water, after) << before;
  }
  EXPECT_EQ(game.Turn, 0);
}

TEST_F(CaveInput, WellMenuOpensOnlyOnTheDiscoveredWell) {
  caveMap({"@.."});
  game.Cave.WellX = 1;
  game.Cave.WellY = 0;
  // Both start away from zero, so that the opening at the end can show which of them is reset.
  game.WellMenuCursor = 3;
  game.WellMenuPageIndex = 2;

  // Standing on the well rules out position as the reason for the refusal, which leaves only the
  // missing discovery.
  game.Player.X = 1;  // on the well, not discovered yet
  Snapshot before = snapshot();
  game.handleCaveInput(U'W');
  expectOnlyLine(before, "Your cave has no goblin well yet: use one in the dungeon first");

  game.WellDiscovered = true;
  game.Player.X = 2;  // one cell away
  before = snapshot();
  game.handleCaveInput(U'W');
  expectOnlyLine(before, "You must stand on the Goblin Well to use it");

  game.Player.X = 1;
  game.handleCaveInput(U'W');
  EXPECT_EQ(game.Mode, ModeWellMenu);
  EXPECT_EQ(game.WellMenuCursor, 0);
  EXPECT_EQ(game.WellMenuPageIndex, 2);  // the page stays where it was
  EXPECT_EQ(game.MessageLog.back(), "Goblin Well: Choose destination");
}

TEST_F(CaveInput, MenusAndPromptsOpenWithoutATurn) {
  caveMap({"@"});
  const struct {
    char32_t key;
    GameMode mode;
    const char* message;  // nullptr: none
  } cases[] = {
      {U'p', ModePlanting, "Select plant type or ESC to cancel"},
      {U'b', ModeInstall, nullptr},
      {U'i', ModeInventory, nullptr},
      {U'L', ModeMessageLog, nullptr},
      {U'S', ModeSaveMenu, "Enter save name (ESC to cancel)"},
  };
  for (const auto& c : cases) {
    // Mode, clear flag and name are set back for each key, so no case can pass on what the one
    // before it left behind.
    game.Mode = ModeCave;
    game.needsFullClear = false;
    game.SaveNameInput = "old";
    const std::size_t logSize = game.MessageLog.size();
    game.handleCaveInput(c.key);
    EXPECT_EQ(game.Mode, c.mode) << static_cast<char>(c.key);
    EXPECT_TRUE(game.needsFullClear) << static_cast<char>(c.key);
    if (c.message != nullptr) {
      ASSERT_EQ(game.MessageLog.size(), logSize + 1) << static_cast<char>(c.key);
      EXPECT_EQ(game.MessageLog.back(), c.message);
    } else {
      EXPECT_EQ(game.MessageLog.size(), logSize) << static_cast<char>(c.key);
    }
    if (c.key == U'S') {
      EXPECT_EQ(game.SaveNameInput, "");
    }
  }
  EXPECT_EQ(game.Turn, 0);
}

TEST_F(CaveInput, DungeonKeysAndUnknownKeysInTheCaveOnlySayWhy) {
  caveMap({"@."});
  const struct {
    char32_t key;
    const char* line;  // nullptr: nothing at all
  } cases[] = {
      {U'C', "You can call goblins only in the dungeon"},
      {U'R', "You can recruit goblins only in the dungeon"},
      {U'g', "You can pick things up only in the dungeon"},
      {U'O', "You can make offerings only in the dungeon"},
      {U'q', "Unknown key q: press ? for the keys"},
      {U' ', "Unknown key: press ? for the keys"},
      {char32_t{27}, nullptr},  // Escape with nothing open to close
      {U'x', nullptr},          // looking and help take no turn and say nothing
      {U'?', nullptr},
  };
  for (const auto& c : cases) {
    // Snapshot does not record PlayState, so each key gets a fresh one. Otherwise something opened
    // by one key could change how the next is taken, and the Escape case needs nothing to be open.
    game.play = PlayState{};
    const Snapshot before = snapshot();
    game.handleCaveInput(c.key);
    if (c.line == nullptr) {
      // The key is printed as a number because Escape has no readable character.
      EXPECT_EQ(snapshot(), before) << static_cast<int>(c.key);
    } else {
      expectOnlyLine(before, c.line);
    }
  }
}

TEST_F(CaveInput, CaveKeysInTheDungeonOnlySayWhy) {
  // The dungeon map must come second: its '@' then sets the player to (2, 0), right over the
  // cave's spring, and its location is the one in force.
  caveMap({"..S"});
  dungeonMap({"..@"});  // the player's cell is a spring in the cave
  const struct {
    char32_t key;
    const char* line;
  } cases[] = {
      {U'F', "You can fertilize only in your cave"},
      {U'H', "You can harvest only in your cave"},
      {U'w', "You can water plants only in your cave"},
      {U'p', "You can plant seeds only in your cave"},
      {U'b', "You can build only in your cave"},
      {U'e', "You can tend a nest only in your cave"},
      {U'P', "You can pause the goblins only in your cave"},
      {U'T', "You can terraform only in your cave"},
      {U'r', "You can refill water only in your cave"},
  };
  for (const auto& c : cases) {
    const Snapshot before = snapshot();
    // The snapshot does not see this tile, so its hit count is compared separately: a refused 'T'
    // must not leave a hit on the dungeon floor.
    const int hits = game.Dungeons[1].Tiles[0][2].HitCount;
    game.handleCaveInput(c.key);
    expectOnlyLine(before, c.line);
    EXPECT_EQ(game.Dungeons[1].Tiles[0][2].HitCount, hits) << static_cast<char>(c.key);
  }
}

TEST_F(CaveInput, MovementInTheDungeonUsesTheLevelsGrid) {
  caveMap({"@...."});  // open in the cave, walled in the level
  dungeonMap({
      "###",
      "#@#",
      "#.#",
  });
  game.handleCaveInput(U'l');
  EXPECT_EQ(game.Player.X, 1);
  EXPECT_EQ(game.Turn, 0);
  // This step tells the two grids apart. From (1, 1) it leads to (1, 2), which is floor in the
  // level, while the cave has a single row and would end there.
  game.handleCaveInput(U'j');
  EXPECT_EQ(game.Player.Y, 2);
  EXPECT_EQ(game.Turn, 1);
}

TEST_F(CaveInput, CurrentTileIsAbsentOffTheGrid) {
  caveMap({"@<"});
  ASSERT_NE(game.getCurrentTile(), nullptr);
  EXPECT_EQ(game.getCurrentTile()->Type, TileStone);
  game.Player.X = 1;
  EXPECT_EQ(game.getCurrentTile()->Type, TileStairsUp);
  // The map is two cells wide, so x = 2 is the first column past the edge, and -1 below lies
  // before the first. Both give nullptr, so a caller has to check before reading the tile.
  game.Player.X = 2;
  EXPECT_EQ(game.getCurrentTile(), nullptr);
  game.Player.X = -1;
  EXPECT_EQ(game.getCurrentTile(), nullptr);
}

TEST_F(CaveInput, QuitSavesAndEndsTheGame) {
  // Keep the autosave away from the real home folder.
  const auto home = std::filesystem::temp_directory_path() / "tarnwick-input-test-home";
  // A folder left by an earlier run is no error for create_directories, so the test can be
  // repeated.
  std::filesystem::create_directories(home);
  ::setenv("HOME", home.c_str(), 1);
  caveMap({"@"});
  // Quitting only clears Running and returns, which is why the test can go on to look at the log.
  game.handleCaveInput(U'Q');
  EXPECT_FALSE(game.Running);
  EXPECT_EQ(game.MessageLog, (std::vector<std::string>{"Auto-saved"}));
}

TEST_F(CaveInput, QuitEndsTheGameEvenWhenTheSaveFails) {
  ::setenv("HOME", "/dev/null/no-home", 1);  // the save folder cannot be made
  // /dev/null is not a directory, so creating a folder below it fails even for a user with full
  // rights.
  caveMap({"@"});
  game.handleCaveInput(U'Q');
  EXPECT_FALSE(game.Running);
  EXPECT_TRUE(game.MessageLog.empty());  // a failed autosave is not reported
}

}  // namespace
}  // namespace tarnwick
