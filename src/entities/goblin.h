// Every goblin of the game, tame or wild, is one Goblin record. These are the
// record's own rules (energy, rest, beds, contentment, light, names); what a
// goblin decides to do with them lives in the game. Goblins are told apart by
// identity, never by value.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "entities/light.h"
#include "world/constants.h"
#include "world/record.h"
#include "world/weapons.h"

namespace tarnwick {

enum GoblinState : int {
  GoblinIdle = 0,
  GoblinWorking = 1,  // just finished a task
  GoblinResting = 2,
  GoblinMoving = 3,
  GoblinPaused = 4,  // stopped by the player until resumed
};

enum Task : int {
  TaskNone = 0,
  TaskHarvest = 1,
  TaskPlant = 2,
  TaskWater = 3,
  TaskPlaceGlowstone = 4,
  TaskBuildBed = 5,
};

struct Goblin {
  // Cave coordinates in the colony; level coordinates while wild, summoned or
  // scattered.
  int X = 0;
  int Y = 0;
  std::string Name;  // first name, comma, blank, title
  int Energy = 0;
  int MaxEnergy = 0;
  GoblinState State = GoblinIdle;
  std::int64_t LastRestTime = 0;
  std::int64_t RestFrequency = 0;  // seconds between rests
  int AssignedBedX = 0;
  int AssignedBedY = 0;
  bool HasBed = false;
  Task CurrentTask = TaskNone;
  int TargetX = 0;
  int TargetY = 0;
  int PlantType = 0;  // the kind to sow for TaskPlant, -1 otherwise
  bool IsWild = false;
  bool IsRecruited = false;  // stays set once the goblin has joined the colony
  int SpawnLevel = 0;        // 0 for goblins born in the cave
  ::tarnwick::LightSource LightSource = LightNone;
  std::optional<Weapon> EquippedWeapon;
  bool IsSummoned = false;
  bool IsOrbiting = false;
  int SummonTargetX = 0;  // where the player stood when the horn called
  int SummonTargetY = 0;
  bool IsInsomniac = false;
  bool IsScattered = false;
  // The dungeon level whose map a scattered goblin waits on (the level that
  // serves it, under a capped test preset); 0 when not scattered, or when a
  // save from before this was kept does not know.
  int ScatteredLevel = 0;
  TrinketType DesiredTrinket = TrinketPaleBlueShelll;
  bool DesireAssigned = false;
  int ContentmentTurns = 0;

  bool IsContent() const { return ContentmentTurns > 0; }
  bool IsPaused() const { return State == GoblinPaused; }
  bool IsAt(int x, int y) const { return X == x && Y == y; }
  // Scattered, and waiting on the map of that level. A goblin whose level is
  // not known is found on whichever level the player looks.
  bool IsScatteredOn(int level) const {
    return IsScattered && (ScatteredLevel == level || ScatteredLevel <= 0);
  }
  // Worn out, or too long since the last rest.
  bool NeedsRest(std::int64_t currentTime) const;
  // The first name alone: the name up to its first comma (titles may hold
  // commas of their own).
  std::string ShortName() const;
  // How far the light it carries reaches in the cave; 0 without a light.
  int GetLightRadius() const;
  std::string StatusString() const;

  void Pause();
  void Resume();
  void Recruit();
  void Rest(std::int64_t currentTime);
  void Work();
  void AssignBed(int x, int y);
  void UnassignBed();
  void SetTask(Task task, int targetX, int targetY);
  void SetPlantTask(Task task, int targetX, int targetY, int plantType);
  // One orthogonal step towards (x, y), column first; the caller has checked
  // the ground.
  void MoveTo(int x, int y);

  TARNWICK_RECORD(Goblin, TARNWICK_FIELD(X), TARNWICK_FIELD(Y), TARNWICK_FIELD(Name),
                  TARNWICK_FIELD(Energy), TARNWICK_FIELD(MaxEnergy), TARNWICK_FIELD(State),
                  TARNWICK_FIELD(LastRestTime), TARNWICK_FIELD(RestFrequency),
                  TARNWICK_FIELD(AssignedBedX), TARNWICK_FIELD(AssignedBedY),
                  TARNWICK_FIELD(HasBed), TARNWICK_FIELD(CurrentTask), TARNWICK_FIELD(TargetX),
                  TARNWICK_FIELD(TargetY), TARNWICK_FIELD(PlantType), TARNWICK_FIELD(IsWild),
                  TARNWICK_FIELD(IsRecruited), TARNWICK_FIELD(SpawnLevel),
                  TARNWICK_FIELD(LightSource), TARNWICK_FIELD(EquippedWeapon),
                  TARNWICK_FIELD(IsSummoned), TARNWICK_FIELD(IsOrbiting),
                  TARNWICK_FIELD(SummonTargetX), TARNWICK_FIELD(SummonTargetY),
                  TARNWICK_FIELD(IsInsomniac), TARNWICK_FIELD(IsScattered),
                  TARNWICK_FIELD(ScatteredLevel), TARNWICK_FIELD(DesiredTrinket),
                  TARNWICK_FIELD(DesireAssigned), TARNWICK_FIELD(ContentmentTurns))
};

// A goblin with full energy, no bed, no task, no light and no weapon; its
// desire is set by the caller right after.
std::unique_ptr<Goblin> newGoblinBase(int x, int y, const std::string& name, bool isWild,
                                      int spawnLevel);
// Hatched in the cave.
std::unique_ptr<Goblin> NewGoblin(int x, int y, const std::string& name);
// Living wild on dungeon level `level` until recruited.
std::unique_ptr<Goblin> NewWildGoblin(int x, int y, int level, const std::string& name);
// A wild insomniac: rests rarely and stands firm in encounters.
std::unique_ptr<Goblin> NewInsomniaczWildGoblin(int x, int y, int level, const std::string& name);

}  // namespace tarnwick
