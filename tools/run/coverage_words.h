#pragma once
// Coverage files: the words of a coverage bitmap (bit i of word w is the
// guest instruction word at 0x80000000 + 4 × (64w + i)), 8 bytes each,
// little-endian, with nothing before or after.
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "base/ints.h"

namespace korv::run {

struct CoverageFileError {
  std::string description;
};

// The words of a file's bytes; a length that is not a whole number of words
// is a file cut short and is refused.
std::variant<std::vector<korv::u64>, CoverageFileError> parse_coverage_words(std::span<const korv::u8> bytes);

std::vector<korv::u8> coverage_file_bytes(std::span<const korv::u64> words);

// ORs `loaded` into `words`, which first grows with zero words to its
// length.
void merge_coverage_words(std::vector<korv::u64>& words, std::span<const korv::u64> loaded);

// Bits set in `words` and not in `known` (a word beyond known's end counts
// whole).
korv::u64 bits_beyond(std::span<const korv::u64> words, std::span<const korv::u64> known);

korv::u64 set_bits(std::span<const korv::u64> words);

}  // namespace korv::run
