// One game is open in one copy at a time: a live copy's game is refused to
// another, a killed copy's game opens at once, and an autosave of a game that
// another copy plays is never moved.
#include "game/save/open_game.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/save/save.h"
#include "unit/save_test_support.h"

namespace tarnwick {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Another copy of the game that opens the game `gameId` and keeps it open
// until killed.
pid_t CopyPlaying(const std::string& folder, std::uint64_t gameId) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ready[0]);
    const bool claimed = !ClaimOpenGame(folder, gameId).has_value();
    (void)!::write(ready[1], claimed ? "y" : "n", 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char answer = 0;
  (void)!::read(ready[0], &answer, 1);
  ::close(ready[0]);
  return answer == 'y' ? pid : -1;
}

void Kill(pid_t pid) {
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

TEST(OpenGame, ALiveCopysGameIsRefusedAndAKilledCopysGameOpens) {
  TempHome home;
  const std::string folder = GetSaveDir().value.value();
  const pid_t other = CopyPlaying(folder, 42);
  ASSERT_GT(other, 0);
  EXPECT_EQ(OpenElsewhere(folder, 42), other);
  EXPECT_EQ(ClaimOpenGame(folder, 42), other);
  EXPECT_EQ(OpenElsewhere(folder, 43), std::nullopt);
  EXPECT_EQ(ClaimOpenGame(folder, 43), std::nullopt);
  EXPECT_EQ(OpenElsewhereLine("autosave", other),
            "\"autosave\" is open in another Tarnwick (process " + std::to_string(other) +
                "); quit it there or end it: kill " + std::to_string(other));
  Kill(other);
  EXPECT_EQ(OpenElsewhere(folder, 42), std::nullopt);
  EXPECT_EQ(ClaimOpenGame(folder, 42), std::nullopt);
  // Its own game is never "elsewhere" to the copy that has it open.
  EXPECT_EQ(OpenElsewhere(folder, 42), std::nullopt);
  const std::string lock = folder + "/" + OpenGameLockName(42);
  EXPECT_EQ(ReadFile(lock), std::to_string(::getpid()) + "\n");
  // Taking another game gives up the first, and leaving gives up the last.
  EXPECT_FALSE(std::filesystem::exists(folder + "/" + OpenGameLockName(43)));
  ReleaseOpenGame();
  EXPECT_FALSE(std::filesystem::exists(lock));
}

TEST(OpenGame, TheAutosaveOfAGameAnotherCopyPlaysIsNeverMoved) {
  TempHome home;
  const std::filesystem::path dir = home.SaveDir();
  Game played = SampleSaveGame();
  ASSERT_EQ(played.Save("autosave.sav"), std::nullopt);
  const std::string playedBytes = ReadFile(dir / "autosave.sav");
  const pid_t other = CopyPlaying(dir.string(), played.GameId);
  ASSERT_GT(other, 0);
  Game mine = NewGame();
  for (int turn = 0; turn < 3; ++turn) {
    ++mine.Turn;
    ASSERT_EQ(mine.Save("autosave.sav"), std::nullopt);
    EXPECT_EQ(ReadFile(dir / "autosave.sav"), playedBytes);
    Loaded<Game> own = LoadGame("autosave-1.sav");
    ASSERT_TRUE(own.ok()) << own.error;
    EXPECT_EQ(own.value->GameId, mine.GameId);
    EXPECT_EQ(own.value->Turn, mine.Turn);
    EXPECT_FALSE(std::filesystem::exists(dir / "autosave-2.sav"));
  }
  Kill(other);
}

}  // namespace
}  // namespace tarnwick
