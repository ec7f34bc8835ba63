#include "game/save/records.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>
#include <tuple>

#include "game/save/files.h"
#include "game/save/folder_lock.h"
#include "world/clock.h"

namespace tarnwick {
namespace {

constexpr std::string_view kHeader =
    "# Tarnwick victories: victory <date> <seed> <turns> <seasons> <seconds> <goblins> <gold> "
    "<cave WxH> <start> <game>\n";
// Longer than any record line can be: nineteen-digit numbers and all.
constexpr std::size_t kLongestLine = 256;

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Plain decimal digits only: no sign, no blanks, no escape of any kind.
std::optional<std::int64_t> Number(std::string_view word) {
  if (word.empty() || word.size() > 19) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, err] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (err != std::errc() || end != word.data() + word.size() || word.front() == '-') {
    return std::nullopt;
  }
  return value;
}

// Each kind of field as the word of a record line, and back.
std::string Word(std::int64_t n) {
  return std::to_string(n);
}
std::string Word(const std::optional<std::int64_t>& n) {
  return n ? Word(*n) : "none";
}
std::string Word(const CaveSize& size) {
  return Word(size.Width) + "x" + Word(size.Height);
}
std::string Word(RunStart start) {
  return start == RunStart::Debug ? "debug" : "normal";
}
// Absent in a record of a game older than identities: no word at all.
std::string Word(const WinningGame& game) {
  if (!game.Id) return {};
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(*game.Id));
  return text;
}

bool Read(std::string_view word, std::int64_t& n) {
  const auto value = Number(word);
  if (value) n = *value;
  return value.has_value();
}

bool Read(std::string_view word, std::optional<std::int64_t>& n) {
  if (word == "none") {
    n.reset();
    return true;
  }
  n = Number(word);
  return n.has_value();
}

bool Read(std::string_view word, CaveSize& size) {
  const std::size_t by = word.find('x');
  return by != std::string_view::npos && Read(word.substr(0, by), size.Width) &&
         Read(word.substr(by + 1), size.Height);
}

bool Read(std::string_view word, RunStart& start) {
  if (word != "normal" && word != "debug") return false;
  start = word == "debug" ? RunStart::Debug : RunStart::Normal;
  return true;
}

// Sixteen lower-case hexadecimal digits; the empty word of an older line is
// a game without identity.
bool Read(std::string_view word, WinningGame& game) {
  game.Id.reset();
  if (word.empty()) return true;
  if (word.size() != 16) return false;
  std::uint64_t id = 0;
  for (char c : word) {
    const bool digit = c >= '0' && c <= '9';
    if (!digit && (c < 'a' || c > 'f')) return false;
    id = id * 16 + static_cast<std::uint64_t>(digit ? c - '0' : c - 'a' + 10);
  }
  game.Id = id;
  return true;
}

bool Absent(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

// The lines of the records file, each handed to `line` whole (without its
// break), however the file is cut into pieces; a line longer than any record
// is handed on as its first kLongestLine + 1 bytes, enough to refuse it.
// No file yet is no lines and no error.
std::string ForEachLine(const std::string& path, const std::function<void(std::string_view)>& line,
                        bool& cut) {
  cut = false;
  if (Absent(path)) return {};
  std::string current;
  bool any = false;
  const std::string err = files::ReadInPieces(
      path, kMaxRecordsScanBytes,
      [&](std::string_view piece) {
        while (!piece.empty()) {
          any = true;
          const std::size_t end = piece.find('\n');
          const std::string_view part = piece.substr(0, end);
          current.append(
              part.substr(0, kLongestLine + 1 - std::min(current.size(), kLongestLine + 1)));
          if (end == std::string_view::npos) return;
          line(current);
          current.clear();
          any = false;
          piece.remove_prefix(end + 1);
        }
      },
      cut);
  // The last line of a file cut short may be a part of one: not counted.
  if (err.empty() && any && !cut) line(current);
  return err;
}

// A record from one line of the file; comments and empty lines are neither
// records nor damage.
enum class LineKind { Blank, Record, Damaged };
LineKind Classify(std::string_view line, VictoryRecord& record) {
  if (line.empty() || line.front() == '#') return LineKind::Blank;
  const auto parsed = line.size() <= kLongestLine ? ParseRecordLine(line) : std::nullopt;
  if (!parsed) return LineKind::Damaged;
  record = *parsed;
  return LineKind::Record;
}

// Gives the file at `path` a name of its own beside it, "records-<date>.txt"
// (or "records-<date>-2.txt" and so on), never over another file.
std::string KeepAside(const std::string& folder, const std::string& path) {
  const std::string stem = folder + "/records-" + std::to_string(clock::Now());
  for (int n = 1;; ++n) {
    const std::string aside = stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".txt";
    if (::link(path.c_str(), aside.c_str()) == 0) return {};
    if (errno == EEXIST) continue;
    // A file system without links: a rename, only where nothing stands.
    if (!Absent(aside)) continue;
    if (::rename(path.c_str(), aside.c_str()) == 0) return {};
    return "keep " + path + ": " + std::strerror(errno);
  }
}

}  // namespace

std::string FormatRecordLine(const VictoryRecord& r) {
  std::string line = "victory";
  std::apply([&](const auto&... field) { ((line += ' ', line += Word(r.*field.member)), ...); },
             VictoryRecord::Fields());
  // A record without identity ends at its start, as lines did before.
  while (line.back() == ' ') line.pop_back();
  return line;
}

std::optional<VictoryRecord> ParseRecordLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::vector<std::string_view> words = Words(line);
  constexpr std::size_t kFields = std::tuple_size_v<decltype(VictoryRecord::Fields())>;
  // A line of a game older than identities lacks the last word.
  if (words.size() == kFields) words.emplace_back();
  if (words.size() != 1 + kFields || words[0] != "victory") return std::nullopt;
  VictoryRecord r;
  std::size_t next = 1;
  const bool read = std::apply(
      [&](const auto&... field) { return (Read(words[next++], r.*field.member) && ...); },
      VictoryRecord::Fields());
  if (!read) return std::nullopt;
  return r;
}

RecordsRead ReadRecords(const std::string& path) {
  RecordsRead read;
  read.error = ForEachLine(
      path,
      [&read](std::string_view line) {
        VictoryRecord record;
        const LineKind kind = Classify(line, record);
        if (kind == LineKind::Record) read.records.push_back(record);
        if (kind == LineKind::Damaged) ++read.damagedLines;
      },
      read.cut);
  if (!read.error.empty()) read.records.clear();
  return read;
}

RecordAdded AppendRecord(const std::string& folder, const VictoryRecord& record) {
  const std::string path = folder + "/" + kRecordsFileName;
  // Read, checked and rewritten whole while no other copy is at it, so that
  // two victories at the same instant both keep their line.
  const FolderLock lock(folder);
  const RecordsRead read = ReadRecords(path);
  if (!read.error.empty()) return {read.error, {}, false};
  const bool recordedBefore =
      record.Game.Id &&
      std::any_of(read.records.begin(), read.records.end(),
                  [&](const VictoryRecord& r) { return r.Game.Id == record.Game.Id; });
  if (recordedBefore) return {{}, {}, true};

  std::string bytes;
  bool large = read.cut;
  if (!large && !Absent(path)) {
    if (std::string err = files::ReadHead(path, bytes, kMaxRecordsBytes, large); !err.empty()) {
      return {err, {}, false};
    }
  }
  if (large) {
    // Too large to rewrite whole: kept as it is under a name of its own,
    // and the new file begins with every record it holds, so none leaves
    // the list.
    if (std::string err = KeepAside(folder, path); !err.empty()) return {err, {}, false};
    bytes = kHeader;
    for (const VictoryRecord& r : read.records) bytes += FormatRecordLine(r) + "\n";
  }
  if (bytes.empty()) bytes = kHeader;
  if (bytes.back() != '\n') bytes += '\n';
  bytes += FormatRecordLine(record);
  bytes += '\n';
  RecordAdded added;
  added.error = files::WriteDurably(folder, kRecordsFileName, bytes, &added.unsynced);
  return added;
}

}  // namespace tarnwick
