// The colony growing through the real program: an egg laid in a nest hatches
// into a new goblin, and a wild goblin fed on its level walks home by itself
// and turns up in the cave.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "harness/play.h"
#include "harness/session.h"

namespace tarnwick::e2e {
namespace {

using namespace std::chrono_literals;

// Walks are long: a short quiet after each frame keeps them quick.
constexpr Millis kStepQuiet{60};

// The colours of a wild goblin and of the dark ground.
constexpr int kWildGoblinColor = 214;
constexpr int kDarkGround = 235;

struct Pos {
  int row;
  int col;
  auto operator<=>(const Pos&) const = default;
};

// The map as drawn: every cell above the status area (a test preset puts its
// debug line right above the status line). Blank cells lie off the grid.
struct MapView {
  std::vector<std::vector<Cell>> cells;

  static MapView Read(Session& session) {
    MapView view;
    const int rows = StatusRow(session) - 1;
    for (int row = 0; row < rows; ++row) {
      std::vector<Cell> line;
      for (int col = 0; col < session.Cols(); ++col) line.push_back(session.At(row, col));
      view.cells.push_back(std::move(line));
    }
    return view;
  }

  const Cell* at(Pos p) const {
    if (p.row < 0 || p.row >= static_cast<int>(cells.size())) return nullptr;
    const auto& line = cells[static_cast<std::size_t>(p.row)];
    if (p.col < 0 || p.col >= static_cast<int>(line.size())) return nullptr;
    return &line[static_cast<std::size_t>(p.col)];
  }
  bool walkable(Pos p) const {
    const Cell* cell = at(p);
    return cell != nullptr && cell->text != " " && cell->text != "#" && !cell->text.empty();
  }
  std::vector<Pos> find(const std::string& text, std::optional<int> fg = std::nullopt) const {
    std::vector<Pos> found;
    for (int row = 0; row < static_cast<int>(cells.size()); ++row) {
      for (int col = 0; col < static_cast<int>(cells[static_cast<std::size_t>(row)].size());
           ++col) {
        const Cell& cell = *at({row, col});
        if (cell.text == text && (!fg || cell.fg == fg)) found.push_back({row, col});
      }
    }
    return found;
  }
};

// The key of the first step of a shortest walk over open ground from `from`
// to the nearest cell `goal` accepts, or nothing when none can be reached.
template <class Goal>
std::optional<std::string> FirstStep(const MapView& view, Pos from, Goal goal) {
  static const std::pair<Pos, const char*> kSteps[] = {
      {{0, -1}, "h"}, {{1, 0}, "j"}, {{-1, 0}, "k"}, {{0, 1}, "l"}};
  std::map<Pos, std::string> firstKey;
  std::deque<Pos> open{from};
  firstKey[from] = "";
  while (!open.empty()) {
    const Pos here = open.front();
    open.pop_front();
    if (here != from && goal(here)) return firstKey[here];
    for (const auto& [d, key] : kSteps) {
      const Pos next{here.row + d.row, here.col + d.col};
      if (firstKey.contains(next) || !view.walkable(next)) continue;
      firstKey[next] = here == from ? std::string(key) : firstKey[here];
      open.push_back(next);
    }
  }
  return std::nullopt;
}

TEST(Colony, AnEggLaidInANestHatchesIntoANamedGoblin) {
  Session session(TestGame({"-items"}));
  ASSERT_TRUE(LeaveTutorial(session));
  ASSERT_TRUE(session.Press("e"));
  EXPECT_TRUE(session.Find("No nest here")) << session.ScreenText();

  // The items of the debug start craft a nest, the first thing on offer.
  ASSERT_TRUE(session.Press("b"));
  ASSERT_TRUE(session.WaitForText("Goblin Nest")) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEnter));
  ASSERT_TRUE(session.WaitForText("Built goblin nest")) << session.ScreenText();
  ASSERT_TRUE(session.Press("e"));
  ASSERT_TRUE(session.WaitForText("Placed egg in nest (60s to hatch)")) << session.ScreenText();
  ASSERT_TRUE(session.Press("e"));
  EXPECT_TRUE(session.WaitForText("seconds until hatch")) << session.ScreenText();
  EXPECT_TRUE(StatusLine(session).ends_with("Goblins: 0")) << StatusLine(session);

  // A minute of real time: the egg keeps the wall clock, not the turns.
  std::this_thread::sleep_for(59s);
  bool hatched = false;
  for (int tries = 0; tries < 40 && !hatched; ++tries) {
    ASSERT_TRUE(session.Press("e"));
    hatched = session.Find(" hatched from egg!").has_value();
    if (!hatched) std::this_thread::sleep_for(1s);
  }
  ASSERT_TRUE(hatched) << session.ScreenText();
  // "<first name>, <title> hatched from egg!"
  const auto message = session.Find(" hatched from egg!");
  const std::string line = session.Row(message->row);
  EXPECT_NE(line.find(", "), std::string::npos) << line;
  EXPECT_LT(line.find(", "), line.find(" hatched from egg!")) << line;
  EXPECT_GT(line.find(", "), 0u) << line;
  EXPECT_TRUE(StatusLine(session).ends_with("Goblins: 1")) << StatusLine(session);

  // The nest is empty again, ready for the next egg.
  ASSERT_TRUE(session.Press("e"));
  EXPECT_TRUE(session.WaitForText("Placed egg in nest (60s to hatch)")) << session.ScreenText();

  // The hatchling stood on the nest under the player; a step aside shows it.
  const auto before = PlayerOnScreen(session);
  for (const char* key : {"l", "h", "j", "k"}) {
    ASSERT_TRUE(session.Press(key));
    const auto after = PlayerOnScreen(session);
    if (after && before && (after->row != before->row || after->col != before->col)) break;
  }
  EXPECT_FALSE(MapView::Read(session).find("g").empty()) << session.ScreenText();
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

TEST(Colony, AWildGoblinFedWithFoodWalksHomeToTheCave) {
  // The smallest preset: levels of 36 by 18 that fit the screen whole, with
  // one wild goblin on level 5.
  SessionOptions options;
  options.args = {"-testmode", "ultra", "-level", "5", "-items"};
  options.rows = 40;
  options.cols = 120;
  Session session(options);
  ASSERT_TRUE(session.WaitForText(kStatusMarker)) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
  ASSERT_TRUE(StatusLine(session).starts_with("Dungeon L5")) << StatusLine(session);

  // Find the wild goblin: explore toward ground never yet lit until it shows,
  // then close in; it stands and waits once the player is near.
  std::set<Pos> lit;
  bool onGoblin = false;
  for (int step = 0; step < 600 && !onGoblin; ++step) {
    const MapView view = MapView::Read(session);
    const auto player = view.find("@");
    ASSERT_EQ(player.size(), 1u) << session.ScreenText();
    for (int row = 0; row < static_cast<int>(view.cells.size()); ++row) {
      for (int col = 0; col < static_cast<int>(view.cells[static_cast<std::size_t>(row)].size());
           ++col) {
        const Cell* cell = view.at({row, col});
        if (view.walkable({row, col}) && cell->fg != kDarkGround) lit.insert({row, col});
      }
    }
    if (session.Find("R:recruit")) {
      onGoblin = true;
      break;
    }
    const auto wild = view.find("G", kWildGoblinColor);
    std::optional<std::string> key;
    if (!wild.empty()) {
      key = FirstStep(view, player[0], [&](Pos p) { return p == wild[0]; });
    } else {
      key = FirstStep(view, player[0], [&](Pos p) { return !lit.contains(p); });
      // Everything seen and still no goblin: it wandered behind the player.
      if (!key) lit.clear();
    }
    if (key) {
      ASSERT_TRUE(session.Press(*key, kStepQuiet));
    }
  }
  ASSERT_TRUE(onGoblin) << session.ScreenText();

  ASSERT_TRUE(session.Press("R"));
  const auto accepted = session.Find(" accepts your food and joins you!");
  ASSERT_TRUE(accepted) << session.ScreenText();
  const std::string acceptLine = session.Row(accepted->row);
  const std::string name = acceptLine.substr(0, acceptLine.find(" accepts your food"));
  ASSERT_FALSE(name.empty());
  EXPECT_TRUE(StatusLine(session).find("Food: 49") != std::string::npos) << StatusLine(session);
  EXPECT_TRUE(StatusLine(session).ends_with("Goblins: 0")) << "still on its way";

  // Follow it home: down the stairs of every level to the cave. The recruit
  // walks straight through rock and may well get there first.
  const std::string arrival = name + " arrives at your cave!";
  bool arrivalSeen = false;
  std::string levelShown;
  std::optional<Pos> stairs;  // where the stairs down of this level were seen
  std::set<Pos> visited;
  for (int step = 0; step < 800 && !StatusLine(session).starts_with("Cave"); ++step) {
    arrivalSeen = arrivalSeen || session.Find(arrival).has_value();
    const std::string status = StatusLine(session);
    if (status.find("stairs ↓") != std::string::npos) {
      ASSERT_TRUE(session.Press(">", kStepQuiet));
      continue;
    }
    const std::string here = status.substr(0, status.find(" | "));
    if (here != levelShown) {
      levelShown = here;
      stairs.reset();
      visited.clear();
    }
    const MapView view = MapView::Read(session);
    const auto player = view.find("@");
    ASSERT_EQ(player.size(), 1u) << session.ScreenText();
    visited.insert(player[0]);
    if (const auto shown = view.find(">"); !shown.empty()) stairs = shown[0];
    std::optional<std::string> key;
    if (stairs) {
      key = FirstStep(view, player[0], [&](Pos p) { return p == *stairs; });
    } else {
      // Something lying or standing on the stairs hides them: try the cells
      // that show anything but bare ground.
      static const std::set<std::string> kGround = {".", ",", "~", "<"};
      key = FirstStep(view, player[0], [&](Pos p) {
        return !visited.contains(p) && !kGround.contains(view.at(p)->text);
      });
    }
    ASSERT_TRUE(key) << session.ScreenText();
    ASSERT_TRUE(session.Press(*key, kStepQuiet));
  }
  ASSERT_TRUE(StatusLine(session).starts_with("Cave")) << session.ScreenText();

  // Wait at home for the recruit, unless it is there already.
  for (int pass = 0; pass < 400 && !StatusLine(session).ends_with("Goblins: 1"); ++pass) {
    arrivalSeen = arrivalSeen || session.Find(arrival).has_value();
    ASSERT_TRUE(session.Press(".", kStepQuiet));
  }
  arrivalSeen = arrivalSeen || session.Find(arrival).has_value();
  EXPECT_TRUE(arrivalSeen) << session.ScreenText();
  EXPECT_TRUE(StatusLine(session).ends_with("Goblins: 1")) << StatusLine(session);

  // The newcomer shows on the cave's map (the player may stand on it).
  bool shown = false;
  for (const char* key : {".", "h", "l", "l", "h", "j", "k", "k", "j"}) {
    if (!MapView::Read(session).find("g").empty()) {
      shown = true;
      break;
    }
    ASSERT_TRUE(session.Press(key, kStepQuiet));
  }
  EXPECT_TRUE(shown) << session.ScreenText();
  EXPECT_EQ(Quit(session).value_or(ExitStatus{}).code, 0);
}

}  // namespace
}  // namespace tarnwick::e2e
