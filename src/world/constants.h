// The fixed vocabulary of the world: the kinds of ground, plants, items,
// weapons, trinkets and enemies, and the tuning numbers that shape a level.
// Every kind is a small integer from 0 without gaps, so the catalogue tables
// can be indexed by it and a save file stores it as a plain number.
#pragma once

namespace tarnwick {

enum TileType : int {
  TileStone = 0,  // bare stone floor, "rock" when terraforming
  TileDirt = 1,
  TileWater = 2,  // walkable
  TileWall = 3,   // never walkable, blocks sight
  TileStairsUp = 4,
  TileStairsDown = 5,
};

enum PlantType : int {
  PlantMushroom = 0,
  PlantLichen = 1,
  PlantMoss = 2,
  PlantGlowcap = 3,
  PlantRootVeg = 4,
  PlantWaterLily = 5,
  PlantAlgae = 6,
  PlantCaveFern = 7,
  PlantCrystalBloom = 8,
  PlantLunarFern = 9,
  PlantStarMoss = 10,
};

enum ItemType : int {
  ItemSeed = 0,
  ItemFertilizer = 1,
  ItemBetterTool = 2,
  ItemGoblinEgg = 3,
  ItemRareSeed = 4,
  ItemGlowstone = 5,
  ItemWaterSpring = 6,
  ItemIrrigationPipe = 7,  // the Geothermal Vent
  ItemTorch = 8,
  ItemLantern = 9,
  ItemSticks = 10,
  ItemTwigs = 11,
  ItemFiber = 12,
  ItemGold = 13,
  ItemCompass = 14,
  ItemWeapon = 15,
  ItemBellowousHorn = 16,
  ItemHearthStone = 17,
  ItemMycelialDrum = 18,
  ItemChorusBell = 19,
  ItemResonanceCrystal = 20,
  ItemCommunalPot = 21,
};

enum WeaponType : int {
  WeaponDagger = 0,
  WeaponKnife = 1,
  WeaponSword = 2,
  WeaponShortSword = 3,
  WeaponSpear = 4,
  WeaponAxe = 5,
  WeaponHandAxe = 6,
  WeaponGlaive = 7,
};

enum TrinketType : int {
  TrinketPaleBlueShelll = 0,
  TrinketCopperBeetle = 1,
  TrinketSmoothPebble = 2,
  TrinketShedSnakeskin = 3,
  TrinketBarkFace = 4,
  TrinketDriedMoth = 5,
  TrinketSeedPod = 6,
  TrinketWhiteFur = 7,
  TrinketOldBone = 8,
  TrinketBirdSkull = 9,
  TrinketWaspNest = 10,
  TrinketHagStone = 11,
  TrinketRightAngleTwig = 12,
  TrinketDriedMushroom = 13,
  TrinketRobinEgg = 14,
  TrinketSealedPineCone = 15,
  TrinketAmber = 16,
  TrinketOvalStone = 17,
  TrinketDriedFrog = 18,
  TrinketBlackFeather = 19,
  TrinketUnknownTooth = 20,
  TrinketIronOre = 21,
  TrinketFossilizedCoral = 22,
  TrinketMismatchedButtons = 23,
  TrinketTarnishedSpoon = 24,
  TrinketFloodTablet = 25,
  TrinketWrongSongDisc = 26,
  TrinketSoundsScroll = 27,
  TrinketDoorDrawing = 28,
  TrinketSealedJar = 29,
  TrinketLetterToNoOne = 30,
  TrinketMissingThingsList = 31,
  TrinketUnremarkableHillPortrait = 32,
};

enum EnemyType : int {
  EnemyCaveCrab = 0,
  EnemyGloomBat = 1,
  EnemyStoneWalker = 2,
  EnemyPaleMoth = 3,
  EnemyAquiferWorm = 4,
  EnemyDustBeetle = 5,
  EnemyBlindFish = 6,
  EnemyCaveFox = 7,
  EnemyTunnelRat = 8,
  EnemySporeCloud = 9,
  EnemyStoneMillipede = 10,
  EnemyShriekingFungus = 11,
  EnemyAncientSalamander = 12,
  EnemyHollowStag = 13,
  EnemyDeepLeviathan = 14,
  // The adventurers: they scatter a party too weak to face them.
  EnemyLoneStabber = 15,
  EnemyElvenSparklers = 16,
  EnemyOrcishPunchers = 17,
  EnemyDwarvenExpedition = 18,
  EnemyAdventuringParty = 19,
};

// Number of kinds of each enumeration, for sizing tables and drawing kinds.
inline constexpr int PlantTypeCount = 11;
inline constexpr int ItemTypeCount = 22;
inline constexpr int WeaponTypeCount = 8;
inline constexpr int EnemyTypeCount = 20;

// Random trinket kinds are drawn in 0..TrinketCount-1.
inline constexpr int TrinketCount = 33;

// A geothermal vent reaches cells at most this many columns and rows away.
inline constexpr int VentEffectRadius = 2;

// A level has DungeonMinRooms + 0..DungeonMaxRoomsExtra-1 rooms.
inline constexpr int DungeonMinRooms = 8;
inline constexpr int DungeonMaxRoomsExtra = 7;
// Room width is DungeonRoomMinWidth + 0..DungeonRoomWidthRange-1, height alike.
inline constexpr int DungeonRoomMinWidth = 6;
inline constexpr int DungeonRoomWidthRange = 12;
inline constexpr int DungeonRoomMinHeight = 5;
inline constexpr int DungeonRoomHeightRange = 10;

// A new level holds DungeonItemMinCount + 0..DungeonItemCountRange-1 ordinary items.
inline constexpr int DungeonItemMinCount = 5;
inline constexpr int DungeonItemCountRange = 8;
// One respawn scatters DungeonRespawnMinCount + 0..DungeonRespawnCountRange-1 items.
inline constexpr int DungeonRespawnMinCount = 3;
inline constexpr int DungeonRespawnCountRange = 5;

// Group items, too heavy for one goblin, lie only on this level and beyond.
inline constexpr int MinGroupItemLevel = 5;

inline constexpr int TrinketSpawnMin = 1;
inline constexpr int TrinketSpawnMax = 3;

// The first levels are safe: enemies appear from this level upwards.
inline constexpr int EnemyMinLevel = 3;

}  // namespace tarnwick
