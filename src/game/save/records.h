// The records of victories: one line a victory in a small text file beside the
// saves, so that a run can be compared with others and shared. Written the way
// saves are (a whole new file, flushed, renamed over the old), so that a crash
// or a full disk never damages the records already kept; read as a file from
// anywhere, so that a damaged, forged, huge or special file shows as far as it
// reads and never breaks the menu.
//
// The format, one record a line (lines starting with "#" are comments):
//   victory <date> <seed> <turns> <seasons> <seconds> <goblins> <gold> <W>x<H> <start> <game>
// date: seconds since the Unix epoch; seed: 0 to 2^63-1, or "none" for a game
// older than seeds; seconds: real time played; W and H: the cave's size;
// start: "normal", or "debug" for a game begun with a debug option or a test
// preset; game: the game's identity, sixteen hexadecimal digits, so that a game
// won again from an earlier save of it is recorded once (lines written before
// games were told apart end before it). Every other number is plain decimal
// digits.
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

// More than any player's victories take (a line is about seventy bytes); a
// larger file (junk added to it) is no longer rewritten whole, but kept aside
// while a new file takes over every record it holds.
inline constexpr std::int64_t kMaxRecordsBytes = std::int64_t{1} << 20;

// How far the file is read, past whatever junk it holds, for its records.
inline constexpr std::int64_t kMaxRecordsScanBytes = std::int64_t{64} << 20;

// The cave's size, one word of a record line: "45x30".
struct CaveSize {
  std::int64_t Width = 0;
  std::int64_t Height = 0;
};

// How the game began: "normal", or "debug" for a debug option or a test preset.
enum class RunStart : bool { Normal, Debug };

// Which game won: its identity, absent in lines written before games had one.
struct WinningGame {
  std::optional<std::uint64_t> Id;
};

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
  WinningGame Game;

  TARNWICK_RECORD(VictoryRecord, TARNWICK_FIELD(Date), TARNWICK_FIELD(Seed), TARNWICK_FIELD(Turns),
                  TARNWICK_FIELD(Seasons), TARNWICK_FIELD(PlayedSeconds), TARNWICK_FIELD(Goblins),
                  TARNWICK_FIELD(Gold), TARNWICK_FIELD(Cave), TARNWICK_FIELD(Start),
                  TARNWICK_FIELD(Game))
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

// The records in the file at `path`, read past any junk up to
// kMaxRecordsScanBytes; no file yet is no records and no error.
RecordsRead ReadRecords(const std::string& path);

// What adding a record did.
struct RecordAdded {
  std::string error;            // nothing was added
  std::string unsynced;         // added, but the folder could not be flushed
  bool recordedBefore = false;  // this game's victory was in the file already
};

// Adds `record` to the records file in `folder`, under the folder's lock so
// that two victories at the same instant both keep their line, unless the
// file holds a victory of the same game already. The records kept so far
// stay byte for byte as they were; a file too large to rewrite (junk added to
// it) is first kept under a name of its own ("records-<date>.txt", never over
// another kept file), and the new file holds every record it had.
RecordAdded AppendRecord(const std::string& folder, const VictoryRecord& record);

}  // namespace tarnwick
