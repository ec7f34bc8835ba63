// A late game's save is about 3 MB, and whether it would load is known only
// by reading all of it; a hundred of them took seconds to list. So the list
// remembers, in a small file beside the saves, what it found in each file,
// keyed by what the file system says of the file: its size, modification and
// change times (to the nanosecond), inode and device. Any write to a file or
// any replacement of it changes at least one of these (the change time
// cannot be set back by hand), and then the file is read whole again, so a
// damaged or edited save still shows as "(corrupted)", as does any save that
// loading would refuse. A file is trusted
// only when it had not changed for a while before the remembered results
// were written: a change within the same tick of the file system's clock
// could otherwise leave all the keys as they were.
#include "game/save/listing.h"

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <utility>

#include "game/save/codec.h"
#include "game/save/files.h"
#include "game/save/save.h"

namespace tarnwick {

namespace {

// Bumped whenever what makes a file readable changes, so results of an
// older game are not taken for this one's.
constexpr int kListingCacheVersion = 3;
// The remembered results of a hundred saves take a few kilobytes.
constexpr std::int64_t kMaxCacheBytes = std::int64_t{4} << 20;
// Seconds a file must have stood unchanged before the results were written.
constexpr std::int64_t kSettledSeconds = 2;

struct ListedFile {
  std::string Name;
  std::int64_t Size = 0;
  std::int64_t ModifiedSec = 0;
  std::int64_t ModifiedNsec = 0;
  std::int64_t ChangedSec = 0;
  std::int64_t ChangedNsec = 0;
  std::uint64_t Inode = 0;
  std::uint64_t Device = 0;
  bool Readable = false;
  ::tarnwick::Location Location = LocationCave;
  int CurrentLevel = 0;
  int TurnNumber = 0;
  int GoblinCount = 0;
  std::optional<std::int64_t> Seed;

  TARNWICK_RECORD(ListedFile, TARNWICK_FIELD(Name), TARNWICK_FIELD(Size),
                  TARNWICK_FIELD(ModifiedSec), TARNWICK_FIELD(ModifiedNsec),
                  TARNWICK_FIELD(ChangedSec), TARNWICK_FIELD(ChangedNsec), TARNWICK_FIELD(Inode),
                  TARNWICK_FIELD(Device), TARNWICK_FIELD(Readable), TARNWICK_FIELD(Location),
                  TARNWICK_FIELD(CurrentLevel), TARNWICK_FIELD(TurnNumber),
                  TARNWICK_FIELD(GoblinCount), TARNWICK_FIELD(Seed))
};

struct ListingCache {
  int Version = 0;
  std::vector<ListedFile> Files;

  TARNWICK_RECORD(ListingCache, TARNWICK_FIELD(Version), TARNWICK_FIELD(Files))
};

ListedFile KeyOf(const std::string& name, const struct stat& st) {
  ListedFile f;
  f.Name = name;
  f.Size = st.st_size;
  f.ModifiedSec = st.st_mtim.tv_sec;
  f.ModifiedNsec = st.st_mtim.tv_nsec;
  f.ChangedSec = st.st_ctim.tv_sec;
  f.ChangedNsec = st.st_ctim.tv_nsec;
  f.Inode = st.st_ino;
  f.Device = st.st_dev;
  return f;
}

bool SameFile(const ListedFile& a, const ListedFile& b) {
  return a.Size == b.Size && a.ModifiedSec == b.ModifiedSec && a.ModifiedNsec == b.ModifiedNsec &&
         a.ChangedSec == b.ChangedSec && a.ChangedNsec == b.ChangedNsec && a.Inode == b.Inode &&
         a.Device == b.Device;
}

// The remembered results that can be trusted, by file name.
std::map<std::string, ListedFile> ReadCache(const std::string& path) {
  std::map<std::string, ListedFile> trusted;
  // Taken before the contents: a newer cache written meanwhile only makes
  // this time earlier than it could be, which trusts fewer files, never more.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return trusted;
  std::string bytes;
  if (!files::ReadWhole(path, bytes, kMaxCacheBytes).empty()) return trusted;
  ListingCache cache;
  if (!codec::Decode(bytes, cache).empty() || cache.Version != kListingCacheVersion) return trusted;
  for (ListedFile& f : cache.Files) {
    if (f.ChangedSec + kSettledSeconds <= st.st_mtim.tv_sec) trusted[f.Name] = std::move(f);
  }
  return trusted;
}

SaveSummary SummaryOf(const ListedFile& f) {
  return SaveSummary{f.Location, f.CurrentLevel, f.TurnNumber, f.GoblinCount, f.Seed};
}

}  // namespace

std::vector<std::optional<SaveSummary>> SummarizeSaves(const std::vector<std::string>& names) {
  std::vector<std::optional<SaveSummary>> out(names.size());
  Loaded<std::string> dir = GetSaveDir();
  if (!dir.ok()) return out;
  const std::string cachePath = *dir.value + "/" + kListingCacheName;
  const std::map<std::string, ListedFile> known = ReadCache(cachePath);

  ListingCache fresh;
  fresh.Version = kListingCacheVersion;
  bool changed = false;
  for (std::size_t i = 0; i < names.size(); ++i) {
    struct stat st {};
    // Gone since it was listed, or not a regular file: loading fails too.
    if (::stat((*dir.value + "/" + names[i]).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    ListedFile f = KeyOf(names[i], st);
    if (const auto hit = known.find(names[i]); hit != known.end() && SameFile(hit->second, f)) {
      f = hit->second;
    } else {
      changed = true;
      // Read and checked as loading it would; the keys were taken before the
      // read, so a change during it shows as a change next time.
      if (Loaded<SaveData> info = ReadPlayableSave(names[i]); info.ok()) {
        f.Readable = true;
        f.Location = info.value->Location;
        f.CurrentLevel = info.value->CurrentLevel;
        f.TurnNumber = info.value->TurnNumber;
        f.GoblinCount = info.value->GoblinCount;
        f.Seed = info.value->GameState.Seed;
      }
    }
    if (f.Readable) out[i] = SummaryOf(f);
    fresh.Files.push_back(std::move(f));
  }
  // Files gone since the last listing are forgotten with the next change.
  if (changed || fresh.Files.size() != known.size()) {
    // A folder that cannot be written only makes the next listing slower.
    (void)files::WriteDurably(*dir.value, kListingCacheName, codec::Encode(fresh));
  }
  return out;
}

}  // namespace tarnwick
