// The pedestal award in lockstep against guest code written from its steps,
// in both floating-point modes: owned and unowned trophies, ids with the
// halfword's sign bit, the mode byte 2 and others with and without a running
// notice proc, every flag combination of the model joint's setters (the
// constrained rotation's assert included) and random floats from 0 to just
// below 1, NaN and huge.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_figupon_award_reader_lockstep();

namespace korv::game::ty_figupon_award_reader_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kAward = 0x80316420;
constexpr u32 kAssert = 0x80388220, kOwned = 0x803048C0, kLoadModel = 0x80308250, kBuildModel = 0x803087F4,
              kClear = 0x80371F9C, kSet = 0x80371D9C, kDirty = 0x803732E8, kRandf = 0x80380528, kSetupProc = 0x8038FD54,
              kPassSync = 0x80390CD4, kEffect = 0x80306B18, kUnlock = 0x8030562C, kBookkeeping = 0x8031234C,
              kSave = 0x8001CE00, kName = 0x80308328, kSetMessage = 0x803A6368, kMarker = 0x803083D8;
// The log and the answers sit in guest memory, not in C++ variables, so each stub reads them
// through the machine that calls it. The answers stand 8 bytes apart because the random float
// takes a full 64-bit slot.
constexpr u32 kLog = 0x80900000, kAnswers = 0x80910000;
constexpr u32 kOwnedAnswer = kAnswers, kRandAnswer = kAnswers + 8, kProcAnswer = kAnswers + 16;
constexpr u32 kObjs = 0x80A00000, kData = 0x80A01000, kWork = 0x80A02000, kGObj = 0x80A03000, kJoint = 0x80A04000,
              kProcs = 0x80A05000, kNotice = 0x80A06000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Logs the call and then fills r3 with a junk word, so award code that counted on r3 surviving the
// call would go on with 0x5A5A5A5A. Ints is how many integer arguments go into the log: 4 for
// kEffect, 0 for kSave.
template <u32 Target, u32 Ints>
void logged(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, 0);
  c.regs.gpr[3] = 0x5A5A5A5A;
}
void owned(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kOwned, 1, 0);
  c.regs.gpr[3] = rt::read32(c, kOwnedAnswer);
}
void build_model(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kBuildModel, 1, 0);
  c.regs.gpr[3] = kGObj;
}
// The answer travels as a 64-bit pattern, so NaN, -0.0 and 1e300 reach f1 unrounded. Both halves
// of the register pair get the value.
void randf(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kRandf, 0, 0);
  const f64 v = std::bit_cast<f64>(rt::read64(c, kRandAnswer));
  c.regs.fpr[1] = {v, v};
}
// Hands out records 0x20 bytes apart, counting in the answer slot: the first call gets kProcs, the
// second kProcs + 0x20. The slot has to be back at 0 before each case, since the test prepares two
// records only.
void setup_proc(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kSetupProc, 3, 0);
  const u32 n = rt::read32(c, kProcAnswer);
  rt::write32(c, kProcAnswer, n + 1);
  c.regs.gpr[3] = kProcs + 0x20 * n;
}
void name(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kName, 1, 0);
  c.regs.gpr[3] = 0x00C0FFEE;
}

struct AwardReaderLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  AwardReaderLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ty_figupon_award_reader_lockstep());
    bench.register_unit("vantor/ty/tyfigupon");
    // The last argument names the register that carries the port's result. The ports marked none
    // are those whose stub leaves junk in r3.
    bench.register_port(kAssert, logged<kAssert, 3>, rk::none);
    bench.register_port(kOwned, owned, rk::r3);
    bench.register_port(kLoadModel, logged<kLoadModel, 3>, rk::none);
    bench.register_port(kBuildModel, build_model, rk::r3);
    bench.register_port(kClear, logged<kClear, 2>, rk::none);
    bench.register_port(kSet, logged<kSet, 2>, rk::none);
    bench.register_port(kDirty, logged<kDirty, 1>, rk::none);
    bench.register_port(kRandf, randf, rk::f1);
    bench.register_port(kSetupProc, setup_proc, rk::r3);
    bench.register_port(kPassSync, logged<kPassSync, 1>, rk::none);
    bench.register_port(kEffect, logged<kEffect, 4>, rk::none);
    bench.register_port(kUnlock, logged<kUnlock, 2>, rk::none);
    bench.register_port(kBookkeeping, logged<kBookkeeping, 1>, rk::none);
    bench.register_port(kSave, logged<kSave, 0>, rk::none);
    bench.register_port(kName, name, rk::r3);
    bench.register_port(kSetMessage, logged<kSetMessage, 2>, rk::none);
    bench.register_port(kMarker, logged<kMarker, 2>, rk::none);
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, 0x804D6EF0, kObjs);
    rt::write32(c, 0x804D6EF4, kData);
    rt::write32(c, 0x804D6EF8, kWork);
    rt::write32(c, 0x804A2AAC, 0x80A07000);
    rt::write32(c, 0x804A2AB0, 0x80A08000);
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kObjs + 0x00, 0x80A09000);
    rt::write32(c, kObjs + 0x08, 0x80A0A000);
    rt::write32(c, kObjs + 0x14, 0x80A0B000);
    rt::write32(c, kObjs + 0x18, kNotice);
    rt::write32(c, kData + 0x40, 0x80A0C000);
    // The low two bits are 1 here. They go into the pass field, mask 0x30 of a proc record's byte
    // 13, so a byte of 0xFF becomes 0xDF.
    rt::write32(c, 0x804D783C, 0xFFFFFFF1);
    rt::write32(c, 0x804DDEF8, bits(1.25f));
    rt::write32(c, 0x804DDEFC, bits(33.5f));
    rt::write32(c, 0x804DDF00, bits(-2.75f));
    rt::write32(c, 0x804DDF04, bits(0.8125f));
    rt::write32(c, 0x804DDF08, bits(0.5f));
    rt::write32(c, 0x804DDEE8, bits(2.0f));
    rt::write32(c, 0x804DDEBC, bits(3.1415927f));
    rt::write32(c, 0x804DDF0C, bits(0.7f));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_P(AwardReaderLockstep, AwardsOverOwnershipModesFlagsAndRandomFloats) {
  rt::Cpu& c = cpu();
  const f64 floats[] = {0.0, 0.5, 0.99999994039535522, 0.1234567, std::numeric_limits<f64>::quiet_NaN(), 1e300, -0.0};
  // Flags and floats share the index n % 7, so they form seven fixed pairs. The eighteen cases go
  // through the pairs twice and then take the first four again; a new entry in one array needs a
  // partner in the other.
  const u32 flags[] = {0x00000000, 0x00000040, 0x00800040, 0x02000000, 0x00020000, 0xFFFFFFFF, 0x00820040};
  u32 n = 0;
  // 0x80000000 is nonzero but negative as a signed word, which tells a test for zero from a test
  // for a positive count. The mode 0x82 does the same for the notice byte: it shares its low bits
  // with 2 but is not equal to it.
  for (const u32 own : {0u, 1u, 0x80000000u})
    for (const u8 mode : {u8(2), u8(1), u8(0x82)})
      for (const u32 proc : {0u, 0x80A0D000u}) {
        const u32 flag = flags[n % 7];
        const f64 r = floats[n % 7];
        // The innermost loop has two values, so n is odd exactly when a notice proc is running.
        // The id with the sign bit therefore goes with the running proc and 0x123 with none.
        const u32 id = n % 2 ? 0x12348005 : 0x00000123;
        ++n;
        rt::write32(c, kOwnedAnswer, own);
        rt::write64(c, kRandAnswer, std::bit_cast<u64>(r));
        rt::write32(c, kProcAnswer, 0);
        // Two records suffice: an award installs the fall proc and, in mode 2 with no notice
        // running, the notice proc. Starting from 0xFF shows which bits of byte 13 are cleared.
        for (u32 k = 0; k < 2; ++k) rt::write8(c, kProcs + 0x20 * k + 13, 0xFF);
        rt::write8(c, 0x804A284C, mode);
        rt::write32(c, kObjs + 0x10, proc);
        // 17 and the 0xA5 below differ from the 300 and 0 that the notice branch writes, so both a
        // write and its absence show.
        rt::write32(c, kObjs + 0x24, 17);
        rt::write8(c, kNotice + 0x4D, 0xA5);
        rt::write32(c, kJoint + 0x14, flag);
        rt::write32(c, kLog, 0);
        testing::expect_clean_check(
            bench, checked, fmt::format("owned {} mode {} proc {:#x} flags {:#x} randf {}", own, mode, proc, flag, r),
            kAward, {id});
      }
}

INSTANTIATE_TEST_SUITE_P(FpModes, AwardReaderLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ty_figupon_award_reader_lockstep_test
