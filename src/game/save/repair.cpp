// A save file may come from anywhere: an older game, a damaged disk, or a
// hand that forged it. Decoding only proves the bytes are well formed; the
// values still decide which menu opens, which level is drawn, where the
// camera looks and which page of the log is shown. Before the first frame
// every such value is brought back into the range the game itself would have
// produced, or the file is refused when no sensible game can be made of it.
#include "game/save/repair.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/constants.h"
#include "game/save/save.h"
#include "world/dungeon.h"

namespace tarnwick {

namespace {

// Far beyond the sight any light and group item can give, small enough that
// the light of a whole view stays cheap to work out.
constexpr int kMaxVisionBonus = 50;
// A page size larger than any screen could show.
constexpr int kMaxPageSize = 1000;
// Times and spans in seconds: some thirty thousand years either way, so that
// differences of two of them never overflow.
constexpr std::int64_t kTimeLimit = std::int64_t{1} << 40;
// Growth counts seconds too; a real one never comes near this.
constexpr double kGrowthLimit = 1e15;

bool InRange(int value, int low, int high) {
  return value >= low && value <= high;
}

// A menu position the game could never have left behind goes back to the
// top of its menu, where the player would start anyway.
void ResetIfOutside(int& value, int high) {
  if (!InRange(value, 0, high)) value = 0;
}

// Creatures, targets and beds sit on a grid, or at -1 for "none yet"; the
// far end of the largest grid bounds them without any arithmetic overflow.
void ClampPosition(int& value, int largest) {
  value = std::clamp(value, -1, largest);
}

// Far beyond any energy a goblin gathers, and far enough from the ends of
// the number line that a rest or a job never overflows it.
constexpr int kEnergyLimit = 1 << 20;

void ClampTime(std::int64_t& t);

void ClampGoblin(Goblin& goblin, int largest) {
  goblin.Energy = std::clamp(goblin.Energy, -kEnergyLimit, kEnergyLimit);
  goblin.MaxEnergy = std::clamp(goblin.MaxEnergy, -kEnergyLimit, kEnergyLimit);
  ClampTime(goblin.LastRestTime);
  ClampTime(goblin.RestFrequency);
  for (int* v : {&goblin.X, &goblin.Y, &goblin.TargetX, &goblin.TargetY, &goblin.AssignedBedX,
                 &goblin.AssignedBedY, &goblin.SummonTargetX, &goblin.SummonTargetY}) {
    ClampPosition(*v, largest);
  }
}

void ClampTime(std::int64_t& t) {
  t = std::clamp(t, -kTimeLimit, kTimeLimit);
}

void RepairPlants(std::vector<std::vector<Tile>>& tiles) {
  for (auto& row : tiles) {
    for (Tile& tile : row) {
      if (!tile.Plant) continue;
      Plant& plant = *tile.Plant;
      ClampTime(plant.PlantedAt);
      ClampTime(plant.LastUpdatedAt);
      ClampTime(plant.Age);
      // Not a number, or past any count of seconds: the growth starts over.
      if (!std::isfinite(plant.GrowthAccumulated) || plant.GrowthAccumulated < 0 ||
          plant.GrowthAccumulated > kGrowthLimit) {
        plant.GrowthAccumulated = 0;
      }
    }
  }
}

// The level whose record is drawn for the current level: the one the stairs
// and the wells look up, when the file holds it.
int PlayedLevel(const Game& game) {
  const int served = ServedDungeonLevel(game.CurrentLevel);
  return game.Dungeons.contains(served) ? served : game.CurrentLevel;
}

// Whether the file holds the record the player stands on. A game played
// under a capped test preset climbs past the cap on the cap's own record, so
// its current level (26, say) has no record of that number. The main menu
// loads it without any preset, where level 26 would be a new level with the
// player at a cell of another map: the game goes on as the level the player
// really stands on, the capped one.
bool PlayerLevelHeld(Game& game) {
  if (game.Dungeons.contains(PlayedLevel(game))) return true;
  const std::optional<TestMode>& preset = game.TestMode;
  if (!preset || !preset->Active || game.CurrentLevel <= preset->MaxDungeonLvl ||
      !game.Dungeons.contains(preset->MaxDungeonLvl)) {
    return false;
  }
  game.CurrentLevel = preset->MaxDungeonLvl;
  return true;
}

}  // namespace

std::optional<std::string> RepairLoadedGame(Game& game) {
  if (!InRange(game.Location, LocationCave, LocationDungeon)) game.Location = LocationCave;
  // Levels are numbered 1 to MaxDungeonLevel (the cave counts as 0 among the
  // visited). A level outside them is none the stairs or a well could lead
  // to, and making it on a fast travel would work out its size and gold from
  // a number no level has.
  const auto beyondTheDungeon = [](const auto& entry) {
    return !InRange(entry.first, 1, MaxDungeonLevel);
  };
  game.Dungeons.EraseIf(beyondTheDungeon);
  std::erase_if(game.WildGoblins, beyondTheDungeon);
  std::erase_if(game.VisitedLevels,
                [](const auto& entry) { return !InRange(entry.first, 0, MaxDungeonLevel); });
  if (game.Location == LocationDungeon && !PlayerLevelHeld(game)) {
    return "corrupted save file: the current level is missing";
  }
  if (!InRange(game.Season, SeasonSpring, SeasonWinter)) game.Season = SeasonSpring;

  // The tutorial belongs to a game's first start; a loaded game goes on in
  // play, and so does one whose window is none the game knows.
  if (game.Mode == ModeTutorial) game.Mode = ModeCave;
  if (!InRange(game.Mode, ModeCave, ModeVictoryScreen)) {
    game.Mode = game.Location == LocationDungeon ? ModeDungeon : ModeCave;
  }
  // A loaded game is one being played.
  game.Running = true;
  // A name reopened in the save prompt must be one the player could have typed.
  game.SaveNameInput = FilterSaveName(game.SaveNameInput);

  int width = game.Cave.Width;
  int height = game.Cave.Height;
  int largest = std::max(width, height);
  const int played = PlayedLevel(game);
  for (const auto& [level, dungeon] : game.Dungeons) {
    largest = std::max({largest, dungeon.Width, dungeon.Height});
    if (game.Location == LocationDungeon && level == played) {
      width = dungeon.Width;
      height = dungeon.Height;
    }
  }
  // The player stands on the grid being played, and the camera looks at it.
  game.Player.X = std::clamp(game.Player.X, 0, width - 1);
  game.Player.Y = std::clamp(game.Player.Y, 0, height - 1);
  game.CameraX = std::clamp(game.CameraX, 0, width);
  game.CameraY = std::clamp(game.CameraY, 0, height);
  Inventory& inventory = game.Player.Inventory;
  inventory.BonusVisionRadius = std::clamp(inventory.BonusVisionRadius, 0, kMaxVisionBonus);

  // Clocks are compared with now and with each other on every key press.
  ClampTime(game.StartTime);
  ClampTime(game.Player.LastAteTime);
  ClampTime(game.Player.HungerInterval);
  RepairPlants(game.Cave.Tiles);
  for (auto& [level, dungeon] : game.Dungeons) RepairPlants(dungeon.Tiles);
  for (auto& [y, row] : game.Cave.GoblinNests) {
    for (auto& [x, nest] : row) {
      ClampTime(nest.EggPlacedAt);
      ClampTime(nest.HatchTime);
    }
  }

  // A forged file may leave a slot of a goblin list empty; the colony and
  // the views read every goblin of the lists on every pass.
  std::erase(game.Goblins, nullptr);
  for (auto& [level, wild] : game.WildGoblins) std::erase(wild, nullptr);
  for (auto& goblin : game.Goblins) {
    if (goblin) ClampGoblin(*goblin, largest);
  }
  for (auto& [level, wild] : game.WildGoblins) {
    for (auto& goblin : wild) {
      if (goblin) ClampGoblin(*goblin, largest);
    }
  }
  for (auto& [level, dungeon] : game.Dungeons) {
    for (Enemy& enemy : dungeon.Enemies) {
      ClampPosition(enemy.X, largest);
      ClampPosition(enemy.Y, largest);
    }
  }

  // Menus are rebuilt from these every frame; the message log may be long,
  // the other lists are short.
  const int entries = static_cast<int>(std::min<std::size_t>(game.MessageLog.size(), 1 << 30));
  const int bound = std::max(kMaxPageSize, entries);
  for (int* position :
       {&game.PlantMenuCursor, &game.PlantMenuPageIndex, &game.WellMenuCursor,
        &game.WellMenuPageIndex, &game.InventoryCursor, &game.InventoryPagination.PageIndex,
        &game.InstallMenuCursor, &game.InstallMenuPageIndex, &game.MessageLogCursor,
        &game.MessageLogPageIndex, &game.VictoryScreenCursor, &game.TutorialPage}) {
    ResetIfOutside(*position, bound);
  }
  for (int* size : {&game.InventoryActualPageSize, &game.PlantMenuActualPageSize,
                    &game.InstallMenuActualPageSize, &game.WellMenuActualPageSize,
                    &game.MessageLogActualPageSize}) {
    ResetIfOutside(*size, kMaxPageSize);
  }
  if (!InRange(game.InventoryPagination.PageSize, 1, kMaxPageSize)) {
    game.InventoryPagination = NewPagination(10);
  }
  BoundCountersAndRanges(game);
  return std::nullopt;
}

}  // namespace tarnwick
