// The page of a menu whose position outlives the menu itself: the inventory
// is rebuilt on every key press, so its page is kept here in the game.
#pragma once

#include "world/record.h"

namespace tarnwick {

struct Pagination {
  int PageSize = 0;
  int PageIndex = 0;

  // Back to the first page, so the menu reopens at its top.
  void Reset() { PageIndex = 0; }

  TARNWICK_RECORD(Pagination, TARNWICK_FIELD(PageSize), TARNWICK_FIELD(PageIndex))
};

inline Pagination NewPagination(int pageSize) {
  return Pagination{pageSize, 0};
}

}  // namespace tarnwick
