// The command-line parser: the forms of an option, booleans, errors.
#include "game/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick {
namespace {

// ChosenSeed is an optional because 0 is a valid seed: no flag gives nullopt, while -seed=0 gives
// 0. The upper end is the largest signed 64-bit number, 2^63-1, which must survive parsing
// unchanged.
TEST(ParseOptions, DefaultsWithoutArguments) {
  const ParsedOptions parsed = ParseOptions({});
  ASSERT_FALSE(parsed.error);
  const Options& o = parsed.options;
  EXPECT_EQ(o.Level, 0);
  EXPECT_EQ(o.Goblins, 0);
  EXPECT_FALSE(o.Crown);
  EXPECT_FALSE(o.Compass);
  EXPECT_FALSE(o.Items);
  EXPECT_EQ(o.TestMode, "");
  EXPECT_EQ(o.CrownLevelMin, 0);
  EXPECT_EQ(o.CrownLevelMax, 0);
  EXPECT_FALSE(o.Version);
  EXPECT_EQ(o.ChosenSeed(), std::nullopt);
  const ParsedOptions seeded = ParseOptions({"-seed", "9223372036854775807"});
  ASSERT_FALSE(seeded.error);
  EXPECT_EQ(seeded.options.ChosenSeed(), INT64_MAX);
  EXPECT_EQ(ParseOptions({"-seed=0"}).options.ChosenSeed(), 0);
}

// One or two dashes mean the same, and a value may follow after = or as the next argument. When a
// flag is repeated the last one wins, so -crown=1 -crown=0 ends as false. An empty -testmode= is
// accepted and equals giving none.
TEST(ParseOptions, AcceptedForms) {
  const struct {
    // The arguments as the parser takes them, without the program name in front.
    std::vector<std::string> args;
    int level;
    int goblins;
    bool crown;
    std::string testmode;
    int crownMin;
  } cases[] = {
      {{"-level", "3"}, 3, 0, false, "", 0},
      {{"-level=3"}, 3, 0, false, "", 0},
      {{"--level", "3"}, 3, 0, false, "", 0},
      {{"--level=3"}, 3, 0, false, "", 0},
      {{"-goblins", "2", "-crown"}, 0, 2, true, "", 0},
      {{"-crown=true"}, 0, 0, true, "", 0},
      {{"-crown=false"}, 0, 0, false, "", 0},
      {{"-crown=1", "-crown=0"}, 0, 0, false, "", 0},
      {{"-testmode", "ultra"}, 0, 0, false, "ultra", 0},
      {{"-testmode", "normal"}, 0, 0, false, "normal", 0},
      {{"-testmode="}, 0, 0, false, "", 0},
      {{"-crown-level-min", "3", "-level", "2"}, 2, 0, false, "", 3},
      // "--" ends the options.
      {{"-level", "4", "--"}, 4, 0, false, "", 0},
      // A boolean never swallows the next argument.
      {{"-crown", "-level", "7"}, 7, 0, true, "", 0},
  };
  for (const auto& c : cases) {
    const ParsedOptions parsed = ParseOptions(c.args);
    const std::string label = ::testing::PrintToString(c.args);
    // The error is dereferenced in the failure message, which GoogleTest builds only when the
    // check fails, that is, when there is an error to show.
    ASSERT_FALSE(parsed.error) << label << ": " << *parsed.error;
    EXPECT_EQ(parsed.options.Level, c.level) << label;
    EXPECT_EQ(parsed.options.Goblins, c.goblins) << label;
    EXPECT_EQ(parsed.options.Crown, c.crown) << label;
    EXPECT_EQ(parsed.options.TestMode, c.testmode) << label;
    EXPECT_EQ(parsed.options.CrownLevelMin, c.crownMin) << label;
  }
}

// Bare booleans side by side: each must set its own field and leave the next argument to be parsed
// as a flag.
TEST(ParseOptions, EveryBooleanByItsName) {
  const ParsedOptions parsed = ParseOptions({"-crown", "-compass", "-items", "-version"});
  ASSERT_FALSE(parsed.error);
  EXPECT_TRUE(parsed.options.Crown);
  EXPECT_TRUE(parsed.options.Compass);
  EXPECT_TRUE(parsed.options.Items);
  EXPECT_TRUE(parsed.options.Version);
}

// Names and values are case-sensitive, and a number must be the whole text, so 3x fails. A number
// too large for an int, such as 99999999999, is a parse error, while one that fits but lies out of
// range is told the accepted range. The argument after a flag that needs a value is taken as that
// value even with a dash in front: -seed -3 complains about -3 and not about an unknown flag.
TEST(ParseOptions, Errors) {
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"-bogus"}, "flag provided but not defined: -bogus"},
      {{"-Level", "3"}, "flag provided but not defined: -Level"},
      {{"-level", "abc"}, "invalid value \"abc\" for flag -level: parse error"},
      {{"-level=3x"}, "invalid value \"3x\" for flag -level: parse error"},
      {{"-goblins", ""}, "invalid value \"\" for flag -goblins: parse error"},
      {{"-goblins", "99999999999"}, "invalid value \"99999999999\" for flag -goblins: parse error"},
      // A value led by a newline or other blank was read as the number after it.
      {{"-level", "\n5"}, "invalid value \"\n5\" for flag -level: parse error"},
      {{"-level", " 5"}, "invalid value \" 5\" for flag -level: parse error"},
      {{"-level"}, "flag needs an argument: -level"},
      {{"-crown=yes"}, "invalid boolean value \"yes\" for -crown: parse error"},
      // An unknown preset name once started a normal game silently.
      {{"-testmode", "bogus"},
       "invalid value \"bogus\" for flag -testmode: accepted values are fast, test, ultra and "
       "normal"},
      {{"-testmode=Test"},
       "invalid value \"Test\" for flag -testmode: accepted values are fast, test, ultra and "
       "normal"},
      {{"-seed", "-3"},
       "invalid value \"-3\" for flag -seed: accepted values are 0 to 9223372036854775807"},
      {{"-seed", "+3"},
       "invalid value \"+3\" for flag -seed: accepted values are 0 to 9223372036854775807"},
      {{"-seed", "9223372036854775808"},
       "invalid value \"9223372036854775808\" for flag -seed: accepted values are 0 to "
       "9223372036854775807"},
      {{"---level", "3"}, "bad flag syntax: ---level"},
      {{"-=3"}, "bad flag syntax: -=3"},
  };
  for (const auto& c : cases) {
    const ParsedOptions parsed = ParseOptions(c.args);
    const std::string label = ::testing::PrintToString(c.args);
    // This has to be an ASSERT, since the next check dereferences the optional.
    ASSERT_TRUE(parsed.error) << label;
    EXPECT_EQ(*parsed.error, c.error) << label;
  }
}

// Regression: -level and -goblins took any integer, so 2147483647 of either
// exhausted memory (every level marked visited, every goblin made), -level 150
// ran past the dungeon's end, and the gold of huge levels overflowed.
// Regression: a stray word silently ended the options, so "stray -level 3"
// opened the main menu and "-level 3 x -bogus" accepted -bogus.
TEST(ParseOptions, ValuesAndWordsWithTheirOutcomes) {
  // Both ends of 0 to 100 are accepted, and the numbers just outside, -1 and 101, are refused.
  // Parsing stops at the first stray word, so in the row with x and -bogus the complaint names x.
  // A lone dash counts as a word, and after -- even -goblins does.
  const struct {
    std::vector<std::string> args;
    std::string error;  // empty: accepted
  } cases[] = {
      {{"-level", "0"}, ""},
      {{"-level", "1"}, ""},
      {{"-level", "100"}, ""},
      {{"-level", "101"}, "invalid value \"101\" for flag -level: accepted values are 0 to 100"},
      {{"-level=150"}, "invalid value \"150\" for flag -level: accepted values are 0 to 100"},
      {{"-level", "2147483647"},
       "invalid value \"2147483647\" for flag -level: accepted values are 0 to 100"},
      {{"-level", "-1"}, "invalid value \"-1\" for flag -level: accepted values are 0 to 100"},
      {{"-level", "-5"}, "invalid value \"-5\" for flag -level: accepted values are 0 to 100"},
      {{"-goblins", "0"}, ""},
      {{"-goblins", "100"}, ""},
      {{"-goblins", "101"},
       "invalid value \"101\" for flag -goblins: accepted values are 0 to 100"},
      {{"-goblins", "2147483647"},
       "invalid value \"2147483647\" for flag -goblins: accepted values are 0 to 100"},
      {{"-goblins", "-1"}, "invalid value \"-1\" for flag -goblins: accepted values are 0 to 100"},
      // The crown levels only choose the horn's level, from any range.
      {{"-crown-level-min", "-3", "-crown-level-max", "2147483647"}, ""},
      {{"stray", "-level", "3"}, "unexpected argument: stray"},
      {{"-level", "3", "x", "-bogus"}, "unexpected argument: x"},
      {{"-level", "4", "extra", "-goblins", "9"}, "unexpected argument: extra"},
      {{"-"}, "unexpected argument: -"},
      {{"--", "-goblins", "9"}, "unexpected argument: -goblins"},
      {{"-crown", "--", "x"}, "unexpected argument: x"},
  };
  for (const auto& c : cases) {
    const ParsedOptions parsed = ParseOptions(c.args);
    const std::string label = ::testing::PrintToString(c.args);
    // An empty string marks the rows that must be accepted, so this one table holds both sides of
    // each limit next to each other.
    if (c.error.empty()) {
      EXPECT_FALSE(parsed.error) << label << ": " << *parsed.error;
    } else {
      ASSERT_TRUE(parsed.error) << label;
      EXPECT_EQ(*parsed.error, c.error) << label;
    }
  }
}

// Help comes back in a field of its own with no error set, so a caller can tell it from a mistake
// on the command line.
TEST(ParseOptions, HelpIsAskedForNotAnError) {
  for (const char* arg : {"-h", "-help", "--help"}) {
    const ParsedOptions parsed = ParseOptions({arg});
    EXPECT_TRUE(parsed.helpRequested) << arg;
    EXPECT_FALSE(parsed.error) << arg;
  }
}

// Without a test mode there is no preset, whatever the crown bounds say. With one, the bounds
// replace the preset's own only if both are given, and 0 counts as not given: test with 3 and 0
// keeps 5 to 7, while 3 and 4 gives 3 to 4.
TEST(TestPresetFromOptions, CrownOverridesNeedTestModeAndBothBounds) {
  const struct {
    std::vector<std::string> args;
    bool present;
    // The bounds expected in the preset. In the rows without one they are placeholders that are
    // not compared.
    int crownMin, crownMax;
  } cases[] = {
      {{}, false, 0, 0},
      {{"-crown-level-min", "3", "-crown-level-max", "4"}, false, 0, 0},
      {{"-testmode", "test"}, true, 5, 7},
      {{"-testmode", "test", "-crown-level-min", "3"}, true, 5, 7},
      {{"-testmode", "test", "-crown-level-min", "3", "-crown-level-max", "0"}, true, 5, 7},
      {{"-testmode", "test", "-crown-level-min", "3", "-crown-level-max", "4"}, true, 3, 4},
      {{"-testmode", "fast", "-crown-level-min", "3", "-crown-level-max", "4"}, true, 3, 4},
      // Reversed bounds are read in order rather than making an empty range.
      {{"-testmode", "ultra", "-crown-level-min", "9", "-crown-level-max", "2"}, true, 2, 9},
  };
  for (const auto& c : cases) {
    const std::string label = ::testing::PrintToString(c.args);
    const ParsedOptions parsed = ParseOptions(c.args);
    ASSERT_FALSE(parsed.error) << label;
    const auto preset = TestPresetFromOptions(parsed.options);
    // A mismatch ends the test here, before the bounds of a preset that may not exist are read.
    ASSERT_EQ(preset.has_value(), c.present) << label;
    if (!preset) continue;
    EXPECT_EQ(preset->CrownLevelMin, c.crownMin) << label;
    EXPECT_EQ(preset->CrownLevelMax, c.crownMax) << label;
  }
}

// Level 0 is the normal start, so giving it outright changes nothing. The crown bounds alone do
// not count either, as they act only together with a test mode.
TEST(WantsDirectStart, AnyDebugOptionOrAnyTestModeName) {
  const struct {
    std::vector<std::string> args;
    bool direct;
  } cases[] = {
      {{}, false},
      {{"-level", "0"}, false},
      {{"-crown-level-min", "3", "-crown-level-max", "4"}, false},
      {{"-level", "1"}, true},
      {{"-goblins", "3"}, true},
      {{"-crown"}, true},
      {{"-compass"}, true},
      {{"-items"}, true},
      {{"-testmode", "fast"}, true},
      // A seed alone starts at the main menu: a seeded game is no debug start.
      {{"-seed", "4127"}, false},
  };
  for (const auto& c : cases) {
    const std::string label = ::testing::PrintToString(c.args);
    const ParsedOptions parsed = ParseOptions(c.args);
    ASSERT_FALSE(parsed.error) << label;
    EXPECT_EQ(WantsDirectStart(parsed.options), c.direct) << label;
  }
}

// With no flag the mode stays empty and does not become "auto". The difference matters to the
// options file, whose colors line applies only where the command line left the field unset. An
// empty value given outright, as in -colors=, is refused.
TEST(ParseOptions, ColoursNameAModeOrAreRefused) {
  const struct {
    std::vector<std::string> args;
    std::string colors;  // empty: refused, when `error` is set
    // A null pointer marks an accepted row. The empty colors string cannot serve for that, because
    // it is also the right result when no flag is given.
    const char* error;
  } cases[] = {
      {{"-colors", "256"}, "256", nullptr},
      {{"-colors=16"}, "16", nullptr},
      {{"--colors", "8"}, "8", nullptr},
      {{"-colors", "none"}, "none", nullptr},
      {{}, "", nullptr},
      {{"-colors", "24"},
       "",
       "invalid value \"24\" for flag -colors: accepted values are 256, 16, 8, none, auto"},
      {{"-colors="},
       "",
       "invalid value \"\" for flag -colors: accepted values are 256, 16, 8, none, auto"},
      {{"-colors"}, "", "flag needs an argument: -colors"},
  };
  for (const auto& c : cases) {
    const ParsedOptions parsed = ParseOptions(c.args);
    if (c.error != nullptr) {
      // With value_or a row that is wrongly accepted compares as an empty string and fails with a
      // readable difference, where dereferencing an empty optional would be undefined.
      EXPECT_EQ(parsed.error.value_or(""), c.error);
      continue;
    }
    ASSERT_FALSE(parsed.error) << parsed.error.value_or("");
    EXPECT_EQ(parsed.options.Colors, c.colors);
    // A colour mode alone is no direct start.
    EXPECT_FALSE(WantsDirectStart(parsed.options));
  }
}

// Each entry is matched with its line breaks and tabs, so the layout of the help is pinned along
// with its words. Text between the entries, such as a heading, is not checked.
TEST(UsageText, ListsEveryOptionWithItsHelpInOrder) {
  const std::string usage = UsageText("tarnwick");
  // The newline right after a bare flag tells it from longer names: "-crown\n" cannot match the
  // entry of -crown-level-min.
  const char* expected[] = {
      "-level int\n    \tStart at dungeon level (0 = normal start)\n"
      "    \t(accepted values are 0 to 100)\n",
      "-goblins int\n    \tStart with N goblins in cave\n    \t(accepted values are 0 to 100)\n",
      "-crown\n    \tStart with the Bellowous Horn (or on it if -level is the horn's level)\n",
      "-compass\n    \tStart with compass\n",
      "-items\n    \tStart with basic items (seeds, tools, materials)\n",
      "-testmode string\n    \tTest mode preset: fast|test|ultra, or normal for a direct start at "
      "full size\n",
      "-crown-level-min int\n    \tOverride minimum crown spawn level in test mode\n",
      "-crown-level-max int\n    \tOverride maximum crown spawn level in test mode\n",
      "-version\n    \tPrint version and exit\n",
      "-seed int\n    \tWorld seed: the same seed makes the same world (0 to 2^63-1)\n",
      "-colors string\n    \tColour mode: 256|16|8|none|auto (default: auto, what the terminal "
      "says)\n",
      "-palette string\n    \tColours: default|high-contrast (default: default)\n",
      "-options string\n    \tOptions file to read, or none (default: "
      "~/.config/tarnwick/options.txt)\n",
  };
  std::size_t from = 0;
  for (const char* line : expected) {
    const std::size_t at = usage.find(line, from);
    ASSERT_NE(at, std::string::npos) << line;
    // The next search starts where this entry was found, so an entry printed earlier than its
    // place in the table is not found and fails. This is what checks the order.
    from = at;
  }
}

}  // namespace
}  // namespace tarnwick
