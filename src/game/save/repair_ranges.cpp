// The counters a loaded game goes on advancing, and the values the game
// keeps within a range of its own, brought into that range before play.
//
// Every count that play adds to (turns, food, gold, water, seeds, crops,
// items, a level's collected items) is bounded far below the end of its
// number type: a value past the bound is saturated there, never wrapped, and
// no amount of play after loading can carry it past the end. Kinds, states,
// tasks, lights, attacks and the like go back to the range the game itself
// gives them. Positions, menus and clocks are mended in repair.cpp.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "entities/constants.h"
#include "game/constants.h"
#include "game/save/repair.h"
#include "world/dungeon.h"

namespace tarnwick {
namespace {

// A billion turns, portions, coins or seeds: more than a billion steps of
// play lie between it and the end of the number.
constexpr int kCountLimit = 1'000'000'000;
// A pile lying in the dungeon: far above any the game lays (twenty at most),
// and low enough that every pile a save can hold (a save is at most 64 MB,
// some ten million piles) cannot carry a count past the end of its number.
constexpr int kPileLimit = 99;
// Mana is counted in tenths on screen; a billion stays exact to them.
constexpr double kManaLimit = 1e9;
// A fixed light of a level reaches 6 cells; this bounds the work of lighting.
constexpr int kFixedLightLimit = 16;

template <class T>
bool Within(T value, int low, int high) {
  const auto v = static_cast<long long>(value);
  return v >= low && v <= high;
}

void Saturate(int& count) {
  count = std::clamp(count, 0, kCountLimit);
}

// Counts by kind: a kind the catalogue does not know is none the game can
// show, sow or build, so its entry goes.
void SaturateByKind(std::map<int, int>& counts, int kinds) {
  std::erase_if(counts, [kinds](const auto& entry) { return !Within(entry.first, 0, kinds - 1); });
  for (auto& [kind, count] : counts) Saturate(count);
}

void Mend(Weapon& weapon) {
  weapon.Attack = std::clamp(weapon.Attack, 1, MaxWeaponAttack);
}

void Mend(LightSource& light) {
  if (!Within(light, LightNone, LightLantern)) light = LightNone;
}

void MendGoblin(Goblin& goblin) {
  goblin.ContentmentTurns = std::clamp(goblin.ContentmentTurns, 0, ContentmentDuration);
  // A goblin longing for no known trinket is given a desire anew on the next
  // turn, as a goblin without one is.
  if (!Within(goblin.DesiredTrinket, 0, TrinketCount - 1)) {
    goblin.DesiredTrinket = TrinketType{};
    goblin.DesireAssigned = false;
  }
  if (!Within(goblin.State, GoblinIdle, GoblinPaused)) goblin.State = GoblinIdle;
  if (!Within(goblin.CurrentTask, TaskNone, TaskBuildBed)) goblin.CurrentTask = TaskNone;
  if (!Within(goblin.PlantType, -1, PlantTypeCount - 1)) goblin.PlantType = -1;
  goblin.SpawnLevel = std::clamp(goblin.SpawnLevel, 0, MaxDungeonLevel);
  goblin.ScatteredLevel = std::clamp(goblin.ScatteredLevel, 0, MaxDungeonLevel);
  Mend(goblin.LightSource);
  if (goblin.EquippedWeapon) Mend(*goblin.EquippedWeapon);
}

void MendInventory(Inventory& inventory) {
  SaturateByKind(inventory.Seeds, PlantTypeCount);
  SaturateByKind(inventory.Crops, PlantTypeCount);
  SaturateByKind(inventory.Items, ItemTypeCount);
  for (int* count : {&inventory.Food, &inventory.Water, &inventory.Gold}) Saturate(*count);
  // Not a number is none; endless mana saturates like any other count.
  if (std::isnan(inventory.Mana) || inventory.Mana < 0) inventory.Mana = 0;
  inventory.Mana = std::min(inventory.Mana, kManaLimit);
  Mend(inventory.LightSource);
  for (Weapon& weapon : inventory.Weapons) Mend(weapon);
}

// Ground struck by the hoe counts its hits; a plant of a kind no catalogue
// knows could never be grown or harvested.
void MendGround(std::vector<std::vector<Tile>>& tiles) {
  for (auto& row : tiles) {
    for (Tile& tile : row) {
      Saturate(tile.HitCount);
      if (tile.Plant && !Within(tile.Plant->Type, 0, PlantTypeCount - 1)) tile.Plant.reset();
    }
  }
}

void MendLevel(int number, Dungeon& level) {
  // A level knows its own number: the one it is kept under.
  level.Level = number;
  MendGround(level.Tiles);
  const int largest = std::max(level.Width, level.Height);
  for (auto& [y, row] : level.Items) {
    for (auto& [x, item] : row) {
      item.Amount = std::clamp(item.Amount, 0, kPileLimit);
      if (item.Weapon) Mend(*item.Weapon);
    }
  }
  for (auto& [y, row] : level.LightSources) {
    for (auto& [x, radius] : row) radius = std::clamp(radius, 0, kFixedLightLimit);
  }
  for (Room& room : level.Rooms) {
    for (int* v : {&room.X, &room.Y, &room.W, &room.H}) *v = std::clamp(*v, 0, largest);
  }
  for (Enemy& enemy : level.Enemies) Saturate(enemy.Fearfulness);
  for (int* v : {&level.ShrineX, &level.ShrineY, &level.WellX, &level.WellY}) {
    *v = std::clamp(*v, -1, largest);
  }
  Saturate(level.InitialItemCount);
  Saturate(level.CollectedItems);
  // Respawned piles are scaled by it: 1, or less under a test preset.
  if (!(level.MagnitudeScale >= 0 && level.MagnitudeScale <= 1)) level.MagnitudeScale = 1.0;
}

}  // namespace

void BoundCountersAndRanges(Game& game) {
  game.Turn = std::clamp(game.Turn, 0, kCountLimit);
  // The last respawn lies between the first turn and this one.
  game.LastRespawnTurn = std::clamp(game.LastRespawnTurn, 0, game.Turn);
  game.CurrentLevel = std::clamp(game.CurrentLevel, 0, MaxDungeonLevel);
  game.CaveUpgrades = std::clamp(game.CaveUpgrades, 0, MaxCaveUpgrades);
  game.CompassLevel = std::clamp(game.CompassLevel, 1, CompassLevelRange);
  // The horn lies on a level of the dungeon, wherever the options put it.
  game.BellowousHornLevel = std::clamp(game.BellowousHornLevel, 1, MaxDungeonLevel);
  if (!Within(game.VictoryScreenCursor, 0, 1)) game.VictoryScreenCursor = 0;
  if (game.Messages.size() > static_cast<std::size_t>(MaxMessageCount)) {
    game.Messages.erase(game.Messages.begin(), game.Messages.end() - MaxMessageCount);
  }

  MendInventory(game.Player.Inventory);
  if (game.Player.EquippedWeapon) Mend(*game.Player.EquippedWeapon);
  MendGround(game.Cave.Tiles);
  const int caveLargest = std::max(game.Cave.Width, game.Cave.Height);
  game.Cave.WellX = std::clamp(game.Cave.WellX, -1, caveLargest);
  game.Cave.WellY = std::clamp(game.Cave.WellY, -1, caveLargest);
  for (auto& [level, dungeon] : game.Dungeons) MendLevel(level, dungeon);
  for (auto& goblin : game.Goblins) MendGoblin(*goblin);
  for (auto& [level, wild] : game.WildGoblins) {
    for (auto& goblin : wild) MendGoblin(*goblin);
  }
}

}  // namespace tarnwick
