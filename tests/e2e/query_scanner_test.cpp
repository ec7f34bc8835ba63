// The harness must notice the game's terminal queries however its output is
// cut into pieces, or the answers a real terminal gives would never come.
#include "harness/query_scanner.h"

#include <gtest/gtest.h>

namespace tarnwick::e2e {
namespace {

TEST(QueryScanner, FindsQueriesAcrossPieces) {
  using Q = Query;
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<Query> found;
  };
  const Case cases[] = {
      {"colour query then device attributes",
       {"\x1b]11;?\x1b\\\x1b[c"},
       {Q::Background, Q::DeviceAttributes}},
      {"cut right after the escape", {"\x1b[?1049h\x1b", "]11;?\x1b\\"}, {Q::Background}},
      {"cut inside the query", {"\x1b]1", "1;", "?\x07"}, {Q::Background}},
      {"device attributes with its zero", {"\x1b[0", "c"}, {Q::DeviceAttributes}},
      {"colour and cursor sequences are no queries", {"\x1b[0m\x1b[", "0m\x1b[2J\x1b[H"}, {}},
      {"other colour queries are not ours", {"\x1b]10;?\x1b\\"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QueryScanner scanner;
    std::vector<Query> found;
    for (const std::string& piece : c.pieces) {
      for (Query q : scanner.Feed(piece)) found.push_back(q);
    }
    EXPECT_EQ(found, c.found);
  }
}

}  // namespace
}  // namespace tarnwick::e2e
