// Long texts shown whole: where a text breaks into rows, and how a text too
// long for its one row says that its end is cut.
#include "game/view/text_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick::view {
namespace {

// The indent of later rows counts towards their width: in 8 columns "one two" takes 7, the space
// at the break is dropped, and "  three" takes 2 + 5 = 7. The vectors are compared whole, so a
// missing or extra row fails as well.
TEST(TextWrap, RowsBreakBetweenWordsAndLaterRowsStandIn) {
  struct Case {
    const char* name;
    std::string text;
    int columns, indent;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"a text that fits is one row", "short", 10, 2, {"short"}},
      {"an empty text is one empty row", "", 10, 2, {""}},
      {"breaks at the last space that fits", "one two three", 8, 2, {"one two", "  three"}},
      {"a word ending on the last column stays", "abcd efgh", 4, 0, {"abcd", "efgh"}},
      {"the first row keeps its own leading spaces", "  abc def", 6, 2, {"  abc", "  def"}},
      {"a word wider than a row is split", "abcdefghij", 4, 0, {"abcd", "efgh", "ij"}},
      {"characters, not bytes, fill a row",
       "\u00e9\u00e9 \u00e9\u00e9",
       3,
       0,
       {"\u00e9\u00e9", "\u00e9\u00e9"}},
      {"an indent as wide as the row is dropped", "abc def", 3, 3, {"abc", "def"}},
      {"no room at all gives one empty row", "abc", 0, 0, {""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapToColumns(c.text, c.columns, c.indent), c.rows) << c.name;
  }
}

// The ellipsis takes one of the columns, so six characters in 4 columns keep three. Width is
// counted in characters, which is why two columns hold one accented letter and the mark. With no
// columns even the mark is left out.
TEST(TextWrap, ACutTextEndsInAnEllipsis) {
  EXPECT_EQ(FitWithEllipsis("abcdef", 6), "abcdef");
  EXPECT_EQ(FitWithEllipsis("abcdef", 4), "abc\u2026");
  EXPECT_EQ(FitWithEllipsis("\u00e9\u00e9\u00e9", 2), "\u00e9\u2026");
  EXPECT_EQ(FitWithEllipsis("abc", 0), "");
}

}  // namespace
}  // namespace tarnwick::view
