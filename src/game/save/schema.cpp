#include "game/save/schema.h"

#include <limits>

namespace tarnwick::codec {

namespace {

// Ids stay well inside int; a table this large is not a save of ours.
constexpr std::uint64_t kMaxTypes = 1u << 16;

bool IsScalar(int id) {
  return id >= KindBool && id <= KindString;
}

}  // namespace

int Schema::Add(TypeDesc desc) {
  types_.push_back(std::move(desc));
  return kFirstDescribedId + static_cast<int>(types_.size()) - 1;
}

bool Schema::Valid(int id) const {
  return IsScalar(id) ||
         (id >= kFirstDescribedId && id < kFirstDescribedId + static_cast<int>(types_.size()));
}

WireKind Schema::KindOf(int id) const {
  if (IsScalar(id)) return static_cast<WireKind>(id);
  return Described(id).kind;
}

std::size_t Schema::MinSize(int id) const {
  if (id == KindFloat) return 8;
  if (IsScalar(id)) return 1;
  return Described(id).minSize;
}

void Schema::Write(ByteWriter& out) const {
  out.Varint(types_.size());
  for (const TypeDesc& t : types_) {
    out.Byte(static_cast<std::uint8_t>(t.kind));
    switch (t.kind) {
      case KindList:
      case KindOptional:
        out.Varint(static_cast<std::uint64_t>(t.elem));
        break;
      case KindMap:
        out.Varint(static_cast<std::uint64_t>(t.elem));
        out.Varint(static_cast<std::uint64_t>(t.value));
        break;
      default:
        out.Text(t.name);
        out.Varint(t.fields.size());
        for (const FieldDesc& f : t.fields) {
          out.Text(f.name);
          out.Varint(static_cast<std::uint64_t>(f.type));
        }
    }
  }
}

Schema Schema::Read(ByteReader& in) {
  Schema s;
  // Every description takes at least two bytes: its kind and one id.
  const std::size_t count = in.Count(2);
  if (count > kMaxTypes) throw DecodeError("too many types in save data");
  auto readId = [&in] {
    const std::uint64_t id = in.Varint();
    if (id > kMaxTypes + kFirstDescribedId) throw DecodeError("bad type reference in save data");
    return static_cast<int>(id);
  };
  s.types_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    TypeDesc t;
    const std::uint8_t kind = in.Byte();
    switch (kind) {
      case KindList:
      case KindOptional:
        t.kind = static_cast<WireKind>(kind);
        t.elem = readId();
        break;
      case KindMap:
        t.kind = KindMap;
        t.elem = readId();
        t.value = readId();
        break;
      case KindRecord: {
        t.kind = KindRecord;
        t.name = in.Text();
        // A field takes at least its name's length byte and its type id.
        const std::size_t fields = in.Count(2);
        if (fields == 0) throw DecodeError("record without fields in save data");
        t.fields.reserve(fields);
        for (std::size_t f = 0; f < fields; ++f) {
          FieldDesc fd;
          fd.name = in.Text();
          fd.type = readId();
          t.fields.push_back(std::move(fd));
        }
        break;
      }
      default:
        throw DecodeError("unknown type kind in save data");
    }
    s.types_.push_back(std::move(t));
  }
  // References may point forward (a record may hold a list of a record
  // described later), so they are checked once the table is complete.
  for (const TypeDesc& t : s.types_) {
    if (t.kind == KindRecord) {
      for (const FieldDesc& f : t.fields) {
        if (!s.Valid(f.type)) throw DecodeError("bad type reference in save data");
      }
    } else if (!s.Valid(t.elem) || (t.kind == KindMap && !s.Valid(t.value))) {
      throw DecodeError("bad type reference in save data");
    }
  }
  s.ComputeMinSizes();
  return s;
}

// A record's smallest value is the sum of its fields' smallest values. Lists,
// maps and optionals take one byte when empty, so only records held directly
// by records are followed; meeting a record again on that path means it holds
// itself, and no finite value of it exists.
void Schema::ComputeMinSizes() {
  enum State { Unseen, Busy, Done };
  std::vector<State> state(types_.size(), Unseen);
  constexpr std::size_t kCap = std::numeric_limits<std::uint32_t>::max();
  // Iterative depth-first walk, so a long chain of records cannot exhaust the stack.
  struct Frame {
    std::size_t index;
    std::size_t field;
    std::size_t sum;
  };
  for (std::size_t root = 0; root < types_.size(); ++root) {
    if (state[root] != Unseen) continue;
    std::vector<Frame> stack{{root, 0, 0}};
    state[root] = Busy;
    while (!stack.empty()) {
      Frame& top = stack.back();
      TypeDesc& t = types_[top.index];
      if (t.kind != KindRecord || top.field == t.fields.size()) {
        t.minSize = t.kind == KindRecord ? top.sum : 1;
        state[top.index] = Done;
        const std::size_t done = t.minSize;
        stack.pop_back();
        if (!stack.empty()) {
          Frame& parent = stack.back();
          parent.sum = std::min(kCap, parent.sum + done);
          ++parent.field;
        }
        continue;
      }
      const int id = t.fields[top.field].type;
      if (IsScalar(id)) {
        top.sum = std::min(kCap, top.sum + MinSize(id));
        ++top.field;
        continue;
      }
      const auto child = static_cast<std::size_t>(id - kFirstDescribedId);
      if (state[child] == Done) {
        top.sum = std::min(kCap, top.sum + types_[child].minSize);
        ++top.field;
      } else if (state[child] == Busy) {
        throw DecodeError("record contains itself in save data");
      } else {
        state[child] = Busy;
        stack.push_back({child, 0, 0});
      }
    }
  }
}

namespace {

void SkipScalar(ByteReader& in, int id) {
  switch (id) {
    case KindBool:
      in.Byte();
      return;
    case KindFloat:
      in.Skip(8);
      return;
    case KindString:
      in.Skip(in.Count(1));
      return;
    default:
      in.Varint();
  }
}

}  // namespace

// Scalars are stepped over in place: a level's tiles are hundreds of
// thousands of small records, and a call per number would dominate.
void Schema::Skip(ByteReader& in, int id, int depth) const {
  if (IsScalar(id)) {
    SkipScalar(in, id);
    return;
  }
  if (depth > kMaxDepth) throw DecodeError("save data nested too deeply");
  auto skip = [&](int part) {
    if (IsScalar(part)) {
      SkipScalar(in, part);
    } else {
      Skip(in, part, depth + 1);
    }
  };
  const TypeDesc& t = Described(id);
  switch (t.kind) {
    case KindList: {
      const std::size_t n = in.Count(MinSize(t.elem));
      for (std::size_t i = 0; i < n; ++i) skip(t.elem);
      return;
    }
    case KindMap: {
      const std::size_t n = in.Count(MinSize(t.elem) + MinSize(t.value));
      for (std::size_t i = 0; i < n; ++i) {
        skip(t.elem);
        skip(t.value);
      }
      return;
    }
    case KindOptional: {
      const std::uint8_t present = in.Byte();
      if (present > 1) throw DecodeError("bad presence flag in save data");
      if (present == 1) skip(t.elem);
      return;
    }
    default:
      for (const FieldDesc& f : t.fields) skip(f.type);
  }
}

}  // namespace tarnwick::codec
