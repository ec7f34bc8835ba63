// The debug start: prepares a new game before its first frame, as the
// command-line options ask.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/keymap.h"
#include "game/view/counted.h"
#include "world/dungeon.h"

namespace tarnwick {
namespace {

std::string formatInt(const char* format, int value) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

struct Spot {
  int x;
  int y;
};

// Where the debug goblins stand, one cell each in order. They line up side by
// side along the centre row from the cave's centre, as far as the ground of
// that row goes; the rest take the free ground nearest the centre (by steps,
// then row, then column), so that none stands in the wall or off the grid.
// Only when more goblins come than the cave has ground do they share cells.
std::vector<Spot> goblinSpots(const Cave& cave) {
  const int caveX = cave.Width / 2;
  const int caveY = cave.Height / 2;
  std::vector<Spot> row;
  for (int x = caveX; x < cave.Width && cave.IsWalkable(x, caveY); ++x) row.push_back({x, caveY});
  std::vector<Spot> rest;
  for (int y = 0; y < cave.Height; ++y) {
    for (int x = 0; x < cave.Width; ++x) {
      const bool inRow = y == caveY && x >= caveX && x < caveX + static_cast<int>(row.size());
      if (!inRow && cave.IsWalkable(x, y)) rest.push_back({x, y});
    }
  }
  auto steps = [caveX, caveY](const Spot& s) {
    return std::abs(s.x - caveX) + std::abs(s.y - caveY);
  };
  std::stable_sort(rest.begin(), rest.end(),
                   [&steps](const Spot& a, const Spot& b) { return steps(a) < steps(b); });
  row.insert(row.end(), rest.begin(), rest.end());
  // A cave without ground keeps the goblins at its centre, on the grid.
  if (row.empty()) row.push_back({std::max(caveX, 0), std::max(caveY, 0)});
  return row;
}

}  // namespace

void Game::ApplyDebugFlags(int level, int goblinCount, bool hasCrown, bool hasCompass,
                           bool hasItems) {
  std::vector<std::string> debugMessages;
  Inventory& inventory = Player.Inventory;
  // Every direct start, a test preset's alone included, is one: its victory
  // is no run to compare with others.
  DebugStart = true;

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
    const std::vector<Spot> spots = goblinSpots(Cave);
    for (int i = 0; i < goblinCount; ++i) {
      const Spot& spot = spots[static_cast<std::size_t>(i) % spots.size()];
      auto goblin = NewGoblin(spot.x, spot.y, generateGoblinName());
      setGoblinDesire(*goblin);
      Goblins.push_back(std::move(goblin));
    }
    debugMessages.push_back("Spawned " + view::Counted(goblinCount, "goblin", "goblins"));
  }

  if (hasCrown) {
    const int hornLevel = BellowousHornLevel;
    // Under a capped test preset a deeper start stands on the cap's level,
    // and the horn lies there when that is the horn's level.
    if (level > 0 && ServedDungeonLevel(level) == hornLevel) {
      const Dungeon& dungeon = getDungeon(hornLevel);
      for (const auto& [y, row] : dungeon.Items) {
        for (const auto& [x, item] : row) {
          if (item.Type != ItemBellowousHorn) continue;
          Player.X = x;
          Player.Y = y;
          debugMessages.emplace_back(
              WithKeys("Standing on Bellowous Horn! Press '{get}' to pick it up."));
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
