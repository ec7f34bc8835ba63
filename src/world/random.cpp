#include "world/random.h"

#include <chrono>

namespace tarnwick::rng {
namespace {

std::mt19937_64& ProcessGenerator() {
  static std::mt19937_64 generator{[] {
    std::random_device device;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return (static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(ticks);
  }()};
  return generator;
}

// The generator draws come from: the process's own, or that of the
// innermost Scope alive.
std::mt19937_64*& Current() {
  static std::mt19937_64* current = nullptr;
  return current;
}

std::mt19937_64& Generator() {
  std::mt19937_64* current = Current();
  return current != nullptr ? *current : ProcessGenerator();
}

// The finaliser of SplitMix64: every input bit reaches every output bit.
std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

Scope::Scope(std::uint64_t seed) : generator_(seed), previous_(Current()) {
  Current() = &generator_;
}

Scope::~Scope() {
  Current() = previous_;
}

void Seed(std::uint64_t seed) {
  Generator().seed(seed);
}

std::uint64_t Derive(std::uint64_t seed, std::uint64_t stream) {
  constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ULL;
  return Mix(Mix(seed + kGolden) + (stream + 1) * kGolden);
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
