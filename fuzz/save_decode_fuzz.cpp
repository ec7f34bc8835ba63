// Feeds arbitrary bytes to the save decoder, as a damaged or forged save file
// would. Every input must end in a decoded record or an error text; the
// sanitizers and libFuzzer's memory limit catch crashes, overreads and
// allocations far beyond the input's size.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/save/codec.h"
#include "game/save/savedata.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tarnwick::SaveData save;
  tarnwick::codec::FoundFields found;
  (void)tarnwick::codec::Decode(bytes, save, &found);
  return 0;
}
