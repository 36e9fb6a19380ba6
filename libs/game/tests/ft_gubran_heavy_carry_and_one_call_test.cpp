// The one-call state callbacks shared by many fighter units, member by member
// (every registered member of each family), and Gubran's heavy-carry turn,
// jump and fall routines: the exact 1 or 0 of the two checks whatever the
// input test answers, the input value handed on unchanged, the state ids
// read afresh from the attribute block, and the fall entry's order of calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_gubran_heavy_carry_and_one_call_test {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Checks small callbacks by address, then the heavy-carry turn, jump and fall routines. Callbacks
// of the same behaviour are listed as a family and put through the same expectations, so adding a
// member means adding its address to the list and registering its unit. The two checks turn an
// input answer into exactly 1 or 0 and, when it is nonzero, lead on to their entry. The entries
// take their state id from the block at fighter + 0x2CC.
constexpr u32 kGroundStep = 0x80082708, kFall = 0x800CC730, kAttackEnd = 0x80089824, kAttackHits = 0x800892A0;
constexpr u32 kAnimVelocity = 0x80085134, kDamageFallStep = 0x8008370C, kDamageFallLand = 0x80090984;
constexpr u32 kTurnInput = 0x800C97A8, kTurnEnter = 0x800C9840, kJumpInput = 0x800CAE80;
constexpr u32 kHeavyJump = 0x800E04A4, kToAir = 0x8007D5D4, kAnimRate = 0x8006F190, kJumpStart = 0x800CB110;
constexpr u32 kThrowCheck = 0x80094EA4, kAirPhys = 0x80084DB0, kAirStep = 0x80082C74, kHeavyLanding = 0x800E05E4;

constexpr u32 kTurnCheck = 0x800E0134, kTurn = 0x800E017C, kFallIasa = 0x800E030C, kFallPhys = 0x800E0330;
// This kFallEnter is 0x800E03C0, which goes airborne before changing state; it is not the fall
// entry at 0x800E0294 that starts with the change.
constexpr u32 kFallColl = 0x800E0350, kJumpCheck = 0x800E0378, kFallEnter = 0x800E03C0;

constexpr u32 kHeavyAttrs = 0x80648000;

// Registers the units for the routines run here and points the fighter at the heavy-carry block.
// The block's contents are left to the tests that need them. TestBody is defined so that the tests
// can build a fresh object per case.
struct Calls : ft_state_test::FighterStateFixture {
  Calls() {
    for (const char* u : {"vantor/ft/kinds/ftGubran/ftgubranspeciallw", "vantor/ft/kinds/ftGubran/ftgubranheavyfall",
                          "vantor/ft/kinds/ftGubran/ftgubranms3450", "vantor/ft/kinds/ftPuvel/ftpuvelspecialfennow",
                          "vantor/ft/kinds/ftRovard/ftrovardspeciallw", "vantor/ft/kinds/ftPuvel/ftpuvelspecialhi",
                          "vantor/ft/kinds/ftPuvel/ftpuvelspeciallw", "vantor/ft/kinds/ftCommon/ftCo_DamageFall",
                          "vantor/ft/kinds/ftCommon/ftCo_ItemParasolDamageFall"})
      f.register_unit(u);
    f.set_u32(kFighter + 0x2CC, kHeavyAttrs);
  }
  void TestBody() override {}
};

// Ground collision, fall when off the floor: only an exact 0 falls.
TEST(OneCallFamilies, GroundCollisionFallsOnlyOnAnExactZero) {
  const u32 members[] = {0x8010DD38, 0x8010DE18, 0x8010DFBC};
  for (u32 m : members) {
    // The nonzero answers include one with a zero low byte and two that are negative as signed;
    // none of them may lead to a fall.
    for (u32 r : {0u, 1u, 0x80000000u, 0x100u, 0xFFFFFFFFu}) {
      SCOPED_TRACE(std::to_string(m) + " " + std::to_string(r));
      Calls t;
      t.plant(m, {kGroundStep, kFall});
      t.answer(kGroundStep, r);
      t.run(m);
      const std::vector<u32> want = r == 0 ? std::vector<u32>{kGroundStep, kFall} : std::vector<u32>{kGroundStep};
      EXPECT_EQ(t.order(), want);
      for (const auto& c : t.f.calls()) EXPECT_EQ(c.arg(3), kGObj);
    }
  }
}

// Attack bookkeeping: both calls every time, the GObj in r3 again for the second.
TEST(OneCallFamilies, AttackBookkeepingMakesBothCallsWithTheGObj) {
  for (u32 m : {0x8010DE54u, 0x80100F60u}) {
    SCOPED_TRACE(m);
    Calls t;
    t.plant(m, {kAttackEnd, kAttackHits});
    t.answer(kAttackEnd, 0x1234);  // a result the second call must not see
    t.run(m);
    EXPECT_EQ(t.order(), (std::vector<u32>{kAttackEnd, kAttackHits}));
    for (const auto& c : t.f.calls()) EXPECT_EQ(c.arg(3), kGObj);
    // The return address pins the call to the second call site of the routine, index 1, and not
    // merely to the right callee.
    EXPECT_EQ(t.f.calls_to(kAttackHits)[0].lr, t.site(m, 1));
  }
}

TEST(OneCallFamilies, VelocityFromTheAnimationIsOneCall) {
  // These five routines must each make this single call from their first call site, with the GObj
  // still in r3.
  for (u32 m : {0x800E4698u, 0x800F2B9Cu, 0x800F4584u, 0x800F45A4u, 0x800F4608u}) {
    SCOPED_TRACE(m);
    Calls t;
    t.plant(m, {kAnimVelocity});
    t.run(m);
    EXPECT_EQ(t.order(), (std::vector<u32>{kAnimVelocity}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(t.f.calls()[0].lr, t.site(m, 0));
  }
}

TEST(OneCallFamilies, DamageFallCollisionHandsTheLandingRoutine) {
  for (u32 m : {0x8009095Cu, 0x800CF56Cu}) {
    SCOPED_TRACE(m);
    Calls t;
    t.plant(m, {kDamageFallStep});
    t.run(m);
    ASSERT_EQ(t.order(), (std::vector<u32>{kDamageFallStep}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    // The landing routine is passed in r4 for the step to use; the callback does not call it
    // itself.
    EXPECT_EQ(t.f.calls()[0].arg(4), kDamageFallLand);
  }
}

TEST(HeavyCarryFall, CallbacksCallTheirStepsWithTheGObj) {
  struct Case {
    u32 fn, callee, r4;
  } const cases[] = {{kFallIasa, kThrowCheck, 0}, {kFallPhys, kAirPhys, 0}, {kFallColl, kAirStep, kHeavyLanding}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    Calls t;
    t.plant(c.fn, {c.callee});
    // An arbitrary nonzero answer; the callbacks must not act on it with a further call.
    t.answer(c.callee, 7);
    t.run(c.fn);
    ASSERT_EQ(t.order(), (std::vector<u32>{c.callee}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    if (c.r4 != 0) {
      EXPECT_EQ(t.f.calls()[0].arg(4), c.r4);
    }
  }
}

// The checks answer exactly 1 or 0, not the input test's value.
TEST(HeavyCarryChecks, TurnCheckTurnsOnAnyNonzeroAndAnswersOne) {
  for (u32 in : {0u, 1u, 0x80u, 0x80000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(in);
    Calls t;
    // kTurn runs its own code here, so the arguments are checked where they reach the common turn
    // entry.
    t.plant(kTurnCheck, {kTurnInput, kTurn}, {kTurn});
    t.plant(kTurn, {kTurnEnter});
    // In 32 bits 0x7FFFFFFE + 4 is 0x80000002, the state id expected in r4.
    t.f.set_u32(kHeavyAttrs, 0x7FFFFFFE);  // base + 4 wraps
    t.f.set_f32(kHeavyAttrs + 0x20, -2.75f);
    // Old values in f1 and f3 would reach the turn entry if the routine did not load its own
    // zeros. f2 must carry the -2.75 from block + 0x20.
    t.f.cpu().regs.fpr[1] = {9.0, 9.0};
    t.f.cpu().regs.fpr[3] = {9.0, 9.0};
    t.answer(kTurnInput, in);
    t.run(kTurnCheck);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], (in == 0 ? 0u : 1u));
    const auto turns = t.f.calls_to(kTurnEnter);
    ASSERT_EQ(turns.size(), in == 0 ? 0u : 1u);
    if (in == 0) continue;
    EXPECT_EQ(turns[0].arg(3), kGObj);
    EXPECT_EQ(turns[0].arg(4), 0x80000002u);
    EXPECT_EQ(turns[0].arg(5), 0u);
    EXPECT_EQ(ft_state_test::bits(f32(turns[0].farg(1))), 0u);
    EXPECT_EQ(turns[0].farg(2), -2.75);
    EXPECT_EQ(ft_state_test::bits(f32(turns[0].farg(3))), 0u);
  }
}

TEST(HeavyCarryChecks, JumpCheckHandsTheInputOnUnchanged) {
  for (u32 in : {0u, 1u, 2u, 0x80000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(in);
    Calls t;
    t.plant(kJumpCheck, {kJumpInput, kHeavyJump});
    t.answer(kJumpInput, in);
    // The entry's own result must not leak out: the check still returns 1.
    t.answer(kHeavyJump, 0x55);
    t.run(kJumpCheck);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], (in == 0 ? 0u : 1u));
    const auto jumps = t.f.calls_to(kHeavyJump);
    ASSERT_EQ(jumps.size(), in == 0 ? 0u : 1u);
    if (in == 0) continue;
    EXPECT_EQ(jumps[0].arg(3), kGObj);
    EXPECT_EQ(jumps[0].arg(4), in);
  }
}

TEST(HeavyCarryFall, EntryGoesAirborneThenFreezesTheFallAtFrameZero) {
  Calls t;
  t.plant(kFallEnter, {kToAir, kChangeMotionState, kAnimRate, kJumpStart});
  t.f.set_u32(kHeavyAttrs, 0x100);
  // The attribute pointer is read after the airborne step: a block it swaps in
  // gives the state id.
  constexpr u32 kOther = 0x80649000;
  // The change must ask for 0x8000 + 7 = 0x8007. Had the pointer been read before the airborne
  // step, the old block would give 0x100 + 7 = 0x107.
  t.f.set_u32(kOther, 0x8000);
  t.stand_in(kToAir, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x2CC, kOther); });
  // A leftover 5.0 in f1 must not end up as the start frame or the animation rate; both are
  // expected to be 0.
  t.f.cpu().regs.fpr[1] = {5.0, 5.0};
  t.run(kFallEnter);
  EXPECT_EQ(t.order(), (std::vector<u32>{kToAir, kChangeMotionState, kAnimRate, kJumpStart}));
  EXPECT_EQ(t.f.calls_to(kToAir)[0].arg(3), kFighter);
  const auto changes = t.state_changes();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].gobj, kGObj);
  EXPECT_EQ(changes[0].state, 0x8007u);
  EXPECT_EQ(changes[0].flags, 0u);
  EXPECT_EQ(changes[0].partner, 0u);
  EXPECT_EQ(changes[0].frame, 0.0);
  EXPECT_EQ(changes[0].rate, 1.0);
  EXPECT_EQ(changes[0].blend, 0.0);
  const auto rate = t.f.calls_to(kAnimRate)[0];
  EXPECT_EQ(rate.arg(3), kGObj);
  EXPECT_EQ(ft_state_test::bits(f32(rate.farg(1))), 0u);
  const auto start = t.f.calls_to(kJumpStart)[0];
  EXPECT_EQ(start.arg(3), kGObj);
  // The jump start comes last, after the animation rate is set to 0, and takes 1 in r4 and 1.0 in
  // f1.
  EXPECT_EQ(start.arg(4), 1u);
  EXPECT_EQ(start.farg(1), 1.0);
}

}  // namespace
}  // namespace korv::game::ft_gubran_heavy_carry_and_one_call_test
