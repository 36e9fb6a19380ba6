// The common boss state callbacks through members of each family, and the
// second boss's hover around them: stop-at-target at either zero but not at a
// denormal or a NaN, the approach physics taking the attribute block from
// before its physics step and the radius and factor from after it, the
// human-slot hook, the animation end, the state-346 entry, the release, and
// the hover's arrival call, move start and return home in their order.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::boss_state_families_reader {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_state_test::kPointerCall;

// Guest addresses picked for this test. The fighter points at kKindData, whose word at +4 points
// at the attribute block. kLaterAttrs is a second block that one test swaps in during a call, to
// tell a pointer loaded early from one loaded again.
constexpr u32 kKindData = 0x80740000, kAttrs = 0x80741000, kLaterAttrs = 0x80742000;

constexpr u32 ft_80085134 = 0x80085134, ftBossLib_8015BE40 = 0x8015BE40, ftBossLib_8015BD20 = 0x8015BD20;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C, ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4, ftCo_CaptureCut_Enter = 0x800DC750;
constexpr u32 ftSr_GrabUnk1_8015BC88 = 0x8015BC88, ftSr_Init_80156198 = 0x80156198;

// Members of the families, in units of both bosses.
constexpr u32 ftSr_FingerGun1_Coll = 0x80159264, ftSr_BackAirplane1_Coll = 0x801594B0;
constexpr u32 ftSr_TagCancel_Phys = 0x8015BBD8, ftSr_FingerGun1_Phys = 0x80159204, ftVt_Fail_Phys = 0x801547D8;
constexpr u32 ftSr_Damage_IASA = 0x80157108, ftSr_WaitSweep_Anim = 0x801573C8, ftSr_Damage_Phys = 0x8015714C;
constexpr u32 ftSr_Init_8015737C = 0x8015737C, ftVt_MS_344_80151828 = 0x80151828;
constexpr u32 ftVt_CaptureWaitVastrum_80155D1C = 0x80155D1C, ftCo_ThrownSkarrum_Anim = 0x8015B8EC;

// The hover.
constexpr u32 ftSr_GrabUnk1_8015B8FC = 0x8015B8FC, ftSr_GrabUnk1_8015B998 = 0x8015B998;
constexpr u32 ftSr_GrabUnk1_8015BA34 = 0x8015BA34, ftSr_TagCancel_Coll = 0x8015BC38;

// Registers the units that hold the members under test and wires the two pointer hops to the
// attributes. Without that wiring, an attribute read would not find the values the tests plant at
// kAttrs.
struct BossFamilies : ft_state_test::FighterStateFixture {
  BossFamilies() {
    for (const char* unit :
         {"vantor/ft/ftbosslib", "vantor/ft/kinds/ftSkarrum/ftskarrumtagcancel",
          "vantor/ft/kinds/ftSkarrum/ftskarrumfingerbeam", "vantor/ft/kinds/ftSkarrum/ftskarrumbackairplane1",
          "vantor/ft/kinds/ftSkarrum/ftskarrumdamage0", "vantor/ft/kinds/ftSkarrum/ftskarrumthrownskarrum",
          "vantor/ft/kinds/ftVastrum/ftvastrumbackdisappear", "vantor/ft/kinds/ftVastrum/ftvastrumsweep",
          "vantor/ft/kinds/ftVastrum/ftvastrumthrownvastrum"})
      f.register_unit(unit);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
  }
  // The guest's stack pointer by the PowerPC convention. Tests compare it before and after a call,
  // or subtract a frame size from it to find locals.
  u32 r1() { return f.cpu().regs.gpr[1]; }
  // The fixture's stores in order, with the addresses kept.
  std::vector<u32> store_addresses() const {
    // Dropping the values lets a test compare the order of stores with a plain vector equality;
    // the values are checked apart, through word() and field().
    std::vector<u32> out;
    for (const auto& e : log) out.push_back(e.addr);
    return out;
  }
};

// Each member compares the distance at 0x2358 with zero and clears the three velocity words on a
// match. Both members must behave alike, so they share one table of cases.
TEST_F(BossFamilies, StopAtTargetZeroesTheVelocityAtEitherZeroOnly) {
  struct Case {
    f32 distance;
    bool stops;
  };
  for (const u32 member : {ftSr_FingerGun1_Coll, ftSr_BackAirplane1_Coll}) {
    // A floating comparison treats -0.0 as equal to zero, a NaN as equal to nothing, and 1e-40 as
    // nonzero although it is below the smallest normal f32. An implementation that flushed
    // denormals would wrongly stop on the two 1e-40 cases.
    for (const Case c : {Case{0.0f, true}, Case{-0.0f, true}, Case{1e-40f, false}, Case{-1e-40f, false},
                         Case{std::numeric_limits<f32>::quiet_NaN(), false}, Case{0.5f, false}}) {
      for (const u32 o : {0x80u, 0x84u, 0x88u}) set_field(o, -6.5f);
      set_field(0x2358, c.distance);
      run(member);
      // The stores run from 0x88 down to 0x80, so clearing in ascending order would fail even with
      // the same final memory. With no stop the list must be empty: rewriting the old velocity
      // counts as a failure too.
      const std::vector<u32> expected =
          c.stops ? std::vector<u32>{kFighter + 0x88, kFighter + 0x84, kFighter + 0x80} : std::vector<u32>{};
      EXPECT_EQ(store_addresses(), expected) << std::hex << member << " " << c.distance;
      for (const u32 o : {0x80u, 0x84u, 0x88u}) {
        // Compares bits, not floats: a stop has to leave 0x00000000, and -0.0 (0x80000000) would
        // not pass.
        EXPECT_EQ(word(o), c.stops ? 0u : std::bit_cast<u32>(-6.5f)) << c.distance;
      }
      EXPECT_TRUE(f.calls().empty());
    }
  }
}

// Three pairs of radius and factor tell the load orders apart. 1.0 and 2.0 would mean the values
// were read before the physics step, 100.0 and 200.0 that the block pointer was reloaded after it.
// Only 6.5 and 0.375 fit a pointer taken before and values read after.
TEST_F(BossFamilies, ApproachPhysicsTakesTheBlockBeforeItsStepAndTheValuesAfter) {
  struct Case {
    const char* what;
    u32 member, radius_at, factor_at;
  };
  // The last member reads its pair from other offsets than the first two, but in all three rows
  // the radius sits one word above the factor.
  const Case cases[] = {
      {"the hover's physics", ftSr_TagCancel_Phys, 0x14, 0x10},
      {"finger gun 1", ftSr_FingerGun1_Phys, 0x14, 0x10},
      {"the first boss's fail", ftVt_Fail_Phys, 0x2C, 0x28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plant(c.member, {ft_80085134, ftBossLib_8015BE40});
    f.clear_calls();
    f.set_u32(kKindData + 4, kAttrs);
    f.set_f32(kAttrs + c.radius_at, 1.0f);
    f.set_f32(kAttrs + c.factor_at, 2.0f);
    f.set_f32(kLaterAttrs + c.radius_at, 100.0f);
    f.set_f32(kLaterAttrs + c.factor_at, 200.0f);
    // The physics step moves the block pointer and changes the first block's values.
    const u32 radius_at = c.radius_at, factor_at = c.factor_at;
    // Runs in place of the physics step, which puts both changes exactly between the member's
    // pointer load and its value loads. The floats go in as raw bits because write32 takes a word.
    stand_in(ft_80085134, [radius_at, factor_at](rt::Cpu& cpu) {
      rt::write32(cpu, kKindData + 4, kLaterAttrs);
      rt::write32(cpu, kAttrs + radius_at, std::bit_cast<u32>(6.5f));
      rt::write32(cpu, kAttrs + factor_at, std::bit_cast<u32>(0.375f));
    });
    run(c.member);
    EXPECT_EQ(order(), (std::vector<u32>{ft_80085134, ftBossLib_8015BE40}));
    EXPECT_EQ(f.calls_to(ft_80085134).at(0).arg(3), kGObj);
    const auto approach = f.calls_to(ftBossLib_8015BE40).at(0);
    EXPECT_EQ(approach.arg(3), kGObj);
    EXPECT_EQ(approach.arg(4), kFighter + 0x234C);
    // Passed as an address: the approach writes its distance to 0x2358, the field that the
    // stop-at-target members then test.
    EXPECT_EQ(approach.arg(5), kFighter + 0x2358);
    // Float arguments are compared as doubles; 6.5 and 0.375 are exact in binary, so plain
    // equality holds.
    EXPECT_EQ(approach.farg(1), 6.5);
    EXPECT_EQ(approach.farg(2), 0.375);
    // The index follows the planted list from zero, so 1 is the approach call, after the physics
    // step at 0.
    EXPECT_EQ(approach.lr, site(c.member, 1));
  }
}

TEST_F(BossFamilies, HumanSlotHookCallsTheEmptyFunctionForTypeZeroOnly) {
  plant(ftSr_Damage_IASA, {Player_GetPlayerSlotType, ftBossLib_8015BD20});
  // The top bit of the byte is set on purpose: the argument must arrive as 0x85, zero-extended,
  // where a signed load would give 0xFFFFFF85.
  f.set_u8(kFighter + 0x0C, 0x85);
  // 0x100 has a zero low byte and 0xFFFFFFFF is -1 when signed, so a test of the low byte alone,
  // or one for "zero or less", would call the hook wrongly.
  for (const u32 type : {0u, 1u, 2u, 0x100u, 0xFFFFFFFFu}) {
    f.clear_calls();
    answer(Player_GetPlayerSlotType, type);
    run(ftSr_Damage_IASA);
    const auto ask = f.calls_to(Player_GetPlayerSlotType);
    ASSERT_EQ(ask.size(), 1u);
    EXPECT_EQ(ask[0].arg(3), 0x85u);
    const auto hook = f.calls_to(ftBossLib_8015BD20);
    ASSERT_EQ(hook.size(), type == 0 ? 1u : 0u) << type;
    if (type == 0) {
      EXPECT_EQ(hook[0].arg(3), kGObj);
      EXPECT_EQ(hook[0].lr, site(ftSr_Damage_IASA, 1));
    }
    // Checks just the fighter's own range, since the member may still store to its stack frame.
    for (const u32 a : store_addresses()) EXPECT_FALSE(a >= kFighter && a < kFighter + 0x2400) << std::hex << a;
  }
}

TEST_F(BossFamilies, AnimationEndPhysicsAndEmptyMembers) {
  plant(ftSr_WaitSweep_Anim, {ftAnim_IsFramesRemaining, ftSr_GrabUnk1_8015BC88});
  // The answer counts as a whole word. 0x80000000 is negative when signed and has a zero low half,
  // yet it still means that frames remain, so the next state must not be entered.
  for (const u32 remaining : {1u, 0x80000000u, 0u}) {
    f.clear_calls();
    answer(ftAnim_IsFramesRemaining, remaining);
    run(ftSr_WaitSweep_Anim);
    EXPECT_EQ(f.calls_to(ftAnim_IsFramesRemaining).at(0).arg(3), kGObj);
    const auto next = f.calls_to(ftSr_GrabUnk1_8015BC88);
    ASSERT_EQ(next.size(), remaining == 0 ? 1u : 0u) << remaining;
    if (remaining == 0) {
      EXPECT_EQ(next[0].arg(3), kGObj);
    }
  }
  plant(ftSr_Damage_Phys, {ft_80085134});
  f.clear_calls();
  run(ftSr_Damage_Phys);
  ASSERT_EQ(f.calls_to(ft_80085134).size(), 1u);
  EXPECT_EQ(f.calls_to(ft_80085134)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(ft_80085134)[0].lr, site(ftSr_Damage_Phys, 0));
  // The empty members touch nothing and call nothing.
  for (const u32 empty : {ftCo_ThrownSkarrum_Anim, ftBossLib_8015BD20}) {
    f.clear_calls();
    // Together with the empty store log, an unchanged stack pointer shows that the member does not
    // even build a frame.
    const u32 sp = r1();
    run(empty);
    EXPECT_TRUE(log.empty()) << std::hex << empty;
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(r1(), sp);
  }
}

TEST_F(BossFamilies, StateEntry346OfBothBosses) {
  for (const u32 member : {ftSr_Init_8015737C, ftVt_MS_344_80151828}) {
    plant(member, {kChangeMotionState, ftAnim_8006EBA4});
    f.clear_calls();
    // Junk in two argument registers, so that the zero flags and partner seen at the state change
    // must have been loaded by the member and cannot be lucky leftovers.
    f.cpu().regs.gpr[6] = 0x1234;
    f.cpu().regs.gpr[5] = 0x5678;
    run(member);
    const auto change = state_changes().at(0);
    EXPECT_EQ(change.gobj, kGObj);
    EXPECT_EQ(change.state, 346u);
    EXPECT_EQ(change.flags, 0u);
    EXPECT_EQ(change.partner, 0u);
    EXPECT_EQ(change.frame, 0.0);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(change.blend, 0.0);
    // The animation step has to follow the state change; the reverse order would fail here though
    // both calls were made.
    EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, ftAnim_8006EBA4}));
    EXPECT_EQ(f.calls_to(ftAnim_8006EBA4).at(0).arg(3), kGObj);
  }
}

TEST_F(BossFamilies, TheFirstBossesReleaseFlipsTheFacingBeforeTheCut) {
  plant(ftVt_CaptureWaitVastrum_80155D1C, {ftCo_CaptureCut_Enter});
  u32 facing_at_cut = 0;
  u8 flags_at_cut = 0;
  stand_in(ftCo_CaptureCut_Enter, [&](rt::Cpu& cpu) {
    facing_at_cut = rt::read32(cpu, kFighter + 0x2C);
    flags_at_cut = rt::read8(cpu, kFighter + 0x221E);
  });
  // A NaN pattern makes the flip visible as a pure sign change: 0x7FC0ABCD becomes 0xFFC0ABCD with
  // its payload intact. The flag byte starts full, so 0x7F proves that the top bit alone was
  // cleared.
  f.set_u32(kFighter + 0x2C, 0x7FC0ABCD);
  f.set_u8(kFighter + 0x221E, 0xFF);
  run(ftVt_CaptureWaitVastrum_80155D1C);
  EXPECT_EQ(facing_at_cut, 0xFFC0ABCDu);
  EXPECT_EQ(flags_at_cut, 0x7Fu);
}

TEST_F(BossFamilies, HoverArrivalCallsThroughThePointerAndReturnsAfterIt) {
  plant(ftSr_TagCancel_Coll, {kPointerCall});
  stand_in(ftSr_Init_80156198);
  // A PowerPC branch through a register ignores the low two bits of the address, so 0x8015619B
  // must still reach 0x80156198. The field itself has to keep the word unmasked.
  for (const u32 callback_word : {ftSr_Init_80156198, ftSr_Init_80156198 | 3}) {
    f.clear_calls();
    set_field(0x2358, -0.0f);
    for (const u32 o : {0x80u, 0x84u, 0x88u}) set_field(o, 2.0f);
    f.set_u32(kFighter + 0x2344, callback_word);
    run(ftSr_TagCancel_Coll);
    const auto calls = f.calls_to(ftSr_Init_80156198);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[0].lr, site(ftSr_TagCancel_Coll, 0));
    // Velocity zeroed z first, before the callback; the callback word is kept.
    std::vector<u32> stores;
    for (const u32 a : store_addresses())
      if (a >= kFighter && a < kFighter + 0x2400) stores.push_back(a);
    // A lower bound, because stores after the velocity are allowed; the first three are then
    // compared exactly.
    ASSERT_GE(stores.size(), 3u);
    EXPECT_EQ(std::vector<u32>(stores.begin(), stores.begin() + 3),
              (std::vector<u32>{kFighter + 0x88, kFighter + 0x84, kFighter + 0x80}));
    EXPECT_EQ(word(0x2344), callback_word);
  }
}

TEST_F(BossFamilies, HoverEntriesHandTheKeptFrameOnAsTheGuestLoadsIt) {
  struct Case {
    u32 frame;
    u64 handed;
  };
  for (const u32 entry : {ftSr_GrabUnk1_8015B8FC, ftSr_GrabUnk1_8015B998}) {
    plant(entry, {kChangeMotionState, ftAnim_8006EBA4});
    // The conversion has to work on bits. 0x7FA00000 is a signalling NaN that must stay
    // signalling, where a host cast may quiet it. 0x80000001 is the smallest negative denormal,
    // -2^-149, which is a normal double. 0xC1880000 is -17.0, the ordinary case.
    for (const Case c : {Case{0x7FA00000, 0x7FF4000000000000}, Case{0x80000001, 0xB6A0000000000000},
                         Case{0xC1880000, 0xC031000000000000}}) {
      f.clear_calls();
      // Each entry runs with its own value in 0x2258, 341 or 342. With that value the frame at
      // 0x894 is handed on and the animation step is skipped.
      f.set_u32(kFighter + 0x2258, entry == ftSr_GrabUnk1_8015B8FC ? 341 : 342);
      f.set_u32(kFighter + 0x894, c.frame);
      run(entry);
      const auto change = f.calls_to(kChangeMotionState).at(0);
      // Compared as bits because a NaN never equals itself as a double.
      EXPECT_EQ(std::bit_cast<u64>(change.farg(1)), c.handed) << std::hex << c.frame;
      EXPECT_EQ(change.lr, site(entry, 0));
      EXPECT_TRUE(f.calls_to(ftAnim_8006EBA4).empty());
    }
  }
}

TEST_F(BossFamilies, HoverMoveStoresItsCallbackAndPointAfterTheStateChange) {
  plant(ftSr_GrabUnk1_8015BA34, {kChangeMotionState, ftAnim_8006EBA4});
  constexpr u32 kPoint = 0x80750000;
  f.set_f32(kPoint, 7.0f);
  f.set_f32(kPoint + 4, 8.0f);
  f.set_f32(kPoint + 8, 9.0f);
  // Marker values: finding them unchanged inside the state change proves that the callback and the
  // point are written later. Storing either one earlier would fail the snapshot checks.
  f.set_u32(kFighter + 0x2344, 0x11111111);
  f.set_u32(kFighter + 0x234C, 0x22222222);
  u32 callback_at_change = 0, point_at_change = 0;
  stand_in(kChangeMotionState, [&](rt::Cpu& cpu) {
    callback_at_change = rt::read32(cpu, kFighter + 0x2344);
    point_at_change = rt::read32(cpu, kFighter + 0x234C);
  });
  f.set_u32(kFighter + 0x2258, 342);
  // The callback goes in r4 and the address of the point in r5; the member copies three floats
  // from there to 0x234C.
  f.cpu().regs.gpr[4] = 0x80159AA4;
  f.cpu().regs.gpr[5] = kPoint;
  run(ftSr_GrabUnk1_8015BA34);
  EXPECT_EQ(callback_at_change, 0x11111111u);
  EXPECT_EQ(point_at_change, 0x22222222u);
  EXPECT_EQ(state_changes().at(0).state, 389u);
  EXPECT_EQ(word(0x2344), 0x80159AA4u);
  EXPECT_EQ(field(0x234C), 7.0f);
  EXPECT_EQ(field(0x2350), 8.0f);
  EXPECT_EQ(field(0x2354), 9.0f);
  // The entry is made inline: no guest call of either hover entry.
  EXPECT_TRUE(f.calls_to(ftSr_GrabUnk1_8015B8FC).empty());
  EXPECT_TRUE(f.calls_to(ftSr_GrabUnk1_8015B998).empty());
}

TEST_F(BossFamilies, ReturnHomeBuildsThePointInItsFrameAndCallsTheFirstHover) {
  plant(ftSr_GrabUnk1_8015BC88, {ftSr_GrabUnk1_8015B8FC, ftSr_GrabUnk1_8015B998});
  u32 word_at_entry = 0;
  stand_in(ftSr_GrabUnk1_8015B8FC, [&](rt::Cpu& cpu) { word_at_entry = rt::read32(cpu, kFighter + 0x2258); });
  f.set_f32(kAttrs + 0x18, -40.5f);
  f.set_f32(kAttrs + 0x1C, 22.25f);
  // The starting values differ from the expected ones: all ones here must become 0, 342 must
  // become 388, and the 9.0 at 0x2354 must give way to a zero z.
  f.set_u32(kFighter + 0x2360, 0xFFFFFFFF);
  f.set_u32(kFighter + 0x2258, 342);
  set_field(0x2354, 9.0f);
  // The member opens a 48-byte frame, so its local point lies at sp + 0x1C to sp + 0x24. A
  // different frame size would move those addresses and fail the sp check at the call.
  const u32 sp = r1() - 48;
  run(ftSr_GrabUnk1_8015BC88);
  const auto entry = f.calls_to(ftSr_GrabUnk1_8015B8FC);
  ASSERT_EQ(entry.size(), 1u);
  EXPECT_EQ(entry[0].arg(3), kGObj);
  EXPECT_EQ(entry[0].lr, site(ftSr_GrabUnk1_8015BC88, 0));
  EXPECT_EQ(entry[0].sp, sp);
  EXPECT_TRUE(f.calls_to(ftSr_GrabUnk1_8015B998).empty());
  EXPECT_EQ(word_at_entry, 388u);
  // The stores in their order, the frame's included.
  std::vector<u32> watched;
  for (const u32 a : store_addresses())
    if ((a >= sp + 0x1C && a <= sp + 0x24) || a == kFighter + 0x2360 || a == kFighter + 0x2258 ||
        a == kFighter + 0x2344 || (a >= kFighter + 0x234C && a <= kFighter + 0x2354))
      watched.push_back(a);
  // 0x2360 is cleared first, then the point is built in the frame, and 0x2258 and the callback
  // follow. The copy into 0x234C is watched as well, so making it any earlier would push its way
  // into these six.
  const std::vector<u32> expected{kFighter + 0x2360, sp + 0x1C, sp + 0x20, sp + 0x24, kFighter + 0x2258,
                                  kFighter + 0x2344};
  ASSERT_GE(watched.size(), expected.size());
  EXPECT_EQ(std::vector<u32>(watched.begin(), watched.begin() + 6), expected);
  // The frame is gone by now, but returning does not erase it, so the built point can still be
  // read. The attributes supply x and y; z is a plain zero.
  EXPECT_EQ(rt::read32(f.cpu(), sp + 0x1C), std::bit_cast<u32>(-40.5f));
  EXPECT_EQ(rt::read32(f.cpu(), sp + 0x20), std::bit_cast<u32>(22.25f));
  EXPECT_EQ(rt::read32(f.cpu(), sp + 0x24), 0u);
  EXPECT_EQ(word(0x2360), 0u);
  EXPECT_EQ(word(0x2344), ftSr_Init_80156198);
  EXPECT_EQ(field(0x234C), -40.5f);
  EXPECT_EQ(field(0x2350), 22.25f);
  EXPECT_EQ(word(0x2354), 0u);
}

TEST_F(BossFamilies, OnTheTargetThePhysicsAndTheArrivalStopTheBossInOneFrame) {
  // The hover's physics with the library's own approach, then its arrival test.
  plant(ftSr_TagCancel_Phys, {ft_80085134, ftBossLib_8015BE40}, {ftBossLib_8015BE40});
  constexpr u32 lbVector_Diff = 0x8000D4F8, lbVector_Normalize = 0x8000D2EC;
  plant(ftBossLib_8015BE40, {lbVector_Diff, lbVector_Normalize});
  // Subtracts the second vector from the first, component by component, into the third argument,
  // so the approach works on real numbers.
  stand_in(lbVector_Diff, [](rt::Cpu& c) {
    for (u32 i = 0; i < 12; i += 4) {
      const f32 a = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + i));
      const f32 b = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + i));
      rt::write32(c, c.regs.gpr[5] + i, std::bit_cast<u32>(a - b));
    }
  });
  // Gives every velocity component 9.0, so it can be seen which ones the approach overwrites and
  // which it leaves.
  stand_in(ft_80085134, [](rt::Cpu& c) {
    for (const u32 o : {0x80u, 0x84u, 0x88u}) rt::write32(c, kFighter + o, std::bit_cast<u32>(9.0f));
  });
  plant(ftSr_TagCancel_Coll, {kPointerCall});
  stand_in(ftSr_Init_80156198);
  f.set_f32(kAttrs + 0x14, 0.5f);
  f.set_f32(kAttrs + 0x10, 0.25f);
  // The fighter's point at 0xB0 and the target at 0x234C both become (30, 31, 0), so their
  // difference is exactly zero.
  for (u32 i = 0; i < 3; ++i) {
    const f32 v = i == 2 ? 0.0f : 30.0f + f32(i);
    set_field(0xB0 + 4 * i, v);
    set_field(0x234C + 4 * i, v);
  }
  // A stale distance: unless the approach overwrites it with 0, the arrival test that follows
  // would not stop the boss.
  set_field(0x2358, 12.0f);
  f.set_u32(kFighter + 0x2344, ftSr_Init_80156198);
  run(ftSr_TagCancel_Phys);
  EXPECT_EQ(word(0x2358), 0u);
  EXPECT_EQ(word(0x80), 0u);
  EXPECT_EQ(word(0x84), 0u);
  // The approach sets x and y only. The 9.0 left in z is cleared by the arrival member, which is
  // why the two have to run in this order.
  EXPECT_EQ(field(0x88), 9.0f);
  // A zero difference has no direction, so it must not reach the normalize call.
  EXPECT_TRUE(f.calls_to(lbVector_Normalize).empty());
  run(ftSr_TagCancel_Coll);
  for (const u32 o : {0x80u, 0x84u, 0x88u}) EXPECT_EQ(word(o), 0u);
  ASSERT_EQ(f.calls_to(ftSr_Init_80156198).size(), 1u);
  EXPECT_EQ(f.calls_to(ftSr_Init_80156198)[0].arg(3), kGObj);
}

}  // namespace
}  // namespace korv::game::boss_state_families_reader
