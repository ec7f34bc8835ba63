/*
 * Gives the time from the system clock unless a replacement is held in Override, which Now and
 * SetForTests share.
 */
#include "world/clock.h"

#include <chrono>
#include <utility>

namespace tarnwick::clock {
namespace {

std::function<std::int64_t()>& Override() {
  // Built on the first call, so it exists however early Now is used.
  static std::function<std::int64_t()> override;
  return override;
}

}  // namespace

std::int64_t Now() {
  if (Override()) return Override()();
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void SetForTests(std::function<std::int64_t()> now) {
  Override() = std::move(now);
}

}  // namespace tarnwick::clock
