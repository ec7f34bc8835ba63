// The name pool: every first name with every title, shuffled once per game
// and handed out from the end, so no two goblins of a game share a name until
// every combination has been used.
#include "game/colony/names.h"

#include "game/game.h"
#include "world/random.h"

namespace tarnwick {

// A first name must not hold a comma, because extractTitle and the goblin's short name both split
// the full name at the first one.
const std::vector<std::string>& goblinFirstNames() {
  static const std::vector<std::string> names{
      "Gertrude", "Boyle",     "Cornelius",  "Agatha",    "Mortimer",  "Beatrice", "Reginald",
      "Prudence", "Barnaby",   "Clementine", "Ignatius",  "Millicent", "Thaddeus", "Winifred",
      "Algernon", "Esmeralda", "Ferdinand",  "Henrietta", "Percival",  "Cordelia", "Agamemnon",
      "Cecil",    "Fievel",    "Ruth",       "Brenda",    "Gloria",    "Goldie",   "Jeremy",
      "Seth",     "Gerald",    "Jerry",      "Thomas",    "Tziporah",  "Ted",      "Mabel",
      "Violet",   "Eunice",    "Dorothea",   "Enid",      "Walter",    "Albert",   "Horace",
      "Herbert",  "Clarence",  "Miriam",     "Herschel",  "Zelda",     "Rivka",    "Solomon",
      "Ezra",     "Naomi",     "Obadiah",    "Doris",     "Phyllis",   "Norma",    "Earl",
  };
  return names;
}

// Titles may hold commas, but their wording is also the key into titleDesires(): change one here
// alone and goblins given it lose their fixed trinket and get a random one.
const std::vector<std::string>& goblinTitles() {
  static const std::vector<std::string> titles{
      "the Under Duke of the Ninth Cavern",
      "suffering quietly without much relief",
      "who whispers to the moss at midnight",
      "the Reluctant Keeper of Forgotten Names",
      "adorned with seventeen stolen buttons",
      "who counts the drips in chamber seven",
      "the Melancholy Prince of Small Puddles",
      "bearing witness to the descent of all things",
      "collector of particularly interesting stones",
      "the Wandering Poet of Dim Corridors",
      "who remembers what the soil forgot",
      "crowned with mushroom and ceremony",
      "the Forlorn Archivist of Very Loud Echoes",
      "dancing alone in the depths",
      "who carries the weight of seven sorrows",
      "the Gentle Shepherd of Cave Moss",
      "singing songs of the ancient dark",
      "keeper of promises no one remembers making",
      "the Humble Baron of Limestone and Regret",
      "who tends the gardens that never grow",
      "glorious but without remorse",
      "the wrathfully uneven in all dealings",
      "a Calamitous Chorus of Echos",
      "wreathed in flaming bones, feathers, and ash",
      "who dreams of the coral long lost",
      "who bears the sun into The Mountain",
      "resigned to most things, now",
      "holding the inventory of small defeats",
      "third in line for a sorrow no one has named",
      "who watches the water level without comment",
      "who lost the smaller of the two spoons",
      "cataloguing cracks in the eastern wall",
      "keeper of the fourth ledger in the left alcove",
      "Grand Custodian of the Slightly Damp Passage",
      "Archduke of the Narrow Shelf",
      "who names the shadows as they move",
      "watching the fog do what fog does",
      "who speaks slowly to the stalactites",
      "in possession of a very smooth pebble",
      "who has saved the wrappers for reasons unclear",
  };
  return titles;
}

std::string extractTitle(const std::string& name) {
  // The first separator counts, not the last. In "Ruth, resigned to most things, now" it is found
  // at 4, so the title starts at 6 and keeps its own comma; searching from the end would leave
  // just "now".
  const std::size_t at = name.find(", ");
  if (at == std::string::npos) return "";
  return name.substr(at + 2);
}

void Game::initializeNamePool() {
  const auto& firstNames = goblinFirstNames();
  const auto& titles = goblinTitles();
  std::vector<std::string> pool;
  // 56 first names times 40 titles make 2240 entries, reserved at once so the vector does not
  // regrow while it is filled.
  pool.reserve(firstNames.size() * titles.size());
  for (const std::string& first : firstNames) {
    // The ", " written here is what extractTitle searches for, so the two must change together.
    for (const std::string& title : titles) pool.push_back(first + ", " + title);
  }
  // Names are taken from the back, so without the shuffle the first 40 goblins would all be called
  // Earl, one for each title.
  rng::Shuffle(pool);
  // Replaces whatever was left of the old pool. Calling this before the pool is used up would
  // bring back names already given out.
  AvailableNames = std::move(pool);
}

std::string Game::generateGoblinName() {
  // Once every combination is taken a fresh shuffle begins, and names may
  // then repeat those given before.
  if (AvailableNames.empty()) initializeNamePool();
  // The pool is never empty here, thanks to the refill above, so back() is valid. The string is
  // moved out first and its emptied slot dropped afterwards; that removal is what keeps the name
  // from being given twice within one shuffle.
  std::string name = std::move(AvailableNames.back());
  AvailableNames.pop_back();
  return name;
}

}  // namespace tarnwick
