// Every field of every record reachable from the game is saved, except the
// few that are per-frame or caches. A record's field list is written by hand
// beside its members; this test counts the members themselves, so a member
// added without its TARNWICK_FIELD line is caught here, not in a lost game.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "game/game.h"
#include "game/save/savedata.h"
#include "game/save/traits.h"
#include "world/dungeon.h"

namespace tarnwick {
namespace {

// Converts to any member type, so T{AnyField{}, ...} compiles for exactly as
// many initializers as the aggregate T has members.
// Only an rvalue, so move-only members (lists of owned goblins) count too.
struct AnyField {
  template <class T>
  operator T&&() const;
};

template <class T, class... A>
constexpr std::size_t CountMembers() {
  if constexpr (requires { T{A{}..., AnyField{}}; }) {
    return CountMembers<T, A..., AnyField>();
  } else {
    return sizeof...(A);
  }
}

struct Walk {
  std::map<std::string, int> unsaved;  // record name -> members not in its list
  std::set<const void*> seen;

  template <class T>
  void Visit() {
    using codec::KindFor;
    constexpr codec::WireKind kind = KindFor<T>();
    if constexpr (kind == codec::KindList || kind == codec::KindOptional) {
      Visit<codec::ElementOfT<T>>();
    } else if constexpr (kind == codec::KindMap) {
      Visit<typename T::key_type>();
      Visit<typename T::mapped_type>();
    } else if constexpr (kind == codec::KindRecord) {
      if (!seen.insert(codec::TagOf<T>()).second) return;
      constexpr std::size_t listed = std::tuple_size_v<decltype(T::Fields())>;
      unsaved[std::string(T::kRecordName)] =
          static_cast<int>(CountMembers<T>()) - static_cast<int>(listed);
      std::apply([&](const auto&... f) { (VisitField(f), ...); }, T::Fields());
    }
  }
  template <class R, class M>
  void VisitField(const Field<R, M>&) {
    Visit<M>();
  }
};

TEST(SaveFields, EveryRecordListsAllItsMembersButCachesAndFrameFlags) {
  Walk walk;
  walk.Visit<SaveData>();
  // needsFullClear, quitSaveError and quitSaveUnsynced, the travel, look and
  // help state (play), the view's memory of its frames (viewMemo) and the
  // message log's drawn row width of the game, when the play clock last counted
  // (playClockMark), the time played at the victory and whether it was
  // recorded before, the checkpoint asked for and the time played at the last
  // one, the light caches of the cave and levels, and a level's remembered
  // stairs (down and up, counted as two members).
  const std::map<std::string, int> expected{{"Game", 11}, {"Cave", 1}, {"Dungeon", 3}};
  ASSERT_GE(walk.unsaved.size(), 10u);  // the walk did reach the world's records
  for (const auto& [name, count] : walk.unsaved) {
    const auto it = expected.find(name);
    EXPECT_EQ(count, it == expected.end() ? 0 : it->second)
        << name << " has members missing from its field list";
  }
}

}  // namespace
}  // namespace tarnwick
