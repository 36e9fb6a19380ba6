// Gubran's carry states on the port fixture, case by case: the idle entry
// grounding only an airborne fighter, the walk entry's start frame rounded
// to single and the six block values, the interrupt chains stopping at the
// first nonzero answer, the turn's checks held back until the turn point;
// the fall entry's r5 = 1 and its second read of the situation; the squat
// and landing entries' stores, the countdowns' ordered test (a NaN does not
// count down to the follow-up) with the decrement after the follow-up; the
// hit handler's kept and dropped item, the hit test's exact 1 or 0 and its
// signed level; the damage state's animation and collision follow-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_gubran_carry_states_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Runs Gubran's heavy-carry state routines by address, one at a time. A test plants a routine with
// the callees it may reach, scripts their answers, sets fighter words or registers, runs it, then
// checks the recorded calls, registers and fighter memory. A callee named in plant's third list
// runs its own planted code, so its calls appear in place of a call to it. State ids are offsets
// from the first word of the attribute block at fighter + 0x2CC. Loops build a fresh fixture per
// case, so no call or store carries over.
constexpr u32 kStopCheck = 0x800DF938, kIdleEnter = 0x800DF980, kWait0Iasa = 0x800DF9F0, kWait0Phys = 0x800DFA50;
constexpr u32 kWait0Coll = 0x800DFA70, kWalkCheck = 0x800DFA98, kWalkEnter = 0x800DFAE4, kWalkAnim = 0x800DFB34;
constexpr u32 kWalkIasa = 0x800DFB54, kWalkPhys = 0x800DFBB8, kWalkColl = 0x800DFBD8, kTurnAnim = 0x800E01BC;
constexpr u32 kTurnIasa = 0x800E0200, kTurnPhys = 0x800E0254, kTurnColl = 0x800E0274, kFallEnter = 0x800E0294;
constexpr u32 kJumpIasa = 0x800E0440, kJumpPhys = 0x800E0464, kJumpColl = 0x800E0484, kSquatEnter = 0x800E04A4;
constexpr u32 kSquatAnim = 0x800E0518, kSquatIasa = 0x800E0568, kSquatPhys = 0x800E05A4, kSquatColl = 0x800E05C4;
constexpr u32 kLandingEnter = 0x800E05E4, kLandingAnim = 0x800E0648, kLandingPhys = 0x800E0698;
constexpr u32 kLandingColl = 0x800E06B8, kHitHandler = 0x800E06D8, kHitTest = 0x800E0750, kDamageEnter = 0x800E07B0;
constexpr u32 kDamageAnim = 0x800E07E4, kDamagePhys = 0x800E0848, kDamageColl = 0x800E0868;

// Routines the ones above call or hand on as arguments. Of these only kJumpCheck is also run
// itself, in the squat test.
constexpr u32 kTurnCheck = 0x800E0134, kJumpCheck = 0x800E0378, kHeavyFallColl = 0x800E0350, kJumpEnter = 0x800E03C0;
constexpr u32 kStop = 0x8008A1FC, kWalkInput = 0x800DFC70, kWalk = 0x800DFCA4, kWalkAnimStep = 0x800DFDDC;
constexpr u32 kWalkPhysStep = 0x800E0060, kWalkSwitch = 0x800DFEC8, kGroundFall = 0x8008403C;
constexpr u32 kTurnInner = 0x800C9924, kShortHop = 0x800CB59C, kJumpPhysStep = 0x800CB438, kLanding = 0x800D5AEC;
constexpr u32 kDamageState = 0x8008DCE0, kDamagePhysStep = 0x8008FB18, kDropItem = 0x8026ABD8;
constexpr u32 kCommonDamage = 0x8008E908, kHitKeeps = 0x8008E984, kScale = 0x8008D8D8, kLevel = 0x8008D8E8;
constexpr u32 kHitstun = 0x8008F744, kThrowCheck = 0x80094EA4, kGroundPhys = 0x80084F3C, kToAir = 0x8007D5D4;
constexpr u32 kToGround = 0x8007D7FC, kAnimRate = 0x8006F190, kFramesLeft = 0x8006F238, kAirStep = 0x80081D0C;
constexpr u32 kGroundStep = 0x80082708, kJumpInput = 0x800CAE80;

// Emulated addresses for the attribute block and the held item. The tests use the block up to +
// 0x28, far short of the item 0x1000 further on.
constexpr u32 kBlock = 0x80648000, kItem = 0x80649000;

// Registers the units holding the routines and gives the fighter an attribute block and a held
// item. The block's first word is the base state id 0x150, to which the entries add their own
// offset: idle + 0, squat + 5, fall + 6, landing + 8, damage + 9.
struct Carry : ft_state_test::FighterStateFixture {
  Carry() {
    for (const char* u : {"ftgubranheavywait0", "ftgubranheavywalk", "ftgubranheavyturn", "ftgubranheavywait1",
                          "ftgubranheavyjump", "ftgubranheavylanding", "ftgubranheavyfall", "ftgubranms3450"})
      f.register_unit(std::string("vantor/ft/kinds/ftGubran/") + u);
    f.set_u32(kFighter + 0x2CC, kBlock);
    f.set_u32(kBlock, 0x150);
    f.set_u32(kFighter + 0x1974, kItem);
  }
  // GoogleTest leaves TestBody pure virtual. Defining it lets the plain TEST cases create a Carry
  // as a local variable, one per table row.
  void TestBody() override {}
  // Gives the fighter stores as offsets from kFighter, in the order they were recorded. The first
  // eight characters of a record are parsed as the hexadecimal address; the rest of the record is
  // ignored.
  std::vector<u32> store_offsets() {
    std::vector<u32> out;
    for (const std::string& s : fighter_stores()) out.push_back(std::stoul(s.substr(0, 8), nullptr, 16) - kFighter);
    return out;
  }
  // Expects exactly one state change, on the fighter's GObj, with no partner, start frame and
  // blend of positive zero and rate 1. The caller supplies what differs between entries: the state
  // id and the flags.
  void expect_change(u32 state, u32 flags) {
    const auto ch = state_changes();
    // The fatal check keeps ch[0] from being read on an empty list. It returns from this helper
    // only, so the calling test carries on.
    ASSERT_EQ(ch.size(), 1u);
    EXPECT_EQ(ch[0].gobj, kGObj);
    EXPECT_EQ(ch[0].state, state);
    EXPECT_EQ(ch[0].flags, flags);
    EXPECT_EQ(ch[0].partner, 0u);
    // Comparing bits rather than values rejects -0.0, which would compare equal to 0.
    EXPECT_EQ(bits(f32(ch[0].frame)), 0u);
    EXPECT_EQ(ch[0].rate, 1.0);
    EXPECT_EQ(bits(f32(ch[0].blend)), 0u);
  }
};

TEST(GubranCarryIdle, EntryGroundsOnlyASituationOfOne) {
  // 2 and 0x80000001 show that the whole word is compared with 1: a test for nonzero would ground
  // both, and a test of the low bit would ground the second.
  for (u32 situation : {0u, 1u, 2u, 0x80000001u}) {
    SCOPED_TRACE(situation);
    Carry t;
    t.plant(kIdleEnter, {kToGround, kChangeMotionState});
    t.f.set_u32(kFighter + 0xE0, situation);
    t.run(kIdleEnter);
    if (situation == 1) {
      EXPECT_EQ(t.order(), (std::vector<u32>{kToGround, kChangeMotionState}));
      EXPECT_EQ(t.f.calls_to(kToGround)[0].arg(3), kFighter);
    } else {
      EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState}));
    }
    t.expect_change(0x150, 0);
  }
}

TEST(GubranCarryIdle, StopAndWalkChecksAnswerExactlyOneOrZero) {
  // 0x80000000 is negative when read as signed and 0x100 has a zero low byte, so a signed or
  // byte-wide test of the answer would fail here. The returned r3 must be 1 for both, not the
  // input value.
  for (u32 in : {0u, 1u, 0x80000000u, 0x100u}) {
    SCOPED_TRACE(in);
    Carry t;
    // The idle entry is in the third list, so it runs its own code and the check is judged by the
    // state change that results.
    t.plant(kStopCheck, {kStop, kIdleEnter}, {kIdleEnter});
    t.plant(kIdleEnter, {kToGround, kChangeMotionState});
    t.answer(kStop, in);
    t.run(kStopCheck);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], (in == 0 ? 0u : 1u));
    EXPECT_EQ(t.state_changes().size(), (in == 0 ? 0u : 1u));
    Carry w;
    w.plant(kWalkCheck, {kWalkInput, kWalkEnter}, {kWalkEnter});
    w.plant(kWalkEnter, {kWalk});
    w.answer(kWalkInput, in);
    // Leaves 3.5 in f1 before the check. The walk must still start at frame 0, so the check has to
    // load the zero itself rather than let the old register through.
    w.f.cpu().regs.fpr[1] = {3.5, 3.5};
    w.run(kWalkCheck);
    EXPECT_EQ(w.f.cpu().regs.gpr[3], (in == 0 ? 0u : 1u));
    const auto walks = w.f.calls_to(kWalk);
    ASSERT_EQ(walks.size(), in == 0 ? 0u : 1u);
    if (in != 0) {
      EXPECT_EQ(bits(f32(walks[0].farg(1))), 0u);
    }
  }
}

TEST(GubranCarryWalk, EntryPassesTheRoundedFrameAndTheSixValues) {
  // 0.1 has no exact single value, so passing the double on unrounded would show. -7.25 is exact
  // in both formats and must come through unchanged, and 1e300 lies beyond the single range.
  for (f64 frame : {0.1, -7.25, 1e300}) {
    SCOPED_TRACE(frame);
    Carry t;
    t.plant(kWalkEnter, {kWalk});
    // The walk state is the base plus 1 in plain 32-bit arithmetic: 0x7FFFFFFF + 1 gives the
    // 0x80000000 expected in r4.
    t.f.set_u32(kBlock, 0x7FFFFFFF);
    // The six values sit in consecutive words from block + 8 to block + 0x1C and arrive in f2 to
    // f7 in the same order. Distinct multiples of 0.3 make a swapped pair visible.
    for (u32 i = 0; i < 6; ++i) t.f.set_f32(kBlock + 8 + 4 * i, 0.3f * f32(i + 1));
    t.f.cpu().regs.fpr[1] = {frame, frame};
    t.run(kWalkEnter);
    const auto w = t.f.calls_to(kWalk);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].arg(3), kGObj);
    EXPECT_EQ(w[0].arg(4), 0x80000000u);
    EXPECT_EQ(w[0].arg(5), 0u);
    EXPECT_EQ(w[0].farg(1), f64(f32(frame)));
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(w[0].farg(2 + i), f64(0.3f * f32(i + 1))) << i;
    EXPECT_EQ(w[0].farg(8), 1.0);
  }
}

// For each chain, stop is the index of the check that answers nonzero; stop equal to the number of
// checks means that none does. Only in that last case may the chain's final routine run.
TEST(GubranCarryStates, InterruptChainsStopAtTheFirstNonzero) {
  struct Chain {
    u32 fn;
    std::vector<u32> checks;
    u32 last;  // called when all answered 0 (0 for none)
  } const chains[] = {
      {kWait0Iasa, {kThrowCheck, kJumpCheck, kTurnCheck, kWalkCheck}, 0},
      {kWalkIasa, {kThrowCheck, kJumpCheck, kStopCheck}, kWalkSwitch},
  };
  for (const Chain& c : chains) {
    for (std::size_t stop = 0; stop <= c.checks.size(); ++stop) {
      SCOPED_TRACE(std::to_string(c.fn) + " " + std::to_string(stop));
      Carry t;
      std::vector<u32> planted = c.checks;
      if (c.last) planted.push_back(c.last);
      t.plant(c.fn, planted);
      for (std::size_t i = 0; i < c.checks.size(); ++i) t.answer(c.checks[i], i == stop ? 0x80000000u : 0u);
      t.run(c.fn);
      // The expected calls are the checks up to and including the one that answers. For the idle
      // chain of four, stop = 1 expects the throw and jump checks; stop = 4 is capped at 4 and
      // expects the whole chain.
      std::vector<u32> want(c.checks.begin(), c.checks.begin() + std::min(stop + 1, c.checks.size()));
      if (stop == c.checks.size() && c.last) want.push_back(c.last);
      EXPECT_EQ(t.order(), want);
      for (const auto& call : t.f.calls()) EXPECT_EQ(call.arg(3), kGObj);
      if (stop == c.checks.size() && c.last) {
        // The walk switch gets the walk entry's address in r4, so the routine to re-enter is
        // chosen here and not inside the switch.
        EXPECT_EQ(t.f.calls_to(c.last)[0].arg(4), kWalkEnter);
      }
    }
  }
}

// The word at 0x2340 gates the interrupt checks: nothing is called while it is 0. Once it is
// nonzero the throw check goes first, and a throw stops the jump check. The 0x100 row shows that
// the whole word counts, not its low byte.
TEST(GubranCarryTurn, ChecksWaitForTheTurnPoint) {
  struct Case {
    u32 turned, thrown;
    std::vector<u32> calls;
  } const cases[] = {{0, 0, {}},
                     {1, 0, {kThrowCheck, kJumpCheck}},
                     {0x80000000, 1, {kThrowCheck}},
                     {0x100, 0, {kThrowCheck, kJumpCheck}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turned);
    Carry t;
    t.plant(kTurnIasa, {kThrowCheck, kJumpCheck});
    t.answer(kThrowCheck, c.thrown);
    t.f.set_u32(kFighter + 0x2340, c.turned);
    t.run(kTurnIasa);
    EXPECT_EQ(t.order(), c.calls);
  }
  // The turn's animation routine always steps the turn before asking for the frames left; only an
  // answer of 0 leads to the idle entry.
  for (u32 left : {0u, 1u}) {
    Carry t;
    t.plant(kTurnAnim, {kTurnInner, kFramesLeft, kIdleEnter});
    t.answer(kFramesLeft, left);
    t.run(kTurnAnim);
    EXPECT_EQ(t.order(), (left ? std::vector<u32>{kTurnInner, kFramesLeft}
                               : std::vector<u32>{kTurnInner, kFramesLeft, kIdleEnter}));
    for (const auto& call : t.f.calls()) EXPECT_EQ(call.arg(3), kGObj);
  }
}

TEST(GubranCarryStates, OneCallCallbacks) {
  struct Case {
    // An r4 of 0 in a row means that argument is not checked.
    u32 fn, callee, r4;
  } const cases[] = {
      {kWait0Phys, kGroundPhys, 0},      {kWait0Coll, kGroundFall, kFallEnter},
      {kWalkAnim, kWalkAnimStep, 0},     {kWalkPhys, kWalkPhysStep, 0},
      {kWalkColl, kWait0Coll, 0},        {kTurnPhys, kGroundPhys, 0},
      {kTurnColl, kWait0Coll, 0},        {kJumpIasa, kThrowCheck, 0},
      {kJumpPhys, kJumpPhysStep, 0},     {kJumpColl, kHeavyFallColl, 0},
      {kSquatPhys, kGroundPhys, 0},      {kSquatColl, kWait0Coll, 0},
      {kLandingPhys, kGroundPhys, 0},    {kLandingColl, kWait0Coll, 0},
      {kDamagePhys, kDamagePhysStep, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    Carry t;
    t.plant(c.fn, {c.callee});
    // A nonzero answer must not set off any second call, which the exact order check below would
    // catch.
    t.answer(c.callee, 1);
    t.run(c.fn);
    ASSERT_EQ(t.order(), (std::vector<u32>{c.callee}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    if (c.r4) {
      EXPECT_EQ(t.f.calls()[0].arg(4), c.r4);
    }
  }
}

TEST(GubranCarryFall, EntryPassesOneAndGoesAirborneOnlyIfStillGrounded) {
  for (u32 situation : {0u, 1u, 0x80000000u}) {
    for (bool lands_in_change : {false, true}) {
      SCOPED_TRACE(std::to_string(situation) + " " + std::to_string(lands_in_change));
      Carry t;
      t.plant(kFallEnter, {kChangeMotionState, kAnimRate, kToAir});
      t.f.set_u32(kFighter + 0xE0, situation);
      // The situation is read after the change.
      if (lands_in_change) t.stand_in(kChangeMotionState, [](rt::Cpu& c) { rt::write32(c, kFighter + 0xE0, 7); });
      t.run(kFallEnter);
      // 0x156 is the base 0x150 plus 6.
      t.expect_change(0x156, 1);
      EXPECT_EQ(bits(f32(t.f.calls_to(kAnimRate)[0].farg(1))), 0u);
      const bool air = !lands_in_change && situation == 0;
      EXPECT_EQ(t.order(), (air ? std::vector<u32>{kChangeMotionState, kAnimRate, kToAir}
                                : std::vector<u32>{kChangeMotionState, kAnimRate}));
      if (air) {
        EXPECT_EQ(t.f.calls_to(kToAir)[0].arg(3), kFighter);
      }
    }
  }
}

TEST_F(Carry, SquatEntryStoresThenChangesAndFreezes) {
  plant(kSquatEnter, {kChangeMotionState, kAnimRate});
  f.set_f32(kBlock + 0x24, 3.7f);
  // A nonzero start value makes the clearing of this word visible.
  f.set_u32(kFighter + 0x2340, 9);
  // The input kind comes in r4. The high bit shows that all 32 bits are stored.
  f.cpu().regs.gpr[4] = 0x80000002;
  run(kSquatEnter);
  EXPECT_EQ(word(0x2344), 0x80000002u);
  EXPECT_EQ(word(0x2340), 0u);
  EXPECT_EQ(field(0x2348), 3.7f);
  // The order of the stores is checked as well as their values: input kind, cleared word, then the
  // countdown length from block + 0x24.
  EXPECT_EQ(store_offsets(), (std::vector<u32>{0x2344, 0x2340, 0x2348}));
  expect_change(0x155, 0);
  EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kAnimRate}));
  EXPECT_EQ(bits(f32(f.calls_to(kAnimRate)[0].farg(1))), 0u);
}

// The jump check hands the input kind to the ported squat entry, which keeps
// the whole word.
TEST(GubranCarrySquat, JumpCheckAndSquatEntryKeepTheWholeInputWord) {
  // 0x80 and 0x8000 are the sign bits of a byte and a halfword, so narrowing the kind on the way
  // would sign-extend or cut it. 0x80000002 would lose its top bit.
  for (u32 kind : {1u, 0x80u, 0x8000u, 0x80000002u}) {
    SCOPED_TRACE(kind);
    Carry t;
    t.plant(kJumpCheck, {kJumpInput, kSquatEnter}, {kSquatEnter});
    t.plant(kSquatEnter, {kChangeMotionState, kAnimRate});
    t.answer(kJumpInput, kind);
    t.run(kJumpCheck);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], 1u);
    EXPECT_EQ(t.word(0x2344), kind);
    t.expect_change(0x155, 0);
  }
}

TEST_F(Carry, LandingEntryStoresTheLengthAndLands) {
  plant(kLandingEnter, {kLanding, kAnimRate});
  // A negative length is stored as it stands, without clamping; the countdown would then follow up
  // on its first run.
  f.set_f32(kBlock + 0x28, -2.5f);
  run(kLandingEnter);
  EXPECT_EQ(field(0x2344), -2.5f);
  EXPECT_EQ(store_offsets(), (std::vector<u32>{0x2344}));
  EXPECT_EQ(order(), (std::vector<u32>{kLanding, kAnimRate}));
  const auto l = f.calls_to(kLanding)[0];
  EXPECT_EQ(l.arg(3), kGObj);
  // The landing routine gets the state id 0x150 + 8 and makes the change itself, so it is the
  // recorded call here instead of a direct state change.
  EXPECT_EQ(l.arg(4), 0x158u);
  EXPECT_EQ(l.arg(5), 1u);
  EXPECT_EQ(l.arg(6), 0u);
  EXPECT_EQ(bits(f32(l.farg(1))), 0u);
  EXPECT_EQ(l.farg(2), 1.0);
}

TEST(GubranCarryStates, CountdownsFollowUpAtOrBelowZeroThenDecrement) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 timer;
    bool follow;
  } const cases[] = {{1.0f, false},   {0.0f, true}, {-0.0f, true}, {-3.0f, true},
                     {1e-45f, false}, {nan, false}, {0.1f, false}};
  for (auto [fn, offset, follow_up] :
       {std::tuple{kSquatAnim, 0x2348u, kJumpEnter}, std::tuple{kLandingAnim, 0x2344u, kIdleEnter}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(fn) + " " + std::to_string(c.timer));
      Carry t;
      t.plant(fn, {follow_up});
      // The timer is read again after the follow-up.
      t.stand_in(follow_up, [offset](rt::Cpu& cpu) { rt::write32(cpu, kFighter + offset, bits(5.5f)); });
      t.set_field(offset, c.timer);
      t.run(fn);
      EXPECT_EQ(t.order(), (c.follow ? std::vector<u32>{follow_up} : std::vector<u32>{}));
      const f32 before = c.follow ? 5.5f : c.timer;
      // The subtraction is done in double and rounded once to single, and the result is compared
      // bit for bit.
      const f32 want = f32(f64(before) - 1.0);
      EXPECT_EQ(bits(t.field(offset)), bits(want));
    }
  }
}

// Any nonzero throw answer, including one that is negative as signed, ends the routine before the
// short hop check.
TEST(GubranCarryStates, SquatInterruptsThrowFirst) {
  for (u32 thrown : {0u, 1u, 0x80000000u}) {
    Carry t;
    t.plant(kSquatIasa, {kThrowCheck, kShortHop});
    t.answer(kThrowCheck, thrown);
    t.run(kSquatIasa);
    EXPECT_EQ(t.order(), (thrown ? std::vector<u32>{kThrowCheck} : std::vector<u32>{kThrowCheck, kShortHop}));
  }
}

// A nonzero answer from the first check gives 1 at once, without working out a level. Otherwise
// the field at 0x1850 goes through the scale and level routines and the result is 1 for a level
// below 3. The level is signed: 0xFFFFFFFF is -1 and so still gives 1.
TEST(GubranCarryHit, HitTestKeepsTheItemBelowLevelThree) {
  struct Case {
    u32 keeps, level, result;
  } const cases[] = {{1, 9, 1}, {0x80000000, 9, 1}, {0, 0, 1},          {0, 2, 1},
                     {0, 3, 0}, {0, 4, 0},          {0, 0xFFFFFFFF, 1}, {0, 0x80000000, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.keeps) + " " + std::to_string(c.level));
    Carry t;
    t.plant(kHitTest, {kHitKeeps, kScale, kLevel});
    t.answer(kHitKeeps, c.keeps);
    t.stand_in(kScale, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.1, 0.1}; });  // a double the test must round
    t.answer(kLevel, c.level);
    t.set_field(0x1850, 12.3f);
    t.run(kHitTest);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(t.f.calls_to(kHitKeeps)[0].arg(3), kFighter);
    if (c.keeps) {
      EXPECT_EQ(t.order(), (std::vector<u32>{kHitKeeps}));
      continue;
    }
    EXPECT_EQ(t.f.calls_to(kScale)[0].farg(1), f64(12.3f));
    // The scale routine returns the double 0.1, but the level routine must receive it rounded to
    // single.
    EXPECT_EQ(t.f.calls_to(kLevel)[0].farg(1), f64(f32(0.1)));
  }
}

// Level 2 and level 3 are the two sides of the limit. Below it the handler enters the carry damage
// state; from 3 on it drops the item first and then starts common damage.
TEST(GubranCarryHit, HandlerKeepsOrDropsTheItem) {
  for (u32 level : {2u, 3u}) {
    SCOPED_TRACE(level);
    Carry t;
    t.plant(kHitHandler, {kHitTest, kDamageEnter, kDropItem, kCommonDamage}, {kHitTest, kDamageEnter});
    t.plant(kHitTest, {kHitKeeps, kScale, kLevel});
    t.plant(kDamageEnter, {kDamageState});
    t.answer(kLevel, level);
    t.stand_in(kScale, [](rt::Cpu&) {});
    std::vector<u32> vec;
    // The vector lies in the handler's stack frame, so it is copied while the drop call is in
    // progress; after the run that memory need not hold it any more.
    t.stand_in(kDropItem, [&vec](rt::Cpu& cpu) {
      for (u32 i = 0; i < 3; ++i) vec.push_back(rt::read32(cpu, cpu.regs.gpr[4] + 4 * i));
    });
    t.run(kHitHandler);
    if (level == 2) {
      EXPECT_EQ(t.order(), (std::vector<u32>{kHitKeeps, kScale, kLevel, kDamageState}));
      const auto d = t.f.calls_to(kDamageState)[0];
      EXPECT_EQ(d.arg(3), kGObj);
      EXPECT_EQ(d.arg(4), 0x159u);
      EXPECT_EQ(bits(f32(d.farg(1))), 0u);
      continue;
    }
    EXPECT_EQ(t.order(), (std::vector<u32>{kHitKeeps, kScale, kLevel, kDropItem, kCommonDamage}));
    const auto drop = t.f.calls_to(kDropItem)[0];
    EXPECT_EQ(drop.arg(3), kItem);
    EXPECT_EQ(drop.arg(4), drop.sp + 16);
    EXPECT_EQ(drop.farg(1), 1.0);
    EXPECT_EQ(vec, (std::vector<u32>{0, 0, 0}));
    const auto d = t.f.calls_to(kCommonDamage)[0];
    EXPECT_EQ(d.arg(3), kGObj);
    EXPECT_EQ(bits(f32(d.farg(1))), 0u);
  }
}

// Bit 0x02 of the byte at 0x221C decides. While it is set only the hitstun step runs, whatever the
// situation. 0xFD has every other bit set and still follows up. The situation then picks the fall
// entry for exactly 1 and the idle entry for 0 or 2.
TEST(GubranCarryDamage, AnimationFollowsUpWhenTheHitstunBitClears) {
  struct Case {
    u8 flags;
    u32 situation, then;
  } const cases[] = {{0x02, 1, 0}, {0xFF, 0, 0}, {0xFD, 1, kFallEnter}, {0x00, 0, kIdleEnter}, {0x00, 2, kIdleEnter}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    Carry t;
    t.plant(kDamageAnim, {kHitstun, kFallEnter, kIdleEnter});
    t.f.set_u8(kFighter + 0x221C, c.flags);
    t.f.set_u32(kFighter + 0xE0, c.situation);
    t.run(kDamageAnim);
    EXPECT_EQ(t.order(), (c.then ? std::vector<u32>{kHitstun, c.then} : std::vector<u32>{kHitstun}));
    for (const auto& call : t.f.calls()) EXPECT_EQ(call.arg(3), kGObj);
  }
}

// A nonzero situation takes the air step and lands when that answers nonzero; situation 0 takes
// the ground step and goes airborne when that answers 0. The damage state continues across the
// switch, so no state change may be recorded.
TEST(GubranCarryDamage, CollisionSwitchesTheSituationOnly) {
  struct Case {
    u32 situation, step;
    std::vector<u32> calls;
  } const cases[] = {{1, 0, {kAirStep}},
                     {1, 1, {kAirStep, kToGround}},
                     {0x80000000, 5, {kAirStep, kToGround}},
                     {0, 1, {kGroundStep}},
                     {0, 0, {kGroundStep, kToAir}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.situation) + " " + std::to_string(c.step));
    Carry t;
    t.plant(kDamageColl, {kAirStep, kToGround, kGroundStep, kToAir});
    // Both steps get the same answer, since only the one chosen by the situation is called.
    t.answer(kAirStep, c.step);
    t.answer(kGroundStep, c.step);
    t.f.set_u32(kFighter + 0xE0, c.situation);
    t.run(kDamageColl);
    EXPECT_EQ(t.order(), c.calls);
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    if (c.calls.size() > 1) {
      // The step works on the GObj, but the switch of situation takes the fighter itself.
      EXPECT_EQ(t.f.calls()[1].arg(3), kFighter);
    }
    EXPECT_TRUE(t.state_changes().empty());
  }
}

}  // namespace
}  // namespace korv::game::ft_gubran_carry_states_test
