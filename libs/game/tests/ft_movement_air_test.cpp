// The airborne movement states' own logic: the aerial-jump test and its kind
// dispatch, the jump's common start, the 180-degree body turn and its fatal
// check, the multi-jump runs, the platform drop, the ceiling bump's end, and
// the aerial landing's lag through its frame's conversion words.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_movement_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr u32 kKindData = 0x80640000, kSoundRecord = 0x80641000, kParts = 0x80680000, kJoint = 0x80690000;
constexpr u32 kAirborne = 0x8007D5D4, kScrewHeld = 0x800D2D0C, kScrewJump = 0x800D2E7C;
constexpr u32 kJumpStart = 0x800CBAC4, kBasic = 0x800CBBC0, kBodyTurn = 0x800CB6EC, kDirty = 0x803732E8;
constexpr u32 kAssert = 0x80388220, kSoundA = 0x80088770, kSoundB = 0x80088328, kPlaySfx = 0x80088148;

class Air : public ft_state_test::FighterStateFixture {
 protected:
  Air() {
    // The jump's sound id is reached through two pointers: fighter +0x10C, then +0x4C, then the
    // word at +0x14. The jump start test expects this 0xABCD as the sound's second argument.
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x4C, kSoundRecord);
    f.set_u32(kSoundRecord + 0x14, 0x0000ABCD);
    // The body turn finds its root joint as the first word behind this pointer. The test for a
    // missing joint clears that word again.
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts, kJoint);
  }
  // Jumps left, no stick tap, no button: a test that fails unless a case
  // gives it an input.
  void no_input() {
    // One jump used of two leaves one, so a failure after this comes from the input and not from
    // the count. The tap counter of 0 still counts as fresh; the stick at 0 is what makes the test
    // fail.
    f.set_u8(kFighter + 0x1968, 1);
    f.set_u32(kFighter + 0x168, 2);
    set_field(0x624, 0.0f);
    f.set_u8(kFighter + 0x671, 0);
    f.set_u32(kFighter + 0x668, 0);
    f.set_u8(kFighter + 0x68A, 0);
  }
};

// A jump needs used < maximum and then either a stick at or above the height within the tap
// window, or one of the two button bits. The cases sit on both sides of each limit.
TEST_F(Air, AerialJumpTestNeedsAJumpLeftAndAFreshInput) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_JumpAerial");
  constexpr u32 kTest = 0x800CB804;
  // These three limits are read by the cases: a stick of 0.6 passes and 0.5999 does not, a tap
  // counter of 3 is below 4 and passes, and with the guard on a gap of 5 passes where 4 does not.
  common(0x70, 0.6f);
  f.set_u32(kCommonData + 0x74, 4);
  f.set_u32(kCommonData + 0x1C, 5);
  struct Case {
    u8 used;
    u32 jumps;
    f32 stick;
    u8 tap, gap;
    u32 pressed, guard, result;
  };
  // The button mask is 0x0C00: either bit alone is enough, and 0xFFFFF3FF, which has all the
  // others, is not. The 255 against -1 case would allow a jump if the maximum were compared as
  // unsigned. With the guard off a gap of 0 does not matter, and a NaN stick fails the height
  // comparison.
  const Case cases[] = {
      {1, 2, 0.6f, 3, 0, 0, 0, 1},                                    // a tap, exactly at the height
      {1, 2, 0.5999f, 3, 0, 0, 0, 0},   {1, 2, 1.0f, 4, 0, 0, 0, 0},  // held up since before the window
      {1, 2, 1.0f, 4, 0, 0x0800, 0, 1},                               // a jump button still does
      {1, 2, 0.0f, 0, 0, 0x0400, 0, 1}, {1, 2, 0.0f, 0, 0, 0xFFFFF3FF, 0, 0},
      {2, 2, 1.0f, 0, 9, 0x0C00, 0, 0},                                                // no jump left
      {3, 2, 1.0f, 0, 9, 0x0C00, 0, 0}, {0xFF, 0xFFFFFFFF, 1.0f, 0, 9, 0x0C00, 0, 0},  // 255 against a signed -1
      {1, 2, 1.0f, 0, 4, 0, 1, 0},                                                     // guard on: the gap too short
      {1, 2, 1.0f, 0, 5, 0, 1, 1},      {1, 2, kNaN, 0, 5, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.used) << " " << c.stick << " " << int(c.tap) << " " << c.pressed
                                      << " guard " << c.guard);
    f.set_u8(kFighter + 0x1968, c.used);
    f.set_u32(kFighter + 0x168, c.jumps);
    set_field(0x624, c.stick);
    f.set_u8(kFighter + 0x671, c.tap);
    f.set_u8(kFighter + 0x68A, c.gap);
    f.set_u32(kFighter + 0x668, c.pressed);
    // The guard is the second argument. Register 4 is not preserved across calls in this
    // convention, so it is loaded again for each case.
    f.cpu().regs.gpr[4] = c.guard;
    run(kTest, kFighter);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    // The function only answers a question: it must leave the fighter unchanged, whether it says
    // yes or no.
    EXPECT_TRUE(fighter_stores().empty());
  }
}

// The input test comes first, then the item, then the dispatch on the kind. A held item wins even
// for kind 8, which otherwise has an entry of its own; kinds without one, such as 0 and 27, go to
// the common jump.
TEST_F(Air, AerialJumpCheckTakesTheScrewItemFirstThenTheKindsVariant) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_JumpAerial");
  constexpr u32 kCheck = 0x800CB950;
  constexpr u32 kBk = 0x800CBD18, kQs = 0x800CC0E8, kUv = 0x800CBE98, kSx = 0x800CC238;
  u32 screw = 0;
  std::vector<f32> vector;
  stand_in(kScrewHeld, [&screw](rt::Cpu& cpu) { cpu.regs.gpr[3] = screw; });
  stand_in(kScrewJump, [&vector](rt::Cpu& cpu) {
    // The vector lies in the caller's stack frame, so it is copied while the call is running.
    // Clearing first leaves just the last jump's three words.
    vector.clear();
    for (u32 i = 0; i < 3; ++i) vector.push_back(std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[4] + 4 * i)));
  });
  // The jump variants are replaced so that only the choice among them is tested, not what they do
  // to the fighter.
  for (const u32 v : {kBk, kQs, kUv, kSx, kBasic}) stand_in(v);
  plant(kCheck, {kScrewHeld, kScrewJump, kBk, kQs, kUv, kSx, kBasic});
  common(0x70, 0.6f);
  f.set_u32(kCommonData + 0x74, 4);
  set_field(0x620, -0.3f);
  set_field(0x164, 1.1f);
  set_field(0x150, 3.0f);
  set_field(0x160, 0.7f);
  struct Case {
    u32 kind, screw;
    u32 entry;
  };
  const Case cases[] = {{8, 0, kBk},    {9, 0, kQs},     {14, 0, kUv},       {16, 0, kSx},
                        {0, 0, kBasic}, {27, 0, kBasic}, {8, 1, kScrewJump}, {3, 1, kScrewJump}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.screw);
    no_input();
    // A button press makes the input test pass without the stick, so each case reaches the
    // dispatch.
    f.set_u32(kFighter + 0x668, 0x0400);
    f.set_u32(kFighter + 4, c.kind);
    screw = c.screw;
    const std::size_t before = f.calls().size();
    run(kCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    // The exact list also shows that the item was asked about once, and that just one jump was
    // entered.
    EXPECT_EQ(targets_since(before), (std::vector<u32>{kScrewHeld, c.entry}));
    EXPECT_EQ(f.calls().back().arg(3), kGObj);
  }
  // The sideways part is stick times the factor at +0x164, about -0.33, and the lift is 3.0 * 0.7,
  // about 2.1. The expected values are single products, so the comparison is exact.
  EXPECT_EQ(vector, (std::vector<f32>{-0.3f * 1.1f, 3.0f * 0.7f, 0.0f}));
  const auto jump = f.calls_to(kScrewJump).back();
  EXPECT_EQ(jump.arg(4), jump.sp + 0x1C);
  // A failed test calls nothing.
  no_input();
  // Comparing the log's size shows that not even the item question is asked when the input test
  // fails.
  const std::size_t before = f.calls().size();
  run(kCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.calls().size(), before);
}

// Both entries ask about the hammer first and return 0 if it is held. Otherwise bit 0x40 of the
// byte at +0x2222 picks the multi-jump test over the ordinary check.
TEST_F(Air, AerialJumpEntriesOfTheChainsCheckTheHammerAndTheMultiJump) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_JumpAerial");
  constexpr u32 kHammer = 0x800C5240, kMulti = 0x800D730C, kCheck = 0x800CB950;
  u32 hammer = 0;
  stand_in(kHammer, [&hammer](rt::Cpu& cpu) { cpu.regs.gpr[3] = hammer; });
  // The answers 7 and 9 are neither 0 nor 1, so a result that was normalised instead of passed
  // through would show.
  stand_in(kMulti, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 7; });
  stand_in(kCheck, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 9; });
  for (const u32 fn : {0x800CB870u, 0x800CB8E0u}) plant(fn, {kHammer, kMulti, kCheck});
  struct Case {
    u32 fn, hammer;
    u8 multi;
    u32 callee, result;
  };
  // 0xBF has all bits but 0x40 and still goes to the ordinary check, so no other bit may count. A
  // callee of 0 means that the hammer question is the only call.
  const Case cases[] = {
      {0x800CB870, 0, 0xBF, kCheck, 9}, {0x800CB870, 0, 0x40, kMulti, 7}, {0x800CB870, 1, 0x40, 0, 0},
      {0x800CB8E0, 0, 0x00, kCheck, 9}, {0x800CB8E0, 0, 0xFF, kMulti, 7}, {0x800CB8E0, 5, 0x00, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fn << " " << c.hammer << " " << int(c.multi));
    hammer = c.hammer;
    f.set_u8(kFighter + 0x2222, c.multi);
    const std::size_t before = f.calls().size();
    run(c.fn);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    const auto got = targets_since(before);
    ASSERT_EQ(got.size(), c.callee ? 2u : 1u);
    if (c.callee) {
      EXPECT_EQ(got[1], c.callee);
      EXPECT_EQ(f.calls().back().arg(3), kGObj);
      // The two entries differ in this argument. The multi-jump test hands its own on to the jump
      // test, where 1 turns on the minimum gap.
      EXPECT_EQ(f.calls().back().arg(4), c.fn == 0x800CB8E0 ? 1u : 0u);
    }
  }
}

// The common start takes the state in register 4, a pointer to the velocity in register 5 and a
// tap flag in register 6. It changes state, copies the velocity, counts the jump and plays its
// sounds.
TEST_F(Air, JumpStartChangesCopiesCountsAndSounds) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_JumpAerial");
  constexpr u32 kVector = 0x80700000;
  plant(kJumpStart, {kChangeMotionState, kSoundA, kSoundB, kPlaySfx});
  f.set_f32(kVector, -1.5f);
  f.set_f32(kVector + 4, 2.5f);
  // This is negative zero. It is later checked as a word, because as floats -0.0 and 0.0 compare
  // equal and a lost sign would go unnoticed.
  f.set_u32(kVector + 8, 0x80000000);
  struct Case {
    u32 kind, marked, tap;
    u8 used_before, tap_before;
    bool second_sound;
  };
  // The extra sound needs both the mark at +0x197C and the right kind: kind 3 plays it when marked
  // and not when unmarked, while kinds 8 and 16 stay without it although marked.
  const Case cases[] = {
      {3, 1, 1, 1, 5, true},
      {8, 1, 0, 0xFF, 5, false},
      {16, 1, 1, 2, 5, false},
      {3, 0, 0, 2, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    f.set_u32(kFighter + 4, c.kind);
    f.set_u32(kFighter + 0x197C, c.marked);
    f.set_u8(kFighter + 0x1968, c.used_before);
    f.set_u8(kFighter + 0x671, c.tap_before);
    // Starting from 0x10 shows that the low bit is added to the byte and the bit already there
    // survives: 0x10 becomes 0x11.
    f.set_u8(kFighter + 0x2221, 0x10);
    const std::size_t before = f.calls().size();
    f.cpu().regs.gpr[4] = 27;
    f.cpu().regs.gpr[5] = kVector;
    f.cpu().regs.gpr[6] = c.tap;
    run(kJumpStart);
    std::vector<u32> expected = {kChangeMotionState, kSoundA, kSoundB};
    if (c.second_sound) {
      expected.push_back(kPlaySfx);
    }
    EXPECT_EQ(targets_since(before), expected);
    const auto change = state_changes().back();
    EXPECT_EQ(change.state, 27u);
    EXPECT_EQ(change.flags, 0x8000u);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2221), 0x11);
    EXPECT_EQ(field(0x80), -1.5f);
    EXPECT_EQ(field(0x84), 2.5f);
    EXPECT_EQ(word(0x88), 0x80000000u);
    // With the flag set the tap counter jumps to 254, far outside a window like the 4 of the jump
    // test, so one tap does not count for a second jump. Without the flag it keeps its 5.
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x671), c.tap ? 254 : 5);
    // The count is a byte and wraps: 0xFF + 1 is 256 as an int, and the cast brings it to the 0
    // that the guest stores.
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x1968), u8(c.used_before + 1));
    EXPECT_EQ(f.calls_to(kSoundA).back().arg(3), kFighter);
    const auto sound = f.calls_to(kSoundB).back();
    EXPECT_EQ(sound.arg(3), kFighter);
    EXPECT_EQ(sound.arg(4), 0x0000ABCDu);
    EXPECT_EQ(sound.arg(5), 127u);
    EXPECT_EQ(sound.arg(6), 64u);
    if (c.second_sound) {
      const auto extra = f.calls_to(kPlaySfx).back();
      EXPECT_EQ(extra.arg(4), 283u);
      EXPECT_EQ(extra.arg(5), 127u);
      EXPECT_EQ(extra.arg(6), 64u);
    }
  }
}

// The common jump picks state 27 when stick times facing is above minus the threshold, and 28
// otherwise. It then goes through the shared start with the velocity it built.
TEST_F(Air, PlainAerialJumpGoesForwardOrBackwardWithTheStickVelocity) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_JumpAerial");
  plant(kBasic, {kAirborne, kChangeMotionState, kSoundA, kSoundB, kPlaySfx});
  common(0x78, 0.5f);
  set_field(0x164, 1.1f);
  set_field(0x150, 3.0f);
  set_field(0x160, 0.7f);
  f.set_u32(kFighter + 4, 3);
  struct Case {
    f32 facing, stick;
    u32 state;
  };
  // Exactly -0.5 already goes backward, and facing -1 with stick 0.5 gives the same product. NaN
  // is not above the threshold, so it falls to 28 as well.
  const Case cases[] = {
      {1.0f, -0.4999f, 27}, {1.0f, -0.5f, 28}, {-1.0f, 0.5f, 28}, {-1.0f, -0.9f, 27}, {1.0f, kNaN, 28}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.facing << " " << c.stick);
    set_field(0x2C, c.facing);
    set_field(0x620, c.stick);
    f.set_u32(kFighter + 0x2200, 0);
    // Each run raises the jump count, and the flag word at +0x2200 must be seen to change from 0
    // to 1, so both are put back for each case.
    f.set_u8(kFighter + 0x1968, 1);
    run(kBasic);
    EXPECT_EQ(state_changes().back().state, c.state);
    EXPECT_EQ(word(0x2200), 1u);
    // A NaN never equals itself, so the sideways velocity cannot be compared in that case.
    if (!std::isnan(c.stick)) {
      EXPECT_EQ(field(0x80), c.stick * 1.1f);
    }
    EXPECT_EQ(field(0x84), 3.0f * 0.7f);
    EXPECT_EQ(field(0x88), 0.0f);
    // 254 here means that this jump passes the tap flag as set.
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x671), 254);
    EXPECT_EQ(f.calls_to(kAirborne).back().arg(3), kFighter);
  }
}

// The word at +0x2340 counts the remaining frames and register 4 holds the total. Each step lowers
// the count, turns the root joint by 180 / total degrees, and flips the facing when the count
// reaches half the total.
TEST_F(Air, BodyTurnStepsTheRootJointAndFlipsAtHalfway) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_JumpAerial");
  plant(kBodyTurn, {kAssert, kDirty});
  set_field(0x2C, 1.0f);
  f.set_u32(kJoint + 0x14, 0);
  f.set_f32(kJoint + 0x20, 0.0f);
  f.set_u32(kFighter + 0x2340, 4);
  std::vector<f32> facings;
  for (int i = 0; i < 5; ++i) {
    f.cpu().regs.gpr[4] = 4;
    run(kBodyTurn, kFighter);
    facings.push_back(field(0x2C));
  }
  // From 4 the count goes 3, 2, 1, 0, and the flip comes at 2, in the second run. The fifth run
  // finds 0 and does nothing, which is why only four dirty marks are expected.
  EXPECT_EQ(facings, (std::vector<f32>{1.0f, -1.0f, -1.0f, -1.0f, -1.0f}));
  EXPECT_EQ(word(0x2340), 0u);
  f32 expected = 0.0f;
  const f32 step = 180.0f / 4.0f;
  // The product of two singles is exact in double, so nothing is rounded to single until after the
  // subtraction, as in a fused multiply-subtract. Rounding the product first could change the last
  // bit. Each step is 45 degrees, about 0.785 radians, in the same direction before and after the
  // flip, ending near -3.14.
  for (int i = 0; i < 4; ++i) expected = f32(f64(expected) - f64(0.01745329238474369f) * f64(step));
  EXPECT_EQ(single(kJoint + 0x20), expected);
  EXPECT_EQ(f.calls_to(kDirty).size(), 4u);
  EXPECT_EQ(f.calls_to(kDirty).back().arg(3), kJoint);
  // n = 1 turns all the way and flips at once.
  f.set_u32(kFighter + 0x2340, 1);
  f.cpu().regs.gpr[4] = 1;
  run(kBodyTurn, kFighter);
  EXPECT_EQ(field(0x2C), 1.0f);
  // The dirty marking by the joint's flags.
  struct Case {
    u32 flags;
    bool marks;
  };
  // Bit 0x40 alone holds the marking back, and adding 0x00800000 lets it through again. Bit
  // 0x02000000 stops it even when 0x00800000 is set. The joint is turned by a fresh count of 8
  // each time, so a missing mark comes from the flags.
  for (const Case c :
       {Case{0x00000040, false}, Case{0x00800040, true}, Case{0x02800000, false}, Case{0x00000000, true}}) {
    SCOPED_TRACE(c.flags);
    f.set_u32(kJoint + 0x14, c.flags);
    f.set_u32(kFighter + 0x2340, 8);
    const std::size_t dirty = f.calls_to(kDirty).size();
    f.cpu().regs.gpr[4] = 8;
    run(kBodyTurn, kFighter);
    EXPECT_EQ(f.calls_to(kDirty).size(), dirty + (c.marks ? 1 : 0));
  }
}

// The count is lowered before the joint is looked up, so the assertion finds 2 where 3 was set.
// The exception unwinds out of the guest function, and nothing after the assertion may run.
TEST_F(Air, BodyTurnWithoutARootJointStopsAfterCounting) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_JumpAerial");
  struct Halted {};
  stand_in(kAssert, [](rt::Cpu&) { throw Halted{}; });  // the guest's assertion does not return
  plant(kBodyTurn, {kAssert, kDirty});
  f.set_u32(kParts, 0);
  f.set_u32(kFighter + 0x2340, 3);
  f.cpu().regs.gpr[4] = 3;
  EXPECT_THROW(run(kBodyTurn, kFighter), Halted);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x804D3CA8u);
  EXPECT_EQ(asserts[0].arg(4), 1041u);
  EXPECT_EQ(asserts[0].arg(5), 0x804D3CB0u);
  EXPECT_EQ(word(0x2340), 2u);
  EXPECT_TRUE(f.calls_to(kDirty).empty());
  // With nothing to turn, nothing happens.
  f.set_u32(kFighter + 0x2340, 0);
  run(kBodyTurn, kFighter);
  EXPECT_EQ(f.calls_to(kAssert).size(), 1u);
  EXPECT_TRUE(fighter_stores().empty());
}

// This variant starts with no velocity at all and keeps stick times factor in +0x2344, from where
// its own physics callback takes it in later frames.
TEST_F(Air, BriskoStartsStillAndCarriesItsDriftInTheState) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_JumpAerial");
  constexpr u32 kBk = 0x800CBD18;
  plant(kBk, {kAirborne, kChangeMotionState, kSoundA, kSoundB, kPlaySfx});
  // The change installs the new state's callbacks: the kind's own comes after.
  stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
  f.set_u32(kFighter + 4, 8);
  set_field(0x620, 0.8f);
  set_field(0x2C, 1.0f);
  set_field(0x164, 1.25f);
  common(0x78, 0.5f);
  // The velocity starts at 9.0 so that the zeros below must have been written by the jump.
  for (const u32 o : {0x80u, 0x84u, 0x88u}) set_field(o, 9.0f);
  run(kBk);
  EXPECT_EQ(state_changes().back().state, 27u);
  EXPECT_EQ(field(0x80), 0.0f);
  EXPECT_EQ(field(0x84), 0.0f);
  EXPECT_EQ(field(0x88), 0.0f);
  // This is the address of the physics function tested further down, which reads and updates the
  // value at +0x2344.
  EXPECT_EQ(word(0x21A4), 0x800CC654u);
  // 0.8 * 1.25 is exactly 1.0 once rounded to single.
  EXPECT_EQ(field(0x2344), 1.0f);
  EXPECT_EQ(word(0x2200), 1u);
}

// These three set the sideways velocity from the stick but leave the lift at 0, although the lift
// fields at +0x150 and +0x160 are not zero. The third one also prepares a body turn of its own.
TEST_F(Air, QuessaAndUmvariKeepTheStickVelocityWithoutLift) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_JumpAerial");
  constexpr u32 kQs = 0x800CC0E8, kSx = 0x800CC238, kUv = 0x800CBE98, kBlock = 0x80710000;
  for (const u32 fn : {kQs, kSx, kUv})
    plant(fn, {kAirborne, kChangeMotionState, kSoundA, kSoundB, kPlaySfx, kAssert, kDirty});
  // The change installs the new state's callbacks: the kind's own come after.
  stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
  set_field(0x164, 2.0f);
  set_field(0x150, 3.0f);
  set_field(0x160, 0.7f);
  common(0x78, 0.5f);
  f.set_u32(kFighter + 0x2D4, kBlock);
  // The block gives the total turn frames, then the threshold for turning, then a value that is
  // copied to +0x18B4.
  f.set_u32(kBlock, 6);
  f.set_f32(kBlock + 4, 0.25f);
  f.set_f32(kBlock + 8, 33.0f);
  f.set_u32(kJoint + 0x14, 0);
  struct Case {
    u32 fn;
    f32 facing, stick;
    u32 state, turn;
  };
  const Case cases[] = {
      {kQs, 1.0f, -0.6f, 28, 0},
      {kSx, 1.0f, 0.6f, 27, 0},
      {kUv, 1.0f, -0.25f, 27, 0},  // exactly at minus the threshold: no turn
      {kUv, 1.0f, -0.3f, 27, 5},   // turning: the first frame runs at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fn << " " << c.stick);
    set_field(0x2C, c.facing);
    set_field(0x620, c.stick);
    // The 77 tells apart the functions that leave the count alone from the one that writes it:
    // without a turn that one stores 0, and with a turn it stores 6 and its first step leaves 5.
    f.set_u32(kFighter + 0x2340, 77);
    run(c.fn);
    EXPECT_EQ(state_changes().back().state, c.state);
    EXPECT_EQ(field(0x80), c.stick * 2.0f);
    EXPECT_EQ(field(0x84), 0.0f);
    EXPECT_EQ(word(0x21A4), 0x800CC6C8u);
    if (c.fn == kUv) {
      EXPECT_EQ(word(0x21A0), 0x800CC3C4u);
      EXPECT_EQ(field(0x18B4), 33.0f);
      EXPECT_EQ(word(0x2340), c.turn);
    } else {
      EXPECT_EQ(word(0x2340), 77u);
    }
  }
}

// A run is a first state and a shared length of 3: 341 covers 341 to 343 and 350 covers 350 to
// 352, with the end excluded.
TEST_F(Air, MultiJumpRunsAndTheirEntry) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0D72");
  constexpr u32 kInRun = 0x800D72A0, kBlock = 0x80710000;
  f.set_u32(kFighter + 0x2D0, kBlock);
  f.set_u32(kBlock + 0x28, 3);
  struct Case {
    u32 first0, first1, state, result;
  };
  // A first state of -1 means that there is no such run. In the last case the state is -1 too and
  // would lie in the range from -1 to 1, so the absence must be checked before the range.
  const Case cases[] = {
      {341, 350, 340, 0},
      {341, 350, 341, 1},
      {341, 350, 343, 1},
      {341, 350, 344, 0},
      {341, 350, 352, 1},
      {341, 350, 353, 0},
      {0xFFFFFFFF, 350, 341, 0},
      {0xFFFFFFFF, 0xFFFFFFFF, 341, 0},
      {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.first0 << " " << c.first1 << " " << c.state);
    f.set_u32(kBlock + 0x2C, c.first0);
    f.set_u32(kBlock + 0x30, c.first1);
    f.set_u32(kFighter + 0x10, c.state);
    run(kInRun, kFighter);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
  }
}

// State 155 and the second jump rely on the ordinary jump test. Later jumps take the stick or held
// buttons directly, limited by the maximum and blocked inside a run unless the word at +0x2200 is
// set.
TEST_F(Air, MultiJumpTestByStateJumpsUsedStickAndHeldButtons) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_JumpAerialF1");
  constexpr u32 kTest = 0x800D730C, kDidJump = 0x800CB804, kEnter = 0x800D74A4, kInRun = 0x800D72A0;
  constexpr u32 kBlock = 0x80710000;
  u32 did = 0, in_run = 0, screw = 0;
  stand_in(kDidJump, [&did](rt::Cpu& cpu) { cpu.regs.gpr[3] = did; });
  stand_in(kInRun, [&in_run](rt::Cpu& cpu) { cpu.regs.gpr[3] = in_run; });
  stand_in(kScrewHeld, [&screw](rt::Cpu& cpu) { cpu.regs.gpr[3] = screw; });
  stand_in(kEnter);
  // The list gives the call sites in order, so a callee called from several places appears several
  // times. Site i, counted from 0, returns to the function's start + 4 * (i + 1): the second entry
  // is at index 6 and returns at +28.
  plant(kTest, {kDidJump, kEnter, kDidJump, kScrewHeld, kScrewJump, kAirborne, kEnter, kInRun, kEnter, kEnter});
  f.set_u32(kFighter + 0x2D0, kBlock);
  f.set_f32(kBlock + 8, 1.5f);
  f.set_f32(kBlock + 0x14, 4.25f);
  common(0x70, 0.6f);
  set_field(0x620, 0.5f);
  f.set_u32(kFighter + 0x168, 4);
  // The guest code's four entries and two jump tests, in the order of its
  // steps: where each returns to tells which step made the call.
  constexpr u32 kItemJumpEnter = kTest + 8, kSecondJumpEnter = kTest + 28, kStickEnter = kTest + 36,
                kButtonEnter = kTest + 40, kItemJumpTest = kTest + 4, kSecondJumpTest = kTest + 12;
  struct Case {
    u32 state;
    u8 used;
    u32 did, screw, in_run, flag;
    f32 stick;
    u32 held;
    u32 result;
    std::vector<u32> calls;
    u32 enter_returns, test_returns;  // 0 where there is no such call
  };
  // In state 155 a failed jump test ends the matter, even with a full stick and both buttons held.
  // With one jump used the stick is likewise not read again. From two on, the run question is
  // asked before the count is compared, so 4 used of 4 still makes that call.
  const Case cases[] = {
      {155, 3, 1, 0, 0, 0, 0.0f, 0, 1, {kDidJump, kEnter}, kItemJumpEnter, kItemJumpTest},
      {155, 9, 0, 0, 0, 0, 1.0f, 0x0C00, 0, {kDidJump}, 0, kItemJumpTest},
      {100, 1, 0, 0, 0, 0, 1.0f, 0, 0, {kDidJump}, 0, kSecondJumpTest},
      {100, 1, 1, 0, 0, 0, 0.0f, 0, 1, {kDidJump, kScrewHeld, kAirborne, kEnter}, kSecondJumpEnter, kSecondJumpTest},
      {100, 1, 1, 1, 0, 0, 0.0f, 0, 1, {kDidJump, kScrewHeld, kScrewJump}, 0, kSecondJumpTest},
      {100, 2, 0, 0, 0, 0, 0.6f, 0, 1, {kInRun, kEnter}, kStickEnter, 0},
      {100, 4, 0, 0, 0, 0, 0.6f, 0x0C00, 0, {kInRun}, 0, 0},  // none left: the buttons are not looked at
      {100, 2, 0, 0, 1, 0, 0.6f, 0, 0, {kInRun}, 0, 0},       // blocked inside a run
      {100, 2, 0, 0, 1, 1, 0.6f, 0, 1, {kInRun, kEnter}, kStickEnter, 0},
      {100, 2, 0, 0, 0, 0, 0.5f, 0x0400, 1, {kInRun, kEnter}, kButtonEnter, 0},  // held, not newly pressed
      {100, 2, 0, 0, 0, 0, 0.5f, 0xF3FF, 0, {kInRun}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.state << " used " << int(c.used) << " stick " << c.stick);
    f.set_u32(kFighter + 0x10, c.state);
    f.set_u8(kFighter + 0x1968, c.used);
    did = c.did;
    screw = c.screw;
    in_run = c.in_run;
    f.set_u32(kFighter + 0x2200, c.flag);
    set_field(0x624, c.stick);
    f.set_u32(kFighter + 0x65C, c.held);
    // The argument has to arrive unchanged at the jump test, which is checked in the loop over the
    // calls.
    f.cpu().regs.gpr[4] = 1;
    const std::size_t before = f.calls().size();
    run(kTest);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(targets_since(before), c.calls);
    for (std::size_t i = before; i < f.calls().size(); ++i) {
      const auto& call = f.calls()[i];
      if (call.target == kDidJump) {
        EXPECT_EQ(call.arg(3), kFighter);
        EXPECT_EQ(call.arg(4), 1u);
        EXPECT_EQ(call.lr, c.test_returns);
      }
      if (call.target == kEnter) {
        EXPECT_EQ(call.arg(3), kGObj);
        EXPECT_EQ(call.lr, c.enter_returns);
      }
    }
    if (c.screw) {
      const auto jump = f.calls_to(kScrewJump).back();
      EXPECT_EQ(jump.arg(4), jump.sp + 44);
      // The item's jump gets stick times the block's factor, 0.5 * 1.5 = 0.75, and the first entry
      // of the block's lift table.
      EXPECT_EQ(single(jump.sp + 44), 0.5f * 1.5f);
      EXPECT_EQ(single(jump.sp + 48), 4.25f);
      EXPECT_EQ(single(jump.sp + 52), 0.0f);
    }
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x800D730Cu, 0x800CB804u), (std::vector<u32>{4, 4, 12, 12, 12}));
  EXPECT_EQ(testing::return_offsets(f, 0x800D730Cu, 0x800D74A4u), (std::vector<u32>{8, 28, 36, 36, 40}));
}

// A drop needs the stick at or below minus the threshold, a tap counter below the window and a
// platform underfoot. Three callers share this rule: the plain test, the crouch that only notes a
// request, and the shield that drops at once.
TEST_F(Air, PlatformDropTestAndTheCrouchRequest) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Pass");
  constexpr u32 kTest = 0x80099F1C, kRequest = 0x80099F9C, kShield = 0x8009A080, kOnPlatform = 0x8004CBC0;
  constexpr u32 kHammer = 0x800C5240, kHammerDrop = 0x800C60C8, kDrop = 0x8009A228, kSkip = 0x8004CBE8;
  u32 platform = 1, hammer = 0;
  stand_in(kOnPlatform, [&platform](rt::Cpu& cpu) { cpu.regs.gpr[3] = platform; });
  stand_in(kHammer, [&hammer](rt::Cpu& cpu) { cpu.regs.gpr[3] = hammer; });
  stand_in(kHammerDrop, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 6; });
  plant(kTest, {kOnPlatform});
  plant(kRequest, {kHammer, kHammerDrop, kOnPlatform});
  plant_sites(kShield, {kOnPlatform, kDrop});
  plant(kDrop, {kAirborne, 0x8007D468, kChangeMotionState, kSkip});
  common(0x464, 0.5f);
  // The window is stored as a float while the counter is a byte: 3 passes against 4.0 and 4 does
  // not.
  common(0x468, 4.0f);
  common(0x470, 11.0f);
  struct Case {
    f32 stick;
    u8 counter;
    u32 platform, result;
  };
  const Case cases[] = {{-0.5f, 3, 1, 1}, {-0.4999f, 0, 1, 0}, {-1.0f, 4, 1, 0}, {-1.0f, 0, 0, 0}, {kNaN, 0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stick << " " << int(c.counter) << " " << c.platform);
    set_field(0x624, c.stick);
    f.set_u8(kFighter + 0x671, c.counter);
    platform = c.platform;
    run(kTest);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    // The crouch's request: recorded only, with its countdown.
    f.set_u32(kFighter + 0x2340, 0);
    set_field(0x2344, 0.0f);
    run(kRequest);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(word(0x2340), c.result);
    EXPECT_EQ(field(0x2344), c.result ? 11.0f : 0.0f);
    // The shield's drop needs the held bit as well.
    for (const u32 held : {0x7FFFFFFFu, 0x80000000u}) {
      const std::size_t drops = state_changes().size();
      f.set_u32(kFighter + 0x65C, held);
      run(kShield);
      const u32 expected = held == 0x80000000u ? c.result : 0;
      EXPECT_EQ(f.cpu().regs.gpr[3], expected);
      EXPECT_EQ(state_changes().size(), drops + expected);
    }
  }
  EXPECT_EQ(f.calls_to(kOnPlatform).back().arg(3), kFighter + 0x6F0);
  // A request already made, and the hammer.
  set_field(0x624, -1.0f);
  f.set_u8(kFighter + 0x671, 0);
  // Stick, counter and platform all allow a drop here, so the refusal can only come from the
  // request already stored.
  f.set_u32(kFighter + 0x2340, 5);
  run(kRequest);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  hammer = 1;
  f.set_u32(kFighter + 0x2340, 0);
  run(kRequest);
  EXPECT_EQ(f.cpu().regs.gpr[3], 6u);
  // With the hammer the other function's answer of 6 is returned, and no request is written
  // although the input would allow one.
  EXPECT_EQ(word(0x2340), 0u);
}

// The fall is entered either through bit 0x10 of the byte at +0x2210 or when no frames are left.
// The bit is tested first and then used up.
TEST_F(Air, CeilingBumpEndsByTheScriptBitOrTheAnimation) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_StopCeil");
  constexpr u32 kAnim = 0x8009F048, kFramesLeft = 0x8006F238, kFall = 0x800CC730;
  u32 left = 1;
  stand_in(kFramesLeft, [&left](rt::Cpu& cpu) { cpu.regs.gpr[3] = left; });
  plant(kAnim, {kFramesLeft, kFall});
  struct Case {
    u8 bits;
    u32 left;
    std::vector<u32> calls;
    u8 bits_after;
  };
  // With the bit set the frames are not asked about at all. 0xFF becoming 0xEF shows that only
  // that bit is cleared, and 0xEF shows that the other bits do not start a fall.
  const Case cases[] = {{0x10, 1, {kFall}, 0x00},
                        {0xFF, 1, {kFall}, 0xEF},
                        {0xEF, 1, {kFramesLeft}, 0xEF},
                        {0x00, 0, {kFramesLeft, kFall}, 0x00}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.bits));
    f.set_u8(kFighter + 0x2210, c.bits);
    left = c.left;
    const std::size_t before = f.calls().size();
    run(kAnim);
    EXPECT_EQ(targets_since(before), c.calls);
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2210), c.bits_after);
  }
}

// The lag is cut to an integer and turned back into a float through two slots in the stack frame.
// The test checks the result as well as the stores made on the way.
TEST_F(Air, AerialLandingLagThroughTheFramesConversionWords) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_LandingAir");
  constexpr u32 kWithLag = 0x8008D5FC, kMsid = 0x8008D708, kBasicLanding = 0x800D5BF8;
  stand_in(kMsid);
  plant(kWithLag, {kMsid, kBasicLanding});
  f.set_u32(kCommonData + 0xE4, 7);
  common(0xE8, 2.0f);
  // The constant is 2^52 + 2^31. An integer with its sign bit flipped goes into the low half of a
  // double whose high half is 0x43300000, and subtracting the constant leaves the integer as a
  // float: 0x80000002 gives 2.0.
  f.set_f64(0x804D84B8, std::bit_cast<f64>(0x4330000080000000ull));
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x10, 66);
  // 5.8 / 2.0 is 2.9, and dropping the fraction gives the 2.0 that is passed on.
  set_field(0x1FC, 5.8f);
  f.set_u8(kFighter + 0x67F, 0);
  run(kWithLag);
  const auto call = f.calls_to(kMsid).back();
  EXPECT_EQ(call.arg(4), 71u);
  EXPECT_EQ(call.farg(1), 2.0);
  const u32 frame = call.sp;
  std::vector<std::string> frame_stores;
  for (const std::string& s : testing::store_texts(log)) {
    const u32 addr = u32(std::stoul(s.substr(0, 8), nullptr, 16));
    // The window holds just the two conversion slots, at +40 and +48, so other stores to the stack
    // do not disturb the comparison.
    if (addr >= frame + 40 && addr < frame + 56) frame_stores.push_back(s);
  }
  auto text = [](u32 addr, const std::string& bytes) {
    char b[16];
    std::snprintf(b, sizeof b, "%08X: ", addr);
    return std::string(b) + bytes;
  };
  // Both integer results are stored first, with 2 in their low halves. The first slot is then
  // reused for the way back, low word before high word, and the order of the stores is part of the
  // check.
  EXPECT_EQ(frame_stores,
            (std::vector<std::string>{text(frame + 40, "FFF8000000000002"), text(frame + 48, "FFF8000000000002"),
                                      text(frame + 44, "80000002"), text(frame + 40, "43300000")}));
}

TEST_F(Air, AerialLandingStretchesItsAnimationToTheLag) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_LandingAir");
  constexpr u32 kMsid = 0x8008D708, kGrounded = 0x8007D7FC, kEnd = 0x8006F484, kRate = 0x8006F190;
  stand_in(kEnd, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = 29.0; });
  plant(kMsid, {kGrounded, kChangeMotionState, kEnd, kRate});
  struct Case {
    f32 lag;
    f64 rate;
  };
  // The rate is (0.1 + 29.0) / lag, so a lag of 10 gives about 2.91. A lag of 0 is not special:
  // the division gives infinity, and that is passed on.
  for (const Case c : {Case{10.0f, f64((0.1f + 29.0f) / 10.0f)}, Case{0.0f, std::numeric_limits<f64>::infinity()}}) {
    SCOPED_TRACE(c.lag);
    f.cpu().regs.gpr[4] = 72;
    f.cpu().regs.fpr[1].ps0 = c.lag;
    run(kMsid);
    EXPECT_EQ(state_changes().back().state, 72u);
    EXPECT_EQ(state_changes().back().frame, 0.0);
    EXPECT_EQ(f.calls_to(kGrounded).back().arg(3), kFighter);
    EXPECT_EQ(f.calls_to(kRate).back().arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kRate).back().farg(1), c.rate);
  }
}

// The carried value goes out as 1.5, gains the 0.25 found at +0x74 and is stored as 1.75. The slot
// at +0x74 is cleared, so the gain is counted once.
TEST_F(Air, BriskosPhysicsCarriesItsDriftVelocity) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_JumpAerial");
  constexpr u32 kPhys = 0x800CC654, kDriftFrom = 0x8007D28C, kVertical = 0x800851D0;
  stand_in(kDriftFrom, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x74, bits(0.25f)); });
  plant(kPhys, {kDriftFrom, kVertical});
  set_field(0x2344, 1.5f);
  set_field(0x6AC, 2.0f);
  set_field(0x2C, -1.0f);
  run(kPhys);
  EXPECT_EQ(f.calls_to(kDriftFrom).back().arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kDriftFrom).back().farg(1), 1.5);
  EXPECT_EQ(field(0x2344), 1.75f);
  EXPECT_EQ(field(0x74), 0.0f);
  // The movement at +0x6AC is turned by the facing before the drift is added: 2.0 * -1.0 + 1.75 =
  // -0.25.
  EXPECT_EQ(field(0x80), 2.0f * -1.0f + 1.75f);
  EXPECT_EQ(f.calls_to(kVertical).back().arg(3), kGObj);
  EXPECT_EQ(order(), (std::vector<u32>{kDriftFrom, kVertical}));
}

// The turn step follows the frame check and runs whether or not the fall was entered. A return
// right after the fall would leave the body stuck partway.
TEST_F(Air, UmvarisAnimationTurnsOnAlsoInTheFrameItFalls) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_JumpAerial");
  constexpr u32 kAnim = 0x800CC3C4, kFramesLeft = 0x8006F238, kFallAerial = 0x800CCDA8, kBlock = 0x80710000;
  u32 left = 1;
  stand_in(kFramesLeft, [&left](rt::Cpu& cpu) { cpu.regs.gpr[3] = left; });
  plant(kAnim, {kFramesLeft, kFallAerial, kAssert, kDirty});
  f.set_u32(kFighter + 0x2D4, kBlock);
  f.set_u32(kBlock, 4);
  f.set_u32(kJoint + 0x14, 0);
  set_field(0x2C, 1.0f);
  for (const u32 frames : {1u, 0u}) {
    SCOPED_TRACE(frames);
    left = frames;
    f.set_u32(kFighter + 0x2340, 3);
    const std::size_t before = f.calls().size();
    run(kAnim);
    std::vector<u32> expected = {kFramesLeft};
    if (!frames) {
      expected.push_back(kFallAerial);
    }
    // The dirty mark stands for the turn step, and its place at the end of the list shows that the
    // step comes after the fall.
    expected.push_back(kDirty);
    EXPECT_EQ(targets_since(before), expected);
    EXPECT_EQ(word(0x2340), 2u);
    EXPECT_EQ(field(0x2C), frames ? -1.0f : 1.0f);  // halfway of 4 is 2
    set_field(0x2C, frames ? -1.0f : 1.0f);
  }
}

// The entry clears the word at +0x2200, which the multi-jump test needs to allow another jump
// inside a run. It then starts the jump with the state and lift for the current count, and begins
// a turn if the stick points backward.
TEST_F(Air, MultiJumpEntryTakesTheNextStateAndItsLift) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_JumpAerialF1");
  constexpr u32 kEnter = 0x800D74A4, kRun = 0x800D7268, kBlock = 0x80710000;
  stand_in(kRun, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  stand_in(kJumpStart);
  // With the step replaced the count keeps its starting value of 6, where a real first step would
  // leave 5.
  stand_in(kBodyTurn);
  plant(kEnter, {kRun, kRun, kJumpStart, kBodyTurn});
  f.set_u32(kFighter + 0x2D0, kBlock);
  f.set_u32(kBlock, 6);
  f.set_f32(kBlock + 4, 0.5f);
  f.set_f32(kBlock + 8, 2.0f);
  for (u32 i = 0; i < 5; ++i) f.set_f32(kBlock + 0x14 + 4 * i, 10.0f + f32(i));
  f.set_u32(kBlock + 0x2C, 400);
  f.set_u32(kBlock + 0x30, 360);
  f.set_u8(kFighter + 0x1968, 2);
  set_field(0x620, -0.75f);
  set_field(0x2C, 1.0f);
  f.set_u32(kFighter + 0x2200, 9);
  run(kEnter);
  EXPECT_EQ(word(0x2200), 0u);
  const auto start = f.calls_to(kJumpStart).back();
  EXPECT_EQ(start.arg(3), kGObj);
  // With an answer of 1 from the run function the base is the 360 at +0x30: 360 + 2 - 1 = 361. The
  // 400 at +0x2C would give 401.
  EXPECT_EQ(start.arg(4), 361u);  // s0 + n - 1
  // The tap flag is 0, so the common start leaves the tap counter alone.
  EXPECT_EQ(start.arg(6), 0u);
  EXPECT_EQ(start.arg(5), start.sp + 32);
  EXPECT_EQ(single(start.sp + 32), -1.5f);
  EXPECT_EQ(single(start.sp + 36), 11.0f);  // the lift of jump 2
  EXPECT_EQ(single(start.sp + 40), 0.0f);
  EXPECT_EQ(word(0x2340), 6u);  // pointing backwards past the block's threshold
  const auto turn = f.calls_to(kBodyTurn).back();
  EXPECT_EQ(turn.arg(3), kFighter);
  EXPECT_EQ(turn.arg(4), 6u);
  EXPECT_EQ(f.calls_to(kRun).size(), 2u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x800D74A4u, 0x800D7268u), (std::vector<u32>{4, 8}));
}

}  // namespace
}  // namespace korv::game::ft_movement_test
