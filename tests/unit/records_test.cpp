// The records of victories: written beside the saves without ever damaging
// the records kept before, and read as far as they read, whatever the file.
#include "game/save/records.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/save/records_menu.h"
#include "game/view/run_summary.h"
#include "game/view/text_columns.h"
#include "unit/save_test_support.h"

namespace tarnwick {
namespace {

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

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool SameRecord(const VictoryRecord& a, const VictoryRecord& b) {
  return FormatRecordLine(a) == FormatRecordLine(b);
}

TEST(RecordLines, RoundTripAndRefuseWhatIsNoRecord) {
  VictoryRecord noSeed = Sample(3214, true);
  noSeed.Seed.reset();
  for (const VictoryRecord& r : {Sample(3214), noSeed}) {
    const auto back = ParseRecordLine(FormatRecordLine(r));
    ASSERT_TRUE(back) << FormatRecordLine(r);
    EXPECT_TRUE(SameRecord(*back, r));
  }
  EXPECT_EQ(FormatRecordLine(Sample(3214)),
            "victory 1700000000 4127 3214 32 3725 5 120 45x30 normal");
  // What broke the list once would break it again: signs, escapes, numbers
  // past 64 bits, missing or extra words.
  for (const char* bad :
       {"", "victory", "victory 1 2 3 4 5 6 7 45x30", "victory 1 2 3 4 5 6 7 45x30 normal extra",
        "victory -1 2 3 4 5 6 7 45x30 normal", "victory 1 \x1b[31m 3 4 5 6 7 45x30 normal",
        "victory 1 99999999999999999999 3 4 5 6 7 45x30 normal",
        "victory 1 2 3 4 5 6 7 45by30 normal", "victory 1 2 3 4 5 6 7 45x30 cheat",
        "defeat 1 2 3 4 5 6 7 45x30 normal"}) {
    EXPECT_FALSE(ParseRecordLine(bad)) << bad;
  }
}

TEST(RecordsFile, AppendingKeepsEveryEarlierRecordByteForByte) {
  TempHome home;
  const std::string dir = home.Path();
  ASSERT_EQ(AppendRecord(dir, Sample(500)), "");
  const std::string first = ReadFile(dir + "/" + kRecordsFileName);
  ASSERT_EQ(AppendRecord(dir, Sample(300, true)), "");
  const std::string both = ReadFile(dir + "/" + kRecordsFileName);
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
  const std::string damaged = FormatRecordLine(Sample(900)) + "\ngarbage \x1b]0;title\x07\n" +
                              std::string("\0\xff\xfe", 3) + "\n" + FormatRecordLine(Sample(100));
  WriteFile(path, damaged);  // no line break at its end
  const RecordsRead read = ReadRecords(path);
  EXPECT_EQ(read.records.size(), 2u);
  EXPECT_EQ(read.damagedLines, 2);
  ASSERT_EQ(AppendRecord(home.Path(), Sample(50)), "");
  const std::string after = ReadFile(path);
  EXPECT_EQ(after.substr(0, damaged.size()), damaged);
  EXPECT_EQ(ReadRecords(path).records.size(), 3u);
}

TEST(RecordsFile, HugeFileReadOnlyAsFarAsTheLimitAndKeptAside) {
  TempHome home;
  const std::string path = home.Path() + "/" + kRecordsFileName;
  {
    std::ofstream out(path, std::ios::binary);
    out << FormatRecordLine(Sample(700)) << "\n";
    const std::string junk(1 << 16, 'x');
    for (std::int64_t written = 0; written <= kMaxRecordsBytes * 2; written += 1 << 16) out << junk;
  }
  const RecordsRead read = ReadRecords(path);
  EXPECT_TRUE(read.cut);
  ASSERT_EQ(read.records.size(), 1u);
  const auto size = std::filesystem::file_size(path);
  ASSERT_EQ(AppendRecord(home.Path(), Sample(60)), "");
  // The old file lives on under a name of its own; the new one holds the new record.
  bool keptAside = false;
  for (const auto& entry : std::filesystem::directory_iterator(home.Path())) {
    keptAside = keptAside || (entry.path().filename().string().starts_with("records-") &&
                              entry.file_size() == size);
  }
  EXPECT_TRUE(keptAside);
  const RecordsRead fresh = ReadRecords(path);
  ASSERT_EQ(fresh.records.size(), 1u);
  EXPECT_EQ(fresh.records[0].Turns, 60);
}

TEST(RecordsFile, SpecialFilesNeitherHangNorBreak) {
  TempHome home;
  const std::string path = home.Path() + "/" + kRecordsFileName;
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  const RecordsRead read = ReadRecords(path);  // a pipe with no writer: no wait
  EXPECT_FALSE(read.error.empty());
  EXPECT_TRUE(read.records.empty());
  EXPECT_FALSE(AppendRecord(home.Path(), Sample(10)).empty());
  // No file yet is no records and no error.
  const RecordsRead none = ReadRecords(home.Path() + "/absent.txt");
  EXPECT_TRUE(none.error.empty());
  EXPECT_TRUE(none.records.empty());
}

TEST(RecordsMenu, FewestTurnsFirstAndDebugStartsApart) {
  RecordsRead read;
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
  EXPECT_EQ(menu.Items[1].Detail, "3 seasons · 1h 02m played · 5 goblins · 120 gold · cave 45x30");
  EXPECT_EQ(BuildRecordsMenu(RecordsRead{}, 10).Items.at(0).Label,
            "(no victories yet: reach dungeon level 100)");
}

TEST(RunSummary, ItemsPackIntoTheColumnsGiven) {
  const std::vector<std::string> items = view::SummaryItems(Sample(3214));
  for (int columns : {20, 32, 40, 62}) {
    for (const std::string& line : view::PackItems(items, columns)) {
      EXPECT_LE(view::ColumnsOf(line), columns) << line;
    }
  }
  EXPECT_EQ(view::PackItems({"a", "b"}, 10), std::vector<std::string>{"a · b"});
  EXPECT_EQ(view::PlayedText(42), "42s");
  EXPECT_EQ(view::PlayedText(303), "5m 03s");
  EXPECT_EQ(view::PlayedText(3725), "1h 02m");
}

}  // namespace
}  // namespace tarnwick
