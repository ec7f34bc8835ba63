/*
 * Keeps the how-to-play topics in one fixed table and lays them out as help lines. The texts carry
 * key placeholders between backticks: AddHowToPlay fills in the bound keys, drops the backticks
 * and wraps the text beside the topic's name, while HowToPlayKeys collects just the keys. Neither
 * changes the table.
 */
#include "game/view/howto.h"

#include <algorithm>

#include "game/keymap.h"
#include "game/view/wrap_words.h"

namespace tarnwick::view {
namespace {

constexpr int TopicColumn = 12;  // topic texts start this far in

std::string withoutBackticks(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c != '`') out += c;
  }
  return out;
}

}  // namespace

// The table is built on the first call and shared afterwards. Its views point at string literals;
// a topic made from a temporary string would dangle.
const std::vector<HowToTopic>& HowToPlay() {
  // Every sentence restates a rule the game keeps; nothing here is a new one.
  static const std::vector<HowToTopic> topics = {
      {"The goal",
       "Climb from your cave up the stairs (`{stairs_up}`) through the dungeon's levels to the "
       "surface, "
       "at level 100. The game goes on after you reach it."},
      {"Farming",
       "Sow seeds on dirt and stone (`{plant}`) and harvest grown plants (`{harvest}`) for crops, "
       "food and "
       "mana. Plants grow with the clock, not with turns."},
      {"Water",
       "Some plants need water: a thirsty one shows a red ? and does not grow until watered "
       "(`{water}`). A water tile beside it, or a geothermal vent on or around it, waters it by "
       "itself, "
       "and goblins water too. Refill your can at a spring (`{refill}`)."},
      {"Goblins",
       "They hatch from eggs laid in a nest (`{nest}`; eggs and nest materials are found in the "
       "dungeon, nests are built with `{build}`) and come from the wild goblins of the dungeon, "
       "recruited for one food each (`{recruit}`). They harvest, sow, water, light the cave and "
       "build "
       "beds on their own."},
      {"Food", "Recruits wild goblins; you can also eat it (`{eat}`)."},
      {"Mana",
       "Blows the Bellowous Horn, found in the dungeon: one mana calls one cave goblin to your "
       "side (`{call}`)."},
      {"Gold",
       "Offered at the Dragon Shrine on level 1, 25 at a time (`{offer}`): each offering enlarges "
       "the "
       "cave, up to four times."},
      {"Trinkets",
       "Each goblin longs for one kind. Pick it up (`{get}`) and that goblin is content for a "
       "while "
       "and rests better."},
      {"Enemies",
       "They never fight. Step onto one with enough goblins circling you and it flees, leaving "
       "its loot; with too few, adventurers may scatter your goblins."},
  };
  return topics;
}

std::vector<std::string> HowToPlayKeys() {
  std::vector<std::string> keys;
  for (const HowToTopic& topic : HowToPlay()) {
    std::size_t at = 0;
    // Backticks are taken in pairs, and only what stands between them, such as {eat}, goes through
    // WithKeys. The search resumes after the closing mark, which would otherwise count as the next
    // opening one; a mark without a partner ends the topic's scan.
    while ((at = topic.text.find('`', at)) != std::string_view::npos) {
      const std::size_t end = topic.text.find('`', at + 1);
      if (end == std::string_view::npos) break;
      keys.push_back(WithKeys(topic.text.substr(at + 1, end - at - 1)));
      at = end + 1;
    }
  }
  return keys;
}

void AddHowToPlay(std::vector<HelpLine>& lines, int columns) {
  lines.push_back(HelpLine{"How to play", 0, 0, true});
  for (const HowToTopic& topic : HowToPlay()) {
    std::string lead = "  " + std::string(topic.name);
    // "Water" with its two leading blanks is 7 characters and is padded to 12. A name of ten or
    // more gets a single blank, so it never touches its text.
    lead.resize(std::max<std::size_t>(lead.size() + 1, TopicColumn), ' ');
    const int indent = ColumnsOf(lead);
    // Keys go in before wrapping, because a bound key can differ in length from its placeholder.
    // With 80 columns and an indent of 12 the text gets 68.
    const std::vector<std::string> wrapped =
        WrapWords(withoutBackticks(WithKeys(topic.text)), std::max(columns - indent, 10));
    for (std::size_t i = 0; i < wrapped.size(); ++i) {
      // Later lines start with blanks as wide as the name column, which keeps the text aligned.
      lines.push_back(HelpLine{(i == 0 ? lead : std::string(indent, ' ')) + wrapped[i]});
    }
  }
}

}  // namespace tarnwick::view
