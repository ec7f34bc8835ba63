/*
 * Supplies the item catalogue and the short list of items that need several goblins to carry.
 * Descriptions and looks are read by position through ItemData, while the goblin counts are in a
 * map keyed by kind, so only the group items need an entry. Both tables are static locals filled
 * on first use, and IsGroupItem and the other lookups all go back to that one map.
 */
#include "world/item.h"

namespace tarnwick {

// Rows must stand in the order of the kinds' numbers, since ItemData finds them by position. Water
// Spring and Geothermal Vent share the rune 0x2248, so on the ground only their colours, 39 and
// 208, tell them apart.
const std::vector<ItemInfo>& itemRows() {
  // The first thirteen kinds are the ordinary finds of a dungeon level.
  static const std::vector<ItemInfo> rows{
      // ItemSeed
      {"Seeds", "Assorted cave plant seeds", 0x0025 /* % */, 136},
      // ItemFertilizer
      {"Fertilizer", "Speeds up plant growth", 0x0026 /* & */, 94},
      // ItemBetterTool
      {"Better Hoe", "Till soil faster", 0x002F /* / */, 243},
      // ItemGoblinEgg
      {"Goblin Egg", "May hatch into a helper goblin", 0x006F /* o */, 46},
      // ItemRareSeed
      {"Rare Seed", "A mysterious glowing seed", 0x002A /* asterisk */, 226},
      // ItemGlowstone
      {"Glowstone", "Provides light in the cave", 0x002B /* + */, 11},
      // ItemWaterSpring
      {"Water Spring", "Install in cave for auto-watering plants", 0x2248 /* ≈ */, 39},
      // ItemIrrigationPipe
      {"Geothermal Vent", "Boosts growth speed of nearby plants", 0x2248 /* ≈ */, 208},
      // ItemTorch
      {"Torch", "Provides light in dark areas (6 tile radius)", 0x00A1 /* ¡ */, 208},
      // ItemLantern
      {"Lantern", "Brighter light source (8 tile radius)", 0x263C /* ☼ */, 226},
      // ItemSticks
      {"Sticks", "Sturdy branches for building", 0x007C /* vertical line */, 94},
      // ItemTwigs
      {"Twigs", "Small branches for weaving", 0x00EF /* ï */, 136},
      // ItemFiber
      {"Plant Fiber", "Tough fibers for binding", 0x0022 /* quotation mark */, 22},
      // ItemGold
      {"Gold", "Precious metal coins", 0x0024 /* $ */, 226},
      // ItemCompass
      {"Compass", "Reveals stairs on every dungeon level", 0x25C6 /* ◆ */, 51},
      // ItemWeapon
      {"Weapon", "A weapon for combat", 0x2020 /* † */, 255},
      // ItemBellowousHorn
      {"The Bellowous Horn", "Call goblins from the cave to your side", 0x004A /* J */, 249},
      // ItemHearthStone
      {"The Hearthstone",
       "A communal warmstone — too heavy for one goblin — grants enduring vigour to all goblin kin",
       0x2668 /* ♨ */, 202},
      // ItemMycelialDrum
      {"The Mycelial Drum",
       "A drum of living mycelium — too unwieldy for a solitary bearer — hastens the growth of all "
       "cave plants",
       0x03A9 /* Ω */, 64},
      // ItemChorusBell
      {"The Chorus Bell",
       "A bell of resonant power — too vast for one to carry — expands the sight of all who "
       "journey together",
       0x266A /* ♪ */, 219},
      // ItemResonanceCrystal
      {"The Resonance Crystal",
       "A deep-earth crystal — too large for solitary hands — it leaks mana into the world, season "
       "by season",
       0x25C8 /* ◈ */, 81},
      // ItemCommunalPot
      {"The Communal Pot",
       "A pot of communal heritage — too large for a solitary goblin — its warmth staves off the "
       "ever-encroaching hunger",
       0x03B8 /* θ */, 130},
  };
  return rows;
}

// This map alone decides what counts as a group item. A kind added here changes operator[],
// contains, size and IsGroupItem together, with no second list to update.
const std::map<ItemType, int>& GroupItemTable::Rows() const {
  static const std::map<ItemType, int> rows{
      {ItemHearthStone, 2},      {ItemMycelialDrum, 1}, {ItemChorusBell, 3},
      {ItemResonanceCrystal, 2}, {ItemCommunalPot, 1},
  };
  return rows;
}

// Uses find because the map is const, and its own operator[] would insert missing keys.
// ItemChorusBell gives 3, ItemGold gives 0.
int GroupItemTable::operator[](int itemType) const {
  const auto& rows = Rows();
  const auto it = rows.find(static_cast<ItemType>(itemType));
  return it == rows.end() ? 0 : it->second;
}

// Takes a plain int, like KindTable, and casts it to the key type; a number that matches no key is
// simply not found.
bool GroupItemTable::contains(int itemType) const {
  return Rows().contains(static_cast<ItemType>(itemType));
}

int GroupItemTable::size() const {
  return static_cast<int>(Rows().size());
}

bool IsGroupItem(ItemType t) {
  return MinGoblinsRequired.contains(t);
}

}  // namespace tarnwick
