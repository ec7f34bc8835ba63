// Save files made from a game exactly as it stands, forged fields included
// (saving through the game would refuse or mend them), and the forgeries that
// both the loader's repairs and the real program's first frame must survive.
#pragma once

#include <climits>
#include <limits>
#include <string>

#include "game/game.h"
#include "game/save/save.h"
#include "game/save/savedata.h"
#include "world/dungeon.h"

namespace tarnwick::testing {

// The bytes of a save of `game`, with the summary the load list shows.
inline std::string SaveBytesOf(const Game& game) {
  SaveData data;
  data.Version = SaveFormatVersion;
  data.TurnNumber = game.Turn;
  data.GoblinCount = static_cast<int>(game.Goblins.size());
  data.Location = game.Location;
  data.CurrentLevel = game.CurrentLevel;
  return EncodeSaveFile(data, game);
}

// The save prompt left open with a name that leads out of the save folder.
inline void ForgeNameOutOfTheFolder(Game& g) {
  g.Mode = ModeSaveMenu;
  g.SaveNameInput = "./../../pwned";
}

// The message log open on a page far past its end.
inline void ForgeMessageLogPastItsEnd(Game& g) {
  g.Mode = ModeMessageLog;
  g.MessageLogPageIndex = INT_MAX;
  g.MessageLogCursor = INT_MIN;
  g.MessageLogActualPageSize = INT_MAX;
}

// The inventory open with a page of no size and a cursor far below it.
inline void ForgeInventoryPageOfNoSize(Game& g) {
  g.Mode = ModeInventory;
  g.InventoryPagination = Pagination{0, INT_MIN};
  g.InventoryCursor = INT_MAX;
}

// The camera and the player far off the grid.
inline void ForgeCameraAndPlayerFarOff(Game& g) {
  g.CameraX = INT_MAX;
  g.CameraY = INT_MIN;
  g.Player.X = INT_MIN;
  g.Player.Y = INT_MAX;
}

// Every counter that play advances at the end of its number (the turn at the
// top, the last respawn at the bottom, food, gold and stock at the top), and
// values past the ranges the game gives them (attacks, kinds, upgrades).
inline void ForgeCountersAtTheirEdges(Game& g) {
  g.Turn = INT_MAX;
  g.LastRespawnTurn = INT_MIN;
  g.CaveUpgrades = INT_MAX;
  g.CompassLevel = INT_MIN;
  g.BellowousHornLevel = INT_MAX;
  g.VictoryScreenCursor = 7;
  for (int i = 0; i < 9; ++i) g.Messages.push_back("forged " + std::to_string(i));
  Inventory& stock = g.Player.Inventory;
  stock.Food = INT_MAX;
  stock.Gold = INT_MAX;
  stock.Water = INT_MIN;
  stock.Mana = std::numeric_limits<double>::infinity();
  stock.Seeds[PlantMushroom] = INT_MAX;
  stock.Seeds[999] = 5;
  stock.Items[ItemGlowstone] = INT_MAX;
  stock.Items[-4] = 1;
  stock.LightSource = static_cast<LightSource>(9);
  stock.Weapons.push_back(Weapon{WeaponDagger, INT_MAX});
  g.Player.EquippedWeapon = Weapon{WeaponSpear, INT_MIN};
  g.Cave.Tiles[1][1].HitCount = INT_MAX;
  for (auto& goblin : g.Goblins) {
    goblin->ContentmentTurns = INT_MAX;
    goblin->DesiredTrinket = static_cast<TrinketType>(77);
    goblin->CurrentTask = static_cast<Task>(-3);
    goblin->EquippedWeapon = Weapon{WeaponAxe, INT_MAX};
  }
  for (auto& [level, dungeon] : g.Dungeons) {
    dungeon.Items[2][2] = NewItem(ItemGold, INT_MAX);
    dungeon.CollectedItems = INT_MAX;
    dungeon.MagnitudeScale = std::numeric_limits<double>::quiet_NaN();
    dungeon.LightSources[3][3] = INT_MAX;
    dungeon.Level = -level;
  }
}

}  // namespace tarnwick::testing
