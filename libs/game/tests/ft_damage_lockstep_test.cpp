// The damage unit's leaf functions in lockstep against guest code written
// from their steps: the damage level at and around its thresholds (NaN
// included), the launch velocity's replace and merge by sign and magnitude,
// the air-motion test's state range and counters, and the absorb test's
// flags and strict bound.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs four leaf functions as guest code and as the port in lockstep, with a fresh Bench for each
// case. The Bench loads the guest code, registers the port unit and plants the pointer to the
// common block; a case then fills Fighter and common fields and registers and hands a function's
// address to check. No result is written by hand: the two runs are compared with each other, so a
// case only has to pick inputs close to a branch.
const korv::testing::GuestCode& guest_code_ft_damage_leaves();

namespace korv::game::ft_damage_lockstep_test {
namespace {

constexpr u32 kLevel = 0x8008D8E8, kCalcVel = 0x8008DC0C, kAirMotion = 0x8008E498, kAbsorb = 0x8008E984;
constexpr u32 kFighter = 0x80500000;
constexpr u32 kCommon = 0x80510000;
constexpr u32 kZero = 0x804D84D4;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The number of checks is tested as well, because a run that compared nothing would also have an
// empty mismatch list and would pass.
void expect_match(const testing::CheckResult& r) {
  EXPECT_GT(r.checks, 0u);
  EXPECT_EQ(r.uninitialized, 0u);
  EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
}

struct Bench {
  Bench() {
    b.load(guest_code_ft_damage_leaves());
    b.register_unit("vantor/ft/kinds/ftCommon/ftCo_Damage");
    // The functions reach the common block through this pointer word, so it has to be in place
    // before a check; common() writes only into the block it points to.
    rt::write32(b.cpu(), 0x804D6554, kCommon);
    rt::write32(b.cpu(), kZero, 0);
    b.cpu().regs.gpr[3] = kFighter;
  }
  void fighter(u32 offset, u32 value) { rt::write32(b.cpu(), kFighter + offset, value); }
  void common(u32 offset, u32 value) { rt::write32(b.cpu(), kCommon + offset, value); }
  testing::LockstepBench b;
};

const f32 kNan = std::numeric_limits<f32>::quiet_NaN();

TEST(FtDamageLockstep, DamageLevelAtItsThresholds) {
  // 9.999 and 10.0 lie on either side of the first threshold, 19.5 and 20.0 of the second, 29.0
  // and 30.0 of the third. NaN makes ordered comparisons false, so it shows which way round a
  // branch is written.
  for (const f32 x : {-1.0f, 9.999f, 10.0f, 19.5f, 20.0f, 29.0f, 30.0f, 1e30f, kNan, -0.0f}) {
    SCOPED_TRACE(fmt::format("stun {}", x));
    Bench t;
    t.common(0x158, bits(10.0f));
    t.common(0x15C, bits(20.0f));
    t.common(0x160, bits(30.0f));
    t.b.cpu().regs.fpr[1] = {x, x};
    expect_match(t.b.check(kLevel));
  }
}

TEST(FtDamageLockstep, LaunchVelocityReplaceAndMerge) {
  struct Case {
    i32 counter, limit;
    f32 ox, oy, vx, vy;
  };
  // The counter stands below, at and above the limit. At 3 and 3 the old 10.0 meets an opposite
  // sign (-4.0), a larger value (12.0) and an equal magnitude (-10.0). In the last row 1e-40 is
  // denormal as a single and 3e38 would overflow if added to itself.
  const Case cases[] = {{-1, 0, 10.0f, 1.0f, 4.0f, -2.0f},  {3, 3, 10.0f, 1.0f, -4.0f, -2.0f},
                        {3, 3, 10.0f, -1.0f, 12.0f, 0.5f},   {9, 3, 10.0f, 2.0f, 4.0f, -2.0f},
                        {3, 3, 0.0f, -0.0f, 4.0f, 0.0f},     {3, 3, 10.0f, 1.0f, -10.0f, 1.0f},
                        {3, 3, kNan, 1.0f, 4.0f, kNan},      {-5, -4, 1e-40f, 3e38f, -1e-40f, 3e38f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("counter {} limit {} old {} {} new {} {}", c.counter, c.limit, c.ox, c.oy, c.vx, c.vy));
    Bench t;
    // A counter of -1 is stored as 0xFFFFFFFF, so an unsigned comparison would put it above a
    // limit of 0 and not below it.
    t.fighter(0x18AC, u32(c.counter));
    t.common(0xFC, u32(c.limit));
    t.fighter(0x8C, bits(c.ox));
    t.fighter(0x90, bits(c.oy));
    t.b.cpu().regs.fpr[1] = {c.vx, c.vx};
    t.b.cpu().regs.fpr[2] = {c.vy, c.vy};
    expect_match(t.b.check(kCalcVel));
  }
}

TEST(FtDamageLockstep, AirMotionStatesAndCounters) {
  struct Case {
    u32 state;
    u8 age, interval;
  };
  // 0xFFFFFFFF is -1 when signed and the largest value when unsigned, so it tells the two kinds of
  // range test apart.
  const Case cases[] = {{24, 0, 255}, {25, 4, 6},  {38, 4, 5},  {39, 0, 255}, {236, 5, 6},
                        {236, 4, 6},  {30, 0, 0},  {235, 0, 9}, {0xFFFFFFFF, 0, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("state {} counters {} {}", c.state, c.age, c.interval));
    Bench t;
    t.fighter(0x10, c.state);
    rt::write8(t.b.cpu(), kFighter + 0x680, c.age);
    rt::write8(t.b.cpu(), kFighter + 0x684, c.interval);
    t.common(0x18C, 4);
    t.common(0x1C, 6);
    expect_match(t.b.check(kAirMotion));
  }
}

TEST(FtDamageLockstep, AbsorbFlagsAndStrictBound) {
  struct Case {
    f32 kb;
    u8 flags;
  };
  // The 8.0 and 2.0 written below add up to 10.0, so 9.0 lies under the sum and 10.0 exactly on
  // it. Flags 0x20 and 0x10 take the two bits of 0x30 one at a time.
  const Case cases[] = {{0.0f, 0x00}, {-0.0f, 0x00}, {9.0f, 0x30}, {10.0f, 0x30}, {9.0f, 0x20},
                        {9.0f, 0x10}, {kNan, 0x30},  {-3.0f, 0xFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("kb {} flags {:#x}", c.kb, c.flags));
    Bench t;
    t.fighter(0x1850, bits(c.kb));
    t.fighter(0x18A8, bits(8.0f));
    t.common(0x140, bits(2.0f));
    rt::write8(t.b.cpu(), kFighter + 0x221A, c.flags);
    expect_match(t.b.check(kAbsorb));
  }
}

}  // namespace
}  // namespace korv::game::ft_damage_lockstep_test
