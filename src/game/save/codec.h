// The save codec's two entry points. A save is the magic "TWSV", the layout
// number, the table of described types, the id of the root type and the root
// value (see FORMAT.md beside this file).
#pragma once

#include <string>
#include <string_view>

#include "game/save/decode.h"
#include "game/save/encode.h"
#include "world/record.h"

namespace tarnwick::codec {

inline constexpr std::string_view kMagic = "TWSV";
inline constexpr std::uint64_t kLayout = 1;

namespace detail {
template <class T>
void WriteHead(Encoder& enc) {
  const int root = enc.Register<T>();
  ByteWriter& out = enc.out();
  for (char c : kMagic) out.Byte(static_cast<std::uint8_t>(c));
  out.Varint(kLayout);
  enc.schema().Write(out);
  out.Varint(static_cast<std::uint64_t>(root));
}
}  // namespace detail

template <SavedRecord T>
std::string Encode(const T& value) {
  Encoder enc;
  detail::WriteHead<T>(enc);
  enc.Write(value);
  return std::move(enc.out().bytes());
}

// As Encode, with the field `Member` of `value` written from `replacement`
// (of the member's type) instead: the same bytes, without a copy.
template <auto Member, SavedRecord T, class R>
std::string EncodeReplacing(const T& value, const R& replacement) {
  Encoder enc;
  detail::WriteHead<T>(enc);
  enc.WriteReplacing<Member>(value, replacement);
  return std::move(enc.out().bytes());
}

// Reads `bytes` into `out`, which should be freshly built: fields the file
// lacks keep their values. Gives an empty text on success, else the error.
// `found`, when given, learns which fields the file held.
template <SavedRecord T>
[[nodiscard]] std::string Decode(std::string_view bytes, T& out, FoundFields* found = nullptr) {
  try {
    ByteReader in(bytes);
    if (in.Remaining() < kMagic.size() || in.Raw(kMagic.size()) != kMagic) {
      throw DecodeError("not a save file");
    }
    if (in.Varint() != kLayout) throw DecodeError("unknown save layout");
    const Schema schema = Schema::Read(in);
    const std::uint64_t root = in.Varint();
    if (root < kFirstDescribedId || root - kFirstDescribedId >= schema.TypeCount()) {
      throw DecodeError("bad type reference in save data");
    }
    Decoder dec(schema, in, found);
    if (!dec.Compatible<T>(static_cast<int>(root))) {
      throw DecodeError("save data holds another kind of record");
    }
    dec.Read(out, static_cast<int>(root), 0);
    if (!in.AtEnd()) throw DecodeError("unexpected data after the saved game");
    return {};
  } catch (const DecodeError& e) {
    return e.what();
  }
}

}  // namespace tarnwick::codec
