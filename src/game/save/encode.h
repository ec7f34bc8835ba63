// Writes any saved record: describes every type reachable from the root once,
// then the values in compact binary. The field lists of the records
// (TARNWICK_RECORD) drive everything; no record has code of its own here.
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "game/save/schema.h"
#include "game/save/traits.h"
#include "game/save/wire.h"

namespace tarnwick::codec {

class Encoder {
 public:
  // Describes T and everything it holds; gives T's type id. The description
  // depends only on the C++ types, never on the values being written.
  template <class T>
  int Register() {
    constexpr WireKind kind = KindFor<T>();
    if constexpr (kind < KindList) {
      return kind;
    } else {
      if (auto it = ids_.find(TagOf<T>()); it != ids_.end()) return it->second;
      if constexpr (kind == KindRecord) {
        // The id is taken before the fields are described, so that a record
        // reached again through a list or optional of itself finds it.
        TypeDesc desc;
        desc.kind = KindRecord;
        desc.name = std::string(T::kRecordName);
        const int id = schema_.Add(std::move(desc));
        ids_[TagOf<T>()] = id;
        std::apply([&](const auto&... f) { (AddField(id, f), ...); }, T::Fields());
        return id;
      } else {
        TypeDesc desc;
        desc.kind = kind;
        if constexpr (kind == KindMap) {
          desc.elem = Register<typename T::key_type>();
          desc.value = Register<typename T::mapped_type>();
        } else {
          desc.elem = Register<ElementOfT<T>>();
        }
        const int id = schema_.Add(std::move(desc));
        ids_[TagOf<T>()] = id;
        return id;
      }
    }
  }

  template <class T>
  void Write(const T& v) {
    constexpr WireKind kind = KindFor<T>();
    if constexpr (kind == KindBool) {
      out_.Byte(v ? 1 : 0);
    } else if constexpr (kind == KindUint) {
      out_.Varint(static_cast<std::uint64_t>(v));
    } else if constexpr (kind == KindInt) {
      if constexpr (std::is_enum_v<T>) {
        out_.Signed(static_cast<std::int64_t>(static_cast<std::underlying_type_t<T>>(v)));
      } else {
        out_.Signed(static_cast<std::int64_t>(v));
      }
    } else if constexpr (kind == KindFloat) {
      out_.Float(static_cast<double>(v));
    } else if constexpr (kind == KindString) {
      out_.Text(v);
    } else if constexpr (kind == KindList) {
      out_.Varint(v.size());
      for (const typename T::value_type& e : v) Write(e);
    } else if constexpr (kind == KindMap) {
      out_.Varint(v.size());
      if constexpr (requires { T::kSavedAsMap; }) {
        // Values the table keeps as saved bytes already are copied as they are.
        v.ForEachSaved([&](const auto& key, const auto& value) {
          Write(key);
          if constexpr (std::is_convertible_v<decltype(value), std::string_view>) {
            out_.bytes().append(value);
          } else {
            Write(value);
          }
        });
      } else {
        for (const auto& [key, value] : v) {
          Write(key);
          Write(value);
        }
      }
    } else if constexpr (kind == KindOptional) {
      out_.Byte(v ? 1 : 0);
      if (v) Write(*v);
    } else {
      std::apply([&](const auto&... f) { (Write(v.*(f.member)), ...); }, T::Fields());
    }
  }

  // Writes record `v` with its field `Member` taken from `replacement`, so a
  // large member can be written from where it lives instead of a copy.
  template <auto Member, class T, class R>
  void WriteReplacing(const T& v, const R& replacement) {
    std::apply([&](const auto&... f) { (WriteFieldOr<Member>(v, f, replacement), ...); },
               T::Fields());
  }

  Schema& schema() { return schema_; }
  ByteWriter& out() { return out_; }

 private:
  template <class R, class M>
  void AddField(int id, const Field<R, M>& f) {
    const int type = Register<M>();
    schema_.At(id).fields.push_back(FieldDesc{std::string(f.name), type});
  }

  template <auto Member, class T, class F, class R>
  void WriteFieldOr(const T& v, const F& f, const R& replacement) {
    if constexpr (std::is_same_v<decltype(f.member), decltype(Member)>) {
      if (f.member == Member) {
        Write(replacement);
        return;
      }
    }
    Write(v.*(f.member));
  }

  Schema schema_;
  ByteWriter out_;
  std::unordered_map<const void*, int> ids_;
};

}  // namespace tarnwick::codec
