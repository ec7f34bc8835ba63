// The one process-wide random generator. Every random choice of the game goes
// through here, so that a test can fix the seed and get the same cave, the same
// levels and the same goblins every run. Draws happen in the order the rules
// give them: changing the order changes the world a seed makes.
#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace tarnwick::rng {

// Reseeds the current generator; a fresh process seeds itself from the clock
// and the OS.
void Seed(std::uint64_t seed);

// A generator number made from a world's seed and a stream within it (a
// dungeon level's number, say) by mixing both thoroughly, so that nearby
// seeds and nearby streams give unrelated generators.
std::uint64_t Derive(std::uint64_t seed, std::uint64_t stream);

// While one of these lives, every draw comes from a generator of its own,
// seeded with `seed`; the generator that was current before comes back,
// untouched, when it ends. A level made inside one therefore depends only on
// that seed, not on how much was drawn before it.
class Scope {
 public:
  explicit Scope(std::uint64_t seed);
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  std::mt19937_64 generator_;
  std::mt19937_64* previous_;
};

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
