// Saved games on disk: one file per save in ~/.config/tarnwick, named
// "<name>.sav". Saving is a method of Game (Game::Save); loading, reading a
// save's summary and listing the saves are here. Every failure comes back as
// the error's text, for "Save failed: %v" or the load list's "(corrupted)".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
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

// The file the quit key, Ctrl-C, a hangup and a terminate signal save to.
inline constexpr std::string_view kAutosaveName = "autosave.sav";

// The longest name the save prompt takes.
inline constexpr std::size_t kMaxSaveNameLength = 30;

// A save name is one file name directly inside the save folder: printable
// characters without path separators. The prompt types only these, and every
// name is checked against the same rule before a path is made of it.
bool AllowedInSaveName(char32_t c);
// Whether `name` (".sav" included or not) passes that rule, length included.
bool IsValidSaveName(std::string_view name);
// `name` as the prompt would have let it be typed: the characters it refuses
// left out, and no more than kMaxSaveNameLength of them.
std::string FilterSaveName(std::string_view name);

// The file name a save under `name` gets: "save_<now>.sav" for an empty name,
// else `name` with ".sav" appended unless its extension already is ".sav".
std::string SaveFileName(const std::string& name);

// The game of the save file `fileName` (".sav" included), repaired for play:
// light caches fresh, a tutorial that was open continues as cave play.
Loaded<Game> LoadGame(const std::string& fileName);

// LoadGame after the file was read: decodes `bytes`, checks and repairs.
Loaded<Game> GameFromSaveBytes(std::string_view bytes);

// The whole record of the save file `fileName`, its game checked and repaired
// as LoadGame does: whatever LoadGame refuses, this refuses with the same error.
Loaded<SaveData> ReadPlayableSave(const std::string& fileName);
// ReadPlayableSave after the file was read.
Loaded<SaveData> PlayableSaveFromBytes(std::string_view bytes);

// The whole record of the save file `fileName`, game included.
Loaded<SaveData> GetSaveInfo(const std::string& fileName);

// The bytes of a save file holding `summary`, with `game` written as its game.
std::string EncodeSaveFile(const SaveData& summary, const Game& game);
// The record held in the bytes of a save file, neither checked nor repaired.
Loaded<SaveData> DecodeSaveFile(std::string_view bytes);

// The regular files of the save folder whose names end in ".sav", newest first.
Loaded<std::vector<std::string>> ListSaveFilesRecent();

}  // namespace tarnwick
