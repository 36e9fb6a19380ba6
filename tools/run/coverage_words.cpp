/*
 * Converts coverage bitmaps between file bytes and 64-bit words, and merges and counts them. Bytes
 * are placed with shifts, so the host's own byte order does not matter and parsing undoes exactly
 * what the writer produces.
 */
#include "run/coverage_words.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>

namespace korv::run {

std::variant<std::vector<korv::u64>, CoverageFileError> parse_coverage_words(std::span<const korv::u8> bytes) {
  if (bytes.size() % 8 != 0)
    return CoverageFileError{fmt::format("cut short ({} bytes is not a whole number of 8-byte words)", bytes.size())};
  std::vector<korv::u64> words(bytes.size() / 8);
  // The words start at zero, so OR-ing in the shifted bytes builds them: 01 02 followed by six
  // zero bytes gives 0x0201.
  for (std::size_t w = 0; w < words.size(); ++w)
    for (std::size_t i = 0; i < 8; ++i) words[w] |= korv::u64(bytes[8 * w + i]) << (8 * i);
  return words;
}

std::vector<korv::u8> coverage_file_bytes(std::span<const korv::u64> words) {
  std::vector<korv::u8> bytes(words.size() * 8);
  for (std::size_t w = 0; w < words.size(); ++w)
    for (std::size_t i = 0; i < 8; ++i) bytes[8 * w + i] = korv::u8(words[w] >> (8 * i));
  return bytes;
}

void merge_coverage_words(std::vector<korv::u64>& words, std::span<const korv::u64> loaded) {
  if (words.size() < loaded.size()) words.resize(loaded.size());
  for (std::size_t w = 0; w < loaded.size(); ++w) words[w] |= loaded[w];
}

korv::u64 bits_beyond(std::span<const korv::u64> words, std::span<const korv::u64> known) {
  korv::u64 count = 0;
  // For example, {0b111, 0b1} against a known {0b101} gives 1 + 1 = 2.
  for (std::size_t w = 0; w < words.size(); ++w)
    count += std::popcount(w < known.size() ? words[w] & ~known[w] : words[w]);
  return count;
}

korv::u64 set_bits(std::span<const korv::u64> words) { return bits_beyond(words, {}); }

}  // namespace korv::run
