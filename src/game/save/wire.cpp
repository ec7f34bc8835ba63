/*
 * Packs numbers and text into bytes and unpacks them again. Fixed-size and text reads go through
 * Raw and varints through Byte, and both check what remains before the cursor moves.
 */
#include "game/save/wire.h"

#include <cstring>

namespace tarnwick::codec {

void ByteWriter::Float(double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  // Shifting, not copying, fixes the order as lowest byte first whatever the machine's own byte
  // order.
  for (int i = 0; i < 8; ++i) Byte(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void ByteWriter::Text(std::string_view s) {
  Varint(s.size());
  out_.append(s);
}

void ByteReader::Truncated() {
  throw DecodeError("save data ends too early");
}

// Seven bits per byte, lowest group first: 0xAC 0x02 gives 44 + (2 << 7) = 300.
std::uint64_t ByteReader::LongVarint() {
  std::uint64_t v = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    const std::uint8_t b = Byte();
    // The tenth byte may only carry the top bit of a 64-bit number.
    if (shift == 63 && b > 1) throw DecodeError("number too large in save data");
    v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
    if ((b & 0x80) == 0) return v;
  }
  throw DecodeError("number too large in save data");
}

double ByteReader::Float() {
  const std::string_view raw = Raw(8);
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) {
    bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(raw[static_cast<std::size_t>(i)]))
            << (8 * i);
  }
  double v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

std::string ByteReader::Text() {
  const std::uint64_t n = Varint();
  // Compared at 64 bits, before the cast to size_t could cut a huge length down.
  if (n > Remaining()) throw DecodeError("text longer than the save data");
  return std::string(Raw(static_cast<std::size_t>(n)));
}

std::string_view ByteReader::Raw(std::size_t n) {
  if (n > Remaining()) throw DecodeError("save data ends too early");
  std::string_view s(reinterpret_cast<const char*>(p_), n);
  p_ += n;
  return s;
}

void ByteReader::Skip(std::size_t n) {
  Raw(n);
}

std::size_t ByteReader::Count(std::size_t minSize) {
  const std::uint64_t n = Varint();
  if (minSize == 0) minSize = 1;
  // Dividing avoids the overflow n * minSize could have: with 10 bytes left and minSize 4, 2
  // passes and 3 throws.
  if (n > Remaining() / minSize) throw DecodeError("count larger than the save data");
  return static_cast<std::size_t>(n);
}

}  // namespace tarnwick::codec
