// Things other than a save under a save's name: a pipe, a link to an endless
// device, a folder, a file far larger than any save. Each is refused with an
// error at once (never a hang, never memory without end) by every way the
// game touches a save, and is left as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "game/save/files.h"
#include "game/save/save.h"
#include "game/view/mainmenu.h"
#include "save_test_support.h"
#include "ui/screen.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

// Runs `op` in a child process and gives its one-line answer, or nothing when
// it has not answered within the bound (the child is then killed), so that a
// hang fails the test instead of stopping it.
std::optional<std::string> Bounded(const std::function<std::string()>& op,
                                   std::chrono::seconds bound = std::chrono::seconds(10)) {
  int fds[2];
  if (::pipe(fds) != 0) return std::nullopt;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const std::string answer = op() + "\n";
    (void)!::write(fds[1], answer.data(), answer.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string answer;
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (answer.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{fds[0], POLLIN, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char buf[256];
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    answer.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  if (answer.find('\n') == std::string::npos) return std::nullopt;
  answer.pop_back();
  return answer;
}

struct SpecialCase {
  const char* what;
  std::function<bool(const std::string& path)> make;
  const char* error;  // part of every error text
  bool listed;        // a regular file: listed, as corrupted
};

class SaveSpecialFiles : public ::testing::Test {
 protected:
  void TearDown() override { clock::SetForTests(nullptr); }
  TempHome home;
};

// Regressions: saving over a pipe hung in open; Q hung the same way on a pipe
// named autosave.sav; a link to /dev/zero grew memory until abort; a 100 GB
// sparse file aborted the game before its menu on every start.
TEST_F(SaveSpecialFiles, AreRefusedWithoutHanging) {
  const SpecialCase cases[] = {
      {"pipe", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; },
       "not a regular file", false},
      {"link to /dev/zero",
       [](const std::string& p) { return ::symlink("/dev/zero", p.c_str()) == 0; },
       "not a regular file", false},
      {"folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0755) == 0; },
       "not a regular file", false},
      {"sparse file of 100 GB",
       [](const std::string& p) {
         const int fd = ::open(p.c_str(), O_CREAT | O_WRONLY, 0644);
         const bool made = fd >= 0 && ::ftruncate(fd, off_t{100} << 30) == 0;
         if (fd >= 0) ::close(fd);
         return made;
       },
       "too large for a save file", true},
  };
  fs::create_directories(home.SaveDir());
  for (const SpecialCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* file : {"odd.sav", "autosave.sav"}) {
      const std::string path = home.SaveDir() + "/" + file;
      ASSERT_TRUE(c.make(path));
    }
    const auto typeBefore = fs::symlink_status(home.SaveDir() + "/odd.sav").type();

    EXPECT_EQ(Bounded([] { return LoadGame("odd.sav").error; }).value_or("hang"),
              home.SaveDir() + "/odd.sav: " + c.error);
    EXPECT_EQ(Bounded([] { return GetSaveInfo("odd.sav").error; }).value_or("hang"),
              home.SaveDir() + "/odd.sav: " + c.error);
    // The menu lists a regular file, however large, as corrupted; anything
    // else is not a save file at all.
    const std::string expectedLabels = c.listed ? "autosave (corrupted)|odd (corrupted)|" : "";
    EXPECT_EQ(Bounded([] {
                auto screen = Screen::ForTesting(80, 24, 0);
                auto menu = NewMainMenu(*screen, "1001");
                // Both files are just as new: their order is not fixed.
                std::set<std::string> labels;
                for (const MenuItem& item : menu->LoadGameMenu.Items) labels.insert(item.Label);
                std::string joined;
                for (const std::string& label : labels) joined += label + "|";
                return joined;
              }).value_or("hang"),
              expectedLabels);
    if (!c.listed) {
      EXPECT_EQ(
          Bounded([] { return SampleSaveGame().Save("odd").value_or("saved"); }).value_or("hang"),
          home.SaveDir() + "/odd.sav: " + c.error);
      // The quit key's autosave fails quietly and at once.
      EXPECT_EQ(Bounded([] {
                  return std::string(SampleSaveGame().autosave() ? "saved" : "refused");
                }).value_or("hang"),
                "refused");
      EXPECT_EQ(fs::symlink_status(home.SaveDir() + "/odd.sav").type(), typeBefore);
    }
    for (const auto& e : fs::directory_iterator(home.SaveDir())) fs::remove_all(e.path());
  }
}

TEST_F(SaveSpecialFiles, ASaveJustUnderTheLimitIsStillRead) {
  fs::create_directories(home.SaveDir());
  const std::string path = home.SaveDir() + "/big.sav";
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, files::kMaxSaveBytes), 0);
  ::close(fd);
  std::string bytes;
  EXPECT_EQ(files::ReadWhole(path, bytes), "");
  EXPECT_EQ(bytes.size(), static_cast<std::size_t>(files::kMaxSaveBytes));
  EXPECT_EQ(files::ReadWhole(path, bytes, files::kMaxSaveBytes - 1),
            path + ": too large for a save file");
}

}  // namespace
}  // namespace tarnwick
