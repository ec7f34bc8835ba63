// The world catalogue: every table has one row per kind, in kind order, with
// the game's texts byte for byte, and the weapon helpers draw and order as the
// game expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "world/constants.h"
#include "world/enemy.h"
#include "world/item.h"
#include "world/plant_data.h"
#include "world/random.h"
#include "world/trinket.h"
#include "world/weapons.h"

namespace tarnwick {
namespace {

// Each table is measured twice: against its count constant and against its last kind plus one. A
// kind added at the end without a matching row or count therefore fails here.
TEST(CatalogueTest, EveryTableHasOneRowPerKind) {
  EXPECT_EQ(PlantData.size(), PlantTypeCount);
  EXPECT_EQ(PlantData.size(), PlantStarMoss + 1);
  EXPECT_EQ(ItemData.size(), ItemTypeCount);
  EXPECT_EQ(ItemData.size(), ItemCommunalPot + 1);
  EXPECT_EQ(TrinketData.size(), TrinketCount);
  EXPECT_EQ(TrinketData.size(), TrinketUnremarkableHillPortrait + 1);
  EXPECT_EQ(EnemyData.size(), EnemyTypeCount);
  EXPECT_EQ(EnemyData.size(), EnemyAdventuringParty + 1);
  EXPECT_EQ(WeaponNames.size(), WeaponTypeCount);
  EXPECT_EQ(WeaponNames.size(), WeaponGlaive + 1);
  for (const EnemyInfo& e : EnemyData) {
    EXPECT_EQ(e.ProximityWarnings.size(), 3u) << e.Name;
  }
  // Trinkets share one rune and differ by name and colour, so the trinket rows below leave the
  // rune out.
  for (const TrinketInfo& t : TrinketData) {
    EXPECT_EQ(t.Rune, U'\u25E6') << t.Name;
  }
}

// Rows picked so that a row shifted by one, or a text retyped, shows up.
TEST(CatalogueTest, PlantRows) {
  // One expected row of the plant table; `kind` is also the index at which that row must stand.
  struct Case {
    PlantType kind;
    const char* name;
    std::int64_t growth;
    TileType tile;
    int harvest;
    bool water;
    char32_t rune;
    int color;
    bool edible;
    int light;
    bool rare;
    double mana;
  };
  const Case cases[] = {
      {PlantMushroom, "Cave Mushroom", 20, TileDirt, 3, true, U'\u0192', 179, true, 0, false, 0},
      {PlantMoss, "Cave Moss", 15, TileStone, 2, false, U'"', 22, false, 0, false, 0.3},
      {PlantWaterLily, "Dark Lily", 30, TileWater, 2, false, U'\u00F2', 99, false, 0, false, 0.4},
      {PlantCaveFern, "Shadow Fern", 25, TileDirt, 1, true, U'\u00FF', 34, false, 0, false, 0.35},
      {PlantCrystalBloom, "Crystal Bloom", 60, TileStone, 3, false, U'\u273F', 51, false, 5, true,
       1.5},
      {PlantStarMoss, "Star Moss", 30, TileStone, 2, false, U'\u203B', 229, false, 4, true, 1.2},
  };
  for (const Case& c : cases) {
    // Looked up by kind, not by position in `cases`, so a row in the wrong place shows the wrong
    // name at once.
    const PlantInfo& p = PlantData[c.kind];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(p.Name, c.name);
    EXPECT_EQ(p.GrowthTime, c.growth);
    EXPECT_EQ(p.RequiredTile, c.tile);
    EXPECT_EQ(p.HarvestAmount, c.harvest);
    EXPECT_EQ(p.WaterNeeded, c.water);
    EXPECT_EQ(p.Rune, c.rune);
    EXPECT_EQ(p.Color, c.color);
    EXPECT_EQ(p.Edible, c.edible);
    EXPECT_EQ(p.LightRadius, c.light);
    EXPECT_EQ(p.IsRare, c.rare);
    EXPECT_DOUBLE_EQ(p.ManaValue, c.mana);
  }
  // Covers the rows not listed above: Crystal Bloom and Star Moss are two of the three, so exactly
  // one other plant may be rare.
  int rare = 0;
  for (const PlantInfo& p : PlantData) rare += p.IsRare ? 1 : 0;
  EXPECT_EQ(rare, 3);
}

// Names are checked against kinds because the two can differ: ItemIrrigationPipe is shown as
// "Geothermal Vent".
TEST(CatalogueTest, ItemRows) {
  struct Case {
    ItemType kind;
    const char* name;
    const char* description;
    char32_t rune;
    int color;
  };
  // Some rows share a rune or a colour: spring and vent are both drawn as U+2248 and differ only
  // in 39 and 208, and the torch has the vent's 208 but another rune. Both columns need checking.
  const Case cases[] = {
      {ItemSeed, "Seeds", "Assorted cave plant seeds", U'%', 136},
      {ItemWaterSpring, "Water Spring", "Install in cave for auto-watering plants", U'\u2248', 39},
      {ItemIrrigationPipe, "Geothermal Vent", "Boosts growth speed of nearby plants", U'\u2248',
       208},
      {ItemTorch, "Torch", "Provides light in dark areas (6 tile radius)", U'\u00A1', 208},
      {ItemFiber, "Plant Fiber", "Tough fibers for binding", U'"', 22},
      {ItemBellowousHorn, "The Bellowous Horn", "Call goblins from the cave to your side", U'J',
       249},
      {ItemChorusBell, "The Chorus Bell",
       "A bell of resonant power \u2014 too vast for one to carry \u2014 expands the sight of all "
       "who journey together",
       U'\u266A', 219},
      {ItemCommunalPot, "The Communal Pot",
       "A pot of communal heritage \u2014 too large for a solitary goblin \u2014 its warmth "
       "staves off the ever-encroaching hunger",
       U'\u03B8', 130},
  };
  for (const Case& c : cases) {
    const ItemInfo& i = ItemData[c.kind];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(i.Name, c.name);
    EXPECT_EQ(i.Description, c.description);
    EXPECT_EQ(i.Rune, c.rune);
    EXPECT_EQ(i.Color, c.color);
  }
}

// The names are texts the player reads, so they are compared in full, articles and punctuation
// included.
TEST(CatalogueTest, TrinketRows) {
  struct Case {
    TrinketType kind;
    const char* name;
    int color;
  };
  const Case cases[] = {
      {TrinketPaleBlueShelll, "a pale blue snail shell", 111},
      {TrinketRobinEgg, "a fragment of a robin's egg", 74},
      {TrinketMissingThingsList, "a list of things that went missing in the autumn", 137},
      {TrinketUnremarkableHillPortrait, "a small portrait of an unremarkable hill", 65},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrinketData[c.kind].Name, c.name);
    EXPECT_EQ(TrinketData[c.kind].Color, c.color) << c.name;
  }
}

// Checks whole rows for a few enemies, then two things the sample would miss: an em dash inside a
// warning, and the scatter rule over the complete table.
TEST(CatalogueTest, EnemyRows) {
  struct Case {
    EnemyType kind;
    const char* name;
    char32_t rune;
    int color, fear, scatter;
    ItemType loot;
    int amount;
    const char* description;
    // The last of the three warnings: a list with one dropped or moved would most likely differ
    // here.
    const char* thirdWarning;
  };
  const Case cases[] = {
      {EnemyCaveCrab, "Cave Crab", U'c', 166, 3, 0, ItemGold, 2,
       "Scuttles sideways. Baffled by the geometry of your party's advance.",
       "The distinct sound of something navigating sideways, just around the corner."},
      {EnemyBlindFish, "Blind Pool-Fish", U')', 51, 3, 0, ItemGold, 2,
       "A large eyeless fish, navigating by pressure-sense. Your pressure, specifically. It has "
       "formed an opinion.",
       "The water in the passage ahead is very still. Unnervingly still."},
      {EnemyDeepLeviathan, "Deep Leviathan", U'L', 33, 9, 0, ItemGold, 8,
       "Something vast, moving through the rock. It should not exist. You should not be here. "
       "Both circumstances are now each other's problem.",
       "The walls flex, slightly. Something vast passes through them, incidentally."},
      {EnemyElvenSparklers, "Elven Sparklers", U'E', 82, 6, 3, ItemRareSeed, 2,
       "Two elven mages on an independent research expedition into what they call the 'deep "
       "mineral substrate.' They are here to collect specimens. They consider goblins a category "
       "of specimen.",
       "Two voices, discussing this location. One is taking measurements. The other is drawing "
       "conclusions."},
      {EnemyAdventuringParty, "The Adventuring Party", U'A', 220, 9, 8, ItemGold, 10,
       "A full mixed party: one stabber, one puncher, two sparklers, and whatever the fifth one "
       "is. They have a cart. They are in a dungeon with a cart. This is not their first cart.",
       "A cart. The sound of a cart on stone, ahead. Someone has brought a cart into a dungeon. "
       "With purpose."},
  };
  for (const Case& c : cases) {
    const EnemyInfo& e = EnemyData[c.kind];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(e.Name, c.name);
    EXPECT_EQ(e.Rune, c.rune);
    EXPECT_EQ(e.Color, c.color);
    EXPECT_EQ(e.Fearfulness, c.fear);
    EXPECT_EQ(e.ScatterCount, c.scatter);
    EXPECT_EQ(e.LootType, c.loot);
    EXPECT_EQ(e.LootAmount, c.amount);
    EXPECT_EQ(e.Description, c.description);
    // Must be an ASSERT: with fewer than three warnings, reading index 2 on the next line would go
    // past the end.
    ASSERT_EQ(e.ProximityWarnings.size(), 3u);
    EXPECT_EQ(e.ProximityWarnings[2], c.thirdWarning);
  }
  // The em dash of the stabber's second warning is one three-byte character.
  EXPECT_EQ(EnemyData[EnemyLoneStabber].ProximityWarnings[1],
            "The sound of equipment shifting \xE2\x80\x94 too much equipment for a casual visit.");
  // Ties scattering to kind order: kinds before EnemyLoneStabber have a ScatterCount of 0 and
  // those from it on have more, such as 3 for the Elven Sparklers and 8 for the party. A new kind
  // has to go on the matching side.
  for (int k = 0; k < EnemyTypeCount; ++k) {
    EXPECT_EQ(EnemyData[k].ScatterCount > 0, k >= EnemyLoneStabber) << EnemyData[k].Name;
  }
}

// Here the index is a position in the rule list, not a kind. The list isn't sorted by level
// either: rule 14 needs level 20 and rule 15 only 8, so sorting it would fail these cases.
TEST(CatalogueTest, SpawnRulesKeepTheirOrder) {
  struct Case {
    int index;
    EnemyType type;
    int minLevel;
    double chance;
  };
  const Case cases[] = {
      {0, EnemyGloomBat, 3, 0.35},           {3, EnemyAquiferWorm, 3, 0.25},
      {4, EnemyCaveCrab, 5, 0.35},           {12, EnemyStoneWalker, 10, 0.25},
      {14, EnemyDeepLeviathan, 20, 0.12},    {15, EnemyLoneStabber, 8, 0.3},
      {19, EnemyAdventuringParty, 22, 0.15},
  };
  for (const Case& c : cases) {
    const EnemySpawnRule& r = EnemySpawnRules[static_cast<std::size_t>(c.index)];
    EXPECT_EQ(r.Type, c.type) << "rule " << c.index;
    EXPECT_EQ(r.MinLevel, c.minLevel) << "rule " << c.index;
    EXPECT_DOUBLE_EQ(r.Chance, c.chance) << "rule " << c.index;
  }
  // A set, because a kind may have more than one rule; what counts is that each kind has at least
  // one, or it could not be drawn from this list.
  std::set<EnemyType> kinds;
  for (const EnemySpawnRule& r : EnemySpawnRules) {
    kinds.insert(r.Type);
    EXPECT_GE(r.MinLevel, EnemyMinLevel);
  }
  EXPECT_EQ(kinds.size(), static_cast<std::size_t>(EnemyTypeCount));
}

// The tables accept any index: below zero or past the last kind they give an empty row, where a
// plain array would be read out of bounds. Callers can look up a bad kind without checking first.
TEST(CatalogueTest, KindWithoutRowReadsAsZeroRow) {
  EXPECT_EQ(PlantData[-1].Name, "");
  EXPECT_EQ(PlantData[PlantTypeCount].Rune, 0u);
  EXPECT_EQ(ItemData[ItemTypeCount].Color, 0);
  EXPECT_EQ(TrinketData[TrinketCount].Name, "");
  EXPECT_EQ(EnemyData[EnemyTypeCount].ProximityWarnings.size(), 0u);
  // With no warnings there is nothing to pick from, and the result must be an empty text, not a
  // remainder by zero or a read past the end.
  EXPECT_EQ(EnemyData[EnemyTypeCount].GetProximityWarning(4, 4), "");
  EXPECT_EQ(WeaponNames[WeaponTypeCount], "");
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ((Weapon{static_cast<WeaponType>(WeaponTypeCount), 3}.GetName()), "");
  EXPECT_EQ((Weapon{WeaponShortSword, 3}.GetName()), "Short Sword");
}

TEST(CatalogueTest, GroupItems) {
  // Being a group item doesn't mean needing several goblins: ItemMycelialDrum and ItemCommunalPot
  // are listed with 1.
  const std::vector<std::pair<ItemType, int>> groups = {{ItemHearthStone, 2},
                                                        {ItemMycelialDrum, 1},
                                                        {ItemChorusBell, 3},
                                                        {ItemResonanceCrystal, 2},
                                                        {ItemCommunalPot, 1}};
  EXPECT_EQ(MinGoblinsRequired.size(), 5);
  // Goes through all kinds, so one wrongly treated as a group item fails too; kinds outside the
  // list must read as 0.
  for (int k = 0; k < ItemTypeCount; ++k) {
    const auto kind = static_cast<ItemType>(k);
    const auto it = std::find_if(groups.begin(), groups.end(),
                                 [kind](const auto& g) { return g.first == kind; });
    const bool isGroup = it != groups.end();
    EXPECT_EQ(IsGroupItem(kind), isGroup) << ItemData[k].Name;
    EXPECT_EQ(MinGoblinsRequired[kind], isGroup ? it->second : 0) << ItemData[k].Name;
  }
}

// The same cell gives the same warning each time. The h values fit 31 * x + 17 * y, and the
// warning is the positive h modulo 3: (2, 3) gives 62 + 51 = 113, and 113 % 3 = 2.
TEST(CatalogueTest, ProximityWarningDependsOnlyOnTheCell) {
  const EnemyInfo& crab = EnemyData[EnemyCaveCrab];
  struct Case {
    int x, y;
    std::size_t warning;
  };
  // The negative cells matter because -31 % 3 is -1 in C++, which is no valid index; taken
  // positive, 31 % 3 gives 1.
  const Case cases[] = {
      {4, 4, 0},    // h = 192
      {2, 3, 2},    // h = 113
      {10, 5, 2},   // h = 395
      {1, 0, 1},    // h = 31
      {-4, -4, 0},  // h = -192, taken positive
      {-1, 0, 1},   // h = -31
  };
  for (const Case& c : cases) {
    EXPECT_EQ(crab.GetProximityWarning(c.x, c.y), crab.ProximityWarnings[c.warning])
        << c.x << "," << c.y;
  }
}

// Replays the generator by hand from the same seed. Drawing the attack before the kind, or drawing
// once more in between, would change the weapons a seed gives.
TEST(WeaponsTest, KindIsDrawnBeforeAttack) {
  for (std::uint64_t seed : {1u, 7u, 42u, 1234u}) {
    rng::Seed(seed);
    const int kind = rng::Intn(WeaponTypeCount);
    const double r = rng::Float64();
    rng::Seed(seed);
    const Weapon w = GenerateRandomWeapon();
    EXPECT_EQ(w.Type, kind) << "seed " << seed;
    // The cube favours low values: r = 0.5 gives 9 * 0.125 = 1.125, cut to 1, so attack 2. As r
    // stays below 1, the highest attack is 8 + 1 = 9.
    EXPECT_EQ(w.Attack, static_cast<int>(9 * r * r * r) + 1) << "seed " << seed;
  }
}

// The fixed seed makes the counts the same on each run, so the limits below can't fail by chance.
TEST(WeaponsTest, AttackStaysInRangeAndWeakWeaponsDominate) {
  rng::Seed(2024);
  std::vector<int> attacks(11, 0);
  std::set<WeaponType> kinds;
  const int draws = 4000;
  for (int i = 0; i < draws; ++i) {
    const Weapon w = GenerateRandomWeapon();
    // These two asserts come before the attack is used as an index; slots 1 to 9 of the eleven are
    // the ones counted.
    ASSERT_GE(w.Attack, 1);
    ASSERT_LE(w.Attack, 9);
    attacks[static_cast<std::size_t>(w.Attack)]++;
    kinds.insert(w.Type);
  }
  EXPECT_EQ(kinds.size(), static_cast<std::size_t>(WeaponTypeCount));
  // About 48 % of attacks are 1 and about 4 % are 9 (the cube of a uniform draw).
  EXPECT_GT(attacks[1], draws * 40 / 100);
  // Attack 1 needs r below the cube root of 1/9, about 0.481, and attack 9 needs r from the cube
  // root of 8/9, about 0.962. That is some 1920 and 150 of 4000 draws, well clear of the limits
  // 1600 and 320.
  EXPECT_LT(attacks[9], draws * 8 / 100);
  EXPECT_GT(attacks[1], attacks[5]);
}

// Keeps the order of the weapons, so it can show how a collection is sorted.
std::vector<int> attacksOf(const std::vector<Weapon>& weapons) {
  std::vector<int> out;
  for (const Weapon& w : weapons) out.push_back(w.Attack);
  return out;
}

// Taking from an empty collection is allowed: it gives no weapon and another empty collection, so
// a caller can loop until nothing comes back.
TEST(WeaponsTest, EmptyCollection) {
  const WeaponsByStrength empty = NewWeaponsByStrength({});
  const auto [strongest, rest] = empty.TakeStrongest();
  EXPECT_FALSE(strongest.has_value());
  EXPECT_TRUE(rest.ToSlice().empty());
  EXPECT_TRUE(empty.ToSlice().empty());
}

// The input 2, 7, 5 must come out as 7, 5, 2 while the caller's vector keeps its order.
TEST(WeaponsTest, StrongestFirstWithoutChangingInputOrReceiver) {
  const std::vector<Weapon> input = {{WeaponKnife, 2}, {WeaponAxe, 7}, {WeaponSpear, 5}};
  const WeaponsByStrength sorted = NewWeaponsByStrength(input);
  EXPECT_EQ(attacksOf(input), (std::vector<int>{2, 7, 5}));
  EXPECT_EQ(attacksOf(sorted.ToSlice()), (std::vector<int>{7, 5, 2}));

  std::vector<Weapon> taken;
  WeaponsByStrength current = sorted;
  for (int i = 0; i < 3; ++i) {
    // A copy from before the take, to compare with the receiver afterwards.
    const WeaponsByStrength before = current;
    auto [strongest, rest] = current.TakeStrongest();
    ASSERT_TRUE(strongest.has_value());
    // Taking hands back a new collection; the receiver keeps every weapon.
    EXPECT_EQ(current.ToSlice(), before.ToSlice());
    taken.push_back(*strongest);
    // Only this assignment moves the loop on; without it each round would take the axe again.
    current = rest;
  }
  EXPECT_EQ(attacksOf(taken), (std::vector<int>{7, 5, 2}));
  // The kind must travel with its attack: 7 belonged to the axe.
  EXPECT_EQ(taken[0].Type, WeaponAxe);
  EXPECT_FALSE(current.TakeStrongest().first.has_value());
  // `current` began as a copy, so emptying it leaves `sorted` with all three weapons.
  EXPECT_EQ(attacksOf(sorted.ToSlice()), (std::vector<int>{7, 5, 2}));
}

}  // namespace
}  // namespace tarnwick
