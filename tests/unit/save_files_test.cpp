// Replacing a save on disk: the new file appears whole or not at all, and a
// failure at any step leaves the old save as it was and no stray file behind.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "game/save/files.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

class SaveFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tarnwick-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
    return names;
  }
  std::string Contents(const std::string& name) const {
    std::string out;
    EXPECT_EQ(files::ReadWhole(dir_ + "/" + name, out), "");
    return out;
  }

  std::string dir_;
};

TEST_F(SaveFiles, WritesAndReplacesLeavingNoTemporaryFile) {
  ASSERT_EQ(files::WriteDurably(dir_, "farm.sav", "first"), "");
  ASSERT_EQ(files::WriteDurably(dir_, "farm.sav", "second, longer"), "");
  EXPECT_EQ(Contents("farm.sav"), "second, longer");
  EXPECT_EQ(Entries(), std::set<std::string>{"farm.sav"});
  EXPECT_EQ(fs::status(dir_ + "/farm.sav").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
}

// Tests run as root, for whom permissions do not bite; these failures do.
TEST_F(SaveFiles, FailuresLeaveTheOldSaveUntouched) {
  ASSERT_EQ(files::WriteDurably(dir_, "farm.sav", "old"), "");
  fs::create_directory(dir_ + "/taken.sav");
  { std::ofstream(dir_ + "/plain") << "a file, not a folder"; }
  const std::set<std::string> before = Entries();

  struct Case {
    const char* what;
    std::string folder;
    std::string name;
  };
  const Case cases[] = {
      {"name taken by a folder", dir_, "taken.sav"},
      {"folder missing", dir_ + "/missing", "farm.sav"},
      {"parent is a regular file", dir_ + "/plain", "farm.sav"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(files::WriteDurably(c.folder, c.name, "new"), "") << c.what;
    EXPECT_EQ(Entries(), before) << c.what;
  }
  EXPECT_EQ(Contents("farm.sav"), "old");
  EXPECT_TRUE(fs::is_directory(dir_ + "/taken.sav"));
}

// A disk that fills up mid-write: the file size limit makes write() fail
// for root too.
TEST_F(SaveFiles, WriteErrorMidwayLeavesTheOldSaveUntouched) {
  ASSERT_EQ(files::WriteDurably(dir_, "farm.sav", "old"), "");
  const std::set<std::string> before = Entries();
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string err = files::WriteDurably(dir_, "farm.sav", std::string(5000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_NE(err.find("write"), std::string::npos) << err;
  EXPECT_EQ(Entries(), before);
  EXPECT_EQ(Contents("farm.sav"), "old");
}

// Regression: in a folder that can be written but not read the rename worked
// and only the folder's flush failed, yet the save was reported lost.
TEST_F(SaveFiles, AFolderThatCannotBeFlushedStillLeavesTheFileInPlace) {
  fs::create_directory(dir_ + "/unreadable");
  const std::string folder = dir_ + "/unreadable";
  ASSERT_EQ(::chmod(folder.c_str(), 0333), 0);  // write and enter, never read
  ASSERT_EQ(::chmod(dir_.c_str(), 0711), 0);
  // Root reads every folder: the write runs as nobody, in a copy of the test.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(3);
    std::string unsynced;
    const std::string err = files::WriteDurably(folder, "farm.sav", "saved", &unsynced);
    ::_exit(!err.empty() ? 1 : unsynced.find("unreadable") == std::string::npos ? 2 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ::chmod(folder.c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported as failed, 2: the flush's failure unsaid";
  EXPECT_EQ(Contents("unreadable/farm.sav"), "saved");
}

TEST_F(SaveFiles, MakesFoldersWithParents) {
  const mode_t oldMask = ::umask(022);
  EXPECT_EQ(files::MakeFolders(dir_ + "/home/.config/tarnwick"), "");
  EXPECT_EQ(files::MakeFolders(dir_ + "/home/.config/tarnwick"), "");  // already there
  ::umask(oldMask);
  EXPECT_EQ(fs::status(dir_ + "/home/.config/tarnwick").permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                fs::perms::others_read | fs::perms::others_exec);
  { std::ofstream(dir_ + "/plain") << "x"; }
  EXPECT_NE(files::MakeFolders(dir_ + "/plain/tarnwick"), "");
  EXPECT_NE(files::MakeFolders(dir_ + "/plain"), "");
}

TEST_F(SaveFiles, ReadingAMissingFileOrAFolderIsAnError) {
  std::string out;
  EXPECT_NE(files::ReadWhole(dir_ + "/none.sav", out), "");
  EXPECT_NE(files::ReadWhole(dir_, out), "");
}

}  // namespace
}  // namespace tarnwick
