#pragma once
// Coverage: which guest instruction words the interpreter executed, one bit
// per 4-byte word. A lockstep check records the words of the function it
// interprets, counts the new ones against the run-wide union and a baseline
// from earlier runs, and merges them in. Only the first 4 MiB of code
// (0x80000000-0x803FFFFF) is covered.
//
// Also the interpreter's other recording switches, kept with coverage's in
// the Cpu's interp_switches: the marking of code words and the gathering of
// decision inputs for the lockstep layer.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/guarded.h"

namespace korv::rt {

struct Cpu;
class DecisionGatherer;

inline constexpr std::uint32_t kCoverageBase = 0x80000000;
inline constexpr std::uint32_t kCoverageEnd = 0x80400000;
inline constexpr std::size_t kCoverageWords = 0x4000;  // u64 elements of the accumulated bitmap

// The code range [lo, hi) of the guest function starting at an address.
using CoverageRange = std::function<std::optional<std::pair<std::uint32_t, std::uint32_t>>(std::uint32_t)>;

// An executed bitmap with the address its bit 0 stands for.
struct CoverageBitmap {
  std::vector<std::uint64_t> bits;
  std::uint32_t base = 0;
};

// What restart_coverage replaced.
struct CoverageRecording {
  CoverageBitmap executed;
  std::uint32_t hi = 0;
  std::uint8_t on = 0;
};

struct Coverage {
  Guarded<std::vector<std::uint64_t>> executed;     // bit i: the word at lo + 4i
  Guarded<std::vector<std::uint64_t>> accumulated;  // bit i: the word at 0x80000000 + 4i
  Guarded<std::vector<std::uint64_t>> baseline;     // indexed like accumulated, any length
  std::uint32_t lo = 0;
  std::uint32_t hi = 0;
  Guarded<CoverageRange> range;
  std::uint8_t on = 0;  // the interpreter records while set (mirrored in interp_switches)
};

void set_coverage_range(Coverage& coverage, CoverageRange provider);
void set_coverage_baseline(Coverage& coverage, std::vector<std::uint64_t> baseline);

// Starts recording the function at addr (its range from the provider, when
// it answers inside the covered code) and returns the recording it replaced,
// which restore_coverage puts back.
CoverageRecording restart_coverage(Cpu& cpu, std::uint32_t addr);
void restore_coverage(Cpu& cpu, CoverageRecording recording);

// Set bits of the bitmap whose word is neither in the accumulated nor in the
// baseline bitmap.
std::uint32_t count_new_coverage(Coverage& coverage, const CoverageBitmap& bitmap);
// ORs the bitmap into the accumulated bitmap (made on first use).
void merge_coverage(Coverage& coverage, CoverageBitmap bitmap);
// A copy of the accumulated bitmap; empty before the first merge.
std::vector<std::uint64_t> coverage_bitmap(Coverage& coverage);
// Drops, in place and in order, every range that holds a covered word.
void retain_uncovered(std::vector<std::pair<std::uint32_t, std::uint32_t>>& ranges, Cpu& cpu);

// The lockstep layer's guest code range: words executed outside it are marked
// in code_words (hi 0: nothing is marked).
void set_code_range(Cpu& cpu, std::uint32_t lo, std::uint32_t hi);
// Turns the gathering of decision inputs on (a gatherer) or off (null).
void set_gatherer(Cpu& cpu, std::shared_ptr<DecisionGatherer> gatherer);

// The interpreter's recording step for a word in [lo, hi).
inline void record_coverage(Coverage& coverage, std::uint32_t pc) {
  if (pc - coverage.lo < coverage.hi - coverage.lo) {
    const std::uint32_t word = (pc - coverage.lo) / 4;
    auto bits = coverage.executed.borrow_mut();
    (*bits)[word / 64] |= std::uint64_t(1) << (word % 64);
  }
}

}  // namespace korv::rt
