// The records of victories: one line a victory in a small text file beside the
// saves, so that a run can be compared with others and shared. Written the way
// saves are (a whole new file, flushed, renamed over the old), so that a crash
// or a full disk never damages the records already kept; read as a file from
// anywhere, so that a damaged, forged, huge or special file shows as far as it
// reads and never breaks the menu.
//
// The format, one record a line (lines starting with "#" are comments):
//   victory <date> <seed> <turns> <seasons> <seconds> <goblins> <gold> <W>x<H> <start>
// date: seconds since the Unix epoch; seed: 0 to 2^63-1, or "none" for a game
// older than seeds; seconds: real time played; W and H: the cave's size;
// start: "normal", or "debug" for a game begun with a debug option or a test
// preset. Every number is plain decimal digits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/record.h"

namespace tarnwick {

// The file in the save folder. Its name does not end in ".sav", so no save
// can take it and the load list never shows it.
inline constexpr const char* kRecordsFileName = "records.txt";

// More than any player's victories take (a line is about fifty bytes); a
// larger file is read this far and no further.
inline constexpr std::int64_t kMaxRecordsBytes = std::int64_t{1} << 20;

// The cave's size, one word of a record line: "45x30".
struct CaveSize {
  std::int64_t Width = 0;
  std::int64_t Height = 0;
};

// How the game began: "normal", or "debug" for a debug option or a test preset.
enum class RunStart : bool { Normal, Debug };

// A record line is its fields in this order, one word each, after "victory".
struct VictoryRecord {
  std::int64_t Date = 0;
  std::optional<std::int64_t> Seed;
  std::int64_t Turns = 0;
  std::int64_t Seasons = 0;
  std::int64_t PlayedSeconds = 0;
  std::int64_t Goblins = 0;
  std::int64_t Gold = 0;
  CaveSize Cave;
  RunStart Start = RunStart::Normal;

  TARNWICK_RECORD(VictoryRecord, TARNWICK_FIELD(Date), TARNWICK_FIELD(Seed), TARNWICK_FIELD(Turns),
                  TARNWICK_FIELD(Seasons), TARNWICK_FIELD(PlayedSeconds), TARNWICK_FIELD(Goblins),
                  TARNWICK_FIELD(Gold), TARNWICK_FIELD(Cave), TARNWICK_FIELD(Start))
};

// The line a record is kept as, without its line break.
std::string FormatRecordLine(const VictoryRecord& record);
// A record from one line, or nothing when the line is not exactly one.
std::optional<VictoryRecord> ParseRecordLine(std::string_view line);

struct RecordsRead {
  std::vector<VictoryRecord> records;  // in the file's order
  int damagedLines = 0;                // lines that are no record
  bool cut = false;                    // the file was larger than is read
  std::string error;                   // the file could not be read at all
};

// The records in the file at `path`; no file yet is no records and no error.
RecordsRead ReadRecords(const std::string& path);

// Adds `record` to the records file in `folder`. The records kept so far stay
// byte for byte as they were; a file too large to rewrite is first kept under
// a name of its own ("records-<date>.txt"). Gives the error's text, or "".
std::string AppendRecord(const std::string& folder, const VictoryRecord& record);

}  // namespace tarnwick
