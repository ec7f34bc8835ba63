// Reads the frames a Screen writes back into a grid of cells, the way a terminal
// would show them, so view tests can ask "what is drawn at (x, y), in which
// colours" instead of comparing escape bytes.
//
//   auto screen = tarnwick::Screen::ForTesting(80, 24, 0);
//   ... draw, screen->Show() ...
//   ScreenCells cells = ScreenCells::FromScreen(*screen);
//   EXPECT_EQ(cells.At(3, 1).text, "@");
//   EXPECT_EQ(cells.At(3, 1).fg, 15);
//   EXPECT_NE(cells.Row(23).find("Season"), std::string::npos);
//
// FromScreen reads the cells the screen believes the terminal shows. Apply plays
// bytes the way a terminal would, to check what the screen sends. Understood:
// cursor position "\x1b[row;colH" (a column of 0 counts as 1), "\x1b[H", cursor
// forward "\x1b[nC", "\x1b[38;5;nm", "\x1b[48;5;nm", "\x1b[0m", "\x1b[2J", "\x1b[2K"
// and "\x1b[K" (all erase with the current background, as terminals do), and UTF-8
// text, one code point per cell (two for a wide character, whose right half
// reads as ""). Text past the right edge or below the bottom is dropped. Any
// other escape sequence is skipped and counted in `unknownSequences`.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/cellgrid.h"
#include "ui/screen.h"

namespace tarnwick {

struct ScreenCell {
  std::string text = " ";  // one UTF-8 encoded code point
  int fg = -1;             // -1: the terminal's own foreground
  int bg = 0;              // the canvas colour when nothing else was set (0: none)
  // The marks a terminal with fewer colours shows (ColorMarkUnderline...);
  // `fg` is the palette index a 256-colour terminal shows, without them.
  int marks = 0;

  bool operator==(const ScreenCell&) const = default;
};

class ScreenCells {
 public:
  ScreenCells(int width, int height, int canvasBg)
      : width_(width),
        height_(height),
        canvasBg_(canvasBg),
        cells_(static_cast<std::size_t>(width * height), Blank(canvasBg)) {}

  // The grid showing the screen's last shown frame.
  static ScreenCells FromScreen(const Screen& screen) {
    return FromGrid(screen.Shown(), screen.CanvasBg());
  }
  // The same for any grid of cells, say the frame being drawn.
  static ScreenCells FromGrid(const CellGrid& shown, int canvasBg) {
    ScreenCells cells(shown.Width(), shown.Height(), canvasBg);
    for (int y = 0; y < shown.Height(); ++y) {
      for (int x = 0; x < shown.Width(); ++x) {
        const Cell& c = shown.At(x, y);
        std::string text;
        if (c.ch != 0) AppendUtf8(text, c.ch);
        const int fg = c.fg == -1 ? -1 : c.fg & ColorIndexMask;
        const int marks = c.fg == -1 ? 0 : c.fg & ~ColorIndexMask;
        cells.cells_[static_cast<std::size_t>(y * cells.width_ + x)] =
            ScreenCell{text, fg, c.bg, marks};
      }
    }
    return cells;
  }

  // The cells as a 256-colour terminal is sent them: colours below 16 as
  // their fixed equivalents (FixedColour).
  ScreenCells AsSent() const {
    ScreenCells sent = *this;
    for (ScreenCell& cell : sent.cells_) {
      cell.fg = FixedColour(cell.fg);
      if (cell.bg != 0) cell.bg = FixedColour(cell.bg);  // 0: no colour of its own
    }
    return sent;
  }

  // Plays more bytes onto the same grid (a frame without a canvas draws over the
  // previous one, so two frames can be applied in turn).
  void Apply(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const unsigned char c = static_cast<unsigned char>(bytes[i]);
      if (c == 0x1b) {
        i = Escape(bytes, i);
      } else if (c < 0x20) {
        ++i;  // the frames never carry other control bytes
      } else {
        const std::size_t len = Utf8Length(c);
        char32_t cp = 0;
        ForEachCodePoint(bytes.substr(i, len), [&](char32_t got) { cp = got; });
        Put(bytes.substr(i, len));
        if (CharWidth(cp) == 2) Put("");
        i += len;
      }
    }
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  int UnknownSequences() const { return unknownSequences_; }

  const ScreenCell& At(int x, int y) const {
    return cells_[static_cast<std::size_t>(y * width_ + x)];
  }

  // The texts of one row, cell after cell.
  std::string Row(int y) const {
    std::string row;
    for (int x = 0; x < width_; ++x) row += At(x, y).text;
    return row;
  }

  // The texts of `count` cells from (x, y) along the row.
  std::string Text(int x, int y, int count) const {
    std::string text;
    for (int i = x; i < x + count && i < width_; ++i) text += At(i, y).text;
    return text;
  }

  // The cell where `needle` first starts, reading rows top to bottom. Cells hold
  // one code point each, so the needle is matched cell by cell.
  std::optional<std::pair<int, int>> Find(std::string_view needle) const {
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < needle.size();) {
      const std::size_t len = Utf8Length(static_cast<unsigned char>(needle[i]));
      parts.emplace_back(needle.substr(i, len));
      i += len;
    }
    const int n = static_cast<int>(parts.size());
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x + n <= width_; ++x) {
        bool match = true;
        for (int k = 0; k < n && match; ++k)
          match = At(x + k, y).text == parts[static_cast<std::size_t>(k)];
        if (match) return std::make_pair(x, y);
      }
    }
    return std::nullopt;
  }

  bool Contains(std::string_view needle) const { return Find(needle).has_value(); }

  // All rows, one per line: handy in failure messages.
  std::string Dump() const {
    std::string out;
    for (int y = 0; y < height_; ++y) out += Row(y) + "\n";
    return out;
  }

 private:
  static ScreenCell Blank(int bg) { return ScreenCell{" ", -1, bg}; }

  static std::size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
  }

  int CurrentBg() const { return bg_ >= 0 ? bg_ : canvasBg_; }

  void Put(std::string_view text) {
    // A character after the last column wraps to the next row, as terminals do.
    if (x_ >= width_) {
      x_ = 0;
      ++y_;
    }
    if (x_ >= 0 && x_ < width_ && y_ >= 0 && y_ < height_) {
      cells_[static_cast<std::size_t>(y_ * width_ + x_)] =
          ScreenCell{std::string(text), fg_, CurrentBg()};
    }
    ++x_;
  }

  // Handles the sequence starting at bytes[i] (an escape); gives the index after it.
  std::size_t Escape(std::string_view bytes, std::size_t i) {
    if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
      ++unknownSequences_;
      return i + 2;
    }
    std::size_t j = i + 2;
    while (j < bytes.size() &&
           ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';' || bytes[j] == '?'))
      ++j;
    if (j >= bytes.size()) {
      ++unknownSequences_;
      return j;
    }
    const std::string_view params = bytes.substr(i + 2, j - i - 2);
    Csi(params, bytes[j]);
    return j + 1;
  }

  static std::vector<int> Numbers(std::string_view params) {
    std::vector<int> out;
    int value = 0;
    bool any = false;
    for (char c : params) {
      if (c == ';') {
        out.push_back(value);
        value = 0;
        any = false;
      } else {
        value = value * 10 + (c - '0');
        any = true;
      }
    }
    if (any || !out.empty()) out.push_back(value);
    return out;
  }

  void Csi(std::string_view params, char final) {
    const std::vector<int> n = Numbers(params);
    if (final == 'H') {
      const int row = n.size() > 0 ? n[0] : 1;
      const int col = n.size() > 1 ? n[1] : 1;
      y_ = (row < 1 ? 1 : row) - 1;
      x_ = (col < 1 ? 1 : col) - 1;
    } else if (final == 'm' && n.size() == 3 && n[0] == 38 && n[1] == 5) {
      fg_ = n[2];
    } else if (final == 'm' && n.size() == 3 && n[0] == 48 && n[1] == 5) {
      bg_ = n[2];
    } else if (final == 'm' && (n.empty() || (n.size() == 1 && n[0] == 0))) {
      fg_ = -1;
      bg_ = -1;
    } else if (final == 'J' && n.size() == 1 && n[0] == 2) {
      for (ScreenCell& cell : cells_) cell = Blank(CurrentBg());
    } else if (final == 'K' && (n.empty() || (n.size() == 1 && (n[0] == 2 || n[0] == 0)))) {
      if (y_ >= 0 && y_ < height_) {
        for (int x = n.empty() || n[0] == 0 ? x_ : 0; x < width_; ++x)
          cells_[static_cast<std::size_t>(y_ * width_ + x)] = Blank(CurrentBg());
      }
    } else if (final == 'C' && n.size() <= 1) {
      x_ += n.empty() || n[0] == 0 ? 1 : n[0];
      if (x_ >= width_) x_ = width_ - 1;
    } else {
      ++unknownSequences_;
    }
  }

  int width_;
  int height_;
  int canvasBg_;
  std::vector<ScreenCell> cells_;
  int x_ = 0;
  int y_ = 0;
  int fg_ = -1;
  int bg_ = -1;  // -1: none set, the canvas shows
  int unknownSequences_ = 0;
};

}  // namespace tarnwick
