// A count with its noun agreeing: "1 save", "3 saves", "1 goblin".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarnwick::view {

inline std::string Counted(std::int64_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace tarnwick::view
