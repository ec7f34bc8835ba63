// A catalogue table: one row per kind, indexed by the kind's number. The rows
// are built on first use (so no table depends on the order in which the
// program's globals come to life) and never change afterwards. A kind without
// a row reads as a row of zero values, so a stray number in an old save file
// shows an empty name instead of crashing the game.
#pragma once

#include <cstddef>
#include <vector>

namespace tarnwick {

template <class Row>
class KindTable {
 public:
  using RowsFn = const std::vector<Row>& (*)();

  constexpr explicit KindTable(RowsFn rows) : rows_(rows) {}

  const Row& operator[](int kind) const {
    static const Row zero{};
    const std::vector<Row>& rows = rows_();
    if (kind < 0 || static_cast<std::size_t>(kind) >= rows.size()) return zero;
    return rows[static_cast<std::size_t>(kind)];
  }

  bool contains(int kind) const { return kind >= 0 && kind < size(); }
  int size() const { return static_cast<int>(rows_().size()); }
  auto begin() const { return rows_().begin(); }
  auto end() const { return rows_().end(); }

 private:
  RowsFn rows_;
};

}  // namespace tarnwick
