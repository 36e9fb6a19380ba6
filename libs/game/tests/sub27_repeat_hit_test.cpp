// The repeat-hit tracker and the push-back: the tracker's start, repeat,
// reset and countdown start, the fighter and item entries, the per-frame
// release and the unload sweep on the port fixture; the push in lockstep
// against guest code written from its steps, in both floating-point modes.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine_smoke.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"
#include "testing/guest_code.h"

// Checks a small state machine kept in the attacker's record: the last attack id at 0x208C, the
// hit count at 0x2090, a countdown at 0x2092 and the tracked victim at 0x2094. Hits fill it, the
// push consumes the countdown, and the release and unload paths clear the victim. Most tests plant
// guest memory, call one function and compare its ordered store list, so an extra or reordered
// store fails too. The push is also run against the guest code declared here, which supplies the
// expected results for inputs such as NaN and denormals.
const korv::testing::GuestCode& guest_code_sub27_push();

namespace korv::game::sub27_tests {
namespace {

using sub26_tests::bits;
using sub26_tests::store;
using sub26_tests::store16;

constexpr u32 ftColl_800763C0 = 0x800763C0;
constexpr u32 ftColl_80076444 = 0x80076444;
constexpr u32 ftColl_8007646C = 0x8007646C;
constexpr u32 ftColl_800764DC = 0x800764DC;
constexpr u32 ftColl_80076528 = 0x80076528;
constexpr u32 ftColl_800765AC = 0x800765AC;
constexpr u32 itGetOwner = 0x8026BC78;
constexpr u32 itGetAttackId = 0x8026BC84;
constexpr u32 ftLib_IsFighter = 0x80086960;

constexpr u32 kF = 0x80500000, kFGObj = 0x80600000;
constexpr u32 kV = 0x80508000, kVGObj = 0x80608000;
constexpr u32 kW = 0x80510000, kWGObj = 0x80610000;
constexpr u32 kItemGObj = 0x80620000;
constexpr u32 kCommonData = 0x80520000;

// Each fighter object points to its record at 0x2C, and the common data is reached through the
// pointer at 0x804D6554. The threshold is 3, and a countdown starts at 45, taken from the low half
// of its word; the high half holds 1, so reading the wrong half would show.
class Sub27Tracker : public ::testing::Test {
 protected:
  Sub27Tracker() {
    f.register_unit("vantor/ft/ft_0763");
    f.set_u32(0x804D6554, kCommonData);
    f.set_u32(kCommonData + 0x4C4, 3);
    f.set_u32(kCommonData + 0x4D8, 0x0001002D);  // low half 45
    f.set_u32(kFGObj + 0x2C, kF);
    f.set_u32(kVGObj + 0x2C, kV);
    f.set_u32(kWGObj + 0x2C, kW);
  }
  // Returns the write log of this one call, so a test can check the stores of a single hit after
  // earlier hits have set up the state.
  mem::WriteLog hit(u32 attacker, u32 victim, u32 id) {
    f.cpu().regs.gpr[3] = attacker;
    f.cpu().regs.gpr[4] = victim;
    f.cpu().regs.gpr[5] = id;
    return f.call(ftColl_800763C0);
  }
  u16 count() { return rt::read16(f.cpu(), kF + 0x2090); }
  u16 countdown() { return rt::read16(f.cpu(), kF + 0x2092); }
  testing::PortFixture f;
};

// The two object pointers must be compared before either record is loaded.
TEST_F(Sub27Tracker, HittingOneselfReadsAndWritesNothing) {
  f.set_u32(kFGObj + 0x2C, 0xDEAD0000);  // a read of the record would fault
  EXPECT_TRUE(data_stores(hit(kFGObj, kFGObj, 9)).empty());
}

TEST_F(Sub27Tracker, TheFirstHitStartsTrackingInFieldOrder) {
  // The exact list also proves that starting to track leaves the countdown at 0x2092 unwritten.
  EXPECT_EQ(data_stores(hit(kFGObj, kVGObj, 0x2A)),
            (std::vector<std::string>{store(kF + 0x208C, 0x2A), store16(kF + 0x2090, 1), store(kF + 0x2094, kVGObj)}));
}

TEST_F(Sub27Tracker, RepeatsCountAndStartTheCountdownFromTheThreshold) {
  hit(kFGObj, kVGObj, 0x2A);
  hit(kFGObj, kVGObj, 0x2A);
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(countdown(), 0);
  hit(kFGObj, kVGObj, 0x2A);
  EXPECT_EQ(count(), 3);
  EXPECT_EQ(countdown(), 45);
  // The value 7 makes the restart visible, since a countdown left at 45 would look the same
  // whether or not the next hit stored it again.
  f.set_u16(kF + 0x2092, 7);
  hit(kFGObj, kVGObj, 0x2A);
  EXPECT_EQ(count(), 4);
  EXPECT_EQ(countdown(), 45);  // every further equal hit restarts it
  // A hit on another victim leaves the tracker alone.
  EXPECT_TRUE(data_stores(hit(kFGObj, kWGObj, 0x2A)).empty());
}

TEST_F(Sub27Tracker, ADifferentIdOrIdOneResetsTheCountToZero) {
  hit(kFGObj, kVGObj, 0x2A);
  hit(kFGObj, kVGObj, 0x2A);
  // The count goes to 0 and not to 1, so the hit that brings a new id is not itself counted, and
  // the count is stored before the id.
  EXPECT_EQ(data_stores(hit(kFGObj, kVGObj, 0x2B)),
            (std::vector<std::string>{store16(kF + 0x2090, 0), store(kF + 0x208C, 0x2B)}));
  // The first of these hits changes the id from 0x2B to 1; the other three repeat an equal id and
  // still leave the count at 0, so id 1 never builds up a countdown here.
  for (int i = 0; i < 4; ++i) hit(kFGObj, kVGObj, 1);
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(rt::read32(f.cpu(), kF + 0x208C), 1u);
  EXPECT_EQ(countdown(), 0);
}

// The count wraps at 16 bits; the threshold is a signed word compared with
// the unsigned halfword.
TEST_F(Sub27Tracker, TheCountIsAHalfwordAgainstASignedThreshold) {
  f.set_u32(kF + 0x208C, 5);
  f.set_u32(kF + 0x2094, kVGObj);
  f.set_u16(kF + 0x2090, 0xFFFF);
  f.set_u32(kCommonData + 0x4C4, 0x8000);
  // 0xFFFF + 1 wraps to 0, which is below 0x8000, so no countdown starts.
  hit(kFGObj, kVGObj, 5);
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(countdown(), 0);
  f.set_u16(kF + 0x2090, 0x7FFF);
  // 0x7FFF + 1 gives 0x8000, which reaches the threshold only when the halfword is zero-extended
  // to 32768; sign-extended it would be -32768 and start nothing.
  hit(kFGObj, kVGObj, 5);
  EXPECT_EQ(count(), 0x8000);
  EXPECT_EQ(countdown(), 45);
  f.set_u16(kF + 0x2092, 0);
  f.set_u32(kCommonData + 0x4C4, u32(-1));
  f.set_u16(kF + 0x2090, 0);
  // The count of 1 is above -1 in a signed comparison. An unsigned one would see 0xFFFFFFFF as the
  // threshold and leave the countdown at 0.
  hit(kFGObj, kVGObj, 5);
  EXPECT_EQ(countdown(), 45);
}

// The tracker itself is stubbed, so this checks only the forwarding: both objects pass through
// unchanged and the id is loaded from the attacker's record at 0x2068.
TEST_F(Sub27Tracker, TheFighterEntryUsesTheCurrentAttackId) {
  engine_smoke::plant_bl_calls(f, ftColl_80076444, {ftColl_800763C0});
  f.stub(ftColl_800763C0);
  f.set_u32(kF + 0x2068, 0x77);
  f.cpu().regs.gpr[3] = kFGObj;
  f.cpu().regs.gpr[4] = kVGObj;
  f.call(ftColl_80076444);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].arg(3), kFGObj);
  EXPECT_EQ(f.calls()[0].arg(4), kVGObj);
  EXPECT_EQ(f.calls()[0].arg(5), 0x77u);
}

TEST_F(Sub27Tracker, TheItemEntryCreditsAFighterOwnerOnly) {
  // The values 2 and 0x80000000 make sure that any nonzero answer counts as a fighter, not just 1
  // or a set low bit.
  for (u32 is_fighter : {1u, 0u, 2u, 0x80000000u}) {
    SCOPED_TRACE(is_fighter);
    testing::PortFixture g;
    g.register_unit("vantor/ft/ft_0763");
    engine_smoke::plant_bl_calls(g, ftColl_8007646C, {itGetOwner, itGetAttackId, ftLib_IsFighter, ftColl_800763C0});
    g.stub(itGetOwner, [](rt::Cpu& c) { c.regs.gpr[3] = kFGObj; });
    g.stub(itGetAttackId, [](rt::Cpu& c) { c.regs.gpr[3] = 0x99; });
    g.stub(ftLib_IsFighter, [is_fighter](rt::Cpu& c) { c.regs.gpr[3] = is_fighter; });
    g.stub(ftColl_800763C0);
    g.cpu().regs.gpr[3] = kItemGObj;
    g.cpu().regs.gpr[4] = kVGObj;
    EXPECT_TRUE(data_stores(g.call(ftColl_8007646C)).empty());
    // The owner and the attack id are both fetched before the fighter check, so these three calls
    // happen even when the hit is not credited.
    std::vector<u32> want{itGetOwner, itGetAttackId, ftLib_IsFighter};
    if (is_fighter) want.push_back(ftColl_800763C0);
    EXPECT_EQ(call_targets(g), want);
    EXPECT_EQ(g.calls()[0].arg(3), kItemGObj);
    EXPECT_EQ(g.calls()[1].arg(3), kItemGObj);
    EXPECT_EQ(g.calls()[2].arg(3), kFGObj);
    if (is_fighter) {
      EXPECT_EQ(g.calls()[3].arg(3), kFGObj);
      EXPECT_EQ(g.calls()[3].arg(4), kVGObj);
      EXPECT_EQ(g.calls()[3].arg(5), 0x99u);
    }
  }
}

TEST_F(Sub27Tracker, TheFrameCountdownReleasesAVictimWhoseCountdownEnded) {
  struct Case {
    const char* what;
    u16 own;
    u32 tracked;
    u8 victim_flags;
    u16 victim_countdown;
    u16 want_own;
    u32 want_tracked;
  };
  // The attacker's own halfword at 0x2098 drops by one but stays at 0, whatever happens to the
  // victim. The victim is released only when its own halfword is 0 and flag 0x02 is clear; 0xFD
  // sets every other flag bit and still releases.
  const Case cases[] = {
      {"released", 3, kVGObj, 0x00, 0, 2, 0},
      {"victim still counting", 0, kVGObj, 0x00, 4, 0, kVGObj},
      {"victim held by its flag", 1, kVGObj, 0x02, 0, 0, kVGObj},
      {"other flag bits do not hold", 1, kVGObj, 0xFD, 0, 0, 0},
      {"nobody tracked", 1, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::PortFixture g;
    g.register_unit("vantor/ft/ft_0763");
    g.set_u32(kFGObj + 0x2C, kF);
    g.set_u32(kVGObj + 0x2C, kV);
    g.set_u16(kF + 0x2098, c.own);
    g.set_u32(kF + 0x2094, c.tracked);
    g.set_u8(kV + 0x221C, c.victim_flags);
    g.set_u16(kV + 0x2098, c.victim_countdown);
    g.cpu().regs.gpr[3] = kFGObj;
    g.call(ftColl_800764DC);
    EXPECT_EQ(rt::read16(g.cpu(), kF + 0x2098), c.want_own);
    EXPECT_EQ(rt::read32(g.cpu(), kF + 0x2094), c.want_tracked);
    EXPECT_EQ(rt::read16(g.cpu(), kV + 0x2098), c.victim_countdown);
  }
}

// Walks the list from the head at kHeads + 0x20 through the links at 0x8. Only the pointers equal
// to the unloaded object are cleared: the second fighter tracks something else and keeps it, and
// the third keeps its attack id 0x12.
TEST_F(Sub27Tracker, UnloadForgetsTheGObjInEveryFighter) {
  constexpr u32 kHeads = 0x80530000;
  f.set_u32(0x804D782C, kHeads);
  f.set_u32(kHeads + 0x20, kFGObj);
  f.set_u32(kFGObj + 0x8, kVGObj);
  f.set_u32(kVGObj + 0x8, kWGObj);
  f.set_u32(kWGObj + 0x8, 0);
  f.set_u32(kF + 0x2094, kItemGObj);
  f.set_u32(kV + 0x2094, kFGObj);
  f.set_u32(kW + 0x2094, kItemGObj);
  f.set_u32(kW + 0x208C, 0x12);
  f.cpu().regs.gpr[3] = kItemGObj;
  EXPECT_EQ(data_stores(f.call(ftColl_800765AC)),
            (std::vector<std::string>{store(kF + 0x2094, 0), store(kW + 0x2094, 0)}));
  EXPECT_EQ(rt::read32(f.cpu(), kV + 0x2094), kFGObj);
}

TEST_F(Sub27Tracker, AnEmptyFighterListForgetsNothing) {
  f.set_u32(0x804D782C, 0x80530000);
  f.set_u32(0x80530020, 0);
  f.cpu().regs.gpr[3] = kItemGObj;
  EXPECT_TRUE(data_stores(f.call(ftColl_800765AC)).empty());
}

// The push: countdown first, then x and y along the ground.
TEST_F(Sub27Tracker, ThePushCountsDownAndMovesAlongTheGround) {
  // The count 4 is below this 5, so the step is the 1.5 at 0x4D0 and not the 2.25 at 0x4D4. The
  // push goes against the facing: with -1 on flat ground x moves from 10 to 11.5, while y is
  // stored again unchanged.
  f.set_u32(kCommonData + 0x4C8, 5);
  f.set_f32(kCommonData + 0x4D0, 1.5f);
  f.set_f32(kCommonData + 0x4D4, 2.25f);
  f.set_u16(kF + 0x2092, 2);
  f.set_u16(kF + 0x2090, 4);
  f.set_f32(kF + 0x2C, -1.0f);
  f.set_f32(kF + 0x844, 0.0f);
  f.set_f32(kF + 0x848, 1.0f);
  f.set_f32(kF + 0xB0, 10.0f);
  f.set_f32(kF + 0xB4, 3.0f);
  f.cpu().regs.gpr[3] = kFGObj;
  EXPECT_EQ(data_stores(f.call(ftColl_80076528)),
            (std::vector<std::string>{store16(kF + 0x2092, 1), store(kF + 0xB0, bits(11.5f)),
                                      store(kF + 0xB4, bits(3.0f))}));
  // Airborne: the countdown still runs, nothing moves.
  f.set_u32(kF + 0xE0, 1);
  // r3 is a volatile register in the PowerPC calling convention, so the argument is loaded again
  // for each call.
  f.cpu().regs.gpr[3] = kFGObj;
  EXPECT_EQ(data_stores(f.call(ftColl_80076528)), (std::vector<std::string>{store16(kF + 0x2092, 0)}));
  f.cpu().regs.gpr[3] = kFGObj;
  EXPECT_TRUE(data_stores(f.call(ftColl_80076528)).empty());
}

std::string joined(const std::vector<std::string>& texts) { return fmt::format("{}", fmt::join(texts, "\n")); }

// Holds inputs only, since the guest code decides the results. The countdown is signed so that
// rows can pass negative values, and bound and airborne go to 0x1A58 and 0xE0.
struct PushCase {
  i16 countdown;
  u16 count;
  u32 bound, airborne;
  f32 facing, nx, ny, x, y;
};

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// Lies below the smallest normal float, about 1.18e-38, so its row depends on how each mode treats
// denormals.
constexpr f32 kTiny = 1.0e-40f;

// The counts fall below, on and above the bound of 5 planted by the test, up to the halfword limit
// 0xFFFF, and the countdowns include 0 and both ends of the negative range.
const PushCase kPushCases[] = {
    {3, 2, 0, 0, 1.0f, 0.0f, 1.0f, 10.0f, 3.0f},
    {3, 9, 0, 0, -1.0f, 0.3f, 0.954f, -7.25f, 1.0e-3f},
    {-1, 0xFFFF, 0, 0, 1.0f, -0.6f, 0.8f, 1.0e7f, -2.0f},
    {0, 2, 0, 0, 1.0f, 0.0f, 1.0f, 10.0f, 3.0f},
    {1, 2, 0x80600000, 0, 1.0f, 0.0f, 1.0f, 10.0f, 3.0f},
    {1, 2, 0, 1, 1.0f, 0.0f, 1.0f, 10.0f, 3.0f},
    {2, 5, 0, 0, 1.0f, kNaN, 1.0f, 10.0f, 3.0f},
    {2, 5, 0, 0, kNaN, 0.5f, 1.0f, -0.0f, 0.0f},
    {2, 5, 0, 0, 1.0f, -0.0f, -0.0f, -0.0f, -0.0f},
    {2, 4, 0, 0, 1.0f, kTiny, 1.0f, kTiny, kTiny},
    {i16(0x8000), 4, 0, 0, -1.0f, 0.1f, 0.99f, 0.1f, 0.2f},
};

TEST(Sub27PushLockstep, EveryCaseMatchesTheGuestCode) {
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const PushCase& c : kPushCases) {
      SCOPED_TRACE(fmt::format("mode {} countdown {} count {} facing {} n ({}, {}) p ({}, {})", int(mode), c.countdown,
                               c.count, c.facing, c.nx, c.ny, c.x, c.y));
      game::testing::LockstepBench b;
      b.load(guest_code_sub27_push());
      b.register_unit("vantor/ft/ft_0763");
      rt::Cpu& cpu = b.cpu();
      // r2 and r13 are the small-data bases of the PowerPC EABI, which guest code uses for
      // addressing. The common data pointer at 0x804D6554 is r13 - 0x514C, within the signed
      // 16-bit reach of a load.
      cpu.regs.gpr[2] = 0x804DF9E0;
      cpu.regs.gpr[13] = 0x804DB6A0;
      rt::write32(cpu, 0x804D6554, kCommonData);
      rt::write32(cpu, kCommonData + 0x4C8, 5);
      // Unlike the 1.5 and 2.25 of the plain push test, 1.7 and 2.3 have no exact binary form, so
      // a difference in rounding can show up.
      rt::write32(cpu, kCommonData + 0x4D0, bits(1.7f));
      rt::write32(cpu, kCommonData + 0x4D4, bits(2.3f));
      rt::write32(cpu, kFGObj + 0x2C, kF);
      rt::write16(cpu, kF + 0x2092, u16(c.countdown));
      rt::write16(cpu, kF + 0x2090, c.count);
      rt::write32(cpu, kF + 0x1A58, c.bound);
      rt::write32(cpu, kF + 0xE0, c.airborne);
      rt::write32(cpu, kF + 0x2C, bits(c.facing));
      rt::write32(cpu, kF + 0x844, bits(c.nx));
      rt::write32(cpu, kF + 0x848, bits(c.ny));
      rt::write32(cpu, kF + 0xB0, bits(c.x));
      rt::write32(cpu, kF + 0xB4, bits(c.y));
      cpu.regs.gpr[3] = kFGObj;
      const auto r = b.check(ftColl_80076528);
      // Without this a run that compared nothing would pass with an empty mismatch list.
      EXPECT_GT(r.checks, 0u);
      EXPECT_EQ(r.uninitialized, 0u);
      EXPECT_TRUE(r.mismatches.empty()) << joined(r.mismatches);
    }
  }
  // The mode outlives this test, so console semantics are put back for those that follow in the
  // same process.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace korv::game::sub27_tests
