#include "world/random.h"

#include <chrono>
#include <random>

namespace tarnwick::rng {
namespace {

std::mt19937_64& Generator() {
  static std::mt19937_64 generator{[] {
    std::random_device device;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return (static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(ticks);
  }()};
  return generator;
}

}  // namespace

void Seed(std::uint64_t seed) {
  Generator().seed(seed);
}

int Intn(int n) {
  if (n <= 0) return 0;
  // Rejection sampling on the raw 64-bit output: the same sequence on every
  // standard library, unlike std::uniform_int_distribution.
  const std::uint64_t bound = static_cast<std::uint64_t>(n);
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  std::uint64_t value;
  do {
    value = Generator()();
  } while (value >= limit);
  return static_cast<int>(value % bound);
}

int Range(int a, int b) {
  return a + Intn(b - a + 1);
}

double Float64() {
  // 53 random bits give every representable double in [0, 1) a fair share.
  return static_cast<double>(Generator()() >> 11) * 0x1.0p-53;
}

}  // namespace tarnwick::rng
