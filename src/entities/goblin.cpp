#include "entities/goblin.h"

#include "entities/constants.h"

namespace tarnwick {

std::unique_ptr<Goblin> newGoblinBase(int x, int y, const std::string& name, bool isWild,
                                      int spawnLevel) {
  auto g = std::make_unique<Goblin>();
  g->X = x;
  g->Y = y;
  g->Name = name;
  g->Energy = DefaultGoblinEnergy;
  g->MaxEnergy = DefaultMaxEnergy;
  g->State = GoblinIdle;
  g->LastRestTime = 0;
  g->RestFrequency = DefaultRestFrequency;
  g->AssignedBedX = -1;
  g->AssignedBedY = -1;
  g->HasBed = false;
  g->CurrentTask = TaskNone;
  g->TargetX = -1;
  g->TargetY = -1;
  g->PlantType = -1;
  g->IsWild = isWild;
  g->IsRecruited = false;
  g->SpawnLevel = spawnLevel;
  g->LightSource = LightNone;
  g->EquippedWeapon.reset();
  g->IsSummoned = false;
  g->IsOrbiting = false;
  g->SummonTargetX = -1;
  g->SummonTargetY = -1;
  g->IsInsomniac = false;
  g->IsScattered = false;
  g->ScatteredLevel = 0;
  g->DesiredTrinket = TrinketPaleBlueShelll;
  g->DesireAssigned = false;
  g->ContentmentTurns = 0;
  return g;
}

std::unique_ptr<Goblin> NewGoblin(int x, int y, const std::string& name) {
  return newGoblinBase(x, y, name, false, 0);
}

std::unique_ptr<Goblin> NewWildGoblin(int x, int y, int level, const std::string& name) {
  return newGoblinBase(x, y, name, true, level);
}

std::unique_ptr<Goblin> NewInsomniaczWildGoblin(int x, int y, int level, const std::string& name) {
  auto g = NewWildGoblin(x, y, level, name);
  g->RestFrequency = InsomniaczRestFrequency;
  g->IsInsomniac = true;
  return g;
}

bool Goblin::NeedsRest(std::int64_t currentTime) const {
  return Energy < MinEnergyToRest || currentTime - LastRestTime > RestFrequency;
}

std::string Goblin::ShortName() const {
  return Name.substr(0, Name.find(','));
}

int Goblin::GetLightRadius() const {
  switch (LightSource) {
    case LightTorch:
      return GoblinTorchRadius;
    case LightLantern:
      return GoblinLanternRadius;
    default:
      return 0;
  }
}

// What the goblin is up to, in a word or two.
std::string Goblin::StatusString() const {
  switch (State) {
    case GoblinWorking:
      return "working";
    case GoblinResting:
      return "resting";
    case GoblinMoving:
      return "moving";
    case GoblinPaused:
      return "paused";
    default:
      return "idle";
  }
}

void Goblin::Pause() {
  // The plant kind is kept: only the errand itself is dropped.
  State = GoblinPaused;
  CurrentTask = TaskNone;
  TargetX = -1;
  TargetY = -1;
}

void Goblin::Resume() {
  if (State == GoblinPaused) State = GoblinIdle;
}

void Goblin::Recruit() {
  IsWild = false;
  IsRecruited = true;
}

void Goblin::Rest(std::int64_t currentTime) {
  int restAmount = HasBed ? BedRestAmount : BaseRestAmount;
  if (IsContent()) restAmount += ContentmentRestBonus;
  Energy += restAmount;
  if (Energy > MaxEnergy) Energy = MaxEnergy;
  LastRestTime = currentTime;
  State = GoblinResting;
}

void Goblin::Work() {
  // A goblin with any energy left finishes the task even if that takes it
  // below zero.
  if (Energy <= 0) return;
  Energy -= WorkEnergyCost;
  State = GoblinWorking;
}

void Goblin::AssignBed(int x, int y) {
  AssignedBedX = x;
  AssignedBedY = y;
  HasBed = true;
  RestFrequency = IsInsomniac ? InsomniaczRestFrequency : BedRestFrequency;
  // Set, not raised: a bonus given earlier (the Hearthstone) is applied again
  // by whoever gave it.
  MaxEnergy = DefaultMaxEnergy + BedBonusMaxEnergy;
}

// Takes the bed back: the goblin rests as often as a goblin without one and
// loses the extra energy the bed held.
void Goblin::UnassignBed() {
  if (!HasBed) return;
  AssignedBedX = -1;
  AssignedBedY = -1;
  HasBed = false;
  RestFrequency = IsInsomniac ? InsomniaczRestFrequency : DefaultRestFrequency;
  MaxEnergy = DefaultMaxEnergy;
  if (Energy > MaxEnergy) Energy = MaxEnergy;
}

void Goblin::SetTask(Task task, int targetX, int targetY) {
  CurrentTask = task;
  TargetX = targetX;
  TargetY = targetY;
}

void Goblin::SetPlantTask(Task task, int targetX, int targetY, int plantType) {
  SetTask(task, targetX, targetY);
  PlantType = plantType;
}

void Goblin::MoveTo(int x, int y) {
  if (IsAt(x, y)) return;
  // The column is closed first: a goblin walks along its row until it stands
  // in the target's column, then along that column.
  if (X < x) {
    X++;
  } else if (X > x) {
    X--;
  } else if (Y < y) {
    Y++;
  } else {
    Y--;
  }
  State = GoblinMoving;
}

}  // namespace tarnwick
