// The copier's up special in lockstep against guest code written from its
// steps, in both floating-point modes: the entries' clears and effect, the
// states' ends, the turnaround's double-precision quarter turn over the
// stick's edge and odd facings, the physics' drift and lift over NaNs and
// overflows, the rise's signed frame count, the landings' tilt, and the
// wave's spawn point.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "puvel_lockstep_stand_ins.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_puvel_upspecial_lockstep();

namespace korv::game::ft_puvel_upspecial_lockstep_test {
namespace {

using puvel_lockstep::answers_r3;
using puvel_lockstep::arc_tangent;
using puvel_lockstep::kLog;
using puvel_lockstep::logged;
using puvel_lockstep::logged_then_stores;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000, kParts = 0x80A40000;
constexpr u32 kAnswers = 0x80A70000;
constexpr u32 kFramesLeft = kAnswers, kGrounded = kAnswers + 4, kLanded = kAnswers + 8, kLedgeLanded = kAnswers + 12;
// Two callees, 0x80082578 and 0x80081298, answer from this one word, so a test cannot make them
// disagree without giving one of them a word of its own.
constexpr u32 kCliff = kAnswers + 16;
constexpr u32 kSda2 = 0x804DF9E0;
// The situation routines move the animation frame (to 33.25), so that a
// frame read before them shows.
constexpr u32 kMovedFrame = 0x42050000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The tilt's arc tangent turns the facing round, so that a facing read
// before it shows.
void arc_tangent_turning(rt::Cpu& c) {
  arc_tangent(c);
  // Flipping the sign bit as an integer works on every planted facing, including NaN and negative
  // zero, and leaves the other bits alone.
  rt::write32(c, kFighter + 0x2C, rt::read32(c, kFighter + 0x2C) ^ 0x80000000);
}
// The facing turns round, as the turnaround reads it back.
void update_facing(rt::Cpu& c) {
  logged<0x8007D9FC, 1>(c);
  // The address comes from the argument, not from kFighter, so a wrong pointer handed to this
  // callee turns some other word and leaves the facing as it was.
  const u32 at = c.regs.gpr[3] + 0x2C;
  rt::write32(c, at, rt::read32(c, at) ^ 0x80000000);
}
void joint_position(rt::Cpu& c) {
  logged<0x8000B1CC, 3>(c);
  // x is large enough that adding another 3.0e38 overflows, y is an ordinary value that a single
  // holds exactly, and z is a NaN, so handling of each coordinate can be told apart.
  rt::write32(c, c.regs.gpr[5], bits(3.0e38f));
  rt::write32(c, c.regs.gpr[5] + 4, bits(-12.375f));
  rt::write32(c, c.regs.gpr[5] + 8, bits(kNaN));
}

struct UpSpecialLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  UpSpecialLockstep() {
    // Set before anything is loaded or run, so every check in the case uses the mode given by the
    // parameter.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_puvel_upspecial_lockstep());
    bench.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspecialhi");
    // One row per callee, with the register its result returns in; the arc tangent is the one that
    // answers in f1. The rows for 0x80084FA8 and 0x80085134 store 0.75 at 0x174 and 4.5 at 0x17C,
    // so a routine that reads those fields before the call instead of after gets the planted
    // value.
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
        {0x8007D60C, logged<0x8007D60C, 1>, rt::return_kind::none},
        {0x8007D7FC, logged_then_stores<0x8007D7FC, 1, 0, kFighter + 0x894, kMovedFrame>, rt::return_kind::none},
        {0x8007D9FC, update_facing, rt::return_kind::none},
        {0x8007CADC, logged<0x8007CADC, 1, 3>, rt::return_kind::none},
        {0x8007CB74, logged<0x8007CB74, 1>, rt::return_kind::none},
        {0x8007D3A8, logged<0x8007D3A8, 1, 3>, rt::return_kind::none},
        {0x80084FA8, logged_then_stores<0x80084FA8, 1, 0, kFighter + 0x174, 0x3F400000>, rt::return_kind::none},
        {0x80085134, logged_then_stores<0x80085134, 1, 0, kFighter + 0x17C, 0x40900000>, rt::return_kind::none},
        {0x80082708, answers_r3<0x80082708, 1, kGrounded>, rt::return_kind::r3},
        {0x80081D0C, answers_r3<0x80081D0C, 1, kLanded>, rt::return_kind::r3},
        {0x80082578, answers_r3<0x80082578, 1, kCliff>, rt::return_kind::r3},
        {0x800822A4, answers_r3<0x800822A4, 2, kLedgeLanded>, rt::return_kind::r3},
        {0x80081298, answers_r3<0x80081298, 1, kCliff>, rt::return_kind::r3},
        {0x80081370, logged<0x80081370, 1>, rt::return_kind::none},
        {0x8007592C, logged<0x8007592C, 2, 1>, rt::return_kind::none},
        {0x80075AF0, logged<0x80075AF0, 2, 1>, rt::return_kind::none},
        {0x800CC730, logged<0x800CC730, 1>, rt::return_kind::none},
        {0x8005FDDC, logged<0x8005FDDC, 2>, rt::return_kind::none},
        {0x8005B704, logged<0x8005B704, 2>, rt::return_kind::none},
        {0x8000B1CC, joint_position, rt::return_kind::none},
        {0x80022C30, arc_tangent_turning, rt::return_kind::f1},
        {0x8029BAB8, logged<0x8029BAB8, 1, 1, 4>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x7000, 0.0f);
    set(kSda2 - 0x6FFC, 1.0f);
    set(kSda2 - 0x6FF0, -1.0f);
    // Pi and 2.0 are stored as doubles, eight bytes each, unlike the singles above them. Their
    // quotient is the quarter turn, and rounding it to single precision too early would change the
    // last bits.
    rt::write64(c, kSda2 - 0x6FE8, std::bit_cast<u64>(3.141592653589793));
    rt::write64(c, kSda2 - 0x6FE0, std::bit_cast<u64>(2.0));
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kFighter + 0x5E8, kParts);
    // Only entry 0 is filled here, the part the wave starts from.
    rt::write32(c, kParts, 0x80C00000);
    // Neighbouring attributes differ by 0.0625, from 3.75 at 0xC0 upwards, so a read one word off
    // shows. The 0.5 for 0xE4 has to be written after this loop, which covers that offset too.
    for (u32 off = 0xC0; off < 0x100; off += 4) set(kAttrs + off, 0.75f + f32(off) / 64.0f);
    set(kAttrs + 0xE4, 0.5f);
    // A pattern that is neither zero nor a plausible count, so a word the entries clear stands out
    // from one they leave alone. The tests then plant their own words inside this range.
    for (u32 off = 0x2200; off < 0x2360; off += 4) rt::write32(c, kFighter + off, 0xA5A5A5A5);
    // The velocity fields start nonzero, so zeroing one of them shows.
    for (u32 off : {0x80u, 0x84u, 0x88u, 0xECu}) set(kFighter + off, 4.5f);
    set(kFighter + 0x2C, 1.0f);
    set(kFighter + 0x894, 17.625f);
    set(kFighter + 0x174, 0.3f);
    set(kFighter + 0x17C, 2.25f);
    // Unequal halves in each register keep a stale second half from passing unnoticed.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  // field and word take an offset into the fighter, set and answer a full address.
  void field(u32 off, f32 v) { set(kFighter + off, v); }
  void word(u32 off, u32 v) { rt::write32(cpu(), kFighter + off, v); }
  void answer(u32 at, u32 v) { rt::write32(cpu(), at, v); }
  void check(const std::string& what, u32 fn) {
    // The log has to be emptied before each run; otherwise the calls of the previous routine would
    // still stand in it.
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

// Beside the two real facings: a NaN, which compares unequal to everything, a negative zero, which
// has the sign bit but is not below zero, and 0.5, which shows whether the facing is multiplied in
// or only its sign is used.
const f32 kFacings[] = {1.0f, -1.0f, kNaN, -0.0f, 0.5f};

TEST_P(UpSpecialLockstep, EntriesAndTheStatesEnds) {
  // 0x7F is 0xFF without its top bit, so the two tell apart setting that bit from keeping it. The
  // byte is planted once for both entries, not before each one.
  for (const u8 flags : {u8(0x00), u8(0xFF), u8(0x7F)}) {
    rt::write8(cpu(), kFighter + 0x2219, flags);
    for (const u32 fn : {0x800F2300u, 0x800F23B8u}) check(fmt::format("{:#x} flags {:#x}", fn, flags), fn);
  }
  // 0x80000000 is nonzero but negative when signed, which separates a test for zero from one for
  // zero or less. Likewise 2 for the situation word separates nonzero from equal to 1.
  for (const u32 left : {0u, 1u, 0x80000000u}) {
    for (const u32 airborne : {0u, 1u, 2u}) {
      answer(kFramesLeft, left);
      word(0xE0, airborne);
      for (const u32 fn : {0x800F2470u, 0x800F24F8u, 0x800F2578u, 0x800F257Cu, 0x800F25ECu, 0x800F266Cu, 0x800F26E4u,
                           0x800F26E8u, 0x800F22D4u})
        check(fmt::format("{:#x} left {:#x} airborne {}", fn, left, airborne), fn);
    }
  }
}

TEST_P(UpSpecialLockstep, TurnaroundOnceAgainstTheStick) {
  // The edge planted at 0xE4 is 0.5. The sticks include 0.5 itself and the next single beyond it,
  // on both sides, so a strict comparison and one that lets equality through give different
  // results.
  const f32 sticks[] = {0.5f, -0.5f, std::nextafter(0.5f, 1.0f), -std::nextafter(0.5f, 1.0f), 1.0f, -1.0f, kNaN, 0.0f};
  for (const u32 closed : {0u, 1u}) {
    for (const u32 turned : {0u, 1u}) {
      for (const f32 x : sticks) {
        for (const f32 facing : kFacings) {
          for (const u32 fn : {0x800F2758u, 0x800F2834u}) {
            word(0x220C, closed);
            // Both words are planted before each run, because a routine that turns the fighter
            // marks it, and the next check would then start as already turned.
            word(0x2344, turned);
            field(0x620, x);
            field(0x2C, facing);
            check(fmt::format("{:#x} closed {} turned {} stick {} facing {}", fn, closed, turned, x, facing), fn);
          }
        }
      }
    }
  }
  // Two groups of three entry points, four bytes apart within each group, so each one has room for
  // a single instruction.
  for (const u32 fn : {0x800F2828u, 0x800F282Cu, 0x800F2830u, 0x800F2904u, 0x800F2908u, 0x800F290Cu})
    check(fmt::format("empty {:#x}", fn), fn);
}

TEST_P(UpSpecialLockstep, PhysicsDriftAndLift) {
  // Zero is tried with both signs because a product or sum may keep or lose the sign, and the
  // comparison is on bits. 3.0e38 times a damping of 3.0e38 overflows to infinity, while times 0.9
  // it stays finite.
  for (const f32 vy : {3.0f, 0.0f, -0.0f, -2.0f, kNaN, 3.0e38f}) {
    for (const f32 damping : {0.9f, 3.0e38f, kNaN}) {
      for (const f32 attr : {0.3f, 3.0e38f, kNaN}) {
        field(0x84, vy);
        set(kAttrs + 0xD4, damping);
        field(0x174, attr);
        set(kAttrs + 0xD8, 7.0f);
        for (const u32 fn :
             {0x800F2910u, 0x800F2984u, 0x800F29F8u, 0x800F2A48u, 0x800F2A68u, 0x800F2AE4u, 0x800F2B60u, 0x800F2B9Cu})
          check(fmt::format("{:#x} vy {} damping {} attr {}", fn, vy, damping, attr), fn);
      }
    }
  }
}

TEST_P(UpSpecialLockstep, StartCollisionsSwitchAtTheFrame) {
  // 0x100 is nonzero with a zero low byte, so an answer cut down to a byte would be read as no.
  for (const u32 answer_word : {0u, 1u, 0x100u}) {
    for (const f32 frame : {17.625f, kNaN}) {
      answer(kGrounded, answer_word);
      answer(kLanded, answer_word);
      field(0x894, frame);
      for (const u32 fn : {0x800F2BBCu, 0x800F2F70u})
        check(fmt::format("{:#x} answer {:#x} frame {}", fn, answer_word, frame), fn);
    }
  }
}

TEST_P(UpSpecialLockstep, RiseDescentAndLandingEnds) {
  // 20, 21 and 22 straddle the point where the rise changes its behaviour. 0x80000000 and -1 are
  // below it when signed but far above it when unsigned, so an unsigned comparison goes the other
  // way; 0x7FFFFFFF is the largest signed count.
  for (const u32 count : {0u, 20u, 21u, 22u, 0x80000000u, 0x7FFFFFFFu, u32(-1)}) {
    for (const u32 landed : {0u, 1u}) {
      for (const u32 cliff : {0u, 1u}) {
        for (const f32 facing : kFacings) {
          word(0x2340, count);
          answer(kLedgeLanded, landed);
          answer(kCliff, cliff);
          field(0x2C, facing);
          // Facing 1.0 gets the pair 0.25 and 0.75, the other facings get -0.0 and 1.0. Tying the
          // pair to the facing keeps the number of cases down while still feeding the arc tangent
          // a zero with its sign set.
          field(0x844, facing == 1.0f ? 0.25f : -0.0f);
          field(0x848, facing == 1.0f ? 0.75f : 1.0f);
          for (const u32 fn : {0x800F2C5Cu, 0x800F2D98u, 0x800F3004u, 0x800F3140u})
            check(fmt::format("{:#x} count {:#x} landed {} cliff {} facing {}", fn, count, landed, cliff, facing), fn);
        }
      }
    }
  }
  for (const u32 answer_word : {0u, 1u, 0x100u}) {
    for (const f32 facing : kFacings) {
      answer(kGrounded, answer_word);
      answer(kLanded, answer_word);
      field(0x2C, facing);
      field(0x844, 0.5f);
      // A NaN as one input of the tilt shows whether it is carried through to the result in both
      // modes.
      field(0x848, kNaN);
      for (const u32 fn : {0x800F2EA0u, 0x800F3248u})
        check(fmt::format("{:#x} answer {:#x} facing {}", fn, answer_word, facing), fn);
    }
  }
}

TEST_P(UpSpecialLockstep, WaveThrownOnceFromBodyPartZero) {
  for (const u32 thrown : {0u, 1u, 0x80000000u}) {
    for (const u32 asked : {0u, 1u, 0x100u}) {
      for (const f32 facing : kFacings) {
        for (const f32 dx : {2.5f, 3.0e38f, kNaN}) {
          // Planted afresh for each check, since a throw sets the mark and would silence all the
          // cases after it.
          word(0x234C, thrown);
          word(0x2208, asked);
          // The joint's x is 3.0e38, so a dx of 3.0e38 facing 1.0 sums to infinity, while facing
          // -1.0 the two cancel to zero. The offset of 1.0e-8 for y is too small to change -12.375
          // in single precision, so it vanishes in the rounding.
          field(0x2C, facing);
          set(kAttrs + 0xDC, dx);
          set(kAttrs + 0xE0, 1.0e-8f);
          check(fmt::format("thrown {:#x} asked {:#x} facing {} dx {}", thrown, asked, facing, dx), 0x800F21E8);
        }
      }
    }
  }
}

// The parameter goes straight to set_fp_mode, so each test above runs twice, once in each mode.
INSTANTIATE_TEST_SUITE_P(FpModes, UpSpecialLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_puvel_upspecial_lockstep_test
