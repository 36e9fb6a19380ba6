// Coverage: restarting a function's recording, counting new words against
// the accumulated and baseline bitmaps, merging, and pruning uncovered
// ranges. Recording by the interpreter itself is tested with it (ppc tests).
#include <gtest/gtest.h>

#include "rt/coverage.h"
#include "rt/cpu.h"
#include "rt/cpu_host.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::rt {
namespace {

class CoverageTest : public ::testing::Test {
 protected:
  // The provider answers every address with the range set here.
  void answer(std::optional<std::pair<u32, u32>> range) {
    set_coverage_range(cpu->host->coverage, [range](u32) { return range; });
  }
  CoverageBitmap bitmap(u32 base, std::vector<u64> bits) { return {std::move(bits), base}; }

  std::unique_ptr<Cpu> cpu = new_cpu();
};

TEST_F(CoverageTest, RestartAcceptsOnlyRangesInsideTheCoveredCode) {
  struct Case {
    std::optional<std::pair<u32, u32>> answer;
    bool on;
    std::size_t elements;
  };
  const Case cases[] = {
      {std::pair<u32, u32>{0x80003100, 0x80003130}, true, 1},   // 12 words
      {std::pair<u32, u32>{0x80003100, 0x80003200}, true, 1},   // 64 words
      {std::pair<u32, u32>{0x80003100, 0x80003204}, true, 2},
      {std::pair<u32, u32>{0x80003100, 0x80003102}, true, 0},   // under one word
      {std::pair<u32, u32>{0x80003100, 0x80003100}, false, 0},  // empty
      {std::pair<u32, u32>{0x803FFFF0, 0x80400010}, false, 0},  // past the covered code
      {std::pair<u32, u32>{0x803FFF00, 0x80400000}, true, 1},
      {std::pair<u32, u32>{0x7FFFFFF0, 0x80000010}, false, 0},
      {std::pair<u32, u32>{0x80003130, 0x80003100}, false, 0},
      {std::nullopt, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer ? c.answer->first : 0);
    answer(c.answer);
    restart_coverage(*cpu, 0x80003100);
    EXPECT_EQ(cpu->host->coverage.on, c.on ? 1 : 0);
    EXPECT_EQ((cpu->interp_switches & kRecordingCoverage) != 0, c.on);
    EXPECT_EQ(cpu->host->coverage.executed.borrow()->size(), c.elements);
    if (!c.on) {
      EXPECT_EQ(cpu->host->coverage.lo, 0u);
      EXPECT_EQ(cpu->host->coverage.hi, 0u);
    }
  }
  // Without a provider recording is off as well.
  auto fresh = new_cpu();
  restart_coverage(*fresh, 0x80003100);
  EXPECT_EQ(fresh->host->coverage.on, 0);
}

TEST_F(CoverageTest, RestartHandsBackTheRecordingItReplaces) {
  answer(std::pair<u32, u32>{0x80003100, 0x80003130});
  restart_coverage(*cpu, 0x80003100);
  record_coverage(cpu->host->coverage, 0x80003104);
  record_coverage(cpu->host->coverage, 0x80003130);  // outside [lo, hi)
  record_coverage(cpu->host->coverage, 0x800030FC);
  answer(std::nullopt);
  const CoverageRecording previous = restart_coverage(*cpu, 0x80005000);
  EXPECT_EQ(previous.executed.base, 0x80003100u);
  EXPECT_EQ(previous.hi, 0x80003130u);
  EXPECT_EQ(previous.on, 1);
  EXPECT_EQ(previous.executed.bits, (std::vector<u64>{0b10}));
}

TEST_F(CoverageTest, NewWordsAreThoseInNeitherTheAccumulatedNorTheBaseline) {
  // Words 0-3 of 0x80000100: word 1 is in the baseline, word 2 accumulated.
  set_coverage_baseline(cpu->host->coverage, {0, u64(1) << 1});
  merge_coverage(cpu->host->coverage, bitmap(0x80000108, {1}));
  EXPECT_EQ(count_new_coverage(cpu->host->coverage, bitmap(0x80000100, {0b1111})), 2u);
  // Words past the baseline's end count as new.
  EXPECT_EQ(count_new_coverage(cpu->host->coverage, bitmap(0x80100000, {0b11})), 2u);
  EXPECT_EQ(count_new_coverage(cpu->host->coverage, bitmap(0x80000100, {})), 0u);
  // Before any merge the accumulated bitmap is empty: only the baseline counts.
  auto fresh = new_cpu();
  set_coverage_baseline(fresh->host->coverage, {0, u64(1) << 1});
  EXPECT_EQ(count_new_coverage(fresh->host->coverage, bitmap(0x80000100, {0b1111})), 3u);
}

TEST_F(CoverageTest, MergeMakesTheAccumulatedBitmapOnFirstUse) {
  EXPECT_TRUE(coverage_bitmap(cpu->host->coverage).empty());
  merge_coverage(cpu->host->coverage, bitmap(0x80000000, {}));
  EXPECT_TRUE(coverage_bitmap(cpu->host->coverage).empty());
  merge_coverage(cpu->host->coverage, bitmap(0x80000040, {0x8000000000000001}));
  const std::vector<u64> merged = coverage_bitmap(cpu->host->coverage);
  ASSERT_EQ(merged.size(), kCoverageWords);
  EXPECT_EQ(merged[0], u64(1) << 16);  // word 16: 0x80000040
  EXPECT_EQ(merged[1], u64(1) << 15);  // word 79: 0x8000013C
  // A bit beyond the covered code is a fatal bounds error.
  EXPECT_EQ(fatal_text_of([&] { merge_coverage(cpu->host->coverage, bitmap(0x803FFFFC, {0b10})); }),
            "coverage word 1048576 lies beyond the covered code");
}

TEST_F(CoverageTest, RetainUncoveredDropsRangesWithACoveredWord) {
  set_coverage_baseline(cpu->host->coverage, {~u64(0)});  // the baseline does not count
  merge_coverage(cpu->host->coverage, bitmap(0x80000100, {0b100}));  // 0x80000108
  std::vector<std::pair<u32, u32>> ranges = {
      {0x80000100, 0x80000108},  // stops short of the covered word
      {0x80000104, 0x8000010C},  // holds it
      {0x80000200, 0x80000100},  // empty
      {0x70000000, 0x70000010},  // below the covered code
      {0x80000000, 0x80000040},  // baseline words only
      {0x80000108, 0x80000109},
  };
  retain_uncovered(ranges, *cpu);
  EXPECT_EQ(ranges, (std::vector<std::pair<u32, u32>>{
                        {0x80000100, 0x80000108},
                        {0x80000200, 0x80000100},
                        {0x70000000, 0x70000010},
                        {0x80000000, 0x80000040},
                    }));
}

TEST_F(CoverageTest, SwitchesOfTheOtherRecordings) {
  set_code_range(*cpu, 0x80003000, 0x80100000);
  EXPECT_EQ(cpu->interp_switches, kMarkingCodeWords);
  EXPECT_EQ(cpu->host->code_lo, 0x80003000u);
  set_gatherer(*cpu, nullptr);
  EXPECT_EQ(cpu->interp_switches, kMarkingCodeWords);
  set_code_range(*cpu, 0, 0);
  EXPECT_EQ(cpu->interp_switches, 0);
}

}  // namespace
}  // namespace korv::rt
