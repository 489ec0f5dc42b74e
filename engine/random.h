// The engine's seeded random generator; the same seed gives the same game.
#pragma once

#include <cstdint>
#include <random>

namespace ps {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void seed(std::uint64_t s) { gen_.seed(s); }
  // Uniform integer in [min, max_exclusive); min when the range is empty.
  int range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    return min + static_cast<int>(gen_() % static_cast<std::uint64_t>(max_exclusive - min));
  }
  // Uniform float in [0, 1).
  float value() { return static_cast<float>(gen_() >> 40) / static_cast<float>(1 << 24); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace ps
