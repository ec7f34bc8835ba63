// The options file through the real program: a rebound key walking and named
// in the hints and the help, clashing lines refused, a flag winning over the
// file, the high-contrast palette on every kind of terminal, faults that never
// stop the game, -options none, and travel walking past wild goblins.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "harness/play.h"
#include "harness/session.h"
#include "ui/named_keys.h"
#include "unit/dungeon_test_map.h"
#include "unit/forged_saves.h"
#include "world/random.h"

namespace tarnwick::e2e {
namespace {

constexpr std::string_view kFileName = "~/.config/tarnwick/options.txt";

// A direct start in the cave with `text` as the player's options file.
SessionOptions WithFile(const std::string& text, std::vector<std::string> args = {}) {
  SessionOptions options = TestGame(std::move(args));
  options.cols = 200;  // a fault's whole line fits on a message row
  options.prepareSaveDir = [text](const std::filesystem::path& dir) {
    std::ofstream(dir / "options.txt") << text;
  };
  return options;
}

int CountOf(const std::string& text, std::string_view part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// The text of the message log's box, which stands from column 60 of a
// 200-column terminal, apart from the messages under the map.
std::string LogBoxText(Session& session) {
  std::string text;
  for (int row = 0; row < session.Rows(); ++row) {
    for (int col = 60; col < session.Cols(); ++col) text += session.At(row, col).text;
    text += "\n";
  }
  return text;
}

// Pages through the help until `text` shows; false if it never does.
bool HelpShows(Session& session, std::string_view text) {
  if (!session.Press("?")) return false;
  for (int page = 0; page < 30; ++page) {
    if (session.Find(text)) return true;
    if (!session.Press("j")) return false;
  }
  return false;
}

TEST(OptionsFile, AWalkBoundToAWalksAndIsNamedSo) {
  Session session(WithFile("# AZERTY\nkey.walk_left = a\nkey.walk_right = ctrl-e\n"));
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  EXPECT_TRUE(session.Find("ajkCtrl-E:move")) << session.ScreenText();
  const auto start = PlayerOnScreen(session);
  ASSERT_TRUE(start);
  ASSERT_TRUE(session.Press("a"));
  EXPECT_EQ(PlayerOnScreen(session), (ScreenPos{start->row, start->col - 1}));
  // The old key is no walk any more; the arrow still is.
  ASSERT_TRUE(session.Press("h"));
  EXPECT_TRUE(session.WaitForText("Unknown key h: press ? for the keys"));
  EXPECT_EQ(PlayerOnScreen(session), (ScreenPos{start->row, start->col - 1}));
  ASSERT_TRUE(session.Press("\x05"));
  ASSERT_TRUE(session.Press(keys::kLeft));
  EXPECT_EQ(PlayerOnScreen(session), (ScreenPos{start->row, start->col - 1}));
  EXPECT_TRUE(HelpShows(session, "a j k Ctrl-E, arrows")) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEscape));
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(OptionsFile, TwoCommandsOnOneKeyAreBothRefused) {
  Session session(WithFile("key.wait = a\nkey.look = a\n"));
  ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
  const std::string prefix = std::string(kFileName);
  EXPECT_TRUE(session.Find(prefix + " line 1: key.wait = a refused: a is also key.look on line 2"))
      << session.ScreenText();
  EXPECT_TRUE(session.Find(prefix + " line 2: key.look = a refused: a is also key.wait on line 1"));
  // Both keep their own keys.
  ASSERT_TRUE(session.Press("x"));
  EXPECT_TRUE(session.WaitForText("Look: "));
  ASSERT_TRUE(session.Press("x"));
  EXPECT_TRUE(session.WaitForNoText("Look: "));
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(OptionsFile, AFlagWinsOverTheFile) {
  const struct {
    std::vector<std::string> args;
    bool fullPalette;  // you are drawn in 46; with 8 colours in one of the first sixteen
  } cases[] = {{{}, false}, {{"-colors", "256"}, true}, {{"-colors=auto"}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    Session session(WithFile("colors = 8\n", c.args));
    ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
    const auto at = session.Find("@");
    ASSERT_TRUE(at);
    const Cell you = session.At(at->row, at->col);
    ASSERT_TRUE(you.fg);
    if (c.fullPalette) {
      EXPECT_EQ(*you.fg, 46);
    } else {
      EXPECT_LT(*you.fg, 16);
    }
    EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
  }
}

enum class Light { Dark, Dim, Lit };
using Look = std::tuple<std::optional<int>, bool, bool, bool>;

bool IsGround(const std::string& text) {
  return text == "." || text == "," || text == "~" || text == "#" || text == "<" || text == ">";
}

TEST(OptionsFile, HighContrastKeepsTheLightLevelsApartInEveryColourMode) {
  const std::vector<std::string> level = {"-level", "2", "-seed", "11"};
  // Which ground is dark, dim and lit, as the default palette shows it.
  std::map<std::pair<int, int>, Light> light;
  std::string mapText;
  {
    Session reference(WithFile("", level));
    ASSERT_TRUE(reference.WaitForText(kStatusMarker) && reference.WaitForStill());
    const int mapRows = StatusRow(reference) - 1;
    for (int row = 0; row < mapRows; ++row) {
      for (int col = 0; col < reference.Cols(); ++col) {
        const Cell cell = reference.At(row, col);
        if (!IsGround(cell.text)) continue;
        light[{row, col}] = cell.fg == 235 ? Light::Dark : cell.fg == 238 ? Light::Dim : Light::Lit;
      }
    }
    mapText = reference.ScreenText();
    Quit(reference);
  }
  std::set<Light> seen;
  for (const auto& [pos, which] : light) seen.insert(which);
  ASSERT_EQ(seen.size(), 3u) << mapText;

  const struct {
    const char* colors;
    bool byFaintAlone;  // dark and dim differ by faint, which the terminal model cannot see
  } modes[] = {{"256", false}, {"16", false}, {"8", false}, {"none", false}};
  for (const auto& mode : modes) {
    SCOPED_TRACE(mode.colors);
    std::vector<std::string> args = level;
    args.insert(args.end(), {"-colors", mode.colors});
    Session session(WithFile("palette = high-contrast\n", args));
    ASSERT_TRUE(session.WaitForText(kStatusMarker) && session.WaitForStill());
    ASSERT_EQ(session.ScreenText(), mapText);
    std::map<Light, std::set<Look>> looks;
    for (const auto& [pos, which] : light) {
      const Cell cell = session.At(pos.first, pos.second);
      looks[which].insert({cell.fg, cell.bold, cell.underline, cell.reverse});
      if (which == Light::Lit) {
        EXPECT_TRUE(mode.colors == std::string("256") || cell.underline);
      }
    }
    auto apart = [&](Light a, Light b) {
      return std::none_of(looks[a].begin(), looks[a].end(),
                          [&](const Look& look) { return looks[b].contains(look); });
    };
    EXPECT_TRUE(apart(Light::Lit, Light::Dim));
    EXPECT_TRUE(apart(Light::Lit, Light::Dark));
    if (!mode.byFaintAlone) {
      EXPECT_TRUE(apart(Light::Dim, Light::Dark));
    }
    if (mode.colors == std::string("256")) {
      EXPECT_EQ(looks[Light::Dark], (std::set<Look>{{239, false, false, false}}));
      EXPECT_EQ(looks[Light::Dim], (std::set<Look>{{244, false, false, false}}));
    }
    Quit(session);
  }
}

TEST(OptionsFile, FaultsAreToldOneLineEachAndTheGameStarts) {
  const std::filesystem::path pipe = std::filesystem::temp_directory_path() /
                                     ("tarnwick-options-pipe-" + std::to_string(::getpid()));
  std::filesystem::remove(pipe);
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> prepare;
    std::vector<std::string> args;
    std::vector<std::string> told;
    std::string onStderr;  // before the screen opens; empty: nothing
  } cases[] = {
      {"an unknown name, a bad value and a clash",
       [](const std::filesystem::path& dir) {
         std::ofstream(dir / "options.txt") << "bogus = 1\nkey.wait = x\npalette = loud\n";
       },
       {},
       // Pieces short enough not to wrap in the log.
       {"line 1: unknown name \"bogus\"", "line 3: palette is default",
        "line 2: key.wait = x refused"},
       ""},
      {"a pipe in the file's place",
       [](const std::filesystem::path& dir) { ::mkfifo((dir / "options.txt").c_str(), 0600); },
       {},
       {"options.txt: is not a regular file"},
       ""},
      {"-options naming a pipe",
       [](const std::filesystem::path&) {},
       {"-options", pipe.string()},
       {pipe.string() + ": is not a regular file"},
       pipe.string() + ": is not a regular file; no options were read from it\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SessionOptions options = TestGame(c.args);
    options.cols = 200;
    options.rows = 40;  // a log page holds every fault
    options.captureStderr = true;
    options.prepareSaveDir = c.prepare;
    Session session(options);
    ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
    // The newest fault is among the messages of the first frame of play ...
    EXPECT_TRUE(session.Find(c.told.back())) << session.ScreenText();
    // ... and every fault is in the log, once.
    ASSERT_TRUE(session.Press("L"));
    ASSERT_TRUE(session.WaitForText("MESSAGE LOG"));
    const std::string log = LogBoxText(session);
    for (const std::string& line : c.told) EXPECT_EQ(CountOf(log, line), 1) << line << "\n" << log;
    EXPECT_EQ(CountOf(log, "options.txt") + CountOf(log, pipe.string()),
              static_cast<int>(c.told.size()))
        << log;
    ASSERT_TRUE(session.Press(keys::kEscape));
    EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
    EXPECT_EQ(session.Stderr(), c.onStderr);
  }
  std::filesystem::remove(pipe);
}

// The README's example binds every key to its default: read as the player's
// file it draws no complaint. -options none reads no file at all.
TEST(OptionsFile, TheReadmeExampleAndOptionsNone) {
  std::ifstream readme(std::filesystem::path(TARNWICK_SOURCE_DIR) / "README.md");
  std::string line;
  std::string example;
  bool inSection = false;
  bool inBlock = false;
  while (std::getline(readme, line)) {
    if (line == "## The options file") inSection = true;
    if (inSection && inBlock && line == "```") break;
    if (inSection && inBlock) example += line + "\n";
    if (inSection && line == "```text") inBlock = true;
  }
  ASSERT_FALSE(example.empty());
  const struct {
    const char* name;
    std::string file;
    std::vector<std::string> args;
  } cases[] = {
      {"the README's example", example, {}},
      {"-options none", "key.walk_left = a\nbogus = 1\n", {"-options", "none"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session session(WithFile(c.file, c.args));
    ASSERT_TRUE(LeaveTutorial(session)) << session.ScreenText();
    EXPECT_TRUE(session.Find("hjkl:move")) << session.ScreenText();
    EXPECT_FALSE(session.Find("options.txt")) << session.ScreenText();
    EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
  }
}

// A corridor to the stairs with a wild goblin in a pocket beside the way.
std::string CorridorWithWildGoblin() {
  rng::Seed(5);
  Game game = NewGame();
  testing::PlayOnMap(game, {
                               "##############################",
                               "##################.###########",
                               "#@...........................#",
                               "##############################",
                           });
  Dungeon& level = game.Dungeons[2];
  *level.GetTile(28, 2) = NewTile(TileStairsUp);
  game.WildGoblins[2].push_back(NewWildGoblin(18, 1, 2, "Nib, the Lost"));
  game.VisitedLevels[2] = true;
  return testing::SaveBytesOf(game);
}

TEST(OptionsFile, TravelMayWalkPastWildGoblins) {
  const struct {
    const char* file;
    bool stops;
  } cases[] = {{"", true}, {"travel.stop_for_wild_goblins = no\n", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    SessionOptions options;
    options.cols = 100;
    options.saves = {{"map.sav", CorridorWithWildGoblin()}};
    const std::string text = c.file;
    options.prepareSaveDir = [text](const std::filesystem::path& dir) {
      std::ofstream(dir / "options.txt") << text;
    };
    Session session(options);
    ASSERT_TRUE(OpenLoadList(session)) << session.ScreenText();
    ASSERT_TRUE(session.Press(keys::kEnter));
    ASSERT_TRUE(session.WaitForText("Dungeon L2 | ")) << session.ScreenText();
    ASSERT_TRUE(session.WaitForStill());
    ASSERT_TRUE(session.Press("<"));
    if (c.stops) {
      EXPECT_TRUE(session.WaitForText("You see a wild goblin.")) << session.ScreenText();
      EXPECT_FALSE(session.Find("stairs \u2191 |"));
    } else {
      EXPECT_TRUE(session.WaitForText("| stairs \u2191")) << session.ScreenText();
      EXPECT_FALSE(session.Find("You see"));
    }
    EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
  }
}

}  // namespace
}  // namespace tarnwick::e2e
