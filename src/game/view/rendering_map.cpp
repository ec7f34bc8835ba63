#include "game/view/rendering_map.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "game/game.h"
#include "game/view/glyphs.h"
#include "game/view/ground_memo.h"
#include "game/view/high_contrast.h"
#include "game/view/rendering_colors.h"
#include "ui/screen.h"
#include "world/dungeon.h"
#include "world/enemy.h"
#include "world/item.h"
#include "world/light.h"
#include "world/light_map.h"
#include "world/trinket.h"

namespace tarnwick::view {

namespace {

// The ground of a cell, dimmed by its light: dark ground still shows, so the
// player can make out the shape of the place they stand in.
GroundLook plantLook(const Plant& plant) {
  return GroundLook{plant.Rune(), plant.Color()};
}

[[gnu::always_inline]] inline Cell dimmed(GroundLook look, int level) {
  int color = look.color | LitGroundMark();
  if (level <= 0) {
    color = ColorWallDark;
  } else if (level == 1) {
    color = ColorWallLight;
  }
  return Cell{look.rune, static_cast<std::int16_t>(color), 0};
}

// Inline: every cell shown is one, on every frame.
[[gnu::always_inline]] inline Cell groundCell(const Tile& tile, int level) {
  GroundLook look = LookOf(tile.Type);
  if (tile.Plant.has_value()) look = plantLook(*tile.Plant);
  return dimmed(look, level);
}

// The cell each kind of bare ground shows as in the dark, in dim light and
// lit, on the screen's background: worked out once a frame, so that a cell
// of the dungeon's ground is drawn with two reads. Every kind the game does
// not know shows as the blank LookOf gives it.
class GroundCells {
 public:
  explicit GroundCells(int canvasBg) {
    for (std::size_t kind = 0; kind <= kUnknown; ++kind) {
      for (int level = 0; level < kLevels; ++level) {
        Cell cell = dimmed(LookOf(static_cast<TileType>(kind)), level);
        cell.bg = static_cast<std::int16_t>(canvasBg);
        cells_[kind * kLevels + static_cast<std::size_t>(level)] = cell;
      }
    }
  }
  Cell At(std::uint8_t kind, int level) const {
    const std::size_t slot = std::min<std::size_t>(kind, kUnknown);
    return cells_[slot * kLevels + static_cast<std::size_t>(std::clamp(level, 0, kLevels - 1))];
  }

 private:
  static constexpr std::size_t kUnknown = std::size(kGroundLooks);
  static constexpr int kLevels = 3;  // dark, dim, lit: brighter shows as lit
  std::array<Cell, (kUnknown + 1) * kLevels> cells_{};
};

// Bare ground is drawn straight into the frame, which takes only characters
// that show as themselves one column wide.
static_assert(std::all_of(std::begin(kGroundLooks), std::end(kGroundLooks),
                          [](const GroundLook& look) { return PlainNarrow(look.rune); }));

// The tiles of grid row y that the view shows from the camera's column on,
// and the column of the first; none where the row lies off the view. A grid
// read from a damaged save may hold fewer tiles than its size says: cells
// without a tile stay as the clear left them.
std::span<const Tile> shownTiles(const std::vector<std::vector<Tile>>& tiles, int gridWidth, int y,
                                 int cameraX, int width, int& firstX) {
  const auto rowIndex = static_cast<std::size_t>(y);
  if (rowIndex >= tiles.size()) return {};
  const std::vector<Tile>& row = tiles[rowIndex];
  firstX = std::max(cameraX, 0);
  const int endX = std::min({cameraX + width, gridWidth, static_cast<int>(row.size())});
  if (endX <= firstX) return {};
  return std::span<const Tile>(row).subspan(static_cast<std::size_t>(firstX),
                                            static_cast<std::size_t>(endX - firstX));
}

// The rows of one layer of things, asked for in order down the view: each
// row's entries are found by walking on from the row asked before, not by a
// search from the top.
template <class T>
class LayerRows {
 public:
  LayerRows(const std::map<int, std::map<int, T>>& layer, int firstY)
      : next_(layer.lower_bound(firstY)), end_(layer.end()) {}
  // The entries of row y, null when it has none; y never goes back up.
  const std::map<int, T>* Row(int y) {
    while (next_ != end_ && next_->first < y) ++next_;
    return next_ != end_ && next_->first == y ? &next_->second : nullptr;
  }

 private:
  typename std::map<int, std::map<int, T>>::const_iterator next_;
  typename std::map<int, std::map<int, T>>::const_iterator end_;
};

// A map row being drawn: grid columns firstX.. of grid row y, shown from
// screen column screenX on screen row screenY, each cell with its light level.
// The things lying about are drawn over its ground from their row-then-column
// layers, visiting only the entries of that row.
struct MapRow {
  Screen& screen;
  int y = 0;
  int firstX = 0;
  int count = 0;
  int screenX = 0;
  int screenY = 0;
  const int* levels = nullptr;

  // The ground of every cell, straight into the frame.
  void drawGround(std::span<const Tile> tiles) const {
    screen.DrawRow(screenX, screenY, count, [&](int i) {
      return groundCell(tiles[static_cast<std::size_t>(i)], levels[i]);
    });
  }
  // The same from the level's ground kinds (from column 0) through the
  // frame's ground cells, or copied from the memo when it holds the row drawn
  // from the same; `fixed` says which row of the fixed light its light is,
  // but for the cells `changed`. The tiles are read only where a plant grows
  // (never in play), and such a row is drawn cell by cell.
  void drawGround(std::span<const Tile> tiles, const std::uint8_t* kinds, const GroundCells& looks,
                  FixedRow fixed, CellSpan changed, GroundRowMemo& memo) const {
    const std::uint8_t* shown = kinds + firstX;
    const auto cells = static_cast<std::size_t>(count);
    const GroundRowInputs inputs{
        screen.CanvasBg(), {shown, cells}, {levels, cells}, fixed, changed};
    // A fixed row the memo holds has no plant, or it would not hold it.
    if (!memo.OnFixedRow(inputs) &&
        std::memchr(shown, FixedLight::kGroundWithPlant, cells) != nullptr) [[unlikely]] {
      screen.DrawRow(screenX, screenY, count, [&](int i) {
        if (shown[i] == FixedLight::kGroundWithPlant) {
          return groundCell(tiles[static_cast<std::size_t>(i)], levels[i]);
        }
        return dimmed(LookOf(static_cast<TileType>(shown[i])), levels[i]);
      });
      return;
    }
    memo.Update(inputs, [&](std::uint8_t kind, int level) { return looks.At(kind, level); });
    screen.DrawKeptCells(screenX, screenY, memo.Cells(), memo.Kept());
  }

  // Draws what lay(i, value) gives, a glyph and its colour or nothing, for
  // each entry of the layer on a lit cell of the row, left to right.
  template <class T, class Lay>
  void layOver(LayerRows<T>& layer, Lay&& lay) const {
    const std::map<int, T>* entries = layer.Row(y);
    if (entries == nullptr) return;
    const int endX = firstX + count;
    for (auto it = entries->lower_bound(firstX); it != entries->end() && it->first < endX; ++it) {
      drawOn(it->first - firstX, lay(static_cast<std::size_t>(it->first - firstX), it->second));
    }
  }

  // The same for the one cell (x, cellY) of the grid.
  void layOverCell(int x, int cellY, std::optional<GroundLook> look) const {
    if (cellY != y || x < firstX || x >= firstX + count) return;
    drawOn(x - firstX, look);
  }

 private:
  void drawOn(int i, std::optional<GroundLook> look) const {
    if (look && levels[i] > 0) screen.DrawRune(screenX + i, screenY, look->rune, look->color, 0);
  }
};

// Calls draw(row, tiles) for each map row of the view that shows tiles of the
// grid, with the tiles it shows.
template <class Draw>
void forEachShownRow(Screen& screen, const std::vector<std::vector<Tile>>& grid, int gridWidth,
                     int gridHeight, const Game& game, int width, int mapRows,
                     const light::LightMap& lights, Draw&& draw) {
  for (int screenY = 0; screenY < mapRows; ++screenY) {
    const int y = screenY + game.CameraY;
    if (y < 0 || y >= gridHeight) continue;
    int firstX = 0;
    const std::span<const Tile> tiles = shownTiles(grid, gridWidth, y, game.CameraX, width, firstX);
    if (tiles.empty()) continue;
    draw(MapRow{screen, y, firstX, static_cast<int>(tiles.size()), firstX - game.CameraX, screenY,
                lights.Row(firstX, y)},
         tiles);
  }
}

// The cells of a map row that grid columns [first, end) fall on.
CellSpan shownColumns(std::pair<int, int> columns, const MapRow& row) {
  const int first = std::clamp(columns.first - row.firstX, 0, row.count);
  const int end = std::clamp(columns.second - row.firstX, first, row.count);
  return CellSpan{static_cast<std::size_t>(first), static_cast<std::size_t>(end)};
}

bool onMap(int screenX, int screenY, int width, int mapRows) {
  return screenX >= 0 && screenX < width && screenY >= 0 && screenY < mapRows;
}

int caveGoblinColor(const Goblin& goblin) {
  switch (goblin.State) {
    case GoblinPaused:
      return ColorGoblinPaused;
    case GoblinResting:
      return ColorGoblinResting;
    case GoblinWorking:
      return ColorGoblinWorking;
    default:
      return goblin.ContentmentTurns > 0 ? ColorGoblinContent : ColorGoblin;
  }
}

using Look = std::optional<GroundLook>;

// What is built in the cave, walked row by row down the view.
struct CaveStructures {
  CaveStructures(const Cave& cave, int firstY)
      : beds(cave.GoblinBeds, firstY),
        nests(cave.GoblinNests, firstY),
        glowstones(cave.Glowstones, firstY),
        vents(cave.Irrigation, firstY),
        springs(cave.WaterSprings, firstY) {}
  LayerRows<bool> beds;
  LayerRows<GoblinNest> nests;
  LayerRows<bool> glowstones;
  LayerRows<bool> vents;
  LayerRows<bool> springs;
};

// What is built on the lit cells of a cave row. Where several things share a
// cell the most important shows: each layer is drawn over the less important
// ones, from the beds up to the Goblin Well.
void drawCaveStructures(const MapRow& row, const Game& game, CaveStructures& built) {
  const Cave& cave = game.Cave;
  row.layOver(built.beds, [](std::size_t, bool bed) {
    return bed ? Look{{RuneBed, ColorBed}} : Look{};
  });
  row.layOver(built.nests, [](std::size_t, const GoblinNest& nest) {
    if (nest.ReadyToHatch) return Look{{RuneNestReady, ColorNestReady}};
    return Look{{RuneNest, nest.HasEgg ? ColorNestEgg : ColorNestEmpty}};
  });
  row.layOver(built.glowstones, [](std::size_t, bool glowstone) {
    return glowstone ? Look{{RuneGlowstone, ColorGlowstone}} : Look{};
  });
  row.layOver(built.vents, [](std::size_t, bool vent) {
    return vent ? Look{{RuneSpring, ColorGeothermal}} : Look{};
  });
  row.layOver(built.springs, [](std::size_t, bool spring) {
    return spring ? Look{{RuneSpring, ColorWaterSpring}} : Look{};
  });
  if (game.WellDiscovered) row.layOverCell(cave.WellX, cave.WellY, Look{{RuneWell, ColorWater}});
}

// What lies about on a dungeon level, walked row by row down the view.
struct DungeonThings {
  DungeonThings(const Dungeon& level, int firstY)
      : lights(level.LightSources, firstY),
        trinkets(level.Trinkets, firstY),
        items(level.Items, firstY) {}
  LayerRows<int> lights;
  LayerRows<Trinket> trinkets;
  LayerRows<Item> items;
};

// What lies on the lit cells of a dungeon row, the most important showing
// where several share a cell: a fixed light, then a trinket, an item, the
// Dragon Shrine and the Goblin Well over it all. Items and trinkets show on
// walkable ground only; a light shining from the stairs leaves them be seen,
// since the stairs are what the player looks for there.
void drawDungeonThings(const MapRow& row, const Dungeon& level, DungeonThings& things,
                       std::span<const Tile> tiles) {
  row.layOver(things.lights, [&](std::size_t i, int radius) {
    const TileType type = tiles[i].Type;
    if (radius <= 0 || type == TileStairsUp || type == TileStairsDown) return Look{};
    return Look{{RuneNaturalLight, ColorWater}};
  });
  row.layOver(things.trinkets, [&](std::size_t i, const Trinket& trinket) {
    if (!tiles[i].Walkable) return Look{};
    return Look{{TrinketData[trinket.Type].Rune, TrinketData[trinket.Type].Color}};
  });
  row.layOver(things.items, [&](std::size_t i, const Item& item) {
    if (!tiles[i].Walkable) return Look{};
    if (item.Type == ItemWeapon && item.Weapon.has_value()) return Look{{RuneWeapon, ColorWeapon}};
    return Look{{ItemData[item.Type].Rune, ItemData[item.Type].Color}};
  });
  row.layOverCell(level.ShrineX, level.ShrineY, Look{{RuneShrine, ColorDragon}});
  row.layOverCell(level.WellX, level.WellY, Look{{RuneWell, ColorWater}});
}

}  // namespace

void DrawCaveMap(Game& game, Screen& screen, int width, int mapRows) {
  Cave& cave = game.Cave;
  const int playerX = game.Player.X;
  const int playerY = game.Player.Y;
  const int radius = game.Player.Inventory.GetLightRadius();

  // Goblins carry their torches and lanterns about the cave; built once per frame.
  std::vector<light::LightSource> goblinLights;
  for (const auto& goblin : game.Goblins) {
    if (const int r = goblin->GetLightRadius(); r > 0) {
      goblinLights.push_back(light::LightSource{goblin->X, goblin->Y, r});
    }
  }

  const light::LightMap lights =
      light::CaveLightMap(cave, light::Region{game.CameraX, game.CameraY, width, mapRows}, playerX,
                          playerY, radius, goblinLights);
  // Cells the map does not cover lie off the grid; they are asked one by one.
  auto levelAt = [&](int x, int y) {
    if (lights.Contains(x, y)) return lights.At(x, y);
    return GetLightLevel(cave, x, y, playerX, playerY, radius, goblinLights);
  };

  CaveStructures built(cave, game.CameraY);
  forEachShownRow(screen, cave.Tiles, cave.Width, cave.Height, game, width, mapRows, lights,
                  [&](const MapRow& row, std::span<const Tile> tiles) {
                    row.drawGround(tiles);
                    drawCaveStructures(row, game, built);
                  });

  // The colony is drawn wherever it stands, so the player can always find
  // their own goblins at home: in the colour of what each is doing where the
  // cell is lit, dimmed where it is dark. Goblins called away or scattered
  // stand in the dungeon, not here.
  for (const auto& goblin : game.Goblins) {
    const int screenX = goblin->X - game.CameraX;
    const int screenY = goblin->Y - game.CameraY;
    if (!onMap(screenX, screenY, width, mapRows)) continue;
    if (levelAt(goblin->X, goblin->Y) > 0) {
      screen.DrawRune(screenX, screenY, RuneColonyGoblin, caveGoblinColor(*goblin), 0);
    } else if (!goblin->IsSummoned && !goblin->IsScattered) {
      screen.DrawRune(screenX, screenY, RuneColonyGoblin, ColorGoblinUnlit, 0);
    }
  }
}

void DrawDungeonMap(Game& game, Screen& screen, int width, int mapRows) {
  Dungeon& level = game.getDungeon(game.CurrentLevel);
  const int playerX = game.Player.X;
  const int playerY = game.Player.Y;
  const int radius = game.Player.Inventory.GetLightRadius();
  const bool hasCompass = game.Player.Inventory.HasCompass;

  const light::LightMap lights =
      light::DungeonLightMap(level, light::Region{game.CameraX, game.CameraY, width, mapRows},
                             playerX, playerY, radius, hasCompass);
  // The level's ground in one byte a cell, read instead of its tiles.
  const light::ShownGroundRows ground = light::ShownGround(level);
  const bool cutFromGround = ground.generation != 0 && lights.GridGeneration() == ground.generation;
  const GroundCells groundCells(screen.CanvasBg());
  GroundMemo& memo = game.viewMemo.ground();
  memo.resize(static_cast<std::size_t>(std::max(mapRows, 0)));
  auto levelAt = [&](int x, int y) {
    if (lights.Contains(x, y)) return lights.At(x, y);
    return GetLightLevelWithCompass(level, x, y, playerX, playerY, radius, hasCompass);
  };

  DungeonThings things(level, game.CameraY);
  forEachShownRow(screen, level.Tiles, level.Width, level.Height, game, width, mapRows, lights,
                  [&](const MapRow& row, std::span<const Tile> tiles) {
                    if (ground.kinds != nullptr) {
                      FixedRow fixed;
                      CellSpan changed;
                      if (cutFromGround) {
                        fixed = FixedRow{ground.generation, row.y, row.firstX};
                        changed = shownColumns(lights.WrittenColumns(row.y), row);
                      }
                      row.drawGround(tiles,
                                     ground.kinds + static_cast<std::size_t>(row.y) *
                                                        static_cast<std::size_t>(level.Width),
                                     groundCells, fixed, changed,
                                     memo[static_cast<std::size_t>(row.screenY)]);
                    } else {
                      row.drawGround(tiles);
                    }
                    drawDungeonThings(row, level, things, tiles);
                  });

  // Creatures may share a cell: each cell shown keeps the one drawn last (on
  // top) and how many stand there, and a crowd shows as one glyph of its own.
  struct Shown {
    char32_t rune;
    int color;
    int count;
  };
  std::map<std::pair<int, int>, Shown> shown;
  auto drawCreature = [&](int x, int y, char32_t rune, int color) {
    const int screenX = x - game.CameraX;
    const int screenY = y - game.CameraY;
    if (!onMap(screenX, screenY, width, mapRows) || levelAt(x, y) <= 0) return;
    auto [at, added] = shown.try_emplace({screenX, screenY}, Shown{rune, color, 1});
    if (!added) at->second = Shown{rune, color, at->second.count + 1};
  };

  if (const auto wild = game.WildGoblins.find(game.CurrentLevel); wild != game.WildGoblins.end()) {
    for (const auto& goblin : wild->second) {
      drawCreature(goblin->X, goblin->Y, RuneWildGoblin,
                   goblin->IsRecruited ? ColorRecruitedGoblin : ColorWildGoblin);
    }
  }
  // Colony goblins that are neither called nor scattered are at home in the cave.
  for (const auto& goblin : game.Goblins) {
    if (!goblin->IsSummoned && !goblin->IsScattered) continue;
    if (goblin->IsScattered && !goblin->IsScatteredOn(level.Level)) continue;  // on another level
    const int color = goblin->IsOrbiting    ? ColorOrbitingGoblin
                      : goblin->IsScattered ? ColorScatteredGoblin
                                            : ColorSummonedGoblin;
    drawCreature(goblin->X, goblin->Y, RuneColonyGoblin, color);
  }
  for (const Enemy& enemy : level.Enemies) {
    if (enemy.IsDefeated) continue;
    drawCreature(enemy.X, enemy.Y, EnemyData[enemy.Type].Rune, EnemyData[enemy.Type].Color);
  }
  for (const auto& [cell, look] : shown) {
    screen.DrawRune(cell.first, cell.second, look.count > 1 ? RuneSeveral : look.rune, look.color,
                    0);
  }
}

}  // namespace tarnwick::view
