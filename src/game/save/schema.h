// The type descriptions at the head of a save file. Every list, map, optional
// and record type is described once, with record and field names, before the
// values; scalars have fixed ids. The reader validates the whole table before
// any value is read: each type reference points at a described type, no
// record is empty, and no record contains itself without a list or optional
// in between (such a record could never end).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/save/wire.h"

namespace tarnwick::codec {

enum WireKind : int {
  KindBool = 1,
  KindInt = 2,       // zigzag varint: signed integers and enumerations
  KindUint = 3,      // varint: unsigned integers and glyphs
  KindFloat = 4,     // eight bytes, little end first
  KindString = 5,    // varint length, then the bytes
  KindList = 6,      // varint count, then the elements
  KindMap = 7,       // varint count, then key and value pairs
  KindOptional = 8,  // one byte 0 or 1, then the value when 1
  KindRecord = 9,    // the described fields' values, in described order
};

// Ids below this are the scalar kinds themselves; described types follow.
inline constexpr int kFirstDescribedId = 16;

// Deeper nesting than this is taken as a damaged or hostile file.
inline constexpr int kMaxDepth = 64;

struct FieldDesc {
  std::string name;
  int type = 0;
};

struct TypeDesc {
  WireKind kind = KindRecord;
  int elem = 0;      // list and optional: the element; map: the key
  int value = 0;     // map: the value
  std::string name;  // record only
  std::vector<FieldDesc> fields;
  std::size_t minSize = 1;  // fewest bytes one value of this type can take
};

class Schema {
 public:
  // Reads and validates the type table; throws DecodeError.
  static Schema Read(ByteReader& in);
  void Write(ByteWriter& out) const;

  // Adds a described type and gives its id (encoder side).
  int Add(TypeDesc desc);
  TypeDesc& At(int id) { return types_[static_cast<std::size_t>(id - kFirstDescribedId)]; }

  WireKind KindOf(int id) const;
  // The description of a list, map, optional or record id.
  const TypeDesc& Described(int id) const {
    return types_[static_cast<std::size_t>(id - kFirstDescribedId)];
  }
  std::size_t MinSize(int id) const;
  std::size_t TypeCount() const { return types_.size(); }

  // Steps over one value of the given type, as for a field this reader
  // does not know.
  void Skip(ByteReader& in, int id, int depth) const;

 private:
  bool Valid(int id) const;
  void ComputeMinSizes();

  std::vector<TypeDesc> types_;
};

}  // namespace tarnwick::codec
