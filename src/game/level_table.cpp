// A level is packed as the save codec writes a level into a save file, then
// squeezed: the same bytes a save holds for it, so saving a packed level
// copies them, and what a level keeps is exactly what a save keeps (its
// light is worked out again on arrival, as after loading).
#include "game/level_table.h"

#include <stdexcept>

#include "game/save/decode.h"
#include "game/save/encode.h"
#include "world/dungeon.h"
#include "world/squeeze.h"

namespace tarnwick {
namespace {

// The codec's description of a level, made once: packed bytes are read back
// through it.
struct LevelForm {
  codec::Schema schema;
  int id = 0;
};

const LevelForm& Form() {
  static const LevelForm form = [] {
    codec::Encoder enc;
    const int id = enc.Register<Dungeon>();
    return LevelForm{enc.schema(), id};
  }();
  return form;
}

}  // namespace

LevelTable::LevelTable() = default;
LevelTable::~LevelTable() = default;
LevelTable::LevelTable(LevelTable&&) noexcept = default;
LevelTable& LevelTable::operator=(LevelTable&&) noexcept = default;

bool LevelTable::contains(int level) const {
  return whole_.contains(level) || packed_.contains(level);
}

LevelTable::iterator LevelTable::find(int level) {
  if (auto found = whole_.find(level); found != whole_.end()) return found;
  if (packed_.contains(level)) return unpack(level);
  return whole_.end();
}

Dungeon& LevelTable::at(int level) {
  const iterator found = find(level);
  if (found == whole_.end()) throw std::out_of_range("no such dungeon level");
  return found->second;
}

const Dungeon& LevelTable::at(int level) const {
  return const_cast<LevelTable*>(this)->at(level);
}

Dungeon& LevelTable::operator[](int level) {
  if (const iterator found = find(level); found != whole_.end()) return found->second;
  return whole_[level];
}

std::pair<LevelTable::iterator, bool> LevelTable::emplace(int level, Dungeon&& dungeon) {
  if (const iterator found = find(level); found != whole_.end()) return {found, false};
  return whole_.emplace(level, std::move(dungeon));
}

std::pair<LevelTable::iterator, bool> LevelTable::try_emplace(int level) {
  if (const iterator found = find(level); found != whole_.end()) return {found, false};
  return whole_.try_emplace(level);
}

void LevelTable::clear() {
  whole_.clear();
  packed_.clear();
}

LevelTable::iterator LevelTable::begin() {
  while (!packed_.empty()) unpack(packed_.begin()->first);
  return whole_.begin();
}

LevelTable::const_iterator LevelTable::begin() const {
  return const_cast<LevelTable*>(this)->begin();
}

void LevelTable::ReleaseLight() {
  for (auto& [level, dungeon] : whole_) dungeon.lightCache.Release();
}

void LevelTable::visitLevels(void* fn, void (*visit)(void*, int, Dungeon&)) {
  auto w = whole_.begin();
  auto p = packed_.begin();
  while (w != whole_.end() || p != packed_.end()) {
    if (p == packed_.end() || (w != whole_.end() && w->first < p->first)) {
      visit(fn, w->first, w->second);
      ++w;
      continue;
    }
    const int level = p->first;
    ++p;
    const iterator opened = unpack(level);
    visit(fn, level, opened->second);
    pack(opened);
  }
}

void LevelTable::visitSaved(void* fn, void (*whole)(void*, int, const Dungeon&),
                            void (*bytes)(void*, int, std::string_view)) const {
  auto w = whole_.begin();
  auto p = packed_.begin();
  while (w != whole_.end() || p != packed_.end()) {
    if (p == packed_.end() || (w != whole_.end() && w->first < p->first)) {
      whole(fn, w->first, w->second);
      ++w;
    } else {
      bytes(fn, p->first, savedBytes(p->second));
      ++p;
    }
  }
}

void LevelTable::PackAllBut(int keep, int alsoKeep) {
  for (auto it = whole_.begin(); it != whole_.end();) {
    const auto next = std::next(it);
    if (it->first != keep && it->first != alsoKeep) pack(it);
    it = next;
  }
}

std::optional<std::pair<int, int>> LevelTable::PackedStairs(int level, TileType stairs) const {
  const auto found = packed_.find(level);
  if (found == packed_.end()) return std::nullopt;
  return stairs == TileStairsUp ? found->second.stairsUp : found->second.stairsDown;
}

void LevelTable::pack(iterator whole) {
  const Dungeon& dungeon = whole->second;
  codec::Encoder enc;
  enc.Register<Dungeon>();
  enc.Write(dungeon);
  Packed packed;
  packed.squeezed = Squeeze(enc.out().bytes());
  packed.squeezed.shrink_to_fit();
  packed.stairsDown = dungeon.FindStairs(TileStairsDown);
  packed.stairsUp = dungeon.FindStairs(TileStairsUp);
  packed_.insert_or_assign(whole->first, std::move(packed));
  whole_.erase(whole);
}

std::string LevelTable::savedBytes(const Packed& packed) {
  std::optional<std::string> bytes = Unsqueeze(packed.squeezed);
  // The table squeezed these bytes itself: failing to read them back is a
  // fault of the program, not of any file.
  if (!bytes) throw std::logic_error("a packed dungeon level does not unpack");
  return std::move(*bytes);
}

LevelTable::iterator LevelTable::unpack(int level) const {
  const auto found = packed_.find(level);
  const std::string bytes = savedBytes(found->second);
  Dungeon dungeon;
  try {
    codec::ByteReader in(bytes);
    codec::Decoder dec(Form().schema, in);
    dec.Read(dungeon, Form().id, 0);
  } catch (const codec::DecodeError& e) {
    throw std::logic_error(std::string("a packed dungeon level does not read back: ") + e.what());
  }
  // The light is worked out again on arrival, as after loading a save.
  dungeon.ReinitializeLightCache();
  packed_.erase(found);
  return whole_.insert_or_assign(level, std::move(dungeon)).first;
}

}  // namespace tarnwick
