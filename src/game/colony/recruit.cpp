// Recruiting a wild goblin with a portion of food, and the recruit's walk
// home: straight for each level's stairs down, through rock if need be, one
// cell per pass, until the first level's stairs bring it into the cave.
#include <iterator>
#include <string>
#include <utility>

#include "game/colony/wild.h"
#include "game/game.h"

namespace tarnwick {

std::pair<int, int> stepToward(int fromX, int fromY, int toX, int toY) {
  if (fromX != toX) return {fromX < toX ? 1 : -1, 0};
  if (fromY != toY) return {0, fromY < toY ? 1 : -1};
  return {0, 0};
}

std::tuple<RecruitedMove, int, int> decideRecruitedMove(int goblinX, int goblinY, int level,
                                                        int stairX, int stairY) {
  if (goblinX == stairX && goblinY == stairY) {
    return {level == 1 ? RecruitedMoveArrive : RecruitedMoveDescend, 0, 0};
  }
  const auto [dx, dy] = stepToward(goblinX, goblinY, stairX, stairY);
  return {RecruitedMoveStep, dx, dy};
}

bool Game::advanceRecruitedGoblin(int level, int i) {
  auto& here = WildGoblins[level];
  const auto index = static_cast<std::size_t>(i);
  Goblin& goblin = *here[index];
  const auto [stairX, stairY] = levelStairs(level, TileStairsDown);
  const auto [move, dx, dy] = decideRecruitedMove(goblin.X, goblin.Y, level, stairX, stairY);

  switch (move) {
    case RecruitedMoveStep:
      // Recruits know the way home and do not mind the rock in between.
      goblin.X += dx;
      goblin.Y += dy;
      return false;

    case RecruitedMoveDescend: {
      std::unique_ptr<Goblin> walker = std::move(here[index]);
      here.erase(std::next(here.begin(), static_cast<std::ptrdiff_t>(i)));
      const int below = level - 1;
      walker->SpawnLevel = below;
      // The level below may be new: making it may bring wild goblins of its
      // own, who come before the recruit in that level's list.
      const auto [upX, upY] = levelStairs(below, TileStairsUp);
      walker->X = upX;
      walker->Y = upY;
      WildGoblins[below].push_back(std::move(walker));
      return true;
    }

    case RecruitedMoveArrive: {
      std::unique_ptr<Goblin> walker = std::move(here[index]);
      here.erase(std::next(here.begin(), static_cast<std::ptrdiff_t>(i)));
      walker->X = Cave.Width / 2;
      walker->Y = Cave.Height / 2;
      Goblin& arrived = *walker;
      Goblins.push_back(std::move(walker));
      AddMessage(arrived.Name + " arrives at your cave!");
      autoAssignBed(arrived);
      OnGoblinJoined();
      return true;
    }
  }
  return false;
}

void Game::handleRecruitGoblin() {
  Goblin* found = nullptr;
  if (const auto here = WildGoblins.find(CurrentLevel); here != WildGoblins.end()) {
    for (const auto& goblin : here->second) {
      if (goblin != nullptr && goblin->IsWild && goblin->IsAt(Player.X, Player.Y)) {
        found = goblin.get();
        break;
      }
    }
  }
  if (found == nullptr) {
    AddMessage("No wild goblin here");
    return;
  }
  if (Player.Inventory.Food <= 0) {
    AddMessage(found->Name + " wants food! (You have none)");
    return;
  }
  Player.Inventory.Food -= 1;
  found->Recruit();
  AddMessage(found->Name + " accepts your food and joins you!");
  // The recruit is still on its way: this shares out among those at home.
  OnGoblinJoined();
}

}  // namespace tarnwick
