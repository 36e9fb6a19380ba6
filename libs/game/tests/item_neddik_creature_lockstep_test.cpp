// The hovering creature and its projectile in lockstep against guest code
// written from their steps, in both floating-point modes: the set-up's draws
// and conversions, the hover's approach with its inline square root and the
// turn toward the target (the joint's flag bits), the approach over steps,
// limits, signed zeros and NaNs, the volley's counts and recoil, the firing
// descriptor and its sound, the appearance, and the projectile's turn and
// life. Stand-ins log their arguments, CR bit 6 and return addresses.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "item_creature_lockstep_bench.h"
#include "ppc/fp.h"

const korv::testing::GuestCode& guest_code_item_neddik_creature();

namespace korv::game::item_neddik_creature_lockstep_test {
namespace item_neddik_creature_lockstep_test {
namespace {

using item_creature_lockstep::CreatureBench;
using item_creature_lockstep::kAttrs;
using item_creature_lockstep::kCopies;
using item_creature_lockstep::kGObj;
using item_creature_lockstep::kItem;
using item_creature_lockstep::kOther;
using item_creature_lockstep::kOwner;
using item_creature_lockstep::kRoot;
namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

// Guest entry addresses, handed to check to choose the routine that runs.
constexpr u32 kSpawned = 0x802D42C4, kEvtUnk = 0x802D43B0, kTarget = 0x802D43EC, kHoverTime = 0x802D4494;
constexpr u32 kShots = 0x802D4510, kAnim0 = 0x802D4564, kPhys0 = 0x802D472C, kApproach = 0x802D48B0;
constexpr u32 kEnter1 = 0x802D4990, kAnim1 = 0x802D49E8, kPhys1 = 0x802D4B14, kEnter2 = 0x802D4B54;
constexpr u32 kAnim2 = 0x802D4BB8, kPhys2 = 0x802D4BDC, kColl2 = 0x802D4C4C, kFire = 0x802D4C74;
constexpr u32 kShotSpawned = 0x802D4DE0, kShotHit = 0x802D4EF4, kShotBounce = 0x802D4F08;
constexpr u32 kShotReflect = 0x802D4F28, kShotEvtUnk = 0x802D4F58, kShotEnter = 0x802D4F78, kShotAnim = 0x802D4FFC;
// These three lists hold routines that AppearanceAndStateEntries runs with nothing but a label and
// the address, so one loop serves each list.
constexpr u32 kNothing[] = {0x802D43AC, 0x802D4B50, 0x802D5044};
constexpr u32 kZero[] = {0x802D48A8, 0x802D4B48, 0x802D5048};
constexpr u32 kOne[] = {0x802D4F48, 0x802D4F50};

// Answer slots.
enum : u32 { kAnimSlot = 1, kFallSlot, kCreateSlot, kLowestSlot, kRandiSlot, kRandfSlot, kBounceSlot, kReflectSlot };

constexpr u32 kFighter = 0x80A60000;
constexpr u32 kFighterPos = 0x80A61000;  // what ftLib_GetPos writes
constexpr u32 kMiddle = 0x80A62000;      // what it_8026BB88 writes
// The copies must not overlap: the descriptor reaches to byte 0x44, the sound takes four words
// from 0x100 and the effect one word at 0x200.
constexpr u32 kDescCopy = kCopies, kSoundStack = kCopies + 0x100, kEffectScale = kCopies + 0x200;
// Passed to the approach in place of the item object, so that its memory operand is a lone word.
constexpr u32 kState = 0x80A63000;  // a state word of the approach

// Ordered comparisons with a NaN are false, so a NaN input tells "not below" apart from "at or
// above" in a branch.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Clears the five words 0xD20 to 0xD30 after the call is logged. What a routine stores there
// before the change is lost, and what it stores afterwards stays, so the order of its steps shows.
void state_change(rt::Cpu& c) {
  lk::stand_in<0x80268E5C, 3>(c);
  for (u32 o = 0xD20; o < 0xD34; o += 4) rt::write32(c, kItem + o, 0);  // as the item core's change
}
void get_pos(rt::Cpu& c) {
  const u32 to = c.regs.gpr[4];
  lk::stand_in<0x80086644, 2>(c);
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, to + i, rt::read32(c, kFighterPos + i));
}
// Works like get_pos but from kMiddle, whose z of -0.0 reaches the caller with its sign.
void middle(rt::Cpu& c) {
  const u32 to = c.regs.gpr[4];
  lk::stand_in<0x8026BB88, 2>(c);
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, to + i, rt::read32(c, kMiddle + i));
}
f32 at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
// Writes a - b by component, rounded to single. Each component is read before it is written, so
// the output may be the same vector as either input.
void diff(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], out = c.regs.gpr[5];
  lk::stand_in<0x8000D4F8, 3>(c);
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, out + i, std::bit_cast<u32>(at(c, a + i) - at(c, b + i)));
}
// Scales the vector in place. 0.0625 is a power of two, so ordinary values stay exact: 1.5 becomes
// 0.09375.
void normalize(rt::Cpu& c) {
  const u32 v = c.regs.gpr[3];
  lk::stand_in<0x8000D2EC, 1>(c);
  // Not a unit vector on purpose: the scaling after it shows.
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, v + i, std::bit_cast<u32>(at(c, v + i) * 0.0625f));
}
// Returns the slot's value in both halves of f1 and then moves the slot on: 1.0 is followed by
// 0.625 and then 0.4375. A start of 0.25 maps to itself, so it would not tell two draws apart.
void randf(rt::Cpu& c) {
  lk::stand_in<0x80380528, 0>(c);
  const f32 r = std::bit_cast<f32>(lk::answer_of(c, kRandfSlot));
  c.regs.fpr[1] = {r, r};
  // The next draw differs.
  lk::set_answer(c, kRandfSlot, std::bit_cast<u32>(r * 0.5f + 0.125f));
}
// Copies the descriptor behind r3 before the call is logged. The words at 0x0C and 0x10 are left
// out, so whatever the caller has there does not reach the copy.
void create(rt::Cpu& c) {
  const u32 d = c.regs.gpr[3];
  for (u32 i = 0; i < 0x44; i += 4)
    if (i != 0x0C && i != 0x10 && i != 0x3C) rt::write32(c, kDescCopy + i, rt::read32(c, d + i));
  // Just the upper halfword of this word is kept, so the two bytes after it do not reach the copy.
  rt::write16(c, kDescCopy + 0x3C, rt::read16(c, d + 0x3C));
  // One flag bit counts here; the mask drops the other seven bits of the byte.
  rt::write8(c, kDescCopy + 0x44, rt::read8(c, d + 0x44) & 0x80);
  lk::stand_in<0x80268B18, 1, kCreateSlot>(c);
}
// r6 is a pointer, so logging the register alone would not show the scale it points to.
void effect(rt::Cpu& c) {
  rt::write32(c, kEffectScale, rt::read32(c, c.regs.gpr[6]));  // the one f32 it reads
  lk::stand_in<0x8005FDDC, 4>(c);
}
void sound(rt::Cpu& c) {
  rt::write32(c, kSoundStack, rt::read32(c, c.regs.gpr[1] + 8));
  rt::write32(c, kSoundStack + 4, rt::read32(c, c.regs.gpr[1] + 12));
  rt::write32(c, kSoundStack + 8, c.regs.gpr[9]);
  rt::write32(c, kSoundStack + 12, c.regs.gpr[10]);
  lk::stand_in<0x800263E8, 6, 0, 1>(c);
}

struct NeddikLockstep : CreatureBench {
  NeddikLockstep() : CreatureBench(guest_code_item_neddik_creature(), "vantor/it/kinds/itneddik") {
    stand_in(0x8000D2EC, normalize, rk::f1);
    stand_in(0x8000D4F8, diff, rk::none);
    stand_in(0x800263E8, sound, rk::r3);
    stand_in(0x8005FDDC, effect, rt::return_kind::r3);
    stand_in(0x80086198, lk::stand_in<0x80086198, 1, kLowestSlot>, rk::r3);
    stand_in(0x80086644, get_pos, rk::none);
    stand_in(0x80268B18, create, rk::r3);
    stand_in(0x80268E5C, state_change, rk::none);
    stand_in(0x8026AE84, lk::stand_in<0x8026AE84, 4>, rk::none);
    stand_in(0x8026B3A8, lk::stand_in<0x8026B3A8, 1>, rk::none);
    stand_in(0x8026B894, lk::stand_in<0x8026B894, 2>, rk::none);
    stand_in(0x8026BB88, middle, rk::none);
    stand_in(0x80272C6C, lk::stand_in<0x80272C6C, 1, kAnimSlot>, rk::r3);
    stand_in(0x80273454, lk::stand_in<0x80273454, 1>, rk::none);
    stand_in(0x80274740, lk::stand_in<0x80274740, 1>, rk::none);
    stand_in(0x80275158, lk::stand_in<0x80275158, 1, 0, 1>, rk::none);
    stand_in(0x802762BC, lk::stand_in<0x802762BC, 1>, rk::none);
    stand_in(0x80279C48, lk::stand_in<0x80279C48, 1>, rk::none);
    stand_in(0x80279CDC, lk::stand_in<0x80279CDC, 1, 0, 1>, rk::none);
    stand_in(0x80279FF8, lk::stand_in<0x80279FF8, 1>, rk::r3);
    stand_in(0x8027A09C, lk::stand_in<0x8027A09C, 1, kFallSlot>, rk::r3);
    stand_in(0x8027A118, lk::stand_in<0x8027A118, 2, kCreateSlot>, rk::r3);
    stand_in(0x8027AE34, lk::stand_in<0x8027AE34, 1, kReflectSlot>, rk::r3);
    stand_in(0x8027AF50, lk::stand_in<0x8027AF50, 1, kBounceSlot>, rk::r3);
    stand_in(0x80380528, randf, rk::f1);
    stand_in(0x80380580, lk::stand_in<0x80380580, 1, kRandiSlot>, rk::r3);
    stand_in(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    stand_in(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    word(kRoot + 0x14, 0);
    put(kRoot + 0x20, 7.25f);
    put(kItem + 0x2C, 1.0f);
    // The creature stands at (10, 20) and the fighter at (40, 8), so the x and y differences have
    // opposite signs.
    set_vec(kItem + 0x4C, 10.0f, 20.0f, 0.5f);
    set_vec(kFighterPos, 40.0f, 8.0f, 3.0f);
    set_vec(kMiddle, 11.5f, 21.5f, -0.0f);
    // Attributes with bits in their low mantissa, so a dropped rounding shows.
    const f32 attrs[] = {0.8125f, 35.3f, 12.1f,  9.7f, 2.3f, 95.6f, 60.2f, 0.33f, 2.71f, 3.14f, 0.21f, 1.93f,
                         2.77f,   0.17f, 150.0f, 0.0f, 0.0f, 0.0f,  4.13f, 0.37f, 7.77f, 5.55f, 3.33f};
    // Entry i lands at byte 4 * i, so 95.6 (entry 5) is at 0x14 and 60.2 (entry 6) at 0x18.
    // Entries 15 to 17 merely hold the place of the integers at 0x3C, 0x40 and 0x44, so this loop
    // has to come before the three word calls.
    for (u32 i = 0; i < std::size(attrs); ++i) put(kAttrs + 4 * i, attrs[i]);
    word(kAttrs + 0x3C, 7);
    word(kAttrs + 0x40, 6);
    word(kAttrs + 0x44, 2);
  }
  void set_vec(u32 a, f32 x, f32 y, f32 z) {
    put(a, x);
    put(a + 4, y);
    put(a + 8, z);
  }
};

// Each case runs first in the console's floating-point mode, then in the
// host's.
template <typename Body>
void both_modes(Body body) {
  // The body runs twice on the same fixture, and the second pass starts from the words the first
  // one set. A body must therefore rewrite whatever its cases depend on.
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    SCOPED_TRACE(mode == ppc::kConsoleSemantics ? "console floating point" : "host floating point");
    body();
  }
  // Puts the console mode back, so a test that does not use both_modes is not left in the host's
  // mode.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST_F(NeddikLockstep, SetUpOverDrawsRangesAndCounts) {
  both_modes([&] {
    struct Range {
      f32 hi, lo;
    };
    // 60.7 and 60.2 differ but both truncate to 60. 3e9 and -3e9 lie outside the s32 range, where
    // the PowerPC conversion saturates and a plain C++ cast is undefined.
    const Range hover_times[] = {{95.6f, 60.2f}, {60.2f, 60.2f}, {60.7f, 60.2f}, {kNaN, 1.0f},
                                 {3e9f, -1.0f},  {-3e9f, 2.0f},  {-0.5f, 0.0f}};
    const u32 lowest[] = {kFighter, 0};
    const u32 owners[] = {kOwner, 0};
    const u32 randi[] = {0, 1, 0x80000000u};
    const u32 shots[] = {7, 0, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u};
    for (const Range& h : hover_times)
      for (const u32 who : lowest)
        for (const u32 owner : owners)
          for (const u32 r : randi) {
            put(kAttrs + 0x14, h.hi);
            put(kAttrs + 0x18, h.lo);
            answer(kLowestSlot, who);
            word(kItem + 0x518, owner);
            answer(kRandiSlot, r);
            answer(kRandfSlot, std::bit_cast<u32>(0.7310585f));
            // The draws 0, 1 and 0x80000000 pick entries 0, 1 and 3 (2147483648 % 5 is 3). The
            // other two values get their turn in the loop over shots below.
            word(kAttrs + 0x3C, shots[r % 5]);
            // Starts the flag byte with all bits set or just the top one, so a write that disturbs
            // neighbouring bits shows.
            rt::write8(bench.cpu(), kItem + 0xDBC, r == 1 ? 0xFF : 0x80);
            check(fmt::format("spawned hover {}..{} lowest {:#x} owner {:#x} randi {:#x}", h.lo, h.hi, who, owner, r),
                  kSpawned);
          }
    // The loops above end with owner 0, so the owner is put back for the checks that follow.
    word(kItem + 0x518, kOwner);
    for (const u32 s : shots) {
      word(kAttrs + 0x3C, s);
      check(fmt::format("spawned shot timer {:#x}", s), kSpawned);
    }
    // An ordinary range, an empty one, and one whose width wraps: 0x80000000 - 1 is 0x7FFFFFFF,
    // which turns a negative s32 into a positive one.
    for (const auto& [hi, lo] : {std::pair{6u, 2u}, std::pair{2u, 2u}, std::pair{0x80000000u, 1u}}) {
      word(kAttrs + 0x40, hi);
      word(kAttrs + 0x44, lo);
      check(fmt::format("shots {:#x}..{:#x}", lo, hi), kShots);
    }
    // A drawn 0.0 turned by -1.0 is -0.0; a NaN range stays NaN.
    for (const f32 r : {0.0f, 1.0f, kNaN, 0.99999994f}) {
      // 0.99999994 is the largest single below 1.0.
      answer(kRandfSlot, std::bit_cast<u32>(r));
      put(kAttrs + 0x08, 0.0f);
      put(kAttrs + 0x04, r == 1.0f ? 0.0f : 35.3f);
      for (const u32 turn : {0u, 2u}) {
        answer(kRandiSlot, turn);
        check(fmt::format("offset draw {} turn {}", r, turn), kTarget);
      }
    }
    // The hover range words 0x14 and 0x18 still hold -0.5 and 0.0 here, from the last entry of
    // hover_times.
    for (const u32 r : {0u, 5u, 0xFFFFFFFFu, 0x7FFFFFFFu}) {
      answer(kRandiSlot, r);
      check(fmt::format("hover time draw {:#x}", r), kHoverTime);
    }
  });
}

TEST_F(NeddikLockstep, EventForgetsAndAsksToLeave) {
  for (const u32 r4 : {kOther, 0u, kFighter}) {
    // The target starts nonzero and the leave word zero, so that clearing the one and setting the
    // other both leave a trace.
    word(kItem + 0xE64, kFighter);
    word(kItem + 0xDAC, 0);
    check(fmt::format("event r4 {:#x}", r4), kEvtUnk, r4);
  }
}

TEST_F(NeddikLockstep, HoverEndsWithTheTurn) {
  both_modes([&] {
    const f32 timers[] = {0.5f, 1.0f, 0.0f, -0.0f, 2.0f, kNaN, -kInf, 1e-45f};
    // The fighter is at x 40, so the creature stands on one side of it, level with it, on the
    // other side, and nowhere comparable for NaN.
    const f32 xs[] = {39.0f, 40.0f, 41.0f, kNaN};
    const u32 flags[] = {0, 0x40, 0x00800040, 0x02800000, 0x00020000, 0x02000040};
    for (const u32 leave : {0u, 1u, 0x80000000u})
      for (const u32 running : {0u, 1u}) {
        word(kItem + 0xDAC, leave);
        answer(kAnimSlot, running);
        put(kItem + 0xE58, 0.5f);
        word(kItem + 0xE64, kFighter);
        check(fmt::format("anim0 leave {:#x} running {}", leave, running), kAnim0);
      }
    // The loop above ends with a nonzero leave word, which would otherwise carry into the timer
    // cases.
    word(kItem + 0xDAC, 0);
    for (const f32 t : timers)
      for (const f32 x : xs)
        for (const u32 target : {kFighter, 0u}) {
          answer(kAnimSlot, 1);
          put(kItem + 0xE58, t);
          put(kItem + 0x4C, x);
          // A facing of 0.0 is neither direction, so a store of 1.0 or -1.0 shows whichever way
          // the turn goes.
          put(kItem + 0x2C, 0.0f);
          word(kItem + 0xE64, target);
          // state_change clears this word, so a nonzero start shows whether the change ran.
          word(kItem + 0xD20, 0x1234);
          check(fmt::format("anim0 timer {} x {} target {:#x}", t, x, target), kAnim0);
        }
    for (const u32 fl : flags) {
      word(kRoot + 0x14, fl);
      put(kItem + 0xE58, 0.0f);
      put(kItem + 0x4C, 39.0f);
      word(kItem + 0xE64, kFighter);
      check(fmt::format("anim0 joint flags {:#x}", fl), kAnim0);
    }
  });
}

TEST_F(NeddikLockstep, HoverPhysicsOverDistances) {
  both_modes([&] {
    struct Case {
      f32 px, py, ox, oy, far_above, factor;
    };
    // Creature at (10, 20, 0.5): hover point = fighter + offset, z 0.0.
    const Case cases[] = {
        {40.0f, 8.0f, 1.7f, 2.9f, 150.0f, 0.17f},     {40.0f, 8.0f, 1.7f, 2.9f, 3.0f, 0.17f},
        {10.0f, 20.0f, 0.0f, 0.0f, 150.0f, 0.17f},    {10.0f, 20.0f, 0.0f, 0.0f, -1.0f, 0.17f},
        {10.0f, 20.0f, 0.0f, 0.0f, kNaN, 0.17f},      {1e20f, 8.0f, 0.0f, 0.0f, 150.0f, 0.17f},
        {kNaN, 8.0f, 0.0f, 0.0f, 150.0f, 0.17f},      {10.3f, 20.1f, 0.0f, 0.0f, 0.01f, -3.3f},
        {-7.9f, 113.7f, -0.3f, 0.7f, 15.0f, 0.0625f}, {12.3456f, 27.891f, 0.0f, 0.0f, 0.5f, 1.0f},
        {10.0f, 21.0f, 1e-3f, 0.0f, 0.1f, 3.0f},      {733.1f, -411.9f, 0.07f, 0.0f, 1.0f, 0.7f},
        {10.000001f, 20.0f, 0.0f, 0.0f, 0.0f, 1e6f},  {2.0f, 3.0f, 0.0f, 0.0f, 1.0f, 1.0f},
    };
    for (const Case& k : cases)
      for (const u32 target : {kFighter, 0u})
        for (const bool pass_through : {false, true}) {
          // Steps and limits that let the scaled difference through as it is,
          // so that every bit of the distance shows in the velocity.
          for (const u32 a : {0x1Cu, 0x28u}) put(kAttrs + a, pass_through ? 0.0f : 0.33f);
          for (const u32 a : {0x20u, 0x24u, 0x2Cu, 0x30u}) put(kAttrs + a, pass_through ? 1e30f : 2.71f);
          // The fighter's z of 99.0 differs from the hover point's 0.0, so using it by mistake
          // would show.
          set_vec(kFighterPos, k.px, k.py, 99.0f);
          put(kItem + 0xE34, k.ox);
          put(kItem + 0xE38, k.oy);
          put(kAttrs + 0x38, k.far_above);
          put(kAttrs + 0x34, k.factor);
          put(kItem + 0xE40, 0.3f);
          put(kItem + 0xE44, -0.45f);
          // This word and the one at 0x48 start nonzero, so a store of 0.0 can be told from no
          // store.
          put(kItem + 0x40, 5.0f);
          put(kItem + 0x48, 6.0f);
          word(kItem + 0xE64, target);
          check(fmt::format("phys0 point ({}, {}) + ({}, {}) far {} factor {} target {:#x} through {}", k.px, k.py,
                            k.ox, k.oy, k.far_above, k.factor, target, pass_through),
                kPhys0);
        }
  });
}

TEST_F(NeddikLockstep, HoverDistanceOverManyPoints) {
  // Distances whose square roots need every refinement step to round right.
  for (const u32 a : {0x1Cu, 0x28u}) put(kAttrs + a, 0.0f);
  // The same let-through steps and limits as pass_through in HoverPhysicsOverDistances, here with
  // a factor of 1.0 so the difference is not scaled either.
  for (const u32 a : {0x20u, 0x24u, 0x2Cu, 0x30u}) put(kAttrs + a, 1e30f);
  put(kAttrs + 0x38, 0.0f);
  put(kAttrs + 0x34, 1.0f);
  put(kItem + 0xE34, 0.0f);
  put(kItem + 0xE38, 0.0f);
  word(kItem + 0xE64, kFighter);
  // A fixed seed makes a failing point repeatable. It lives outside the body, so the second mode
  // goes on with new points instead of repeating the first 300.
  u32 seed = 0x2545F491;
  both_modes([&] {
    for (int i = 0; i < 300; ++i) {
      seed = seed * 1664525u + 1013904223u;
      // seed >> 8 has 24 bits and fits a single exactly. Times 2^-17 it lies in [0, 128), so dx
      // runs from -64 up to but not including 64; dy, times 2^-9, runs from 0 up to 32768.
      const f32 dx = f32(seed >> 8) * 0x1p-17f - 64.0f;
      seed = seed * 1664525u + 1013904223u;
      const f32 dy = f32(seed >> 8) * 0x1p-9f;
      set_vec(kFighterPos, 10.0f + dx, 20.0f + dy, 0.0f);
      check(fmt::format("phys0 distance ({}, {})", dx, dy), kPhys0);
    }
  });
}

TEST_F(NeddikLockstep, ApproachOverStepsAndLimits) {
  both_modes([&] {
    struct Case {
      f32 v, w, lim, far, near;
    };
    // With v at 0.0 the difference is w itself. Against the steps 2.0 and 1.0, the values 10, 2,
    // 1.5, 1 and 0.5 lie above, on, between, on and below them. Later rows put the limit below, at
    // and beyond the wanted value, then make it negative or NaN.
    const Case cases[] = {
        {0.0f, 10.0f, 100.0f, 2.0f, 1.0f},  {0.0f, 0.5f, 100.0f, 2.0f, 1.0f},    {0.0f, 1.5f, 100.0f, 2.0f, 1.0f},
        {0.0f, 0.0f, 100.0f, 2.0f, 1.0f},   {0.0f, 2.0f, 100.0f, 2.0f, 1.0f},    {0.0f, 1.0f, 100.0f, 2.0f, 1.0f},
        {0.0f, -10.0f, 100.0f, 2.0f, 1.0f}, {0.0f, -0.5f, 100.0f, 2.0f, 1.0f},   {0.0f, 10.0f, 1.0f, 2.0f, 1.0f},
        {0.0f, -10.0f, 1.0f, 2.0f, 1.0f},   {0.0f, 1.5f, 1.5f, 2.0f, 1.0f},      {0.0f, -1.5f, 1.5f, 2.0f, 1.0f},
        {0.0f, 1.5f, -1.0f, 2.0f, 1.0f},    {0.0f, -1.5f, -1.0f, 2.0f, 1.0f},    {0.0f, 0.0f, -1.0f, 2.0f, 0.0f},
        {0.3f, 0.7f, 5.0f, -2.0f, -0.1f},   {kNaN, 1.0f, 5.0f, 2.0f, 1.0f},      {0.0f, kNaN, 5.0f, 2.0f, 1.0f},
        {0.0f, 1.5f, kNaN, 2.0f, 1.0f},     {0.0f, -1.5f, kNaN, 2.0f, 1.0f},     {-0.0f, 0.0f, 5.0f, 2.0f, 0.0f},
        {0.1f, 0.2f, 5.0f, 0.05f, 0.01f},   {1e30f, -1e30f, 1e38f, 1e38f, 1.0f}, {0.0f, kInf, kInf, 2.0f, 1.0f},
        {3.3f, 3.4f, 100.0f, kNaN, kNaN},
    };
    for (const Case& k : cases) {
      // The current value is passed in memory, while the wanted value, the limit and the two steps
      // go in f1 to f4.
      put(kState, k.v);
      fpr(1, k.w);
      fpr(2, k.lim);
      fpr(3, k.far);
      fpr(4, k.near);
      check(fmt::format("approach v {} w {} lim {} far {} near {}", k.v, k.w, k.lim, k.far, k.near), kApproach,
            lk::kJunk, kState);
    }
    // A wanted value that is not a single comes back as it is.
    put(kState, 0.0f);
    // The nearest single is exactly 1.0, so rounding this value anywhere on the way would show.
    fpr(1, 1.0000000001);
    fpr(2, 100.0);
    fpr(3, 2.0);
    fpr(4, 1.0);
    check("approach wanted double", kApproach, lk::kJunk, kState);
  });
}

TEST_F(NeddikLockstep, VolleyCountsFiresAndRecoils) {
  both_modes([&] {
    const f32 timers[] = {0.5f, 1.0f, 0.0f, kNaN, -5.0f};
    // 0x80000000 is the lowest s32; one less wraps to 0x7FFFFFFF.
    const u32 counts[] = {1, 0, 0x80000000u, 5};
    for (const f32 t : timers)
      for (const u32 n : counts)
        for (const u32 target : {kFighter, 0u})
          for (const u32 running : {1u, 0u}) {
            // Needed for the second pass of the body: the first one leaves 2 in this word at the
            // "anim1 leaving" check.
            word(kItem + 0xDAC, 0);
            put(kItem + 0xE60, t);
            word(kItem + 0xE5C, n);
            word(kItem + 0xE64, target);
            answer(kAnimSlot, running);
            answer(kCreateSlot, 0x80A70000);
            word(kItem + 0xDB0, 0);
            // The count of 5 goes with the facing -1.0, so the volley is checked in both
            // directions without another loop.
            put(kItem + 0x2C, n == 5 ? -1.0f : 1.0f);
            check(fmt::format("anim1 timer {} count {:#x} target {:#x} running {}", t, n, target, running), kAnim1,
                  lk::kJunk, kGObj, true);
          }
    word(kItem + 0xDAC, 2);
    check("anim1 leaving", kAnim1);
    for (const u32 fired : {0u, 1u, 0x80000000u})
      for (const f32 facing : {1.0f, -1.0f, 0.0f, -0.0f, kNaN})
        for (const f32 v : {0.0f, -4.13f, 1e-39f, 3.0e38f}) {
          word(kItem + 0xDB0, fired);
          put(kItem + 0x2C, facing);
          put(kItem + 0x40, v);
          put(kAttrs + 0x4C, 0.37f);
          check(fmt::format("phys1 fired {:#x} facing {} v {}", fired, facing, v), kPhys1);
        }
  });
}

TEST_F(NeddikLockstep, FiringDescriptorAndSound) {
  both_modes([&] {
    // 0.99999994 is positive but not 1.0, which tells a test for equality from a test of the sign.
    for (const f32 facing : {1.0f, -1.0f, 0.0f, kNaN, 0.99999994f})
      for (const u32 made : {0x80A70000u, 0u}) {
        put(kItem + 0x2C, facing);
        // The answer 0 covers a creation that yields no object.
        answer(kCreateSlot, made);
        check(fmt::format("fire facing {} made {:#x}", facing, made), kFire, lk::kJunk, kGObj, true);
      }
  });
}

TEST_F(NeddikLockstep, AppearanceAndStateEntries) {
  for (const u32 done : {0u, 1u, 0x80000000u}) {
    answer(kFallSlot, done);
    // One of the words state_change clears, nonzero beforehand so that the clearing shows.
    word(kItem + 0xD28, 0x1111);
    check(fmt::format("phys2 done {:#x}", done), kPhys2);
  }
  // Neither 0 nor 1, so a result passed on unchanged differs from one reduced to a truth value.
  answer(kCreateSlot, 0x77);
  check("coll2", kColl2);
  check("anim2", kAnim2);
  check("enter1", kEnter1);
  check("enter2", kEnter2);
  check("shot enter", kShotEnter);
  for (const u32 fn : kNothing) check(fmt::format("nothing {:#x}", fn), fn);
  for (const u32 fn : kZero) check(fmt::format("zero {:#x}", fn), fn);
  for (const u32 fn : kOne) check(fmt::format("one {:#x}", fn), fn);
  for (const u32 r : {0u, 0x5A5A0001u}) {
    answer(kBounceSlot, r);
    // One more than the bounce answer, so the two never agree and reading the wrong slot shows.
    answer(kReflectSlot, r + 1);
    check(fmt::format("bounce {:#x}", r), kShotBounce);
    check(fmt::format("reflect {:#x}", r), kShotReflect);
  }
  check("shot event", kShotEvtUnk, kOther);
  // Zero beforehand, so a mark set by the hit shows; ProjectileTurnsAndLives feeds this same word
  // to the animation routine.
  word(kItem + 0xDB4, 0);
  check("shot hit", kShotHit);
}

TEST_F(NeddikLockstep, ProjectileTurnsAndLives) {
  both_modes([&] {
    for (const f32 facing : {1.0f, -1.0f, 0.0f, -0.0f, kNaN})
      for (const u32 fl : {0u, 0x40u, 0x00800040u, 0x02000000u, 0x00020000u}) {
        put(kItem + 0x2C, facing);
        word(kRoot + 0x14, fl);
        put(kAttrs, 17.5f);
        check(fmt::format("shot spawned facing {} flags {:#x}", facing, fl), kShotSpawned);
      }
    // 1e-45f becomes the smallest subnormal single, next to both zeros and both infinities.
    for (const f32 t : {2.0f, 1.0f, 1.5f, 0.5f, 0.0f, -0.0f, kNaN, kInf, -kInf, 1e-45f})
      for (const u32 hit : {0u, 1u, 0x80000000u}) {
        put(kItem + 0xD44, t);
        // 0x80000000 is nonzero yet negative as an s32, so a test for "above zero" would differ
        // from one for "not zero".
        word(kItem + 0xDB4, hit);
        check(fmt::format("shot anim timer {} hit {:#x}", t, hit), kShotAnim);
      }
  });
}

}  // namespace
}  // namespace item_neddik_creature_lockstep_test
}  // namespace korv::game::item_neddik_creature_lockstep_test
