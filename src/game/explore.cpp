// Explore: one key uncovers a level. Each press walks, a step a turn, as
// travel does (every step an ordinary move, never onto an enemy, stopping for
// what travel stops for, at any key), always toward the nearest place that
// still matters: a cell of the level never yet seen, or something lying on a
// cell seen that the pick-up key could take there, which it then takes. A
// group item the colony is too small to haul is left where it lies, said
// once, and not gone back to. When nothing reachable is left, it says so.
#include "game/explore.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "world/dungeon.h"
#include "world/enemy.h"
#include "world/item.h"
#include "world/light_map.h"
#include "world/path.h"

namespace tarnwick {
namespace {

ExploreMemory& memoryOf(Game& game, const Dungeon& level) {
  ExploreMemory& memory = game.play.explored[level.Level];
  const auto cells = static_cast<std::size_t>(level.Width) * static_cast<std::size_t>(level.Height);
  if (memory.seen.size() != cells) memory.seen.assign(cells, 0);
  return memory;
}

// Whether the player's pick-up key would take something lying on the cell,
// and if not for want of goblins, the line that says so.
bool canTake(Game& game, const Dungeon& level, int x, int y, std::string& tooHeavy) {
  if (const Item* item = level.GetItem(x, y)) {
    if (!IsGroupItem(item->Type)) return true;
    const int missing = MinGoblinsRequired[item->Type] - static_cast<int>(game.Goblins.size());
    if (missing <= 0) return true;
    tooHeavy = ItemData[item->Type].Name + " left where it lies: " + std::to_string(missing) +
               " more goblin" + (missing == 1 ? "" : "s") + " needed to haul it";
    return false;
  }
  return level.GetTrinket(x, y) != nullptr;
}

}  // namespace

void NoteSeenCells(Game& game) {
  if (game.Location != LocationDungeon) return;
  Dungeon& level = game.getDungeon(game.CurrentLevel);
  ExploreMemory& memory = memoryOf(game, level);
  // The part of the level the last frame showed; the whole level before the first.
  light::Region region{0, 0, level.Width, level.Height};
  if (game.play.viewColumns > 0) {
    region = light::Region{game.CameraX, game.CameraY, game.play.viewColumns, game.play.viewRows};
  }
  const int firstX = std::max(region.X, 0);
  const int firstY = std::max(region.Y, 0);
  const int endX = std::min(region.X + region.Width, level.Width);
  const int endY = std::min(region.Y + region.Height, level.Height);
  if (endX <= firstX || endY <= firstY) return;
  region = light::Region{firstX, firstY, endX - firstX, endY - firstY};
  const light::LightMap lights = light::DungeonLightMap(level, region, game.Player.X, game.Player.Y,
                                                        game.Player.Inventory.GetLightRadius(),
                                                        game.Player.Inventory.HasCompass);
  const GridLayout grid{level.Width, level.Height};
  for (int y = firstY; y < endY; ++y) {
    for (int x = firstX; x < endX; ++x) {
      if (lights.At(x, y) > 0) memory.seen[grid.Index({x, y})] = 1;
    }
  }
}

ExploreMove NextExploreMove(Game& game, const std::vector<GridCell>& avoid) {
  ExploreMove move;
  if (game.Location != LocationDungeon) return move;
  NoteSeenCells(game);
  Dungeon& level = game.getDungeon(game.CurrentLevel);
  ExploreMemory& memory = memoryOf(game, level);
  const GridLayout grid{level.Width, level.Height};
  const GridCell from{game.Player.X, game.Player.Y};
  if (!grid.Inside(from)) return move;

  // Breadth first from the player over walkable ground, never through an
  // enemy the player knows of: the first cell that matters is the nearest.
  std::vector<std::size_t> cameFrom(grid.Size(), SIZE_MAX);
  std::vector<std::uint8_t> blocked(grid.Size(), 0);
  for (const GridCell& cell : avoid) {
    if (grid.Inside(cell)) blocked[grid.Index(cell)] = 1;
  }
  std::deque<GridCell> queue{from};
  cameFrom[grid.Index(from)] = grid.Index(from);
  while (!queue.empty()) {
    const GridCell cell = queue.front();
    queue.pop_front();
    const std::size_t at = grid.Index(cell);
    bool matters = memory.seen[at] == 0;
    if (!matters && !memory.leftBehind.contains(cell)) {
      std::string tooHeavy;
      matters = canTake(game, level, cell.first, cell.second, tooHeavy);
      if (!tooHeavy.empty()) {
        // Said once; the item stays where it lies and is not gone back to.
        memory.leftBehind.insert(cell);
        move.notes.push_back(std::move(tooHeavy));
      }
    }
    if (matters) {
      if (cell == from) {
        move.kind = ExploreMove::PickUp;
        return move;
      }
      std::vector<GridCell> path;
      for (GridCell back = cell; back != from; back = grid.CellAt(cameFrom[grid.Index(back)])) {
        path.push_back(back);
      }
      move.kind = ExploreMove::Step;
      move.step = path.back();
      return move;
    }
    constexpr GridCell kSteps[] = {{-1, 0}, {0, 1}, {0, -1}, {1, 0}};
    for (const GridCell& d : kSteps) {
      const GridCell next{cell.first + d.first, cell.second + d.second};
      if (!grid.Inside(next)) continue;
      const std::size_t index = grid.Index(next);
      if (cameFrom[index] != SIZE_MAX || blocked[index] != 0) continue;
      if (!level.IsWalkable(next.first, next.second)) continue;
      cameFrom[index] = at;
      queue.push_back(next);
    }
  }
  move.kind = ExploreMove::Done;
  return move;
}

void Game::startExplore() {
  // The first move is worked out now, so that a level already explored says
  // so at once and takes no turn.
  const ExploreMove move = NextExploreMove(*this, KnownEnemyCells(*this));
  for (const std::string& note : move.notes) AddMessage(note);
  if (move.kind == ExploreMove::Done) {
    AddMessage(kExploredLine);
    return;
  }
  TravelState travel;
  travel.explore = true;
  travel.level = CurrentLevel;
  travel.location = Location;
  play.travel = std::move(travel);
  play.travelling = true;
}

}  // namespace tarnwick
