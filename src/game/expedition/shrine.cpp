// The Dragon Shrine on the first level: gold offered there makes the home cave
// larger, four times at most.
#include <string>

#include "game/constants.h"
#include "game/game.h"
#include "world/dungeon.h"

namespace tarnwick {
namespace {

constexpr int GoldPerCaveUpgrade = 25;
// The blessed sizes are fixed: a test preset's small first cave grows to
// the same 45 by 30 as any other.
constexpr int CaveWidthPerUpgrade = 15;
constexpr int CaveHeightPerUpgrade = 10;

}  // namespace

void Game::handleShrineOffering() {
  const Dungeon& level = getDungeon(CurrentLevel);
  if (CurrentLevel != 1) {
    AddMessage("There is no shrine here");
    return;
  }
  if (Player.X != level.ShrineX || Player.Y != level.ShrineY) {
    AddMessage("You must stand on the Dragon Shrine to offer gold");
    return;
  }
  if (CaveUpgrades >= MaxCaveUpgrades) {
    AddMessage("The Dragon has blessed your cave to its maximum size");
    return;
  }
  int& gold = Player.Inventory.Gold;
  if (gold < GoldPerCaveUpgrade) {
    AddMessage("Need " + std::to_string(GoldPerCaveUpgrade) + " gold for offering (have " +
               std::to_string(gold) + ", need " + std::to_string(GoldPerCaveUpgrade - gold) +
               " more)");
    return;
  }

  gold -= GoldPerCaveUpgrade;
  ++CaveUpgrades;
  const int width = CaveWidthBase + CaveWidthPerUpgrade * CaveUpgrades;
  const int height = CaveHeightBase + CaveHeightPerUpgrade * CaveUpgrades;
  Cave = Cave.Expand(width, height);

  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  const int remaining = MaxCaveUpgrades - CaveUpgrades;
  if (remaining > 0) {
    AddMessage("Dragon blessing received! Cave expanded to " + size + " (" +
               std::to_string(remaining) + " more upgrades available)");
  } else {
    AddMessage("Final blessing received! Cave expanded to " + size + " (max size)");
  }
}

void Game::banishAdventurers() {
  AdventurersBanished = true;
  // Levels made from now on lose theirs as they are generated.
  Dungeons.ForEachLevel([](int, Dungeon& level) { level.RemoveAdventurerEnemies(); });
  AddMessage("The dungeon entrance is sealed. No adventurers may pass.");
}

}  // namespace tarnwick
