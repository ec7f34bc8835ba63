// The trinkets goblins long for. Every trinket shows the same small circle on
// the ground; the kinds differ in name and colour. Names are written in lower
// case with their article, the way the messages use them.
#pragma once

#include <string>
#include <vector>

#include "world/constants.h"
#include "world/kind_table.h"

namespace tarnwick {

struct TrinketInfo {
  std::string Name;
  char32_t Rune = 0;
  int Color = 0;
};

inline constexpr char32_t TrinketRune = 0x25E6;  // ◦

const std::vector<TrinketInfo>& trinketRows();

// TrinketType -> TrinketInfo.
inline constexpr KindTable<TrinketInfo> TrinketData{&trinketRows};

}  // namespace tarnwick
