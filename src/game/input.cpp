// The play keys of the cave and the dungeon. A key that does not apply where
// the player stands is silent and costs no turn.
#include <algorithm>

#include "game/constants.h"
#include "game/game.h"
#include "world/clock.h"

namespace tarnwick {
namespace {

struct Step {
  int dx;
  int dy;
};

// The arrow keys arrive already translated to these letters.
std::optional<Step> movementStep(char32_t key) {
  switch (key) {
    case U'h':
      return Step{-1, 0};
    case U'j':
      return Step{0, 1};
    case U'k':
      return Step{0, -1};
    case U'l':
      return Step{1, 0};
    default:
      return std::nullopt;
  }
}

template <class Grid>
Tile* tileIn(Grid& grid, int x, int y) {
  if (x < 0 || y < 0 || x >= grid.Width || y >= grid.Height) return nullptr;
  return &grid.Tiles[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

}  // namespace

Tile* Game::getCurrentTile() {
  if (Location == LocationDungeon) return tileIn(getDungeon(CurrentLevel), Player.X, Player.Y);
  return tileIn(Cave, Player.X, Player.Y);
}

bool Game::isWalkable(int x, int y) {
  const Tile* tile =
      Location == LocationDungeon ? tileIn(getDungeon(CurrentLevel), x, y) : tileIn(Cave, x, y);
  return tile != nullptr && tile->Walkable;
}

void Game::handleCaveWellInteraction() {
  if (!WellDiscovered || Player.X != Cave.WellX || Player.Y != Cave.WellY) return;
  setMode(ModeWellMenu);
  WellMenuCursor = 0;
  AddMessage("Goblin Well: Choose destination");
}

void Game::handleCaveInput(char32_t key) {
  const bool inCave = Location == LocationCave;
  const bool inDungeon = Location == LocationDungeon;

  if (const auto step = movementStep(key)) {
    if (!isWalkable(Player.X + step->dx, Player.Y + step->dy)) return;
    Player.Move(step->dx, step->dy);
    AdvanceTurn();
    // An enemy on the new cell is met only after the turn has passed.
    checkEncounterAtPlayerPos();
    checkRallyScatteredGoblin();
    checkEnemyProximityWarning();
    return;
  }

  switch (key) {
    case U'.':
      AdvanceTurn();
      break;
    case U'<':
      handleStairs(TileStairsUp);
      break;
    case U'>':
      handleStairs(TileStairsDown);
      break;
    case U'C':
      if (inDungeon) handleSummonGoblins();
      break;
    case U'F':
      if (inCave) handleFertilizing();
      break;
    case U'H':
      if (inCave) handleHarvest();
      break;
    case U'w':
      if (inCave) handleWatering();
      break;
    case U'p':
      if (inCave) {
        setMode(ModePlanting);
        AddMessage("Select plant type or ESC to cancel");
      }
      break;
    case U'b':
      if (inCave) setMode(ModeInstall);
      break;
    case U'e':
      if (inCave) handleEggNestInteraction();
      break;
    case U'P':
      if (inCave) toggleGoblinPause();
      break;
    case U'T':
      if (inCave) {
        const TerraformResult result =
            Cave.TerraformTile(Player.X, Player.Y, Player.Inventory.HasBetterHoe);
        AddMessage(result.message);
        if (result.changed) AdvanceTurn();
      }
      break;
    case U'r':
      if (inCave) {
        if (Cave.HasWaterSpring(Player.X, Player.Y)) {
          // A refill tops up; the larger store a new game starts with is kept.
          Player.Inventory.Water = std::max(Player.Inventory.Water, WaterRefillAmount);
          AddMessage("Refilled water from spring!");
        } else {
          AddMessage("No water spring here");
        }
      }
      break;
    case U'R':
      if (inDungeon) handleRecruitGoblin();
      break;
    case U'g':
      if (inDungeon) handleGetItem();
      break;
    case U'O':
      if (inDungeon) handleShrineOffering();
      break;
    case U'W':
      if (inDungeon) {
        handleWellInteraction();
      } else {
        handleCaveWellInteraction();
      }
      break;
    case U'f':
      if (Player.Eat(clock::Now())) {
        AddMessage("You eat some food.");
      } else {
        AddMessage("No food to eat! Harvest edible crops");
      }
      break;
    case U'i':
      setMode(ModeInventory);
      break;
    case U'L':
      setMode(ModeMessageLog);
      break;
    case U'S':
      setMode(ModeSaveMenu);
      SaveNameInput.clear();
      AddMessage("Enter save name (ESC to cancel)");
      break;
    case U'Q':
      // The game ends even when the autosave fails; the reason waits until the
      // terminal is restored, so the player learns the progress was not kept.
      quitSaveError = Save("autosave.sav");
      if (!quitSaveError) AddMessage("Auto-saved");
      Running = false;
      break;
    default:
      break;
  }
}

}  // namespace tarnwick
