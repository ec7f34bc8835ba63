// Desires and the joy of a found trinket.
#include "game/colony/desires.h"

#include "entities/constants.h"
#include "game/colony/names.h"
#include "game/game.h"
#include "world/random.h"
#include "world/trinket.h"

namespace tarnwick {
namespace {

// Fills in the first "%s" only; at + 2 skips the two characters of the placeholder. A format
// without one comes back unchanged.
std::string withName(const std::string& format, const std::string& name) {
  const std::size_t at = format.find("%s");
  if (at == std::string::npos) return format;
  return format.substr(0, at) + name + format.substr(at + 2);
}

}  // namespace

// Each key must match a title in goblinTitles() character for character, odd spellings included: a
// title reworded in one place only falls through to the random draw in assignDesire. Several
// titles may share a trinket, as three do with TrinketSmoothPebble.
const std::map<std::string, TrinketType>& titleDesires() {
  static const std::map<std::string, TrinketType> desires{
      {"who whispers to the moss at midnight", TrinketDriedMushroom},
      {"adorned with seventeen stolen buttons", TrinketMismatchedButtons},
      {"collector of particularly interesting stones", TrinketSmoothPebble},
      {"the Wandering Poet of Dim Corridors", TrinketUnremarkableHillPortrait},
      {"who remembers what the soil forgot", TrinketSeedPod},
      {"crowned with mushroom and ceremony", TrinketDriedMushroom},
      {"the Forlorn Archivist of Very Loud Echoes", TrinketSoundsScroll},
      {"the Gentle Shepherd of Cave Moss", TrinketDriedMushroom},
      {"singing songs of the ancient dark", TrinketWrongSongDisc},
      {"keeper of promises no one remembers making", TrinketLetterToNoOne},
      {"the Humble Baron of Limestone and Regret", TrinketSmoothPebble},
      {"who tends the gardens that never grow", TrinketSeedPod},
      {"a Calamitous Chorus of Echos", TrinketSoundsScroll},
      {"wreathed in flaming bones, feathers, and ash", TrinketBlackFeather},
      {"who dreams of the coral long lost", TrinketFossilizedCoral},
      {"holding the inventory of small defeats", TrinketFloodTablet},
      {"who lost the smaller of the two spoons", TrinketTarnishedSpoon},
      {"keeper of the fourth ledger in the left alcove", TrinketSoundsScroll},
      {"watching the fog do what fog does", TrinketSealedJar},
      {"in possession of a very smooth pebble", TrinketSmoothPebble},
      {"who has saved the wrappers for reasons unclear", TrinketMismatchedButtons},
  };
  return desires;
}

// Each line carries exactly one "%s", since withName fills no more than that. Lines can be added
// freely because the draw uses the list's size, but the list must not become empty.
const std::vector<std::string>& goblinTrinketReactions() {
  static const std::vector<std::string> reactions{
      "'That's the one,' says %s, without elaborating.",
      "'Finally,' says %s, quietly. The word suggests a wait of years.",
      "'Good,' says %s. A complete sentence.",
      "'Yes,' says %s. The matter is settled.",
      "'Oh,' says %s, simply. But it is a significant oh.",
      "'There it is,' says %s, as if confirming something long suspected.",
      "'I knew it would come,' says %s.",
  };
  return reactions;
}

TrinketType assignDesire(const std::string& name) {
  const auto& desires = titleDesires();
  // "Ruth, who lost the smaller of the two spoons" is looked up without "Ruth, " and gives
  // TrinketTarnishedSpoon; "Ruth, dancing alone in the depths" has no entry and goes on to the
  // draw.
  if (const auto it = desires.find(extractTitle(name)); it != desires.end()) return it->second;
  // A second call for the same name may draw another kind, so the result has to be kept with the
  // goblin. The cast relies on every number from 0 up to TrinketCount - 1 being a trinket kind.
  return static_cast<TrinketType>(rng::Intn(TrinketCount));
}

// The goblin must already have its full name, as the desire is worked out from the title in it.
void setGoblinDesire(Goblin& goblin) {
  goblin.DesiredTrinket = assignDesire(goblin.Name);
  goblin.DesireAssigned = true;
}

void Game::onTrinketCollected(TrinketType t, const TrinketInfo& info) {
  AddMessage("You find " + info.Name + ".");
  // Only the goblin that joined first reacts; later goblins with the same
  // longing wait for a find that never reaches them.
  for (const auto& goblin : Goblins) {
    if (goblin->DesiredTrinket != t) continue;
    // Set rather than added to: another find while the goblin is still content restarts the count
    // instead of lengthening it.
    goblin->ContentmentTurns = ContentmentDuration;
    const auto& reactions = goblinTrinketReactions();
    const int pick = rng::Intn(static_cast<int>(reactions.size()));
    AddMessage(withName(reactions[static_cast<std::size_t>(pick)], goblin->ShortName()));
    return;
  }
}

}  // namespace tarnwick
