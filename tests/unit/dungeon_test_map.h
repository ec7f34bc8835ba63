// Builds a dungeon level from a drawn map, and puts the player and colony
// goblins on it, so that expedition scenarios read as pictures.
//
//   #  rock      .  stone floor
//   @  the player (on floor)
//   a-z  colony goblins (on floor), in letter order in the game's list
//   A-Z  the same goblins standing inside rock
//
// No random numbers are drawn for the map.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/game.h"
#include "world/dungeon.h"

namespace tarnwick::testing {

inline Dungeon LevelFromMap(const std::vector<std::string>& rows, int level) {
  Dungeon d;
  d.Level = level;
  d.Height = static_cast<int>(rows.size());
  d.Width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  for (const std::string& line : rows) {
    EXPECT_EQ(static_cast<int>(line.size()), d.Width) << "ragged map row";
    std::vector<Tile> row;
    for (const char c : line) {
      const bool rock = c == '#' || (c >= 'A' && c <= 'Z');
      row.push_back(NewTile(rock ? TileWall : TileStone));
    }
    d.Tiles.push_back(std::move(row));
  }
  return d;
}

// Installs the map as dungeon level `level`, sends the player there and
// appends one colony goblin per letter (summoned, not yet orbiting). Gives the
// goblins by letter.
inline std::map<char, Goblin*> PlayOnMap(Game& game, const std::vector<std::string>& rows,
                                         int level = 2) {
  game.Dungeons[level] = LevelFromMap(rows, level);
  game.Location = LocationDungeon;
  game.Mode = ModeDungeon;
  game.CurrentLevel = level;
  std::map<char, std::pair<int, int>> cells;
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    for (int x = 0; x < static_cast<int>(rows[static_cast<std::size_t>(y)].size()); ++x) {
      const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      if (c == '@') {
        game.Player.X = x;
        game.Player.Y = y;
      } else if (std::isalpha(static_cast<unsigned char>(c))) {
        cells[static_cast<char>(std::tolower(c))] = {x, y};
      }
    }
  }
  std::map<char, Goblin*> goblins;
  for (const auto& [letter, cell] : cells) {
    auto goblin = NewGoblin(cell.first, cell.second, std::string(1, letter) + ", the Tested");
    goblin->IsSummoned = true;
    goblins[letter] = goblin.get();
    game.Goblins.push_back(std::move(goblin));
  }
  return goblins;
}

}  // namespace tarnwick::testing
