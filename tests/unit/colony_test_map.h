// Cave maps with plants, for the colony's scenarios. Everything of
// cave_test_map.h, and plants drawn over the ground:
//
//   r  ripe Stone Lichen (stone)       E  the same, the cell a test expects
//   t  thirsty Cave Mushroom (dirt)    T  the same, the cell a test expects
//   p  watered, growing Cave Mushroom (dirt)
//   l  growing Stone Lichen (stone)
//
// Digits are stone spots looked up with Spot(); no random numbers are drawn.
#pragma once

#include <string>
#include <vector>

#include "cave_test_map.h"
#include "world/plant.h"

namespace tarnwick::testing {

inline constexpr std::int64_t kColonyNow = 1'700'000'000;

inline Cave ColonyCaveFromMap(const std::vector<std::string>& rows) {
  std::vector<std::string> ground = rows;
  for (std::string& line : ground) {
    for (char& c : line) {
      if (c == 'r' || c == 'E' || c == 'l') c = '.';
      if (c == 't' || c == 'T' || c == 'p') c = ',';
    }
  }
  Cave cave = CaveFromMap(ground);
  for (int y = 0; y < cave.Height; ++y) {
    for (int x = 0; x < cave.Width; ++x) {
      const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      auto& plant = cave.Tiles[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)].Plant;
      switch (c) {
        case 'r':
        case 'E':
          plant = NewPlant(PlantLichen, kColonyNow);
          plant->GrowthDone = true;
          break;
        case 't':
        case 'T':
          plant = NewPlant(PlantMushroom, kColonyNow);
          break;
        case 'p':
          plant = NewPlant(PlantMushroom, kColonyNow);
          plant->Watered = true;
          break;
        case 'l':
          plant = NewPlant(PlantLichen, kColonyNow);
          break;
        default:
          break;
      }
    }
  }
  return cave;
}

}  // namespace tarnwick::testing
