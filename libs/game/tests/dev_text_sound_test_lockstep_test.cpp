// The sound test's set-up and group selection in lockstep against guest code
// written from their steps, in both floating-point modes: integers that a
// single cannot hold exactly, negative counts and groups, and the record
// words copied as they are.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Checks the ports of set-up and group selection against guest code for the same functions, once
// in each floating-point mode. A case builds a fresh SoundBench, writes the record, counts and
// selected group to guest memory, and leaves the comparison to expect_clean_check. The symbol
// loader that set-up calls is replaced by a small port, which supplies the record's address.
const korv::testing::GuestCode& guest_code_dev_text_sound_test();

namespace korv::game::dev_text_sound_test_lockstep_test {
namespace {
namespace dev_text_sound_test_lockstep {

constexpr u32 kSetUp = 0x802FF7DC, kGroup = 0x802FF9DC, kLoadSymbols = 0x80016C64;
constexpr u32 kR2 = 0x804DF9E0, kRecordPtr = 0x804D6DA8, kGroupSel = 0x804D6DB0, kSoundSel = 0x804D6DB4;
constexpr u32 kRecord = 0x80A80000, kCounts = 0x80A82000;

// r4 holds the address of the pointer to fill, as set-up passes it.
void load_symbols(rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], kRecord); }

struct SoundBench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  SoundBench() {
    bench.load(guest_code_dev_text_sound_test());
    bench.register_unit("vantor/if/soundtest");
    bench.register_port(kLoadSymbols, load_symbols, rt::return_kind::r3);
    rt::Cpu& c = bench.cpu();
    // As a double this is 2^52 + 2^31, the bias that PowerPC code commonly subtracts when it
    // converts a signed word to floating point.
    rt::write64(c, kR2 + 0x7000, 0x4330000080000000ull);
    // A call must preserve r14 to r31, and a distinct value in each makes a lost or swapped
    // register visible.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
    rt::write32(c, kRecordPtr, kRecord);
    rt::write32(c, kRecord + 24, kCounts);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

struct SoundTestLockstep : ::testing::TestWithParam<u8> {
  // The mode outlasts the test object, so the destructor sets it back to 0 for later tests.
  SoundTestLockstep() { ppc::set_fp_mode(GetParam()); }
  ~SoundTestLockstep() override { ppc::set_fp_mode(0); }
};

// A single has 24 significant bits: 0x00FFFFFF fits, while 16777217 is 2^24 + 1 and rounds to
// 16777216.
const u32 kCountsToConvert[] = {0, 7, u32(-3), 0x7FFFFFFF, 0x80000000, 16777217, 0x00FFFFFF, 0x40000001};

TEST_P(SoundTestLockstep, SetUpConvertsTheTwoCountsAndCopiesTheLists) {
  for (const u32 a : kCountsToConvert) {
    for (const u32 b : {0u, 5u, 16777219u, u32(-1)}) {
      SCOPED_TRACE(fmt::format("{:#x} {:#x}", a, b));
      SoundBench t;
      rt::Cpu& c = t.cpu();
      rt::write32(c, kRecordPtr, 0);
      for (u32 i = 0; i < 8; ++i) rt::write32(c, kRecord + 4 * i, 0x80AA0000 + 4 * i);
      rt::write32(c, kRecord, a);
      rt::write32(c, kRecord + 16, b);
      c.regs.cr = 0x02000000;
      testing::expect_clean_check(t.bench, t.checked, "", kSetUp, {});
    }
  }
}

TEST_P(SoundTestLockstep, GroupSelectionSumsTheCountsBeforeIt) {
  // With {0x7FFFFFFF, 1, 5} the sum before group 2 wraps to 0x80000000. With {16777216, 1, 1} the
  // upper limit of group 1 is 16777217, which a single cannot hold.
  const std::vector<u32> count_sets[] = {{3, 5, 2}, {0, 0, 0}, {16777216, 1, 1}, {0x7FFFFFFF, 1, 5}, {u32(-4), 9, 2}};
  for (const auto& counts : count_sets) {
    for (const i32 group : {0, 1, 2, -1, -100}) {
      SCOPED_TRACE(fmt::format("{} group {}", fmt::join(counts, ","), group));
      SoundBench t;
      rt::Cpu& c = t.cpu();
      // A negative group reads its size from before the array: -1 finds this 11 and -100 finds the
      // 13 at kCounts - 400.
      rt::write32(c, kCounts - 4, 11);
      for (u32 i = 0; i < counts.size(); ++i) rt::write32(c, kCounts + 4 * i, counts[i]);
      rt::write32(c, kCounts - 400, 13);
      rt::write32(c, kGroupSel, u32(group));
      rt::write32(c, kSoundSel, 0x99);
      testing::expect_clean_check(t.bench, t.checked, "", kGroup, {3});
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, SoundTestLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace dev_text_sound_test_lockstep
}  // namespace
}  // namespace korv::game::dev_text_sound_test_lockstep_test
