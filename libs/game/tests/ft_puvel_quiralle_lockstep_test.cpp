// The copier's reflector in lockstep against guest code written from its
// steps, in both floating-point modes: the effect callbacks' once-only spawn
// and their hit-pause pair, the entries (the air entry's speed division and
// zeroed vertical speed), the reflector steps and the reflect flag, the air
// hover counter before gravity, and the swaps at the frame read after the
// situation change that keep the pair and create the reflector again.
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

// Declared outside namespace korv so that the name refers to the global function whose guest
// routines the bench loads.
const korv::testing::GuestCode& guest_code_ft_puvel_quiralle_lockstep();

namespace korv::game::ft_puvel_quiralle_lockstep_test {
namespace {

using puvel_lockstep::answers_r3;
using puvel_lockstep::logged;
using puvel_lockstep::logged_then_flips;
using puvel_lockstep::logged_then_stores;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000, kParts = 0x80A40000;
constexpr u32 kAnswers = 0x80A70000;
constexpr u32 kFramesLeft = kAnswers, kGrounded = kAnswers + 4, kLanded = kAnswers + 8;
constexpr u32 kSda2 = 0x804DF9E0;
constexpr u32 kMovedFrame = 0x42050000;  // 33.25: the situation routines move the frame
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Holds one bench with all callees replaced, run in the floating-point mode given by the test
// parameter. The constructor lays out a linked GObj and fighter, the attributes and the part
// table, and each test then varies only the fields it is about before calling check.
struct QuiralleLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  QuiralleLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_puvel_quiralle_lockstep());
    bench.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspecialquiralle");
    // One row per callee: its address, the host function that takes its place and how it returns.
    // Most only log their arguments. The reflector creator also acts on bit 0x10 of the byte at
    // 0x2218, and both situation routines overwrite the frame at 0x894, so code that reads those
    // fields before the call instead of after it gives a different result.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x8005FDDC, logged<0x8005FDDC, 3>, rt::return_kind::r3},
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, rt::return_kind::none},
        {0x8006EBA4, logged<0x8006EBA4, 1>, rt::return_kind::none},
        {0x8007B23C, logged_then_flips<0x8007B23C, 3, 0, kFighter + 0x2218, 0x10>, rt::return_kind::none},
        {0x8006F238, answers_r3<0x8006F238, 1, kFramesLeft>, rt::return_kind::r3},
        {0x8008A2BC, logged<0x8008A2BC, 1>, rt::return_kind::none},
        {0x800CC730, logged<0x800CC730, 1>, rt::return_kind::none},
        {0x80084F3C, logged<0x80084F3C, 1>, rt::return_kind::none},
        {0x8007AEF8, logged<0x8007AEF8, 1>, rt::return_kind::none},
        {0x8007D494, logged<0x8007D494, 1, 2>, rt::return_kind::none},
        {0x8007CF58, answers_r3<0x8007CF58, 1, kLanded>, rt::return_kind::r3},
        {0x80082708, answers_r3<0x80082708, 1, kGrounded>, rt::return_kind::r3},
        {0x80081D0C, answers_r3<0x80081D0C, 1, kLanded>, rt::return_kind::r3},
        {0x8007D5D4, logged_then_stores<0x8007D5D4, 1, 0, kFighter + 0x894, kMovedFrame>, rt::return_kind::none},
        {0x8007D7FC, logged_then_stores<0x8007D7FC, 1, 0, kFighter + 0x894, kMovedFrame>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // Registers 2 and 13 are the small-data bases of the PowerPC ABI. The two constants stored at
    // negative offsets from r2, 0.0 and 1.0, have to be in place before any routine that loads
    // them runs.
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x7000, 0.0f);
    set(kSda2 - 0x6FFC, 1.0f);
    // The links run both ways: the GObj finds its fighter at 0x2C, and the fighter finds its GObj
    // at offset 0.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kFighter + 0x5E8, kParts);
    // Each part gets its own joint, so a wrong index or stride shows as a wrong argument. Part 1,
    // at offset 0x10, holds 0x80C00100.
    for (u32 i = 0; i < 8; ++i) rt::write32(c, kParts + 16 * i, 0x80C00000 + 0x100 * i);
    rt::write32(c, kAttrs + 0x2A8, 0x80000005);
    set(kAttrs + 0x2AC, 1.75f);
    set(kAttrs + 0x2B0, 0.0625f);
    set(kFighter + 0x80, 3.3f);
    set(kFighter + 0x84, 2.5f);
    set(kFighter + 0x170, 2.8f);
    set(kFighter + 0x894, 17.625f);
    // The two halves of each register differ, for example 3.5 and -3.0 for register 3, so a result
    // that sets only one half or relies on a leftover one can be told apart.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void word(u32 off, u32 v) { rt::write32(cpu(), kFighter + off, v); }
  void answer(u32 at, u32 v) { rt::write32(cpu(), at, v); }
  void check(const std::string& what, u32 fn) {
    rt::write32(cpu(), puvel_lockstep::kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

TEST_P(QuiralleLockstep, EffectCallbacksSpawnOnceAndEmptyTheirSlot) {
  // 0x7F and 0x80 are complements, so together they show that the top bit alone decides and that
  // the other seven do not matter.
  for (const u8 flags : {u8(0x00), u8(0x7F), u8(0x80), u8(0xFF)}) {
    for (const u32 fn : {0x80105A34u, 0x80105AB0u}) {
      rt::write8(cpu(), kFighter + 0x2219, flags);
      word(0x21BC, fn);
      // Two different marker words make it visible whether the callback pair was written, left
      // alone or stored in swapped places.
      word(0x21D4, 0x11111111);
      word(0x21D8, 0x22222222);
      check(fmt::format("{:#x} flags {:#x}", fn, flags), fn);
    }
  }
}

TEST_P(QuiralleLockstep, EntriesResetTheStepAndTheHover) {
  // The hover count is copied as a whole word, and 0x80000005 would expose a narrower or clamped
  // copy. The divisors include zero and NaN, so 3.3 / 0.0 gives infinity and -0.0 / 0.0 gives NaN,
  // and both sides have to agree on the exact bits.
  for (const u32 hover : {0u, 5u, 0x80000005u}) {
    for (const f32 v : {3.3f, -0.0f, kNaN}) {
      for (const f32 divisor : {1.75f, 0.0f, kNaN}) {
        for (const u32 fn : {0x80105B2Cu, 0x80105BA8u}) {
          rt::write32(cpu(), kAttrs + 0x2A8, hover);
          set(kAttrs + 0x2AC, divisor);
          set(kFighter + 0x80, v);
          set(kFighter + 0x84, -v);
          word(0x2200, 2);
          word(0x21BC, 0);
          check(fmt::format("{:#x} hover {:#x} speed {} divisor {}", fn, hover, v, divisor), fn);
        }
      }
    }
  }
}

TEST_P(QuiralleLockstep, ReflectorStepsAndTheReflectFlag) {
  // Steps 3 and 0x80000001 match none of the small step values, though the second shares its low
  // bit with step 1. The flag bytes 0x10 and 0xEF set only the reflect bit and everything except
  // it.
  for (const u32 step : {0u, 1u, 2u, 3u, 0x80000001u}) {
    for (const u8 flags : {u8(0x00), u8(0x10), u8(0xFF), u8(0xEF)}) {
      for (const u32 left : {0u, 1u}) {
        for (const u32 fn : {0x80105C3Cu, 0x80105CD0u}) {
          word(0x2200, step);
          rt::write8(cpu(), kFighter + 0x2218, flags);
          answer(kFramesLeft, left);
          check(fmt::format("{:#x} step {:#x} flags {:#x} left {}", fn, step, flags, left), fn);
        }
      }
    }
  }
}

TEST_P(QuiralleLockstep, AirHoverCountsDownBeforeGravity) {
  // 0x80000000 and 0xFFFFFFFF are nonzero but negative as signed numbers, so they separate a test
  // against zero from a test for greater than zero.
  for (const u32 hover : {0u, 1u, 2u, 0x80000000u, 0xFFFFFFFFu}) {
    for (const f32 gravity : {0.0625f, -0.0f, kNaN}) {
      word(0x2340, hover);
      set(kAttrs + 0x2B0, gravity);
      check(fmt::format("hover {:#x} gravity {}", hover, gravity), 0x80105DA0);
    }
  }
  for (const u32 fn : {0x80105D64u, 0x80105D68u, 0x80105D6Cu}) check(fmt::format("{:#x}", fn), fn);
}

TEST_P(QuiralleLockstep, SwapsKeepTheFrameAndTheReflector) {
  for (const u32 answer_word : {0u, 1u, 0x80000000u}) {
    for (const u32 step : {0u, 1u, 2u}) {
      for (const u8 spawned : {u8(0x00), u8(0x80), u8(0x7F)}) {
        for (const u32 fn : {0x80105E14u, 0x80105E50u, 0x80105E8Cu, 0x80105F3Cu}) {
          // Both answers are set together because the ground and air collision steps are in the
          // same loop, and each reads only its own word.
          answer(kGrounded, answer_word);
          answer(kLanded, answer_word);
          word(0x2200, step);
          set(kFighter + 0x894, 17.625f);
          rt::write8(cpu(), kFighter + 0x2219, spawned);
          rt::write8(cpu(), kFighter + 0x2218, 0);
          word(0x21D4, 0x11111111);
          word(0x21D8, 0x22222222);
          check(fmt::format("{:#x} answer {:#x} step {} spawned {:#x}", fn, answer_word, step, spawned), fn);
        }
      }
    }
  }
}

// Runs each test once per floating-point mode, 0 and 1.
INSTANTIATE_TEST_SUITE_P(FpModes, QuiralleLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_puvel_quiralle_lockstep_test
