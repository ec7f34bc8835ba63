// The dungeon's levels and the stairs between them: each level is made on
// first need and kept, the Compass and the Bellowous Horn wait on their
// levels, the stairs and the wells move the player, and every so often the
// levels the player has seen refill.
#include <optional>
#include <string>
#include <utility>

#include "game/colony/wild.h"
#include "game/constants.h"
#include "game/game.h"
#include "game/seeds.h"
#include "game/testconfig/testconfig.h"
#include "world/dungeon.h"
#include "world/random.h"

namespace tarnwick {
namespace {

// The horn lies on one of the levels 25 to 35 unless a test preset says otherwise.
constexpr int kHornLevelMin = 25;
constexpr int kHornLevelRange = 11;
constexpr int kWellLevelInterval = 25;

const TestMode* activePreset() {
  const TestMode* preset = GlobalTestMode();
  return preset != nullptr && preset->Active ? preset : nullptr;
}

// Wells stand on every 25th level. A capped test dungeon serves the deeper
// levels with its last one, so, as with the horn, the well of the first of
// them waits there.
bool hasGoblinWell(int level) {
  if (level > 0 && level % kWellLevelInterval == 0) return true;
  const TestMode* preset = activePreset();
  return preset != nullptr && level == preset->MaxDungeonLvl && level < MaxDungeonLevel;
}

}  // namespace

int ServedDungeonLevel(int level) {
  // A capped test dungeon serves every deeper level with its last one.
  const auto* preset = activePreset();
  if (preset != nullptr && level > preset->MaxDungeonLvl) return preset->MaxDungeonLvl;
  return level;
}

int GetDungeonWidth() {
  return ApplyIntSpaceScale(DungeonWidth);
}

int GetDungeonHeight() {
  return ApplyIntSpaceScale(DungeonHeight);
}

int computeBellowousHornLevel() {
  // Any installed preset names the horn's range, even an inactive one: the
  // crown-level options given with an unknown preset name still count, and the
  // normal preset's own range is the usual 25 to 35.
  const auto* preset = GlobalTestMode();
  if (preset == nullptr) return kHornLevelMin + rng::Intn(kHornLevelRange);
  int low = preset->CrownLevelMin;
  int high = preset->CrownLevelMax;
  // A range given backwards on the command line still names the same levels.
  if (low > high) std::swap(low, high);
  const int level = low + rng::Intn(high - low + 1);
  // A capped test dungeon never generates a level deeper than its cap, so a
  // horn drawn beyond it would never be placed: it waits on the last level.
  if (preset->Active && level > preset->MaxDungeonLvl) return preset->MaxDungeonLvl;
  return level;
}

Dungeon& Game::getDungeon(int level) {
  if (const int served = ServedDungeonLevel(level); served != level) return getDungeon(served);
  const auto* preset = activePreset();
  if (auto found = Dungeons.find(level); found != Dungeons.end()) return found->second;

  // A seeded world makes the level and its treasures from the level's own
  // generator: the same level whenever it is first visited.
  // A game older than seeds draws them from the game's generator, as it did.
  std::optional<rng::Scope> levelDraws;
  if (Seed) levelDraws.emplace(WorldStream(*Seed, static_cast<std::uint64_t>(level)));
  // Generation always counts at full magnitude; the preset's scale only
  // thins out later refills.
  Dungeon made = NewDungeon(GetDungeonWidth(), GetDungeonHeight(), level, hasGoblinWell(level));
  if (preset != nullptr) made.SetMagnitudeScale(preset->MagnitudeScale);
  if (AdventurersBanished) made.RemoveAdventurerEnemies();
  Dungeon& dungeon = Dungeons.emplace(level, std::move(made)).first->second;
  // The treasures come after the level's first count, so they are not part of
  // what must be taken before the level refills.
  if (level == CompassLevel) dungeon.PlaceCompass();
  if (level == BellowousHornLevel) dungeon.PlaceBellowousHorn();
  // The level's wild goblins are part of it: their number, cells and
  // sleeplessness come from the level's generator. Their names come from the
  // colony's pool, which play has drawn on.
  const std::vector<WildGoblinBirth> births = DrawWildGoblinBirths(dungeon);
  levelDraws.reset();
  spawnWildGoblins(level, births);
  return dungeon;
}

std::pair<int, int> Game::levelStairs(int level, TileType stairType) {
  if (auto packed = Dungeons.PackedStairs(ServedDungeonLevel(level), stairType)) return *packed;
  return getDungeon(level).KnownStairs(stairType);
}

void Game::releaseLevelLight() {
  Dungeons.ReleaseLight();
}

void Game::handleStairs(TileType stairType) {
  const Tile* tile = getCurrentTile();
  // The cave has only stairs up; anything else under the player leads nowhere.
  if (tile == nullptr || tile->Type != stairType ||
      (Location == LocationCave && stairType != TileStairsUp)) {
    AddMessage("No stairs here");
    return;
  }

  if (Location == LocationCave) {
    // Climbing from home always starts again at the first level.
    setLocation(LocationDungeon);
    setCurrentLevel(1);
    const auto [x, y] = getDungeon(1).FindStairs(TileStairsDown);
    Player.X = x;
    Player.Y = y;
    AddMessage("You ascend into the dungeon...");
  } else if (stairType == TileStairsDown) {
    if (CurrentLevel <= 1) {
      // Home to the middle of the cave, not onto its stairs; CurrentLevel
      // keeps the level just left.
      setLocation(LocationCave);
      Player.X = Cave.Width / 2;
      Player.Y = Cave.Height / 2;
      AddMessage("You descend to your cave...");
    } else {
      const int below = CurrentLevel - 1;
      setCurrentLevel(below);
      const auto [x, y] = getDungeon(below).FindStairs(TileStairsUp);
      Player.X = x;
      Player.Y = y;
      AddMessage("You descend to dungeon level " + std::to_string(below));
    }
  } else {
    if (CurrentLevel >= MaxDungeonLevel) {
      AddMessage(
          "The dungeon opens here onto the surface. You have come as far as there is to go.");
      return;
    }
    const int above = CurrentLevel + 1;
    setCurrentLevel(above);
    const auto [x, y] = getDungeon(above).FindStairs(TileStairsDown);
    Player.X = x;
    Player.Y = y;
    AddMessage("You ascend to dungeon level " + std::to_string(above));
    if (above == MaxDungeonLevel && !VictoryAchieved) {
      VictoryAchieved = true;
      recordVictory();
      setMode(ModeVictoryScreen);
    }
  }

  VisitedLevels[CurrentLevel] = true;
  markCheckpoint();
  if (Location == LocationDungeon && Mode != ModeVictoryScreen) {
    checkEncounterAtPlayerPos();
    checkEnemyProximityWarning();
  }
}

void Game::arriveAtLevel(int level) {
  setLocation(LocationDungeon);
  setCurrentLevel(level);
  const Dungeon& dungeon = getDungeon(level);
  if (dungeon.WellX >= 0 && dungeon.WellY >= 0) {
    Player.X = dungeon.WellX;
    Player.Y = dungeon.WellY;
  } else {
    const auto [x, y] = dungeon.FindStairs(TileStairsDown);
    Player.X = x;
    Player.Y = y;
  }
}

void Game::travelToLevel(int targetLevel) {
  if (targetLevel > 0) {
    arriveAtLevel(targetLevel);
    AddMessage("Traveled to dungeon level " + std::to_string(targetLevel));
    markCheckpoint();
    return;
  }
  if (!WellDiscovered) {
    AddMessage("The well hasn't fully formed yet. Discover one in the dungeon first.");
    return;
  }
  markCheckpoint();
  setLocation(LocationCave);
  Player.X = Cave.Width / 2;
  Player.Y = Cave.Height / 2;
  AddMessage("Returned to cave via goblin well");
}

void Game::respawnDungeonItems() {
  int disturbed = 0;
  Dungeons.ForEachLevel([&](int level, Dungeon& dungeon) {
    if (level <= 0) return;
    const auto visited = VisitedLevels.find(level);
    if (visited == VisitedLevels.end() || !visited->second) return;
    dungeon.RespawnItems();
    dungeon.RespawnEnemies();
    // Levels ever plundered count, whether or not this refill reached them.
    if (dungeon.CollectedItems > 0) ++disturbed;
  });
  if (disturbed > 0) {
    // One level is spoken of in the singular.
    AddMessage("Explorers report new treasures and disturbances in " + std::to_string(disturbed) +
               (disturbed == 1 ? " dungeon level!" : " dungeon levels!"));
  }
}

}  // namespace tarnwick
