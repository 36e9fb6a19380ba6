// The copier's copied electric projectile in lockstep against guest code
// written from its steps, in both floating-point modes: the entries' state
// by copied kind and their clears, the one shot per move of each variant
// from its own call sites with the start point's fused rounding over odd
// facings, scales and NaNs, the air end's fall or special fall over the
// landing value, the switches (the landing only on exactly 1), and the
// one-call callbacks.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "puvel_lockstep_stand_ins.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

// Declared at global scope, ahead of the namespace, so that the name refers to a global function;
// moving it inside would declare a different one.
const korv::testing::GuestCode& guest_code_ft_puvel_copied_bolt_lockstep();

namespace korv::game::ft_puvel_copied_bolt_lockstep_test {
namespace {

using puvel_lockstep::answers_r3;
using puvel_lockstep::kLog;
using puvel_lockstep::logged;
using puvel_lockstep::logged_then_stores;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kAnswers = 0x80A70000;
constexpr u32 kFramesLeft = kAnswers, kGrounded = kAnswers + 4, kLanded = kAnswers + 8;
constexpr u32 kSda2 = 0x804DF9E0;
// The situation routines move the animation frame (to 33.25) and set a
// vertical speed, so that a frame read before them, or a speed cleared
// before them, shows.
constexpr u32 kMovedFrame = 0x42050000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

constexpr u32 kEnter = 0x800F9FD4, kAirEnter = 0x800FA064, kAnim = 0x800FA0F4, kAirAnim = 0x800FA254;
constexpr u32 kColl = 0x800FA460, kAirColl = 0x800FA4F0;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void landing(rt::Cpu& c) {
  logged_then_stores<0x8007D7FC, 1, 0, kFighter + 0x894, kMovedFrame>(c);
  rt::write32(c, kFighter + 0x84, bits(-7.5f));
}

struct BoltLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  BoltLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_puvel_copied_bolt_lockstep());
    bench.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspecialzorvik");
    // Calls whose answer the caller uses are registered with r3 as their return. The state change
    // is wrapped separately because it must also alter the fighter and not just be logged.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, rt::return_kind::none},
        {0x8006EBA4, logged<0x8006EBA4, 1>, rt::return_kind::none},
        {0x8006F238, answers_r3<0x8006F238, 1, kFramesLeft>, rt::return_kind::r3},
        {0x8008A2BC, logged<0x8008A2BC, 1>, rt::return_kind::none},
        {0x8007D5D4, logged_then_stores<0x8007D5D4, 1, 0, kFighter + 0x894, kMovedFrame>, rt::return_kind::none},
        {0x8007D7FC, landing, rt::return_kind::none},
        {0x80088148, logged<0x80088148, 4>, rt::return_kind::none},
        {0x80084F3C, logged<0x80084F3C, 1>, rt::return_kind::none},
        {0x80084DB0, logged<0x80084DB0, 1>, rt::return_kind::none},
        {0x80082708, answers_r3<0x80082708, 1, kGrounded>, rt::return_kind::r3},
        {0x80081D0C, answers_r3<0x80081D0C, 1, kLanded>, rt::return_kind::r3},
        {0x800CC730, logged<0x800CC730, 1>, rt::return_kind::none},
        {0x80096900, logged<0x80096900, 4, 2>, rt::return_kind::none},
        {0x802B338C, logged<0x802B338C, 3, 1, 4>, rt::return_kind::r3},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // r2 and r13 are the bases of the small-data areas on this platform. The float constants set
    // below are reached from r2 by negative offsets.
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x65F8, 0.0f);
    set(kSda2 - 0x65F4, 1.0f);
    set(kSda2 - 0x65F0, 0.0f);
    set(kSda2 - 0x65EC, 1.0f);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    // Distinct values that single precision cannot hold exactly, such as 4.333 at 0x1C4. A read at
    // the wrong offset, or one rounding too many, changes the result.
    for (u32 off = 0x1C0; off < 0x1F4; off += 4) set(kAttrs + off, 1.0f / 3.0f + f32(off - 0x1C0));
    // These two words are integers and must be written after the loop, which would otherwise
    // overwrite them. They lie 0x1C apart, the same distance as the blocks of kinds 12 and 23.
    rt::write32(c, kAttrs + 0x1D4, 0x8000009D);
    rt::write32(c, kAttrs + 0x1F0, 0x9E);
    // A pattern that is neither zero nor one, so a missing clear shows. The copied kind at 0x2238
    // is inside the range, so a test that depends on it has to set it.
    for (u32 off = 0x2200; off < 0x2240; off += 4) rt::write32(c, kFighter + off, 0xA5A5A5A5);
    set(kFighter + 0x2C, 1.0f);
    set(kFighter + 0x38, 1.1f);
    set(kFighter + 0x84, 2.5f);
    set(kFighter + 0xB0, 123.456f);
    set(kFighter + 0xB4, -0.1f);
    set(kFighter + 0x894, 17.625f);
    // The two halves of each register differ, so a mix-up between them shows.
    for (u32 n = 0; n < 32; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void field(u32 off, f32 v) { set(kFighter + off, v); }
  void word(u32 off, u32 v) { rt::write32(cpu(), kFighter + off, v); }
  void answer(u32 at, u32 v) { rt::write32(cpu(), at, v); }
  // Empties the log first, so that each comparison covers the calls of one routine only. The text
  // names the case when a check fails.
  void check(const std::string& what, u32 fn) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

// 12 and 23 are the two variants. The others are neighbours, zero, and 0x80000017, which is 23
// with the top bit set, so a comparison of the full word is needed to get them right.
const u32 kCopiedKinds[] = {12, 23, 0, 4, 22, 24, 0x80000017, 11, 13};

TEST_P(BoltLockstep, EntriesPickTheVariantAndClearTheScriptWords) {
  for (const u32 kind : kCopiedKinds) {
    word(0x2238, kind);
    for (const u32 fn : {kEnter, kAirEnter}) {
      // The four script words are made nonzero before each entry, so that every clear can be seen.
      for (u32 off = 0x2200; off < 0x2210; off += 4) word(off, 0x80000001);
      check(fmt::format("{:#x} kind {:#x}", fn, kind), fn);
    }
  }
}

TEST_P(BoltLockstep, OneShotPerMoveFromEachVariantsOwnSite) {
  for (const u32 kind : kCopiedKinds) {
    // 1 is the plain signal. 2 and 0x80000001 separate a test for exactly 1 from a test for
    // nonzero, for the low bit or for a positive number.
    for (const u32 signal : {0u, 1u, 2u, 0x80000001u}) {
      for (const u32 fired : {0u, 1u, 0x80000000u}) {
        for (const u32 left : {0u, 1u}) {
          for (const u32 fn : {kAnim, kAirAnim}) {
            word(0x2238, kind);
            // Signal and fired mark are written again for each routine, because a shot may change
            // them and the next case would then start from the wrong state.
            word(0x2200, signal);
            word(0x2204, fired);
            answer(kFramesLeft, left);
            // The air end's landing value is the compared constant for
            // kind 12 and not for kind 23.
            set(kAttrs + 0x1D0, 0.0f);
            set(kAttrs + 0x1EC, 2.0f);
            check(fmt::format("{:#x} kind {:#x} signal {:#x} fired {:#x} left {}", fn, kind, signal, fired, left), fn);
          }
        }
      }
    }
  }
}

TEST_P(BoltLockstep, StartPointRoundsOnceAndFollowsTheFacing) {
  // A facing need not be 1 or -1 here: -0.0, NaN and 0.7 show how the code compares it and whether
  // it multiplies by it.
  const f32 facings[] = {1.0f, -1.0f, -0.0f, kNaN, 0.7f};
  // 3.0e38 is near the single-precision limit, so its product with another such value overflows.
  // This shows whether the product is rounded before the addition or together with it.
  const f32 scales[] = {1.1f, 3.0e38f, -kNaN, 1.0e-30f};
  const f32 offsets[] = {1.0f / 3.0f, 3.0e38f, kNaN, -2.5f};
  for (const u32 kind : {12u, 23u}) {
    for (const f32 facing : facings) {
      for (const f32 scale : scales) {
        for (const f32 offset : offsets) {
          for (const u32 fn : {kAnim, kAirAnim}) {
            word(0x2238, kind);
            word(0x2200, 1);
            word(0x2204, 0);
            // With a frame left the animation does not end, so each check is about the shot alone.
            answer(kFramesLeft, 1);
            field(0x2C, facing);
            field(0x38, scale);
            // The four offsets of kind 12 get the value and those of kind 23, 0x1C further on, its
            // negative, so reading the wrong block flips the sign.
            for (u32 off = 0x1C0; off < 0x1D0; off += 4) set(kAttrs + off, offset);
            for (u32 off = 0x1DC; off < 0x1EC; off += 4) set(kAttrs + off, -offset);
            check(fmt::format("{:#x} kind {} facing {} scale {} offset {}", fn, kind, facing, scale, offset), fn);
          }
        }
      }
    }
  }
}

TEST_P(BoltLockstep, AirEndFallsOrFallsSpecialByTheLandingValue) {
  for (const u32 kind : {12u, 23u}) {
    // -0.0 compares equal to 0.0, while NaN is equal to nothing, not even to a NaN constant. The
    // inner loop tries both constants for that reason.
    for (const f32 value : {0.0f, -0.0f, kNaN, 1.0f, -1.0f}) {
      for (const f32 constant : {0.0f, kNaN}) {
        word(0x2238, kind);
        // No signal, so no shot mixes into the check, and the zero answer below ends the
        // animation.
        word(0x2200, 0);
        answer(kFramesLeft, 0);
        set(kAttrs + 0x1D0, value);
        set(kAttrs + 0x1EC, value);
        set(kSda2 - 0x65F8, constant);
        check(fmt::format("kind {} value {} constant {}", kind, value, constant), kAirAnim);
      }
    }
  }
}

TEST_P(BoltLockstep, SwitchesKeepTheFrameAndLandOnlyOnExactlyOne) {
  for (const u32 kind : {12u, 23u, 0u, 0x80000017u}) {
    // 2, 0x80000001 and 0xFFFFFFFF are all nonzero but not 1, which is what separates "landed"
    // from the other answers.
    for (const u32 result : {0u, 1u, 2u, 0x80000001u, 0xFFFFFFFFu}) {
      for (const f32 frame : {17.625f, kNaN}) {
        word(0x2238, kind);
        answer(kGrounded, result);
        answer(kLanded, result);
        field(0x894, frame);
        field(0x84, 2.5f);
        for (const u32 fn : {kColl, kAirColl})
          check(fmt::format("{:#x} kind {:#x} result {:#x} frame {}", fn, kind, result, frame), fn);
      }
    }
  }
}

TEST_P(BoltLockstep, EmptyInterruptsAndPhysics) {
  // The first two entries lie four bytes apart, as do the second and third. That leaves room for
  // one instruction, so those two can do nothing but return.
  for (const u32 fn : {0x800FA418u, 0x800FA41Cu, 0x800FA420u, 0x800FA440u}) check(fmt::format("{:#x}", fn), fn);
}

// Every test runs in both modes, 0 and 1, so a rounding difference in either one shows.
INSTANTIATE_TEST_SUITE_P(FpModes, BoltLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_puvel_copied_bolt_lockstep_test
