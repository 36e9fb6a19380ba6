// The copying kind's copy of the charged punch on the port fixture: every
// registered function run once with a plausible fighter, its main stores
// and calls.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "puvel_special_fixture.h"

namespace korv::game::ft_puvel_gubran_copy_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kJoint0;

// Walks the charged punch through its states, with each test planting the callees of a function,
// running it and checking a few stores and calls. The entries pick charge or full punch by the
// level at kKept, the start leads to the loop, and the loop raises the level while its input
// callback turns it into a punch or a cancel. Punches spend the level, the cancel keeps it. Ground
// states are 455 to 459 and their air twins lie 5 higher, which is why many tests pair a ground
// and an air address.
constexpr u32 kEnter = 0x800FF8EC, kAirEnter = 0x800FFA10;
constexpr u32 kStartAnim = 0x800FFB24, kLoopAnim = 0x800FFBAC, kCancelAnim = 0x800FFC48;
constexpr u32 kPunchAnim = 0x800FFC94, kFullAnim = 0x800FFE6C;
constexpr u32 kAirStartAnim = 0x800FFFB8, kAirLoopAnim = 0x80100040, kAirCancelAnim = 0x801000DC;
constexpr u32 kAirPunchAnim = 0x80100128, kAirFullAnim = 0x801002C8;
constexpr u32 kLoopIasa = 0x801003E0, kAirLoopIasa = 0x80100528;
constexpr u32 kReset = 0x80100DE0;

constexpr u32 kDestroyEffects = 0x8005B880, kEffect = 0x8005FDDC, kFirstFrame = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238, kSetDamage = 0x8007ABD0, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC;
constexpr u32 kAirStep = 0x80081D0C, kGroundStep = 0x80082708, kGroundStepB = 0x800827A0;
constexpr u32 kAirPhys = 0x80084EEC, kGroundPhys = 0x80084F3C, kWait = 0x8008A2BC, kHelpless = 0x80096900;
constexpr u32 kInputs = 0x8009917C, kColour = 0x800BFFD0, kFall = 0x800CC730;

// The charge level that outlives the states. Throwing a punch copies it to 0x234C and zeroes it
// here.
constexpr u32 kKept = 0x22E8;

struct CopiedPunch : puvel_special_test::PuvelSpecialFixture {
  CopiedPunch() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialgubran") {
    // The maximum level is 4; each level adds 3 to the damage and, with the attribute at 0x198,
    // 2.0 to the lunge speed.
    f.set_u32(kAttrs + 0x190, 4);
    f.set_u32(kAttrs + 0x194, 3);
    attr(0x198, 2.0f);
  }
  // Expected after a state change. The endings clear 0x21D4 and 0x21D8 again, so these two also
  // tell a running state from a finished one.
  void expect_callbacks() {
    EXPECT_EQ(word(0x21E4), 0x800EE74Cu);
    EXPECT_EQ(word(0x21DC), 0x800EE7B8u);
    EXPECT_EQ(word(0x21D4), 0x8005BA40u);
    EXPECT_EQ(word(0x21D8), 0x8005BAC4u);
  }
};

TEST_F(CopiedPunch, EntersChargeOrFullPunchByTheKeptLevel) {
  struct Case {
    u32 entry;
    bool ground;
    u32 kept, state, stage, level;
  };
  const Case cases[] = {
      {kEnter, true, 2, 455, 0, 0},
      {kEnter, true, 4, 459, 1, 4},
      {kAirEnter, false, 5, 460, 0, 0},
      {kAirEnter, false, 4, 464, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // Each row needs its own fixture, or fields and recorded calls of one row would reach the
    // next.
    CopiedPunch t;
    std::vector<u32> calls = {kChangeMotionState, kChangeMotionState};
    if (c.ground) calls.push_back(kToGround);
    calls.push_back(kFirstFrame);
    t.plant(c.entry, calls);
    t.f.set_u32(kFighter + kKept, c.kept);
    // Stale values that the entry has to clear. The 3.0 at 0x84 serves the same end and shows that
    // only the ground entry zeroes it.
    for (u32 off = 0x2200; off <= 0x220C; off += 4) t.f.set_u32(kFighter + off, 9);
    t.set_field(0x84, 3.0f);
    t.run(c.entry);
    EXPECT_EQ(t.state_changes().at(0).state, c.state);
    EXPECT_EQ(t.word(0x2348), c.stage);
    EXPECT_EQ(t.word(0x234C), c.level);
    // The full punches 459 and 464 move the level to 0x234C and leave 0 behind. A kept 5 is not
    // spent, as only a level equal to 4 counts as full.
    EXPECT_EQ(t.word(kKept), c.state == 459 || c.state == 464 ? 0u : c.kept);
    for (u32 off = 0x2200; off <= 0x220C; off += 4) EXPECT_EQ(t.word(off), 0u);
    // -1 marks a damage as not latched yet; the punch animation later replaces it with a number.
    EXPECT_EQ(t.word(0x2350), u32(-1));
    EXPECT_EQ(t.word(0x2354), u32(-1));
    EXPECT_EQ(t.field(0x84), c.ground ? 0.0f : 3.0f);
    EXPECT_EQ(t.f.calls_to(kToGround).size(), c.ground ? 1u : 0u);
    EXPECT_EQ(t.f.calls_to(kFirstFrame).size(), 1u);
    t.expect_callbacks();
  }
}

TEST_F(CopiedPunch, StartEndsIntoTheLoop) {
  for (const auto& [fn, loop] : {std::pair{kStartAnim, 456u}, std::pair{kAirStartAnim, 461u}}) {
    CopiedPunch t;
    // kFramesLeft is given no answer, and the start then counts as over.
    t.plant(fn, {kFramesLeft, kChangeMotionState});
    t.run(fn);
    EXPECT_EQ(t.state_changes().at(0).state, loop);
    t.expect_callbacks();
  }
}

TEST_F(CopiedPunch, LoopCountsCyclesAndEndsAtTheMaximum) {
  for (const auto& [fn, end] : {std::pair{kLoopAnim, kWait}, std::pair{kAirLoopAnim, kFall}}) {
    CopiedPunch t;
    t.plant(fn, {kColour, end});
    // One below the maximum of 4, so a single cycle at frame 0.0 both counts and ends the charge.
    t.f.set_u32(kFighter + kKept, 3);
    t.f.set_u32(kFighter + 0x21D4, 1);
    t.set_field(0x894, 0.0f);
    t.run(fn);
    EXPECT_EQ(t.word(kKept), 4u);
    EXPECT_EQ(t.f.calls_to(kColour).at(0).arg(4), 58u);
    EXPECT_EQ(t.word(0x21D4), 0u);
    EXPECT_EQ(t.f.calls_to(end).size(), 1u);
  }
}

TEST_F(CopiedPunch, LoopInputThrowsThePunchOrCancels) {
  for (const auto& [fn, ground] : {std::pair{kLoopIasa, true}, std::pair{kAirLoopIasa, false}}) {
    CopiedPunch t;
    std::vector<u32> calls;
    // Only the ground loop asks the common inputs before it looks at the buttons.
    if (ground) calls.push_back(kInputs);
    calls.insert(calls.end(), {kChangeMotionState, kFirstFrame, kChangeMotionState});
    t.plant(fn, calls);
    t.f.set_u32(kFighter + kKept, 3);
    // Both buttons at once, 0x200 for the punch and 0x80000000 for the cancel. At frame 0.0 one
    // run then changes state twice, punch first, so the level has already moved to 0x234C when the
    // cancel follows.
    t.f.set_u32(kFighter + 0x668, 0x80000200);
    t.set_field(0x894, 0.0f);
    t.run(fn);
    ASSERT_EQ(t.state_changes().size(), 2u);
    EXPECT_EQ(t.state_changes()[0].state, ground ? 458u : 463u);
    EXPECT_EQ(t.state_changes()[1].state, ground ? 457u : 462u);
    EXPECT_EQ(t.word(0x234C), 3u);
    EXPECT_EQ(t.word(kKept), 0u);
    EXPECT_EQ(t.word(0x2340), 1u);
  }
}

// Unlike a punch, the cancel leaves the level in kKept, where the next entry finds it.
TEST_F(CopiedPunch, CancelEndsKeepingTheLevel) {
  for (const auto& [fn, end] : {std::pair{kCancelAnim, kWait}, std::pair{kAirCancelAnim, kFall}}) {
    CopiedPunch t;
    t.plant(fn, {kFramesLeft, end});
    t.f.set_u32(kFighter + kKept, 2);
    t.f.set_u32(kFighter + 0x21D8, 1);
    t.run(fn);
    EXPECT_EQ(t.word(kKept), 2u);
    EXPECT_EQ(t.word(0x21D8), 0u);
    EXPECT_EQ(t.f.calls_to(end).size(), 1u);
  }
}

TEST_F(CopiedPunch, PunchSpawnsTheEffectSetsDamageLungesAndEnds) {
  CopiedPunch t;
  t.plant(kPunchAnim, {kEffect, kSetDamage, kSetDamage, kFramesLeft, kWait});
  t.f.set_u32(kFighter + 0x2200, 1);
  t.f.set_u32(kFighter + 0x914, 1);
  t.set_field(0x920, 10.7f);
  t.set_field(0xA58, 5.2f);
  // Nothing is latched, so both damages come from the singles above with the fraction dropped:
  // 10.7 gives 10 and 5.2 gives 5.
  t.f.set_u32(kFighter + 0x2350, u32(-1));
  t.f.set_u32(kFighter + 0x2354, u32(-1));
  t.f.set_u32(kFighter + 0x234C, 2);
  t.set_field(0x2C, 1.0f);
  t.f.set_u32(kFighter + kKept, 7);
  t.run(kPunchAnim);
  const auto effect = t.f.calls_to(kEffect).at(0);
  EXPECT_EQ(effect.arg(3), 1193u);
  EXPECT_EQ(effect.arg(5), kJoint0);
  EXPECT_EQ(effect.arg(6), kFighter + 0x2C);
  EXPECT_EQ(t.word(0x2348), 2u);
  const auto damage = t.f.calls_to(kSetDamage);
  ASSERT_EQ(damage.size(), 2u);
  EXPECT_EQ(damage[0].arg(3), kFighter + 0x914);
  // 10 + 3 x 2 = 16 for the first capsule; the second gets 5 + 3 x 2 = 11.
  EXPECT_EQ(damage[0].arg(4), 16u);
  EXPECT_EQ(damage[1].arg(3), kFighter + 0xA4C);
  EXPECT_EQ(damage[1].arg(4), 11u);
  EXPECT_EQ(t.word(0x2344), 2u);
  // Facing 1.0 times 2.0 times level 2.
  EXPECT_EQ(t.field(0xEC), 4.0f);
  EXPECT_EQ(t.word(kKept), 0u);
  EXPECT_EQ(t.f.calls_to(kWait).size(), 1u);
}

TEST_F(CopiedPunch, OtherPunchStatesEnd) {
  struct Case {
    u32 fn, end;
    f32 lag;
  };
  // The value at 0x19C decides how an air punch ends: 0 leads to kFall, 6.0 to kHelpless.
  const Case cases[] = {
      {kFullAnim, kWait, 0.0f},
      {kAirPunchAnim, kFall, 0.0f},
      {kAirFullAnim, kHelpless, 6.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    CopiedPunch t;
    t.plant(c.fn, {kEffect, kSetDamage, kSetDamage, kFramesLeft, c.end});
    t.attr(0x19C, c.lag);
    // Stage 1 lets the effect spawn, and the 1 at 0xE0 selects 1194 instead of the ground's 1193,
    // even for the ground function.
    t.f.set_u32(kFighter + 0x2348, 1);
    t.f.set_u32(kFighter + 0xE0, 1);
    t.f.set_u32(kFighter + kKept, 7);
    t.run(c.fn);
    EXPECT_EQ(t.f.calls_to(kEffect).at(0).arg(3), 1194u);
    EXPECT_EQ(t.word(kKept), 0u);
    ASSERT_EQ(t.f.calls_to(c.end).size(), 1u);
    if (c.end == kHelpless) {
      EXPECT_EQ(t.f.calls_to(c.end)[0].arg(6), 1u);
    }
  }
}

TEST_F(CopiedPunch, PhysicsForwardsToTheCommonSteps) {
  // Ten functions lie 0x20 apart: the five up to 0x801006E0 use the ground step, the five from
  // 0x80100700 the air step.
  for (u32 fn = 0x80100660; fn <= 0x80100780; fn += 0x20) {
    const u32 step = fn < 0x80100700 ? kGroundPhys : kAirPhys;
    CopiedPunch t;
    t.plant(fn, {step});
    t.run(fn);
    EXPECT_EQ(t.f.calls_to(step).size(), 1u);
  }
}

TEST_F(CopiedPunch, CollisionsSwitchKeepingTheFrame) {
  struct Case {
    // Ground functions leave the floor on an answer of 0, air functions land on 1 or 2. The punch
    // states have flags of their own, and on the ground also a different step function.
    u32 fn, test, result, state, flags;
  };
  const Case cases[] = {
      {0x801007A0, kGroundStep, 0, 460, 0x0C4C5080},  {0x80100840, kGroundStep, 0, 461, 0x0C4C5080},
      {0x801008E0, kGroundStep, 0, 462, 0x0C4C5080},  {0x80100980, kGroundStepB, 0, 463, 0x0C4D508E},
      {0x80100A20, kGroundStepB, 0, 464, 0x0C4D508E}, {0x80100AC0, kAirStep, 1, 455, 0x0C4C5080},
      {0x80100B60, kAirStep, 1, 456, 0x0C4C5080},     {0x80100C00, kAirStep, 1, 457, 0x0C4C5080},
      {0x80100CA0, kAirStep, 2, 458, 0x0C4D508E},     {0x80100D40, kAirStep, 2, 459, 0x0C4D508E},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    CopiedPunch t;
    const u32 to = c.test == kAirStep ? kToGround : kToAir;
    t.plant(c.fn, {c.test, to, kChangeMotionState});
    t.answer(c.test, c.result);
    // The new state has to start at this frame and not at 0, so that the motion goes on where it
    // was.
    t.set_field(0x894, 7.0f);
    t.run(c.fn);
    ASSERT_EQ(t.state_changes().size(), 1u);
    EXPECT_EQ(t.state_changes()[0].state, c.state);
    EXPECT_EQ(t.state_changes()[0].flags, c.flags);
    EXPECT_EQ(t.state_changes()[0].frame, 7.0);
    EXPECT_EQ(t.f.calls_to(to).size(), 1u);
    t.expect_callbacks();
  }
}

TEST_F(CopiedPunch, EmptyInputCallbacksAndTheReset) {
  // Nothing is planted for these callbacks, and they must leave the fighter untouched.
  for (const u32 fn :
       {0x801003DCu, 0x80100518u, 0x8010051Cu, 0x80100520u, 0x80100524u, 0x80100654u, 0x80100658u, 0x8010065Cu}) {
    CopiedPunch t;
    t.run(fn);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
  CopiedPunch t;
  t.plant(kReset, {kDestroyEffects});
  // The reset drops a kept charge together with the effects.
  t.f.set_u32(kFighter + kKept, 3);
  t.run(kReset);
  EXPECT_EQ(t.word(kKept), 0u);
  EXPECT_EQ(t.f.calls_to(kDestroyEffects).at(0).arg(3), kGObj);
}

}  // namespace
}  // namespace korv::game::ft_puvel_gubran_copy_smoke
