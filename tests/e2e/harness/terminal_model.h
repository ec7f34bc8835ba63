// A model of the terminal the game draws on: libvterm fed with the program's
// output, so that tests read cells as the player would see them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace tarnwick::e2e {

// One screen cell. Colours are palette indices; an absent colour is the
// terminal's own default (nothing was asked for).
struct Cell {
  std::string text;  // UTF-8; an erased cell reads as one space
  std::optional<int> fg;
  std::optional<int> bg;
  // Attributes, for terminals where colours alone cannot tell things apart.
  // (libvterm keeps no faint attribute.)
  bool bold = false;
  bool underline = false;
  bool reverse = false;
};

class TerminalModel {
 public:
  TerminalModel(int rows, int cols);
  ~TerminalModel();
  TerminalModel(const TerminalModel&) = delete;
  TerminalModel& operator=(const TerminalModel&) = delete;

  void Feed(std::string_view bytes);
  void Resize(int rows, int cols);

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  Cell At(int row, int col) const;
  // The row's text with trailing spaces removed; the right half of a wide
  // character adds nothing.
  std::string Row(int row) const;
  // Every row, joined by line breaks.
  std::string Text() const;

  // Replies the emulated terminal produced (cursor reports, device
  // attributes...), one entry per reply, oldest first; taking them empties
  // the list.
  std::vector<std::string> TakeReplies();

 private:
  static void OnOutput(const char* bytes, size_t len, void* user);

  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int rows_;
  int cols_;
  std::vector<std::string> replies_;
};

// The UTF-8 form of one code point.
std::string EncodeUtf8(char32_t cp);

// The number of code points in a UTF-8 text: the cells it takes when every
// character is one cell wide.
int CellCount(std::string_view text);

}  // namespace tarnwick::e2e
