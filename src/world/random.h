// The one process-wide random generator. Every random choice of the game goes
// through here, so that a test can fix the seed and get the same cave, the same
// levels and the same goblins every run. Draws happen in the order the rules
// give them: changing the order changes the world a seed makes.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace tarnwick::rng {

// Reseeds the generator; a fresh process seeds itself from the clock and the OS.
void Seed(std::uint64_t seed);

// Uniform integer in 0..n-1. A range that would be empty (n <= 0) gives 0
// without drawing, so a tiny preset world can never crash a placement.
int Intn(int n);

// Uniform integer in the closed range a..b (a draw of Intn(b - a + 1)).
int Range(int a, int b);

// Uniform real in [0, 1).
double Float64();

// In-place Fisher-Yates shuffle, from the last element down, each swap partner
// drawn with Intn(i + 1).
template <class T>
void Shuffle(std::vector<T>& items) {
  for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
    const int j = Intn(i + 1);
    std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
  }
}

}  // namespace tarnwick::rng
