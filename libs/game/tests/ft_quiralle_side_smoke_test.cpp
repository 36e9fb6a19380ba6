// Quiralle's side special on the port fixture: the entries and their move
// words, the fire created at the script's cue with its release installed,
// the loop's counters and the fire's owner, the release by the button after
// the lockout, the ends, the hover, and the ground and air twins.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "quiralle_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_quiralle_side_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using quiralle_test::joint;

// Drives the side special's routines one at a time and asserts the fields and calls they leave
// behind. A test plants the calls a routine may make, scripts their answers, seeds the fighter,
// runs the routine by address and then reads words, call arguments and state changes. The routines
// meet in a few shared fields: the cue at 0x2200, the fire at 0x222C and the four counters from
// 0x2340 to 0x234C. States 343 to 345 are the ground start, loop and end, and 346 to 348 are the
// same steps in the air, so twins differ by 3.
constexpr u32 kEnter = 0x8013B638, kAirEnter = 0x8013B6D8, kStartAnim = 0x8013B780, kLoopAnim = 0x8013B89C;
constexpr u32 kEndAnim = 0x8013BA04, kAirStartAnim = 0x8013BA8C, kAirLoopAnim = 0x8013BBA8;
constexpr u32 kAirEndAnim = 0x8013BD10, kLoopIasa = 0x8013BDD4, kAirLoopIasa = 0x8013BE58;
constexpr u32 kStartPhys = 0x8013BED8, kLoopPhys = 0x8013BF10, kEndPhys = 0x8013BF30;
constexpr u32 kAirPhys[] = {0x8013BF50, 0x8013BFB0, 0x8013C010};
constexpr u32 kEmpty[] = {0x8013BDD0, 0x8013BE50, 0x8013BE54, 0x8013BED4};
constexpr u32 kStartColl = 0x8013C070, kLoopColl = 0x8013C0DC, kEndColl = 0x8013C148;
constexpr u32 kAirStartColl = 0x8013C1B4, kAirLoopColl = 0x8013C220, kAirEndColl = 0x8013C28C;

constexpr u32 kJointPos = 0x8000B1CC, kEffect = 0x8005FDDC, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238;
constexpr u32 kRotX = 0x8007592C, kDeaccel = 0x8007CE94, kCommonFall = 0x8007D494, kToAir = 0x8007D5D4;
constexpr u32 kToGround = 0x8007D7FC, kLanded = 0x80081D0C, kOnGround = 0x80082708, kGroundStep = 0x80084F3C;
constexpr u32 kWait = 0x8008A2BC, kSpecialFall = 0x80096900, kFall = 0x800CC730;
constexpr u32 kOwner = 0x802C3AF0, kCreateFire = 0x802C3BAC;
constexpr u32 kRelease = 0x801393AC;
// A bare pointer value: the tests store it, compare it and let the owner query answer for it, and
// they put no object behind it.
constexpr u32 kFire = 0x80700000;

struct QuiralleSide : quiralle_test::QuiralleFixture {
  QuiralleSide() : QuiralleFixture("vantor/ft/kinds/ftQuiralle/ftquirallespecials") {
    // The four timers get different values, so a copy into the wrong counter would show: 5, 6, 7
    // and 8 belong in 0x2340, 0x2344, 0x2348 and 0x234C in that order.
    attr_word(0x10, 5);
    attr_word(0x14, 6);
    attr_word(0x18, 7);
    attr_word(0x1C, 8);
    attr(0x20, 10.0f);
    attr(0x24, 3.0f);
    set_field(0x2C, -1.0f);
  }
  // The joint's position: (1, 2, 9), the z dropped by the caller.
  void place_joint() {
    stand_in(kJointPos, [](rt::Cpu& cpu) {
      // Register 5 carries the third argument, the address the position is written to. The z of 9
      // is deliberately not zero, so a zero in the fire's position must come from the caller.
      const u32 v = cpu.regs.gpr[5];
      rt::write32(cpu, v, 0x3F800000);
      rt::write32(cpu, v + 4, 0x40000000);
      rt::write32(cpu, v + 8, 0x41100000);
    });
  }
};

TEST_F(QuiralleSide, EntriesClearTheScriptAndLoadTheTimers) {
  for (const auto& [entry, state] : {std::pair{kEnter, 343u}, std::pair{kAirEnter, 346u}}) {
    SCOPED_TRACE(entry);
    // A new fixture per pass keeps the fields and call log of one entry from leaking into the
    // next. The fixture that the test macro supplies stays unused here.
    QuiralleSide t;
    t.plant(entry, {kChangeMotionState, kFirstFrame});
    // Stale values go in first, because a field that was already zero could not prove that the
    // entry clears it.
    for (u32 off = 0x2200; off <= 0x220C; off += 4) t.set_word(off, 9);
    t.set_word(0x222C, kFire);
    t.set_word(0x21E4, kRelease);
    t.set_field(0x84, 4.0f);
    t.run(entry);
    EXPECT_EQ(t.state_changes().at(0).state, state);
    for (u32 off = 0x2200; off <= 0x220C; off += 4) EXPECT_EQ(t.word(off), 0u);
    EXPECT_EQ(t.word(0x2340), 5u);
    EXPECT_EQ(t.word(0x2344), 6u);
    EXPECT_EQ(t.word(0x2348), 7u);
    EXPECT_EQ(t.word(0x234C), 8u);
    EXPECT_EQ(t.word(0x222C), 0u);
    EXPECT_EQ(t.word(0x21E4), 0u);
    // The air entry zeroes this field while the ground entry leaves the seeded 4.0 in place.
    EXPECT_EQ(t.field(0x84), entry == kAirEnter ? 0.0f : 4.0f);
    // The first-frame call must come last among the planted calls, after the state change.
    EXPECT_EQ(t.order().back(), kFirstFrame);
  }
}

TEST_F(QuiralleSide, CueCreatesTheFireInFrontAndInstallsItsRelease) {
  // The second pass makes creation fail by returning zero. The cue is still consumed and the
  // effect still played, but no release is installed in either callback field.
  for (const u32 created : {kFire, 0u}) {
    SCOPED_TRACE(created);
    QuiralleSide t;
    t.plant(kStartAnim, {kJointPos, kCreateFire, kEffect, kFramesLeft, kChangeMotionState});
    t.place_joint();
    t.answer(kCreateFire, created);
    // One frame left keeps the start from ending, so the run shows the cue's work without a state
    // change.
    t.answer(kFramesLeft, 1);
    t.set_word(0x2200, 1);
    t.run(kStartAnim);
    EXPECT_EQ(t.word(0x2200), 0u);
    EXPECT_EQ(t.f.calls_to(kJointPos).at(0).arg(3), joint(89));
    const auto fire = t.f.calls_to(kCreateFire).at(0);
    EXPECT_EQ(fire.arg(3), kGObj);
    // Arguments are numbered by register, so 3 is the first integer argument and 4 the second. The
    // position is read through that pointer after the run has finished.
    const u32 v = fire.arg(4);
    EXPECT_EQ(t.single(v), -9.0f);  // 10 x -1 + 1
    // The height is the joint's 2 plus the attribute's 3, with no facing factor, unlike the
    // sideways offset.
    EXPECT_EQ(t.single(v + 4), 5.0f);
    EXPECT_EQ(t.single(v + 8), 0.0f);
    EXPECT_EQ(fire.farg(1), -1.0);
    EXPECT_EQ(fire.farg(2), 10.0);
    EXPECT_EQ(t.word(0x222C), created);
    EXPECT_EQ(t.word(0x21E4), created != 0 ? kRelease : 0u);
    EXPECT_EQ(t.word(0x21DC), created != 0 ? kRelease : 0u);
    const auto e = t.f.calls_to(kEffect).at(0);
    EXPECT_EQ(e.arg(3), 1275u);
    EXPECT_EQ(e.arg(5), joint(76));
    EXPECT_TRUE(t.state_changes().empty());
  }
}

TEST_F(QuiralleSide, NoFireWithoutTheCueOrWithOneOut) {
  // A cue of 2 is not the value that creates a fire, and a cue of 1 is ignored while a fire is
  // out. In both cases the cue keeps its value instead of being consumed.
  for (const auto& [cue, fire] : {std::pair{2u, 0u}, std::pair{1u, kFire}}) {
    QuiralleSide t;
    t.plant(kLoopAnim, {kJointPos, kCreateFire, kEffect, kOwner, kChangeMotionState});
    // The fighter must own the fire here, since the loop forgets a fire with another owner.
    t.answer(kOwner, kGObj);
    t.set_word(0x2200, cue);
    t.set_word(0x222C, fire);
    t.run(kLoopAnim);
    EXPECT_TRUE(t.f.calls_to(kCreateFire).empty());
    EXPECT_EQ(t.word(0x2200), cue);
  }
}

TEST_F(QuiralleSide, StartsEndInTheLoopWithNoJumpLeft) {
  for (const auto& [anim, loop] : {std::pair{kStartAnim, 344u}, std::pair{kAirStartAnim, 347u}}) {
    QuiralleSide t;
    t.plant(anim, {kFramesLeft, kChangeMotionState});
    // 0x203 does not fit in a byte: only its low eight bits, 3, reach the field at 0x1968.
    t.set_word(0x168, 0x00000203);
    t.run(anim);
    EXPECT_EQ(t.state_changes().at(0).state, loop);
    EXPECT_EQ(t.byte(0x1968), 0x03);
  }
}

TEST_F(QuiralleSide, LoopCountsDownAndEndsWithoutAFire) {
  struct Case {
    u32 anim, a, b, fire, owner;
    u32 a_after, b_after, fire_after, end;
  };
  // A counter at 0 stays there instead of wrapping, and 0xFFFFFFFF still counts down, so the test
  // is for zero and not for sign. Both counters must be out and no fire held before the loop ends.
  // In the last row the fire is dropped, yet that same run makes no state change.
  const Case cases[] = {
      {kLoopAnim, 1, 0, 0, 0, 0, 0, 0, 345},                     // both run out
      {kAirLoopAnim, 0xFFFFFFFF, 2, 0, 0, 0xFFFFFFFE, 1, 0, 0},  // the second still runs
      {kLoopAnim, 1, 1, kFire, kGObj, 0, 0, kFire, 0},           // the fire holds the loop
      {kAirLoopAnim, 0, 0, kFire, 0x80600100, 0, 0, 0, 0},       // another owner: forgotten
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    QuiralleSide t;
    t.plant(c.anim, {kOwner, kChangeMotionState});
    t.answer(kOwner, c.owner);
    t.set_word(0x2340, c.a);
    t.set_word(0x2344, c.b);
    t.set_word(0x222C, c.fire);
    t.run(c.anim);
    EXPECT_EQ(t.word(0x2340), c.a_after);
    EXPECT_EQ(t.word(0x2344), c.b_after);
    EXPECT_EQ(t.word(0x222C), c.fire_after);
    const auto changes = t.state_changes();
    // The size is asserted first because the next check indexes the list, which would be out of
    // bounds if no change had been logged.
    ASSERT_EQ(changes.size(), c.end != 0 ? 1u : 0u);
    if (c.end != 0) {
      EXPECT_EQ(changes[0].state, c.end);
    }
    if (c.fire != 0) {
      EXPECT_EQ(t.f.calls_to(kOwner).at(0).arg(3), kFire);
    }
  }
}

TEST_F(QuiralleSide, ReleaseAfterTheLockoutEndsTheLoop) {
  struct Case {
    u32 iasa, lockout, buttons, lockout_after, end;
  };
  // The lockout is lowered before the button is looked at: a lockout of 1 reaches 0 and the loop
  // ends in the same run. 0xFFFFFDFF has all bits set except 0x200, which shows that no other
  // button holds the loop.
  const Case cases[] = {
      {kLoopIasa, 3, 0, 2, 0},         // still locked
      {kLoopIasa, 1, 0, 0, 345},       // released
      {kAirLoopIasa, 0, 0x200, 0, 0},  // held
      {kAirLoopIasa, 0, 0xFFFFFDFF, 0, 348},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lockout);
    QuiralleSide t;
    t.plant(c.iasa, {kChangeMotionState});
    t.set_word(0x234C, c.lockout);
    t.set_word(0x65C, c.buttons);
    t.run(c.iasa);
    EXPECT_EQ(t.word(0x234C), c.lockout_after);
    const auto changes = t.state_changes();
    ASSERT_EQ(changes.size(), c.end != 0 ? 1u : 0u);
    if (c.end != 0) {
      EXPECT_EQ(changes[0].state, c.end);
    }
  }
  // These routines run on the test's own fixture with nothing planted, and no result is checked
  // afterwards.
  for (const u32 empty : kEmpty) run(empty);
}

TEST_F(QuiralleSide, EndsStraightenPartZeroAndLeaveTheMove) {
  QuiralleSide g;
  g.plant(kEndAnim, {kRotX, kFramesLeft, kWait});
  g.set_word(0x222C, kFire);
  g.run(kEndAnim);
  EXPECT_EQ(g.f.calls_to(kRotX).at(0).arg(3), kFighter);
  EXPECT_EQ(g.f.calls_to(kRotX)[0].arg(4), 0u);
  EXPECT_EQ(g.f.calls_to(kRotX)[0].farg(1), 0.0);
  EXPECT_EQ(g.word(0x222C), 0u);
  // Leaving the move reloads the timers from the attributes, as the entries do, and drops the fire
  // along with them.
  EXPECT_EQ(g.word(0x2340), 5u);
  EXPECT_EQ(g.f.calls_to(kWait).size(), 1u);

  // Minus zero must count as no lag. A float comparison treats it as equal to zero, whereas a
  // comparison of the bits would send it to the special fall.
  for (const auto& [lag, special] : {std::pair{0.0f, false}, std::pair{-0.0f, false}, std::pair{6.0f, true}}) {
    SCOPED_TRACE(lag);
    QuiralleSide t;
    t.plant(kAirEndAnim, {kRotX, kFramesLeft, kFall, kSpecialFall});
    t.attr(0x34, lag);
    t.run(kAirEndAnim);
    EXPECT_EQ(t.f.calls_to(kFall).size(), special ? 0u : 1u);
    ASSERT_EQ(t.f.calls_to(kSpecialFall).size(), special ? 1u : 0u);
    if (special) {
      const auto fall = t.f.calls_to(kSpecialFall)[0];
      EXPECT_EQ(fall.arg(4), 1u);
      EXPECT_EQ(fall.arg(5), 0u);
      EXPECT_EQ(fall.arg(6), 1u);
      EXPECT_EQ(fall.farg(1), 1.0);
      // The lag attribute is passed on unchanged as the second float argument.
      EXPECT_EQ(fall.farg(2), 6.0);
    }
    EXPECT_EQ(t.word(0x2348), 7u);
  }
}

TEST_F(QuiralleSide, HoverHoldsGravityBack) {
  plant(kStartPhys, {kGroundStep});
  set_word(0x2348, 2);
  run(kStartPhys);
  EXPECT_EQ(word(0x2348), 1u);
  // The ground loop and end leave the hover counter at 1; of the ground routines, the start alone
  // lowers it.
  for (const u32 phys : {kLoopPhys, kEndPhys}) {
    plant(phys, {kGroundStep});
    run(phys);
  }
  EXPECT_EQ(word(0x2348), 1u);
  // The call log carries over from one plant to the next in this fixture, so the three calls are
  // one from the start, one from the loop and one from the end.
  EXPECT_EQ(f.calls_to(kGroundStep).size(), 3u);
  for (const u32 phys : kAirPhys) {
    // At 0 the fall is applied and the counter stays at 0. Any other count is lowered by one and
    // the fall is skipped, even for 0xFFFFFFFF, which becomes 0xFFFFFFFE.
    for (const u32 hover : {0u, 0xFFFFFFFFu}) {
      QuiralleSide t;
      t.plant(phys, {kCommonFall, kDeaccel});
      t.set_word(0x2348, hover);
      t.attr(0x2C, 0.25f);
      t.set_field(0x170, 2.5f);
      t.set_field(0x180, 0.125f);
      t.run(phys);
      EXPECT_EQ(t.word(0x2348), hover == 0 ? 0u : 0xFFFFFFFEu);
      ASSERT_EQ(t.f.calls_to(kCommonFall).size(), hover == 0 ? 1u : 0u);
      if (hover == 0) {
        EXPECT_EQ(t.f.calls_to(kCommonFall)[0].farg(1), 0.25);
        EXPECT_EQ(t.f.calls_to(kCommonFall)[0].farg(2), 2.5);
      }
      // The sideways slowdown runs whether or not the hover is still holding.
      EXPECT_EQ(t.f.calls_to(kDeaccel).at(0).farg(1), 0.125);
    }
  }
}

TEST_F(QuiralleSide, TwinsSwapAtTheFrameReached) {
  struct Case {
    u32 coll, test, answer, situation, state, flags;
  };
  // The two tests answer in opposite senses: a ground routine swaps when its floor check gives 0,
  // an air routine when its landing check gives 1. The start pair's flags have one bit, 0x2, that
  // the loop and end pairs lack.
  const Case cases[] = {
      {kStartColl, kOnGround, 0, kToAir, 346, 0x0C4C5082},    {kLoopColl, kOnGround, 0, kToAir, 347, 0x0C4C5080},
      {kEndColl, kOnGround, 0, kToAir, 348, 0x0C4C5080},      {kAirStartColl, kLanded, 1, kToGround, 343, 0x0C4C5082},
      {kAirLoopColl, kLanded, 1, kToGround, 344, 0x0C4C5080}, {kAirEndColl, kLanded, 1, kToGround, 345, 0x0C4C5080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coll);
    QuiralleSide t;
    t.plant(c.coll, {c.test, c.situation, kChangeMotionState});
    t.answer(c.test, c.answer);
    t.set_field(0x894, 3.5f);
    t.set_word(0x222C, kFire);
    t.run(c.coll);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, c.state);
    EXPECT_EQ(change.flags, c.flags);
    // The twin starts at the frame read from 0x894, so the animation carries on at 3.5 instead of
    // restarting.
    EXPECT_EQ(change.frame, 3.5);
    EXPECT_EQ(t.f.calls_to(c.situation).at(0).arg(3), kFighter);
    // The swap must keep the fire, or the new state would lose track of one that is still out.
    EXPECT_EQ(t.word(0x222C), kFire);
    QuiralleSide s;
    s.plant(c.coll, {c.test, c.situation, kChangeMotionState});
    // The opposite answer, 1 for 0 and 0 for 1, on a second fixture shows that without the change
    // of footing the state stays as it is.
    s.answer(c.test, 1 - c.answer);
    s.run(c.coll);
    EXPECT_TRUE(s.state_changes().empty());
  }
}

}  // namespace
}  // namespace korv::game::ft_quiralle_side_smoke
