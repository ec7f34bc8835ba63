#include "game/save/autosave_keep.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <set>
#include <string_view>

#include "game/save/codec.h"
#include "game/save/files.h"
#include "game/seeds.h"

namespace tarnwick {
namespace {

constexpr std::string_view kKeptPrefix = "autosave-";
constexpr std::string_view kKeptSuffix = ".sav";

// All that tells one game from another, read without rebuilding the game.
struct IdentityOnly {
  std::uint64_t GameId = 0;
  std::int64_t StartTime = 0;
  std::int64_t PlayedSeconds = 0;
  TARNWICK_RECORD(IdentityOnly, TARNWICK_FIELD(GameId), TARNWICK_FIELD(StartTime),
                  TARNWICK_FIELD(PlayedSeconds))
};

struct SavedIdentity {
  IdentityOnly GameState;
  std::int64_t CreatedAt = 0;
  TARNWICK_RECORD(SavedIdentity, TARNWICK_FIELD(GameState), TARNWICK_FIELD(CreatedAt))
};

// The N of a kept name "autosave-N.sav", when `name` is one.
std::optional<std::uint64_t> KeptNumber(std::string_view name) {
  if (!name.starts_with(kKeptPrefix) || !name.ends_with(kKeptSuffix)) return std::nullopt;
  const std::string_view digits =
      name.substr(kKeptPrefix.size(), name.size() - kKeptPrefix.size() - kKeptSuffix.size());
  if (digits.empty() || digits.front() == '0') return std::nullopt;
  std::uint64_t n = 0;
  const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (err != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return n;
}

struct KeptFiles {
  std::set<std::uint64_t> numbers;  // every N taken, by files of any kind
  std::string sameGame;             // the kept file of the game looked for
  std::int64_t sameGamePlayed = 0;
};

// The kept names in `folder`, and which of them holds the game `gameId`.
KeptFiles ListKept(const std::string& folder, std::uint64_t gameId) {
  KeptFiles kept;
  DIR* d = ::opendir(folder.c_str());
  if (d == nullptr) return kept;
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(d)) {
    if (const auto n = KeptNumber(e->d_name)) {
      kept.numbers.insert(*n);
      names.emplace_back(e->d_name);
    }
  }
  ::closedir(d);
  // The lowest number first, so that the same folder always gives the same
  // answer when (against the rule) two kept files hold one game.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return *KeptNumber(a) < *KeptNumber(b);
  });
  for (const std::string& name : names) {
    const SavedGameIdentity id = IdentityOfSave(folder + "/" + name);
    if (id.gameId != 0 && id.gameId == gameId) {
      kept.sameGame = name;
      kept.sameGamePlayed = id.playedSeconds;
      break;
    }
  }
  return kept;
}

std::string LowestFreeName(const KeptFiles& kept) {
  std::uint64_t n = 1;
  while (kept.numbers.contains(n)) ++n;
  return std::string(kKeptPrefix) + std::to_string(n) + std::string(kKeptSuffix);
}

// Gives `path` the new name `target` as well, never over an existing file:
// a second link where the file system has them, else a rename.
int AddName(const std::string& path, const std::string& target) {
  if (::link(path.c_str(), target.c_str()) == 0) return 0;
  const int err = errno;
  if (err == EEXIST) return EEXIST;
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0) return EEXIST;
  if (::rename(path.c_str(), target.c_str()) == 0) return 0;
  return errno;
}

KeptAutosave CannotKeep(const std::string& path, const std::string& name, int err) {
  return {false, {}, "keep " + path + " as " + name + ": " + std::strerror(err)};
}

}  // namespace

bool IsKeptAutosaveName(const std::string& name) {
  return KeptNumber(name).has_value();
}

SavedGameIdentity IdentityOfSave(const std::string& path) {
  std::string bytes;
  if (!files::ReadWhole(path, bytes).empty()) return {};
  SavedIdentity saved;
  if (!codec::Decode(bytes, saved).empty()) return {};
  // A game saved before games had an identity is known by when it began,
  // as loading it gives it.
  const std::uint64_t id = saved.GameState.GameId != 0 ? saved.GameState.GameId
                                                       : LegacyGameId(saved.GameState.StartTime);
  return {id, saved.GameState.PlayedSeconds, saved.CreatedAt};
}

std::string KeptNameFor(const std::string& folder, std::uint64_t gameId) {
  const KeptFiles kept = ListKept(folder, gameId);
  return kept.sameGame.empty() ? LowestFreeName(kept) : kept.sameGame;
}

KeptAutosave KeepAnotherGamesAutosave(const std::string& folder, const std::string& fileName,
                                      std::uint64_t gameId) {
  const std::string path = folder + "/" + fileName;
  struct stat st {};
  // Nothing there, or nothing a save could replace (writing refuses it).
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  const SavedGameIdentity there = IdentityOfSave(path);
  if (there.gameId != 0 && there.gameId == gameId) return {};
  return KeepAutosaveAside(folder, fileName, there);
}

KeptAutosave KeepAutosaveAside(const std::string& folder, const std::string& fileName,
                               const SavedGameIdentity& there) {
  const std::string path = folder + "/" + fileName;
  const KeptFiles kept = ListKept(folder, there.gameId);
  // The newest autosave of that game replaces its older kept one; a kept
  // file that has seen more play than this one is never replaced.
  if (!kept.sameGame.empty() && kept.sameGamePlayed <= there.playedSeconds) {
    if (::rename(path.c_str(), (folder + "/" + kept.sameGame).c_str()) != 0) {
      return CannotKeep(path, kept.sameGame, errno);
    }
    return {true, kept.sameGame, {}};
  }
  // A free name taken meanwhile by someone else is passed over.
  KeptFiles taken = kept;
  for (;;) {
    const std::string name = LowestFreeName(taken);
    const int err = AddName(path, folder + "/" + name);
    if (err == 0) return {true, name, {}};
    if (err != EEXIST) return CannotKeep(path, name, err);
    taken.numbers.insert(*KeptNumber(name));
  }
}

}  // namespace tarnwick
