/*
 * Holds a screen's characters as rows of cells and tracks which columns of each row were written.
 * A wide character takes two cells, the right one holding 0, and writes through Put keep such
 * pairs whole. Settle empties the written spans but leaves the cells and the kept runs. A kept run
 * records which version of a prepared strip a row holds, so that putting the strip again touches
 * only the columns that may differ.
 */
#include "ui/cellgrid.h"

#include <algorithm>

namespace tarnwick {
namespace {

struct Range {
  char32_t first;
  char32_t last;
};

// Characters a terminal draws two columns wide: the East Asian wide and
// full-width blocks and the emoji planes.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
    {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},
    {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
    {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},
    {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},
    {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},
    {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x2E80, 0x303E},
    {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},
    {0xA960, 0xA97F},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},
    {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x18CFF},
    {0x1B000, 0x1B2FF}, {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E},
    {0x1F191, 0x1F19A}, {0x1F200, 0x1F251}, {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF},
    {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F9FF}, {0x1FA70, 0x1FAFF}, {0x20000, 0x2FFFD},
    {0x30000, 0x3FFFD},
};

// Characters that take no column of their own: combining marks, joiners,
// direction marks and variation selectors.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A},   {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF},
    {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064}, {0x2066, 0x206F},   {0x20D0, 0x20FF},
    {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xE0000, 0xE0FFF},
};

// Binary search, so a table must stay sorted by first with no overlaps. It finds the first range
// starting after ch and tests the one before: for 0x231B in kWide that is 0x231A to 0x231B, a hit.
// A result equal to ranges means ch lies below the whole table.
template <std::size_t N>
bool InRanges(const Range (&ranges)[N], char32_t ch) {
  const Range* end = ranges + N;
  const Range* it =
      std::upper_bound(ranges, end, ch, [](char32_t c, const Range& r) { return c < r.first; });
  return it != ranges && ch <= (it - 1)->last;
}

}  // namespace

char32_t VisibleChar(char32_t ch) {
  // The control pictures lie in the same order as the controls, so escape, 0x1B, becomes 0x241B.
  if (ch < 0x20) return 0x2400 + ch;  // ␀ ... ␟
  if (ch == 0x7F) return 0x2421;      // ␡
  if (ch >= 0x80 && ch <= 0x9F) return 0xFFFD;
  if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return 0xFFFD;
  return ch;
}

int CharWidth(char32_t ch) {
  // Neither table starts below 0x300, so common Latin text skips both searches.
  if (ch < 0x300) return 1;
  if (InRanges(kZeroWidth, ch)) return 0;
  return InRanges(kWide, ch) ? 2 : 1;
}

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: 0x2500 becomes E2 94 80.
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

void CellGrid::Reset(int width, int height, Cell fill) {
  // A negative size becomes 0 before the casts below, which would turn it into a huge count.
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
  markAll();
}

void CellGrid::Fill(Cell fill) {
  std::fill(cells_.begin(), cells_.end(), fill);
  markAll();
}

void CellGrid::FillRow(int y, Cell fill) {
  if (y < 0 || y >= height_) return;
  std::fill_n(cells_.begin() + static_cast<std::ptrdiff_t>(Index(0, y)), width_, fill);
  mark(y, 0, width_);
}

std::uint64_t NewKeptVersion() {
  static std::uint64_t last = 0;
  // Counts from 1, so 0 stays free to mean that a row holds no known run.
  return ++last;
}

// The row y must exist, as it indexes kept_ unchecked. With no matching record the whole run is
// put; otherwise only columns written over since, plus those changed from the previous version.
void CellGrid::PutKeptCells(int x, int y, const Cell* cells, int count, const KeptCells& kept) {
  if (count <= 0) return;
  KeptRun& run = kept_[static_cast<std::size_t>(y)];
  // Columns of the run to compare, the whole run unless the row is known to
  // hold these cells, or those they were made from, outside some of them.
  int first = 0;
  int end = count;
  if (run.version != 0 && run.x == x && run.count == count &&
      (run.version == kept.version || run.version == kept.previous)) {
    // The since span counts grid columns, while first and end count from the run's start: columns
    // 12 to 14 with x = 10 become 2 to 4.
    first = std::max(run.since.first - x, 0);
    end = std::min(run.since.end - x, count);
    const int changedFirst = std::max(kept.changedFirst, 0);
    const int changedEnd = std::min(kept.changedEnd, count);
    if (run.version != kept.version && changedFirst < changedEnd) {
      // An empty span must not be merged: one left of the run, 3 to 5 with x = 10, gives 0 and -5,
      // and would drag the start to 0.
      const bool writtenOver = first < end;
      first = writtenOver ? std::min(first, changedFirst) : changedFirst;
      end = writtenOver ? std::max(end, changedEnd) : changedEnd;
    }
  }
  if (first < end) PutNarrowCells(x + first, y, cells + first, end - first);
  // Recorded after the put, with an empty span, so the run counts as untouched from here on.
  run = KeptRun{kept.version, x, count, Span{width_, 0}};
}

void CellGrid::Settle() {
  written_.assign(static_cast<std::size_t>(height_), Span{width_, 0});
}

void CellGrid::markAll() {
  written_.assign(static_cast<std::size_t>(height_), Span{0, width_});
  // The kept records go too, since the cells they described have been replaced.
  kept_.assign(static_cast<std::size_t>(height_), KeptRun{});
}

// Before (x, y) is overwritten: a wide character it is half of loses its other
// half, which becomes a blank in that character's colours.
void CellGrid::Unsplit(int x, int y) {
  Cell& here = cells_[Index(x, y)];
  // A 0 marks the right half of a wide character, so its left half is one column back. The cell at
  // x itself is left for the caller to overwrite.
  if (here.ch == 0 && x > 0) {
    Cell& left = cells_[Index(x - 1, y)];
    left.ch = U' ';
    mark(y, x - 1, x);
  } else if (x + 1 < width_ && cells_[Index(x + 1, y)].ch == 0) {
    cells_[Index(x + 1, y)].ch = U' ';
    mark(y, x + 1, x + 2);
  }
}

void CellGrid::Put(int x, int y, char32_t ch, int width, int fg, int bg) {
  // A wide character that would cross the right edge is dropped whole: at x = 79 of 80 columns, 79
  // + 2 exceeds 80.
  if (y < 0 || y >= height_ || x < 0 || x + width > width_) return;
  const auto f = static_cast<std::int16_t>(fg);
  const auto b = static_cast<std::int16_t>(bg);
  Unsplit(x, y);
  // The second cell may be the left half of another wide character, whose right half at x + 2 must
  // then be blanked.
  if (width == 2) Unsplit(x + 1, y);
  cells_[Index(x, y)] = Cell{ch, f, b};
  if (width == 2) cells_[Index(x + 1, y)] = Cell{0, f, b};
  mark(y, x, x + width);
}

}  // namespace tarnwick
