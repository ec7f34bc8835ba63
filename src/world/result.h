// What the world's take operations hand back: the thing taken, or an error.
// The two world errors exist once each, so callers compare them by address.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace tarnwick {

struct Error {
  std::string_view text;
};

inline constexpr Error ErrInvalidCoords{"invalid coordinates"};
inline constexpr Error ErrNoItem{"no item at location"};

template <class T>
struct Result {
  std::optional<T> value;
  const Error* err = nullptr;

  bool IsOk() const { return err == nullptr; }
  bool IsErr() const { return err != nullptr; }
};

template <class T>
Result<T> Ok(T value) {
  return Result<T>{std::move(value), nullptr};
}

template <class T>
Result<T> Fail(const Error& err) {
  return Result<T>{std::nullopt, &err};
}

}  // namespace tarnwick
