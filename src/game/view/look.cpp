// Looking: a cursor the player moves over the map while the message area names
// what the cursor's cell shows. It names only what the view draws there: in
// the dark, the ground alone; under a creature, the creature.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/keymap.h"
#include "game/view/glyphs.h"
#include "game/view/look_keys.h"
#include "game/view/rendering_colors.h"
#include "game/view/time_left.h"
#include "game/view/wrap_words.h"
#include "ui/screen.h"
#include "world/clock.h"
#include "world/dungeon.h"
#include "world/enemy.h"
#include "world/item.h"
#include "world/light.h"
#include "world/plant_data.h"
#include "world/trinket.h"
#include "world/weapons.h"

namespace tarnwick {
namespace {

constexpr int ColorLookCursor = 15;

// The cursor's colours: black on white where the terminal has the whole
// palette; elsewhere white reversed, an attribute every terminal shows, even
// one without colour: the glyph in the background's colour on a light cell.
struct CursorColors {
  int fg;
  int bg;
};
CursorColors lookCursorColors(ColorMode mode) {
  if (mode == ColorMode::Palette256) return {0, ColorLookCursor};
  return {ColorLookCursor | ColorMarkReverse, 0};
}

const char* groundName(TileType type) {
  switch (type) {
    case TileStone:
      return "stone floor";
    case TileDirt:
      return "dirt";
    case TileWater:
      return "water";
    case TileWall:
      return "rock wall";
    case TileStairsUp:
      return "stairs up";
    case TileStairsDown:
      return "stairs down";
  }
  return "ground";
}

// The ground and any plant on it; in the dark the plant shows only as a shape.
// A growing plant says how long it still needs at today's pace (the season
// and a vent near it speed or slow it).
std::string groundPhrase(const Game& game, const Tile& tile, int x, int y, bool lit) {
  std::string ground = groundName(tile.Type);
  if (!tile.Plant) return lit ? ground : ground + ", in the dark";
  if (!lit) return "a plant on " + ground + ", too dark to tell more";
  const Plant& plant = *tile.Plant;
  const PlantInfo& info = PlantData[plant.Type];
  if (plant.GrowthDone) return "grown " + info.Name + " on " + ground;
  if (info.WaterNeeded && !plant.Watered) {
    return "thirsty " + info.Name + " on " + ground + ", grows once watered";
  }
  return "growing " + info.Name + " on " + ground + ", grown in " +
         PlantTimeLeft(game, plant, x, y);
}

std::string taskPhrase(const Goblin& goblin) {
  switch (goblin.CurrentTask) {
    case TaskHarvest:
      return "going to harvest";
    case TaskPlant:
      return "going to sow";
    case TaskWater:
      return "going to water";
    case TaskPlaceGlowstone:
      return "placing a glowstone";
    case TaskBuildBed:
      return "building a bed";
    case TaskNone:
      break;
  }
  return goblin.StatusString();
}

std::string itemPhrase(const Item& item) {
  if (item.Type == ItemWeapon && item.Weapon.has_value()) {
    return item.Weapon->GetName() + " (ATK: " + std::to_string(item.Weapon->Attack) + "), a weapon";
  }
  const ItemInfo& info = ItemData[item.Type];
  std::string text = info.Name;
  if (item.Amount > 1) text += " (" + std::to_string(item.Amount) + ")";
  text += ": " + info.Description;
  if (IsGroupItem(item.Type)) {
    const int goblins = MinGoblinsRequired[item.Type];
    text += " (needs " + std::to_string(goblins) + (goblins == 1 ? " goblin)" : " goblins)");
  }
  return text;
}

// A creature on a dungeon cell in words: in full, and shortly for a cell
// it shares with others.
struct CreatureWords {
  std::string full;
  std::string brief;
};

// Every creature standing on a dungeon cell, enemies first.
std::vector<CreatureWords> dungeonCreatures(Game& game, Dungeon& level, int x, int y) {
  std::vector<CreatureWords> found;
  for (const Enemy& enemy : level.Enemies) {
    if (!enemy.IsDefeated && enemy.X == x && enemy.Y == y) {
      const EnemyInfo& info = EnemyData[enemy.Type];
      found.push_back({info.Name + ": " + info.Description, info.Name});
    }
  }
  for (const auto& goblin : game.Goblins) {
    if ((goblin->IsSummoned || goblin->IsScatteredOn(level.Level)) && goblin->IsAt(x, y)) {
      const char* what = goblin->IsOrbiting    ? ", your goblin, circling you"
                         : goblin->IsScattered ? ", your goblin, scattered: step onto it"
                                               : ", your goblin, on its way to you";
      found.push_back({goblin->Name + what, goblin->ShortName() + ", your goblin"});
    }
  }
  if (const auto wild = game.WildGoblins.find(game.CurrentLevel); wild != game.WildGoblins.end()) {
    for (const auto& goblin : wild->second) {
      if (goblin->IsAt(x, y)) {
        const char* what =
            goblin->IsRecruited ? ", recruited, walking to your cave" : ", a wild goblin";
        found.push_back({goblin->Name + what, goblin->ShortName() + what});
      }
    }
  }
  return found;
}

// What a dungeon cell shows above its ground, topmost first; empty for none.
// Creatures sharing a cell are all named, as the map marks that there are
// several: "2 here: Cave Crab and Tunnel Rat".
std::string dungeonThing(Game& game, Dungeon& level, int x, int y, const Tile& tile) {
  const std::vector<CreatureWords> creatures = dungeonCreatures(game, level, x, y);
  if (creatures.size() == 1) return creatures.front().full;
  if (creatures.size() > 1) {
    std::string text = std::to_string(creatures.size()) + " here: ";
    for (std::size_t i = 0; i < creatures.size(); ++i) {
      if (i > 0) text += i + 1 == creatures.size() ? " and " : "; ";
      text += creatures[i].brief;
    }
    return text;
  }
  if (x == level.WellX && y == level.WellY) return "the Goblin Well";
  if (x == level.ShrineX && y == level.ShrineY) return "the Dragon Shrine";
  if (tile.Walkable) {
    if (const Item* item = level.GetItem(x, y)) return itemPhrase(*item);
    if (const Trinket* trinket = level.GetTrinket(x, y)) {
      return TrinketData[trinket->Type].Name + ", a trinket";
    }
  }
  // The map leaves the stairs showing where a light shines from them.
  const auto row = level.LightSources.find(y);
  if (row != level.LightSources.end() && tile.Type != TileStairsUp && tile.Type != TileStairsDown) {
    if (const auto light = row->second.find(x); light != row->second.end() && light->second > 0) {
      return "a natural light of the dungeon";
    }
  }
  return {};
}

std::string caveThing(Game& game, int x, int y) {
  const Cave& cave = game.Cave;
  if (game.WellDiscovered && x == cave.WellX && y == cave.WellY) return "the Goblin Well";
  if (cave.HasWaterSpring(x, y)) return "a water spring";
  if (cave.HasIrrigation(x, y)) return "a geothermal vent";
  if (cave.HasGlowstone(x, y)) return "a glowstone";
  if (const GoblinNest* nest = cave.GetGoblinNest(x, y)) {
    if (nest->ReadyToHatch) return "a goblin nest, ready to hatch";
    if (!nest->HasEgg) return "an empty goblin nest";
    const auto left = nest->HatchTime + nest->EggPlacedAt - clock::Now();
    return "a goblin nest with an egg, ready to hatch in " +
           AboutSeconds(static_cast<double>(left));
  }
  if (cave.HasGoblinBed(x, y)) return "a goblin bed";
  return {};
}

// The colony goblin standing on a cave cell. The cave's own goblins are
// always shown, dimmed where no light falls.
std::string caveGoblin(Game& game, int x, int y) {
  for (const auto& goblin : game.Goblins) {
    if (goblin->IsAt(x, y)) return goblin->Name + ", " + taskPhrase(*goblin);
  }
  return {};
}

}  // namespace

std::string Game::describeLookCell() {
  const int x = play.look.x;
  const int y = play.look.y;
  const int radius = Player.Inventory.GetLightRadius();
  if (x == Player.X && y == Player.Y) return "You, on " + GetTileHint();

  std::string thing;
  const Tile* tile = nullptr;
  bool lit = false;
  if (Location == LocationDungeon) {
    Dungeon& level = getDungeon(CurrentLevel);
    tile = level.GetTile(x, y);
    if (tile == nullptr) return "Nothing there";
    lit = GetLightLevelWithCompass(level, x, y, Player.X, Player.Y, radius,
                                   Player.Inventory.HasCompass) > 0;
    if (lit) thing = dungeonThing(*this, level, x, y, *tile);
  } else {
    tile = Cave.GetTile(x, y);
    if (tile == nullptr) return "Nothing there";
    std::vector<light::LightSource> goblinLights;
    for (const auto& goblin : Goblins) {
      if (const int r = goblin->GetLightRadius(); r > 0) {
        goblinLights.push_back(light::LightSource{goblin->X, goblin->Y, r});
      }
    }
    lit = GetLightLevel(Cave, x, y, Player.X, Player.Y, radius, goblinLights) > 0;
    thing = caveGoblin(*this, x, y);
    if (thing.empty() && lit) thing = caveThing(*this, x, y);
  }
  const std::string ground = groundPhrase(*this, *tile, x, y, lit);
  if (thing.empty()) {
    std::string text = ground;
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
  }
  thing[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(thing[0])));
  return thing + " | on " + ground;
}

void Game::renderPlayPrompt(Screen& screen, int width, int mapRows, int firstRow, int rows) {
  if (play.look.active) {
    const int screenX = play.look.x - CameraX;
    const int screenY = play.look.y - CameraY;
    if (screenX >= 0 && screenX < width && screenY >= 0 && screenY < mapRows) {
      const Cell& cell = screen.Frame().At(screenX, screenY);
      const char32_t ch = cell.ch == 0 ? U' ' : cell.ch;
      // Drawn reversed, so the cursor shows on any glyph and on bare ground.
      const CursorColors colors = lookCursorColors(screen.Colors());
      screen.DrawRune(screenX, screenY, ch, colors.fg, colors.bg);
    }
  }

  // Travel and run judge what is in sight by the map this frame shows.
  play.viewColumns = width;
  play.viewRows = mapRows;

  std::string text;
  if (play.look.active) {
    const std::string what = play.look.note.empty() ? describeLookCell() : play.look.note;
    const std::string keys = LookKeysLine(play.look.travel);
    text = (play.look.travel ? "Travel to: " : "Look: ") + what + " " + keys;
  } else if (play.prompt == PlayPrompt::TravelTarget) {
    text = WithKeys(
        "Travel to: {stairs_up} stairs up, {stairs_down} stairs down, {well} the well, "
        "{wait} or {look} a spot ({menu_leave|ESC} cancels)");
  } else if (play.prompt == PlayPrompt::RunDirection) {
    text = WithKeys(
        "Run which way? {walk_left}, {walk_down}, {walk_up}, {walk_right} or an arrow "
        "({menu_leave|ESC} cancels)");
  }
  if (text.empty() || rows <= 0) return;
  // On the bottom rows, over the messages; a text longer than they hold
  // climbs over the rows above, so no word of it is lost.
  const std::vector<std::string> lines = view::WrapWords(text, width);
  const int shown = std::min(static_cast<int>(lines.size()), rows);
  const int top = firstRow + rows - shown;
  for (int i = 0; i < shown; ++i) {
    screen.DrawTextClearLine(
        0, top + i, view::ClipToColumns(lines[static_cast<std::size_t>(i)], width), ColorWhite, 0);
  }
}

}  // namespace tarnwick
