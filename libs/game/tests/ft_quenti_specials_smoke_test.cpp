// Quenti's side special on the port fixture: the accessors of the ghost
// record, the start entries with their gravity delay, the dash's entry,
// effect, illusion, cut-short and record shift, the end entries and states,
// and the ground/air switches and collision callbacks.
#include <gtest/gtest.h>

#include <bit>
#include <tuple>
#include <vector>

#include "ft_quenti_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_quenti_specials_smoke {
namespace {

using ft_quenti_test::joint;
using ft_quenti_test::QuentiFixture;
using ft_quenti_test::Sites;
using ft_state_test::bits;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
constexpr u32 kChangeState = ft_state_test::kChangeMotionState;

// Guest addresses of the callees whose calls the tests below count, order and inspect. The two
// lines after them name entries of the special that are run directly in some tests and watched as
// callees in others.
constexpr u32 kFrames = 0x8006F238, kAnimReset = 0x8006EBA4, kRotX = 0x80075E78, kFall = 0x8007D494,
              kAirDecel = 0x8007CE94, kGroundDecel = 0x8007C930, kFromGround = 0x8007CB74, kToAir = 0x8007D60C,
              kToGround = 0x8007D7FC, kGround = 0x80082708, kGroundEnd = 0x800827A0, kLanded = 0x800822A4,
              kLedge = 0x80081298, kSpawn = 0x8005FDDC, kIllusion = 0x8029CEB4;
constexpr u32 kDashEnter = 0x800EA768, kAirDashEnter = 0x800EA838, kEndEnter = 0x800EAC50, kAirEndEnter = 0x800EACD8;

struct QuentiSpecialS : QuentiFixture {
  QuentiSpecialS() : QuentiFixture("vantor/ft/kinds/ftQuenti/ftquentispecials") {
    // Each attribute word holds its own offset plus 0.5, so an expected value names the word it
    // came from: 0.5 + 40 is the word at 0x28, and a read of a neighbouring offset gives a
    // different number.
    for (u32 a = 0x24; a <= 0x50; a += 4) attr_f32(a, 0.5f + f32(a));
    // 2.9 separates truncation, which gives 2, from rounding, which would give 3. The -1.5 at 0x44
    // does the same for negative numbers: truncation gives -1, rounding down would give -2.
    attr_f32(0x24, 2.9f);
    attr_f32(0x44, -1.5f);
    // Three different components, so a swapped or repeated one shows when the record is filled
    // from here.
    set_field(0xB0, 10.0f);
    set_field(0xB4, 20.0f);
    set_field(0xB8, 30.0f);
    // The ground and air switches are expected to pass this value on as the starting frame of the
    // new state.
    set_field(0x894, 6.0f);
  }
  // ftPartGetRotX answers f1.
  void rotation(f32 v) {
    stand_in(kRotX, [v](rt::Cpu& cpu) { cpu.regs.fpr[1] = {f64(v), f64(v)}; });
  }
};

TEST_F(QuentiSpecialS, AccessorsReadTheStateAndTheGhostRecord) {
  // 347 and 352 are the two ends of the run of states that answers 0; 346 and 353 lie just outside
  // it and answer 1.
  for (const auto& [state, gone] :
       {std::pair{346u, 1u}, std::pair{347u, 0u}, std::pair{352u, 0u}, std::pair{353u, 1u}}) {
    set_word(0x10, state);
    run(0x800E9E78);
    EXPECT_EQ(f.cpu().regs.gpr[3], gone) << state;
  }
  set_word(0x2208, 2);
  run(0x800E9EA0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 2u);
  // Slot 3 starts 36 bytes in, at 12 bytes a slot. The words carry their index, so reading
  // 0x11110002 at the destination plus 8 proves both the scaling of the index and the copy of the
  // last component.
  for (u32 i = 0; i < 3; ++i) set_word(0x2344 + 36 + 4 * i, 0x11110000 + i);
  f.cpu().regs.gpr[4] = 3;
  f.cpu().regs.gpr[5] = 0x80690000;
  run(0x800E9EAC);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80690008), 0x11110002u);
  // The rotations are 4 bytes apart from 0x2374, so index 1 is 0x2378. The answer must fill both
  // halves of the paired register.
  set_field(0x2378, 0.75f);
  f.cpu().regs.gpr[4] = 1;
  run(0x800E9ED4);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 0.75);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps1, 0.75);
}

TEST_F(QuentiSpecialS, StartEntriesSlowTheFighterAndTruncateTheDelay) {
  constexpr u32 kStart = 0x800E9EE8, kAirStart = 0x800E9F6C;
  sites(kStart, {{kChangeState}, {kAnimReset}});
  set_field(0xEC, 9.0f);
  // Both words start nonzero so that the entry's clearing of them is visible.
  set_word(0x2208, 1);
  set_word(0x2384, 0x80700000);
  run(kStart);
  EXPECT_EQ(word(0x2340), 2u);
  EXPECT_EQ(word(0x2208), 0u);
  EXPECT_EQ(word(0x2384), 0u);
  EXPECT_EQ(field(0xEC), 9.0f / (0.5f + 40.0f));
  EXPECT_EQ(state_changes().at(0).state, 347u);

  sites(kAirStart, {{kChangeState}, {kAnimReset}});
  set_field(0x80, 9.0f);
  set_field(0x84, 4.0f);
  // The byte at 0x1968 is expected to take the low byte of this word: 0x0102 gives 0x02.
  set_word(0x168, 0x0102);
  run(kAirStart);
  EXPECT_EQ(field(0x84), 0.0f);
  EXPECT_EQ(field(0x80), 9.0f / (0.5f + 40.0f));
  EXPECT_EQ(byte(0x1968), 0x02);
  EXPECT_EQ(state_changes().back().state, 350u);
}

TEST_F(QuentiSpecialS, StartStatesCountTheDelayThenFallAndSwitchAtTheirFrame) {
  sites(0x800EA084, {{0x80084F3C}});
  // The count goes from 1 to 0 here and is left there on purpose: the aerial physics run next
  // needs a zero count before it applies the fall.
  set_word(0x2340, 1);
  run(0x800EA084);
  EXPECT_EQ(word(0x2340), 0u);
  sites(0x800EA0BC, {{kFall}, {kAirDecel}});
  run(0x800EA0BC);
  const auto fall = f.calls_to(kFall).at(0);
  EXPECT_EQ(fall.farg(1), f64(0.5f + 48.0f));
  EXPECT_EQ(f.calls_to(kAirDecel).at(0).farg(1), f64(0.5f + 44.0f));

  // No answer is set for kFrames, so these transitions rest on the fixture's default one. Each
  // callback must enter the dash that matches its own ground or air state.
  for (const auto& [anim, next] : {std::pair{0x800EA004u, kDashEnter}, std::pair{0x800EA040u, kAirDashEnter}}) {
    sites(anim, {{kFrames}, {next}});
    run(anim);
    EXPECT_EQ(f.calls_to(next).size(), 1u);
  }
  run(0x800EA07C);
  run(0x800EA080);

  sites(0x800EA1D4, {{kToAir}, {kChangeState}});
  run(0x800EA1D4);
  EXPECT_EQ(state_changes().back().state, 350u);
  EXPECT_EQ(state_changes().back().flags, 0x0C4C5880u);
  EXPECT_EQ(state_changes().back().frame, 6.0);
  sites(0x800EA234, {{kToGround}, {kChangeState}});
  run(0x800EA234);
  EXPECT_EQ(state_changes().back().state, 347u);
}

TEST_F(QuentiSpecialS, CollisionCallbacksSwitchOrTryTheLedge) {
  constexpr u32 kGroundToAir = 0x800EA1D4, kAirToGround = 0x800EA234;
  sites(0x800EA128, {{kGround}, {kGroundToAir}});
  run(0x800EA128);
  EXPECT_EQ(f.calls_to(kGroundToAir).size(), 1u);
  sites(0x800EA164, {{kLanded}, {kLedge}, {kAirToGround}});
  // The facing reaches the landing check as an integer side: -1.0 becomes 0xFFFFFFFF.
  set_field(0x2C, -1.0f);
  run(0x800EA164);
  EXPECT_EQ(f.calls_to(kLanded).at(0).arg(4), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls_to(kLedge).size(), 1u);
  // This answer stays in force for the rest of the test, which is why the later runs of 0x800EA628
  // and 0x800EABCC take the landing branch and not the ledge.
  answer(kLanded, 1);
  run(0x800EA164);
  EXPECT_EQ(f.calls_to(kAirToGround).size(), 1u);

  sites(0x800EA5EC, {{kGround}, {0x800EA698}});
  run(0x800EA5EC);
  EXPECT_EQ(f.calls_to(0x800EA698).size(), 1u);
  sites(0x800EA628, {{kLanded}, {kLedge}, {0x800EA700}});
  run(0x800EA628);
  EXPECT_EQ(f.calls_to(0x800EA700).size(), 1u);

  sites(0x800EAB90, {{kGroundEnd}, {0x800CC730}});
  run(0x800EAB90);
  EXPECT_EQ(f.calls_to(0x800CC730).size(), 1u);
  constexpr u32 kSpecialLanding = 0x800D5CB0;
  sites(0x800EABCC, {{kLanded}, {kLedge}, {kSpecialLanding}});
  run(0x800EABCC);
  EXPECT_EQ(f.calls_to(kSpecialLanding).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kSpecialLanding).at(0).farg(1), f64(0.5f + 80.0f));
}

TEST_F(QuentiSpecialS, DashEntryFillsTheRecordAndItsEffectRunsOnce) {
  sites(kDashEnter, {{kChangeState}, {kRotX}});
  rotation(0.25f);
  run(kDashEnter);
  EXPECT_EQ(state_changes().at(0).flags, 0x800u);
  // The record is four 12-byte positions from 0x2344, then four rotations from 0x2374, which is
  // 0x2344 + 48. Entry fills each slot with the current values, so no slot starts with data from
  // an earlier dash.
  for (u32 slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(field(0x2344 + 12 * slot + 8), 30.0f);
    EXPECT_EQ(field(0x2374 + 4 * slot), 0.25f);
  }
  EXPECT_EQ(word(0x21BC), 0x800E9DF8u);
  sites(kAirDashEnter, {{kChangeState}, {kRotX}});
  run(kAirDashEnter);
  EXPECT_EQ(state_changes().back().state, 351u);

  constexpr u32 kEffect = 0x800E9DF8;
  sites(kEffect, {{kSpawn}});
  run(kEffect);
  const auto spawn = f.calls_to(kSpawn).at(0);
  EXPECT_EQ(spawn.arg(3), 1165u);
  EXPECT_EQ(spawn.arg(5), joint(0));
  EXPECT_EQ(spawn.arg(6), kFighter + 0x2C);
  EXPECT_FALSE(spawn.float_args());
  EXPECT_EQ(byte(0x2219) & 0x80, 0x80);
  EXPECT_EQ(word(0x21D4), 0x8005BA40u);
  EXPECT_EQ(word(0x21D8), 0x8005BAC4u);
  EXPECT_EQ(word(0x21BC), 0u);
  // The second run finds the 0x80 bit of byte 0x2219 already set and must not spawn again, so the
  // count stays at 1.
  run(kEffect);
  EXPECT_EQ(f.calls_to(kSpawn).size(), 1u);
}

TEST_F(QuentiSpecialS, DashEndsThenSpawnsTheRequestedIllusion) {
  constexpr u32 kDashAnim = 0x800EA294;
  sites(kDashAnim, {{kFrames}, {kEndEnter}, {kIllusion}});
  answer(kIllusion, 0x80700000);
  set_word(0x2208, 1);
  run(kDashAnim);
  // The end state is entered before the illusion is spawned, yet the request word must survive
  // until the spawn; it is cleared afterwards.
  EXPECT_EQ(order(), (std::vector<u32>{kFrames, kEndEnter, kIllusion}));
  EXPECT_EQ(f.calls_to(kIllusion).at(0).arg(5), 56u);
  EXPECT_EQ(f.calls_to(kIllusion).at(0).arg(4), kFighter + 0xB0);
  EXPECT_EQ(word(0x2384), 0x80700000u);
  EXPECT_EQ(byte(0x2222) & 0x20, 0x20);
  EXPECT_EQ(word(0x2208), 0u);

  sites(0x800EA344, {{kFrames}, {kAirEndEnter}, {kIllusion}});
  // With 22 in this word the spawn asks for 57 where the run above asked for 56.
  set_word(0x4, 22);
  set_word(0x2208, 1);
  // A spawn that answers 0 leaves the earlier pointer at 0x2384 in place, while the request is
  // still cleared.
  answer(kIllusion, 0);
  run(0x800EA344);
  EXPECT_EQ(f.calls_to(kIllusion).back().arg(5), 57u);
  EXPECT_EQ(word(0x2384), 0x80700000u);
  EXPECT_EQ(word(0x2208), 0u);
}

TEST_F(QuentiSpecialS, SpecialButtonCutsTheDashShortByTheAirborneFlag) {
  // Both callbacks choose the end entry by the word at 0xE0, not by which of them is running. The
  // calls of the two later runs add up, so one ordered list checks both choices.
  for (const u32 fn : {0x800EA3F4u, 0x800EA438u}) {
    f.clear_calls();
    sites(fn, {{kAirEndEnter}, {kEndEnter}});
    set_word(0x668, 0);
    run(fn);
    EXPECT_TRUE(f.calls().empty());
    set_word(0x668, 0x200);
    set_word(0xE0, 1);
    run(fn);
    set_word(0xE0, 0);
    run(fn);
    EXPECT_EQ(order(), (std::vector<u32>{kAirEndEnter, kEndEnter}));
  }
}

TEST_F(QuentiSpecialS, PhysicsShiftsTheRecordByOneFrame) {
  // Slot n holds n and n / 8. After one step slot 0 has the current position, slot 1 the old 0 and
  // slot 3 the old 2, with rotation 2 / 8 = 0.25. An ascending copy in place would spread slot 0
  // through the record instead.
  for (u32 slot = 0; slot < 4; ++slot) {
    set_field(0x2344 + 12 * slot, f32(slot));
    set_field(0x2374 + 4 * slot, f32(slot) / 8);
  }
  sites(0x800EA47C, {{0x80085088}, {kRotX}});
  rotation(0.875f);
  run(0x800EA47C);
  EXPECT_EQ(field(0x2344), 10.0f);
  EXPECT_EQ(field(0x2344 + 12), 0.0f);
  EXPECT_EQ(field(0x2344 + 36), 2.0f);
  EXPECT_EQ(field(0x2374), 0.875f);
  EXPECT_EQ(field(0x2380), 0.25f);
  sites(0x800EA534, {{0x80085134}, {kRotX}});
  run(0x800EA534);
  EXPECT_EQ(f.calls_to(0x80085134).size(), 1u);

  sites(0x800EA9AC, {{kGroundDecel}, {kFromGround}, {kRotX}});
  set_word(0x2340, 0);
  run(0x800EA9AC);
  EXPECT_EQ(word(0x2340), 0u);
  EXPECT_EQ(f.calls_to(kGroundDecel).at(0).farg(1), f64(0.5f + 56.0f));
  EXPECT_EQ(f.calls_to(kFromGround).at(0).arg(3), kGObj);
  sites(0x800EAA8C, {{kFall}, {kAirDecel}, {kRotX}});
  // A count of 3 drops to 2 and holds back the fall, while the air deceleration still runs. The
  // grounded run above must leave a count of 0 untouched.
  set_word(0x2340, 3);
  run(0x800EAA8C);
  EXPECT_EQ(word(0x2340), 2u);
  EXPECT_TRUE(f.calls_to(kFall).empty());
  EXPECT_EQ(f.calls_to(kAirDecel).at(0).farg(1), f64(0.5f + 64.0f));
}

TEST_F(QuentiSpecialS, DashSwitchesClearTheRequest) {
  for (const auto& [fn, to, state] :
       {std::tuple{0x800EA698u, kToAir, 351u}, std::tuple{0x800EA700u, kToGround, 348u}}) {
    sites(fn, {{to}, {kChangeState}});
    set_word(0x2208, 1);
    run(fn);
    EXPECT_EQ(state_changes().back().state, state);
    EXPECT_EQ(state_changes().back().flags, 0x0C4C5884u);
    EXPECT_EQ(word(0x2208), 0u);
  }
}

TEST_F(QuentiSpecialS, EndEntriesBrakeFromTheAttributeSpeedAndEndStatesLeave) {
  sites(kEndEnter, {{kChangeState}});
  // Facing left turns both braking speeds negative: -52.5 from the attribute at 0x34 on the
  // ground, -60.5 from the one at 0x3C in the air.
  set_field(0x2C, -1.0f);
  run(kEndEnter);
  EXPECT_EQ(field(0xEC), -(0.5f + 52.0f));
  EXPECT_EQ(word(0x2340), 0xFFFFFFFFu);  // -1.5 truncated
  EXPECT_EQ(byte(0x2222) & 0x20, 0x20);
  sites(kAirEndEnter, {{kChangeState}});
  run(kAirEndEnter);
  EXPECT_EQ(field(0x80), -(0.5f + 60.0f));
  EXPECT_EQ(state_changes().back().state, 352u);

  sites(0x800EA908, {{kFrames}, {0x8008A2BC}});
  run(0x800EA908);
  EXPECT_EQ(f.calls_to(0x8008A2BC).size(), 1u);
  constexpr u32 kSpecialFall = 0x80096900;
  sites(0x800EA944, {{kFrames}, {kSpecialFall}});
  run(0x800EA944);
  const auto fall = f.calls_to(kSpecialFall).at(0);
  EXPECT_EQ(fall.arg(4), 1u);
  EXPECT_EQ(fall.arg(5), 0u);
  EXPECT_EQ(fall.farg(1), f64(0.5f + 76.0f));
  EXPECT_EQ(fall.farg(2), f64(0.5f + 80.0f));
  run(0x800EA9A4);
  run(0x800EA9A8);
}

}  // namespace
}  // namespace korv::game::ft_quenti_specials_smoke
