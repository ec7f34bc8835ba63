// The game on every kind of terminal: 256, 16 or 8 colours or none (as
// terminfo, COLORTERM, NO_COLOR or the -colors option say), on black, dark
// blue, white and other backgrounds. The map's three light levels (dark, dim,
// lit) stay apart and never take the background's own colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "harness/play.h"
#include "harness/session.h"
#include "unit/forged_saves.h"
#include "world/dungeon.h"
#include "world/random.h"

namespace tarnwick::e2e {
namespace {

enum class Light { Dark, Dim, Lit };

// A dungeon level the same on every run, the player beside its stairs up: its
// light reaches a few cells, the rest of the level lies dark or dim.
std::string SameLevelEveryRun() {
  rng::Seed(11);
  Game game = NewGame();
  Dungeon level = NewDungeon(40, 25, 2);
  const auto [sx, sy] = level.FindStairs(TileStairsUp);
  for (const auto& [ox, oy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
    if (level.IsWalkable(sx + ox, sy + oy)) {
      game.Player.X = sx + ox;
      game.Player.Y = sy + oy;
      break;
    }
  }
  game.Dungeons.emplace(2, std::move(level));
  game.VisitedLevels[2] = true;
  game.CurrentLevel = 2;
  game.Location = LocationDungeon;
  game.Mode = ModeDungeon;
  return testing::SaveBytesOf(game);
}

// Opens the level in a session; false when it does not show.
bool OpenLevel(Session& session) {
  return OpenLoadList(session) && session.Press(keys::kEnter) &&
         session.WaitForText("Dungeon L2 | ") && session.WaitForStill();
}

bool IsGround(const std::string& text) {
  return text == "." || text == "," || text == "~" || text == "#" || text == "<" || text == ">";
}

using Pos = std::pair<int, int>;

// The light of every ground cell of the map, as a 256-colour terminal on
// black shows it: dark ground in 235, dim in 238, lit in its own colour.
std::map<Pos, Light> ReferenceLight(Session& session) {
  std::map<Pos, Light> light;
  const int mapRows = StatusRow(session) - 1;
  for (int row = 0; row < mapRows; ++row) {
    for (int col = 0; col < session.Cols(); ++col) {
      const Cell cell = session.At(row, col);
      if (!IsGround(cell.text)) continue;
      light[{row, col}] = cell.fg == 235 ? Light::Dark : cell.fg == 238 ? Light::Dim : Light::Lit;
    }
  }
  return light;
}

// What vterm shows of a cell's look (it keeps no faint).
using Look = std::tuple<std::optional<int>, bool, bool, bool>;
Look LookOf(const Cell& cell) {
  return {cell.fg, cell.bold, cell.underline, cell.reverse};
}

bool Disjoint(const std::set<Look>& a, const std::set<Look>& b) {
  return std::none_of(a.begin(), a.end(), [&](const Look& look) { return b.count(look) > 0; });
}

// A terminfo entry for a 16-colour xterm, compiled into the test's home with
// the system's own compiler, as an entry a user installs is.
std::string SixteenColourTerminfo(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  const std::filesystem::path source = dir / "xterm-16color.src";
  std::ofstream(source) << "xterm-16color|xterm with 16 colours,\n\tcolors#16, pairs#256, "
                           "use=xterm,\n";
  const std::string command = "tic -x -o " + dir.string() + " " + source.string() + " 2>/dev/null";
  return std::system(command.c_str()) == 0 ? "TERMINFO=" + dir.string() : "";
}

struct TerminalCase {
  const char* name;
  std::string term;
  std::vector<std::string> env;
  std::vector<std::string> args;
  Background background;
  std::string backgroundColor;
  int colours;                // the highest palette index the frames may use; -1: none
  std::optional<int> canvas;  // the background under the map, absent: the terminal's own
  bool shadesBySgrOnly;       // dark and dim differ by faint alone, which vterm cannot see
};

TEST(Colours, TheLightLevelsStayApartOnEveryTerminal) {
  const std::string save = SameLevelEveryRun();
  SessionOptions reference;
  reference.saves = {{"level.sav", save}};
  Session first(reference);
  ASSERT_TRUE(OpenLevel(first)) << first.ScreenText();
  const std::map<Pos, Light> light = ReferenceLight(first);
  std::set<Light> seen;
  for (const auto& [pos, level] : light) seen.insert(level);
  ASSERT_EQ(seen.size(), 3u) << "the level shows dark, dim and lit ground\n" << first.ScreenText();
  const std::string mapText = first.ScreenText();
  Quit(first);

  const std::filesystem::path terminfo =
      std::filesystem::temp_directory_path() / ("tarnwick-terminfo-" + std::to_string(getpid()));
  const std::string sixteen = SixteenColourTerminfo(terminfo);
  ASSERT_FALSE(sixteen.empty()) << "tic could not compile a 16-colour entry";

  const TerminalCase cases[] = {
      {"256 colours on black", "xterm-256color", {}, {}, Background::Dark, "", 255, {}, false},
      {"256 colours on #002b36",
       "xterm-256color",
       {},
       {},
       Background::Chosen,
       "rgb:0000/2b2b/3636",
       255,
       232,
       false},
      {"256 colours on white", "xterm-256color", {}, {}, Background::Light, "", 255, 232, false},
      {"256 colours on a two-digit white",
       "xterm-256color",
       {},
       {},
       Background::Chosen,
       "rgb:ff/ff/ff",
       255,
       232,
       false},
      {"16 colours from terminfo, on #002b36",
       "xterm-16color",
       {sixteen},
       {},
       Background::Chosen,
       "rgb:00/2b/36",
       15,
       0,
       false},
      {"8 colours from terminfo, on black", "xterm", {}, {}, Background::Dark, "", 7, {}, true},
      {"8 colours from terminfo, on white", "xterm", {}, {}, Background::Light, "", 7, 0, true},
      {"COLORTERM says more than terminfo",
       "xterm",
       {"COLORTERM=truecolor"},
       {},
       Background::Dark,
       "",
       255,
       {},
       false},
      {"NO_COLOR", "xterm-256color", {"NO_COLOR=1"}, {}, Background::Light, "", -1, {}, true},
      {"TERM=dumb", "dumb", {}, {}, Background::Light, "", -1, {}, true},
      {"-colors 16 on a 256-colour terminal",
       "xterm-256color",
       {},
       {"-colors", "16"},
       Background::Dark,
       "",
       15,
       {},
       false},
      {"-colors none",
       "xterm-256color",
       {},
       {"-colors", "none"},
       Background::Dark,
       "",
       -1,
       {},
       true},
  };
  for (const TerminalCase& c : cases) {
    SCOPED_TRACE(c.name);
    SessionOptions options;
    options.saves = {{"level.sav", save}};
    options.term = c.term;
    options.env = c.env;
    options.args = c.args;
    options.background = c.background;
    options.backgroundColor = c.backgroundColor;
    Session session(options);
    ASSERT_TRUE(OpenLevel(session)) << session.ScreenText();
    ASSERT_EQ(session.ScreenText(), mapText);

    std::map<Light, std::set<Look>> looks;
    for (const auto& [pos, level] : light) {
      const Cell cell = session.At(pos.first, pos.second);
      looks[level].insert(LookOf(cell));
      SCOPED_TRACE(::testing::Message() << "cell " << pos.first << "," << pos.second);
      EXPECT_EQ(cell.bg, c.canvas);
      if (c.colours < 0) {
        EXPECT_FALSE(cell.fg.has_value());
        continue;
      }
      ASSERT_TRUE(cell.fg.has_value());
      EXPECT_LE(*cell.fg, c.colours);
      // Never the black of the background, nor the canvas's own colour.
      EXPECT_NE(*cell.fg, 0);
      EXPECT_NE(*cell.fg, 16);
      EXPECT_NE(cell.fg, c.canvas);
    }
    EXPECT_TRUE(Disjoint(looks[Light::Lit], looks[Light::Dim]));
    EXPECT_TRUE(Disjoint(looks[Light::Lit], looks[Light::Dark]));
    if (c.shadesBySgrOnly) {
      // Dark ground is faint: the plain look of dim ground with SGR 2.
      EXPECT_NE(session.RawOutput().find("\x1b[0;2"), std::string::npos);
    } else {
      EXPECT_TRUE(Disjoint(looks[Light::Dark], looks[Light::Dim]));
    }
    EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
  }
  std::filesystem::remove_all(terminfo);
}

// Pages the help on until `text` shows; false when it never does.
bool HelpPageWith(Session& session, const std::string& text) {
  for (int page = 0; page < 60 && !session.Find(text); ++page) {
    if (!session.Press("l")) return false;
  }
  return session.Find(text).has_value();
}

// The glyph a legend entry shows before its text.
Cell LegendGlyph(Session& session, const std::string& text) {
  const auto at = session.Find(text);
  return session.At(at->row, at->col - 3);
}

TEST(Colours, TheLegendShowsWhatTheTerminalShows) {
  const struct {
    const char* mode;
    Look wall, dim, dark, circling, scattered;
  } cases[] = {
      {"256",
       {243, false, false, false},
       {238, false, false, false},
       {235, false, false, false},
       {226, false, false, false},
       {240, false, false, false}},
      {"16",
       {15, false, false, false},
       {7, false, false, false},
       {8, false, false, false},
       {11, false, true, false},
       {15, false, false, true}},
      {"none",
       {{}, true, false, false},
       {{}, false, false, false},
       {{}, false, false, false},
       {{}, true, true, false},
       {{}, true, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Session session(TestGame({"-colors", c.mode}));
    ASSERT_TRUE(LeaveTutorial(session));
    ASSERT_TRUE(session.Press("?"));
    // Each entry on the page that shows it: the help's pages fall where its
    // length puts them.
    ASSERT_TRUE(HelpPageWith(session, "rock wall")) << session.ScreenText();
    EXPECT_EQ(LookOf(LegendGlyph(session, "rock wall")), c.wall);
    ASSERT_TRUE(HelpPageWith(session, "any ground in dim light")) << session.ScreenText();
    EXPECT_EQ(LookOf(LegendGlyph(session, "any ground in dim light")), c.dim);
    ASSERT_TRUE(HelpPageWith(session, "any ground in the dark")) << session.ScreenText();
    EXPECT_EQ(LookOf(LegendGlyph(session, "any ground in the dark")), c.dark);
    ASSERT_TRUE(HelpPageWith(session, "your goblin, circling you")) << session.ScreenText();
    EXPECT_EQ(LookOf(LegendGlyph(session, "your goblin, circling you")), c.circling);
    ASSERT_TRUE(HelpPageWith(session, "your goblin, scattered")) << session.ScreenText();
    EXPECT_EQ(LookOf(LegendGlyph(session, "your goblin, scattered")), c.scattered);
    ASSERT_TRUE(HelpPageWith(session, "-colors none")) << session.ScreenText();
    ASSERT_TRUE(session.Press(keys::kEscape));
    EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
  }
}

}  // namespace
}  // namespace tarnwick::e2e
