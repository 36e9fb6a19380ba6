// The looping creature in lockstep against guest code written from its
// steps, in both floating-point modes: set-up, the eight state entries, the
// loop counters of the grounded and airborne animations, the effect and
// sound timers, gravity with its clamp, the hop-start test over vertical
// speeds (signed zeros and NaNs), and the small callbacks. Stand-ins log
// their arguments, CR bit 6 and return addresses; the joint-motion and
// motion-step stand-ins change the speeds they own, so the order of the
// steps around them shows.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "item_creature_lockstep_bench.h"
#include "ppc/fp.h"

// Declared at global scope, outside the namespaces, and passed by the fixture below to its bench
// as the guest side of the comparison.
const korv::testing::GuestCode& guest_code_item_lissel_creature();

namespace korv::game::item_lissel_creature_lockstep_test {
namespace item_lissel_creature_lockstep_test {
namespace {

using item_creature_lockstep::CreatureBench;
using item_creature_lockstep::kAttrs;
using item_creature_lockstep::kCommonAttrs;
using item_creature_lockstep::kGObj;
using item_creature_lockstep::kItem;
using item_creature_lockstep::kJointTable;
using item_creature_lockstep::kOther;
namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kSpawned = 0x802D007C, kEvtUnk = 0x802D0118, kEnter1 = 0x802D0138, kEnter1Landed = 0x802D01A0;
constexpr u32 kAnim1 = 0x802D0204, kPhys1 = 0x802D02BC, kColl1 = 0x802D0390, kEnter2 = 0x802D03F8;
constexpr u32 kAnim2 = 0x802D0454, kPhys2 = 0x802D04F8, kColl2 = 0x802D05AC, kEnter3 = 0x802D05D8;
constexpr u32 kEnter3Landed = 0x802D062C, kAnim3 = 0x802D0690, kPhys3 = 0x802D06EC, kColl3 = 0x802D070C;
constexpr u32 kEnter4 = 0x802D0774, kEnter4Fell = 0x802D07C0, kAnim4 = 0x802D080C, kPhys4 = 0x802D0860;
constexpr u32 kColl4 = 0x802D08C4, kEnter0 = 0x802D08F0, kAnim0 = 0x802D0964, kPhys0 = 0x802D0988;
constexpr u32 kColl0 = 0x802D09A8;

enum : u32 { kAnimSlot = 1, kFallSlot, kGroundSlot, kRandiSlot, kLandSlot, kMotionSlot };

constexpr u32 kBone1 = 0x80A32000, kBone2 = 0x80A33000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// The words 0xD20 to 0xD30 are zeroed after the call is logged. A state entry that stored its
// callback words before this call would lose them, so a wrong order leaves different memory.
void state_change(rt::Cpu& c) {
  lk::stand_in<0x80268E5C, 3>(c);
  for (u32 o = 0xD20; o < 0xD34; o += 4) rt::write32(c, kItem + o, 0);
}
// The joint motion writes a new vertical speed.
void joint_motion(rt::Cpu& c) {
  // The new speed is whatever the test or the constructor put in kMotionSlot, so code that reads
  // 0xDDC before this call sees the test's value and code that reads it after sees this one.
  lk::stand_in<0x8027A160, 2>(c);
  rt::write32(c, kItem + 0xDDC, lk::answer_of(c, kMotionSlot));
}
// The motion step writes both velocities.
void motion_step(rt::Cpu& c) {
  lk::stand_in<0x8027A344, 1>(c);
  // Bit patterns just past 1.25 and -2.5. A vertical velocity stored before the motion step is
  // lost here, so the falling states have to write theirs afterwards.
  rt::write32(c, kItem + 0x40, 0x3FA00001);
  rt::write32(c, kItem + 0x44, 0xC0200003);
}

struct LisselLockstep : CreatureBench {
  LisselLockstep() : CreatureBench(guest_code_item_lissel_creature(), "vantor/it/kinds/itlissel") {
    stand_in(0x80268E5C, state_change, rk::none);
    stand_in(0x8026AE84, lk::stand_in<0x8026AE84, 4>, rk::none);
    stand_in(0x8026B894, lk::stand_in<0x8026B894, 2>, rk::none);
    stand_in(0x8026DA08, lk::stand_in<0x8026DA08, 1, kGroundSlot>, rk::r3);
    stand_in(0x8026E248, lk::stand_in<0x8026E248, 2>, rk::none);
    stand_in(0x80272C6C, lk::stand_in<0x80272C6C, 1, kAnimSlot>, rk::r3);
    stand_in(0x80273454, lk::stand_in<0x80273454, 1>, rk::none);
    stand_in(0x80273670, lk::stand_in<0x80273670, 2, 0, 1>, rk::none);
    stand_in(0x802762BC, lk::stand_in<0x802762BC, 1>, rk::none);
    stand_in(0x80279CDC, lk::stand_in<0x80279CDC, 1, 0, 1>, rk::none);
    stand_in(0x80279FF8, lk::stand_in<0x80279FF8, 1>, rk::r3);
    stand_in(0x8027A09C, lk::stand_in<0x8027A09C, 1, kFallSlot>, rk::r3);
    stand_in(0x8027A118, lk::stand_in<0x8027A118, 2, kLandSlot>, rk::r3);
    stand_in(0x8027A160, joint_motion, rk::none);
    stand_in(0x8027A344, motion_step, rk::none);
    stand_in(0x8027ADEC, lk::stand_in<0x8027ADEC, 3, 0, 1>, rk::none);
    stand_in(0x80380580, lk::stand_in<0x80380580, 1, kRandiSlot>, rk::r3);
    // Byte offsets 4 and 8 are entries 1 and 2 of a table of 32-bit pointers.
    word(kJointTable + 4, kBone1);
    word(kJointTable + 8, kBone2);
    put(kAttrs, 0.6875f);
    // The three counts differ from one another, so a set-up that swapped two of them would leave
    // different fields.
    word(kAttrs + 4, 3);
    word(kAttrs + 8, 4);
    word(kAttrs + 0xC, 2);
    put(kCommonAttrs + 0x10, 0.093f);
    put(kCommonAttrs + 0x14, 2.71f);
    // Negative on purpose: it differs in sign from the 1.25 that the loop test puts in the same
    // field.
    answer(kMotionSlot, std::bit_cast<u32>(-0.75f));
  }
};

// Runs the body once per floating-point mode and leaves console semantics set for the tests that
// follow. An ASSERT inside the body returns from the lambda only, so the reset is still reached.
template <typename Body>
void both_modes(Body body) {
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    SCOPED_TRACE(mode == ppc::kConsoleSemantics ? "console floating point" : "host floating point");
    body();
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST_F(LisselLockstep, SetUpEntriesAndSmallCallbacks) {
  // Two different fills separate a field that the set-up really stores from one that it skips and
  // that merely kept its old bits.
  for (const u32 junk : {0xFFFFFFFFu, 0x3F800001u}) {
    for (const u32 o : {0x2Cu, 0xDACu, 0xE34u, 0xE38u, 0xE3Cu, 0xE40u, 0xE44u}) word(kItem + o, junk);
    check(fmt::format("spawned over {:#x}", junk), kSpawned);
  }
  for (const u32 fn : {kEnter0, kEnter1, kEnter1Landed, kEnter2, kEnter3, kEnter3Landed, kEnter4, kEnter4Fell}) {
    // Refilled for each entry, because some entries clear the fall speed and the state change
    // zeroes 0xD20.
    word(kItem + 0xE34, 0x40400000);
    word(kItem + 0xD20, 0x1234);
    check(fmt::format("entry {:#x}", fn), fn);
  }
  // Zero, one and the bare sign bit tell a test for nonzero from a test of the sign or of the low
  // bit.
  for (const u32 r : {0u, 1u, 0x80000000u}) {
    answer(kFallSlot, r);
    // Adding 7 keeps the two answers apart, so a callback that returned the wrong one would show.
    answer(kLandSlot, r + 7);
    check(fmt::format("anim0 {:#x}", r), kAnim0);
    check(fmt::format("phys0 {:#x}", r), kPhys0);
    check(fmt::format("coll0 {:#x}", r), kColl0);
  }
  check("coll2", kColl2);
  check("coll4", kColl4);
  check("phys3", kPhys3);
  check("event", kEvtUnk, kOther);
}

TEST_F(LisselLockstep, LoopCountersOfTheAnimations) {
  // The count is tried as a signed number: 0xFFFFFFFF is -1, and 0x80000000 is the lowest value,
  // whose decrement wraps to 0x7FFFFFFF.
  for (const u32 loops : {1u, 2u, 0u, 0xFFFFFFFFu, 0x80000000u, 5u})
    for (const u32 running : {0u, 1u}) {
      for (const u32 fn : {kAnim1, kAnim2, kAnim3, kAnim4}) {
        word(kItem + 0xE38, loops);
        put(kItem + 0xDDC, 1.25f);
        put(kItem + 0xE34, 3.5f);
        answer(kAnimSlot, running);
        check(fmt::format("anim {:#x} loops {:#x} running {}", fn, loops, running), fn);
      }
    }
}

TEST_F(LisselLockstep, EffectAndSoundTimers) {
  // A timer of 1 reaches zero in this one call, 2 stops at 1, and 0 steps past zero without
  // expiring.
  for (const u32 frames : {1u, 2u, 0u, 0x80000000u})
    for (const u32 effects : {1u, 2u, 0u})
      for (const u32 r : {0u, 1u, 0xFFFFFFFFu}) {
        for (const u32 fn : {kPhys1, kPhys2}) {
          word(kItem + 0xE3C, frames);
          word(kItem + 0xE40, effects);
          put(kItem + 0xE34, 1.0f);
          answer(kRandiSlot, r);
          check(fmt::format("phys {:#x} frames {:#x} effects {:#x} randi {:#x}", fn, frames, effects, r), fn);
        }
      }
}

TEST_F(LisselLockstep, GravityAndItsClamp) {
  both_modes([&] {
    struct Case {
      f32 fall, g, limit;
    };
    // 2.7 + 0.093 = 2.793 passes the limit, while 2.617 + 0.093 and 0.1 + 0.2 land at or beside
    // it, where rounding decides. -4.907 is above a limit of -6 and is clamped too. The rest try
    // NaN on either side, the sign of a zero sum, overflow to infinity and subnormals.
    const Case cases[] = {{1.0f, 0.093f, 2.71f},  {2.7f, 0.093f, 2.71f},    {2.617f, 0.093f, 2.71f},
                          {kNaN, 0.093f, 2.71f},  {1.0f, 0.093f, kNaN},     {-5.0f, 0.093f, -6.0f},
                          {0.0f, -0.0f, 2.71f},   {-0.0f, -0.0f, 2.71f},    {3e38f, 3e38f, kInf},
                          {1e-39f, 1e-39f, 1.0f}, {0.1f, 0.2f, 0.30000001f}};
    for (const Case& k : cases)
      for (const u32 fn : {kPhys2, kPhys4}) {
        put(kItem + 0xE34, k.fall);
        put(kCommonAttrs + 0x10, k.g);
        put(kCommonAttrs + 0x14, k.limit);
        // From 9 the effect timer cannot expire in one call, which keeps the effect out of the
        // gravity cases.
        word(kItem + 0xE3C, 9);
        check(fmt::format("gravity {:#x} fall {} g {} limit {}", fn, k.fall, k.g, k.limit), fn);
      }
  });
}

TEST_F(LisselLockstep, HopStartOverSpeeds) {
  both_modes([&] {
    // -1e-45f rounds to the negative subnormal nearest zero: it still counts as below zero unless
    // a mode flushes it, and then the sign test changes its answer.
    const f32 speeds[] = {-1.0f, 0.0f, -0.0f, 1.0f, kNaN, -1e-45f, kInf};
    for (const u32 ground : {0u, 1u})
      for (const f32 before : speeds)
        for (const f32 now : speeds)
          for (const u32 fn : {kColl1, kColl3}) {
            answer(kGroundSlot, ground);
            put(kItem + 0xE44, before);
            put(kItem + 0xDDC, now);
            check(fmt::format("coll {:#x} ground {} before {} now {}", fn, ground, before, now), fn);
          }
  });
}

}  // namespace
}  // namespace item_lissel_creature_lockstep_test
}  // namespace korv::game::item_lissel_creature_lockstep_test
