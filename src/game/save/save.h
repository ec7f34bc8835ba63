// Saved games on disk: one file per save in ~/.config/tarnwick, named
// "<name>.sav". Saving is a method of Game (Game::Save); loading, reading a
// save's summary and listing the saves are here. Every failure comes back as
// the error's text, for "Save failed: %v" or the load list's "(corrupted)".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/save/savedata.h"

namespace tarnwick {

// A value, or the text of the error that prevented it.
template <class T>
struct Loaded {
  std::optional<T> value;
  std::string error;

  bool ok() const { return value.has_value(); }
};

// <home>/.config/tarnwick, created with its parents (0755) on every call.
Loaded<std::string> GetSaveDir();

// The file name a save under `name` gets: "save_<now>.sav" for an empty name,
// else `name` with ".sav" appended unless its extension already is ".sav".
std::string SaveFileName(const std::string& name);

// The game of the save file `fileName` (".sav" included), repaired for play:
// light caches fresh, a tutorial that was open continues as cave play.
Loaded<Game> LoadGame(const std::string& fileName);

// The whole record of the save file `fileName`, game included.
Loaded<SaveData> GetSaveInfo(const std::string& fileName);

// The regular files of the save folder whose names end in ".sav", newest first.
Loaded<std::vector<std::string>> ListSaveFilesRecent();

}  // namespace tarnwick
