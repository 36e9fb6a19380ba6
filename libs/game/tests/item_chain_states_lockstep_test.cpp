// The chain's state routines and entries in lockstep against guest code
// written from their steps, in both floating-point modes: the hand point
// from a turned hand joint (set up only when dirty), the thrown and bounced
// routines over every pay-out result with the wall bounce of the tip's x
// speed, the whip and reeling routines with the first link, the throw
// placing the tip, and the entries writing their routine after the state
// change.
#include <gtest/gtest.h>

#include <map>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "item_chain_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_chain_states();

namespace korv::game::item_chain_states_lockstep_test {
namespace item_chain_states_lockstep_test {
namespace {

using item_chain_lockstep::kConcat;
using item_chain_lockstep::kIdentity;
using item_chain_lockstep::kLog;
using item_chain_lockstep::put;

constexpr u32 kThrownStep = 0x802BB44C, kBouncedStep = 0x802BB574, kWhipStep = 0x802BB694;
constexpr u32 kReelStep = 0x802BB784, kHeldStep = 0x802BB428, kPickedUp = 0x802BCE94, kEnterWhip = 0x802BCED4;
constexpr u32 kEnterBounce = 0x802BCF2C, kEnterReel = 0x802BCF84, kThrow = 0x802BCFC4;
constexpr u32 kPayOut = 0x802BBD64, kPayOutFalling = 0x802BBED0, kWhip = 0x802BC080, kReelIn = 0x802BC94C;
constexpr u32 kPlaceTip = 0x802BCA30, kPlaceLinks = 0x802BCB88, kSetupMatrix = 0x80373078;
constexpr u32 kClearHitboxes = 0x8007AFF8, kEnterState = 0x80268E5C, kBoxCentre = 0x8026BB68;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kOwner = 0x80A40000, kHand = 0x80A50000, kLinks = 0x80A60000, kVelocity = 0x80A70000;
constexpr u32 kAnswer = 0x80B4F000;

u32 link(u32 k) { return kLinks + 0x200 * k; }

template <u32 Target, u32 Ints, u32 Floats = 0>
void stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  switch (Target) {
    // Both pay-outs and the reel-in share one answer word, so a single write covers whichever of
    // them the tested routine calls.
    case kPayOut:
    case kPayOutFalling:
    case kReelIn: c.regs.gpr[3] = rt::read32(c, kAnswer); break;
    // The state change clears five words of the item, 0xD20 to 0xD30. An entry that stored its
    // routine at 0xD20 before changing state would find it wiped, so the order of the two steps
    // becomes visible.
    case kEnterState: {
      const u32 item = rt::read32(c, c.regs.gpr[3] + 0x2C);
      for (u32 i = 0; i < 5; ++i) rt::write32(c, item + 0xD20 + 4 * i, 0);
      break;
    }
    // The centre goes out through the pointer in r4, with three different values so that mixed-up
    // components are noticed.
    case kBoxCentre:
      put(c, c.regs.gpr[4], 4.25f), put(c, c.regs.gpr[4] + 4, -0.75f), put(c, c.regs.gpr[4] + 8, 1.5f);
      break;
    default: break;
  }
}

struct StatesBench {
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
  StatesBench() {
    bench.load(guest_code_item_chain_states());
    bench.register_unit("vantor/it/kinds/itvimmelchain");
    bench.register_port(kIdentity, item_chain_lockstep::stand_in<kIdentity, 1, 0>, rt::return_kind::none);
    bench.register_port(kConcat, item_chain_lockstep::stand_in<kConcat, 3, 0>, rt::return_kind::none);
    bench.register_port(kSetupMatrix, stand_in<kSetupMatrix, 1>, rt::return_kind::none);
    bench.register_port(kPayOut, stand_in<kPayOut, 3>, rt::return_kind::r3);
    bench.register_port(kPayOutFalling, stand_in<kPayOutFalling, 3>, rt::return_kind::r3);
    bench.register_port(kReelIn, stand_in<kReelIn, 3, 1>, rt::return_kind::r3);
    bench.register_port(kWhip, stand_in<kWhip, 3>, rt::return_kind::none);
    bench.register_port(kPlaceTip, stand_in<kPlaceTip, 1>, rt::return_kind::none);
    bench.register_port(kPlaceLinks, stand_in<kPlaceLinks, 2>, rt::return_kind::none);
    bench.register_port(kClearHitboxes, stand_in<kClearHitboxes, 1>, rt::return_kind::none);
    bench.register_port(kEnterState, stand_in<kEnterState, 3>, rt::return_kind::none);
    bench.register_port(kBoxCentre, stand_in<kBoxCentre, 2>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2Base;
    c.regs.gpr[13] = 0x804DB6A0;
    put(c, 0x804DD0D8, 0.0f);
    put(c, 0x804DD0DC, 0.1f);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xDDC, kOwner);
    put(c, kAttrs + 0x54, 0.6180339f);
    put(c, kAttrs + 0x58, 0.7071068f);
    // The rows have unit length, for instance 0.36, -0.48 and 0.8 square to 0.1296 + 0.2304 + 0.64
    // = 1. The hand is turned about more than one axis, so exchanging rows and columns would move
    // the resulting point.
    const f32 hand[12] = {0.36f, -0.48f, 0.8f, 3.3f, 0.8f, 0.6f, 0.0f, -5.7f, -0.48f, 0.64f, 0.6f, 0.45f};
    for (u32 i = 0; i < 12; ++i) put(c, kHand + 0x44 + 4 * i, hand[i]);
    for (u32 i = 0; i < 3; ++i) {
      rt::write32(c, link(i), i < 2 ? link(i + 1) : 0);
      rt::write32(c, link(i) + 4, i > 0 ? link(i - 1) : 0);
      rt::write32(c, link(i) + 0x1D4, kHand);
      // 0x13 leaves bit 0x80 clear, so all links start in the hand, with some low bits set that a
      // flag update should not disturb unnoticed.
      rt::write8(c, link(i) + 0x2C, 0x13);
      // The x speeds differ by link, 1.3, 2.3 and 3.3, so a bounce applied to a link other than
      // the tip, link 2, shows up.
      put(c, link(i) + 8, 1.3f + f32(i)), put(c, link(i) + 0xC, -0.7f), put(c, link(i) + 0x10, 0.2f);
    }
    rt::write32(c, kItem + 0xDD8, link(0));
    rt::write32(c, kItem + 0xDD4, link(2));
    put(c, kVelocity, 9.5f), put(c, kVelocity + 4, -2.125f), put(c, kVelocity + 8, 0.0625f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void check(const char* what, u32 fn, std::initializer_list<u32> args) {
    rt::write32(cpu(), kLog, 0);
    // Rounding mode and sticky exception bits in FPSCR would otherwise pass from one check to the
    // next.
    cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, counts, what, fn, args);
  }
};

TEST(ChainStatesLockstep, PerFrameRoutines) {
  StatesBench b;
  rt::Cpu& c = b.cpu();
  // The result is compared as a full word: 0x80000001 has the low bit of a wall answer but is not
  // 1, and 7 matches none of the named results. For the hand flags, 0x40 alone asks for a matrix
  // setup, while 0x00800040 has the same bit but counts as fresh.
  struct Case {
    const char* what;
    u32 result, hand_flags;
  };
  const Case cases[] = {
      {"paying out", 0, 0x40},       {"a wall", 1, 0x40},           {"every link out", 2, 0x0},
      {"an unknown result", 7, 0x0}, {"hand fresh", 1, 0x00800040}, {"wall, high bits", 0x80000001, 0x40},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kAnswer, k.result);
    rt::write32(c, kHand + 0x14, k.hand_flags);
    // The four routines share one item without a rebuild, so a speed changed by one is the input
    // of the next.
    for (const u32 fn : {kThrownStep, kBouncedStep, kWhipStep, kReelStep}) {
      // Twice: a bounced speed is bounced again.
      b.check(k.what, fn, {kGObj});
      b.check(k.what, fn, {kGObj});
    }
  });
}

TEST(ChainStatesLockstep, ThrowAndEntries) {
  StatesBench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 hand_flags;
  };
  const Case cases[] = {{"hand dirty", 0x40}, {"hand fresh", 0x0}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(c, kHand + 0x14, k.hand_flags);
    // A marker that is neither zero nor one of the routine addresses used here. Afterwards the
    // word tells three outcomes apart: the marker means untouched, zero means cleared by the state
    // change, and anything else was stored by the routine.
    rt::write32(c, kItem + 0xD20, 0x12345678);
    b.check(k.what, kThrow, {kGObj, kVelocity});
    for (const u32 fn : {kPickedUp, kEnterWhip, kEnterBounce, kEnterReel, kHeldStep}) {
      // The marker is written again for each routine; otherwise the value left by the previous
      // entry could hide a missing store.
      rt::write32(c, kItem + 0xD20, 0x12345678);
      b.check(k.what, fn, {kGObj});
    }
  });
}

}  // namespace
}  // namespace item_chain_states_lockstep_test
}  // namespace korv::game::item_chain_states_lockstep_test
