// One level of the dungeon above the cave: rooms joined by corridors inside
// solid rock, stairs down and up, and the things lying about: items, trinkets,
// fixed lights, enemies, and on their levels the Dragon Shrine and a Goblin
// Well. A level is generated once, on the player's first visit, and kept.
//
// The level answers with values, flags and errors; it never speaks to the
// player. The operations are spread over dungeon_*.cpp by topic.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "world/constants.h"
#include "world/lightcache.h"
#include "world/record.h"
#include "world/result.h"
#include "world/tile.h"
#include "world/weapons.h"

namespace tarnwick {

// A rectangle of floor: columns X..X+W-1, rows Y..Y+H-1.
struct Room {
  int X = 0;
  int Y = 0;
  int W = 0;
  int H = 0;

  // (X + W/2, Y + H/2): where corridors meet the room and enemies wait.
  std::pair<int, int> Center() const { return {X + W / 2, Y + H / 2}; }

  bool operator==(const Room&) const = default;

  TARNWICK_RECORD(Room, TARNWICK_FIELD(X), TARNWICK_FIELD(Y), TARNWICK_FIELD(W), TARNWICK_FIELD(H))
};

// Something lying on a cell. Only items of kind ItemWeapon hold a weapon.
struct Item {
  ItemType Type = ItemSeed;
  int Amount = 0;
  std::optional<::tarnwick::Weapon> Weapon;

  bool operator==(const Item&) const = default;

  TARNWICK_RECORD(Item, TARNWICK_FIELD(Type), TARNWICK_FIELD(Amount), TARNWICK_FIELD(Weapon))
};

struct Trinket {
  TrinketType Type = TrinketPaleBlueShelll;

  bool operator==(const Trinket&) const = default;

  TARNWICK_RECORD(Trinket, TARNWICK_FIELD(Type))
};

// A creature of the level. Enemies are not tied to cells: several may wait on
// the same one.
struct Enemy {
  int X = 0;
  int Y = 0;
  EnemyType Type = EnemyCaveCrab;
  int Fearfulness = 0;        // copied from the kind when placed
  bool IsDefeated = false;    // overcome and gone until the next respawn
  bool WarnedPlayer = false;  // its proximity warning has been heard

  bool operator==(const Enemy&) const = default;

  TARNWICK_RECORD(Enemy, TARNWICK_FIELD(X), TARNWICK_FIELD(Y), TARNWICK_FIELD(Type),
                  TARNWICK_FIELD(Fearfulness), TARNWICK_FIELD(IsDefeated),
                  TARNWICK_FIELD(WarnedPlayer))
};

Item NewItem(ItemType itemType, int amount);
Item NewWeaponItem(const Weapon& weapon);
// An enemy of kind t on (x, y) with its kind's fearfulness.
Enemy NewEnemy(EnemyType t, int x, int y);

template <class T>
using DungeonLayer = std::map<int, std::map<int, T>>;  // row, then column

struct Dungeon {
  int Width = 0;
  int Height = 0;
  int Level = 0;
  // Tiles[y][x]; every position of the grid holds a tile.
  std::vector<std::vector<Tile>> Tiles;
  DungeonLayer<Item> Items;        // at most one item per cell
  DungeonLayer<Trinket> Trinkets;  // at most one trinket per cell
  DungeonLayer<int> LightSources;  // fixed lights: cell -> radius
  std::vector<Room> Rooms;         // in the order they were made
  std::vector<Enemy> Enemies;      // in the order they were placed
  // The Dragon Shrine's cell (level 1 only) and the Goblin Well's; -1 when absent.
  int ShrineX = -1;
  int ShrineY = -1;
  int WellX = -1;
  int WellY = -1;
  // Light levels of the last frame; not saved, rebuilt after loading.
  LightCache lightCache;
  // Stairs found by KnownStairs (down, then up); not saved.
  mutable std::optional<std::pair<int, int>> knownStairs[2];
  int InitialItemCount = 0;  // items lying here when generation ended
  int CollectedItems = 0;    // items taken so far
  // Scales the counts of respawned items; 1.0 unless a test preset sets it.
  double MagnitudeScale = 1.0;

  TARNWICK_RECORD(Dungeon, TARNWICK_FIELD(Width), TARNWICK_FIELD(Height), TARNWICK_FIELD(Level),
                  TARNWICK_FIELD(Tiles), TARNWICK_FIELD(Items), TARNWICK_FIELD(Trinkets),
                  TARNWICK_FIELD(LightSources), TARNWICK_FIELD(Rooms), TARNWICK_FIELD(Enemies),
                  TARNWICK_FIELD(ShrineX), TARNWICK_FIELD(ShrineY), TARNWICK_FIELD(WellX),
                  TARNWICK_FIELD(WellY), TARNWICK_FIELD(InitialItemCount),
                  TARNWICK_FIELD(CollectedItems), TARNWICK_FIELD(MagnitudeScale))

  // --- Grid (dungeon_grid.cpp); x is the column, y the row ---

  // The tile, or nullptr outside the grid.
  Tile* GetTile(int x, int y);
  const Tile* GetTile(int x, int y) const;
  bool IsWalkable(int x, int y) const;
  // The first cell of that ground, rows from the top, each row from the left;
  // the level's centre when there is none.
  std::pair<int, int> FindStairs(TileType stairType) const;
  // The same answer, remembered: walking recruits ask for their level's
  // stairs on every pass. A remembered cell is trusted while it still holds
  // those stairs (a level's stairs never move once it is made).
  std::pair<int, int> KnownStairs(TileType stairType) const;
  // x in 2..Width-3, then y in 2..Height-3. The tile is not looked at.
  std::pair<int, int> getRandomWalkablePosition() const;
  // A copy of a room drawn uniformly; absent on a level without rooms.
  std::optional<Room> pickRandomRoom() const;
  void SetMagnitudeScale(double scale) { MagnitudeScale = scale; }
  // A count scaled by MagnitudeScale; a positive count never drops to 0.
  int scaleInt(int value) const;
  // Forgets every light worked out for the level. Call it after changing the
  // walls or stairs of a level already shown: the light of a level's ground
  // is kept from frame to frame, since play never changes that ground.
  void ReinitializeLightCache();

  // --- Generation (dungeon_layout.cpp, dungeon_contents.cpp, dungeon_shrine.cpp),
  // in the order NewDungeon runs them ---
  void generateRooms();
  void placeStairs();
  void placeItems();
  void placeTrinkets();
  void placeNaturalLight();
  void placeEnemies();
  void placeDragonShrine();
  void spawnShrineRewards(int shrineX, int shrineY);
  void placeGoblinWell();
  void placeGold();
  void placeWeapons();
  void placeGroupItems();

  // --- Queries (dungeon_items.cpp); none checks the grid bounds ---

  Item* GetItem(int x, int y);
  const Item* GetItem(int x, int y) const;
  const Item* PeekItem(int x, int y) const { return GetItem(x, y); }
  Trinket* GetTrinket(int x, int y);
  const Trinket* GetTrinket(int x, int y) const;
  const Trinket* PeekTrinket(int x, int y) const { return GetTrinket(x, y); }
  // Walkable ground other than stairs, holding no item (trinkets may share).
  bool isValidItemPosition(int x, int y) const;
  int CountItems() const;
  // The first enemy still present on the cell, in placement order.
  Enemy* GetEnemyAt(int x, int y);

  // --- Taking things (dungeon_items.cpp) ---

  // The item on the cell, counted in CollectedItems; ErrInvalidCoords off the
  // grid, ErrNoItem on an empty cell.
  Result<Item> TakeItem(int x, int y);
  // The same for trinkets, without counting.
  Result<Trinket> TakeTrinket(int x, int y);

  // --- Placed later by the game (dungeon_contents.cpp, dungeon_respawn.cpp) ---

  void PlaceCompass();
  void PlaceBellowousHorn();
  // Every 400 turns on visited levels.
  void RespawnItems();
  void RespawnEnemies();
  // Once the entrance is sealed, adventurers are gone for good.
  void RemoveAdventurerEnemies();

  // Where an enemy drawn to `room` waits: its centre, or when that is stairs
  // or held by another enemy still standing (the one numbered `skip` aside),
  // the free floor cell of the room nearest to it (by distance, then row,
  // then column); none when the centre is rock or the room has no free cell.
  // So no arrival by the stairs ever lands on an enemy, and each enemy shows.
  std::optional<std::pair<int, int>> EnemyCellIn(const Room& room,
                                                 std::size_t skip = SIZE_MAX) const;

  // Shared by the placement steps: a random cell passing the test, up to 50 draws.
  template <class Test>
  std::optional<std::pair<int, int>> findRandomCell(const Test& test) const;
};

template <class Test>
std::optional<std::pair<int, int>> Dungeon::findRandomCell(const Test& test) const {
  // Placement gives up after 50 tries so that a crowded level never hangs.
  for (int attempt = 0; attempt < 50; ++attempt) {
    const auto [x, y] = getRandomWalkablePosition();
    if (test(x, y)) return std::pair{x, y};
  }
  return std::nullopt;
}

// A fully generated level of that size and number, at magnitude scale 1.0.
Dungeon NewDungeon(int width, int height, int level);
// The same, with a Goblin Well or without one, whatever the level's number
// (every 25th level has one otherwise).
Dungeon NewDungeon(int width, int height, int level, bool hasWell);

}  // namespace tarnwick
