// The records of victories: written beside the saves without ever damaging
// the records kept before, and read as far as they read, whatever the file.
#include "game/save/records.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "game/view/records_menu.h"
#include "game/view/run_summary.h"
#include "game/view/text_columns.h"
#include "unit/save_test_support.h"

namespace tarnwick {
namespace {

// Checks how victories are kept as lines of text in a records file and shown in a menu. The tests
// build records with one helper, format and parse them as lines, then append them to a file in a
// temporary home and read that file back, often with damaged bytes planted in it first. An append
// takes the directory while a read takes the file's path, and both report failure as a text that
// is empty on success. The last tests feed the menu, the run's summary and its dates directly,
// without a file.
VictoryRecord Sample(std::int64_t turns, bool debug = false) {
  VictoryRecord r;
  r.Date = 1'700'000'000;
  r.Seed = 4127;
  r.Turns = turns;
  r.Seasons = turns / 100;
  r.PlayedSeconds = 3725;
  r.Goblins = 5;
  r.Gold = 120;
  r.Cave = {45, 30};
  r.Start = debug ? RunStart::Debug : RunStart::Normal;
  return r;
}

// The stream is a temporary, so it is closed at the end of the statement and a read right after it
// sees every byte. Whatever the file held before is replaced.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Copies the raw bytes, white space included, which reading with >> would skip. A file that can't
// be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two records count as the same when their lines do, so a field the line doesn't carry would go
// unnoticed here.
bool SameRecord(const VictoryRecord& a, const VictoryRecord& b) {
  return FormatRecordLine(a) == FormatRecordLine(b);
}

TEST(RecordLines, RoundTripAndRefuseWhatIsNoRecord) {
  // A debug start without a seed: the absent seed needs a written form of its own that reads back
  // to the same line.
  VictoryRecord noSeed = Sample(3214, true);
  noSeed.Seed.reset();
  for (const VictoryRecord& r : {Sample(3214), noSeed}) {
    const auto back = ParseRecordLine(FormatRecordLine(r));
    ASSERT_TRUE(back) << FormatRecordLine(r);
    EXPECT_TRUE(SameRecord(*back, r));
  }
  // In order: date, seed, turns, seasons, seconds played, goblins, gold, cave size and kind of
  // start. 3214 turns give 32 seasons, because Sample divides by 100 and drops the rest.
  EXPECT_EQ(FormatRecordLine(Sample(3214)),
            "victory 1700000000 4127 3214 32 3725 5 120 45x30 normal");
  // The game's identity ends the line; a line without it is an older game's.
  VictoryRecord identified = Sample(3214);
  // The top byte is zero, so the line below matches only if the number is padded to 16 hex digits,
  // in lower case.
  identified.Game.Id = 0x00ab'cdef'0123'4567;
  EXPECT_EQ(FormatRecordLine(identified),
            "victory 1700000000 4127 3214 32 3725 5 120 45x30 normal 00abcdef01234567");
  const auto back = ParseRecordLine(FormatRecordLine(identified));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Game.Id, identified.Game.Id);
  // What broke the list once would break it again: signs, escapes, numbers
  // past 64 bits, missing or extra words.
  for (const char* bad :
       {"", "victory", "victory 1 2 3 4 5 6 7 45x30", "victory 1 2 3 4 5 6 7 45x30 normal extra",
        "victory -1 2 3 4 5 6 7 45x30 normal", "victory 1 \x1b[31m 3 4 5 6 7 45x30 normal",
        "victory 1 99999999999999999999 3 4 5 6 7 45x30 normal",
        "victory 1 2 3 4 5 6 7 45by30 normal", "victory 1 2 3 4 5 6 7 45x30 cheat",
        "defeat 1 2 3 4 5 6 7 45x30 normal", "victory 1 2 3 4 5 6 7 45x30 normal 00abcdef0123456",
        "victory 1 2 3 4 5 6 7 45x30 normal 00ABCDEF01234567",
        "victory 1 2 3 4 5 6 7 45x30 normal 00abcdef012345678"}) {
    // The seed of twenty nines lies above 2^64, about 1.8 * 10^19, and has to be refused, not
    // wrapped. The identities that fail have 15 digits, capital letters and 17 digits.
    EXPECT_FALSE(ParseRecordLine(bad)) << bad;
  }
}

TEST(RecordsFile, AppendingKeepsEveryEarlierRecordByteForByte) {
  TempHome home;
  const std::string dir = home.Path();
  ASSERT_EQ(AppendRecord(dir, Sample(500)).error, "");
  const std::string first = ReadFile(dir + "/" + kRecordsFileName);
  ASSERT_EQ(AppendRecord(dir, Sample(300, true)).error, "");
  const std::string both = ReadFile(dir + "/" + kRecordsFileName);
  // All that the first append left must be the beginning of the file after the second: nothing is
  // sorted or rewritten, though the later run took fewer turns.
  EXPECT_EQ(both.substr(0, first.size()), first);

  const RecordsRead read = ReadRecords(dir + "/" + kRecordsFileName);
  ASSERT_EQ(read.records.size(), 2u);
  EXPECT_TRUE(SameRecord(read.records[0], Sample(500)));
  EXPECT_TRUE(SameRecord(read.records[1], Sample(300, true)));
  EXPECT_EQ(read.damagedLines, 0);
  EXPECT_TRUE(read.error.empty());
}

TEST(RecordsFile, DamagedLinesAreLeftOutAndKept) {
  TempHome home;
  const std::string path = home.Path() + "/" + kRecordsFileName;
  // Four lines: a record, garbage with a terminal escape, three raw bytes, a record. The raw bytes
  // need their length of 3 given, since a plain literal would end at its zero byte.
  const std::string damaged = FormatRecordLine(Sample(900)) + "\ngarbage \x1b]0;title\x07\n" +
                              std::string("\0\xff\xfe", 3) + "\n" + FormatRecordLine(Sample(100));
  WriteFile(path, damaged);  // no line break at its end
  const RecordsRead read = ReadRecords(path);
  EXPECT_EQ(read.records.size(), 2u);
  EXPECT_EQ(read.damagedLines, 2);
  ASSERT_EQ(AppendRecord(home.Path(), Sample(50)).error, "");
  const std::string after = ReadFile(path);
  // The last old line had no line break, so the append has to supply one. Otherwise the two
  // records would run together into one damaged line and the count below would be 2, not 3.
  EXPECT_EQ(after.substr(0, damaged.size()), damaged);
  EXPECT_EQ(ReadRecords(path).records.size(), 3u);
}

// Regression: two good lines, junk past the read limit, then one more win:
// only the new win was listed, the earlier ones moved to a file the menu
// never reads.
TEST(RecordsFile, RecordsPastJunkStayListedAndALargeFileIsKeptAsideWhole) {
  TempHome home;
  const std::string path = home.Path() + "/" + kRecordsFileName;
  {
    // The inner block closes the stream before the file is read; without it the last bytes could
    // still sit in the buffer.
    std::ofstream out(path, std::ios::binary);
    out << FormatRecordLine(Sample(700)) << "\n";
    const std::string junk(1 << 16, 'x');
    // The junk has no line break, so however long it grows it counts as one damaged line. The loop
    // runs until more than twice kMaxRecordsBytes is written, with a good record on each side.
    for (std::int64_t written = 0; written <= kMaxRecordsBytes * 2; written += 1 << 16) out << junk;
    out << "\n" << FormatRecordLine(Sample(800)) << "\n";
  }
  const RecordsRead read = ReadRecords(path);
  EXPECT_FALSE(read.cut);
  ASSERT_EQ(read.records.size(), 2u);
  EXPECT_EQ(read.damagedLines, 1);
  const std::string before = ReadFile(path);
  // A kept file of that second stands already: it is never replaced.
  const std::string taken = home.Path() + "/records-" + std::to_string(kSaveTestNow) + ".txt";
  WriteFile(taken, "kept before\n");
  // Fixes the clock to the second used in the name above, so that the append finds its first
  // choice of name for the kept file already taken.
  clock::SetForTests([] { return kSaveTestNow; });
  ASSERT_EQ(AppendRecord(home.Path(), Sample(60)).error, "");
  EXPECT_EQ(ReadFile(taken), "kept before\n");
  bool keptAside = false;
  // The name of the kept file isn't assumed beyond its beginning; it is known by holding the old
  // bytes in full. The file planted above also begins with "records-" but differs in content.
  for (const auto& entry : std::filesystem::directory_iterator(home.Path())) {
    keptAside = keptAside || (entry.path().filename().string().starts_with("records-") &&
                              ReadFile(entry.path().string()) == before);
  }
  EXPECT_TRUE(keptAside);
  // The new file holds every record of the old one, and the new one.
  const RecordsRead fresh = ReadRecords(path);
  // Old records come first in their old order and the new one last. The junk isn't carried over,
  // so no damaged line is left.
  ASSERT_EQ(fresh.records.size(), 3u);
  EXPECT_EQ(fresh.records[0].Turns, 700);
  EXPECT_EQ(fresh.records[1].Turns, 800);
  EXPECT_EQ(fresh.records[2].Turns, 60);
  EXPECT_EQ(fresh.damagedLines, 0);
}

// Past the scan limit the file is read that far and says so.
TEST(RecordsFile, AFileBeyondTheScanLimitIsReadThatFar) {
  TempHome home;
  const std::string path = home.Path() + "/" + kRecordsFileName;
  WriteFile(path, FormatRecordLine(Sample(700)) + "\n");
  // Growing the file fills it with zero bytes, so one good line is followed by zeros to 4096 bytes
  // past the scan limit.
  std::filesystem::resize_file(path, static_cast<std::uintmax_t>(kMaxRecordsScanBytes) + 4096);
  const RecordsRead read = ReadRecords(path);
  EXPECT_TRUE(read.cut);
  ASSERT_EQ(read.records.size(), 1u);
  ASSERT_EQ(AppendRecord(home.Path(), Sample(60)).error, "");
  // The new record must land where a read still reaches it. Added at the old end, it would lie
  // past the scan limit and stay unlisted.
  EXPECT_EQ(ReadRecords(path).records.size(), 2u);
}

TEST(RecordsFile, AGameIsRecordedOnceAndEveryOtherGameGetsItsLine) {
  TempHome home;
  const std::string path = home.Path() + "/" + kRecordsFileName;
  // A line written before games had an identity never matches one.
  WriteFile(path, FormatRecordLine(Sample(10)) + "\n");
  const struct {
    std::uint64_t id;
    bool recordedBefore;
  } wins[] = {{0x1234, false}, {0x1234, true}, {0x5678, false}, {0x1234, true}};
  // All four wins share the same sample data, so the identity alone tells them apart. The last
  // repeat shows that the whole list is searched and not just its newest line. A repeat is no
  // error, it only adds nothing: one old line and two new ones make 3.
  for (const auto& [id, recordedBefore] : wins) {
    VictoryRecord r = Sample(500);
    r.Game.Id = id;
    const RecordAdded added = AppendRecord(home.Path(), r);
    EXPECT_EQ(added.error, "");
    EXPECT_EQ(added.recordedBefore, recordedBefore) << id;
  }
  EXPECT_EQ(ReadRecords(path).records.size(), 3u);
}

// Regression: two victories at the same moment kept one new line.
TEST(RecordsFile, VictoriesAtTheSameInstantEachKeepTheirLine) {
  TempHome home;
  constexpr int kCopies = 6;
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  std::vector<pid_t> copies;
  for (int i = 0; i < kCopies; ++i) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child closes its own copy of the pipe's write end, because its read returns only when no
    // process holds that end open. It leaves through _exit, which skips the exit handlers and
    // destructors inherited from the test process.
    if (pid == 0) {
      ::close(go[1]);
      char byte = 0;
      (void)!::read(go[0], &byte, 1);  // all start together once the pipe closes
      VictoryRecord r = Sample(100 + i);
      // Distinct identities, 1 to 6, so that no copy's win is taken for one already recorded.
      r.Game.Id = static_cast<std::uint64_t>(i + 1);
      ::_exit(AppendRecord(home.Path(), r).error.empty() ? 0 : 1);
    }
    copies.push_back(pid);
  }
  ::close(go[0]);
  ::close(go[1]);
  // All children are waited for before the file is counted. WEXITSTATUS means something only after
  // a normal exit, hence the test of WIFEXITED before it.
  for (pid_t pid : copies) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(ReadRecords(home.Path() + "/" + kRecordsFileName).records.size(),
            static_cast<std::size_t>(kCopies));
}

TEST(RecordsFile, SpecialFilesNeitherHangNorBreak) {
  TempHome home;
  const std::string path = home.Path() + "/" + kRecordsFileName;
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  const RecordsRead read = ReadRecords(path);  // a pipe with no writer: no wait
  EXPECT_FALSE(read.error.empty());
  EXPECT_TRUE(read.records.empty());
  // Appending must fail with an error too, instead of waiting for the other end of the pipe.
  EXPECT_FALSE(AppendRecord(home.Path(), Sample(10)).error.empty());
  // No file yet is no records and no error.
  const RecordsRead none = ReadRecords(home.Path() + "/absent.txt");
  EXPECT_TRUE(none.error.empty());
  EXPECT_TRUE(none.records.empty());
}

TEST(RecordsMenu, FewestTurnsFirstAndDebugStartsApart) {
  RecordsRead read;
  // Neither sorted nor grouped: the 40-turn debug run would head the list if it were ranked with
  // the normal ones.
  read.records = {Sample(900), Sample(40, true), Sample(300), Sample(700)};
  read.damagedLines = 3;
  const MenuState menu = BuildRecordsMenu(read, 10);
  std::vector<std::string> labels;
  for (const MenuItem& item : menu.Items) labels.push_back(item.Label);
  const std::vector<std::string> expected{
      "=== Victories, fewest turns first ===",
      "  300 turns - seed 4127 - 2023-11-14",
      "  700 turns - seed 4127 - 2023-11-14",
      "  900 turns - seed 4127 - 2023-11-14",
      "=== Debug starts (listed apart) ===",
      "  40 turns - seed 4127 - 2023-11-14",
      "(3 damaged lines left out)",
  };
  EXPECT_EQ(labels, expected);
  // Item 0 is the heading, so item 1 is the run of 300 turns. Its 3725 seconds are 1 hour, 2
  // minutes and 5 seconds, and the seconds are dropped.
  EXPECT_EQ(menu.Items[1].Detail, "3 seasons · 1h 02m played · 5 goblins · 120 gold · cave 45x30");
  EXPECT_EQ(BuildRecordsMenu(RecordsRead{}, 10).Items.at(0).Label,
            "(no victories yet: reach dungeon level 100)");
}

TEST(RunSummary, ItemsPackIntoTheColumnsGiven) {
  const std::vector<std::string> items = view::SummaryItems(Sample(3214));
  for (int columns : {20, 32, 40, 62}) {
    for (const std::string& line : view::PackItems(items, columns)) {
      // Width is measured in columns, not bytes: the dot between items takes two bytes in UTF-8
      // but one column.
      EXPECT_LE(view::ColumnsOf(line), columns) << line;
    }
  }
  EXPECT_EQ(view::PackItems({"a", "b"}, 10), std::vector<std::string>{"a · b"});
  EXPECT_EQ(view::PlayedText(42), "42s");
  // 303 seconds are 5 * 60 + 3. The smaller unit is padded to two digits, and from an hour on
  // minutes take the place of seconds.
  EXPECT_EQ(view::PlayedText(303), "5m 03s");
  EXPECT_EQ(view::PlayedText(3725), "1h 02m");
}

// Regression: a forged date of 67768036191676799 showed as
// "-2147481749-12-31", its year overflowing.
TEST(RunSummary, DatesThatNoCalendarShowsAreUnknown) {
  // The expected days are in UTC. 253402300799 is the last second of the year 9999, and one second
  // more already shows as unknown. Zero is a real date, not a missing one.
  const struct {
    std::int64_t date;
    const char* shown;
  } cases[] = {{1'700'000'000, "2023-11-14"},   {0, "1970-01-01"},
               {253'402'300'799, "9999-12-31"}, {253'402'300'800, "?"},
               {67'768'036'191'676'799, "?"},   {std::numeric_limits<std::int64_t>::max(), "?"}};
  for (const auto& [date, shown] : cases) EXPECT_EQ(view::DateText(date), shown) << date;
}

}  // namespace
}  // namespace tarnwick
