// Reads any saved record from the described types at the head of the file.
// Fields are matched by name: a field the file has but the record lacks, or
// one whose described type cannot fill the record's field, is skipped; a field
// the file lacks keeps the value the record was built with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/save/schema.h"
#include "game/save/traits.h"
#include "game/save/wire.h"

namespace tarnwick::codec {

// The integer type a number is range-checked against before it is stored.
template <class T>
struct StoredAs {
  using type = T;
};
template <class T>
requires std::is_enum_v<T>
struct StoredAs<T> {
  using type = std::underlying_type_t<T>;
};
template <>
struct StoredAs<char32_t> {
  using type = std::uint32_t;
};

// Which fields of which records the file held, for callers that must tell
// "saved as empty" from "not in the file at all".
class FoundFields {
 public:
  template <SavedRecord T>
  bool Has(std::string_view field) const {
    for (const auto& [tag, name] : found_) {
      if (tag == TagOf<T>() && name == field) return true;
    }
    return false;
  }
  void Add(const void* tag, const std::string& name) { found_.emplace_back(tag, name); }

 private:
  std::vector<std::pair<const void*, std::string>> found_;
};

class Decoder {
 public:
  // Memory the decoded values may take, as a multiple of the file's size. A
  // real save takes about twenty times its size (a tile of a few bytes on
  // disk is a record with room for a plant in memory); a forged one whose
  // records leave most fields to their defaults could ask for far more.
  static constexpr std::size_t kMemoryPerByte = 64;
  static constexpr std::size_t kMemoryFloor = std::size_t{1} << 20;

  Decoder(const Schema& schema, ByteReader& in, FoundFields* found = nullptr)
      : schema_(schema),
        in_(in),
        plans_(schema.TypeCount()),
        found_(found),
        budget_(in.Remaining() * kMemoryPerByte + kMemoryFloor) {}

  // Whether a value described as `id` can fill a T. Follows the C++ type,
  // not the file's, so it ends even on a hostile type table.
  template <class T>
  bool Compatible(int id) const {
    const WireKind kind = schema_.KindOf(id);
    constexpr WireKind want = KindFor<T>();
    if constexpr (want == KindInt || want == KindUint) {
      return kind == KindInt || kind == KindUint;
    } else if constexpr (want == KindList || want == KindOptional) {
      return kind == want && Compatible<ElementOfT<T>>(schema_.Described(id).elem);
    } else if constexpr (want == KindMap) {
      // Regression: the description was read before the kind was checked,
      // indexing the table with a scalar's id when a map field was forged as one.
      if (kind != KindMap) return false;
      const TypeDesc& t = schema_.Described(id);
      return Compatible<typename T::key_type>(t.elem) &&
             Compatible<typename T::mapped_type>(t.value);
    } else {
      return kind == want;
    }
  }

  // Reads a value described as `id` into `out`; Compatible<T>(id) must hold.
  template <class T>
  void Read(T& out, int id, int depth) {
    constexpr WireKind kind = KindFor<T>();
    if constexpr (kind == KindBool) {
      out = ReadFlag();
    } else if constexpr (kind == KindInt || kind == KindUint) {
      ReadNumber(out, id);
    } else if constexpr (kind == KindFloat) {
      out = static_cast<T>(in_.Float());
    } else if constexpr (kind == KindString) {
      out = in_.Text();
      Charge(out.size());
    } else {
      if (depth > kMaxDepth) throw DecodeError("save data nested too deeply");
      if constexpr (kind == KindList) {
        ReadList(out, schema_.Described(id).elem, depth);
      } else if constexpr (kind == KindMap) {
        ReadMap(out, schema_.Described(id), depth);
      } else if constexpr (kind == KindOptional) {
        ReadOptional(out, schema_.Described(id).elem, depth);
      } else {
        ReadRecord(out, id, depth);
      }
    }
  }

 private:
  using FieldFn = void (*)(Decoder&, void* record, int type, int depth);
  struct FieldPlan {
    FieldFn fn = nullptr;  // null: skip the field
    int type = 0;
  };
  struct Plan {
    const void* tag = nullptr;
    std::vector<FieldPlan> fields;
  };

  void Charge(std::size_t bytes) {
    if (bytes > budget_) throw DecodeError("save data would take too much memory");
    budget_ -= bytes;
  }

  bool ReadFlag() {
    const std::uint8_t b = in_.Byte();
    if (b > 1) throw DecodeError("bad flag in save data");
    return b == 1;
  }

  template <class T>
  void ReadNumber(T& out, int id) {
    using U = typename StoredAs<T>::type;
    if (schema_.KindOf(id) == KindInt) {
      const std::int64_t v = in_.Signed();
      if (!std::in_range<U>(v)) throw DecodeError("number out of range in save data");
      out = static_cast<T>(static_cast<U>(v));
    } else {
      const std::uint64_t v = in_.Varint();
      if (!std::in_range<U>(v)) throw DecodeError("number out of range in save data");
      out = static_cast<T>(static_cast<U>(v));
    }
  }

  template <class T>
  void ReadList(T& out, int elem, int depth) {
    using E = typename T::value_type;
    const std::size_t n = in_.Count(schema_.MinSize(elem));
    Charge(n * sizeof(E));
    out.clear();
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      if constexpr (std::is_same_v<E, bool>) {
        bool b = false;
        Read(b, elem, depth + 1);
        out.push_back(b);
      } else {
        out.emplace_back();
        Read(out.back(), elem, depth + 1);
      }
    }
  }

  template <class T>
  void ReadMap(T& out, const TypeDesc& t, int depth) {
    const std::size_t n = in_.Count(schema_.MinSize(t.elem) + schema_.MinSize(t.value));
    // A tree node holds the pair and a few pointers.
    Charge(n * (sizeof(typename T::value_type) + 4 * sizeof(void*)));
    out.clear();
    for (std::size_t i = 0; i < n; ++i) {
      typename T::key_type key{};
      Read(key, t.elem, depth + 1);
      auto [slot, fresh] = out.try_emplace(std::move(key));
      if (!fresh) throw DecodeError("repeated key in save data");
      Read(slot->second, t.value, depth + 1);
    }
  }

  template <class T>
  void ReadOptional(T& out, int elem, int depth) {
    using E = ElementOfT<T>;
    if (!ReadFlag()) {
      out.reset();
      return;
    }
    if constexpr (IsUniquePtr<T>::value) {
      Charge(sizeof(E));
      out = std::make_unique<E>();
    } else {
      // A boxed value lives on the heap like a pointer's, and counts the same.
      if constexpr (!IsOptionalInline<T>) Charge(sizeof(E));
      out.emplace();
    }
    Read(*out, elem, depth + 1);
  }

  template <class T>
  void ReadRecord(T& out, int id, int depth) {
    // Copied by index: the plan table may grow while nested records are read.
    const std::size_t plan = PlanFor<T>(id);
    const std::size_t count = PlanAt(id, plan).fields.size();
    for (std::size_t i = 0; i < count; ++i) {
      const FieldPlan f = PlanAt(id, plan).fields[i];
      if (f.fn != nullptr) {
        f.fn(*this, &out, f.type, depth + 1);
      } else {
        schema_.Skip(in_, f.type, depth + 1);
      }
    }
  }

  Plan& PlanAt(int id, std::size_t index) {
    return plans_[static_cast<std::size_t>(id - kFirstDescribedId)][index];
  }

  template <class T, std::size_t I>
  static void ReadField(Decoder& d, void* record, int type, int depth) {
    constexpr auto f = std::get<I>(T::Fields());
    d.Read(static_cast<T*>(record)->*(f.member), type, depth);
  }

  // How the file's fields of record `id` land in a T, worked out once per
  // pair: the same file record may be read as more than one C++ type.
  template <class T>
  std::size_t PlanFor(int id) {
    auto& slots = plans_[static_cast<std::size_t>(id - kFirstDescribedId)];
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (slots[i].tag == TagOf<T>()) return i;
    }
    Plan plan;
    plan.tag = TagOf<T>();
    for (const FieldDesc& fd : schema_.Described(id).fields) {
      FieldPlan fp;
      fp.type = fd.type;
      Match<T>(fd, fp, std::make_index_sequence<std::tuple_size_v<decltype(T::Fields())>>{});
      if (fp.fn != nullptr && found_ != nullptr) found_->Add(TagOf<T>(), fd.name);
      plan.fields.push_back(fp);
    }
    slots.push_back(std::move(plan));
    return slots.size() - 1;
  }

  template <class T, std::size_t... I>
  void Match(const FieldDesc& fd, FieldPlan& fp, std::index_sequence<I...>) const {
    constexpr auto fields = T::Fields();
    (void)((std::get<I>(fields).name == fd.name &&
                    Compatible<std::remove_cvref_t<decltype(std::declval<T&>().*
                                                            (std::get<I>(fields).member))>>(fd.type)
                ? (fp.fn = &ReadField<T, I>, true)
                : false) ||
           ...);
  }

  const Schema& schema_;
  ByteReader& in_;
  std::vector<std::vector<Plan>> plans_;
  FoundFields* found_;
  std::size_t budget_;
};

}  // namespace tarnwick::codec
