#include "world/plant_data.h"

namespace tarnwick {

const std::vector<PlantInfo>& plantRows() {
  // Name, growth, tile, harvest, water, rune, colour, edible, light, rare, mana.
  static const std::vector<PlantInfo> rows{
      // PlantMushroom
      {"Cave Mushroom", 20, TileDirt, 3, true, 0x0192 /* ƒ */, 179, true, 0, false, 0.0},
      // PlantLichen
      {"Stone Lichen", 40, TileStone, 2, false, 0x002A /* asterisk */, 150, true, 0, false, 0.0},
      // PlantMoss
      {"Cave Moss", 15, TileStone, 2, false, 0x0022 /* quotation mark */, 22, false, 0, false, 0.3},
      // PlantGlowcap
      {"Glowcap", 35, TileDirt, 1, true, 0x2660 /* ♠ */, 226, false, 4, false, 0.5},
      // PlantRootVeg
      {"Deep Root", 50, TileDirt, 5, true, 0x00EF /* ï */, 136, true, 0, false, 0.0},
      // PlantWaterLily
      {"Dark Lily", 30, TileWater, 2, false, 0x00F2 /* ò */, 99, false, 0, false, 0.4},
      // PlantAlgae
      {"Cave Algae", 10, TileWater, 3, false, 0x00F6 /* ö */, 28, true, 0, false, 0.0},
      // PlantCaveFern
      {"Shadow Fern", 25, TileDirt, 1, true, 0x00FF /* ÿ */, 34, false, 0, false, 0.35},
      // PlantCrystalBloom
      {"Crystal Bloom", 60, TileStone, 3, false, 0x273F /* ✿ */, 51, false, 5, true, 1.5},
      // PlantLunarFern
      {"Lunar Fern", 45, TileDirt, 4, true, 0x2663 /* ♣ */, 159, true, 4, true, 0.0},
      // PlantStarMoss
      {"Star Moss", 30, TileStone, 2, false, 0x203B /* ※ */, 229, false, 4, true, 1.2},
  };
  return rows;
}

}  // namespace tarnwick
