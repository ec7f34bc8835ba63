// The packed form is a list of pieces, each starting with a tag byte: below
// 0x80, the next tag+1 bytes as they are; from 0x80 on, (tag & 0x7f) + 4
// bytes copied from a distance back in the output, the distance following as
// a varint. A copy may overlap what it writes, which repeats a short pattern
// (a row of rock) as far as it runs. The unpacked length comes first.
#include "world/squeeze.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tarnwick {
namespace {

constexpr std::size_t kMinCopy = 4;
constexpr std::size_t kMaxCopy = 0x7f + kMinCopy;
constexpr std::size_t kMaxLiterals = 0x80;
constexpr int kHashBits = 13;

void PutVarint(std::string& out, std::size_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7f) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

bool GetVarint(std::string_view in, std::size_t& at, std::size_t& v) {
  v = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    if (at >= in.size()) return false;
    const auto b = static_cast<unsigned char>(in[at++]);
    v |= static_cast<std::size_t>(b & 0x7f) << shift;
    if (b < 0x80) return true;
  }
  return false;
}

std::uint32_t HashAt(const char* p) {
  std::uint32_t v = 0;
  std::memcpy(&v, p, sizeof v);
  return (v * 2654435761u) >> (32 - kHashBits);
}

void FlushLiterals(std::string& out, std::string_view bytes, std::size_t from, std::size_t to) {
  while (from < to) {
    const std::size_t n = std::min(kMaxLiterals, to - from);
    out.push_back(static_cast<char>(n - 1));
    out.append(bytes.substr(from, n));
    from += n;
  }
}

}  // namespace

std::string Squeeze(std::string_view bytes) {
  std::string out;
  PutVarint(out, bytes.size());
  // The last place each hashed four bytes were seen, plus one (0: never).
  std::array<std::size_t, std::size_t{1} << kHashBits> last{};
  std::size_t literalsFrom = 0;
  std::size_t i = 0;
  while (i + kMinCopy <= bytes.size()) {
    const std::uint32_t h = HashAt(bytes.data() + i);
    const std::size_t seen = last[h];
    last[h] = i + 1;
    std::size_t length = 0;
    if (seen != 0) {
      const std::size_t from = seen - 1;
      const std::size_t most = std::min(kMaxCopy, bytes.size() - i);
      while (length < most && bytes[from + length] == bytes[i + length]) ++length;
    }
    if (length < kMinCopy) {
      ++i;
      continue;
    }
    FlushLiterals(out, bytes, literalsFrom, i);
    out.push_back(static_cast<char>(0x80 | (length - kMinCopy)));
    PutVarint(out, i - (seen - 1));
    // The bytes copied are remembered too, so the next copy can start from them.
    for (std::size_t k = 1; k < length && i + k + kMinCopy <= bytes.size(); ++k) {
      last[HashAt(bytes.data() + i + k)] = i + k + 1;
    }
    i += length;
    literalsFrom = i;
  }
  FlushLiterals(out, bytes, literalsFrom, bytes.size());
  return out;
}

std::optional<std::string> Unsqueeze(std::string_view packed) {
  std::size_t at = 0;
  std::size_t size = 0;
  if (!GetVarint(packed, at, size) || size > packed.size() * kMaxCopy) return std::nullopt;
  std::string out;
  out.reserve(size);
  while (at < packed.size()) {
    const auto tag = static_cast<unsigned char>(packed[at++]);
    if (tag < 0x80) {
      const std::size_t n = std::size_t{tag} + 1;
      if (packed.size() - at < n || out.size() + n > size) return std::nullopt;
      out.append(packed.substr(at, n));
      at += n;
      continue;
    }
    const std::size_t n = (tag & 0x7fu) + kMinCopy;
    std::size_t distance = 0;
    if (!GetVarint(packed, at, distance) || distance == 0 || distance > out.size() ||
        out.size() + n > size) {
      return std::nullopt;
    }
    // Byte by byte: an overlapping copy reads what it has just written.
    const std::size_t from = out.size() - distance;
    for (std::size_t k = 0; k < n; ++k) out.push_back(out[from + k]);
  }
  if (out.size() != size) return std::nullopt;
  return out;
}

}  // namespace tarnwick
