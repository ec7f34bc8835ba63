/*
 * Feeds the program's output to libvterm and reads the resulting screen back as cells and text.
 * Row and Text are built on At, which asks libvterm for one cell at a time, so a read reflects
 * what has been fed so far. Answers the emulated terminal gives gather in replies_ until
 * TakeReplies hands them over. rows_ and cols_ bound the reads, so Resize changes them together
 * with libvterm's own size.
 */
#include "harness/terminal_model.h"

#include <vterm.h>

namespace tarnwick::e2e {

namespace {

// An RGB colour has no index either, so it reads the same as a default one.
std::optional<int> PaletteIndex(const VTermColor& color, bool isDefault) {
  if (isDefault || !VTERM_COLOR_IS_INDEXED(&color)) return std::nullopt;
  return color.indexed.idx;
}

}  // namespace

// The lead byte tells the length and each later byte carries six bits: U+2234 takes the third
// branch and becomes E2 88 B4.
std::string EncodeUtf8(char32_t cp) {
  // Built in a fixed array: appending byte by byte trips a false -Wrestrict
  // alarm in GCC 12 at -O2.
  char bytes[4];
  size_t n = 0;
  if (cp < 0x80) {
    bytes[n++] = static_cast<char>(cp);
  } else if (cp < 0x800) {
    bytes[n++] = static_cast<char>(0xC0 | (cp >> 6));
    bytes[n++] = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    bytes[n++] = static_cast<char>(0xE0 | (cp >> 12));
    bytes[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    bytes[n++] = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    bytes[n++] = static_cast<char>(0xF0 | (cp >> 18));
    bytes[n++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    bytes[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    bytes[n++] = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return std::string(bytes, n);
}

int CellCount(std::string_view text) {
  int count = 0;
  for (char c : text) {
    // Continuation bytes have the form 10xxxxxx and are skipped, so the three bytes of U+2234
    // count once.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

TerminalModel::TerminalModel(int rows, int cols) : rows_(rows), cols_(cols) {
  vt_ = vterm_new(rows, cols);
  vterm_set_utf8(vt_, 1);
  // libvterm keeps this pointer for OnOutput, so the object must stay at one address.
  vterm_output_set_callback(vt_, &TerminalModel::OnOutput, this);
  screen_ = vterm_obtain_screen(vt_);
  // Without this the program's switch to the alternate screen is ignored.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

TerminalModel::~TerminalModel() {
  vterm_free(vt_);
}

void TerminalModel::OnOutput(const char* bytes, size_t len, void* user) {
  static_cast<TerminalModel*>(user)->replies_.emplace_back(bytes, len);
}

void TerminalModel::Feed(std::string_view bytes) {
  if (!bytes.empty()) vterm_input_write(vt_, bytes.data(), bytes.size());
}

void TerminalModel::Resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  vterm_set_size(vt_, rows, cols);
}

Cell TerminalModel::At(int row, int col) const {
  Cell out;
  VTermScreenCell cell{};
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_ ||
      !vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell)) {
    return out;
  }
  // A first character of 0 is an erased cell; -1 marks the right half of a wide character, whose
  // text stays empty.
  if (cell.chars[0] == 0) {
    out.text.push_back(' ');
  } else if (cell.chars[0] != static_cast<uint32_t>(-1)) {
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
      out.text += EncodeUtf8(static_cast<char32_t>(cell.chars[i]));
    }
  }
  out.fg = PaletteIndex(cell.fg, VTERM_COLOR_IS_DEFAULT_FG(&cell.fg));
  out.bg = PaletteIndex(cell.bg, VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
  out.bold = cell.attrs.bold != 0;
  out.underline = cell.attrs.underline != 0;
  out.reverse = cell.attrs.reverse != 0;
  return out;
}

// A row off the screen gives an empty string, as At returns cells without text there.
std::string TerminalModel::Row(int row) const {
  std::string out;
  for (int col = 0; col < cols_; ++col) out += At(row, col).text;
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string TerminalModel::Text() const {
  std::string out;
  for (int row = 0; row < rows_; ++row) {
    if (row > 0) out += '\n';
    out += Row(row);
  }
  return out;
}

std::vector<std::string> TerminalModel::TakeReplies() {
  std::vector<std::string> out;
  out.swap(replies_);
  return out;
}

}  // namespace tarnwick::e2e
