// The wall clock, in whole seconds since the Unix epoch. Plants grow, eggs hatch
// and goblins rest by it. Tests replace it to make time stand still or jump.
#pragma once

#include <cstdint>
#include <functional>

namespace tarnwick::clock {

std::int64_t Now();

// Replaces the clock; an empty function restores the real one.
void SetForTests(std::function<std::int64_t()> now);

}  // namespace tarnwick::clock
