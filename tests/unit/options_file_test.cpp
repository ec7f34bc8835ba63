// The options file: the README's example read without a complaint, one line
// per fault with the rest still applied, clashing keys refused, a flag winning
// over the file, and files that are no options file at all.
#include "game/options_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ui/named_keys.h"
#include "ui/screen.h"

namespace tarnwick {
namespace {

// The ```text block under the README's heading of the options file.
std::string ReadmeExample() {
  // If the README cannot be opened, the first getline fails and the result is an empty string,
  // which the caller asserts against. The test then stops with a message instead of passing on no
  // text.
  std::ifstream readme(std::filesystem::path(TARNWICK_SOURCE_DIR) / "README.md");
  std::string line;
  std::string block;
  bool inSection = false;
  bool inBlock = false;
  while (std::getline(readme, line)) {
    if (line == "## The options file") inSection = true;
    // Anything before the heading is skipped, so an earlier text block in the README is not
    // mistaken for the example. The flag stays set, so the first text block after the heading is
    // the one taken.
    if (!inSection) continue;
    // The order of these three checks keeps both fence lines out of the result: the closing fence
    // breaks before the append, and the opening fence sets inBlock after it.
    if (inBlock && line == "```") break;
    if (inBlock) block += line + "\n";
    if (line == "```text") inBlock = true;
  }
  return block;
}

// Walking the commands by index ties the README to the enum: a command added without a line in the
// example, or with a default that differs from the documented one, fails here by name.
TEST(OptionsFile, TheReadmeExampleNamesEverySettingWithItsDefault) {
  const std::string example = ReadmeExample();
  ASSERT_FALSE(example.empty()) << "no example under \"## The options file\" in README.md";
  const OptionsFromFile read = ApplyOptionsText(example, "README", Options{});
  EXPECT_TRUE(read.complaints.empty()) << ::testing::PrintToString(read.complaints);
  for (int i = 0; i < CommandCount; ++i) {
    const auto command = static_cast<Command>(i);
    const std::string name = "key." + std::string(CommandName(command)) + " = ";
    // The newline in front makes the name match at the start of a line, not inside a comment or a
    // longer name. It also means that a setting on the very first line of the block would not be
    // found.
    EXPECT_NE(example.find("\n" + name), std::string::npos) << name << "missing";
    EXPECT_TRUE(read.keys.IsDefault(command)) << name << "is not its default";
  }
  // Newlines on both sides pin the whole line, value included, so trailing text after the value
  // would fail as well.
  for (const char* setting : {"\ncolors = auto\n", "\npalette = default\n", "\nmouse = on\n",
                              "\ntravel.stop_for_wild_goblins = yes\n"}) {
    EXPECT_NE(example.find(setting), std::string::npos) << setting;
  }
  EXPECT_EQ(read.options.Colors, "auto");
  EXPECT_EQ(read.options.Palette, "default");
  EXPECT_TRUE(read.play.stopForWildGoblins);
}

TEST(OptionsFile, EachFaultIsOneLineAndTheRestApplies) {
  const struct {
    const char* line;
    const char* complaint;  // what the one line says after "f line 2: "
  } cases[] = {
      {"bogus = 1", "unknown name \"bogus\""},
      {"palette = loud", "palette is default or high-contrast, not \"loud\""},
      {"colors = 24", "colors is 256, 16, 8, none or auto, not \"24\""},
      {"mouse = maybe", "mouse is on or off, not \"maybe\""},
      {"travel.stop_for_wild_goblins = maybe",
       "travel.stop_for_wild_goblins is yes or no, not \"maybe\""},
      {"just words", "expected name = value, found \"just words\""},
      {"palette =", "no value for \"palette\""},
      {"key.fly = f", "unknown command \"fly\" in \"key.fly\""},
      {"key.wait = ctrl-c", "key.wait: Ctrl-C, Ctrl-L and Ctrl-Z keep their own work"},
      {"key.wait = ab", "key.wait: \"ab\" is not a key"},
      {"key.wait = \xc3\xa9", "key.wait: \"\xc3\xa9\" is not a key of one byte"},
      {"key.wait = f13", "key.wait: \"f13\" is not a key"},
      {"palette = \xff", "not UTF-8 text"},
      {"key.eat = y", "key.eat was already bound on line 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The text also carries a CRLF ending, a comment, a blank line and an indented setting. Since
    // exactly one complaint is allowed, none of these may raise one, and the comment and blank
    // lines must not disturb the numbering.
    const std::string text = std::string("key.eat = z\n") + c.line +
                             "\r\n# a comment\n\n  travel.stop_for_wild_goblins = no\n";
    const OptionsFromFile read = ApplyOptionsText(text, "f", Options{});
    ASSERT_EQ(read.complaints.size(), 1u) << ::testing::PrintToString(read.complaints);
    // Just the start is compared, so a complaint may go on after the expected words, for instance
    // with a hint.
    EXPECT_TRUE(read.complaints[0].starts_with(std::string("f line 2: ") + c.complaint))
        << read.complaints[0];
    // The lines around the fault still apply.
    EXPECT_EQ(read.keys.Keys(Command::Eat), std::vector<char32_t>{U'z'});
    EXPECT_FALSE(read.play.stopForWildGoblins);
  }
}

TEST(OptionsFile, AFileOfGarbageIsToldInAFewLines) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "garbage\n";
  text += "key.eat = z\n";
  const OptionsFromFile read = ApplyOptionsText(text, "f", Options{});
  ASSERT_EQ(read.complaints.size(), MaxOptionsComplaints + 1);
  EXPECT_EQ(read.complaints.back(), "f: 480 more faults not told");
  EXPECT_EQ(read.keys.Keys(Command::Eat), std::vector<char32_t>{U'z'});
}

// Names are matched without regard to case, a lone # as the value is a key and not a comment, and
// several keys are split at runs of blanks. Enter is the line feed, 10; ctrl-x is 24 because x is
// the 24th letter; f5 lies four after KeyF1.
TEST(OptionsFile, KeysAreBoundByCharacterOrName) {
  const struct {
    const char* value;
    std::vector<char32_t> keys;
  } cases[] = {
      {"a", {U'a'}},
      {"#", {U'#'}},
      {"Insert", {KeyInsert}},
      {"enter space", {10, U' '}},
      {"TAB", {9}},
      {"f5", {KeyF1 + 4}},
      {"ctrl-x", {24}},
      {"pagedown", {KeyPageDown}},
      {"home  end", {KeyHome, KeyEnd}},
  };
  for (const auto& c : cases) {
    const OptionsFromFile read =
        ApplyOptionsText(std::string("key.menu_choose = ") + c.value + "\n", "f", Options{});
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(read.complaints.empty()) << c.value << ": " << read.complaints.front();
    EXPECT_EQ(read.keys.Keys(Command::MenuChoose), c.keys) << c.value;
  }
}

TEST(OptionsFile, AKeyForTwoCommandsInOnePlaceIsRefused) {
  const struct {
    const char* name;
    const char* text;
    std::vector<std::string> complaints;
    Command command;  // how it ends up bound
    std::vector<char32_t> keys;
  } cases[] = {
      {"two lines: both refused, each naming the other",
       "key.wait = a\nkey.look = a\n",
       {"f line 1: key.wait = a refused: a is also key.look on line 2 (in the cave)",
        "f line 2: key.look = a refused: a is also key.wait on line 1 (in the cave)"},
       Command::Wait,
       {U'.'}},
      {"a key another command keeps by default",
       "key.save = w\n",
       {"f line 1: key.save = w refused: w is also key.water by default (in the cave)"},
       Command::Save,
       {U'S'}},
      {"an arrow, which always walks",
       "key.look = up\n",
       {"f line 1: key.look = up refused: Up is also key.walk_up by default (in the cave)"},
       Command::Look,
       {U'x'}},
      {"two keys swapped", "key.wait = x\nkey.look = .\n", {}, Command::Wait, {U'x'}},
      {"a cave key and a dungeon key may share", "key.harvest = g\n", {}, Command::Harvest, {U'g'}},
      {"the look cursor is a place of its own",
       "key.look_item = h\n",
       {"f line 1: key.look_item = h refused: h is also key.walk_left by default (under the "
        "look cursor)"},
       Command::LookItem,
       {U'i'}},
      {"menus close on the key that opened them",
       "key.menu_down = i\n",
       {"f line 1: key.menu_down = i refused: i is also key.inventory by default (in menus)"},
       Command::MenuDown,
       {U'j', U's'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const OptionsFromFile read = ApplyOptionsText(c.text, "f", Options{});
    EXPECT_EQ(read.complaints, c.complaints);
    EXPECT_EQ(read.keys.Keys(c.command), c.keys);
    // Dropping the refused lines must itself leave a table without clashes, including those a
    // return to the defaults could bring about.
    EXPECT_TRUE(read.keys.Clashes().empty());
  }
}

// The options from the command line go in as the third argument, and a field set there beats the
// file. Palette is not set at first, so the file's value comes through.
TEST(OptionsFile, AFlagOnTheCommandLineWins) {
  Options commandLine;
  commandLine.Colors = "8";
  const OptionsFromFile read =
      ApplyOptionsText("colors = 16\npalette = high-contrast\n", "f", commandLine);
  EXPECT_EQ(read.options.Colors, "8");
  EXPECT_EQ(read.options.Palette, "high-contrast");
  // The flag now asks for the same palette that applies by default. It must still win, so a given
  // flag has to be told apart from an absent one and not merely compared with the default.
  commandLine.Palette = "default";
  EXPECT_EQ(ApplyOptionsText("palette = high-contrast\n", "f", commandLine).options.Palette,
            "default");
}

// Points HOME at a directory of its own, so the tests neither read nor overwrite the options of
// the person running them. The process id in the name keeps test processes that run side by side
// apart.
class OptionsFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        std::filesystem::temp_directory_path() / ("tarnwick-options-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / ".config" / "tarnwick");
    // The value is copied before setenv, which may invalidate the pointer from getenv. A
    // std::string must not be built from a null pointer, hence the test for an unset HOME.
    oldHome_ = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", dir_.c_str(), 1);
  }
  void TearDown() override {
    ::setenv("HOME", oldHome_.c_str(), 1);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path Default() const { return dir_ / ".config" / "tarnwick" / "options.txt"; }
  std::filesystem::path dir_;
  std::string oldHome_;
};

TEST_F(OptionsFileOnDisk, FilesThatCannotBeReadAreToldAndNothingElse) {
  const std::filesystem::path fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::filesystem::path large = dir_ / "large.txt";
  // One byte over the limit of 65536, and all of it a single comment line, so size is the one
  // thing to object to. The temporary stream closes at the end of the statement, which puts the
  // bytes on disk before the file is read.
  std::ofstream(large) << std::string(MaxOptionsFileBytes + 1, '#');
  const struct {
    std::string file;  // -options FILE
    const char* says;  // empty: read without a complaint
  } cases[] = {
      // A pipe would block a plain read for good.
      {fifo.string(), ": is not a regular file; no options were read from it"},
      {dir_.string(), ": is not a regular file; no options were read from it"},
      {large.string(), ": is too large (65537 bytes, at most 65536); no options were read"},
      {(dir_ / "missing").string(), ": cannot be read (No such file or directory)"},
      {"none", ""},
  };
  // A good default file lies ready, so falling back to it after a failure, or after "none", would
  // show as a changed key for WalkLeft.
  std::ofstream(Default()) << "key.walk_left = a\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Options options;
    options.OptionsFile = c.file;
    const OptionsFromFile read = ReadOptionsFile(options);
    if (c.says[0] == '\0') {
      EXPECT_TRUE(read.complaints.empty());
      EXPECT_FALSE(read.unreadable);
    } else {
      ASSERT_EQ(read.complaints.size(), 1u);
      EXPECT_TRUE(read.unreadable);
      EXPECT_TRUE(read.complaints[0].starts_with(c.file + c.says)) << read.complaints[0];
    }
    // The default file is not read in its stead.
    EXPECT_TRUE(read.keys.IsDefault(Command::WalkLeft));
  }
}

// A missing default file is normal and raises no complaint, unlike a missing file named by the
// option. Once the file exists, complaints name it with the tilde and not with the expanded HOME.
TEST_F(OptionsFileOnDisk, TheDefaultFileIsReadAndMayBeMissing) {
  EXPECT_TRUE(ReadOptionsFile(Options{}).complaints.empty());
  std::ofstream(Default()) << "key.walk_left = a\nbogus = 1\n";
  const OptionsFromFile read = ReadOptionsFile(Options{});
  EXPECT_EQ(read.keys.Keys(Command::WalkLeft), std::vector<char32_t>{U'a'});
  EXPECT_EQ(read.complaints, std::vector<std::string>{
                                 "~/.config/tarnwick/options.txt line 2: unknown name \"bogus\""});
}

}  // namespace
}  // namespace tarnwick
