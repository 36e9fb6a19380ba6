#pragma once
// Reproducible pseudo-random draws for the developer tools: one 64-bit seed
// gives one sequence, the same on every host (SplitMix64).
#include "base/ints.h"

namespace korv::run {

class SeededDraws {
 public:
  explicit SeededDraws(u64 seed) : state_(seed) {}

  u64 next() {
    u64 z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // A draw in [0, bound); bound is above 0.
  u32 below(u32 bound) { return u32(next() % bound); }

 private:
  u64 state_;
};

}  // namespace korv::run
