// The player's belongings: what each pick-up does, what a harvest adds, what
// crafting needs and costs, eating, and how far the carried light reaches.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "entities/constants.h"
#include "entities/player.h"
#include "world/clock.h"
#include "world/random.h"

namespace tarnwick {
namespace {

// Checks the rules of Player and Inventory by acting on a fresh player and reading the inventory
// afterwards. Most tests walk a table of cases and build a new player or inventory for each, so
// nothing carries over from one case to the next. The state they do share is global, the random
// generator and the clock, and the fixture sets both before each test. Seed draws are therefore
// repeatable, and the current time is always kNow.
constexpr std::int64_t kNow = 1'700'000'000;

// GoogleTest runs SetUp and TearDown around each test, and TearDown also runs after a failed
// ASSERT, so the fixed clock is not left behind by a test that stops early.
class InventoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rng::Seed(99);
    clock::SetForTests([] { return kNow; });
  }
  void TearDown() override { clock::SetForTests(nullptr); }
};

TEST_F(InventoryTest, NewPlayerAndInventoryDefaults) {
  const Player p = NewPlayer(12, 7);
  EXPECT_EQ(p.X, 12);
  EXPECT_EQ(p.Y, 7);
  EXPECT_EQ(p.LastAteTime, 0);
  EXPECT_EQ(p.HungerInterval, 300);
  EXPECT_FALSE(p.EquippedWeapon.has_value());
  const Inventory& inv = p.Inventory;
  // Comparing the whole map also rules out extra kinds, even ones stored with a count of 0.
  EXPECT_EQ(inv.Seeds, (std::map<int, int>{{PlantMushroom, 5}, {PlantLichen, 3}, {PlantAlgae, 2}}));
  EXPECT_TRUE(inv.Crops.empty());
  EXPECT_TRUE(inv.Items.empty());
  EXPECT_EQ(inv.Food, 0);
  EXPECT_EQ(inv.Water, 999);
  EXPECT_EQ(inv.Mana, 0);
  EXPECT_EQ(inv.Gold, 0);
  EXPECT_TRUE(inv.HasWaterCan);
  EXPECT_FALSE(inv.HasBetterHoe);
  EXPECT_EQ(inv.LightSource, LightNone);
  EXPECT_FALSE(inv.HasCompass);
  EXPECT_FALSE(inv.HasBellowousHorn);
  EXPECT_TRUE(inv.Weapons.empty());
  EXPECT_EQ(inv.BonusVisionRadius, 0);
}

TEST_F(InventoryTest, GoldGoesToThePurseNotTheItems) {
  Player p = NewPlayer(0, 0);
  p.AddItem(ItemGold, 4);
  p.AddItem(ItemGold, 3);
  EXPECT_EQ(p.Inventory.Gold, 7);
  // Asking for the key is stricter than asking for the count: a gold entry of 0 would fail too.
  EXPECT_FALSE(p.Inventory.Items.contains(ItemGold));
}

TEST_F(InventoryTest, ItemEffects) {
  struct Case {
    ItemType kind;
    bool hoe, compass, horn;
    LightSource light;
  };
  // Each row gives all three flags and the light, so a pick-up that switched on something besides
  // its own effect would fail. Sticks and glowstone are only counted.
  const Case cases[] = {
      {ItemBetterTool, true, false, false, LightNone},
      {ItemCompass, false, true, false, LightNone},
      {ItemBellowousHorn, false, false, true, LightNone},
      {ItemTorch, false, false, false, LightTorch},
      {ItemLantern, false, false, false, LightLantern},
      {ItemSticks, false, false, false, LightNone},
      {ItemGlowstone, false, false, false, LightNone},
  };
  for (const Case& c : cases) {
    Player p = NewPlayer(0, 0);
    const auto seedsBefore = p.Inventory.Seeds;
    p.AddItem(c.kind, 2);
    SCOPED_TRACE(static_cast<int>(c.kind));
    EXPECT_EQ(p.Inventory.ItemCount(c.kind), 2);
    EXPECT_EQ(p.Inventory.HasBetterHoe, c.hoe);
    EXPECT_EQ(p.Inventory.HasCompass, c.compass);
    EXPECT_EQ(p.Inventory.HasBellowousHorn, c.horn);
    EXPECT_EQ(p.Inventory.LightSource, c.light);
    EXPECT_EQ(p.Inventory.Seeds, seedsBefore);
  }
}

TEST_F(InventoryTest, TorchNeverReplacesLantern) {
  struct Case {
    LightSource held;
    ItemType picked;
    LightSource after;
  };
  // All six pairs of held and picked light. The result is the stronger of the two, with the
  // lantern above the torch.
  const Case cases[] = {
      {LightNone, ItemTorch, LightTorch},      {LightTorch, ItemTorch, LightTorch},
      {LightLantern, ItemTorch, LightLantern}, {LightNone, ItemLantern, LightLantern},
      {LightTorch, ItemLantern, LightLantern}, {LightLantern, ItemLantern, LightLantern},
  };
  for (const Case& c : cases) {
    Player p = NewPlayer(0, 0);
    // The held light is set directly because AddItem would count it as well: with a torch held and
    // a torch picked up, the count below would be 2 and not 1.
    p.Inventory.LightSource = c.held;
    p.AddItem(c.picked, 1);
    EXPECT_EQ(p.Inventory.LightSource, c.after) << c.held << " + " << c.picked;
    // The picked light is also counted, to be handed to a goblin later.
    EXPECT_EQ(p.Inventory.ItemCount(c.picked), 1);
  }
}

// Seeds added by one pick-up, by kind.
std::map<int, int> seedGain(const Player& before, const Player& after) {
  // Takes the difference for each kind in the later inventory and leaves out those that did not
  // change. Going from 5 to 10 mushroom seeds gives {PlantMushroom: 5}; a kind not held before
  // counts from 0.
  std::map<int, int> gain;
  for (const auto& [kind, n] : after.Inventory.Seeds) {
    const int d = n - before.Inventory.SeedCount(static_cast<PlantType>(kind));
    if (d != 0) gain[kind] = d;
  }
  return gain;
}

TEST_F(InventoryTest, SeedPickUpsGiveOneKindOfTheirRange) {
  struct Case {
    ItemType bag;
    int lowest, highest;
  };
  const Case cases[] = {{ItemSeed, PlantMushroom, PlantCaveFern},
                        {ItemRareSeed, PlantCrystalBloom, PlantStarMoss}};
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
      const Player before = NewPlayer(0, 0);
      Player p = before;
      p.AddItem(c.bag, 5);
      const auto gain = seedGain(before, p);
      // This has to be an ASSERT, since the lines below read gain.begin(), which must not be
      // dereferenced on an empty map.
      ASSERT_EQ(gain.size(), 1u) << "all seeds of one pick-up are of one kind";
      EXPECT_EQ(gain.begin()->second, 5);
      EXPECT_GE(gain.begin()->first, c.lowest);
      EXPECT_LE(gain.begin()->first, c.highest);
      EXPECT_EQ(p.Inventory.ItemCount(c.bag), 5);
      seen.insert(gain.begin()->first);
    }
    // Every kind seen lies within the bounds checked above, so as many different kinds as the
    // range is long means that each came up at least once in the 200 pick-ups. The fixed seed
    // gives the same draws on every run.
    EXPECT_EQ(static_cast<int>(seen.size()), c.highest - c.lowest + 1) << c.bag;
  }
}

TEST_F(InventoryTest, SeedKindIsOneDrawFromTheGenerator) {
  // Seeding with 5 twice rewinds the generator, so AddItem has to get the same first number as the
  // draw made here. This pins the range of 8 and the use of the number as the kind itself, and it
  // breaks if anything draws between the second seeding and the pick.
  rng::Seed(5);
  const int expected = rng::Intn(8);
  rng::Seed(5);
  Player p = NewPlayer(0, 0);
  // Without this the starting seeds would still be in the map, and the comparison expects the new
  // kind alone.
  p.Inventory.Seeds.clear();
  p.AddItem(ItemSeed, 3);
  EXPECT_EQ(p.Inventory.Seeds, (std::map<int, int>{{expected, 3}}));
}

TEST_F(InventoryTest, AddCropGivesFoodAndMana) {
  struct Case {
    PlantType kind;
    int amount;
    bool nearVent;
    int food;
    double mana;
  };
  // A crop gives either food or mana. Glowcap yields 0.5 mana each and crystal bloom 1.5, so three
  // blooms give 4.5. A vent multiplies mana by 1.5, to 6.75, but leaves food and the crop count as
  // they are.
  const Case cases[] = {
      {PlantMushroom, 3, false, 3, 0},       {PlantMushroom, 3, true, 3, 0},
      {PlantGlowcap, 2, false, 0, 1.0},      {PlantCrystalBloom, 3, false, 0, 4.5},
      {PlantCrystalBloom, 3, true, 0, 6.75}, {PlantLunarFern, 4, true, 4, 0},
  };
  for (const Case& c : cases) {
    Player p = NewPlayer(0, 0);
    p.AddCrop(c.kind, c.amount, c.nearVent);
    SCOPED_TRACE(static_cast<int>(c.kind));
    EXPECT_EQ(p.Inventory.CropCount(c.kind), c.amount);
    EXPECT_EQ(p.Inventory.Food, c.food);
    EXPECT_DOUBLE_EQ(p.Inventory.Mana, c.mana);
  }
}

TEST_F(InventoryTest, CraftingChecksAndCosts) {
  struct Case {
    int sticks, twigs, fiber;
    bool bed, nest;
  };
  // A bed takes 8 sticks, 10 twigs and 6 fiber, a nest 3, 5 and 2. The rows sit exactly on these
  // limits or one below in a single material, so each check is tested by itself.
  const Case cases[] = {
      {8, 10, 6, true, true},  {8, 10, 5, false, true}, {7, 10, 6, false, true},
      {8, 9, 6, false, true},  {3, 5, 2, false, true},  {2, 5, 2, false, false},
      {3, 4, 2, false, false}, {3, 5, 1, false, false}, {20, 20, 20, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sticks << "/" << c.twigs << "/" << c.fiber);
    Player p = NewPlayer(0, 0);
    p.AddItem(ItemSticks, c.sticks);
    p.AddItem(ItemTwigs, c.twigs);
    p.AddItem(ItemFiber, c.fiber);
    EXPECT_EQ(p.CanCraftBed(), c.bed);
    EXPECT_EQ(p.CanCraftNest(), c.nest);

    // Bed and nest are crafted on separate copies, so paying for one cannot make the other fail.
    Player bed = p;
    EXPECT_EQ(bed.CraftBed(), c.bed);
    // A refused craft must cost nothing, hence the zeros. With 8/10/6 the bed leaves 0/0/0, and
    // the nest, on its own copy, 5/5/4.
    const int bedCost[] = {c.bed ? 8 : 0, c.bed ? 10 : 0, c.bed ? 6 : 0};
    EXPECT_EQ(bed.Inventory.ItemCount(ItemSticks), c.sticks - bedCost[0]);
    EXPECT_EQ(bed.Inventory.ItemCount(ItemTwigs), c.twigs - bedCost[1]);
    EXPECT_EQ(bed.Inventory.ItemCount(ItemFiber), c.fiber - bedCost[2]);

    Player nest = p;
    EXPECT_EQ(nest.CraftNest(), c.nest);
    const int nestCost[] = {c.nest ? 3 : 0, c.nest ? 5 : 0, c.nest ? 2 : 0};
    EXPECT_EQ(nest.Inventory.ItemCount(ItemSticks), c.sticks - nestCost[0]);
    EXPECT_EQ(nest.Inventory.ItemCount(ItemTwigs), c.twigs - nestCost[1]);
    EXPECT_EQ(nest.Inventory.ItemCount(ItemFiber), c.fiber - nestCost[2]);
  }
}

TEST_F(InventoryTest, EatNeedsFood) {
  Player p = NewPlayer(0, 0);
  // A value other than the default 0 shows that a refused meal leaves the time alone and does not
  // reset it.
  p.LastAteTime = 100;
  EXPECT_FALSE(p.Eat(clock::Now()));
  EXPECT_EQ(p.LastAteTime, 100);
  EXPECT_EQ(p.Inventory.Food, 0);

  // Two algae give two food, and one meal takes one of them.
  p.AddCrop(PlantAlgae, 2, false);
  EXPECT_TRUE(p.Eat(clock::Now()));
  EXPECT_EQ(p.LastAteTime, kNow);
  EXPECT_EQ(p.Inventory.Food, 1);
}

TEST_F(InventoryTest, RemoveSeedRefusesWhenNoneLeft) {
  Player p = NewPlayer(0, 0);
  EXPECT_TRUE(p.RemoveSeed(PlantAlgae));
  EXPECT_TRUE(p.RemoveSeed(PlantAlgae));
  EXPECT_FALSE(p.RemoveSeed(PlantAlgae));
  EXPECT_EQ(p.Inventory.SeedCount(PlantAlgae), 0);
  // Removing a kind the player never had must not leave a zero entry in the map, which this
  // comparison would notice.
  const auto before = p.Inventory.Seeds;
  EXPECT_FALSE(p.RemoveSeed(PlantStarMoss));
  EXPECT_EQ(p.Inventory.Seeds, before);
}

TEST_F(InventoryTest, LightRadius) {
  struct Case {
    LightSource light;
    int bonus, radius;
  };
  // The bonus is added to the radius of the light, 5 with none, 6 with a torch and 8 with a
  // lantern, so a lantern with bonus 2 reaches 10.
  const Case cases[] = {
      {LightNone, 0, 5}, {LightTorch, 0, 6}, {LightLantern, 0, 8},
      {LightNone, 2, 7}, {LightTorch, 2, 8}, {LightLantern, 2, 10},
  };
  for (const Case& c : cases) {
    Inventory inv = NewInventory();
    inv.LightSource = c.light;
    inv.BonusVisionRadius = c.bonus;
    EXPECT_EQ(inv.GetLightRadius(), c.radius) << c.light << " + " << c.bonus;
  }
}

TEST_F(InventoryTest, HungerReturnsOnceAMealHasRunOut) {
  Player p = NewPlayer(0, 0);
  p.LastAteTime = kNow;
  // The limit is strict: exactly one interval after the meal the player is still fed, and one
  // second later is hungry.
  EXPECT_FALSE(p.NeedsFood(kNow + DefaultHungerInterval));
  EXPECT_TRUE(p.NeedsFood(kNow + DefaultHungerInterval + 1));
}

TEST_F(InventoryTest, MoveAddsTheStep) {
  Player p = NewPlayer(5, 5);
  // The arguments are offsets, not a target: (5, 5) becomes (4, 5) and then (4, 7). Move is given
  // no map, so it cannot check for walls.
  p.Move(-1, 0);
  p.Move(0, 2);
  EXPECT_EQ(p.X, 4);
  EXPECT_EQ(p.Y, 7);
}

}  // namespace
}  // namespace tarnwick
