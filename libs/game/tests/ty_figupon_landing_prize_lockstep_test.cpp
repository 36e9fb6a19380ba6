// The pedestal trophy's fall and the prize test in lockstep against guest
// code written from their steps, in both floating-point modes: falls from
// several heights with every dirty-flag combination down to the landing (a
// first, a second and an unowned copy), a NaN height, and the prize test's
// dispatch through block tables that name each of its blocks, over class
// values in and out of the table, negative, fractional and NaN ones, and
// counts around 250.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// The guest code that the bench loads and that the registered unit is compared with.
const korv::testing::GuestCode& guest_code_ty_figupon_landing_prize_lockstep();

namespace korv::game::ty_figupon_landing_prize_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kFall = 0x80316170, kPrize = 0x8031638C;
constexpr u32 kAssert = 0x80388220, kMemAlloc = 0x8037F1E4, kInitUserData = 0x80390B68, kOwned = 0x803048C0,
              kNewSound = 0x80306D14, kSound = 0x800237A8, kDirty = 0x803732E8, kRumblePort = 0x801677F0,
              kRumble = 0x801678F8, kRemoveUser = 0x80390BE4, kRemoveProc = 0x8038FE24, kProperty = 0x803060BC;
// The ports are plain functions without captures, so their answers and their log live in guest
// memory, where the tests write and read them.
constexpr u32 kLog = 0x80900000, kAnswers = 0x80910000;
constexpr u32 kOwnedAnswer = kAnswers, kPropertyAnswer = kAnswers + 8;  // a word; a double
constexpr u32 kGObj = 0x80A10000, kJoint = 0x80A20000, kRecord = 0x80A30000;
constexpr u32 kTable = 0x803FEB3C, kShownId = 0x804A2AB4, kMode = 0x804A284C, kCurrentProc = 0x804D7838;
// These are the blocks a table entry can name: the count test, three blocks that answer, and the
// exit.
constexpr u32 kCountBlock = 0x803163E0, kOneBlocks[] = {0x803163F0, 0x803163F8, 0x80316400}, kExit = 0x80316404;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Logs the call with the given number of arguments and leaves a junk value in r3. It is registered
// only for functions with no result, so code that used r3 afterwards would be working with junk.
template <u32 Target, u32 Args>
void logged(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args);
  c.regs.gpr[3] = 0x5A5A5A5A;
}
// A fixed address, so a test can plant values in the record before the code under test allocates
// it.
void mem_alloc(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kMemAlloc, 1);
  c.regs.gpr[3] = kRecord;
}
// Keeps the record on the object, so the next frame continues the fall instead of starting a new
// one.
void init_user_data(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kInitUserData, 4);
  rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[6]);
}
void remove_user_data(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kRemoveUser, 1);
  rt::write32(c, c.regs.gpr[3] + 0x2C, 0);
}
void owned(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kOwned, 1);
  c.regs.gpr[3] = rt::read32(c, kOwnedAnswer);
}
void rumble_port(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kRumblePort, 0);
  c.regs.gpr[3] = 0x12345681;  // only the low byte is the port
}
// The second half of the register holds -5.0, which is not among the tested class values, so using
// the wrong half can show up.
void property(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kProperty, 2);
  c.regs.fpr[1] = {std::bit_cast<f64>(rt::read64(c, kPropertyAnswer)), -5.0};
}

struct LandingPrizeLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  LandingPrizeLockstep() {
    // The mode is chosen before any code is loaded or run, so a whole test stays in one mode.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ty_figupon_landing_prize_lockstep());
    bench.register_unit("vantor/ty/tyfigupon");
    bench.register_port(kAssert, logged<kAssert, 3>, rk::none);
    bench.register_port(kMemAlloc, mem_alloc, rk::r3);
    bench.register_port(kInitUserData, init_user_data, rk::none);
    bench.register_port(kOwned, owned, rk::r3);
    bench.register_port(kNewSound, logged<kNewSound, 0>, rk::none);
    bench.register_port(kSound, logged<kSound, 3>, rk::none);
    bench.register_port(kDirty, logged<kDirty, 1>, rk::none);
    bench.register_port(kRumblePort, rumble_port, rk::r3_byte);
    bench.register_port(kRumble, logged<kRumble, 3>, rk::none);
    bench.register_port(kRemoveUser, remove_user_data, rk::none);
    bench.register_port(kRemoveProc, logged<kRemoveProc, 1>, rk::none);
    bench.register_port(kProperty, property, rk::f1);
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kCurrentProc, 0x80A40000);
    // The top bit is set, so sign extension gives 0xFFFF8123 and zero extension 0x8123, and mixing
    // them up shows in a logged argument.
    rt::write16(c, kShownId, 0x8123);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 logged_count() { return rt::read32(cpu(), kLog); }
  // Word 0 of a log entry is the target. The index must be below logged_count(), so callers that
  // ask for the last entry need at least one call in the log.
  u32 logged_target(u32 k) { return testing::logged_word(cpu(), kLog, k, 0); }
};

// Falls end at exactly -7.2 whatever the start, and the mode byte goes from 2 to 1. Starts such as
// -6.2 and -6.3 lie close to the landing. The owned count 0x101 has 1 in its low byte, so a
// comparison cut down to a byte would take it for a first copy.
TEST_P(LandingPrizeLockstep, FallsFrameByFrameUntilTheLanding) {
  struct Case {
    f32 start_y;
    u32 flags, owned;
  };
  const Case cases[] = {
      {20.0f, 0x00000000, 1}, {20.0f, 0x00000040, 2}, {3.3f, 0x00800040, 0},      {0.1f, 0x02000000, 1},
      {-6.2f, 0x00800000, 1}, {-6.3f, 0x00000040, 1}, {-5.9f, 0x00000000, 0x101}, {47.75f, 0x02800040, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("from {} flags {:#x} owned {}", k.start_y, k.flags, k.owned));
    rt::Cpu& c = cpu();
    rt::write32(c, kGObj + 0x2C, 0);
    rt::write32(c, kJoint + 0x14, k.flags);
    rt::write32(c, kJoint + 0x3C, bits(k.start_y));
    rt::write32(c, kRecord + 0x44, bits(123.0f));
    rt::write32(c, kOwnedAnswer, k.owned);
    rt::write8(c, kMode, 2);
    // Must be reset for each case: the last entry of a finished fall is kRemoveProc, and with it
    // still in the log the loop below would end before its first frame.
    rt::write32(c, kLog, 0);
    u32 frames = 0;
    // Removing the proc is the last call of the landing frame and so marks the end. The test for
    // an empty log comes first because the index would otherwise wrap below zero.
    while (logged_count() == 0 || logged_target(logged_count() - 1) != kRemoveProc) {
      // Bounds the loop at 39 frames, so a fall that never lands fails instead of hanging.
      ASSERT_LT(++frames, 40u);
      testing::expect_clean_check(bench, checked, fmt::format("frame {}", frames), kFall, {kGObj});
    }
    EXPECT_EQ(rt::read32(c, kJoint + 0x3C), bits(-7.2f));
    EXPECT_EQ(rt::read8(c, kMode), 1u);
  }
}

// Ordered comparisons with NaN are false, so the height never counts as having reached the floor.
// Four frames cover the first one, which sets up the record, and some that continue.
TEST_P(LandingPrizeLockstep, NanHeightKeepsFalling) {
  rt::Cpu& c = cpu();
  rt::write32(c, kGObj + 0x2C, 0);
  rt::write32(c, kJoint + 0x14, 0);
  rt::write32(c, kJoint + 0x3C, bits(std::numeric_limits<f32>::quiet_NaN()));
  for (u32 frame = 0; frame < 4; ++frame) testing::expect_clean_check(bench, checked, "NaN", kFall, {kGObj});
  EXPECT_NE(logged_target(logged_count() - 1), kRemoveProc);
}

TEST_P(LandingPrizeLockstep, PrizeTestThroughEachBlockTable) {
  rt::Cpu& c = cpu();
  // Tables in guest memory: the count test, the answering blocks and the exit
  // in varying places, so that no entry's block is assumed.
  const u32 tables[][9] = {
      {kCountBlock, kOneBlocks[0], kOneBlocks[1], kOneBlocks[2], kExit, kCountBlock, kExit, kOneBlocks[0], kCountBlock},
      {kExit, kExit, kCountBlock, kCountBlock, kOneBlocks[2], kOneBlocks[1], kOneBlocks[0], kExit, kOneBlocks[2]},
  };
  // Truncated toward zero, 8.999 selects entry 8, 6.75 entry 6 and -0.5 entry 0, while 9.0 and
  // -1.0 fall just outside the nine entries. The values of 1e10 in either sign do not fit a 32-bit
  // integer.
  const f64 classes[] = {0.0,
                         1.0,
                         2.0,
                         3.0,
                         4.0,
                         5.0,
                         6.0,
                         7.0,
                         8.0,
                         8.999,
                         9.0,
                         -0.5,
                         -1.0,
                         6.75,
                         1e10,
                         -1e10,
                         std::numeric_limits<f64>::quiet_NaN()};
  // The same class must lead to different blocks: entry 8 is the count test in the first table and
  // an answering block in the second.
  for (const auto& table : tables) {
    for (u32 k = 0; k < 9; ++k) rt::write32(c, kTable + 4 * k, table[k]);
    for (const f64 v : classes)
      for (const u32 count : {250u, 251u, 0u, 0xFFFFFF00u}) {
        rt::write64(c, kPropertyAnswer, std::bit_cast<u64>(v));
        // 250 and 251 lie on either side of the limit. The last count, 0xFFFFFF00, is -256 when
        // signed and huge when unsigned, so it tells the two comparisons apart.
        rt::write32(c, kOwnedAnswer, count);
        // r30 and r31 belong to the caller under the PowerPC calling convention, so recognizable
        // values show whether they come back intact.
        c.regs.gpr[30] = 0x30303030;
        c.regs.gpr[31] = 0x31313131;
        // The upper half of the argument is junk and the lower half has its top bit set, which
        // exposes a wrong narrowing or extension to 16 bits.
        testing::expect_clean_check(bench, checked, fmt::format("class {} count {}", v, count), kPrize, {0xABCD8002});
      }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, LandingPrizeLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ty_figupon_landing_prize_lockstep_test
