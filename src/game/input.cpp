// The play keys of the cave and the dungeon. A key that does not apply where
// the player stands says why in one line and costs no turn; only walking into
// a wall stays silent, as the player sees the wall.
#include <algorithm>
#include <string>

#include "game/constants.h"
#include "game/game.h"
#include "game/keymap.h"
#include "game/sight.h"
#include "ui/screen.h"
#include "world/clock.h"
#include "world/dungeon.h"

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

// What a key of one place does, for the line that says it works only there.
const char* placeBoundAction(char32_t key) {
  switch (key) {
    case U'F':
      return "fertilize";
    case U'H':
      return "harvest";
    case U'w':
      return "water plants";
    case U'p':
      return "plant seeds";
    case U'b':
      return "build";
    case U'e':
      return "tend a nest";
    case U'P':
      return "pause the goblins";
    case U'T':
      return "terraform";
    case U'r':
      return "refill water";
    case U'C':
      return "call goblins";
    case U'R':
      return "recruit goblins";
    case U'g':
      return "pick things up";
    case U'O':
      return "make offerings";
    case U'o':
      return "explore";
    default:
      return nullptr;
  }
}

bool caveOnly(char32_t key) {
  return key == U'F' || key == U'H' || key == U'w' || key == U'p' || key == U'b' || key == U'e' ||
         key == U'P' || key == U'T' || key == U'r';
}

bool dungeonOnly(char32_t key) {
  return key == U'C' || key == U'R' || key == U'g' || key == U'O' || key == U'o';
}

std::string unknownKeyLine(char32_t key) {
  const bool named = (key > U' ' && key < 127) || (key > 0x10FFFF && key != KeyUnbound);
  // The key's own name is put in as it is: "{" is a key too.
  return (named ? "Unknown key " + KeyName(key) : std::string("Unknown key")) +
         WithKeys(": press {help} for the keys");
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
  if (!WellDiscovered) {
    AddMessage("Your cave has no goblin well yet: use one in the dungeon first");
    return;
  }
  if (Player.X != Cave.WellX || Player.Y != Cave.WellY) {
    AddMessage("You must stand on the Goblin Well to use it");
    return;
  }
  setMode(ModeWellMenu);
  WellMenuCursor = 0;
  AddMessage("Goblin Well: Choose destination");
}

bool Game::walk(int dx, int dy) {
  if (!isWalkable(Player.X + dx, Player.Y + dy)) return false;
  Player.Move(dx, dy);
  AdvanceTurn();
  checksAfterStep();
  return true;
}

void Game::checksAfterStep() {
  // An enemy on the new cell is met only after the turn has passed.
  checkEncounterAtPlayerPos();
  checkRallyScatteredGoblin();
  checkEnemyProximityWarning();
}

void Game::saveAndQuit() {
  // The game ends even when the autosave fails; the reason waits until the
  // terminal is restored, so the player learns the progress was not kept.
  if (autosave()) AddMessage("Auto-saved");
  Running = false;
}

void Game::handleCaveInput(char32_t key) {
  // What the player saw before pressing the key is no news to a travel.
  NoteSightings(*this);
  // A travel under way ends at any key, and the key does nothing else.
  if (travelling()) {
    stopTravel();
    return;
  }
  if (handlePlayOverlayInput(key)) return;

  const bool inCave = Location == LocationCave;
  const bool inDungeon = Location == LocationDungeon;
  // From here on the key is the one the table below knows its command by.
  const char32_t typed = key;
  key = PlayKey(inDungeon, key);
  if (key == KeyUnbound) {
    AddMessage(unknownKeyLine(typed));
    return;
  }

  if (const auto step = movementStep(key)) {
    walk(step->dx, step->dy);
    return;
  }

  if ((inDungeon && caveOnly(key)) || (inCave && dungeonOnly(key))) {
    AddMessage(std::string("You can ") + placeBoundAction(key) + " only in " +
               (inCave ? "the dungeon" : "your cave"));
    return;
  }

  switch (key) {
    case U'_':
      play.prompt = PlayPrompt::TravelTarget;
      break;
    case U'G':
      play.prompt = PlayPrompt::RunDirection;
      break;
    case U'x':
      play.look = LookState{true, Player.X, Player.Y, false, {}, {}};
      break;
    case U'?':
      play.help = HelpState{true, 0, play.help.rowsPerPage};
      requestFullClear();
      break;
    case U'.':
      AdvanceTurn();
      break;
    case U'<':
    case U'>': {
      // On the stairs the key climbs; anywhere else it walks there first.
      const TileType type = key == U'<' ? TileStairsUp : TileStairsDown;
      const Tile* tile = getCurrentTile();
      if (tile != nullptr && tile->Type == type) {
        handleStairs(type);
      } else {
        travelToStairs(type);
      }
      break;
    }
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
        AddMessage(WithKeys("Select plant type or {menu_leave|ESC} to cancel"));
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
    case U'o':
      if (inDungeon) startExplore();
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
      saveAndQuit();
      break;
    case KeyEscape:
      // Nothing to leave: Escape is how every window closes, and a spare one
      // after a window has closed is no mistake.
      break;
    default:
      AddMessage(unknownKeyLine(key));
      break;
  }
}

}  // namespace tarnwick
