// Wild goblins belong to their level's seeded contents, through the real
// program: a level reached two ways holds the same ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/save/save.h"
#include "harness/play.h"
#include "harness/session.h"

namespace tarnwick::e2e {
namespace {

struct Born {
  int x;
  int y;
  bool insomniac;
};

// The wild goblins of `level` in the game the quit key saved.
std::vector<Born> WildGoblinsSaved(Session& session, int level) {
  std::ifstream file(session.Home().SaveDir() / "autosave.sav", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  const Loaded<Game> loaded = GameFromSaveBytes(bytes);
  EXPECT_TRUE(loaded.ok()) << loaded.error;
  std::vector<Born> found;
  if (!loaded.ok()) return found;
  if (const auto wild = loaded.value->WildGoblins.find(level);
      wild != loaded.value->WildGoblins.end()) {
    for (const auto& goblin : wild->second) {
      found.push_back({goblin->X, goblin->Y, goblin->IsInsomniac});
    }
  }
  return found;
}

// Starts a game of `seed` on `start`, takes `keys`, waits for `arrived`, and
// quits; gives the wild goblins of level 6 as saved.
std::vector<Born> SixthLevelGoblins(const char* seed, const char* start, const char* keys,
                                    const std::string& arrived) {
  SessionOptions options;
  options.args = {"-seed", seed, "-level", start};
  Session session(options);
  EXPECT_TRUE(session.WaitForText(std::string("Dungeon L") + start + " | "))
      << session.ScreenText();
  EXPECT_TRUE(session.WaitForStill());
  for (const char* key = keys; *key != '\0'; ++key) {
    EXPECT_TRUE(session.Press(std::string(1, *key)));
  }
  EXPECT_TRUE(session.WaitForText(arrived)) << session.ScreenText();
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
  return WildGoblinsSaved(session, 6);
}

// Regression: the wild goblins were drawn from the game's own generator, so
// starting on level 6 and coming down to it from level 7 gave other goblins
// (two against one, say). Either way they have taken one wandering step by
// the time the game is saved, drawn from play: each stands within two cells
// of its twin.
TEST(WildGoblins, ALevelReachedTwoWaysHoldsTheSameOnes) {
  for (const char* seed : {"6", "17", "4127"}) {
    SCOPED_TRACE(seed);
    const std::vector<Born> started = SixthLevelGoblins(seed, "6", "", "Dungeon L6 | ");
    const std::vector<Born> descended =
        SixthLevelGoblins(seed, "7", ">", "You descend to dungeon level 6");
    ASSERT_EQ(started.size(), descended.size());
    EXPECT_FALSE(started.empty()) << "level 6 has wild goblins";
    for (std::size_t i = 0; i < started.size(); ++i) {
      EXPECT_LE(std::abs(started[i].x - descended[i].x) + std::abs(started[i].y - descended[i].y),
                2);
      EXPECT_EQ(started[i].insomniac, descended[i].insomniac);
    }
  }
}

}  // namespace
}  // namespace tarnwick::e2e
