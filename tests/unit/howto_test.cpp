// The help's first page, how to play: it names only keys the game has, and it
// comes before the keys and the legend.
#include "game/view/howto.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/view/help.h"
#include "game/view/key_table.h"
#include "game/view/text_columns.h"

namespace tarnwick {
namespace {

// Every single key the key table lists: "h j k l, arrows" gives h, j, k, l.
std::set<std::string> KeysOfTheTable() {
  std::set<std::string> keys;
  for (const KeyHelpRow& row : KeyTable()) {
    std::string words(row.keys);
    for (char& c : words) {
      if (c == ',' || c == '/') c = ' ';
    }
    std::istringstream in(words);
    for (std::string key; in >> key;) keys.insert(key);
  }
  return keys;
}

TEST(HowToPlay, EveryKeyItNamesIsInTheKeyTable) {
  const std::set<std::string> table = KeysOfTheTable();
  const std::vector<std::string> named = view::HowToPlayKeys();
  EXPECT_FALSE(named.empty());
  for (const std::string& key : named) EXPECT_TRUE(table.contains(key)) << "`" << key << "`";
}

TEST(HowToPlay, AnswersTheNewcomersQuestionsFirst) {
  const std::vector<view::HelpLine> lines = view::HelpLines(76);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].text, "How to play");
  EXPECT_TRUE(lines[0].heading);
  std::string page;
  std::size_t keysAt = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].text == "Keys: Anywhere") {
      keysAt = i;
      break;
    }
    page += lines[i].text + "\n";
    EXPECT_LE(view::ColumnsOf(lines[i].text), 76) << lines[i].text;
  }
  EXPECT_GT(keysAt, 0u) << "the keys follow the page";
  for (const char* said : {"level 100", "eggs", "nest", "recruited for one food", "Mana",
                           "Bellowous Horn", "Dragon Shrine", "Trinkets", "water"}) {
    EXPECT_NE(page.find(said), std::string::npos) << said;
  }
  EXPECT_EQ(page.find('`'), std::string::npos) << "keys are shown without their backticks";
}

}  // namespace
}  // namespace tarnwick
