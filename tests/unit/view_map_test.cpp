// The map of the play view: ground coloured by light, things drawn only on
// lit cells in their order of importance, creatures coloured by state, and a
// camera that follows the player.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "entities/goblin.h"
#include "game/game.h"
#include "game/view/ground_memo.h"
#include "game/view/rendering_layout.h"
#include "support/screen_cells.h"
#include "ui/screen.h"
#include "unit/cave_test_map.h"
#include "world/clock.h"
#include "world/dungeon.h"
#include "world/item.h"
#include "world/random.h"

namespace tarnwick {
namespace {

using testing::CaveFromMap;
using testing::Spot;

// The player stands on @; the map sits at the top-left of an 80 x 24 screen.
const std::vector<std::string> kCave = {
    "####################", "#@.1......2........#", "#,S.V.G.N.B........#",
    "#..................#", "####################",
};

class ViewMap : public ::testing::Test {
 protected:
  void SetUp() override {
    rng::Seed(9);
    clock::SetForTests([] { return std::int64_t{1'700'000'000}; });
    game = NewGame();
    game.Mode = ModeCave;
    game.Cave = CaveFromMap(kCave);
    const auto player = Spot(kCave, '@');
    game.Player.X = player.x;
    game.Player.Y = player.y;
  }
  void TearDown() override { clock::SetForTests({}); }

  ScreenCells Frame() {
    auto screen = Screen::ForTesting(80, 24, 0);
    screen->Clear();
    game.Render(*screen);
    screen->Show();
    return ScreenCells::FromScreen(*screen);
  }

  Goblin& AddGoblin(int x, int y) {
    auto goblin = std::make_unique<Goblin>();
    goblin->X = x;
    goblin->Y = y;
    game.Goblins.push_back(std::move(goblin));
    return *game.Goblins.back();
  }

  Game game;
};

TEST_F(ViewMap, GroundIsColouredByItsLight) {
  game.Cave.Glowstones.clear();
  // Radius 5: (2,1) level 4, (4,1) level 2, (5,1) level 1, (6,1) and on dark.
  const ScreenCells cells = Frame();
  EXPECT_EQ(cells.At(1, 1).text, "@");
  EXPECT_EQ(cells.At(1, 1).fg, 46);
  EXPECT_EQ(cells.At(2, 1).text, ".");
  EXPECT_EQ(cells.At(2, 1).fg, 240);
  EXPECT_EQ(cells.At(4, 1).fg, 240);
  EXPECT_EQ(cells.At(5, 1).fg, 238);
  EXPECT_EQ(cells.At(6, 1).fg, 235);
  EXPECT_EQ(cells.At(12, 3).text, ".");  // dark ground is still drawn
  EXPECT_EQ(cells.At(12, 3).fg, 235);
  EXPECT_EQ(cells.At(0, 0).text, "#");
  EXPECT_EQ(cells.At(0, 0).fg, 243);
  EXPECT_EQ(cells.At(1, 2).text, ",");
  EXPECT_EQ(cells.At(1, 2).fg, 94);
  // Cells right of the grid are left as the clear left them.
  EXPECT_EQ(cells.At(20, 1).text, " ");
  EXPECT_EQ(cells.At(20, 1).fg, -1);
}

TEST_F(ViewMap, StructuresShowOnlyOnLitCells) {
  // Spring (2,2) level 4, vent (4,2) level 2, glowstone (6,2) lights itself,
  // nest (8,2) lit by the glowstone, bed (10,2) level 2 from the glowstone.
  game.Cave.GoblinBeds[1][11] = true;  // far beyond any light
  game.Cave.Irrigation[2][2] = true;   // the spring outranks a vent on its cell
  game.Cave.GoblinBeds[2][4] = true;   // and a vent a bed
  game.Cave.Glowstones.clear();
  ScreenCells cells = Frame();
  EXPECT_EQ(cells.At(2, 2).text, "\u2248");
  EXPECT_EQ(cells.At(2, 2).fg, 39);
  EXPECT_EQ(cells.At(4, 2).text, "\u2248");
  EXPECT_EQ(cells.At(4, 2).fg, 208);
  EXPECT_EQ(cells.At(8, 2).text, ".");  // the nest lies in the dark
  EXPECT_EQ(cells.At(11, 1).text, ".");

  game.Cave.Glowstones[2][6] = true;
  cells = Frame();
  EXPECT_EQ(cells.At(6, 2).text, "+");
  EXPECT_EQ(cells.At(6, 2).fg, 11);
  EXPECT_EQ(cells.At(8, 2).text, "n");
  EXPECT_EQ(cells.At(8, 2).fg, 130);
  EXPECT_EQ(cells.At(10, 2).text, "b");
  EXPECT_EQ(cells.At(10, 2).fg, 94);

  const struct {
    bool hasEgg, ready;
    const char* text;
    int fg;
  } nests[] = {{true, false, "n", 136}, {true, true, "N", 226}};
  for (const auto& n : nests) {
    game.Cave.GoblinNests[2][8].HasEgg = n.hasEgg;
    game.Cave.GoblinNests[2][8].ReadyToHatch = n.ready;
    cells = Frame();
    EXPECT_EQ(cells.At(8, 2).text, n.text);
    EXPECT_EQ(cells.At(8, 2).fg, n.fg);
  }
}

TEST_F(ViewMap, TheCaveWellShowsOnceDiscoveredAndOutranksStructures) {
  game.Cave.WellX = 2;
  game.Cave.WellY = 2;  // on the spring
  EXPECT_EQ(Frame().At(2, 2).text, "\u2248");
  game.WellDiscovered = true;
  const ScreenCells cells = Frame();
  EXPECT_EQ(cells.At(2, 2).text, "\u25C9");
  EXPECT_EQ(cells.At(2, 2).fg, 51);
}

TEST_F(ViewMap, GrowingPlantsShowTheirThirst) {
  Plant plant = NewPlant(PlantMushroom, 1'700'000'000);
  game.Cave.Tiles[2][1].Plant = plant;
  ScreenCells cells = Frame();
  EXPECT_EQ(cells.At(1, 2).text, "?");
  EXPECT_EQ(cells.At(1, 2).fg, 196);
  game.Cave.Tiles[2][1].Plant->Water(1'700'000'000);
  cells = Frame();
  EXPECT_EQ(cells.At(1, 2).text, "\u00B7");
  EXPECT_EQ(cells.At(1, 2).fg, 238);
  game.Cave.Tiles[2][1].Plant->GrowthDone = true;
  cells = Frame();
  EXPECT_EQ(cells.At(1, 2).text, "\u0192");
  EXPECT_EQ(cells.At(1, 2).fg, 179);
}

TEST_F(ViewMap, CaveGoblinsAreColouredByStateAndCarryTheirLight) {
  struct Case {
    const char* name;
    GoblinState state;
    int contentment;
    int fg;
  };
  const Case cases[] = {
      {"paused", GoblinPaused, 0, 220},  {"resting", GoblinResting, 0, 244},
      {"working", GoblinWorking, 5, 82}, {"idle and content", GoblinIdle, 3, 48},
      {"idle", GoblinIdle, 0, 46},       {"moving", GoblinMoving, 0, 46},
  };
  for (const Case& c : cases) {
    game.Goblins.clear();
    Goblin& goblin = AddGoblin(3, 3);
    goblin.State = c.state;
    goblin.ContentmentTurns = c.contentment;
    const ScreenCells cells = Frame();
    EXPECT_EQ(cells.At(3, 3).text, "g") << c.name;
    EXPECT_EQ(cells.At(3, 3).fg, c.fg) << c.name;
  }

  // Goblins working in the dark of their own cave could not be found: a
  // goblin at home in the dark is drawn dimmed, in its colour once lit by
  // the lantern it carries.
  game.Goblins.clear();
  Goblin& far = AddGoblin(15, 3);
  const ScreenCells dark = Frame();
  EXPECT_EQ(dark.At(15, 3).text, "g");
  EXPECT_EQ(dark.At(15, 3).fg, 241);
  EXPECT_EQ(dark.At(14, 3).fg, 235) << "the ground around it stays dark";
  far.LightSource = LightLantern;
  const ScreenCells cells = Frame();
  EXPECT_EQ(cells.At(15, 3).text, "g");
  EXPECT_EQ(cells.At(15, 3).fg, 46);
  EXPECT_EQ(cells.At(13, 3).fg, 240);  // lantern radius 5: two steps give 3
  EXPECT_EQ(cells.At(11, 3).fg, 238);

  // Goblins called away or scattered stand in the dungeon: their cells in
  // the cave's dark show nothing.
  far.LightSource = LightNone;
  far.IsSummoned = true;
  EXPECT_EQ(Frame().At(15, 3).text, ".");
  far.IsSummoned = false;
  far.IsScattered = true;
  EXPECT_EQ(Frame().At(15, 3).text, ".");
}

// A small level: a hall with the player at its left end.
Dungeon HallLevel(int height = 5) {
  Dungeon level;
  level.Width = 30;
  level.Height = height;
  level.Level = 1;
  level.lightCache = NewLightCache();
  for (int y = 0; y < level.Height; ++y) {
    std::vector<Tile> row;
    for (int x = 0; x < level.Width; ++x) {
      const bool edge = x == 0 || y == 0 || x == level.Width - 1 || y == level.Height - 1;
      row.push_back(NewTile(edge ? TileWall : TileStone));
    }
    level.Tiles.push_back(std::move(row));
  }
  return level;
}

class ViewDungeon : public ViewMap {
 protected:
  void SetUp() override {
    ViewMap::SetUp();
    game.Dungeons[1] = HallLevel();
    game.setLocation(LocationDungeon);
    game.setCurrentLevel(1);
    game.Player.X = 1;
    game.Player.Y = 2;
  }
  Dungeon& level() { return game.Dungeons[1]; }
};

TEST_F(ViewDungeon, ThingsLyingAboutShowInTheirOrderOnLitCells) {
  Dungeon& d = level();
  d.Items[2][2] = NewItem(ItemGold, 3);
  d.Trinkets[2][2] = Trinket{TrinketAmber};  // under the gold
  d.Trinkets[2][3] = Trinket{TrinketAmber};
  d.LightSources[2][2] = 3;  // under the gold and the trinket
  d.LightSources[2][3] = 3;  // under a trinket
  d.Items[1][2] = NewWeaponItem(Weapon{WeaponSword, 4});
  d.LightSources[3][4] = 4;
  d.Items[2][20] = NewItem(ItemTorch, 1);  // in the dark
  d.WellX = 1;
  d.WellY = 3;
  d.ShrineX = 2;
  d.ShrineY = 3;
  d.Items[3][2] = NewItem(ItemSeed, 1);  // under the shrine
  const ScreenCells cells = Frame();
  SCOPED_TRACE(cells.Dump());
  EXPECT_EQ(cells.At(2, 2).text, "$");
  EXPECT_EQ(cells.At(2, 2).fg, 226);
  EXPECT_EQ(cells.At(3, 2).text, "\u25E6");
  EXPECT_EQ(cells.At(3, 2).fg, 172);
  EXPECT_EQ(cells.At(2, 1).text, "\u2020");
  EXPECT_EQ(cells.At(2, 1).fg, 255);
  EXPECT_EQ(cells.At(4, 3).text, "\u224B");
  EXPECT_EQ(cells.At(4, 3).fg, 51);
  EXPECT_EQ(cells.At(1, 3).text, "\u25C9");  // the well, discovered or not
  EXPECT_EQ(cells.At(2, 3).text, "\u03A9");
  EXPECT_EQ(cells.At(2, 3).fg, 220);
  EXPECT_EQ(cells.At(20, 2).text, ".");
  EXPECT_EQ(cells.At(20, 2).fg, 235);
}

TEST_F(ViewDungeon, CreaturesShowWhereLit) {
  auto wild = std::make_unique<Goblin>();
  wild->X = 3;
  wild->Y = 1;
  game.WildGoblins[1].push_back(std::move(wild));
  auto recruit = std::make_unique<Goblin>();
  recruit->X = 4;
  recruit->Y = 1;
  recruit->IsRecruited = true;
  game.WildGoblins[1].push_back(std::move(recruit));
  AddGoblin(2, 3).IsSummoned = true;
  Goblin& orbiting = AddGoblin(3, 3);
  orbiting.IsSummoned = true;
  orbiting.IsOrbiting = true;
  AddGoblin(4, 3).IsScattered = true;
  AddGoblin(3, 2);  // at home in the cave: not drawn here, though the cell is lit
  level().Enemies.push_back(NewEnemy(EnemyCaveCrab, 2, 1));
  level().Enemies.push_back(NewEnemy(EnemyGloomBat, 20, 3));  // in the dark
  Enemy beaten = NewEnemy(EnemyTunnelRat, 1, 1);
  beaten.IsDefeated = true;
  level().Enemies.push_back(beaten);

  const ScreenCells cells = Frame();
  SCOPED_TRACE(cells.Dump());
  // The goblins told apart by colour alone carry a mark for terminals with
  // fewer colours: the recruit and the orbiting goblin underlined, the
  // scattered one reversed.
  const struct {
    int x, y;
    const char* text;
    int fg;
    int marks = 0;
  } want[] = {{3, 1, "G", 214},
              {4, 1, "G", 82, ColorMarkUnderline},
              {2, 3, "g", 208},
              {3, 3, "g", 226, ColorMarkUnderline},
              {4, 3, "g", 240, ColorMarkReverse},
              {3, 2, ".", 240},
              {2, 1, "c", 166},
              {20, 3, ".", 235},
              {1, 1, ".", 240}};
  for (const auto& w : want) {
    EXPECT_EQ(cells.At(w.x, w.y).text, w.text) << w.x << "," << w.y;
    EXPECT_EQ(cells.At(w.x, w.y).fg, w.fg) << w.x << "," << w.y;
    EXPECT_EQ(cells.At(w.x, w.y).marks, w.marks) << w.x << "," << w.y;
  }
}

// Regression: a goblin scattered on one level was drawn on every level.
TEST_F(ViewDungeon, ScatteredGoblinsShowOnlyOnTheirOwnLevel) {
  Goblin& here = AddGoblin(2, 3);
  here.IsScattered = true;
  here.ScatteredLevel = 1;
  Goblin& elsewhere = AddGoblin(3, 3);
  elsewhere.IsScattered = true;
  elsewhere.ScatteredLevel = 7;
  const ScreenCells cells = Frame();
  SCOPED_TRACE(cells.Dump());
  EXPECT_EQ(cells.At(2, 3).text, "g");
  EXPECT_EQ(cells.At(3, 3).text, ".");
}

TEST_F(ViewDungeon, TheCompassShowsFarStairs) {
  level().Tiles[2][25] = NewTile(TileStairsUp);
  EXPECT_EQ(Frame().At(25, 2).fg, 235);
  game.Player.X = 2;  // the compass counts once the player has moved
  game.Player.Inventory.HasCompass = true;
  const ScreenCells cells = Frame();
  EXPECT_EQ(cells.At(25, 2).text, "<");
  EXPECT_EQ(cells.At(25, 2).fg, 226);
}

// Regression: a natural light on a stairs cell was drawn as "≋" over the
// stairs, with the compass or without it.
TEST_F(ViewDungeon, StairsUnderALightShowAsStairs) {
  const struct {
    TileType type;
    const char* glyph;
    bool compass;
  } cases[] = {
      {TileStairsUp, "<", false}, {TileStairsDown, ">", false}, {TileStairsDown, ">", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.glyph) + (c.compass ? " with the compass" : ""));
    level().Tiles[3][4] = NewTile(c.type);
    level().ReinitializeLightCache();  // the ground of a level shown changed
    level().LightSources[3][4] = 4;
    level().LightSources[1][6] = 4;  // on the floor, for comparison
    game.Player.Inventory.HasCompass = c.compass;
    const ScreenCells cells = Frame();
    SCOPED_TRACE(cells.Dump());
    EXPECT_EQ(cells.At(4, 3).text, c.glyph);
    EXPECT_EQ(cells.At(6, 1).text, "\u224B");
  }
}

// A row of ground is worked out once and copied while what it shows stays
// the same: whatever changes between frames, each frame is the one drawn from
// nothing.
TEST_F(ViewDungeon, GroundKeptFromFrameToFrameIsWhatAFreshDrawShows) {
  // Frames are drawn on one screen of each size and canvas, over the last
  // frame drawn there, as the game draws them; each is compared with the same
  // frame drawn on a new screen with nothing kept.
  std::map<std::pair<int, int>, std::unique_ptr<Screen>> screens;
  auto frameOn = [&](Screen& screen) {
    screen.Clear();
    game.Render(screen);
    screen.Show();
    return screen.Shown();  // every cell with its colours
  };
  auto frame = [&](int width, int canvas) {
    auto& screen = screens[{width, canvas}];
    if (!screen) screen = Screen::ForTesting(width, 24, canvas);
    return frameOn(*screen);
  };
  auto freshFrame = [&](int width, int canvas) {
    return frameOn(*Screen::ForTesting(width, 24, canvas));
  };
  auto changeGround = [&](auto change) {
    change(level());
    level().ReinitializeLightCache();  // the ground of a level shown changed
  };
  game.Dungeons[1] = HallLevel(16);  // taller than the player's light reaches
  level().LightSources[2][12] = 3;
  level().Items[2][5] = NewItem(ItemGold, 3);  // drawn over the ground where lit
  level().Items[3][11] = NewItem(ItemTorch, 1);
  const struct {
    const char* what;
    std::function<void()> change;
    int width;
    int canvas;
  } steps[] = {
      {"the first frame", [] {}, 80, 0},
      {"a step", [&] { game.Player.X = 2; }, 80, 0},
      {"a step into a fixed light", [&] { game.Player.X = 9; }, 80, 0},
      {"a walk down the hall, out of the rows lit before", [&] { game.Player.Y = 13; }, 80, 0},
      {"and back", [&] { game.Player.Y = 2; }, 80, 0},
      {"the compass",
       [&] {
         changeGround([](Dungeon& d) { d.Tiles[2][25] = NewTile(TileStairsDown); });
         game.Player.Inventory.HasCompass = true;
       },
       80, 0},
      {"new ground in the dark",
       [&] { changeGround([](Dungeon& d) { d.Tiles[3][20] = NewTile(TileWater); }); }, 80, 0},
      {"a canvas", [] {}, 80, canvasColorDark},
      {"a view that scrolls", [&] { game.Player.X = 26; }, 20, canvasColorDark},
      {"a plant",
       [&] { changeGround([](Dungeon& d) { d.Tiles[1][24].Plant = NewPlant(PlantLichen, 0); }); },
       20, 0},
      {"the whole level again", [] {}, 80, 0},
  };
  for (const auto& step : steps) {
    step.change();
    const CellGrid kept = frame(step.width, step.canvas);
    // The same frame drawn with nothing kept; the next step goes on from what
    // the first one kept.
    const view::GroundMemo memo = std::exchange(game.viewMemo.ground(), {});
    EXPECT_TRUE(kept == freshFrame(step.width, step.canvas)) << step.what;
    game.viewMemo.ground() = memo;
  }
}

// Regression: the map and its light read the rows of the grid directly, so a
// grid from a damaged save with fewer tiles than its size crashed the frame.
TEST_F(ViewDungeon, AGridShorterThanItsSizeDrawsTheTilesItHas) {
  for (const bool inDungeon : {false, true}) {
    SCOPED_TRACE(inDungeon ? "dungeon" : "cave");
    game.setLocation(inDungeon ? LocationDungeon : LocationCave);
    auto& tiles = inDungeon ? level().Tiles : game.Cave.Tiles;
    tiles.resize(3);  // rows 3 and 4 are lost
    tiles.shrink_to_fit();
    tiles[2].resize(4);  // and row 2 ends after column 3
    tiles[2].shrink_to_fit();
    const ScreenCells cells = Frame();
    EXPECT_EQ(cells.At(1, 0).text, "#");  // the rows kept still show
    EXPECT_EQ(cells.At(3, 2).text, ".");
    EXPECT_EQ(cells.At(5, 2).text, " ");  // past the short row
    EXPECT_EQ(cells.At(1, 3).text, " ");  // a lost row
    tiles = {};                           // nothing left at all, not even the storage
    const ScreenCells bare = Frame();
    EXPECT_EQ(bare.At(1, 2).text, "@");
    EXPECT_EQ(bare.At(1, 0).text, " ");
  }
}

// -------------------------------------------------------------------- camera

TEST(Camera, FollowsThePlayerOutOfTheDeadZoneAndStaysOnTheGrid) {
  struct Case {
    const char* name;
    int cameraX, cameraY, playerX, playerY;
    int wantX, wantY;
  };
  // 80 x 24 screen without hint lines: columns 20..60 and rows 5..15 of the
  // view are the dead zone (a map of 20 rows); the grid is 200 x 100.
  const Case cases[] = {
      {"inside the dead zone nothing moves", 50, 30, 100, 40, 50, 30},
      {"left of it the camera follows", 50, 30, 60, 40, 40, 30},
      {"right of it too", 50, 30, 115, 40, 55, 30},
      {"above it", 50, 30, 100, 32, 50, 27},
      {"below it", 50, 30, 100, 50, 50, 35},
      {"never left of the grid", 10, 10, 5, 12, 0, 7},
      {"never above the grid", 10, 10, 12, 2, 0, 0},
      {"never past the right edge", 100, 30, 199, 40, 120, 30},
      {"never past the bottom", 50, 70, 100, 99, 50, 80},
  };
  for (const Case& c : cases) {
    rng::Seed(1);
    Game game;
    game.Cave.Width = 200;
    game.Cave.Height = 100;
    game.CameraX = c.cameraX;
    game.CameraY = c.cameraY;
    game.Player.X = c.playerX;
    game.Player.Y = c.playerY;
    auto screen = Screen::ForTesting(80, 24, 0);
    game.updateCamera(*screen);
    EXPECT_EQ(game.CameraX, c.wantX) << c.name;
    EXPECT_EQ(game.CameraY, c.wantY) << c.name;
  }
}

// Regression: the camera kept the player within the screen's height less five
// rows, so on a narrow terminal, where the hints take three rows, walking down
// led the player under the status area, out of sight.
TEST(Camera, ThePlayerStaysInTheRowsTheMapHas) {
  rng::Seed(3);
  Game game = NewGame();
  game.Mode = ModeCave;
  int width = 10;
  while (width < 80 && game.GetHintLines(width).size() != 3) ++width;
  ASSERT_EQ(game.GetHintLines(width).size(), 3u);
  int steps = 0;
  for (; steps < 30 && game.Cave.IsWalkable(game.Player.X, game.Player.Y + 1); ++steps) {
    game.Player.Y++;
    auto screen = Screen::ForTesting(width, 24, 0);
    screen->Clear();
    game.Render(*screen);
    screen->Show();
    const ScreenCells cells = ScreenCells::FromScreen(*screen);
    const int hints = static_cast<int>(game.GetHintLines(width).size());
    const int mapRows = view::ComputeStatusLayout(24, hints, false).mapRows;
    const auto player = cells.Find("@");
    ASSERT_TRUE(player) << "step " << steps << "\n" << cells.Dump();
    EXPECT_LT(player->second, mapRows) << "step " << steps << "\n" << cells.Dump();
  }
  EXPECT_GE(steps, 8);  // from the centre down to the wall
}

TEST(Camera, AGridSmallerThanTheScreenIsShownFromItsCorner) {
  Game game;
  game.Cave.Width = 30;
  game.Cave.Height = 10;
  game.Player.X = 29;
  game.Player.Y = 9;
  game.CameraX = 5;
  game.CameraY = 5;
  auto screen = Screen::ForTesting(80, 24, 0);
  game.updateCamera(*screen);
  EXPECT_EQ(game.CameraX, 0);
  EXPECT_EQ(game.CameraY, 0);
}

}  // namespace
}  // namespace tarnwick
