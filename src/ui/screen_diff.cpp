#include "ui/screen_diff.h"

#include <charconv>
#include <cstring>
#include <vector>

namespace tarnwick {
namespace {

// A gap this short, over plain characters already in the right colours, is
// cheaper to write again than to jump over.
constexpr int kRewriteGap = 3;
// A row whose end turns blank over at least this many changed cells is erased
// to its end in one sequence.
constexpr int kEraseTailFrom = 4;

// Where the terminal's cursor is and which colours it writes with. A column of
// -1 means the position is not known (after the right edge, at a frame's start).
struct Pen {
  int x = -1;
  int y = -1;
  int fg = -1;
  int bg = 0;
  // How a terminal with fewer than 256 colours shows each index; null on a
  // 256-colour terminal, where the indices go out as they are.
  const ColorTable* table = nullptr;
};

void AppendInt(std::string& out, int value) {
  char digits[12];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end);
}

void AppendSgr(std::string& out, const char* prefix, int value) {
  out += prefix;
  AppendInt(out, value);
  out += 'm';
}

// On a terminal with fewer colours a change starts from a reset, since what
// an index becomes may carry attributes (bold, faint, underline) that only a
// reset ends.
[[gnu::noinline]] void SetTableColours(std::string& out, Pen& pen, int fg, int bg) {
  out += "\x1b[0";
  if (fg != -1) {
    const std::string& text = pen.table->fg[static_cast<std::size_t>(fg & (ColorTableSize - 1))];
    if (!text.empty()) (out += ';') += text;
  }
  if (bg != 0) {
    const std::string& text = pen.table->bg[static_cast<std::size_t>(bg & ColorIndexMask)];
    if (!text.empty()) (out += ';') += text;
  }
  out += 'm';
  pen.fg = fg;
  pen.bg = bg;
}

void SetColours(std::string& out, Pen& pen, int fg, int bg) {
  if (fg == pen.fg && bg == pen.bg) return;
  if (pen.table != nullptr) {
    SetTableColours(out, pen, fg, bg);
    return;
  }
  // The terminal's own colours can only be had back by a reset of both.
  if ((fg == -1 && pen.fg != -1) || (bg == 0 && pen.bg != 0)) {
    out += "\x1b[0m";
    pen.fg = -1;
    pen.bg = 0;
  }
  // A mark only matters where colours are few.
  if (fg != pen.fg) AppendSgr(out, "\x1b[38;5;", FixedColour(fg == -1 ? fg : fg & ColorIndexMask));
  if (bg != pen.bg) AppendSgr(out, "\x1b[48;5;", FixedColour(bg));
  pen.fg = fg;
  pen.bg = bg;
}

void WriteCell(std::string& out, Pen& pen, const Cell& cell, int width, int columns) {
  SetColours(out, pen, cell.fg, cell.bg);
  AppendUtf8(out, cell.ch);
  pen.x += width;
  // Past the last column the terminal waits to wrap: the next write must place
  // the cursor again. After a wide character, trust no terminal's count.
  if (pen.x >= columns || width == 2) pen.x = -1;
}

// Whether the cells between the cursor and `x` can simply be written again.
bool CheapToRewrite(const Pen& pen, const Cell* row, int x) {
  if (x - pen.x > kRewriteGap) return false;
  for (int i = pen.x; i < x; ++i) {
    const Cell& c = row[i];
    if (c.ch >= 0x80 || c.ch == 0 || c.fg != pen.fg || c.bg != pen.bg) return false;
  }
  return true;
}

void MoveTo(std::string& out, Pen& pen, const Cell* row, int x, int y) {
  if (pen.y == y && pen.x == x) return;
  if (pen.y == y && pen.x >= 0 && pen.x < x) {
    if (CheapToRewrite(pen, row, x)) {
      for (int i = pen.x; i < x; ++i) out += static_cast<char>(row[i].ch);
    } else {
      out += "\x1b[";
      if (x - pen.x > 1) AppendInt(out, x - pen.x);
      out += 'C';
    }
  } else {
    out += "\x1b[";
    AppendInt(out, y + 1);
    out += ';';
    AppendInt(out, x + 1);
    out += 'H';
  }
  pen.x = x;
  pen.y = y;
}

// From where the row is one erased cell to its end, or `width` if its last
// cell is no erased cell.
// Kept out of line, so that its scan over a wide row's blank end runs in
// registers.
[[gnu::noinline]] int BlankTailStart(const Cell* row, int width) {
  if (width == 0 || row[width - 1].ch != U' ' || row[width - 1].fg != -1) return width;
  const Cell& blank = row[width - 1];
  const Cell* start = row + width - 1;
  while (start > row && Same(start[-1], blank)) --start;
  return static_cast<int>(start - row);
}

// Sends the cells of row y that differ, all of them within columns
// [from, end) of the row's `width`.
void DiffRow(std::string& out, Pen& pen, int y, const Cell* before, const Cell* after, int width,
             int from, int end) {
  // Only the cells from the first to the last that differ are looked at.
  const int first = from + FirstDifference(after + from, before + from, end - from);
  if (first == end) return;
  const int last = first + LastDifference(after + first, before + first, end - first);
  // The row's blank end can only start at or before the last cell sent when
  // that cell is blank like the row's last.
  const bool blankLast = Same(after[last], after[width - 1]);
  const int tail = blankLast ? BlankTailStart(after, width) : width;
  for (int x = first; x <= last; ++x) {
    const Cell& cell = after[x];
    // The right half of a wide character goes out with its left half.
    if (Same(cell, before[x]) || cell.ch == 0) continue;
    if (x >= tail) {
      int changed = 0;
      for (int i = x; i <= last; ++i) changed += Same(before[i], after[i]) ? 0 : 1;
      if (changed >= kEraseTailFrom) {
        MoveTo(out, pen, after, x, y);
        SetColours(out, pen, -1, cell.bg);
        out += "\x1b[K";
        return;
      }
    }
    MoveTo(out, pen, after, x, y);
    const int cellWidth = x + 1 < width && after[x + 1].ch == 0 ? 2 : 1;
    WriteCell(out, pen, cell, cellWidth, width);
  }
}

bool SameRow(const Cell* a, const Cell* b, int width) {
  return std::memcmp(a, b, sizeof(Cell) * static_cast<std::size_t>(width)) == 0;
}

}  // namespace

void AppendFrameDiff(std::string& out, CellGrid& shown, const CellGrid& after,
                     const ColorTable* table) {
  Pen pen;
  pen.table = table;
  const int width = after.Width();
  for (int y = 0; y < after.Height(); ++y) {
    const auto [first, end] = after.Written(y);
    if (first >= end || SameRow(shown.Row(y) + first, after.Row(y) + first, end - first)) continue;
    DiffRow(out, pen, y, shown.Row(y), after.Row(y), width, first, end);
    shown.CopyRow(y, after, first, end);  // outside these columns they are the same
  }
}

void AppendFullRepaint(std::string& out, const CellGrid& frame, int canvasBg,
                       const ColorTable* table) {
  out += "\x1b[0m";
  Pen pen;
  pen.table = table;
  if (canvasBg != 0 && table != nullptr) {
    SetTableColours(out, pen, -1, canvasBg);
  } else if (canvasBg != 0) {
    AppendSgr(out, "\x1b[48;5;", FixedColour(canvasBg));
  }
  out += "\x1b[2J";
  pen.bg = canvasBg;
  const std::vector<Cell> blank(static_cast<std::size_t>(frame.Width()), BlankCell(canvasBg));
  for (int y = 0; y < frame.Height(); ++y) {
    if (SameRow(blank.data(), frame.Row(y), frame.Width())) continue;
    DiffRow(out, pen, y, blank.data(), frame.Row(y), frame.Width(), 0, frame.Width());
  }
}

}  // namespace tarnwick
