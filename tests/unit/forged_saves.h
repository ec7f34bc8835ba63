// Save files made from a game exactly as it stands, forged fields included
// (saving through the game would refuse or mend them), and the forgeries that
// both the loader's repairs and the real program's first frame must survive.
#pragma once

#include <climits>
#include <string>

#include "game/game.h"
#include "game/save/codec.h"
#include "game/save/savedata.h"

namespace tarnwick::testing {

// The bytes of a save of `game`, with the summary the load list shows.
inline std::string SaveBytesOf(const Game& game) {
  SaveData data;
  data.Version = SaveFormatVersion;
  data.TurnNumber = game.Turn;
  data.GoblinCount = static_cast<int>(game.Goblins.size());
  data.Location = game.Location;
  data.CurrentLevel = game.CurrentLevel;
  return codec::EncodeReplacing<&SaveData::GameState>(data, game);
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

}  // namespace tarnwick::testing
