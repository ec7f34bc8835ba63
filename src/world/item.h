// What every item kind is called, how it is described and how it looks on the
// ground, and which kinds are group items that only a party of goblins can
// carry home.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "world/constants.h"
#include "world/kind_table.h"

namespace tarnwick {

struct ItemInfo {
  std::string Name;
  std::string Description;
  char32_t Rune = 0;
  int Color = 0;
};

const std::vector<ItemInfo>& itemRows();

// ItemType -> ItemInfo.
inline constexpr KindTable<ItemInfo> ItemData{&itemRows};

// The group items and how many goblins it takes to carry one. Reading a kind
// that is not a group item gives 0.
class GroupItemTable {
 public:
  int operator[](int itemType) const;
  bool contains(int itemType) const;
  int size() const;
  const std::map<ItemType, int>& Rows() const;
};

inline constexpr GroupItemTable MinGoblinsRequired{};

// True exactly for the kinds listed in MinGoblinsRequired.
bool IsGroupItem(ItemType t);

}  // namespace tarnwick
