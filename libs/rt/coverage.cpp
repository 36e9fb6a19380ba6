/*
 * Manages the bitmaps of executed guest words and the interpreter's recording switches.
 * restart_coverage swaps in an empty bitmap for one function and hands back the old recording,
 * which restore_coverage must later reinstate. A finished bitmap is relative to its own base and
 * is translated to absolute word indexes for counting and merging. Counting has to come before
 * merging, or no word would look new.
 */
#include "rt/coverage.h"

#include <bit>

#include <fmt/format.h>

#include "base/payloads.h"
#include "rt/cpu.h"
#include "rt/cpu_host.h"

namespace korv::rt {

namespace {

// Calls f with the absolute word index (from 0x80000000) of every set bit.
template <class F>
void for_each_covered_word(const CoverageBitmap& bitmap, F&& f) {
  // Example: base 0x80000100 gives first = 64, so bit 3 of element 1 is word 64 + 64 + 3 = 131.
  // Clearing the lowest set bit each round visits set bits only.
  const std::uint64_t first = (std::uint64_t(bitmap.base) - kCoverageBase) / 4;
  for (std::size_t j = 0; j < bitmap.bits.size(); ++j) {
    for (std::uint64_t element = bitmap.bits[j]; element != 0; element &= element - 1)
      f(first + 64 * j + std::uint64_t(std::countr_zero(element)));
  }
}

void set_switch(Cpu& cpu, std::uint8_t bit, bool on) {
  cpu.interp_switches = on ? (cpu.interp_switches | bit) : (cpu.interp_switches & ~bit);
}

// The flag and its copy in interp_switches must agree, so both are changed here together.
void set_recording(Cpu& cpu, bool on) {
  cpu.host->coverage.on = on ? 1 : 0;
  set_switch(cpu, kRecordingCoverage, on);
}

bool bit_set(const std::vector<std::uint64_t>& bits, std::uint64_t index) {
  // An index past the end counts as unset, which allows a short baseline and an accumulated bitmap
  // that is still empty.
  return index / 64 < bits.size() && ((bits[index / 64] >> (index % 64)) & 1) != 0;
}

}  // namespace

void set_coverage_range(Coverage& coverage, CoverageRange provider) {
  *coverage.range.borrow_mut() = std::move(provider);
}

void set_coverage_baseline(Coverage& coverage, std::vector<std::uint64_t> baseline) {
  *coverage.baseline.borrow_mut() = std::move(baseline);
}

CoverageRecording restart_coverage(Cpu& cpu, std::uint32_t addr) {
  Coverage& coverage = cpu.host->coverage;
  std::uint32_t lo = 0;
  std::uint32_t hi = 0;
  {
    auto provider = coverage.range.borrow();
    if (*provider) {
      // A range is taken only if it is not empty and lies wholly inside the covered code.
      // Otherwise lo and hi stay 0, and recording is switched off below.
      if (auto range = (*provider)(addr); range && kCoverageBase <= range->first && range->first < range->second &&
                                          range->second <= kCoverageEnd)
        std::tie(lo, hi) = *range;
    }
  }
  CoverageRecording previous;
  previous.executed.base = coverage.lo;
  previous.hi = coverage.hi;
  previous.on = coverage.on;
  {
    auto executed = coverage.executed.borrow_mut();
    previous.executed.bits = std::move(*executed);
    // One element holds 64 words, or 0x100 bytes, rounded up: a range of 0x100 bytes gets 1
    // element and one of 0x104 gets 2. record_coverage indexes without a bounds check and relies
    // on this size.
    executed->assign(hi - lo >= 4 ? ((hi - lo - 4) >> 8) + 1 : 0, 0);
  }
  coverage.lo = lo;
  coverage.hi = hi;
  set_recording(cpu, lo < hi);
  return previous;
}

void restore_coverage(Cpu& cpu, CoverageRecording recording) {
  Coverage& coverage = cpu.host->coverage;
  *coverage.executed.borrow_mut() = std::move(recording.executed.bits);
  coverage.lo = recording.executed.base;
  coverage.hi = recording.hi;
  set_recording(cpu, recording.on != 0);
}

void set_code_range(Cpu& cpu, std::uint32_t lo, std::uint32_t hi) {
  cpu.host->code_lo = lo;
  cpu.host->code_hi = hi;
  // Only hi decides whether marking is on; lo may be anything when hi is 0.
  set_switch(cpu, kMarkingCodeWords, hi != 0);
}

void set_gatherer(Cpu& cpu, std::shared_ptr<DecisionGatherer> gatherer) {
  // The switch is set first because the move below empties gatherer.
  set_switch(cpu, kGatheringDecisions, gatherer != nullptr);
  cpu.host->gatherer = std::move(gatherer);
}

std::uint32_t count_new_coverage(Coverage& coverage, const CoverageBitmap& bitmap) {
  auto accumulated = coverage.accumulated.borrow();
  auto baseline = coverage.baseline.borrow();
  std::uint32_t count = 0;
  for_each_covered_word(bitmap, [&](std::uint64_t index) {
    if (!bit_set(*accumulated, index) && !bit_set(*baseline, index)) ++count;
  });
  return count;
}

void merge_coverage(Coverage& coverage, CoverageBitmap bitmap) {
  if (bitmap.bits.empty()) return;
  auto accumulated = coverage.accumulated.borrow_mut();
  // The bitmap is allocated at full size at once, so each later merge only sets bits.
  if (accumulated->empty()) accumulated->assign(kCoverageWords, 0);
  for_each_covered_word(bitmap, [&](std::uint64_t index) {
    if (index / 64 >= accumulated->size())
      vozaz(fmt::format("coverage word {} lies beyond the covered code", index));
    (*accumulated)[index / 64] |= std::uint64_t(1) << (index % 64);
  });
}

std::vector<std::uint64_t> coverage_bitmap(Coverage& coverage) { return *coverage.accumulated.borrow(); }

void retain_uncovered(std::vector<std::pair<std::uint32_t, std::uint32_t>>& ranges, Cpu& cpu) {
  auto accumulated = cpu.host->coverage.accumulated.borrow();
  std::erase_if(ranges, [&](const std::pair<std::uint32_t, std::uint32_t>& range) {
    // The 64-bit counter cannot wrap for a range that ends near 0xFFFFFFFF. One covered word is
    // enough to drop a range, and an empty range stays.
    for (std::uint64_t a = range.first; a < range.second; a += 4)
      if (a >= kCoverageBase && bit_set(*accumulated, (a - kCoverageBase) / 4)) return true;
    return false;
  });
}

}  // namespace korv::rt
