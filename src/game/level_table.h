// The dungeon's levels by number. Only the level being played (and the one
// just left) is kept whole; every other is packed into the save file's own
// bytes for a level, squeezed, a few kilobytes instead of the hundreds a
// whole level takes, and made whole again when it is looked up. To the rest
// of the game the table is a map of whole levels: finding a level, or going
// over all of them, unpacks what it reaches.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "world/constants.h"

namespace tarnwick {

struct Dungeon;

class LevelTable {
 public:
  using Whole = std::map<int, Dungeon>;
  using key_type = int;
  using mapped_type = Dungeon;
  using value_type = Whole::value_type;
  using iterator = Whole::iterator;
  using const_iterator = Whole::const_iterator;
  // The save codec writes and reads the table as the map of levels it stands for.
  static constexpr bool kSavedAsMap = true;

  LevelTable();
  ~LevelTable();
  LevelTable(LevelTable&&) noexcept;
  LevelTable& operator=(LevelTable&&) noexcept;

  // --- As a map of whole levels ---
  bool contains(int level) const;
  std::size_t count(int level) const { return contains(level) ? 1 : 0; }
  std::size_t size() const { return whole_.size() + packed_.size(); }
  bool empty() const { return size() == 0; }
  // The level made whole, or end().
  iterator find(int level);
  // The level made whole; throws std::out_of_range when there is none.
  Dungeon& at(int level);
  const Dungeon& at(int level) const;
  // The level made whole, a default one added when there is none.
  Dungeon& operator[](int level);
  std::pair<iterator, bool> emplace(int level, Dungeon&& dungeon);
  std::pair<iterator, bool> try_emplace(int level);
  void clear();
  // Going over the table makes every level whole: loading and mending a save
  // do that, play never does (it uses ForEachLevel).
  iterator begin();
  const_iterator begin() const;
  iterator end() { return whole_.end(); }
  const_iterator end() const { return whole_.end(); }
  template <class Pred>
  std::size_t EraseIf(Pred pred);

  // --- Packing ---
  // Packs every whole level but `keep` and `alsoKeep`, which the play may
  // still be holding.
  void PackAllBut(int keep, int alsoKeep);
  bool IsPacked(int level) const { return packed_.contains(level); }
  // Calls fn(level, dungeon) on every level in order; a packed level is made
  // whole for the call and packed again after it.
  template <class Fn>
  void ForEachLevel(Fn&& fn) {
    visitLevels(&fn, [](void* f, int level, Dungeon& dungeon) { Call<Fn>(f, level, dungeon); });
  }
  // Forgets the light worked out for every whole level (a packed one keeps none).
  void ReleaseLight();
  // Where the first stairs of that kind of a packed level are (as
  // Dungeon::FindStairs gives them), without making it whole; nothing for a
  // level that is not packed.
  std::optional<std::pair<int, int>> PackedStairs(int level, TileType stairs) const;

  // For the save codec: fn(level, whole) for a whole level, fn(level, bytes)
  // with the level's saved bytes for a packed one, in the order of levels.
  template <class Fn>
  void ForEachSaved(Fn&& fn) const {
    visitSaved(
        &fn, [](void* f, int level, const Dungeon& whole) { Call<Fn>(f, level, whole); },
        [](void* f, int level, std::string_view bytes) { Call<Fn>(f, level, bytes); });
  }

 private:
  struct Packed {
    std::string squeezed;
    std::pair<int, int> stairsDown{0, 0};
    std::pair<int, int> stairsUp{0, 0};
  };

  // The visits go through plain functions, so that this header needs no
  // whole level.
  template <class Fn, class... A>
  static void Call(void* fn, A&&... args) {
    (*static_cast<std::remove_reference_t<Fn>*>(fn))(std::forward<A>(args)...);
  }
  void visitLevels(void* fn, void (*visit)(void*, int, Dungeon&));
  void visitSaved(void* fn, void (*whole)(void*, int, const Dungeon&),
                  void (*bytes)(void*, int, std::string_view)) const;

  iterator unpack(int level) const;
  void pack(iterator whole);
  static std::string savedBytes(const Packed& packed);

  // Mutable: making a level whole or packing it changes nothing a reader can
  // see of the table.
  mutable Whole whole_;
  mutable std::map<int, Packed> packed_;
};

template <class Pred>
std::size_t LevelTable::EraseIf(Pred pred) {
  begin();
  return std::erase_if(whole_, pred);
}

}  // namespace tarnwick
