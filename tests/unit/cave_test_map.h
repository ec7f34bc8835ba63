// Builds a cave from a drawn map so that scenario tests read as pictures.
//
//   #  wall          .  stone        ,  dirt         ~  water
//   <  stairs up     >  stairs down
//   V  vent, S  spring, B  bed, G  glowstone, N  empty nest (all on stone)
//   X  a vent that is also a spot the test looks up
//   1-9  numbered stone spots the test looks up with Spot()
//
// No random numbers are drawn, so a map cave never disturbs a seeded sequence.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "world/cave.h"

namespace tarnwick::testing {

// Puts what `mark` stands for on the cell at (x, y) of a cave whose grid is
// already laid: its ground, and the structure it shows. Marks of bare stone
// ("." "@" digits and the like) change nothing.
inline void MarkCell(Cave& cave, int x, int y, char mark) {
  Tile& tile = cave.Tiles[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
  switch (mark) {
    case '#':
      tile = NewTile(TileWall);
      break;
    case ',':
      tile = NewTile(TileDirt);
      break;
    case '~':
      tile = NewTile(TileWater);
      break;
    case '<':
      tile = NewTile(TileStairsUp);
      break;
    case '>':
      tile = NewTile(TileStairsDown);
      break;
    case 'V':
    case 'X':
      cave.Irrigation[y][x] = true;
      break;
    case 'S':
      cave.WaterSprings[y][x] = true;
      break;
    case 'B':
      cave.GoblinBeds[y][x] = true;
      break;
    case 'G':
      cave.Glowstones[y][x] = true;
      break;
    case 'N':
      cave.GoblinNests[y][x] = GoblinNest{};
      break;
    default:
      break;
  }
}

inline Cave CaveFromMap(const std::vector<std::string>& rows) {
  Cave cave;
  cave.Height = static_cast<int>(rows.size());
  cave.Width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  for (int y = 0; y < cave.Height; ++y) {
    const std::string& line = rows[static_cast<std::size_t>(y)];
    EXPECT_EQ(static_cast<int>(line.size()), cave.Width) << "ragged map row " << y;
    cave.Tiles.emplace_back(line.size(), NewTile(TileStone));
    for (int x = 0; x < static_cast<int>(line.size()); ++x) {
      MarkCell(cave, x, y, line[static_cast<std::size_t>(x)]);
    }
  }
  return cave;
}

struct Cell {
  int x = -1;
  int y = -1;
  bool operator==(const Cell&) const = default;
};

inline Cell Spot(const std::vector<std::string>& rows, char mark) {
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    const auto x = rows[static_cast<std::size_t>(y)].find(mark);
    if (x != std::string::npos) return {static_cast<int>(x), y};
  }
  ADD_FAILURE() << "no spot " << mark << " on the map";
  return {};
}

inline void PrintTo(const Cell& cell, std::ostream* os) {
  *os << "(" << cell.x << ", " << cell.y << ")";
}

}  // namespace tarnwick::testing
