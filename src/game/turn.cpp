// The two clocks of the game: turns, which pass only through actions that take
// time, and the wall clock, applied once per key press.
#include "game/constants.h"
#include "game/game.h"
#include "world/clock.h"
#include "world/random.h"

namespace tarnwick {

void Game::AdvanceTurn() {
  ++Turn;

  if (Turn % TurnsPerSeason == 0) {
    Season = static_cast<::tarnwick::Season>((Season + 1) % 4);
    AddMessage(String(Season) + " has arrived");
    markCheckpoint();
    // The crystal pays once per change of season, not every turn.
    if (ResonanceCrystalActive) {
      Player.Inventory.Mana += 1;
      AddMessage("The Resonance Crystal hums — mana seeps from the deep earth");
    }
  }

  if (Turn - LastRespawnTurn >= DungeonRespawnInterval) {
    respawnDungeonItems();
    LastRespawnTurn = Turn;
  }

  for (auto& goblin : Goblins) {
    if (goblin->ContentmentTurns > 0) --goblin->ContentmentTurns;
    // A goblin that never got a desire from its title longs for a random trinket.
    if (!goblin->DesireAssigned) {
      goblin->DesiredTrinket = static_cast<TrinketType>(rng::Intn(TrinketCount));
      goblin->DesireAssigned = true;
    }
  }
}

// Plant growth divides elapsed seconds by this factor: below 1 grows faster.
double Game::getSeasonModifier() const {
  double factor = 1.0;
  switch (Season) {
    case SeasonSpring:
      factor = 0.8;
      break;
    case SeasonSummer:
      factor = 1.0;
      break;
    case SeasonFall:
      factor = 1.2;
      break;
    case SeasonWinter:
      factor = 1.5;
      break;
  }
  if (MycelialDrumActive) factor *= 0.8;
  return factor;
}

void Game::UpdatePlants() {
  const std::int64_t now = clock::Now();
  const double factor = getSeasonModifier();
  Cave.AutoWaterPlants(now);
  Cave.UpdatePlants(now, factor);
  Cave.UpdateNests(now);
  updateGoblins(now);
  updateWildGoblins();
}

}  // namespace tarnwick
