// Saved records describe their fields once, here-style:
//
//   struct Tile {
//     TileType Type{};
//     char32_t Glyph{};
//     TARNWICK_RECORD(Tile, TARNWICK_FIELD(Type), TARNWICK_FIELD(Glyph))
//   };
//
// The save codec walks Fields() generically: it writes each field under its
// name and reads it back by name, so a record never has save code of its own.
// Fields left out of the list (caches, per-frame flags) are simply not saved.
#pragma once

#include <string_view>
#include <tuple>

namespace tarnwick {

template <class Record, class Member>
struct Field {
  std::string_view name;
  Member Record::*member;
};

// Spelled out for compilers that do not deduce aggregate templates by themselves.
template <class Record, class Member>
Field(std::string_view, Member Record::*) -> Field<Record, Member>;

template <class T>
concept SavedRecord = requires {
  { T::kRecordName } -> std::convertible_to<std::string_view>;
  T::Fields();
};

}  // namespace tarnwick

#define TARNWICK_FIELD(member) \
  ::tarnwick::Field {          \
#member, &Self::member     \
  }

// Fields() is a template only so that its list, a tuple of every field, is
// worked out in the files that save or load the record and not in every file
// that merely sees it: the game's record alone has fifty fields.
#define TARNWICK_RECORD(Type, ...)                       \
  static constexpr std::string_view kRecordName = #Type; \
  template <class Self = Type>                           \
  static constexpr auto Fields() {                       \
    return std::tuple{__VA_ARGS__};                      \
  }
