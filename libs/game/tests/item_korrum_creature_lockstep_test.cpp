// The hopping creature in lockstep against guest code written from its
// steps, in both floating-point modes: set-up, the first landing's joint
// scale over joint flags, the hop start and its copy in the hop collision
// step over hop indexes and answers, the lifetime and the drift, the fall,
// and the destroyed callback's blast-zone test at and around the line.
// Stand-ins log their arguments, CR bit 6 and return addresses; the motion
// step writes velocity x, so the drift's order shows.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "item_creature_lockstep_bench.h"
#include "ppc/fp.h"

const korv::testing::GuestCode& guest_code_item_korrum_creature();

namespace korv::game::item_korrum_creature_lockstep_test {
namespace item_korrum_creature_lockstep_test {
namespace {

using item_creature_lockstep::CreatureBench;
using item_creature_lockstep::kAttrs;
using item_creature_lockstep::kCommonAttrs;
using item_creature_lockstep::kCopies;
using item_creature_lockstep::kGObj;
using item_creature_lockstep::kItem;
using item_creature_lockstep::kOther;
using item_creature_lockstep::kRoot;
namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kSetUp = 0x802C8F4C, kEvtUnk = 0x802C8FC4, kFirstLanding = 0x802C8FE4, kHopStart = 0x802C90E8;
constexpr u32 kAnim2 = 0x802C9190, kPhys2 = 0x802C9204, kColl2 = 0x802C9240, kEnter4 = 0x802C93BC;
constexpr u32 kAnim4 = 0x802C93FC, kPhys4 = 0x802C9420, kColl4 = 0x802C9440, kEnter3 = 0x802C9468;
constexpr u32 kPhys3 = 0x802C94A8, kColl3 = 0x802C94D8, kDestroyed = 0x802C9504;

enum : u32 { kAnimSlot = 1, kFallSlot, kGroundSlot, kRandiSlot, kLandSlot, kBlastSlot };

constexpr u32 kModel = 0x80A32000;
constexpr u32 kSoundStack = kCopies;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Clears the five item words from 0xD20 to 0xD30 as an effect of the call. A caller that stores to
// one of them before the state change loses the value, while a later store survives, so a swapped
// order shows.
void state_change(rt::Cpu& c) {
  lk::stand_in<0x80268E5C, 3>(c);
  for (u32 o = 0xD20; o < 0xD34; o += 4) rt::write32(c, kItem + o, 0);
}
// The bits are those of the single just above 1.25, so the sum with a drift also depends on the
// lowest bit.
void motion_step(rt::Cpu& c) {
  lk::stand_in<0x8027A344, 1>(c);
  rt::write32(c, kItem + 0x40, 0x3FA00001);
}
void blast_zone(rt::Cpu& c) {
  lk::stand_in<0x80224B80, 0>(c);
  const f32 b = std::bit_cast<f32>(lk::answer_of(c, kBlastSlot));
  c.regs.fpr[1] = {b, b};
}
void sound(rt::Cpu& c) {
  rt::write32(c, kSoundStack, rt::read32(c, c.regs.gpr[1] + 8));
  rt::write32(c, kSoundStack + 4, rt::read32(c, c.regs.gpr[1] + 12));
  rt::write32(c, kSoundStack + 8, c.regs.gpr[9]);
  rt::write32(c, kSoundStack + 12, c.regs.gpr[10]);
  lk::stand_in<0x800263E8, 6, 0, 1>(c);
}

struct KorrumLockstep : CreatureBench {
  KorrumLockstep() : CreatureBench(guest_code_item_korrum_creature(), "vantor/it/kinds/itkorrum") {
    stand_in(0x800263E8, sound, rk::r3);
    stand_in(0x80224B80, blast_zone, rk::f1);
    stand_in(0x80268E5C, state_change, rk::none);
    stand_in(0x8026AE84, lk::stand_in<0x8026AE84, 4>, rk::none);
    stand_in(0x8026B894, lk::stand_in<0x8026B894, 2>, rk::none);
    stand_in(0x8026DA08, lk::stand_in<0x8026DA08, 1, kGroundSlot>, rk::r3);
    stand_in(0x8026E15C, lk::stand_in<0x8026E15C, 2>, rk::none);
    stand_in(0x80272860, lk::stand_in<0x80272860, 1, 0, 2>, rk::none);
    stand_in(0x80272C6C, lk::stand_in<0x80272C6C, 1, kAnimSlot>, rk::r3);
    stand_in(0x80273454, lk::stand_in<0x80273454, 1>, rk::none);
    stand_in(0x802762BC, lk::stand_in<0x802762BC, 1>, rk::none);
    stand_in(0x80279CDC, lk::stand_in<0x80279CDC, 1, 0, 1>, rk::none);
    // Without a slot this answers kJunk, so a caller that passes the result on returns 0x5A5A5A5A.
    stand_in(0x80279FF8, lk::stand_in<0x80279FF8, 1>, rk::r3);
    stand_in(0x8027A09C, lk::stand_in<0x8027A09C, 1, kFallSlot>, rk::r3);
    stand_in(0x8027A118, lk::stand_in<0x8027A118, 2, kLandSlot>, rk::r3);
    stand_in(0x8027A160, lk::stand_in<0x8027A160, 2>, rk::none);
    stand_in(0x8027A344, motion_step, rk::none);
    stand_in(0x8027ADEC, lk::stand_in<0x8027ADEC, 3, 0, 1>, rk::none);
    stand_in(0x80380580, lk::stand_in<0x80380580, 1, kRandiSlot>, rk::r3);
    stand_in(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    stand_in(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    word(kRoot + 0x10, kModel);
    word(kModel + 0x14, 0);
    put(kAttrs, 0.5625f);
    put(kAttrs + 4, 300.5f);
    put(kAttrs + 8, 1.37f);
    put(kCommonAttrs + 0x10, 0.093f);
    put(kCommonAttrs + 0x14, 2.71f);
    put(kCommonAttrs + 0x60, 1.15f);
    word(kItem + 0xD6C, 0x8ABC0001);
  }
};

// Runs body once per mode and leaves console semantics set for whatever runs next. The trace is
// needed because the case labels are the same in both modes.
template <typename Body>
void both_modes(Body body) {
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    SCOPED_TRACE(mode == ppc::kConsoleSemantics ? "console floating point" : "host floating point");
    body();
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST_F(KorrumLockstep, SetUpEntriesAndSmallCallbacks) {
  check("set-up", kSetUp);
  check("enter 4", kEnter4);
  check("enter 3", kEnter3);
  for (const u32 r : {0u, 1u, 0x80000000u}) {
    answer(kFallSlot, r);
    // The offset of 9 keeps this answer different from the fall's, so a mix-up of the two shows.
    answer(kLandSlot, r + 9);
    check(fmt::format("anim4 {:#x}", r), kAnim4);
    check(fmt::format("phys4 {:#x}", r), kPhys4);
    check(fmt::format("coll4 {:#x}", r), kColl4);
  }
  check("phys3", kPhys3);
  check("coll3", kColl3);
  check("event", kEvtUnk, kOther);
}

TEST_F(KorrumLockstep, FirstLandingScalesTheModelJoint) {
  // Covers no flag, each of the three bits alone, and 0x00800000 paired with each of the other
  // two.
  for (const u32 flags : {0u, 0x40u, 0x00800040u, 0x02800000u, 0x02000000u, 0x00800000u})
    for (const f32 s : {1.15f, -0.0f, kNaN}) {
      word(kModel + 0x14, flags);
      put(kCommonAttrs + 0x60, s);
      check(fmt::format("first landing flags {:#x} scale {}", flags, s), kFirstLanding);
    }
}

TEST_F(KorrumLockstep, HopsOverIndexesAndAnswers) {
  // Covers the ends of the signed range as well as small indexes: counting up from 0xFFFFFFFF
  // wraps to 0, and from 0x7FFFFFFF gives the lowest negative value.
  for (const u32 index : {0u, 1u, 2u, 3u, 4u, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u})
    for (const u32 r : {0u, 1u}) {
      word(kItem + 0xE34, index);
      answer(kRandiSlot, r);
      check(fmt::format("hop start index {:#x} randi {}", index, r), kHopStart);
      for (const u32 ground : {0u, 1u})
        for (const u32 running : {0u, 1u}) {
          // Set again for each combination because the hop code changes the index; the randi
          // answer stays from the outer loop.
          word(kItem + 0xE34, index);
          answer(kGroundSlot, ground);
          answer(kAnimSlot, running);
          check(fmt::format("hop coll index {:#x} randi {} ground {} running {}", index, r, ground, running), kColl2);
        }
    }
}

TEST_F(KorrumLockstep, LifetimeDriftAndTheBlastZone) {
  both_modes([&] {
    // The values sit on both sides of zero, where the lifetime runs out; 1e-45f is the smallest
    // positive single.
    for (const f32 t : {1.0f, 0.5f, 0.0f, -0.0f, -0.5f, kNaN, kInf, 1e-45f})
      for (const u32 root : {kRoot, 0u}) {
        put(kItem + 0xD44, t);
        word(kGObj + 0x28, root);
        check(fmt::format("anim2 lifetime {} root {:#x}", t, root), kAnim2);
      }
    // The loop above ends with a null root, which the checks below must not inherit.
    word(kGObj + 0x28, kRoot);
    for (const f32 drift : {1.37f, -1.37f, 0.0f, -0.0f, kNaN, 1e-39f}) {
      put(kItem + 0xE38, drift);
      check(fmt::format("phys2 drift {}", drift), kPhys2);
    }
    struct Case {
      f32 y, bottom;
    };
    // The line lies 50 above the bottom, so a bottom of -140 puts it at -90. The rows take that
    // value and the nearest singles on either side, then repeat the test at 50 with a bottom of
    // either zero.
    const Case cases[] = {{-100.0f, -140.0f}, {-90.0f, -140.0f}, {-90.000008f, -140.0f}, {-89.999992f, -140.0f},
                          {-200.0f, -140.0f}, {kNaN, -140.0f},   {-100.0f, kNaN},        {kInf, kInf},
                          {50.0f, 0.0f},      {50.0f, -0.0f},    {49.999996f, 0.0f}};
    for (const Case& k : cases)
      for (const u32 handle : {0xFFFFFFFFu, 0x8ABC0001u}) {
        put(kItem + 0x50, k.y);
        answer(kBlastSlot, std::bit_cast<u32>(k.bottom));
        word(kItem + 0xE3C, handle);
        check(fmt::format("destroyed y {} bottom {} handle {:#x}", k.y, k.bottom, handle), kDestroyed);
      }
  });
}

}  // namespace
}  // namespace item_korrum_creature_lockstep_test
}  // namespace korv::game::item_korrum_creature_lockstep_test
