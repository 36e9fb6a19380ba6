#pragma once
// The pseudo-random padding that fills the unused space of the console's
// discs: a lagged Fibonacci generator over 521 words, started from a
// 17-word seed. RVZ images store such runs as their seed only.
#include <array>
#include <span>

#include "disc/error.h"

namespace korv::disc {

class PaddingGenerator {
 public:
  static constexpr std::size_t kSeedBytes = 17 * 4;

  // The seed: 17 big-endian words.
  explicit PaddingGenerator(std::span<const u8, kSeedBytes> seed);

  void skip(u64 count);
  void generate(std::span<u8> out);

 private:
  static constexpr std::size_t kWords = 521;
  static constexpr std::size_t kLag = 32;
  static constexpr std::size_t kBytes = kWords * 4;

  void advance();

  std::array<u32, kWords> words_;  // the next output, big-endian words
  std::size_t position_ = 0;       // bytes of `words_` already given out
};

}  // namespace korv::disc
