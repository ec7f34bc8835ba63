// The load list's memory of what each save holds: the labels are always the
// ones reading every save whole would give, whatever happened to the files
// or to the memory itself since the last listing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/save/listing.h"
#include "game/save/save.h"
#include "game/view/mainmenu.h"
#include "save_test_support.h"
#include "ui/screen.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

class SaveListing : public ::testing::Test {
 protected:
  void TearDown() override { clock::SetForTests(nullptr); }

  std::string Dir() const { return home.SaveDir(); }

  // The labels of the load list, in order.
  std::vector<std::string> Labels() {
    auto menu = NewMainMenu(*screen, "1001");
    std::vector<std::string> labels;
    for (const MenuItem& item : menu->LoadGameMenu.Items) labels.push_back(item.Label);
    return labels;
  }

  // The labels made the slow way, every save read whole and checked as loading
  // it would.
  std::vector<std::string> LabelsReadWhole() {
    std::vector<std::string> labels;
    const Loaded<std::vector<std::string>> files = ListSaveFilesRecent();
    for (const std::string& file : *files.value) {
      const std::string shown = file.substr(0, file.size() - 4);
      Loaded<SaveData> info = ReadPlayableSave(file);
      labels.push_back(!info.ok()
                           ? shown + " (corrupted)"
                           : shown + " - Cave, Turn " + std::to_string(info.value->TurnNumber) +
                                 ", " + std::to_string(info.value->GoblinCount) +
                                 (info.value->GoblinCount == 1 ? " goblin" : " goblins"));
    }
    return labels;
  }

  // Moves the memory's own time forward, as if the files had stood
  // unchanged long enough before it was written, so that it is trusted.
  void Settle() const {
    const std::string cache = Dir() + "/" + kListingCacheName;
    const timespec later[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, cache.c_str(), later, 0), 0);
  }

  void SetTimes(const std::string& file, const struct stat& st) const {
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, (Dir() + "/" + file).c_str(), times, 0), 0);
  }

  TempHome home;
  std::unique_ptr<Screen> screen = Screen::ForTesting(80, 24, 0);
};

TEST_F(SaveListing, LabelsStayThoseOfReadingEverySaveWhole) {
  Game game = SampleSaveGame();
  game.Location = LocationCave;
  for (const char* name : {"one", "two", "three"}) {
    game.Turn += 10;
    ASSERT_EQ(game.Save(name), std::nullopt);
  }
  { std::ofstream(Dir() + "/broken.sav") << "not a save"; }
  const std::vector<std::string> whole = LabelsReadWhole();
  ASSERT_EQ(whole.size(), 4u);

  EXPECT_EQ(Labels(), whole);  // first listing: every file read
  ASSERT_TRUE(fs::exists(Dir() + "/" + kListingCacheName));
  Settle();
  EXPECT_EQ(Labels(), whole);  // from memory

  // Regression guard: a save damaged in place, its size and modification
  // time put back, must not keep its old label.
  struct stat before {};
  ASSERT_EQ(::stat((Dir() + "/two.sav").c_str(), &before), 0);
  {
    std::fstream f(Dir() + "/two.sav", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(0);
    f.write("XXXX", 4);
  }
  SetTimes("two.sav", before);
  // A save replaced by another one of the same size.
  game.Turn = 99;
  ASSERT_EQ(game.Save("one"), std::nullopt);
  const std::vector<std::string> changed = LabelsReadWhole();
  EXPECT_NE(changed, whole);
  EXPECT_EQ(Labels(), changed);
  Settle();
  EXPECT_EQ(Labels(), changed);
}

TEST_F(SaveListing, ADamagedOrOddMemoryOnlyCostsTime) {
  ASSERT_EQ(SampleSaveGame().Save("farm"), std::nullopt);
  const std::vector<std::string> whole = LabelsReadWhole();
  const std::string cache = Dir() + "/" + kListingCacheName;
  { std::ofstream(cache) << "TWSV garbage"; }
  EXPECT_EQ(Labels(), whole);
  fs::remove(cache);
  ASSERT_EQ(::mkfifo(cache.c_str(), 0644), 0);
  EXPECT_EQ(Labels(), whole);
  EXPECT_EQ(fs::status(cache).type(), fs::file_type::fifo);
}

}  // namespace
}  // namespace tarnwick
