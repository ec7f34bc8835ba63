// Enemies of the dungeon: the encounter when the player steps onto one, and
// the warning it gives when the player first comes near.
#include "game/expedition/encounter.h"

#include <string>

#include "game/colony/summoning.h"
#include "game/game.h"
#include "world/dungeon.h"
#include "world/enemy.h"
#include "world/item.h"

namespace tarnwick {
namespace {

// Integer division drops the remainder: attack 4 adds nothing, 5 to 9 adds one, 12 adds two.
constexpr int WeaponAttackPerPresence = 5;

}  // namespace

// Sums over the orbiting goblins alone, so without one the result is 0. An orbiting insomniac with
// a weapon of attack 12 counts 1 + 1 + 2 = 4. Every pointer in the list must be non-null.
int calculatePresence(const std::vector<std::unique_ptr<Goblin>>& goblins) {
  int presence = 0;
  for (const auto& goblin : goblins) {
    if (!goblin->IsOrbiting) continue;
    presence += 1;
    if (goblin->IsInsomniac) presence += 1;
    if (goblin->EquippedWeapon)
      presence += goblin->EquippedWeapon->Attack / WeaponAttackPerPresence;
  }
  return presence;
}

// Both comparisons are strict, so a tie falls through to the standoff: against fearfulness 4,
// presence 5 wins, 3 loses and 4 settles nothing.
EncounterOutcome resolveEncounter(int presence, int fearfulness) {
  if (presence > fearfulness) return EncounterVictory;
  if (presence < fearfulness) return EncounterDefeat;
  return EncounterStandoff;
}

void Game::checkEncounterAtPlayerPos() {
  if (Location != LocationDungeon) return;
  Dungeon& level = getDungeon(CurrentLevel);
  Enemy* enemy = level.GetEnemyAt(Player.X, Player.Y);
  if (enemy == nullptr) return;

  const int presence = calculatePresence(Goblins);
  const EnemyInfo& kind = EnemyData[enemy->Type];
  switch (resolveEncounter(presence, enemy->Fearfulness)) {
    case EncounterVictory: {
      // Set before the loot checks, whose early returns would otherwise leave a beaten enemy
      // undefeated.
      enemy->IsDefeated = true;
      AddMessage("Your assembly of " + std::to_string(presence) +
                 ", resolute and somewhat surprising, induces in the " + kind.Name +
                 " a crisis of confidence from which it does not recover.");
      // A negative loot type means this kind leaves nothing; returning here also keeps it from
      // indexing ItemData below.
      if (static_cast<int>(kind.LootType) < 0) return;
      // Loot never buries what already lies on the cell.
      if (level.GetItem(Player.X, Player.Y) != nullptr) return;
      level.Items[Player.Y][Player.X] = NewItem(kind.LootType, kind.LootAmount);
      AddMessage("The " + kind.Name + " abandons its collection. " + ItemData[kind.LootType].Name +
                 " left behind.");
      break;
    }
    case EncounterDefeat: {
      // The message follows the number of names returned, not ScatterCount. The empty case is
      // tested first, since front() needs at least one name.
      const std::vector<std::string> scattered = scatterGoblins(level, kind.ScatterCount);
      if (scattered.empty()) {
        AddMessage("The " + kind.Name +
                   " regards your meager assembly with something resembling pity.");
      } else if (scattered.size() == 1) {
        AddMessage(scattered.front() + ", overcome by the " + kind.Name +
                   "'s disapproval, retreats to an individual recess.");
      } else {
        AddMessage(std::to_string(scattered.size()) + " goblins, overcome by the " + kind.Name +
                   "'s magnitude, retreat to individual recesses.");
      }
      break;
    }
    // Changes neither the enemy nor the goblins; only the message is added.
    case EncounterStandoff:
      AddMessage("The " + kind.Name +
                 " regards your assembly with something resembling pity. Neither party advances.");
      break;
  }
}

void Game::checkEnemyProximityWarning() {
  if (Location != LocationDungeon) return;
  Dungeon& level = getDungeon(CurrentLevel);
  // By reference, so that WarnedPlayer stays set on the level's own enemy and each warns once.
  // Several may warn in one call.
  for (Enemy& enemy : level.Enemies) {
    if (enemy.IsDefeated || enemy.WarnedPlayer) continue;
    // An enemy exactly at the range still warns; one farther off stays unmarked and can warn on a
    // later call.
    if (manhattanDistance(enemy.X, enemy.Y, Player.X, Player.Y) > enemyProximityWarningRange)
      continue;
    enemy.WarnedPlayer = true;
    AddMessage(EnemyData[enemy.Type].GetProximityWarning(enemy.X, enemy.Y));
  }
}

}  // namespace tarnwick
