// The debug start: prepares a new game before its first frame, as the
// command-line options ask.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/game.h"

namespace tarnwick {
namespace {

std::string formatInt(const char* format, int value) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

void Game::ApplyDebugFlags(int level, int goblinCount, bool hasCrown, bool hasCompass,
                           bool hasItems) {
  std::vector<std::string> debugMessages;
  Inventory& inventory = Player.Inventory;

  if (level > 0) {
    arriveAtLevel(level);
    WellDiscovered = true;
    for (int visited = 1; visited <= level; ++visited) VisitedLevels[visited] = true;
    inventory.Gold = 200 + 20 * level;
    inventory.Mana = 5 + 0.5 * level;
    debugMessages.push_back(formatInt("Started at dungeon level %d", level));
  }

  if (hasCompass) {
    inventory.HasCompass = true;
    debugMessages.emplace_back("Compass added to inventory");
  }

  if (hasItems) {
    inventory.HasBetterHoe = true;
    inventory.LightSource = LightLantern;
    inventory.Seeds[PlantMushroom] = 50;
    inventory.Seeds[PlantLichen] = 50;
    inventory.Seeds[PlantAlgae] = 50;
    inventory.Seeds[PlantCrystalBloom] = 20;
    inventory.Food = 50;
    inventory.Items[ItemGlowstone] = 10;
    inventory.Items[ItemSticks] = 20;
    inventory.Items[ItemTwigs] = 30;
    inventory.Items[ItemFiber] = 15;
    inventory.Items[ItemGoblinEgg] = 5;
    debugMessages.emplace_back("Basic items added to inventory");
  }

  if (goblinCount > 0) {
    const int caveX = Cave.Width / 2;
    const int caveY = Cave.Height / 2;
    for (int i = 0; i < goblinCount; ++i) {
      // Goblins stand side by side along the centre row. A count wider than
      // the cave would put them off the grid, where every lookup of their
      // cell fails, so the surplus crowd onto the last column instead.
      const int x = std::min(caveX + i, std::max(Cave.Width - 1, 0));
      auto goblin = NewGoblin(x, caveY, generateGoblinName());
      setGoblinDesire(*goblin);
      Goblins.push_back(std::move(goblin));
    }
    debugMessages.push_back(formatInt("Spawned %d goblins", goblinCount));
  }

  if (hasCrown) {
    const int hornLevel = BellowousHornLevel;
    if (level == hornLevel) {
      const Dungeon& dungeon = getDungeon(hornLevel);
      for (const auto& [y, row] : dungeon.Items) {
        for (const auto& [x, item] : row) {
          if (item.Type != ItemBellowousHorn) continue;
          Player.X = x;
          Player.Y = y;
          debugMessages.emplace_back("Standing on Bellowous Horn! Press 'g' to pick it up.");
          break;  // on to the next row
        }
      }
    } else {
      inventory.HasBellowousHorn = true;
      debugMessages.emplace_back("Bellowous Horn added to inventory");
    }
  }

  if (!debugMessages.empty()) {
    AddMessage("DEBUG MODE ACTIVATED!");
    for (const auto& message : debugMessages) AddMessage(message);
  }
}

}  // namespace tarnwick
