// The story the surface tells the player who climbs out of the dungeon, line
// by line without its blank lines: what the victory screen must let the
// player read whole, at every size.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

inline constexpr const char* kSurfaceStory[] = {
    "You have ascended through one hundred levels of dungeon.",
    "You stand, blinking, in the open air.",
    "It is, reportedly, where the adventurers come from.",
    "They seem to have a camp of some kind. A fire.",
    "Someone is cooking something that smells of ambition.",
    "You may, if you wish, close the dungeon entrance to them.",
    "They will be turned away. Redirected. Mildly inconvenienced.",
    "Alternatively, you may leave things as they are.",
    "The goblins have opinions about this but will not share them.",
};

// The words of a text, split at its spaces.
inline std::vector<std::string> WordsOf(std::string_view text) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t space = std::min(text.find(' ', at), text.size());
    if (space > at) words.emplace_back(text.substr(at, space - at));
    at = space + 1;
  }
  return words;
}

// Every word of the story in order.
inline std::vector<std::string> SurfaceStoryWords() {
  std::vector<std::string> words;
  for (const char* line : kSurfaceStory) {
    for (std::string& word : WordsOf(line)) words.push_back(std::move(word));
  }
  return words;
}

}  // namespace tarnwick
