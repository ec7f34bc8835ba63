/*
 * Turns a game into the bytes of a save file and back into a game ready for play. On the way out,
 * Game::Save settles the file name and WriteSaveFile encodes a short summary together with the
 * game. On the way in, LoadGame and GameFromSaveBytes meet in PlayableSaveFromBytes, which
 * decodes, checks and only then repairs. The file and codec helpers report success as an empty
 * string; any other text is passed up as the error.
 */
#include "game/save/save.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "game/save/checkpoint.h"
#include "game/save/codec.h"
#include "game/save/files.h"
#include "game/save/folder_lock.h"
#include "game/save/repair.h"
#include "game/save/repair_run.h"
#include "game/save/save_write.h"
#include "world/clock.h"
#include "world/dungeon.h"

namespace tarnwick {

namespace {

constexpr std::string_view kExtension = ".sav";

// Every grid is read as Tiles[y][x] for x < Width and y < Height; a file whose
// rows do not match the size it states would make the game read past them.
bool GridMatchesSize(const std::vector<std::vector<Tile>>& tiles, int width, int height) {
  // Sizes below 1 go first: a negative height would turn huge in the cast, and the later repair
  // clamps the player to 0 through width - 1, which needs a width of at least 1.
  if (width < 1 || height < 1 || tiles.size() != static_cast<std::size_t>(height)) return false;
  return std::all_of(tiles.begin(), tiles.end(), [width](const std::vector<Tile>& row) {
    return row.size() == static_cast<std::size_t>(width);
  });
}

std::string HomeDir() {
  // An empty HOME counts as unset, and the user's password entry is tried next.
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    return pw->pw_dir;
  }
  return {};
}

// The extension is the part from the last "." on, exactly as typed.
bool HasSaveExtension(std::string_view name) {
  // "a.sav.bak" ends in ".bak" and fails, as does "a.SAV".
  const std::size_t dot = name.rfind('.');
  return dot != std::string_view::npos && name.substr(dot) == kExtension;
}

Loaded<std::string> ReadSaveBytes(const std::string& fileName) {
  Loaded<std::string> dir = GetSaveDir();
  if (!dir.ok()) return {std::nullopt, dir.error};
  std::string bytes;
  if (std::string err = files::ReadWhole(*dir.value + "/" + fileName, bytes); !err.empty()) {
    return {std::nullopt, err};
  }
  return {std::move(bytes), {}};
}

Loaded<SaveData> DecodeSave(std::string_view bytes, codec::FoundFields* found) {
  Loaded<SaveData> result;
  // The decoder fills a record in place, so one must exist first; on an error it is dropped with
  // whatever was read.
  result.value.emplace();
  if (std::string err = codec::Decode(bytes, *result.value, found); !err.empty()) {
    return {std::nullopt, err};
  }
  return result;
}

// All that saving needs from the file it replaces. Read as this record, the
// old game is stepped over (and still checked) instead of being rebuilt,
// which halves the time of saving over an existing file.
struct CreatedAtOnly {
  std::int64_t CreatedAt = 0;
  TARNWICK_RECORD(CreatedAtOnly, TARNWICK_FIELD(CreatedAt))
};

// An absent, unreadable or damaged file gives nothing rather than an error, so Save falls back to
// the present time and still goes on to write.
std::optional<std::int64_t> ReadCreatedAt(const std::string& path) {
  std::string bytes;
  if (!files::ReadWhole(path, bytes).empty()) return std::nullopt;
  CreatedAtOnly old;
  if (!codec::Decode(bytes, old).empty()) return std::nullopt;
  return old.CreatedAt;
}

// GameState stays at its default here, since EncodeSaveFile takes the game separately.
SaveData Summarize(const Game& game, std::string fileName, std::int64_t createdAt,
                   std::int64_t now) {
  SaveData data;
  data.Version = SaveFormatVersion;
  data.CreatedAt = createdAt;
  data.SavedAt = now;
  data.SaveName = std::move(fileName);
  // Clock time since StartTime, time away from the game included: 1000 to 4600 gives 3600, however
  // little was played.
  data.PlayTime = now - game.StartTime;
  data.GoblinCount = static_cast<int>(game.Goblins.size());
  data.TurnNumber = game.Turn;
  data.Gold = game.Player.Inventory.Gold;
  data.Mana = game.Player.Inventory.Mana;
  data.CaveWidth = game.Cave.Width;
  data.CaveHeight = game.Cave.Height;
  data.CaveUpgrades = game.CaveUpgrades;
  data.WellDiscovered = game.WellDiscovered;
  data.CurrentLevel = game.CurrentLevel;
  data.Location = game.Location;
  return data;
}

}  // namespace

Loaded<std::string> GetSaveDir() {
  const std::string home = HomeDir();
  if (home.empty()) return {std::nullopt, "no home directory"};
  std::string dir = home + "/.config/tarnwick";
  if (std::string err = files::MakeFolders(dir); !err.empty()) return {std::nullopt, err};
  return {std::move(dir), {}};
}

bool AllowedInSaveName(char32_t c) {
  return c >= 32 && c <= 126 && c != '/' && c != '\\';
}

// The length is taken before an extension is added, so 30 characters may become 34 on disk. An
// empty name passes, and SaveFileName makes one up for it.
bool IsValidSaveName(std::string_view name) {
  return name.size() <= kMaxSaveNameLength && std::all_of(name.begin(), name.end(), [](char c) {
           return AllowedInSaveName(static_cast<unsigned char>(c));
         });
}

std::string FilterSaveName(std::string_view name) {
  std::string kept;
  for (char c : name) {
    // The limit counts characters kept, not read: "a/b" gives "ab", and the slash uses up none of
    // the 30.
    if (kept.size() == kMaxSaveNameLength) break;
    if (AllowedInSaveName(static_cast<unsigned char>(c))) kept.push_back(c);
  }
  return kept;
}

std::string SaveFileName(const std::string& name) {
  if (name.empty()) return "save_" + std::to_string(clock::Now()) + std::string(kExtension);
  if (HasSaveExtension(name)) return name;
  // Even ".." ends up here, its extension being ".", and becomes the plain file name "...sav".
  return name + std::string(kExtension);
}

SaveWritten WriteSaveFile(const std::string& folder, const std::string& fileName, const Game& game,
                          std::int64_t createdAt, std::int64_t now) {
  SaveData data = Summarize(game, fileName, createdAt, now);
  const std::string bytes = EncodeSaveFile(data, game);
  SaveWritten written;
  written.fileName = fileName;
  written.error = files::WriteDurably(folder, fileName, bytes, &written.unsynced);
  return written;
}

std::optional<std::string> Game::Save(const std::string& name, std::string* unsynced) const {
  // Whatever its source, a name never leads out of the save folder.
  if (!IsValidSaveName(name)) {
    return "invalid save name: at most 30 printable characters, without / or \\";
  }
  Loaded<std::string> dir = GetSaveDir();
  if (!dir.ok()) return dir.error;
  const std::string fileName = SaveFileName(name);
  const std::int64_t now = clock::Now();
  SaveWritten written;
  // Compared after the extension is added, so "autosave" and "autosave.sav" both come here.
  if (fileName == kAutosaveName) {
    // A checkpoint still being written goes first, so it never lands over
    // this newer autosave.
    FinishCheckpoint();
    written = WriteAutosave(*dir.value, *this, now);
  } else {
    // Held to the end of this block, so that it covers clearing leftovers, reading the old
    // creation time and writing the new file.
    const FolderLock lock(*dir.value);
    files::RemoveLeftovers(*dir.value);
    const std::string path = *dir.value + "/" + fileName;
    // The old file is read before it is replaced: a save made at 1000 and overwritten at 5000
    // keeps CreatedAt 1000 and gets SavedAt 5000.
    written = WriteSaveFile(*dir.value, fileName, *this, ReadCreatedAt(path).value_or(now), now);
  }
  // Handed over before the error is looked at, so the caller gets it on either outcome.
  if (unsynced != nullptr) *unsynced = written.unsynced;
  if (!written.error.empty()) return written.error;
  return std::nullopt;
}

std::string EncodeSaveFile(const SaveData& summary, const Game& game) {
  return codec::EncodeReplacing<&SaveData::GameState>(summary, game);
}

Loaded<SaveData> DecodeSaveFile(std::string_view bytes) {
  return DecodeSave(bytes, nullptr);
}

// Nothing is checked or repaired here, so this can succeed on a file that LoadGame refuses.
Loaded<SaveData> GetSaveInfo(const std::string& fileName) {
  Loaded<std::string> bytes = ReadSaveBytes(fileName);
  if (!bytes.ok()) return {std::nullopt, bytes.error};
  return DecodeSave(*bytes.value, nullptr);
}

Loaded<Game> LoadGame(const std::string& fileName) {
  Loaded<SaveData> read = ReadPlayableSave(fileName);
  if (!read.ok()) return {std::nullopt, read.error};
  return {std::move(read.value->GameState), {}};
}

Loaded<Game> GameFromSaveBytes(std::string_view bytes) {
  Loaded<SaveData> read = PlayableSaveFromBytes(bytes);
  if (!read.ok()) return {std::nullopt, read.error};
  return {std::move(read.value->GameState), {}};
}

Loaded<SaveData> ReadPlayableSave(const std::string& fileName) {
  Loaded<std::string> bytes = ReadSaveBytes(fileName);
  if (!bytes.ok()) return {std::nullopt, bytes.error};
  return PlayableSaveFromBytes(*bytes.value);
}

Loaded<SaveData> PlayableSaveFromBytes(std::string_view bytes) {
  codec::FoundFields found;
  Loaded<SaveData> read = DecodeSave(bytes, &found);
  if (!read.ok()) return read;
  // A missing field would leave a default that looks like real data, so `found` is asked instead
  // of the record.
  if (!found.Has<SaveData>("GameState")) {
    return {std::nullopt, "corrupted save file: no game state"};
  }
  if (!found.Has<Game>("Cave")) return {std::nullopt, "corrupted save file: no cave data"};
  if (!found.Has<Game>("Player")) return {std::nullopt, "corrupted save file: no player data"};

  Game& game = read.value->GameState;
  bool gridsMatch = GridMatchesSize(game.Cave.Tiles, game.Cave.Width, game.Cave.Height);
  // Runs before the repair drops levels numbered outside the dungeon, so a bad grid on one of
  // those refuses the file too.
  for (const auto& [level, dungeon] : game.Dungeons) {
    gridsMatch = gridsMatch && GridMatchesSize(dungeon.Tiles, dungeon.Width, dungeon.Height);
  }
  if (!gridsMatch) return {std::nullopt, "corrupted save file: grid does not match its size"};
  // Absent tables and lists are already empty, and an absent inventory page
  // keeps the game's default of ten entries from page 0.
  if (!found.Has<Game>("InventoryPagination")) game.InventoryPagination = NewPagination(10);
  if (std::optional<std::string> err = RepairLoadedGame(game)) return {std::nullopt, *err};
  // Must follow RepairLoadedGame, which bounds StartTime: a game without a GameId gets one worked
  // out from that value.
  RepairRunRecord(game);
  // The summary's flag replaces the game's own; Summarize copies it from the game when saving.
  game.WellDiscovered = read.value->WellDiscovered;
  // Left until last because the repair may drop levels and clamp light radii.
  game.Cave.ReinitializeLightCache();
  for (auto& [level, dungeon] : game.Dungeons) dungeon.ReinitializeLightCache();
  return read;
}

Loaded<std::vector<std::string>> ListSaveFilesRecent() {
  Loaded<std::string> dir = GetSaveDir();
  if (!dir.ok()) return {std::nullopt, dir.error};
  DIR* d = ::opendir(dir.value->c_str());
  if (d == nullptr) return {std::nullopt, "open " + *dir.value + ": " + std::strerror(errno)};
  struct Entry {
    std::string name;
    timespec time;
  };
  std::vector<Entry> entries;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (!HasSaveExtension(name)) continue;
    struct stat st {};
    // stat follows links, so a link to a regular file is listed. A folder named "x.sav", or a file
    // gone since readdir, is passed over without failing the list.
    if (::stat((*dir.value + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    entries.push_back({name, st.st_mtim});
  }
  ::closedir(d);
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    // Nanoseconds decide only within one second: 100 s and 900 ns comes before 100 s and 5 ns.
    // Equal times have no fixed order.
    if (a.time.tv_sec != b.time.tv_sec) return a.time.tv_sec > b.time.tv_sec;
    return a.time.tv_nsec > b.time.tv_nsec;
  });
  std::vector<std::string> names;
  names.reserve(entries.size());
  for (Entry& e : entries) names.push_back(std::move(e.name));
  return {std::move(names), {}};
}

}  // namespace tarnwick
