// The hammer states in lockstep against guest code written from their
// steps, in both floating-point modes: the state tests and what they hand
// the next state, the entry tail, the animation step's cycle test, the clock with its two
// state-test sites, the wait, walk, turn and landing entries, the turn's
// swing angle and joint marking, the knee-bend and landing counters and the
// drop's conditions with its zero vector.
#include "ft_transform_lockstep_bench.h"

namespace korv::game::transform_lockstep {
namespace {

// These are guest addresses used as entry points for the checks. Some of the functions also call
// each other: the turn's animation, for instance, runs kAnimStep and ends in kWaitEnter.
constexpr u32 kEntryTail = 0x800C4E94, kStartEnter = 0x800C52F4, kWaitEnter = 0x800C4ED8, kAnimStep = 0x800C4F64,
              kWaitAnim = 0x800C4FEC, kClock = 0x800C511C, kInHammerState = 0x800C53E4, kStartFrame = 0x800C548C,
              kFlags = 0x800C54C4, kWalkEnter = 0x800C5614, kTurnEnter = 0x800C57B4, kTurnAnim = 0x800C5848,
              kKneeBendAnim = 0x800C5C10, kDrop = 0x800C5DDC, kFallIasa = 0x800C5E94, kLandingEnter = 0x800C5F88,
              kLandingAnim = 0x800C6020;
// kParts holds records of 16 bytes with a joint pointer at +4, and the joints lie 0x100 bytes
// apart from kJoint.
constexpr u32 kParts = 0x80A60000, kJoint = 0x80A70000;
enum Slot : u32 { colour_slot, knockback_slot, bone_slot, head_slot };

// These callees are replaced during a check. Four of them hand back a slot's value, in r3 or f1 as
// the return kind says, and the others give no result. The entry points tested here, such as
// 0x800C53E4 and 0x800C4F64, have no entry in the list, so a state test inside the clock follows
// the real state word.
std::vector<StandIn> hammer_stand_ins() {
  using rt::return_kind::none;
  return {
      {0x8007AFF8, does_nothing, none},
      {0x800892A0, does_nothing, none},
      {0x80089824, does_nothing, none},
      {0x8027B070, does_nothing, none},
      {0x800C5A98, does_nothing, none},
      {0x8026ABD8, does_nothing, none},
      {0x800CC730, does_nothing, none},
      {0x800C544C, does_nothing, none},
      {0x8003FDF4, does_nothing, none},
      {0x800693AC, does_nothing, none},
      {0x800C5408, does_nothing, none},
      {0x800C5588, does_nothing, none},
      {0x8007EBAC, does_nothing, none},
      {0x80293E34, does_nothing, none},
      {0x8007ECD4, does_nothing, none},
      {0x8026A8EC, does_nothing, none},
      {0x80088110, does_nothing, none},
      {0x800C0694, answer_r3<colour_slot>, rt::return_kind::r3},
      {0x8007D92C, does_nothing, none},
      {0x800C0200, does_nothing, none},
      {0x800CF594, answer_f1<knockback_slot>, rt::return_kind::f1},
      {0x8006EBA4, does_nothing, none},
      {0x800C9840, does_nothing, none},
      {0x8007500C, answer_r3<bone_slot>, rt::return_kind::r3},
      {0x80075AF0, does_nothing, none},
      {0x80388220, does_nothing, none},
      {0x803732E8, does_nothing, none},
      {0x800D5AEC, does_nothing, none},
      {0x80293DCC, answer_r3<head_slot>, rt::return_kind::r3},
      {0x800403C0, does_nothing, none},
      {0x800880AC, does_nothing, none},
      {0x800C5D34, does_nothing, none},
  };
}

struct HammerBench : Bench {
  explicit HammerBench(u8 mode) : Bench(mode, guest_code_ft_hammer_steps(), hammer_stand_ins()) {
    // Values such as 1.3000001 fill the low bits of the fraction, so a product that is rounded
    // differently on one side shows up in its last bits.
    rt::write32(cpu(), 0x804D8D58, bits(1.3000001f));
    rt::write32(cpu(), 0x804D8D5C, bits(0.70000005f));
    // The word at 0x804D6524 is a pointer, and the float is read at +0xC of the block it points
    // to. Both have to be in place.
    rt::write32(cpu(), 0x804D6524, 0x80A90000);
    rt::write32(cpu(), 0x80A90000 + 0xC, bits(2.3333333f));
    answer(knockback_slot, 0.8125001f);
    word(0x5E8, kParts);
    // Part 2, for example, has its pointer at 0x80A60024, which leads to the joint at 0x80A70200.
    // Four records cover the bones 0 and 2 that the turn test answers with.
    for (u32 i = 0; i < 4; ++i) rt::write32(cpu(), kParts + 16 * i + 4, kJoint + 0x100 * i);
    // These are defaults. The bench is kept through a test's loops, so a field that a test does
    // not set again keeps its last value.
    fighter(0x894, 12.375001f);
    fighter(0x89C, 0.55f);
    fighter(0x38, 1.25f);
    fighter(0xEC, -3.1f);
    fighter(0x148, 4.3f);
    byte(0xC, 2);
    byte(0x221F, 0x08);
  }
};

using HammerLockstep = FpModes;

// The two ends of the range 307 to 313 with their outer neighbours, and two words that are
// negative when read as signed.
const u32 kStates[] = {0, 92, 306, 307, 309, 313, 314, 0x80000000, 0xFFFFFFFF};

TEST_P(HammerLockstep, StateTestsFlagsAndStartFrame) {
  HammerBench b(GetParam());
  for (const u32 state : kStates) {
    // Negative zero and NaN show whether the frame comes back in f1 with its sign and its NaN kept
    // the same on both sides.
    for (const f32 frame : {12.375001f, -0.0f, kNaN}) {
      const std::string what = fmt::format("state {:#x} frame {}", state, frame);
      SCOPED_TRACE(what);
      b.word(0x10, state);
      b.fighter(0x894, frame);
      // These three take the fighter record as their argument, so it is passed explicitly; most
      // other checks leave the list out.
      b.check(what, kInHammerState, {kFighter});
      b.check(what, kFlags, {kFighter});
      b.check(what, kStartFrame, {kFighter});
    }
  }
}

TEST_P(HammerLockstep, AnimationStepAtTheCycleStart) {
  struct Case {
    u32 off;
    f32 frame, rate;
  };
  // Beyond the plain cases, 1.0e-40 and 1.0e-39 are subnormal singles: if both were flushed to
  // zero, frame < rate would turn false. Likewise -1.0e-40 is below zero, but flushed it would be
  // a zero and count as a cycle start. An infinite rate lets any finite frame from zero up pass.
  const Case cases[] = {{1, 0.0f, 1.0f}, {0, 0.0f, 1.0f},         {0, -0.0f, 0.5f},  {0, 0.49999997f, 0.5f},
                        {0, 0.5f, 0.5f}, {0, 7.0f, 1.0f},         {0, -0.25f, 1.0f}, {0, kNaN, 1.0f},
                        {0, 0.0f, kNaN}, {0, 1.0e-40f, 1.0e-39f}, {0, 3.0f, kInf},   {0, -1.0e-40f, 1.0f}};
  HammerBench b(GetParam());
  for (const Case& k : cases) {
    const std::string what = fmt::format("off {} frame {} rate {}", k.off, k.frame, k.rate);
    SCOPED_TRACE(what);
    b.word(0x2338, k.off);
    b.fighter(0x894, k.frame);
    b.fighter(0x89C, k.rate);
    b.check(what, kAnimStep);
    b.check(what, kWaitAnim);
  }
}

TEST_P(HammerLockstep, ClockOverStatesCountersAndColour) {
  struct Case {
    u32 time, head, window, colour;
  };
  // The rows bring the time to 0, the head to 0, or both at once, with colour 106 and others.
  // Words with the top bit set show whether both sides read the counters with the same sign.
  const Case cases[] = {{5, 3, 4, 0},         {5, 1, 0, 0},   {1, 0, 0xFFFFFFFF, 106},
                        {1, 1, 1, 105},       {0, 0, 0, 106}, {0x80000000, 0x80000000, 0x80000000, 106},
                        {2, 0xFFFFFFFF, 9, 0}};
  HammerBench b(GetParam());
  // 92 stops the clock before it counts, 14 and 314 are outside the hammer states, and 307, 311
  // and 313 are inside.
  for (const u32 state : {92u, 14u, 307u, 311u, 313u, 314u}) {
    for (const Case& k : cases) {
      const std::string what = fmt::format("state {} time {:#x} head {:#x} colour {}", state, k.time, k.head, k.colour);
      SCOPED_TRACE(what);
      b.word(0x10, state);
      // The clock counts these words down in place, so they are written again before each check.
      b.word(0x2330, k.time);
      b.word(0x2334, k.head);
      b.word(0x2338, 0x77);
      b.word(0x233C, k.window);
      b.answer(colour_slot, k.colour);
      b.check(what, kClock);
    }
  }
}

TEST_P(HammerLockstep, EntriesWaitWalkTurnAndLanding) {
  HammerBench b(GetParam());
  for (const u32 state : {92u, 309u, 313u}) {
    for (const f32 scale : {1.0f, 1.25f, 0.99999994f, kNaN, -0.0f}) {
      // The lengths are integers. 0xFFFFFFF5 is -11 when signed. 0x01000001 is 16777217, one more
      // than a single can hold exactly at that size, so turning it into a single has to round.
      for (const u32 length : {0u, 10u, 0xFFFFFFF5u, 0x7FFFFFFFu, 0x80000000u, 0x01000001u}) {
        const std::string what = fmt::format("state {} scale {} length {:#x}", state, scale, length);
        SCOPED_TRACE(what);
        b.word(0x10, state);
        b.fighter(0x38, scale);
        b.common_word(0x6B0, length);
        b.common_word(0x6B4, length);
        b.check(what, kWaitEnter);
        // The state is written again before each entry, so that each one starts from the same
        // state whatever the last one stored.
        b.word(0x10, state);
        b.check(what, kWalkEnter);
        b.word(0x10, state);
        b.check(what, kTurnEnter);
        b.word(0x10, state);
        b.check(what, kLandingEnter);
        b.check(what, kEntryTail, {kFighter});
      }
    }
  }
}

TEST_P(HammerLockstep, StartByHeadCountPlaceAndState) {
  HammerBench b(GetParam());
  for (const u32 head : {0u, 1u, 0x1F4u, 0xFFFFFFFFu}) {
    for (const u32 air : {0u, 1u}) {
      for (const u32 state : {92u, 309u}) {
        for (const u8 slot_bits : {u8(0x08), u8(0xF7)}) {
          const std::string what = fmt::format("head {:#x} air {} state {} bits {:#x}", head, air, state, slot_bits);
          SCOPED_TRACE(what);
          b.answer(head_slot, head);
          b.common_word(0x6AC, 0x4D3);
          // The start clears this word and the window, so both get a nonzero value again for each
          // combination.
          b.word(0x2338, 0x55);
          b.word(0x233C, 0x66);
          b.word(0xE0, air);
          b.word(0x10, state);
          b.byte(0x221F, slot_bits);
          b.check(what, kStartEnter);
        }
      }
    }
  }
}

TEST_P(HammerLockstep, TurnSwingAngleMarkingAndFlip) {
  struct Case {
    f32 counter;
    u32 length;
    u8 no_swing;
    u32 joint_flags;
  };
  // With counter 6 and length 10 the counter drops to 5 and the angle is pi * (10 - 5) / 10, a
  // quarter turn. A counter of 1 reaches 0 and ends the turn, 0.5 steps past it, and length 0
  // divides by zero. 0x02 turns the swing off, while 0xFD sets the other seven bits. The flag
  // words vary at counter 6, where the swing takes place and the joint may be marked.
  const Case cases[] = {
      {0.0f, 10, 0, 0},          {-0.0f, 10, 0, 0},       {6.0f, 10, 0, 0},
      {1.0f, 10, 0, 0},          {0.5f, 10, 0, 0},        {kNaN, 10, 0, 0},
      {1.0f, 10, 0x02, 0x20000}, {6.0f, 10, 0xFD, 0},     {6.0f, 10, 0, 0x2000000},
      {6.0f, 10, 0, 0x40},       {6.0f, 10, 0, 0x800040}, {6.0f, 10, 0, 0x800000},
      {6.0f, 10, 0, 0x20000},    {3.3f, 7, 0, 0},         {2.0f, 0, 0, 0},
      {5.5f, 0xFFFFFFFD, 0, 0},  {1.0e-40f, 3, 0, 0},     {0x1.0p24f, 0x7FFFFFFF, 0, 0},
  };
  for (const u32 bone : {0u, 2u}) {
    HammerBench b(GetParam());
    b.answer(bone_slot, bone);
    for (const Case& k : cases) {
      // Both signs are tried, since the end of the turn negates the facing.
      for (const f32 facing : {1.0f, -1.0f}) {
        const std::string what = fmt::format("bone {} counter {} length {:#x} bits {:#x} flags {:#x} facing {}", bone,
                                             k.counter, k.length, k.no_swing, k.joint_flags, facing);
        SCOPED_TRACE(what);
        b.fighter(0x2350, k.counter);
        b.common_word(0x6B0, k.length);
        b.byte(0x2222, k.no_swing);
        b.fighter(0x2C, facing);
        // The flags go into the joint that the answered bone selects, so bone 2 has them at
        // 0x80A70214.
        rt::write32(b.cpu(), kJoint + 0x100 * bone + 0x14, k.joint_flags);
        b.check(what, kTurnAnim);
      }
    }
  }
}

TEST_P(HammerLockstep, KneeBendAndLandingCounters) {
  HammerBench b(GetParam());
  // 0.5 passes zero without landing on it, minus infinity stays as it is when 1 is taken off, and
  // 2^24 less 1 is still exact in a single.
  for (const f32 counter : {3.0f, 0.5f, 0.0f, -0.0f, -2.5f, kNaN, 1.0e-40f, -kInf, 0x1.0p24f}) {
    const std::string what = fmt::format("counter {}", counter);
    SCOPED_TRACE(what);
    b.fighter(0x2348, counter);
    b.check(what, kKneeBendAnim);
    b.fighter(0x2344, counter);
    b.check(what, kLandingAnim);
  }
}

TEST_P(HammerLockstep, DropConditionsAndZeroVector) {
  struct Case {
    u32 window, pressed, held;
    u8 count;
    u32 least;
  };
  // The first row meets each condition, with the count equal to the least. Later rows break the
  // window, the press, the hold or the count. A count of 200 would be -56 as a signed byte, and a
  // least of 0xFFFFFFFF is either -1 or the largest word, so these rows expose a difference in
  // sign handling.
  const Case cases[] = {
      {5, 0x100, 0x80000000, 4, 4},       {0, 0x100, 0x80000000, 9, 4},       {0xFFFFFFFF, 0x100, 0x80000000, 9, 4},
      {5, 0x200, 0x80000000, 9, 4},       {5, 0x100, 0x7FFFFFFF, 9, 4},       {5, 0xFFFFFFFF, 0xFFFFFFFF, 3, 4},
      {5, 0x100, 0x80000000, 200, 4},     {5, 0x100, 0x80000000, 0xFF, 0x80}, {5, 0x100, 0x80000000, 0, 0xFFFFFFFF},
      {5, 0x100, 0x80000000, 0x80, 0x81},
  };
  HammerBench b(GetParam());
  for (const Case& k : cases) {
    for (const u8 slot_bits : {u8(0x08), u8(0xF7)}) {
      const std::string what = fmt::format("window {:#x} pressed {:#x} held {:#x} count {} least {:#x} bits {:#x}",
                                           k.window, k.pressed, k.held, k.count, k.least, slot_bits);
      SCOPED_TRACE(what);
      b.word(0x233C, k.window);
      b.word(0x668, k.pressed);
      b.word(0x65C, k.held);
      b.byte(0x683, k.count);
      b.common_word(0x1C, k.least);
      b.byte(0x221F, slot_bits);
      b.check(what, kDrop);
      // The fall's function is checked on the inputs just used for the drop itself, so both are
      // covered for each row.
      b.check(what, kFallIasa);
    }
  }
}

// Each test above runs once with the console's floating-point semantics and once with the host's.
INSTANTIATE_TEST_SUITE_P(BothModes, HammerLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::transform_lockstep
