/*
 * Works out, from the player's cell and belongings, which commands to suggest and what lies
 * underfoot. GetHintLines chains GetAvailableCommands, sortByPriority and wrapHintText; the first
 * of these picks the cave's or the dungeon's hints by location and puts the bound keys in last.
 * GetTileHint goes its own way, gathering phrases from the ground upwards and joining them into
 * one line. Neither keeps anything between calls, so each answer follows the game's state at that
 * moment.
 */
#include "game/view/hints.h"

#include <algorithm>
#include <utility>

#include "game/colony/summoning.h"
#include "game/game.h"
#include "game/keymap.h"
#include "game/view/time_left.h"
#include "world/clock.h"
#include "world/dungeon.h"
#include "world/enemy.h"
#include "world/item.h"
#include "world/plant_data.h"
#include "world/weapons.h"

namespace tarnwick {
namespace {

bool IsStairs(const Tile& tile) {
  return tile.Type == TileStairsUp || tile.Type == TileStairsDown;
}

// Hints that only make sense on the farm.
void AddCaveCommands(Game& game, std::vector<HintCommand>& out) {
  const int x = game.Player.X;
  const int y = game.Player.Y;
  const Cave& cave = game.Cave;
  const Tile* tile = cave.GetTile(x, y);
  // Off the cave's grid there is nothing to suggest here; the general commands of
  // GetAvailableCommands still appear.
  if (tile == nullptr) return;
  const Inventory& inv = game.Player.Inventory;
  const bool dirt = tile->Type == TileDirt;

  // The last number is the sorting key, smaller first: stairs at 2 follow move and help at 1,
  // while hints at 11, such as hatch, come at the end.
  if (IsStairs(*tile)) out.push_back({"{stairs_up}{stairs_down}", "stairs", 2});
  if (dirt && !tile->Plant) out.push_back({"{plant}", "plant", 10});
  if (tile->Plant && tile->Plant->GrowthDone) out.push_back({"{harvest}", "harvest", 10});
  if (dirt && inv.Water > 0) out.push_back({"{water}", "water", 9});
  if (dirt && inv.ItemCount(ItemFertilizer) > 0) out.push_back({"{fertilize}", "fertilize", 9});
  if ((tile->Type == TileStone || tile->Type == TileWater) &&
      (inv.HasWaterCan || inv.HasBetterHoe)) {
    out.push_back({"{terraform}", "terraform", 9});
  }
  // A nest whose egg is not yet ready gets no hint: ready offers hatch, and a nest without an egg
  // offers placing one only if the player carries it.
  if (const GoblinNest* nest = cave.GetGoblinNest(x, y)) {
    if (nest->ReadyToHatch) {
      out.push_back({"{nest}", "hatch", 11});
    } else if (!nest->HasEgg && inv.ItemCount(ItemGoblinEgg) > 0) {
      out.push_back({"{nest}", "place egg", 11});
    }
  }
  // Build needs a cell with no structure and no plant, and at least one thing to build, either
  // carried ready or within the player's means to craft.
  const bool cellFree = !cave.HasGoblinNest(x, y) && !cave.HasGoblinBed(x, y) &&
                        !cave.HasWaterSpring(x, y) && !cave.HasIrrigation(x, y) &&
                        !cave.HasGlowstone(x, y) && !tile->Plant;
  const bool canBuild = inv.ItemCount(ItemWaterSpring) > 0 ||
                        inv.ItemCount(ItemIrrigationPipe) > 0 || inv.ItemCount(ItemGlowstone) > 0 ||
                        game.Player.CanCraftNest() || game.Player.CanCraftBed();
  if (cellFree && canBuild) out.push_back({"{build}", "build", 8});
  if (game.WellDiscovered && x == cave.WellX && y == cave.WellY) {
    out.push_back({"{well}", "fast travel", 11});
  }
  if (!game.Goblins.empty()) out.push_back({"{pause}", "pause", 7});
}

// Hints for an expedition on the current level.
void AddDungeonCommands(Game& game, std::vector<HintCommand>& out) {
  const int x = game.Player.X;
  const int y = game.Player.Y;
  const int level = game.CurrentLevel;
  const Inventory& inv = game.Player.Inventory;
  Dungeon& dungeon = game.getDungeon(level);

  if (const Tile* tile = dungeon.GetTile(x, y)) {
    if (IsStairs(*tile)) out.push_back({"{stairs_up}{stairs_down}", "stairs", 2});
    if (dungeon.GetItem(x, y) != nullptr) out.push_back({"{get}", "get", 11});
    // A shrine position below zero counts as no shrine. The hint also needs gold to offer, while
    // AddDungeonPhrases names the shrine without it.
    if (level == 1 && dungeon.ShrineX >= 0 && dungeon.ShrineY >= 0 && x == dungeon.ShrineX &&
        y == dungeon.ShrineY && inv.Gold > 0) {
      out.push_back({"{offer}", "offer gold", 11});
    }
    if (dungeon.WellX >= 0 && dungeon.WellY >= 0 && x == dungeon.WellX && y == dungeon.WellY) {
      out.push_back({"{well}", "fast travel", 11});
    }
  }
  // Outside the tile check above, so these two are offered on any cell.
  out.push_back({"{wait}", "wait", 3});
  out.push_back({"{explore}", "explore", 3});

  // One recruit hint however many wild goblins share the cell.
  if (auto wild = game.WildGoblins.find(level); wild != game.WildGoblins.end()) {
    for (const auto& goblin : wild->second) {
      if (goblin->IsRecruited || !goblin->IsAt(x, y)) continue;
      // Without food the hint stays and names what is lacking, rather than vanishing.
      if (inv.Food > 0) {
        out.push_back({"{recruit}", "recruit", 11});
      } else {
        out.push_back({"{recruit}", "recruit (need food)", 11});
      }
      break;
    }
  }

  // Only when C would call someone: scattered goblins do not hear the horn.
  const bool someoneAtHome =
      std::any_of(game.Goblins.begin(), game.Goblins.end(),
                  [](const std::unique_ptr<Goblin>& g) { return answersHorn(*g); });
  // All three are needed: the horn, a goblin that would answer and a full point of mana, so 0.9 is
  // not enough.
  if (inv.HasBellowousHorn && someoneAtHome && inv.Mana >= 1.0) {
    out.push_back({"{call}", "call", 11});
  }
}

std::string TileKindPhrase(TileType type) {
  switch (type) {
    case TileStone:
      return "stone";
    case TileDirt:
      return "dirt";
    case TileWater:
      return "water";
    case TileWall:
      return "wall";
    case TileStairsUp:
      return "stairs ↑";
    case TileStairsDown:
      return "stairs ↓";
  }
  // Reached for a type without a case above; GetTileHint leaves an empty phrase out.
  return "";
}

std::string ItemPhrase(const Item& item) {
  // A weapon item without its details falls through to the plain name below.
  if (item.Type == ItemWeapon && item.Weapon) {
    return WeaponNames[item.Weapon->Type] + " (ATK: " + std::to_string(item.Weapon->Attack) + ")";
  }
  const std::string& name = ItemData[item.Type].Name;
  if (item.Amount > 1) return name + " (" + std::to_string(item.Amount) + ")";
  return name;
}

// What stands on the player's cell of the current level besides the ground.
void AddDungeonPhrases(Game& game, Dungeon& dungeon, std::vector<std::string>& out) {
  const int x = game.Player.X;
  const int y = game.Player.Y;
  const int level = game.CurrentLevel;
  if (level == 1 && dungeon.ShrineX >= 0 && dungeon.ShrineY >= 0 && x == dungeon.ShrineX &&
      y == dungeon.ShrineY) {
    out.push_back("dragon shrine");
  }
  if (dungeon.WellX >= 0 && dungeon.WellY >= 0 && x == dungeon.WellX && y == dungeon.WellY) {
    out.push_back("goblin well");
  }
  if (const Item* item = dungeon.GetItem(x, y)) out.push_back(ItemPhrase(*item));
  // Names only the first undefeated enemy here, in list order; the goblins below are cut short the
  // same way.
  for (const Enemy& enemy : dungeon.Enemies) {
    if (!enemy.IsDefeated && enemy.X == x && enemy.Y == y) {
      out.push_back(EnemyData[enemy.Type].Name);
      break;
    }
  }
  for (const auto& goblin : game.Goblins) {
    if (goblin->IsScatteredOn(dungeon.Level) && goblin->IsAt(x, y)) {
      out.push_back(goblin->ShortName() + " (scattered)");
      break;
    }
  }
}

void AddCavePhrases(const Game& game, std::vector<std::string>& out) {
  const int x = game.Player.X;
  const int y = game.Player.Y;
  const Cave& cave = game.Cave;
  if (const GoblinNest* nest = cave.GetGoblinNest(x, y)) {
    const std::string wait = NestTimeLeft(*nest, clock::Now());
    out.push_back(wait.empty() ? "nest" : "nest (" + wait + ")");
  }
  if (cave.HasGoblinBed(x, y)) out.push_back("bed");
  if (cave.HasWaterSpring(x, y)) out.push_back("water spring");
  if (cave.HasIrrigation(x, y)) out.push_back("geothermal vent");
  if (cave.HasGlowstone(x, y)) out.push_back("glowstone");
  // Goes by the pack and CompassLevel, unlike the phrases above, which depend on the cell.
  if (game.Player.Inventory.HasCompass && game.CompassLevel == 0) out.push_back("compass");
}

}  // namespace

std::vector<HintCommand> GetAvailableCommands(Game& game) {
  std::vector<HintCommand> out;
  // In any other mode the list stays empty and GetHintLines gives no lines.
  if (game.Mode != ModeCave && game.Mode != ModeDungeon) return out;
  out.push_back({"{walk_left}{walk_down}{walk_up}{walk_right}", "move", 1});
  // A newcomer finds every other key, and how to play, behind this one.
  out.push_back({"{help}", "help", 1});
  if (game.Location == LocationCave) {
    AddCaveCommands(game, out);
  } else {
    AddDungeonCommands(game, out);
  }
  if (game.Player.Inventory.Food > 0) out.push_back({"{eat}", "eat", 4});
  out.push_back({"{save}", "save", 5});
  out.push_back({"{inventory}", "inv", 5});
  out.push_back({"{log}", "log", 5});
  out.push_back({"{quit}", "quit", 6});
  // Each hint names its keys as the player has bound them.
  for (HintCommand& command : out) command.Keys = WithKeys(command.Keys);
  return out;
}

// An exchange sort in place, quadratic but run on a short list. Equal priorities need not keep
// their order: 10a, 10b, 9 swaps the first with the last and ends as 9, 10b, 10a.
void sortByPriority(std::vector<HintCommand>& commands) {
  for (size_t i = 0; i + 1 < commands.size(); ++i) {
    for (size_t j = i + 1; j < commands.size(); ++j) {
      if (commands[j].Priority < commands[i].Priority) std::swap(commands[i], commands[j]);
    }
  }
}

std::vector<std::string> wrapHintText(const std::vector<HintCommand>& commands, int width) {
  std::vector<std::string> lines;
  std::string current;
  for (const HintCommand& command : commands) {
    const std::string hint = command.Keys + ":" + command.Description;
    // The 1 is the blank between hints: two of 6 bytes fit a width of 13 but not 12. A hint wider
    // than the width still gets a line to itself, so none is lost and no empty line is made.
    if (!current.empty() && static_cast<int>(current.size() + 1 + hint.size()) > width) {
      lines.push_back(std::move(current));
      // A string moved from has no promised content, so it is emptied before reuse.
      current.clear();
    }
    if (!current.empty()) current += ' ';
    current += hint;
  }
  if (!current.empty()) lines.push_back(std::move(current));
  return lines;
}

std::vector<std::string> Game::GetHintLines(int width) {
  std::vector<HintCommand> commands = GetAvailableCommands(*this);
  sortByPriority(commands);
  return wrapHintText(commands, width);
}

std::string Game::GetTileHint() {
  std::vector<std::string> phrases;
  const Tile* tile = nullptr;
  Dungeon* dungeon = nullptr;
  if (Location == LocationDungeon) {
    // The pointer stays null in the cave and later decides whose phrases are added.
    dungeon = &getDungeon(CurrentLevel);
    tile = dungeon->GetTile(Player.X, Player.Y);
  } else {
    tile = Cave.GetTile(Player.X, Player.Y);
  }
  if (tile == nullptr) return "void";

  if (std::string kind = TileKindPhrase(tile->Type); !kind.empty()) phrases.push_back(kind);
  if (tile->Plant) {
    // A growing plant underfoot says how long it still needs, as look does.
    const std::string& name = PlantData[tile->Plant->Type].Name;
    phrases.push_back(tile->Plant->GrowthDone
                          ? name
                          : "growing " + name + " (" +
                                PlantTimeLeft(*this, *tile->Plant, Player.X, Player.Y) + ")");
  }
  if (dungeon != nullptr) {
    AddDungeonPhrases(*this, *dungeon, phrases);
  } else {
    AddCavePhrases(*this, phrases);
  }

  if (phrases.empty()) return "empty";
  std::string out = phrases.front();
  // Stone and a bed give stone + bed.
  for (size_t i = 1; i < phrases.size(); ++i) out += " + " + phrases[i];
  return out;
}

}  // namespace tarnwick
