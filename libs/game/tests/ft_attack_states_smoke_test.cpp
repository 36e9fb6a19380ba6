// A few of the fighters' attack states on the port fixture: the jab test and
// its window, the first jab's entry and its stores in order, the down tilt's
// entry, a C-stick flick test, the aerial special's indirect entry and its
// flag, and the second forward strong hit of a kind that has none.
#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::ft_attack_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
// Runs single ported functions of several attack units against recorded callees and checks their
// answers, calls and Fighter stores. A test registers its unit, gives the function its call sites
// (with plant, or by writing the instructions itself), sets the Fighter and common data words it
// reads, and then runs it. The order matters, because the expected return addresses come from
// those sites. Recorded calls and Fighter memory carry over from one run to the next inside a
// test, so later expectations build on earlier runs.
constexpr u32 kChangeState = ft_state_test::kChangeMotionState;
constexpr u32 kAnimReset = 0x8006EBA4;
constexpr u32 kPickup = 0x80094790;

struct AttackStates : ft_state_test::FighterStateFixture {};

TEST_F(AttackStates, JabTestStartsTheFirstJabOrCountsTheWindowDown) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Attack1");
  constexpr u32 kCheck = 0x8008A9F8;
  constexpr u32 kDecide = 0x8008AB84;
  plant(kCheck, {kDecide, kDecide});
  f.set_u32(kFighter + 0x668, 0x100);
  // A NaN window must not keep the press from starting the first jab. The answer 1 and the single
  // call to kDecide show that the press alone decides here.
  f.set_u32(kFighter + 0x196C, bits(std::bit_cast<f32>(0x7FC00000u)));  // NaN: closed
  run(kCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  ASSERT_EQ(f.calls_to(kDecide).size(), 1u);
  // Two sites call kDecide, and the return address tells them apart: kCheck + 4 is the first one.
  EXPECT_EQ(f.calls_to(kDecide)[0].lr, kCheck + 4);

  f.set_u32(kFighter + 0x668, 0);
  f.set_u32(kFighter + 0x196C, bits(0.5f));
  // The window is not written again between the passes. The first run takes 0.5 down by 1 to -0.5,
  // and the second finds it already below zero and must leave it at -0.5.
  for (const f32 left : {-0.5f, -0.5f}) {
    run(kCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(single(kFighter + 0x196C), left);
  }
}

TEST_F(AttackStates, FirstJabOfAKindThatRepeatsItStoresInOrder) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Attack1");
  constexpr u32 kEnter = 0x8008ABC0;
  plant(kEnter, {kPickup, kChangeState, kAnimReset});
  f.set_u32(kFighter + 4, 12);
  f.set_u32(kFighter + 0x18C, bits(7.0f));
  // Three flag bits are set beforehand so that their clearing shows as separate writes: 0xE0
  // becomes 0x60, then 0x20, and the last bit goes only after the window and the state have been
  // stored.
  f.set_u8(kFighter + 0x2218, 0xE0);
  run(kEnter);
  const auto change = f.calls_to(kChangeState);
  ASSERT_EQ(change.size(), 1u);
  EXPECT_EQ(change[0].arg(4), 44u);
  EXPECT_EQ(change[0].arg(5), 0x2000000u);
  // Each entry is address, colon and value in hex, with two digits for a byte and eight for a
  // word. The writes made by the setup above are not in the list. 40E00000 is the 7.0 from +0x18C,
  // and 0000002C is state 44, the one passed to the state change.
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"80612218: 60", "80612218: 20", "806121EC: 8008AB50",
                                                        "8061196C: 40E00000", "80611970: 0000002C",
                                                        "80612218: 00", "80612340: 00000000",
                                                        "80611A54: 00000000"}));
}

TEST_F(AttackStates, DownTiltEntryStopsForAPickupBeforeAnyStore) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_AttackLw3");
  constexpr u32 kEnter = 0x8008BC70;
  plant(kEnter, {kPickup, kChangeState, kAnimReset});
  // An answer of 1 from the pickup call ends the entry, so neither a store nor the state change
  // may follow.
  f.stub(kPickup, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  f.set_u32(kFighter + 0x2200, 5);
  run(kEnter);
  EXPECT_TRUE(fighter_stores().empty());
  EXPECT_TRUE(f.calls_to(kChangeState).empty());
}

TEST_F(AttackStates, DownwardCStickFlickNeedsTheOldValueStrictlyAbove) {
  f.register_unit("vantor/ft/ft_0DF1");
  f.set_u32(kCommonData + 0xD4, bits(-0.5f));
  struct Case {
    f32 before, now;
    u32 result;
  };
  // The threshold is inclusive for the new value and exclusive for the old one. Going from 0.0 to
  // -0.5 counts, -0.5 to -0.9 does not because the old value already stood at the threshold, and
  // -0.4 never reaches it.
  for (const Case c : {Case{0.0f, -0.5f, 1}, Case{-0.5f, -0.9f, 0}, Case{0.0f, -0.4f, 0}}) {
    f.set_u32(kFighter + 0x644, bits(c.before));
    f.set_u32(kFighter + 0x63C, bits(c.now));
    run(0x800DF3A8, kFighter);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result) << c.before << " " << c.now;
  }
}

TEST_F(AttackStates, AerialUpSpecialCallsTheKindsEntryThenMarksTheFighter) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_SpecialAir");
  constexpr u32 kCheck = 0x8009665C;
  constexpr u32 kEntry = 0x80700000;
  // The entry is called through the count register, so the site is written by hand as an indirect
  // call followed by a return (blr). That gives the call the return address kCheck + 4.
  f.set_u32(kCheck, 0x4E800421);  // bctrl
  f.set_u32(kCheck + 4, 0x4E800020);
  // The entry answers 7 while the check must answer 1, so a port that passed the entry's r3
  // through would fail.
  f.stub(kEntry, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 7; });
  f.set_u32(kFighter + 4, 3);
  // The table holds one word per kind, so kind 3 is at 3 * 4 = 12. The low two bits of a branch
  // target are ignored by the processor, hence kEntry | 2 must still arrive at kEntry.
  f.set_u32(0x803C146C + 12, kEntry | 2);
  // The threshold and the stick value are equal, which must be enough for the special to start.
  f.set_u32(kCommonData + 0x21C, bits(0.5f));
  f.set_u32(kFighter + 0x624, bits(0.5f));
  f.set_u32(kFighter + 0x668, 0x200);
  f.set_u8(kFighter + 0x2227, 0x81);
  run(kCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  ASSERT_EQ(f.calls_to(kEntry).size(), 1u);
  EXPECT_EQ(f.calls_to(kEntry)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kEntry)[0].lr, kCheck + 4);
  // Only bit 0x04 is added to 0x81, and the bits already set stay.
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2227), 0x85);
}

TEST_F(AttackStates, SecondStrongHitOfAnotherKindIsReportedAndStillEntered) {
  f.register_unit("vantor/ft/ftattacks4combo");
  constexpr u32 kEnter = 0x800CED30;
  constexpr u32 kReport = 0x803456A8;
  constexpr u32 kAssert = 0x80388220;
  plant(kEnter, {kReport, kAssert, kChangeState, kAnimReset});
  u32 entered = 0;
  // Calls pile up over the loop, so the expected report counts are running totals. Kind 7 has to
  // stay last, because a silent kind after it would still see its one report.
  for (const auto& [kind, reports] : std::vector<std::pair<u32, u32>>{{6, 0}, {20, 0}, {7, 1}}) {
    f.set_u32(kFighter + 4, kind);
    run(kEnter);
    EXPECT_EQ(f.calls_to(kReport).size(), reports) << kind;
    ASSERT_EQ(f.calls_to(kChangeState).size(), ++entered);
    // The stubbed assertion returns, so the entry goes on to the state change for kind 7 as well.
    EXPECT_EQ(f.calls_to(kChangeState).back().arg(4), 341u);
  }
  EXPECT_EQ(f.calls_to(kReport)[0].arg(3), 0x803C6F40u);
  // The PowerPC calling convention uses this bit to tell a variadic callee whether floats were
  // passed in registers. Bit 6 counted from the top is 1 << 25, which is 0x02000000.
  EXPECT_EQ(f.calls_to(kReport)[0].cr & 0x02000000u, 0u);  // CR bit 6 clear: no float arguments
  EXPECT_EQ(f.calls_to(kAssert)[0].arg(4), 54u);
}

TEST_F(AttackStates, RollDirectionFollowsTheStickAgainstTheFacing) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Escape");
  constexpr u32 kCheck = 0x8009917C;
  constexpr u32 kEntry = 0x800992A8;
  constexpr u32 kCStick = 0x800DF8B0;
  plant(kCheck, {kCStick, kEntry});
  f.set_u32(kCommonData + 0x31C, bits(0.5f));
  f.set_u32(kCommonData + 0x320, 3);
  f.set_u32(kCommonData + 0x324, 9);
  f.set_u32(kFighter + 0x2C, bits(-1.0f));
  struct Case {
    f32 x;
    u8 age;
    u32 state;  // 0: no roll
  };
  // With facing -1, x = 0.5 points behind the fighter and gives 234, while x = -0.5 points ahead
  // and gives 233. A deflection of exactly 0.5 is enough, but the age must be below the limit, so
  // 2 passes and 3 fails.
  for (const Case c : {Case{0.5f, 2, 234}, Case{-0.5f, 2, 233}, Case{-0.5f, 3, 0}, Case{0.4f, 0, 0}}) {
    f.set_u32(kFighter + 0x620, bits(c.x));
    f.set_u8(kFighter + 0x670, c.age);
    // Calls are not cleared between cases, so each case compares against the count taken just
    // before its run.
    const size_t before = f.calls_to(kEntry).size();
    run(kCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.state != 0 ? 1u : 0u) << c.x;
    if (c.state == 0) {
      EXPECT_EQ(f.calls_to(kEntry).size(), before);
      continue;
    }
    ASSERT_EQ(f.calls_to(kEntry).size(), before + 1);
    EXPECT_EQ(f.calls_to(kEntry).back().arg(4), c.state);
    EXPECT_EQ(f.calls_to(kEntry).back().arg(5), 9u);
  }
}

TEST_F(AttackStates, RapidJabStartsOnceTheTapsReachTheKindsCount) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Attack100");
  constexpr u32 kTest = 0x800D6A50;
  constexpr u32 kStart = 0x800D6AC4;
  plant(kTest, {kStart});
  // Three taps are needed and the counter at +0x1A54 starts at 1. The first run makes it 2 and
  // answers 0, the second reaches 3, answers 1 and calls the start.
  f.set_u32(kFighter + 0x1A8, 3);
  f.set_u8(kFighter + 0x2218, 0x20);
  f.set_u32(kFighter + 0x668, 0x100);
  f.set_u32(kFighter + 0x66C, 0x100);  // a press and a release count once
  f.set_u32(kFighter + 0x1A54, 1);
  run(kTest);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x1A54), 2u);
  run(kTest);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(f.calls_to(kStart).size(), 1u);
}

}  // namespace
}  // namespace korv::game::ft_attack_smoke
