#include "game/save/records.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <iterator>
#include <tuple>

#include "game/save/files.h"
#include "world/clock.h"

namespace tarnwick {
namespace {

constexpr std::string_view kHeader =
    "# Tarnwick victories: victory <date> <seed> <turns> <seasons> <seconds> <goblins> <gold> "
    "<cave WxH> <start>\n";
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

// Reads the head of the records file; no file yet is no records and no error.
std::string ReadRecordsFile(const std::string& path, std::string& out, bool& cut) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return {};
  return files::ReadHead(path, out, kMaxRecordsBytes, cut);
}

}  // namespace

std::string FormatRecordLine(const VictoryRecord& r) {
  std::string line = "victory";
  std::apply([&](const auto&... field) { ((line += ' ', line += Word(r.*field.member)), ...); },
             VictoryRecord::Fields());
  return line;
}

std::optional<VictoryRecord> ParseRecordLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::vector<std::string_view> words = Words(line);
  constexpr std::size_t kFields = std::tuple_size_v<decltype(VictoryRecord::Fields())>;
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
  std::string bytes;
  if (std::string err = ReadRecordsFile(path, bytes, read.cut); !err.empty()) {
    read.error = err;
    return read;
  }
  std::string_view rest(bytes);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    // The last line of a file cut short may be a part of one: not counted.
    if (end == std::string_view::npos && read.cut) break;
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    const auto record = line.size() <= kLongestLine ? ParseRecordLine(line) : std::nullopt;
    if (record) {
      read.records.push_back(*record);
    } else {
      ++read.damagedLines;
    }
  }
  return read;
}

std::string AppendRecord(const std::string& folder, const VictoryRecord& record) {
  const std::string path = folder + "/" + kRecordsFileName;
  std::string bytes;
  bool cut = false;
  if (std::string err = ReadRecordsFile(path, bytes, cut); !err.empty()) return err;
  if (cut) {
    // Too large to rewrite whole: kept as it is under a name of its own, and
    // the records begin again beside it.
    const std::string aside = folder + "/records-" + std::to_string(clock::Now()) + ".txt";
    if (::link(path.c_str(), aside.c_str()) != 0 && ::rename(path.c_str(), aside.c_str()) != 0) {
      return "keep " + path + ": " + std::strerror(errno);
    }
    bytes.clear();
  }
  if (bytes.empty()) bytes = kHeader;
  if (bytes.back() != '\n') bytes += '\n';
  bytes += FormatRecordLine(record);
  bytes += '\n';
  return files::WriteDurably(folder, kRecordsFileName, bytes);
}

}  // namespace tarnwick
