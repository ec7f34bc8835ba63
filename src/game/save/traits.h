// How each C++ field type travels: which wire kind carries it, and what its
// elements are. Everything a saved record may hold is listed here; a field of
// any other type fails to compile instead of being silently left out.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "game/save/schema.h"
#include "world/boxed.h"
#include "world/record.h"

namespace tarnwick::codec {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
// A table that keeps some of its values in another form (the dungeon's
// levels) is saved as the map it stands for.
template <class T>
requires T::kSavedAsMap struct IsMap<T> : std::true_type {
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
// Held on the heap, but saved exactly as an optional.
template <class T>
struct IsOptional<Boxed<T>> : std::true_type {};

// Whether an optional keeps its value inside itself rather than on the heap.
template <class T>
inline constexpr bool IsOptionalInline = false;
template <class T>
inline constexpr bool IsOptionalInline<std::optional<T>> = true;

template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};

// The element of a list or an optional.
template <class T>
struct ElementOf {};
template <class T, class A>
struct ElementOf<std::vector<T, A>> {
  using type = T;
};
template <class T>
struct ElementOf<std::optional<T>> {
  using type = T;
};
template <class T>
struct ElementOf<std::unique_ptr<T>> {
  using type = T;
};
template <class T>
struct ElementOf<Boxed<T>> {
  using type = T;
};
template <class T>
using ElementOfT = typename ElementOf<T>::type;

// Glyphs are code points: never negative, so they travel unsigned.
template <class T>
inline constexpr bool kIsUnsignedNumber = std::is_same_v<T, char32_t> ||
                                          (std::is_integral_v<T> && std::is_unsigned_v<T> &&
                                           !std::is_same_v<T, bool>);

template <class T>
inline constexpr bool kIsSignedNumber = std::is_enum_v<T> ||
                                        (std::is_integral_v<T> && std::is_signed_v<T>);

template <class T>
constexpr WireKind KindFor() {
  if constexpr (std::is_same_v<T, bool>) {
    return KindBool;
  } else if constexpr (kIsUnsignedNumber<T>) {
    return KindUint;
  } else if constexpr (kIsSignedNumber<T>) {
    return KindInt;
  } else if constexpr (std::is_floating_point_v<T>) {
    return KindFloat;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return KindString;
  } else if constexpr (IsVector<T>::value) {
    return KindList;
  } else if constexpr (IsMap<T>::value) {
    return KindMap;
  } else if constexpr (IsOptional<T>::value || IsUniquePtr<T>::value) {
    return KindOptional;
  } else {
    static_assert(SavedRecord<T>, "a saved field must be a scalar, text, container or record");
    return KindRecord;
  }
}

// One address per C++ type, used as its key in the encoder's and decoder's tables.
template <class T>
struct TypeTag {
  static constexpr char tag = 0;
};
template <class T>
constexpr const void* TagOf() {
  return &TypeTag<T>::tag;
}

}  // namespace tarnwick::codec
