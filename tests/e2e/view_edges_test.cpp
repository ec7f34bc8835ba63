// The play view at its edges, through the real program: stairs under a light,
// a narrow terminal whose hints take many rows, tutorial lines on terminals
// narrower than the box they were written for.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "harness/play.h"
#include "harness/session.h"
#include "unit/forged_saves.h"
#include "world/dungeon.h"
#include "world/random.h"

namespace tarnwick::e2e {
namespace {

// Regression: a natural light on a stairs cell was drawn as "≋", hiding the
// way up or down.
TEST(ViewEdges, StairsUnderALightAreDrawnAsStairs) {
  const std::pair<TileType, const char*> stairs[] = {{TileStairsDown, ">"}, {TileStairsUp, "<"}};
  for (const auto& [kind, glyph] : stairs) {
    SCOPED_TRACE(glyph);
    rng::Seed(11);
    Game game = NewGame();
    Dungeon level = NewDungeon(40, 25, 2);
    const auto [sx, sy] = level.FindStairs(kind);
    ASSERT_GE(sx, 0);
    level.LightSources[sy][sx] = 3;
    // The player stands next to the stairs.
    int dx = 0;
    int dy = 0;
    for (const auto& [ox, oy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      if (level.IsWalkable(sx + ox, sy + oy)) {
        dx = ox;
        dy = oy;
        break;
      }
    }
    ASSERT_TRUE(dx != 0 || dy != 0) << "stairs without a floor beside them";
    game.Dungeons.emplace(2, std::move(level));
    game.VisitedLevels[2] = true;
    game.CurrentLevel = 2;
    game.Location = LocationDungeon;
    game.Mode = ModeDungeon;
    game.Player.X = sx + dx;
    game.Player.Y = sy + dy;

    SessionOptions options;
    options.saves = {{"lit.sav", testing::SaveBytesOf(game)}};
    Session session(options);
    ASSERT_TRUE(OpenLoadList(session)) << session.ScreenText();
    ASSERT_TRUE(session.Press(keys::kEnter));
    ASSERT_TRUE(session.WaitForText("Dungeon L2 | ")) << session.ScreenText();
    ASSERT_TRUE(session.WaitForStill());
    auto player = PlayerOnScreen(session);
    ASSERT_TRUE(player) << session.ScreenText();
    EXPECT_EQ(session.At(player->row - dy, player->col - dx).text, glyph) << session.ScreenText();
  }
}

// Regression: on a terminal 20 columns wide the hints take extra rows, and
// walking down left the player below the last row of the map. Play needs 40
// columns now, where the hints still take two rows.
TEST(ViewEdges, PlayerStaysInTheMapRowsWhenHintsTakeMore) {
  SessionOptions options;
  options.cols = 40;
  options.rows = 24;
  Session session(options);
  ASSERT_TRUE(session.WaitForText("> New Game")) << session.ScreenText();
  ASSERT_TRUE(session.WaitForStill());
  // Neither the tutorial's lines nor the status line fit whole: the
  // tutorial is left as soon as it shows, and play is where the player is.
  ASSERT_TRUE(session.Press(keys::kEnter));
  ASSERT_TRUE(session.WaitForText("┌")) << session.ScreenText();
  ASSERT_TRUE(session.Press(keys::kEscape));
  ASSERT_TRUE(PlayerOnScreen(session)) << session.ScreenText();
  for (int step = 0; step < 8; ++step) {
    ASSERT_TRUE(session.Press("j"));
    auto player = PlayerOnScreen(session);
    ASSERT_TRUE(player) << "after " << step + 1 << " steps down\n" << session.ScreenText();
  }
}

// Regression: below about 66 columns tutorial lines ran through the box's
// right border.
TEST(ViewEdges, TutorialLinesStopAtTheBoxOnNarrowTerminals) {
  for (int cols : {40, 52, 65}) {
    SCOPED_TRACE(cols);
    SessionOptions options = TestGame();
    options.cols = cols;
    Session session(options);
    ASSERT_TRUE(session.WaitForText("┌")) << session.ScreenText();
    ASSERT_TRUE(session.WaitForStill());
    auto top = session.Find("┌");
    auto topRight = session.Find("┐");
    auto bottom = session.Find("└");
    ASSERT_TRUE(top && topRight && bottom) << session.ScreenText();
    for (int row = top->row + 1; row < bottom->row; ++row) {
      EXPECT_EQ(session.At(row, top->col).text, "│") << "row " << row << "\n"
                                                     << session.ScreenText();
      EXPECT_EQ(session.At(row, topRight->col).text, "│") << "row " << row << "\n"
                                                          << session.ScreenText();
    }
  }
}

}  // namespace
}  // namespace tarnwick::e2e
