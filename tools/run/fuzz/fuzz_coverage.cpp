// libFuzzer target for coverage files: the input is a coverage file. It
// reads as words or is refused, and the words give back its bytes.
#include <cstdlib>
#include <span>
#include <variant>
#include <vector>

#include "run/coverage_words.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const korv::u8> bytes(data, size);
  const auto parsed = korv::run::parse_coverage_words(bytes);
  if (const auto* words = std::get_if<std::vector<korv::u64>>(&parsed)) {
    const std::vector<korv::u8> again = korv::run::coverage_file_bytes(*words);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) std::abort();
    std::vector<korv::u64> merged;
    korv::run::merge_coverage_words(merged, *words);
    if (korv::run::set_bits(merged) != korv::run::set_bits(*words) || korv::run::bits_beyond(merged, *words) != 0)
      std::abort();
  }
  return 0;
}
