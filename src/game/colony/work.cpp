// Cave goblins at work: the pass over the colony, the walk to a job, the job
// itself and the choice of the next.
#include "game/colony/work.h"

#include <string>

#include "game/colony/homing.h"
#include "game/game.h"
#include "world/plant_data.h"

namespace tarnwick {
namespace {

std::string said(const Goblin& goblin, const std::string& what) {
  return goblin.ShortName() + " " + what;
}

// Carries out the goblin's job on its target cell. Gives true when it was
// done; a job whose ground changed meanwhile is dropped without a word.
bool carryOut(Game& game, Goblin& goblin, std::int64_t currentTime, TaskChooser& chooser) {
  Cave& cave = game.Cave;
  Player& player = game.Player;
  const int x = goblin.TargetX;
  const int y = goblin.TargetY;
  Tile* tile = cave.GetTile(x, y);
  switch (goblin.CurrentTask) {
    case TaskHarvest: {
      if (tile == nullptr || !isHarvestable(*tile)) return false;
      const HarvestResult crop = cave.Harvest(x, y);
      if (!crop.ok) return false;
      player.AddCrop(crop.type, crop.amount, cave.IsNearVent(x, y));
      game.AddMessage(said(goblin, "harvested " + PlantData[crop.type].Name));
      break;
    }
    case TaskPlant: {
      const auto kind = static_cast<PlantType>(goblin.PlantType);
      if (tile == nullptr || tile->Plant.has_value()) return false;
      if (player.Inventory.SeedCount(kind) < 1) return false;
      if (tile->Type != PlantData[kind].RequiredTile) return false;
      if (!cave.PlantSeed(x, y, kind, currentTime)) return false;
      player.RemoveSeed(kind);
      game.AddMessage(said(goblin, "planted " + PlantData[kind].Name));
      break;
    }
    case TaskWater: {
      if (tile == nullptr || !isThirsty(*tile)) return false;
      const PlantType kind = tile->Plant->Type;
      cave.WaterPlant(x, y, currentTime);
      game.AddMessage(said(goblin, "watered " + PlantData[kind].Name));
      break;
    }
    case TaskPlaceGlowstone: {
      // The player may have built the last glowstone while the goblin walked
      // here: like a bed, it goes up only from stock, taken as it is placed.
      auto& items = player.Inventory.Items;
      const auto held = items.find(ItemGlowstone);
      if (held == items.end() || held->second < 1) return false;
      if (!cave.InstallGlowstone(x, y)) return false;
      --held->second;
      game.AddMessage(said(goblin, "placed glowstone"));
      break;
    }
    case TaskBuildBed: {
      // Another goblin may have built on the cell, or used the materials,
      // since this one chose it: it then chooses again, at no cost.
      if (!player.CanCraftBed()) return false;
      if (!cave.InstallGoblinBed(x, y)) return false;
      if (!player.CraftBed()) return false;
      game.AddMessage(said(goblin, "built a bed!"));
      for (auto& sleeper : game.Goblins) {
        if (sleeper->HasBed) continue;
        game.autoAssignBed(*sleeper);
        break;
      }
      break;
    }
    default:
      return false;
  }
  chooser.CellChanged(x, y);
  goblin.Work();
  return true;
}

}  // namespace

TaskDecision ScanChooser::Choose(Game& game, const Goblin& goblin) {
  return decideGoblinTask(goblin.X, goblin.Y, game.getInventorySnapshot(), game.getCaveSnapshot());
}

TaskDecision SurveyChooser::Choose(Game& game, const Goblin& goblin) {
  if (!survey_) survey_.emplace(game.Cave);
  return survey_->Decide(goblin.X, goblin.Y, game.getInventorySnapshot());
}

void SurveyChooser::CellChanged(int x, int y) {
  if (survey_) survey_->Refresh(x, y);
}

void workStep(Game& game, Goblin& goblin, std::int64_t currentTime, TaskChooser& chooser) {
  if (goblin.CurrentTask != TaskNone && !goblin.IsAt(goblin.TargetX, goblin.TargetY)) {
    // Every job lies in the cave, so the cave's ground decides whether it can
    // still be reached, wherever the player happens to be.
    if (!game.Cave.IsWalkable(goblin.TargetX, goblin.TargetY)) {
      goblin.CurrentTask = TaskNone;
      return;
    }
    goblin.MoveTo(goblin.TargetX, goblin.TargetY);
    return;
  }
  if (goblin.CurrentTask != TaskNone) {
    carryOut(game, goblin, currentTime, chooser);
    goblin.CurrentTask = TaskNone;
    goblin.TargetX = -1;
    goblin.TargetY = -1;
    goblin.PlantType = -1;
  }
  goblin.State = GoblinIdle;

  const TaskDecision next = chooser.Choose(game, goblin);
  if (next.Task == TaskPlant) {
    goblin.SetPlantTask(TaskPlant, next.TargetX, next.TargetY, next.PlantType);
  } else if (next.Task != TaskNone) {
    goblin.SetTask(next.Task, next.TargetX, next.TargetY);
  }
}

void updateColony(Game& game, std::int64_t currentTime, TaskChooser& chooser) {
  for (std::size_t i = 0; i < game.Goblins.size(); ++i) {
    Goblin& goblin = *game.Goblins[i];
    // A scattered goblin waits on its level for the player, not on the
    // cave's ground.
    if (goblin.IsScattered) {
      waitScattered(game, goblin, currentTime);
      continue;
    }
    const bool following = goblin.IsSummoned && game.Location == LocationDungeon;
    // Every other goblin not following the player is at home, and stands on
    // the cave's ground, however it came back.
    if (!following) settleInCave(game.Cave, goblin);
    if (goblin.IsPaused()) continue;
    if (following) {
      if (goblin.IsOrbiting) {
        game.updateOrbitingGoblin(goblin);
      } else {
        game.moveSummonedGoblin(goblin);
      }
      continue;
    }
    if (goblin.NeedsRest(currentTime)) {
      // A goblin with a bed walks home to sleep; one without sleeps where it stands.
      if (goblin.HasBed && !goblin.IsAt(goblin.AssignedBedX, goblin.AssignedBedY)) {
        goblin.MoveTo(goblin.AssignedBedX, goblin.AssignedBedY);
      } else {
        goblin.Rest(currentTime);
      }
      continue;
    }
    if (goblin.Energy >= MinEnergyToWork) {
      workStep(game, goblin, currentTime, chooser);
    } else {
      goblin.State = GoblinIdle;
    }
  }
}

CaveSnapshot Game::getCaveSnapshot() const {
  return snapshotOf(Cave);
}

InventorySnapshot Game::getInventorySnapshot() const {
  const Inventory& inventory = Player.Inventory;
  return InventorySnapshot{inventory.Seeds, inventory.ItemCount(ItemGlowstone),
                           Player.CanCraftBed()};
}

void Game::updateGoblins(std::int64_t currentTime) {
  SurveyChooser chooser;
  updateColony(*this, currentTime, chooser);
}

void Game::goblinAI(Goblin& goblin, std::int64_t currentTime) {
  SurveyChooser chooser;
  workStep(*this, goblin, currentTime, chooser);
}

}  // namespace tarnwick
