#include "game/view/rendering_map.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "game/game.h"
#include "game/view/glyphs.h"
#include "game/view/rendering_colors.h"
#include "ui/screen.h"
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

// Inline: every cell shown is one, on every frame.
[[gnu::always_inline]] inline Cell groundCell(const Tile& tile, int level) {
  GroundLook look = LookOf(tile.Type);
  if (tile.Plant.has_value()) look = plantLook(*tile.Plant);
  char32_t rune = look.rune;
  int color = look.color;
  if (level <= 0) {
    color = ColorWallDark;
  } else if (level == 1) {
    color = ColorWallLight;
  }
  return Cell{rune, static_cast<std::int16_t>(color), 0};
}

void show(Cell& cell, char32_t rune, int color) {
  cell.ch = rune;
  cell.fg = static_cast<std::int16_t>(color);
}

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

// One row of a row-then-column layer, looked up once per map row.
template <class T>
class LayerRow {
 public:
  LayerRow(const std::map<int, std::map<int, T>>& layer, int y) {
    const auto row = layer.find(y);
    if (row != layer.end()) row_ = &row->second;
  }

  const T* find(int x) const {
    if (row_ == nullptr) return nullptr;
    const auto cell = row_->find(x);
    return cell == row_->end() ? nullptr : &cell->second;
  }

  bool isSet(int x) const {
    const T* value = find(x);
    return value != nullptr && static_cast<bool>(*value);
  }

 private:
  const std::map<int, T>* row_ = nullptr;
};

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

// The first structure of a lit cave cell, in order of importance.
void caveOverlay(Cell& cell, int x, int y, const Game& game, const LayerRow<bool>& springs,
                 const LayerRow<bool>& vents, const LayerRow<bool>& glowstones,
                 const LayerRow<GoblinNest>& nests, const LayerRow<bool>& beds) {
  const Cave& cave = game.Cave;
  if (game.WellDiscovered && x == cave.WellX && y == cave.WellY) {
    show(cell, RuneWell, ColorWater);
  } else if (springs.isSet(x)) {
    show(cell, RuneSpring, ColorWaterSpring);
  } else if (vents.isSet(x)) {
    show(cell, RuneSpring, ColorGeothermal);
  } else if (glowstones.isSet(x)) {
    show(cell, RuneGlowstone, ColorGlowstone);
  } else if (const GoblinNest* nest = nests.find(x)) {
    if (nest->ReadyToHatch) {
      show(cell, RuneNestReady, ColorNestReady);
    } else {
      show(cell, RuneNest, nest->HasEgg ? ColorNestEgg : ColorNestEmpty);
    }
  } else if (beds.isSet(x)) {
    show(cell, RuneBed, ColorBed);
  }
}

// The first thing lying on a lit dungeon cell, in order of importance.
void dungeonOverlay(Cell& cell, int x, int y, const Dungeon& level, const Tile& tile,
                    const LayerRow<Item>& items, const LayerRow<Trinket>& trinkets,
                    const LayerRow<int>& lights) {
  if (x == level.WellX && y == level.WellY) {
    show(cell, RuneWell, ColorWater);
    return;
  }
  if (x == level.ShrineX && y == level.ShrineY) {
    show(cell, RuneShrine, ColorDragon);
    return;
  }
  if (tile.Walkable) {
    if (const Item* item = items.find(x)) {
      if (item->Type == ItemWeapon && item->Weapon.has_value()) {
        show(cell, RuneWeapon, ColorWeapon);
      } else {
        show(cell, ItemData[item->Type].Rune, ItemData[item->Type].Color);
      }
      return;
    }
    if (const Trinket* trinket = trinkets.find(x)) {
      const TrinketInfo& info = TrinketData[trinket->Type];
      show(cell, info.Rune, info.Color);
      return;
    }
  }
  // A light may shine from a stairs cell; the stairs are what the player
  // looks for there, so they keep their own glyph.
  if (tile.Type == TileStairsUp || tile.Type == TileStairsDown) return;
  if (const int* radius = lights.find(x); radius != nullptr && *radius > 0) {
    show(cell, RuneNaturalLight, ColorWater);
  }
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

  std::vector<Cell> cells;
  for (int screenY = 0; screenY < mapRows; ++screenY) {
    const int y = screenY + game.CameraY;
    if (y < 0 || y >= cave.Height) continue;
    int firstX = 0;
    const std::span<const Tile> tiles =
        shownTiles(cave.Tiles, cave.Width, y, game.CameraX, width, firstX);
    if (tiles.empty()) continue;
    const LayerRow<bool> springs(cave.WaterSprings, y);
    const LayerRow<bool> vents(cave.Irrigation, y);
    const LayerRow<bool> glowstones(cave.Glowstones, y);
    const LayerRow<GoblinNest> nests(cave.GoblinNests, y);
    const LayerRow<bool> beds(cave.GoblinBeds, y);
    const int* levels = lights.Row(firstX, y);
    cells.resize(tiles.size());
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      cells[i] = groundCell(tiles[i], levels[i]);
      if (levels[i] > 0) {
        caveOverlay(cells[i], firstX + static_cast<int>(i), y, game, springs, vents, glowstones,
                    nests, beds);
      }
    }
    screen.DrawCells(firstX - game.CameraX, screenY, cells);
  }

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
  auto levelAt = [&](int x, int y) {
    if (lights.Contains(x, y)) return lights.At(x, y);
    return GetLightLevelWithCompass(level, x, y, playerX, playerY, radius, hasCompass);
  };

  std::vector<Cell> cells;
  for (int screenY = 0; screenY < mapRows; ++screenY) {
    const int y = screenY + game.CameraY;
    if (y < 0 || y >= level.Height) continue;
    int firstX = 0;
    const std::span<const Tile> tiles =
        shownTiles(level.Tiles, level.Width, y, game.CameraX, width, firstX);
    if (tiles.empty()) continue;
    const LayerRow<Item> items(level.Items, y);
    const LayerRow<Trinket> trinkets(level.Trinkets, y);
    const LayerRow<int> naturalLights(level.LightSources, y);
    const int* levels = lights.Row(firstX, y);
    cells.resize(tiles.size());
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      cells[i] = groundCell(tiles[i], levels[i]);
      if (levels[i] > 0) {
        dungeonOverlay(cells[i], firstX + static_cast<int>(i), y, level, tiles[i], items, trinkets,
                       naturalLights);
      }
    }
    screen.DrawCells(firstX - game.CameraX, screenY, cells);
  }

  auto drawCreature = [&](int x, int y, char32_t rune, int color) {
    const int screenX = x - game.CameraX;
    const int screenY = y - game.CameraY;
    if (!onMap(screenX, screenY, width, mapRows) || levelAt(x, y) <= 0) return;
    screen.DrawRune(screenX, screenY, rune, color, 0);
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
}

}  // namespace tarnwick::view
