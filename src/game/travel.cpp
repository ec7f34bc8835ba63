// Travel and run: many ordinary steps for one or two key presses. Each step is
// the same move h, j, k or l makes, with its turn, the colony's work and every
// check that follows, and the main loop draws it before the next. They stop as
// soon as anything asks for the player's eye: a message, something new in
// sight, a key pressed, the end of the way. Neither ever climbs the stairs.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "game/game.h"
#include "ui/screen.h"
#include "world/light.h"
#include "world/path.h"

namespace tarnwick {
namespace {

enum SightKind : int { SightEnemy, SightWildGoblin, SightItem, SightTrinket, SightColonyGoblin };

std::uintptr_t cellId(int x, int y) {
  return (static_cast<std::uintptr_t>(static_cast<std::uint32_t>(y)) << 32U) |
         static_cast<std::uint32_t>(x);
}

// Every enemy, wild goblin, item, trinket and scattered goblin of the current
// level that the player's view shows lit. The cave holds none of these; its
// own goblins come and go about their work and stop nobody.
std::set<SightKey> thingsInSight(Game& game) {
  std::set<SightKey> seen;
  if (game.Location != LocationDungeon) return seen;
  Dungeon& level = game.getDungeon(game.CurrentLevel);
  const int radius = game.Player.Inventory.GetLightRadius();
  const bool compass = game.Player.Inventory.HasCompass;
  auto lit = [&](int x, int y) {
    return GetLightLevelWithCompass(level, x, y, game.Player.X, game.Player.Y, radius, compass) > 0;
  };
  for (std::size_t i = 0; i < level.Enemies.size(); ++i) {
    const Enemy& enemy = level.Enemies[i];
    if (!enemy.IsDefeated && lit(enemy.X, enemy.Y)) seen.emplace(SightEnemy, i);
  }
  if (const auto wild = game.WildGoblins.find(game.CurrentLevel); wild != game.WildGoblins.end()) {
    for (const auto& goblin : wild->second) {
      if (lit(goblin->X, goblin->Y)) {
        seen.emplace(SightWildGoblin, reinterpret_cast<std::uintptr_t>(goblin.get()));
      }
    }
  }
  for (const auto& goblin : game.Goblins) {
    if (goblin->IsScattered && lit(goblin->X, goblin->Y)) {
      seen.emplace(SightColonyGoblin, reinterpret_cast<std::uintptr_t>(goblin.get()));
    }
  }
  for (const auto& [y, row] : level.Items) {
    for (const auto& [x, item] : row) {
      const Tile* tile = level.GetTile(x, y);
      if (tile != nullptr && tile->Walkable && lit(x, y)) seen.emplace(SightItem, cellId(x, y));
    }
  }
  for (const auto& [y, row] : level.Trinkets) {
    for (const auto& [x, trinket] : row) {
      const Tile* tile = level.GetTile(x, y);
      if (tile != nullptr && tile->Walkable && lit(x, y)) seen.emplace(SightTrinket, cellId(x, y));
    }
  }
  return seen;
}

bool somethingNewInSight(Game& game, const std::set<SightKey>& before) {
  for (const SightKey& key : thingsInSight(game)) {
    if (!before.contains(key)) return true;
  }
  return false;
}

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
    default:
      return "the Goblin Well";
  }
}

bool isSideOpen(Game& game, int x, int y, int dx, int dy, int side) {
  // The cell beside (x, y), to the left (side -1) or right (+1) of the way.
  return game.isWalkable(x - dy * side, y + dx * side);
}

}  // namespace

void Game::startTravel(char32_t target) {
  std::optional<GridCell> goal;
  const bool inDungeon = Location == LocationDungeon;
  if (target == U'<' || target == U'>') {
    const TileType type = target == U'<' ? TileStairsUp : TileStairsDown;
    goal = inDungeon ? findTile(getDungeon(CurrentLevel), type) : findTile(Cave, type);
    if (!goal) {
      AddMessage(std::string("There are no ") + (target == U'<' ? "stairs up" : "stairs down") +
                 (inDungeon ? " on this level" : " in your cave"));
      return;
    }
  } else {
    int x = -1;
    int y = -1;
    if (inDungeon) {
      const Dungeon& level = getDungeon(CurrentLevel);
      x = level.WellX;
      y = level.WellY;
    } else if (WellDiscovered) {
      x = Cave.WellX;
      y = Cave.WellY;
    }
    if (x < 0 || y < 0) {
      AddMessage(inDungeon ? "There is no goblin well on this level"
                           : "Your cave has no goblin well yet: use one in the dungeon first");
      return;
    }
    goal = GridCell{x, y};
  }

  if (*goal == GridCell{Player.X, Player.Y}) {
    AddMessage(std::string("You are already on ") + targetName(target));
    return;
  }
  const int width = inDungeon ? getDungeon(CurrentLevel).Width : Cave.Width;
  const int height = inDungeon ? getDungeon(CurrentLevel).Height : Cave.Height;
  std::vector<GridCell> path = ShortestPath(width, height, GridCell{Player.X, Player.Y}, *goal,
                                            [this](int x, int y) { return isWalkable(x, y); });
  if (path.empty()) {
    AddMessage(std::string("No way leads from here to ") + targetName(target));
    return;
  }
  play.travel = TravelState{};
  play.travel.path = std::move(path);
  play.travel.level = CurrentLevel;
  play.travel.location = Location;
  play.travel.messagesSeen = play.messagesAdded;
  play.travel.inSight = thingsInSight(*this);
  play.travelling = true;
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
  play.travel.messagesSeen = play.messagesAdded;
  play.travel.inSight = thingsInSight(*this);
  play.travelling = true;
}

void Game::stopTravel() {
  play.travelling = false;
  play.travel = TravelState{};
}

void Game::stepTravel() {
  if (!travelling()) return;
  TravelState& travel = play.travel;
  // Whatever spoke between steps (the colony's news, a season) is read first;
  // a window that opened, or a change of level, ends the way too.
  if (play.messagesAdded != travel.messagesSeen || (Mode != ModeCave && Mode != ModeDungeon) ||
      Location != travel.location || CurrentLevel != travel.level) {
    stopTravel();
    return;
  }

  int dx = travel.dx;
  int dy = travel.dy;
  bool sideOpenBefore[2] = {false, false};
  if (travel.run) {
    for (int side = 0; side < 2; ++side) {
      sideOpenBefore[side] = isSideOpen(*this, Player.X, Player.Y, dx, dy, side * 2 - 1);
    }
  } else {
    if (travel.next >= travel.path.size()) {
      stopTravel();
      return;
    }
    const GridCell cell = travel.path[travel.next];
    dx = cell.first - Player.X;
    dy = cell.second - Player.Y;
    if (std::abs(dx) + std::abs(dy) != 1) {
      stopTravel();
      return;
    }
  }

  if (!walk(dx, dy)) {
    stopTravel();
    return;
  }

  bool stop = play.messagesAdded != travel.messagesSeen;
  if (travel.run) {
    // A run stops where the straight way ends or a side passage opens.
    stop = stop || !isWalkable(Player.X + dx, Player.Y + dy);
    for (int side = 0; side < 2 && !stop; ++side) {
      stop = !sideOpenBefore[side] && isSideOpen(*this, Player.X, Player.Y, dx, dy, side * 2 - 1);
    }
  } else {
    ++travel.next;
    stop = stop || travel.next >= travel.path.size();
  }
  stop = stop || somethingNewInSight(*this, travel.inSight);
  if (stop) stopTravel();
}

void Game::continueTravel(Screen& screen) {
  if (screen.KeyWaiting()) {
    stopTravel();
  } else {
    stepTravel();
  }
  // Keys typed as the travel ended were meant for the way, not for what it
  // stopped at.
  if (!travelling()) screen.DropPendingKeys();
}

bool Game::handlePlayOverlayInput(char32_t key) {
  if (play.help.open) {
    handleHelpInput(key);
    return true;
  }
  if (play.look.active) {
    handleLookInput(key);
    return true;
  }
  const PlayPrompt prompt = play.prompt;
  if (prompt == PlayPrompt::None) return false;
  play.prompt = PlayPrompt::None;
  // The question leaves the message rows; the next frame starts afresh.
  requestFullClear();
  if (key == KeyEscape) return true;
  if (prompt == PlayPrompt::TravelTarget) {
    if (key == U'<' || key == U'>' || key == U'W') {
      startTravel(key);
    } else {
      AddMessage("Travel needs a target: < stairs up, > stairs down or W the well");
    }
    return true;
  }
  switch (key) {
    case U'h':
      startRun(-1, 0);
      break;
    case U'j':
      startRun(0, 1);
      break;
    case U'k':
      startRun(0, -1);
      break;
    case U'l':
      startRun(1, 0);
      break;
    default:
      AddMessage("Run needs a direction: h, j, k, l or an arrow");
      break;
  }
  return true;
}

}  // namespace tarnwick
