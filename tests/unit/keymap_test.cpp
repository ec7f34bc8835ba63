// Bound keys: how the handlers see a key, how texts name it, and the bytes
// of the keys that are more than one.
#include "game/keymap.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/named_keys.h"
#include "ui/screen.h"

namespace tarnwick {
namespace {

// Puts the default keys back whatever a test bound.
class BoundKeys : public ::testing::Test {
 protected:
  // GoogleTest runs this even after a failed assertion, so a binding from a failed test can't leak
  // into the next one through the table that PlayKey, WithKeys and CurrentKeys share.
  void TearDown() override { UseKeys(KeyMap{}); }
};

// Handlers compare against the default keys, so a typed key is turned into the default key of its
// command first. With WalkLeft on a, typing a is seen as h. The old h must become KeyUnbound
// rather than pass through, or it would still walk.
TEST_F(BoundKeys, HandlersSeeTheDefaultKeyOfTheCommandBound) {
  KeyMap keys;
  keys.Bind(Command::WalkLeft, {U'a'});
  keys.Bind(Command::Get, {U'y'});
  keys.Bind(Command::MenuChoose, {U'c'});
  UseKeys(keys);
  const struct {
    const char* name;
    bool inDungeon;
    char32_t typed;
    char32_t seen;
  } play[] = {
      {"the new key walks", false, U'a', U'h'},
      {"the old key does nothing", false, U'h', KeyUnbound},
      {"the arrow still walks", false, KeyLeft, U'h'},
      {"a key of the dungeon pressed in the cave says where it acts", false, U'y', U'g'},
      {"the dungeon key's old key is nobody's", false, U'g', KeyUnbound},
      {"a key of no command stays itself", false, U'z', U'z'},
      {"Escape stays itself", true, KeyEscape, KeyEscape},
  };
  for (const auto& c : play) {
    EXPECT_EQ(PlayKey(c.inDungeon, c.typed), c.seen) << c.name;
  }
  const KeyMap& bound = CurrentKeys();
  // Menu keys go through the same table: c arrives as 10, while KeyDown still gives j because
  // MenuDown was not rebound here. Look and RunDirection follow the binding of WalkLeft, so a
  // means left there and h means nothing.
  EXPECT_EQ(bound.Canonical(KeyPlace::Menu, U'c'), 10u);
  EXPECT_EQ(bound.Canonical(KeyPlace::Menu, 13), KeyUnbound);  // Enter chose before
  EXPECT_EQ(bound.Canonical(KeyPlace::Menu, KeyDown), U'j');
  EXPECT_EQ(bound.Canonical(KeyPlace::Look, U'a'), U'h');
  EXPECT_EQ(bound.Canonical(KeyPlace::RunDirection, U'h'), KeyUnbound);
}

// A name in braces becomes its key, a star lists the command's keys with spaces, and a slash joins
// them with slashes. Words after a bar stand in while the usual keys hold: {menu_leave|ESC} reads
// ESC, then F2 once rebound. Unknown names and lone braces stay as written.
TEST_F(BoundKeys, TextsNameTheKeysAsBound) {
  const struct {
    const char* text;
    const char* usual;
    const char* bound;
  } cases[] = {
      {"{walk_left}{walk_down}{walk_up}{walk_right}:move", "hjkl:move", "ajkl:move"},
      {"{menu_down*} / {menu_up*}", "j s / k w", "Down n / k w"},
      {"{menu_leave|ESC}:cancel", "ESC:cancel", "F2:cancel"},
      {"{menu_choose/|enter/space}: begin", "enter/space: begin", "Enter/Tab: begin"},
      {"press {help} for {nothing}", "press ? for {nothing}", "press ? for {nothing}"},
      {"{ {wait} }", "{ . }", "{ . }"},
  };
  // This pass must come before UseKeys below, since it expects the default bindings.
  for (const auto& c : cases) EXPECT_EQ(WithKeys(c.text), c.usual) << c.text;
  KeyMap keys;
  keys.Bind(Command::WalkLeft, {U'a'});
  keys.Bind(Command::MenuDown, {KeyDown, U'n'});
  keys.Bind(Command::MenuLeave, {KeyF1 + 1});
  keys.Bind(Command::MenuChoose, {13, 9});
  UseKeys(keys);
  for (const auto& c : cases) EXPECT_EQ(WithKeys(c.text), c.bound) << c.text;
}

TEST(KeyName, EveryNameReadsBackAsItsKey) {
  // The list mixes printable characters, control codes and named keys, as a name has to survive
  // the trip through both functions for each kind.
  for (char32_t key : {U'a', U'<', U'#', char32_t{10}, KeyEscape, U' ', char32_t{9}, char32_t{24},
                       KeyUp, KeyHome, KeyPageDown, KeyBegin, KeyF1, KeyF12}) {
    EXPECT_EQ(ParseKeyName(KeyName(key)).key, key) << KeyName(key);
  }
}

// One key can arrive in several spellings: F1 comes as an O sequence and as a double bracket one,
// and a modifier as in 1;5C is dropped. Sequences that stand for no known key fall back to
// KeyEscape.
TEST(DecodeKey, SequencesBecomeNamedKeys) {
  const struct {
    const char* bytes;
    char32_t key;
  } cases[] = {
      {"\x1b[A", KeyUp},       {"\x1bOB", KeyDown},      {"\x1b[1;5C", KeyRight},
      {"\x1b[D", KeyLeft},     {"\x1b[H", KeyHome},      {"\x1b[4~", KeyEnd},
      {"\x1b[5~", KeyPageUp},  {"\x1b[6~", KeyPageDown}, {"\x1b[2~", KeyInsert},
      {"\x1b[3~", KeyDelete},  {"\x1b[E", KeyBegin},     {"\x1bOP", KeyF1},
      {"\x1b[[A", KeyF1},      {"\x1b[15~", KeyF1 + 4},  {"\x1b[24~", KeyF12},
      {"\x1bOq", U'1'},        {"\x1bOM", 13},           {"\x1b[Z", KeyEscape},
      {"\x1b[99~", KeyEscape}, {"\x1b", KeyEscape},      {"h", U'h'},
  };
  // Skipping the first byte keeps the raw escape out of the failure text. For one-byte cases this
  // points at the terminating zero and prints nothing.
  for (const auto& c : cases) EXPECT_EQ(DecodeKey(c.bytes), c.key) << c.bytes + 1;
}

}  // namespace
}  // namespace tarnwick
