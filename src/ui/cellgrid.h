// The screen as a grid of cells: one character with its foreground and
// background each. The screen keeps two of them, the frame being drawn and what
// the terminal shows, and sends only the cells that differ.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarnwick {

struct Cell {
  // The character shown; 0 marks the right half of a wide character, which
  // belongs to the cell on its left.
  char32_t ch = U' ';
  std::int16_t fg = -1;  // -1: the terminal's own foreground (an erased cell)
  std::int16_t bg = 0;   // 0: the terminal's own background

  bool operator==(const Cell&) const = default;
};
// Rows of cells are compared as plain bytes.
static_assert(sizeof(Cell) == 8 && std::has_unique_object_representations_v<Cell>);

// Whether two cells are the same, compared as one number.
inline bool Same(const Cell& a, const Cell& b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The first of `count` cells where two rows differ, `count` when none does,
// and the last, -1 when none does. Eight cells are compared at once, as one
// block of bytes, until a block differs.
inline int FirstDifference(const Cell* a, const Cell* b, int count) {
  constexpr int kBlock = 8;
  int i = 0;
  while (i + kBlock <= count && std::memcmp(a + i, b + i, sizeof(Cell) * kBlock) == 0) i += kBlock;
  while (i < count && Same(a[i], b[i])) ++i;
  return i;
}
inline int LastDifference(const Cell* a, const Cell* b, int count) {
  constexpr int kBlock = 8;
  int end = count;
  while (end >= kBlock &&
         std::memcmp(a + end - kBlock, b + end - kBlock, sizeof(Cell) * kBlock) == 0) {
    end -= kBlock;
  }
  while (end > 0 && Same(a[end - 1], b[end - 1])) --end;
  return end - 1;
}

// Names the cells of a run its drawer keeps from frame to frame, such as a
// row of the map's ground: a number no other cells were ever given, and the
// number of the cells these were last made from, which differ from them
// only in cells [changedFirst, changedEnd) of the run.
struct KeptCells {
  std::uint64_t version = 0;
  std::uint64_t previous = 0;  // 0: not known
  int changedFirst = 0;
  int changedEnd = 0;
};
// A number for kept cells that no cells had before.
std::uint64_t NewKeptVersion();

// An erased cell: what the terminal shows after an erase with `bg` set.
constexpr Cell BlankCell(int bg) {
  return Cell{U' ', -1, static_cast<std::int16_t>(bg)};
}

// What a character drawn on the screen shows as. Control characters must never
// reach the terminal, where an escape in a message or a file name would start a
// command (set the window title, write the clipboard...): C0 controls and DEL
// show as their Unicode control pictures (ESC as "␛"), C1 controls and code
// points that cannot be encoded as the replacement character "�".
char32_t VisibleChar(char32_t ch);

// How many columns a terminal gives the character: 2 for the wide East Asian
// characters and emoji, 0 for combining marks and other zero-width characters,
// 1 for the rest.
int CharWidth(char32_t ch);

// Whether the character shows as itself, one column wide, with no need to ask
// VisibleChar and CharWidth: printable ASCII and the rest of Latin-1 up to the
// combining marks. Nearly every cell of the map is one.
constexpr bool PlainNarrow(char32_t ch) {
  return (ch >= 0x20 && ch < 0x7F) || (ch >= 0xA0 && ch < 0x300);
}

// Calls `put` with each code point of UTF-8 `text`; a malformed byte gives the
// replacement character.
template <typename Put>
void ForEachCodePoint(std::string_view text, Put&& put);

void AppendUtf8(std::string& out, char32_t ch);

class CellGrid {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Changes the size; every cell becomes `fill`.
  void Reset(int width, int height, Cell fill);
  void Fill(Cell fill);
  void FillRow(int y, Cell fill);

  // Puts one visible character of the given width (1 or 2) at (x, y). Cells off
  // the grid are dropped, as is a wide character that does not fit before the
  // right edge. Overwriting half of a wide character blanks its other half, as
  // a terminal does.
  void Put(int x, int y, char32_t ch, int width, int fg, int bg);
  // The same for a character one column wide, the map's every cell; inline,
  // since a large map puts thousands of them on every frame.
  void PutNarrow(int x, int y, char32_t ch, int fg, int bg) {
    if (y < 0 || y >= height_ || x < 0 || x >= width_) return;
    PutNarrowOnGrid(x, y, ch, fg, bg);
  }
  // PutNarrow for a cell the caller knows lies on the grid.
  void PutNarrowOnGrid(int x, int y, char32_t ch, int fg, int bg) {
    Cell* cell = &cells_[Index(x, y)];
    if (cell->ch == 0 || (x + 1 < width_ && cell[1].ch == 0)) Unsplit(x, y);
    *cell = Cell{ch, static_cast<std::int16_t>(fg), static_cast<std::int16_t>(bg)};
    mark(y, x, x + 1);
  }

  // Cells x.. x+count-1 of row y (on the grid) become cells[0].., each a
  // character PutNarrow takes: the same result as putting them one by one, a
  // wide character cut at either end being blanked once instead of per cell.
  // Only the cells from the first to the last that differs from what the
  // grid holds are written: a row of the map that looks as it did is only
  // read, and counts as not written.
  void PutNarrowCells(int x, int y, const Cell* cells, int count) {
    if (count <= 0) return;
    const Cell* held = &cells_[Index(x, y)];
    const int first = FirstDifference(held, cells, count);
    if (first == count) return;
    const int last = first + LastDifference(held + first, cells + first, count - first);
    std::copy(cells + first, cells + last + 1, openRun(x + first, y, last + 1 - first));
  }

  // PutNarrowCells for kept cells, named by `kept`: where the row holds the
  // cells of the same name, or those they were made from, put at the same
  // place, only the cells written over since (or changed) are compared.
  void PutKeptCells(int x, int y, const Cell* cells, int count, const KeptCells& kept);

  // Columns [first, end) of row y become those of `other`, a grid of the
  // same size.
  void CopyRow(int y, const CellGrid& other, int first, int end) {
    std::copy(other.Row(y) + first, other.Row(y) + end, cells_.data() + Index(first, y));
    mark(y, first, end);
  }

  const Cell& At(int x, int y) const { return cells_[Index(x, y)]; }
  const Cell* Row(int y) const { return cells_.data() + Index(0, y); }

  // The columns [first, end) of row y outside which no cell was written
  // since the last Settle (first >= end: none was). Whatever the grid held
  // then still stands outside them, so a frame that starts as what the
  // terminal shows is compared with it only where it was drawn on.
  std::pair<int, int> Written(int y) const {
    const Span& span = written_[static_cast<std::size_t>(y)];
    return {span.first, span.end};
  }
  // Counts every cell as unwritten from now on.
  void Settle();

  // The same size and cells, whatever was written since a Settle.
  bool operator==(const CellGrid& other) const {
    return width_ == other.width_ && height_ == other.height_ && cells_ == other.cells_;
  }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  void Unsplit(int x, int y);
  // Cells x.. x+count-1 of row y, about to be overwritten with narrow
  // characters: a wide character cut at either end loses its other half.
  Cell* openRun(int x, int y, int count) {
    Cell* run = &cells_[Index(x, y)];
    if (run[0].ch == 0 && x > 0) {
      run[-1].ch = U' ';
      mark(y, x - 1, x);
    }
    if (x + count < width_ && run[count].ch == 0) {
      run[count].ch = U' ';
      mark(y, x + count, x + count + 1);
    }
    mark(y, x, x + count);
    return run;
  }

  // Columns [first, end) of a row.
  struct Span {
    int first = 0;
    int end = 0;
  };
  void mark(int y, int first, int end) {
    Span& span = written_[static_cast<std::size_t>(y)];
    span.first = std::min(span.first, first);
    span.end = std::max(span.end, end);
    Span& since = kept_[static_cast<std::size_t>(y)].since;
    since.first = std::min(since.first, first);
    since.end = std::max(since.end, end);
  }
  void markAll();

  // The last kept cells put on a row: their name, where they went, and the
  // columns written on the row since.
  struct KeptRun {
    std::uint64_t version = 0;  // 0: none
    int x = 0;
    int count = 0;
    Span since;
  };

  int width_ = 0;
  int height_ = 0;
  std::vector<Cell> cells_;
  std::vector<Span> written_;  // one a row, since the last Settle
  std::vector<KeptRun> kept_;  // one a row
};

// --- Implementation of the template above -----------------------------------

template <typename Put>
void ForEachCodePoint(std::string_view text, Put&& put) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      put(static_cast<char32_t>(lead));
      ++i;
      continue;
    }
    int more = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1, cp = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2, cp = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3, cp = lead & 0x07u, least = 0x10000;
    } else {
      put(U'\uFFFD');
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    for (; j < n && j <= i + static_cast<std::size_t>(more); ++j) {
      const auto c = static_cast<unsigned char>(text[j]);
      if ((c & 0xC0) != 0x80) break;
      cp = cp << 6 | (c & 0x3Fu);
    }
    if (j != i + 1 + static_cast<std::size_t>(more) || cp < least || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      // A broken sequence: one replacement for the bytes that looked like it.
      put(U'\uFFFD');
      i = j > i + 1 ? j : i + 1;
      continue;
    }
    put(cp);
    i = j;
  }
}

}  // namespace tarnwick
