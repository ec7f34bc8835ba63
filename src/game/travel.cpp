// Travel, run and explore: many ordinary steps for one or two key presses. Each step is
// the same move h, j, k or l makes, with its turn, the colony's work and every
// check that follows, and the main loop draws it before the next. They stop
// for what the player must see, and say so in one line: a creature new to the
// eye, a message of the player's own step (a warning, a rally), an enemy in
// the way. A key pressed stops them too, and the end of the way. News of the
// clock and the colony goes to the messages without stopping them. Neither
// ever climbs the stairs, nor steps onto an enemy.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "game/expedition/encounter.h"
#include "game/explore.h"
#include "game/game.h"
#include "game/settings.h"
#include "game/sight.h"
#include "ui/screen.h"
#include "world/dungeon.h"
#include "world/enemy.h"
#include "world/path.h"

namespace tarnwick {
namespace {

template <class Grid>
std::optional<GridCell> findTile(const Grid& grid, TileType type) {
  for (int y = 0; y < grid.Height; ++y) {
    for (int x = 0; x < grid.Width; ++x) {
      const Tile* tile = grid.GetTile(x, y);
      if (tile != nullptr && tile->Type == type) return GridCell{x, y};
    }
  }
  return std::nullopt;
}

const char* targetName(char32_t target) {
  switch (target) {
    case U'<':
      return "the stairs up";
    case U'>':
      return "the stairs down";
    case U'W':
      return "the Goblin Well";
    default:
      return "that spot";
  }
}

// Where a target lies, or why there is none.
struct TargetSpot {
  std::optional<GridCell> cell;
  std::string whyNot;
};

TargetSpot findTarget(Game& game, char32_t target) {
  const bool inDungeon = game.Location == LocationDungeon;
  if (target == U'<' || target == U'>') {
    const TileType type = target == U'<' ? TileStairsUp : TileStairsDown;
    auto cell =
        inDungeon ? findTile(game.getDungeon(game.CurrentLevel), type) : findTile(game.Cave, type);
    if (cell) return {cell, {}};
    return {std::nullopt, std::string("There are no ") +
                              (target == U'<' ? "stairs up" : "stairs down") +
                              (inDungeon ? " on this level" : " in your cave")};
  }
  if (inDungeon) {
    const Dungeon& level = game.getDungeon(game.CurrentLevel);
    if (level.WellX >= 0 && level.WellY >= 0) return {GridCell{level.WellX, level.WellY}, {}};
    return {std::nullopt, "There is no goblin well on this level"};
  }
  if (game.WellDiscovered) return {GridCell{game.Cave.WellX, game.Cave.WellY}, {}};
  return {std::nullopt, "Your cave has no goblin well yet: use one in the dungeon first"};
}

// The enemies the player knows of on this level: those seen since arriving
// and those that have warned.
std::vector<const Enemy*> knownEnemies(Game& game) {
  std::vector<const Enemy*> known;
  if (game.Location != LocationDungeon) return known;
  const std::set<SightKey>& seen = game.play.sightMemory.seen;
  const Dungeon& level = game.getDungeon(game.CurrentLevel);
  for (std::size_t i = 0; i < level.Enemies.size(); ++i) {
    const Enemy& enemy = level.Enemies[i];
    if (enemy.IsDefeated) continue;
    if (enemy.WarnedPlayer || seen.contains({static_cast<int>(SightKind::Enemy), i})) {
      known.push_back(&enemy);
    }
  }
  return known;
}

std::set<GridCell> cellsOf(const std::vector<const Enemy*>& enemies) {
  std::set<GridCell> cells;
  for (const Enemy* enemy : enemies) cells.emplace(enemy->X, enemy->Y);
  return cells;
}

// What a step into earshot of a known enemy that has not yet warned costs
// the way, in steps: a way round that is not much longer spares the player a
// stop for its warning.
constexpr int kEarshotCost = 6;

// The way round every known enemy, out of their earshot where that costs
// little; when no way goes round, the shortest way of all, which travel walks
// up to the enemy blocking it.
std::vector<GridCell> planWay(Game& game, GridCell goal) {
  const bool inDungeon = game.Location == LocationDungeon;
  const int width = inDungeon ? game.getDungeon(game.CurrentLevel).Width : game.Cave.Width;
  const int height = inDungeon ? game.getDungeon(game.CurrentLevel).Height : game.Cave.Height;
  const GridCell from{game.Player.X, game.Player.Y};
  auto walkable = [&game](int x, int y) { return game.isWalkable(x, y); };
  const std::vector<const Enemy*> known = knownEnemies(game);
  if (!known.empty()) {
    const std::set<GridCell> avoid = cellsOf(known);
    auto earshot = [&known](int x, int y) {
      int cost = 0;
      for (const Enemy* enemy : known) {
        const int distance = std::abs(enemy->X - x) + std::abs(enemy->Y - y);
        if (!enemy->WarnedPlayer && distance <= enemyProximityWarningRange) cost += kEarshotCost;
      }
      return cost;
    };
    std::vector<GridCell> around = CheapestPath(
        width, height, from, goal,
        [&](int x, int y) {
          return walkable(x, y) && !avoid.contains(GridCell{x, y});
        },
        earshot);
    if (!around.empty()) return around;
  }
  return ShortestPath(width, height, from, goal, walkable);
}

const Enemy* enemyAt(Game& game, int x, int y) {
  if (game.Location != LocationDungeon) return nullptr;
  return game.getDungeon(game.CurrentLevel).GetEnemyAt(x, y);
}

// "You see a Cave Crab and a wild goblin."
std::string seeLine(Game& game, const std::vector<Sighting>& news) {
  std::string line = "You see ";
  for (std::size_t i = 0; i < news.size(); ++i) {
    if (i > 0) line += i + 1 == news.size() ? " and " : ", ";
    line += SightingName(game, news[i]);
  }
  return line + ".";
}

// The enemies of the level that have not yet warned the player.
std::vector<std::size_t> enemiesNotYetWarned(Game& game) {
  std::vector<std::size_t> unwarned;
  if (game.Location != LocationDungeon) return unwarned;
  const Dungeon& level = game.getDungeon(game.CurrentLevel);
  for (std::size_t i = 0; i < level.Enemies.size(); ++i) {
    if (!level.Enemies[i].IsDefeated && !level.Enemies[i].WarnedPlayer) unwarned.push_back(i);
  }
  return unwarned;
}

// Of the enemies in `unwarned`, those that have warned since: how many of
// them the player had already seen on this level, whose warnings stop
// nothing. Every one of them now counts as seen, so that an enemy whose
// warning stopped the way before it came into sight stops it no more.
std::uint64_t quietWarnings(Game& game, const std::vector<std::size_t>& unwarned) {
  std::uint64_t quiet = 0;
  if (game.Location != LocationDungeon) return quiet;
  const Dungeon& level = game.getDungeon(game.CurrentLevel);
  std::set<SightKey>& seen = game.play.sightMemory.seen;
  for (const std::size_t i : unwarned) {
    if (i >= level.Enemies.size() || !level.Enemies[i].WarnedPlayer) continue;
    if (!seen.insert({static_cast<int>(SightKind::Enemy), i}).second) ++quiet;
  }
  return quiet;
}

bool isSideOpen(Game& game, int x, int y, int dx, int dy, int side) {
  // The cell beside (x, y), to the left (side -1) or right (+1) of the way.
  return game.isWalkable(x - dy * side, y + dx * side);
}

// Begins walking to `goal` (`target` names it), or gives why not.
std::optional<std::string> beginTravel(Game& game, GridCell goal, char32_t target) {
  if (goal == GridCell{game.Player.X, game.Player.Y}) {
    if (target == 0) return "You are already there";
    return std::string("You are already on ") + targetName(target);
  }
  TravelState travel;
  NoteSightings(game);
  travel.path = planWay(game, goal);
  if (travel.path.empty()) return std::string("No way leads from here to ") + targetName(target);
  travel.target = target;
  travel.goal = goal;
  travel.level = game.CurrentLevel;
  travel.location = game.Location;
  game.play.travel = std::move(travel);
  game.play.travelling = true;
  return std::nullopt;
}

}  // namespace

std::vector<GridCell> KnownEnemyCells(Game& game) {
  const std::set<GridCell> cells = cellsOf(knownEnemies(game));
  return {cells.begin(), cells.end()};
}

std::optional<std::pair<int, int>> Game::travelTargetCell(char32_t target, std::string& whyNot) {
  TargetSpot spot = findTarget(*this, target);
  whyNot = std::move(spot.whyNot);
  return spot.cell;
}

void Game::startTravel(char32_t target) {
  const TargetSpot spot = findTarget(*this, target);
  if (!spot.cell) {
    AddMessage(spot.whyNot);
    return;
  }
  if (auto whyNot = beginTravel(*this, *spot.cell, target)) AddMessage(*whyNot);
}

void Game::startTravelToSpot(int x, int y) {
  if (auto whyNot = beginTravel(*this, GridCell{x, y}, 0)) AddMessage(*whyNot);
}

void Game::travelToStairs(TileType stairType) {
  const char32_t target = stairType == TileStairsUp ? U'<' : U'>';
  const TargetSpot spot = findTarget(*this, target);
  // The key's own answer when the stairs cannot be reached from here.
  if (!spot.cell || beginTravel(*this, *spot.cell, target)) AddMessage("No stairs here");
}

void Game::startRun(int dx, int dy) {
  // Blocked at once: as silent as walking into the wall.
  if (!isWalkable(Player.X + dx, Player.Y + dy)) return;
  play.travel = TravelState{};
  play.travel.run = true;
  play.travel.dx = dx;
  play.travel.dy = dy;
  play.travel.level = CurrentLevel;
  play.travel.location = Location;
  NoteSightings(*this);
  play.travelling = true;
}

void Game::stopTravel() {
  play.travelling = false;
  play.travel = TravelState{};
}

bool Game::stepTravel() {
  bool stepped = false;
  if (!travelling()) return stepped;
  TravelState& travel = play.travel;
  // A window that opened, or a change of level, ends the way: the player
  // sees that for themselves.
  if ((Mode != ModeCave && Mode != ModeDungeon) || Location != travel.location ||
      CurrentLevel != travel.level) {
    stopTravel();
    return stepped;
  }

  // What the frame just shown holds: a creature never seen on this level.
  std::vector<Sighting> news = NoteSightings(*this);
  // Wild goblins never bar the way; a player may choose to walk past them.
  if (!CurrentSettings().stopForWildGoblins) {
    std::erase_if(news, [](const Sighting& s) { return s.kind == SightKind::WildGoblin; });
  }
  if (!news.empty()) {
    AddMessage(seeLine(*this, news));
    stopTravel();
    return stepped;
  }

  int dx = travel.dx;
  int dy = travel.dy;
  bool sideOpenBefore[2] = {false, false};
  if (travel.run) {
    for (int side = 0; side < 2; ++side) {
      sideOpenBefore[side] = isSideOpen(*this, Player.X, Player.Y, dx, dy, side * 2 - 1);
    }
  } else if (travel.explore) {
    const ExploreMove move = NextExploreMove(*this, KnownEnemyCells(*this));
    for (const std::string& note : move.notes) AddMessage(note);
    if (move.kind == ExploreMove::Done) {
      AddMessage(kExploredLine);
      stopTravel();
      return stepped;
    }
    if (move.kind == ExploreMove::PickUp) {
      // Taken as the pick-up key takes it, with its turn; its news goes to
      // the messages and the exploring goes on.
      const int turn = Turn;
      handleGetItem();
      stepped = Turn != turn;
      if (!stepped) {
        play.explored[getDungeon(CurrentLevel).Level].leftBehind.insert({Player.X, Player.Y});
      }
      return stepped;
    }
    dx = move.step.first - Player.X;
    dy = move.step.second - Player.Y;
  } else {
    // An enemy known to stand on the rest of the way: round it, if a way goes round.
    const std::set<GridCell> avoid = cellsOf(knownEnemies(*this));
    const bool crossesEnemy =
        std::any_of(travel.path.begin() + static_cast<std::ptrdiff_t>(travel.next),
                    travel.path.end(), [&](const GridCell& c) { return avoid.contains(c); });
    if (crossesEnemy) {
      std::vector<GridCell> way = planWay(*this, travel.goal);
      if (!way.empty()) {
        travel.path = std::move(way);
        travel.next = 0;
      }
    }
    if (travel.next >= travel.path.size()) {
      stopTravel();
      return stepped;
    }
    const GridCell cell = travel.path[travel.next];
    dx = cell.first - Player.X;
    dy = cell.second - Player.Y;
    if (std::abs(dx) + std::abs(dy) != 1 || !isWalkable(cell.first, cell.second)) {
      AddMessage(std::string("The way to ") + targetName(travel.target) + " is lost");
      stopTravel();
      return stepped;
    }
  }

  // Meeting an enemy is the player's own choice, made with a single step.
  if (const Enemy* enemy = enemyAt(*this, Player.X + dx, Player.Y + dy)) {
    const std::string way = travel.run || travel.explore
                                ? std::string("The way")
                                : std::string("The way to ") + targetName(travel.target);
    AddMessage(way + " is blocked by " + EnemyCalled(*enemy) + ".");
    stopTravel();
    return stepped;
  }

  if (!isWalkable(Player.X + dx, Player.Y + dy)) {
    stopTravel();  // a run at the end of its way: the wall shows why
    return stepped;
  }
  Player.Move(dx, dy);
  AdvanceTurn();
  const std::vector<std::size_t> unwarned = enemiesNotYetWarned(*this);
  const std::uint64_t before = play.messagesAdded;
  checksAfterStep();
  // The step's own news (a warning, a rally) is the line that says why; but
  // an enemy already seen has had its stop, and its warning only goes to
  // the messages.
  const std::uint64_t said = play.messagesAdded - before;
  bool stop = said > quietWarnings(*this, unwarned);
  stepped = true;
  if (travel.run) {
    // A run stops where the straight way ends or a side passage opens.
    stop = stop || !isWalkable(Player.X + dx, Player.Y + dy);
    for (int side = 0; side < 2 && !stop; ++side) {
      stop = !sideOpenBefore[side] && isSideOpen(*this, Player.X, Player.Y, dx, dy, side * 2 - 1);
    }
  } else if (!travel.explore) {
    ++travel.next;
    stop = stop || travel.next >= travel.path.size();
  }
  if (stop) stopTravel();
  return stepped;
}

bool Game::continueTravel(Screen& screen) {
  bool stepped = false;
  if (screen.KeyWaiting()) {
    stopTravel();
  } else {
    stepped = stepTravel();
  }
  // Keys typed as the travel ended were meant for the way, not for what it
  // stopped at.
  if (!travelling()) screen.DropPendingKeys();
  return stepped;
}

}  // namespace tarnwick
