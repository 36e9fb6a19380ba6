#include "disc/padding.h"

#include <algorithm>

namespace korv::disc {

PaddingGenerator::PaddingGenerator(std::span<const u8, kSeedBytes> seed) {
  constexpr std::size_t kSeedWords = kSeedBytes / 4;
  for (std::size_t i = 0; i < kSeedWords; ++i) {
    words_[i] = static_cast<u32>(seed[4 * i]) << 24 | static_cast<u32>(seed[4 * i + 1]) << 16 |
                static_cast<u32>(seed[4 * i + 2]) << 8 | seed[4 * i + 3];
  }
  for (std::size_t i = kSeedWords; i < kWords; ++i) {
    words_[i] = (words_[i - 17] << 23) ^ (words_[i - 16] >> 9) ^ words_[i - 1];
  }
  // Each output word carries bits 18-25 in its third byte in place of bits
  // 16-23. `advance` only XORs whole words, so the bit selection can be made
  // once here instead of at every output.
  for (u32& word : words_) word = (word & 0xFF00FFFF) | ((word >> 2) & 0x00FF0000);
  for (int i = 0; i < 4; ++i) advance();
}

void PaddingGenerator::advance() {
  for (std::size_t i = 0; i < kLag; ++i) words_[i] ^= words_[i + kWords - kLag];
  for (std::size_t i = kLag; i < kWords; ++i) words_[i] ^= words_[i - kLag];
}

void PaddingGenerator::skip(u64 count) {
  count += position_;
  for (; count >= kBytes; count -= kBytes) advance();
  position_ = static_cast<std::size_t>(count);
}

void PaddingGenerator::generate(std::span<u8> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    std::size_t n = std::min(out.size() - done, kBytes - position_);
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t byte = position_ + i;
      out[done + i] = static_cast<u8>(words_[byte / 4] >> (24 - 8 * (byte % 4)));
    }
    done += n;
    position_ += n;
    if (position_ == kBytes) {
      advance();
      position_ = 0;
    }
  }
}

}  // namespace korv::disc
