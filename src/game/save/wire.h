// The bytes of a save file: unsigned and zigzag varints, fixed eight-byte
// reals and length-prefixed texts. The reader trusts nothing: every read is
// checked against the bytes that remain, and a damaged file ends the decode
// with a DecodeError instead of reading past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarnwick::codec {

// Thrown inside the decoder only; the public entry points turn it into an
// error text, so a damaged save becomes a message, never a crash.
class DecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ByteWriter {
 public:
  void Byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }
  void Varint(std::uint64_t v) {
    while (v >= 0x80) {
      Byte(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    Byte(static_cast<std::uint8_t>(v));
  }
  // Zigzag keeps small negative numbers (the -1 of "no position yet") short.
  void Signed(std::int64_t v) {
    const auto u = static_cast<std::uint64_t>(v);
    Varint((u << 1) ^ (v < 0 ? ~std::uint64_t{0} : std::uint64_t{0}));
  }
  void Float(double v);
  void Text(std::string_view s);

  std::string& bytes() { return out_; }

 private:
  std::string out_;
};

class ByteReader {
 public:
  explicit ByteReader(std::string_view data)
      : p_(reinterpret_cast<const unsigned char*>(data.data())), end_(p_ + data.size()) {}

  std::size_t Remaining() const { return static_cast<std::size_t>(end_ - p_); }
  bool AtEnd() const { return p_ == end_; }

  // Inline: these run for every number of a save, millions of times.
  std::uint8_t Byte() {
    if (p_ == end_) Truncated();
    return *p_++;
  }
  std::uint64_t Varint() {
    if (p_ != end_ && *p_ < 0x80) return *p_++;
    return LongVarint();
  }
  std::int64_t Signed() {
    const std::uint64_t u = Varint();
    const auto magnitude = static_cast<std::int64_t>(u >> 1);
    return (u & 1) != 0 ? -magnitude - 1 : magnitude;
  }
  double Float();
  std::string Text();
  std::string_view Raw(std::size_t n);
  void Skip(std::size_t n);

  // A count of things that each take at least minSize bytes can never exceed
  // what remains; checking it before allocating keeps a forged count from
  // reserving gigabytes.
  std::size_t Count(std::size_t minSize);

 private:
  [[noreturn]] static void Truncated();
  std::uint64_t LongVarint();

  const unsigned char* p_;
  const unsigned char* end_;
};

}  // namespace tarnwick::codec
