// The creatures of the dungeon. None of them fights: each weighs a visiting
// party against its own fearfulness and either leaves its loot behind or,
// for the adventurers, scatters a party too weak to face it. Each kind has
// three warnings the player hears when close by.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "world/constants.h"
#include "world/kind_table.h"

namespace tarnwick {

struct EnemyInfo {
  std::string Name;
  std::string Description;
  char32_t Rune = 0;
  int Color = 0;
  int Fearfulness = 0;
  int ScatterCount = 0;  // above 0 only for the adventurers
  ItemType LootType = ItemSeed;
  int LootAmount = 0;
  std::vector<std::string> ProximityWarnings;

  // One of the warnings, picked by the cell, so that an enemy that stays put
  // always sounds the same. Empty when the kind has no warnings.
  std::string GetProximityWarning(int x, int y) const;
};

const std::vector<EnemyInfo>& enemyRows();

// EnemyType -> EnemyInfo.
inline constexpr KindTable<EnemyInfo> EnemyData{&enemyRows};

struct EnemySpawnRule {
  EnemyType Type = EnemyCaveCrab;
  int MinLevel = 0;   // the lowest level the rule applies on
  double Chance = 0;  // probability per generated level
};

// Read from first to last while a level is generated; the order shapes which
// draws each level makes, so it is not the kind order.
inline constexpr std::array<EnemySpawnRule, EnemyTypeCount> EnemySpawnRules{
    EnemySpawnRule{EnemyGloomBat, 3, 0.35},
    EnemySpawnRule{EnemyPaleMoth, 3, 0.3},
    EnemySpawnRule{EnemyDustBeetle, 3, 0.25},
    EnemySpawnRule{EnemyAquiferWorm, 3, 0.25},
    EnemySpawnRule{EnemyCaveCrab, 5, 0.35},
    EnemySpawnRule{EnemyBlindFish, 5, 0.25},
    EnemySpawnRule{EnemyCaveFox, 5, 0.25},
    EnemySpawnRule{EnemySporeCloud, 5, 0.2},
    EnemySpawnRule{EnemyTunnelRat, 7, 0.25},
    EnemySpawnRule{EnemyStoneMillipede, 7, 0.25},
    EnemySpawnRule{EnemyShriekingFungus, 8, 0.2},
    EnemySpawnRule{EnemyAncientSalamander, 10, 0.2},
    EnemySpawnRule{EnemyStoneWalker, 10, 0.25},
    EnemySpawnRule{EnemyHollowStag, 15, 0.18},
    EnemySpawnRule{EnemyDeepLeviathan, 20, 0.12},
    EnemySpawnRule{EnemyLoneStabber, 8, 0.3},
    EnemySpawnRule{EnemyElvenSparklers, 10, 0.25},
    EnemySpawnRule{EnemyOrcishPunchers, 14, 0.25},
    EnemySpawnRule{EnemyDwarvenExpedition, 18, 0.2},
    EnemySpawnRule{EnemyAdventuringParty, 22, 0.15},
};

}  // namespace tarnwick
