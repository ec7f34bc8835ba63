// Which colour mode the environment and terminfo give, and how a screen
// sends the palette to a terminal with fewer colours.
#include <gtest/gtest.h>

#include <string>

#include "ui/colormode.h"
#include "ui/screen.h"

namespace tarnwick {
namespace {

// An unset TERM or a non-empty NO_COLOR gives None whatever else is set. A negative colour count
// does too, even with truecolor. Only then may COLORTERM lift 8 or 16 colours to the 256 palette;
// without it the count alone decides, rounded down to a mode that exists, so 88 becomes 16.
TEST(ChooseColorMode, FollowsTerminfoColortermAndNoColor) {
  const struct {
    const char* name;
    // In order: TERM, COLORTERM, NO_COLOR and the terminfo colour count. An empty count means no
    // entry was found, which differs from -1, an entry without colours.
    ColorFacts facts;
    ColorMode mode;
  } cases[] = {
      {"xterm-256color", {"xterm-256color", {}, {}, 256}, ColorMode::Palette256},
      {"a 16-colour entry", {"xterm-16color", {}, {}, 16}, ColorMode::Colors16},
      {"88 colours count as 16", {"rxvt-88color", {}, {}, 88}, ColorMode::Colors16},
      {"xterm says 8", {"xterm", {}, {}, 8}, ColorMode::Colors8},
      {"linux says 8", {"linux", {}, {}, 8}, ColorMode::Colors8},
      {"dumb has no colours", {"dumb", {}, {}, -1}, ColorMode::None},
      {"a cancelled count", {"vt100", {}, {}, -2}, ColorMode::None},
      {"truecolor lifts 8", {"xterm", "truecolor", {}, 8}, ColorMode::Palette256},
      {"24bit lifts 16", {"xterm-16color", "24bit", {}, 16}, ColorMode::Palette256},
      {"COLORTERM never gives colour to a terminal without",
       {"dumb", "truecolor", {}, -1},
       ColorMode::None},
      {"an unknown COLORTERM changes nothing", {"xterm", "yes", {}, 8}, ColorMode::Colors8},
      {"no entry: the 8 every colour terminal has", {"strange", {}, {}, {}}, ColorMode::Colors8},
      {"no entry, truecolor", {"strange", "truecolor", {}, {}}, ColorMode::Palette256},
      {"NO_COLOR wins", {"xterm-256color", "truecolor", "1", 256}, ColorMode::None},
      {"NO_COLOR with any value", {"xterm-256color", {}, "0", 256}, ColorMode::None},
      {"an empty NO_COLOR is no request", {"xterm-256color", {}, "", 256}, ColorMode::Palette256},
      {"no TERM", {{}, {}, {}, {}}, ColorMode::None},
  };
  for (const auto& c : cases) EXPECT_EQ(ChooseColorMode(c.facts), c.mode) << c.name;
}

// The round trip keeps the parser in step with the names ColorModeName gives. The wrong words show
// that a trailing space or capitals are refused, not trimmed or folded.
TEST(ParseColorMode, NamesEveryModeAndNothingElse) {
  for (ColorMode mode :
       {ColorMode::Palette256, ColorMode::Colors16, ColorMode::Colors8, ColorMode::None}) {
    EXPECT_EQ(ParseColorMode(ColorModeName(mode)), mode);
  }
  for (const char* wrong : {"", "2", "256 ", "NONE", "true"}) {
    EXPECT_FALSE(ParseColorMode(wrong)) << wrong;
  }
}

// A table that says "1;33" for 11 and "44" for the blue background.
ColorTable SmallTable() {
  ColorTable table;
  // Values are bare SGR parameters; the screen adds the escape, the reset and the final "m". A
  // marked index is a key of its own, so 11 underlined needs its own entry.
  table.fg[11] = "1;33";
  table.fg[11 | ColorMarkUnderline] = "1;33;4";
  table.fg[15] = "";
  table.bg[4] = "44";
  return table;
}

TEST(ScreenColorTable, SendsWhatTheTableSays) {
  auto s = Screen::ForTesting(4, 1, 0);
  s->UseColorTable(std::make_unique<ColorTable>(SmallTable()));
  s->FullClear();
  s->DrawText(0, 0, "ab", 11, 0);
  s->DrawText(2, 0, "c", 11 | ColorMarkUnderline, 4);
  s->DrawText(3, 0, "d", 15, 0);
  s->Show();
  // Each change of style restarts from 0, so nothing of the last one lingers: "c" gets 0, then
  // 1;33;4, then 44. "b" shares the style of "a" and sends none, and the empty entry for 15 leaves
  // a plain reset.
  EXPECT_EQ(s->LastShown(),
            "\x1b[0m\x1b[2J\x1b[1;1H\x1b[0;1;33mab\x1b[0;1;33;4;44mc\x1b[0md\x1b[0m");
}

TEST(ScreenColorTable, MarksChangeNothingOn256Colours) {
  auto s = Screen::ForTesting(2, 1, 0);
  s->FullClear();
  s->DrawText(0, 0, "g", 226 | ColorMarkUnderline, 0);
  s->DrawText(1, 0, "g", 240 | ColorMarkReverse, 0);
  s->Show();
  EXPECT_EQ(s->LastShown(), "\x1b[0m\x1b[2J\x1b[1;1H\x1b[38;5;226mg\x1b[38;5;240mg\x1b[0m");
}

// Regression: in 256-colour mode hints, footers and messages went out as
// indices 8, 11 and 15, which terminal themes repaint; a theme's 8 may be its
// very background.
TEST(FixedColour, NoIndexBelowSixteenGoesOutOn256Colours) {
  const struct {
    int index;
    int sent;
  } cases[] = {{0, 16},   {1, 160}, {7, 254}, {8, 244},   {9, 196},   {11, 226}, {12, 63},
               {15, 231}, {16, 16}, {94, 94}, {232, 232}, {255, 255}, {-1, -1}};
  for (const auto& c : cases) EXPECT_EQ(FixedColour(c.index), c.sent) << c.index;
  // The cases above name only some of the low indices; this covers all sixteen.
  for (int index = 0; index < 16; ++index) {
    EXPECT_GE(FixedColour(index), 16) << index;
    EXPECT_LE(FixedColour(index), 255) << index;
  }
  auto s = Screen::ForTesting(2, 1, 0);
  s->FullClear();
  s->DrawText(0, 0, "h", 8, 0);
  s->DrawText(1, 0, "w", 15, 4);
  s->Show();
  // Backgrounds are mapped as well: 4 goes out as 21, while background 0 sends nothing.
  EXPECT_EQ(s->LastShown(),
            "\x1b[0m\x1b[2J\x1b[1;1H\x1b[38;5;244mh\x1b[38;5;231m\x1b[48;5;21mw\x1b[0m");
}

TEST(ScreenColorTable, TheCanvasGoesOutThroughTheTable) {
  auto s = Screen::ForTesting(2, 1, canvasColorDark);
  ColorTable table;
  table.bg[canvasColorDark] = "40";
  s->UseColorTable(std::make_unique<ColorTable>(table));
  s->FullClear();
  s->Show();
  // The canvas colour must precede the erase, because terminals that erase with the current
  // background fill the screen with it.
  EXPECT_EQ(s->LastShown(), "\x1b[0m\x1b[0;40m\x1b[2J\x1b[0m");
}

// The wording shrinks with the width: the full line takes 38 columns and fits 39, the next takes
// 29 and fits 30. One short side is enough, as 39x30 shows.
TEST(ScreenSizeNotice, AsksForALargerTerminalAndWaitsForOne) {
  const struct {
    int w, h;
    const char* line;
  } cases[] = {
      {60, 10, "Terminal too small: 60x10, needs 40x12"},
      {30, 10, "Too small: 30x10, needs 40x12"},
      {20, 5, "20x5 < 40x12"},
      {39, 30, "Terminal too small: 39x30, needs 40x12"},
  };
  for (const auto& c : cases) {
    auto s = Screen::ForTesting(c.w, c.h, 0);
    s->SetMinimumSize(40, 12);
    s->FullClear();
    s->DrawText(0, 0, "the map", 15, 0);
    s->Show();
    std::string shown;
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        const char32_t ch = s->Shown().At(x, y).ch;
        // One byte per cell keeps offsets in the string convertible to rows and columns.
        shown += ch < 0x80 ? static_cast<char>(ch) : '?';
      }
      shown += '\n';
    }
    const std::string line(c.line);
    EXPECT_EQ(shown.find("the map"), std::string::npos) << shown;
    const auto at = shown.find(line);
    ASSERT_NE(at, std::string::npos) << shown;
    // A row is c.w cells plus the newline. At 60x10 the notice starts at offset 316, and 316 / 61
    // gives row 5, remainder column 11.
    const int row = static_cast<int>(at) / (c.w + 1);
    const int col = static_cast<int>(at) % (c.w + 1);
    EXPECT_EQ(row, c.h / 2);
    EXPECT_EQ(col, (c.w - static_cast<int>(line.size())) / 2);

    // Keys typed meanwhile are dropped: none reaches the game.
    s->FeedKeys("jjj");
    EXPECT_EQ(s->GetKey().err, Screen::NoMoreInput);
    s->SetTerminalSizeForTesting(80, 24);
    s->FeedKeys("k");
    // Had the earlier "jjj" only been held back, a "j" would come out here first.
    EXPECT_EQ(s->GetKey().key, U'k');
  }
}

}  // namespace
}  // namespace tarnwick
