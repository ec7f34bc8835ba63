// Feeds arbitrary bytes to the save loader, as a damaged or forged save file
// would, and goes on the way the main menu does: decode, check and repair the
// game, then the first pass of play (the wall clock applied, one frame drawn
// into a screen in memory). Every input must end in an error text or in a
// drawn frame; the sanitizers and libFuzzer's memory limit catch crashes,
// overreads, overflows and allocations far beyond the input's size.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "game/game.h"
#include "game/save/save.h"
#include "ui/screen.h"
#include "world/clock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool clockSet = [] {
    tarnwick::clock::SetForTests([] { return std::int64_t{1'700'000'000}; });
    return true;
  }();
  (void)clockSet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tarnwick::Loaded<tarnwick::Game> loaded = tarnwick::GameFromSaveBytes(bytes);
  if (!loaded.ok()) return 0;
  const std::unique_ptr<tarnwick::Screen> screen = tarnwick::Screen::ForTesting(80, 24, 0);
  std::pair<int, int> size0{0, 0};
  loaded.value->UpdatePlants();
  loaded.value->drawFrame(*screen, size0);
  return 0;
}
