// The copier's copied breath in lockstep against guest code written from
// its steps, in both floating-point modes: the flame spawn's point, variant
// draws, gauge truncations, attack renewal and sound thresholds over NaNs
// and flat gauges; the refill over the edges of both state sets; the
// maxima without a fighter; the entries and animations of both copy kinds
// with the restart and quake counters; the breath control's three reasons to
// go on and its drains; the six collisions' switches.
#include <gtest/gtest.h>

#include <bit>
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

// Declared at global scope on purpose of linkage: inside the namespace below it would name a
// different function and fail to link.
const korv::testing::GuestCode& guest_code_ft_puvel_copied_breath_lockstep();

namespace korv::game::ft_puvel_copied_breath_lockstep_test {
namespace {

using puvel_lockstep::answers_r3;
using puvel_lockstep::kLog;
using puvel_lockstep::logged;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000, kParts = 0x80A40000;
constexpr u32 kAnswers = 0x80A70000;
constexpr u32 kFramesLeft = kAnswers, kGrounded = kAnswers + 4, kLanded = kAnswers + 8, kSpawned = kAnswers + 12;
constexpr u32 kNewId = kAnswers + 16, kRandom = kAnswers + 20;
constexpr u32 kSda2 = 0x804DF9E0;
constexpr u32 kSpawn = 0x800FA588, kRefill = 0x800FA7D4, kFirstMax = 0x800FA83C, kSecondMax = 0x800FA878;
constexpr u32 kEnter = 0x800FA8B4, kAirEnter = 0x800FA958, kStartAnim = 0x800FA9FC, kLoopAnim = 0x800FAA74;
constexpr u32 kAirStartAnim = 0x800FAB54, kAirLoopAnim = 0x800FABCC, kIasa = 0x800FACB0, kAirIasa = 0x800FAE14;
constexpr u32 kColls[] = {0x800FB034, 0x800FB0C4, 0x800FB154, 0x800FB1E4, 0x800FB274, 0x800FB304};
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Copies the bit pattern, so a NaN or a negative zero reaches guest memory unchanged.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void joint_position(rt::Cpu& c) {
  logged<0x8000B1CC, 3, 0, 4>(c);
  rt::write32(c, c.regs.gpr[5], bits(-7.75f));
  rt::write32(c, c.regs.gpr[5] + 4, bits(12.125f));
  rt::write32(c, c.regs.gpr[5] + 8, bits(0.1f));
}
// Draws walk through the tables, so that each draw's index shows.
void random_draw(rt::Cpu& c) {
  logged<0x80380580, 1>(c);
  // The position is kept in guest memory and moves on by 5 per draw. From 7 the indices run 7, 12,
  // 17, 22, 27, 0; as 5 and 32 share no factor, 32 draws reach every entry once.
  const u32 at = rt::read32(c, kRandom);
  c.regs.gpr[3] = at % 32;
  rt::write32(c, kRandom, at + 5);
}

struct CopiedBreathLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  CopiedBreathLockstep() {
    // The mode is set before the guest code is loaded or run, so a whole test stays in one
    // floating-point mode.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_puvel_copied_breath_lockstep());
    bench.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspecialdrazen");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, rt::return_kind::none},
        {0x8006F238, answers_r3<0x8006F238, 1, kFramesLeft>, rt::return_kind::r3},
        {0x8007D5D4, logged<0x8007D5D4, 1>, rt::return_kind::none},
        {0x8007D7FC, logged<0x8007D7FC, 1>, rt::return_kind::none},
        {0x80082708, answers_r3<0x80082708, 1, kGrounded>, rt::return_kind::r3},
        {0x80081D0C, answers_r3<0x80081D0C, 1, kLanded>, rt::return_kind::r3},
        {0x8000B1CC, joint_position, rt::return_kind::none},
        {0x80380580, random_draw, rt::return_kind::r3},
        {0x802ACBA0,
         [](rt::Cpu& c) {
           testing::log_guest_registers(c, kLog, 0x802ACBA0, 6, 1, 4);
           // The result comes from a word, so a test can make the spawn fail by storing 0 there.
           c.regs.gpr[3] = rt::read32(c, kSpawned);
         },
         rt::return_kind::r3},
        {0x8026AE60, answers_r3<0x8026AE60, 1, kNewId>, rt::return_kind::r3},
        {0x80089824, logged<0x80089824, 1>, rt::return_kind::none},
        {0x800892A0, logged<0x800892A0, 1>, rt::return_kind::none},
        {0x80088148, logged<0x80088148, 4>, rt::return_kind::none},
        {0x80030E44, logged<0x80030E44, 2>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2;
    set(kSda2 - 0x6540, 0.0f);
    set(kSda2 - 0x653C, 0.5f);
    set(kSda2 - 0x6538, 3.0f);
    set(kSda2 - 0x6534, 1.0f);
    // Given as raw words, so that the exact bits are used and no decimal literal has to round to
    // them.
    rt::write32(c, kSda2 - 0x6530, 0x3EAAA64C);
    rt::write32(c, kSda2 - 0x652C, 0x3F2AA64C);
    for (u32 i = 0; i < 32; ++i) {
      // Every third entry is zero and the others hold a single bit: i = 7 gives 0x80000000 >> 2 =
      // 0x20000000, and i = 12 gives 0. Both empty and set entries therefore turn up among the
      // draws.
      rt::write32(c, 0x803CB540 + 4 * i, i % 3 == 0 ? 0 : 0x80000000u >> (i % 5));
      // The entry names its own table and index: 0x107 is entry 7 here and 0x207 is entry 7 of the
      // next table. A draw used on the wrong table shows at once.
      rt::write32(c, 0x803CB5C0 + 4 * i, 0x100 + i);
      rt::write32(c, 0x803CB640 + 4 * i, 0x200 + i);
    }
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kFighter + 0x5E8, kParts);
    rt::write32(c, kParts + 0xC0, 0x80C00000);
    rt::write32(c, kAttrs + 0x118, 4);
    set(kAttrs + 0x11C, 0.3f);
    set(kAttrs + 0x120, 0.7f);
    set(kAttrs + 0x124, 60.75f);
    set(kAttrs + 0x128, 5.5f);
    set(kAttrs + 0x12C, 40.5f);
    set(kAttrs + 0x130, 2.25f);
    rt::write32(c, kAttrs + 0x134, 3);
    set(kAttrs + 0x138, 6.1f);
    set(kAttrs + 0x13C, -2.3f);
    set(kFighter + 0x2C, 1.0f);
    set(kFighter + 0x38, 1.3f);
    set(kFighter + 0x894, 7.5f);
    set(kFighter + 0x22B0, 30.3f);
    set(kFighter + 0x22B4, 20.7f);
    rt::write32(c, kFighter + 0x2238, 5);
    // The seven words start with a nonzero pattern, so a word that a routine should clear or leave
    // alone can be told apart.
    for (u32 off = 0x2340; off < 0x235C; off += 4) rt::write32(c, kFighter + off, 0xA5A5A5A5);
    answer(kSpawned, 0x80B00000);
    answer(kNewId, 0x4321);
    answer(kRandom, 7);
    // Each register gets its own pair, such as 3.5 and -3 in f3, so a register that is mixed up or
    // only half written differs.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void field(u32 off, f32 v) { set(kFighter + off, v); }
  void word(u32 off, u32 v) { rt::write32(cpu(), kFighter + off, v); }
  void answer(u32 at, u32 v) { rt::write32(cpu(), at, v); }
  // Empties the call log before each comparison. Nothing else is reset here, so a test must write
  // again every field that an earlier run may have changed.
  void check(const std::string& what, u32 fn, u32 r3 = kGObj) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {r3});
  }
};

TEST_P(CopiedBreathLockstep, FlameSpawnOverVariantsCountersAndGauges) {
  for (const u32 variant : {0xFFFFFFFFu, 0u, 1u, 2u, 3u, 0x80000001u}) {
    // Counts on and beside multiples of 3, with 0xFFFFFFFD as the signed -3, so that a signed and
    // an unsigned remainder do not pass for one another.
    for (const u32 count : {0u, 1u, 3u, 9u, 11u, 12u, 0xFFFFFFFDu}) {
      // The second gauge is tried inside its range, at its two bounds of 2.25 and 40.5, as a NaN,
      // and at 3.0e9 of either sign. The last two exceed a signed 32-bit integer, where PowerPC
      // conversion saturates but a plain C++ cast is undefined.
      for (const f32 gauge : {20.7f, 2.25f, 40.5f, kNaN, -3.0e9f, 3.0e9f}) {
        for (const u32 spawned : {0x80B00000u, 0u}) {
          word(0x2348, variant);
          word(0x2354, count);
          field(0x22B4, gauge);
          field(0x22B0, gauge == 20.7f ? 30.3f : gauge);
          answer(kSpawned, spawned);
          check(fmt::format("variant {:#x} count {:#x} gauge {} spawned {:#x}", variant, count, gauge, spawned),
                kSpawn);
        }
      }
    }
  }
  // A flat second gauge: the ratio is zero over zero.
  set(kAttrs + 0x130, 40.5f);
  // Gauge and both bounds are now 40.5, so the numerator and the denominator are both 0 and the
  // result is a NaN.
  field(0x22B4, 40.5f);
  word(0x2354, 0);
  check("flat gauge", kSpawn);
  // 3.0e38 is finite, but a single-precision product of two such values overflows to infinity, so
  // the point is tried with infinities as well as NaNs.
  for (const f32 facing : {-1.0f, kNaN, 3.0e38f}) {
    for (const f32 scale : {-0.5f, 3.0e38f, kNaN}) {
      field(0x2C, facing);
      field(0x38, scale);
      check(fmt::format("facing {} scale {}", facing, scale), kSpawn);
    }
  }
}

TEST_P(CopiedBreathLockstep, RefillOutsideTheFirstStateSetAndMaxima) {
  for (const u32 state : {441u, 442u, 443u, 446u, 448u, 449u, 538u, 543u, 0x80000000u, 0xFFFFFFFFu}) {
    // 60.75 is the first gauge's maximum, so the values lie just below, on and just above it. The
    // NaN tests which way the comparison goes when neither side is greater.
    for (const f32 gauge : {60.5f, 60.75f, 61.0f, kNaN, -1.0f, 3.4e38f}) {
      word(0x10, state);
      field(0x22B0, gauge);
      // 60.75 - 20.25 = 40.5, the second maximum, so both gauges meet their limits in the same
      // check.
      field(0x22B4, gauge - 20.25f);
      check(fmt::format("state {:#x} gauge {}", state, gauge), kRefill);
    }
  }
  // Edges of a conversion to integer: 0.99 drops to 0, -60.75 goes toward zero, and 3.0e9 of
  // either sign does not fit in 32 signed bits.
  for (const f32 max : {60.75f, -60.75f, kNaN, 3.0e9f, -3.0e9f, 0.99f}) {
    set(kAttrs + 0x124, max);
    set(kAttrs + 0x12C, max);
    for (const u32 fn : {kFirstMax, kSecondMax}) {
      check(fmt::format("{:#x} max {}", fn, max), fn);
      check(fmt::format("{:#x} no GObj", fn), fn, 0);
    }
  }
  // The link from object to fighter is cut last, since the checks above need it.
  rt::write32(cpu(), kGObj + 0x2C, 0);
  for (const u32 fn : {kFirstMax, kSecondMax}) check(fmt::format("{:#x} no fighter", fn), fn);
}

TEST_P(CopiedBreathLockstep, EntriesAndAnimationsOfBothKinds) {
  // 5 and 31 are the two copy kinds; 30 and 32 lie on either side of 31 and catch a range test
  // used in place of an equality.
  for (const u32 kind : {5u, 31u, 30u, 32u, 0xFFFFFFFFu}) {
    for (const u32 left : {0u, 1u}) {
      word(0x2238, kind);
      answer(kFramesLeft, left);
      for (const u32 fn : {kEnter, kAirEnter, kStartAnim, kAirStartAnim})
        check(fmt::format("{:#x} kind {:#x} left {}", fn, kind, left), fn);
    }
  }
  // Zero and negative zero compare equal although their bits differ, and a NaN equals nothing, so
  // a comparison made on bits would give itself away.
  for (const f32 frame : {0.0f, -0.0f, 1.0f, kNaN}) {
    for (const u32 restart : {1u, 0u, 2u, 0x80000000u}) {
      // 0x7FFFFFFF is the largest signed counter: one more step wraps it to a negative number in
      // guest arithmetic.
      for (const u32 quake : {0u, 1u, 2u, 0x7FFFFFFFu}) {
        for (const u32 period : {3u, 1u, 0u, 0xFFFFFFFFu}) {
          field(0x894, frame);
          word(0x2350, restart);
          word(0x2358, quake);
          rt::write32(cpu(), kAttrs + 0x134, period);
          for (const u32 fn : {kLoopAnim, kAirLoopAnim})
            check(
                fmt::format("{:#x} frame {} restart {:#x} quake {:#x} period {:#x}", fn, frame, restart, quake, period),
                fn);
        }
      }
    }
  }
}

TEST_P(CopiedBreathLockstep, BreathControlGoesOnOrEndsAndDrains) {
  for (const u32 kind : {5u, 31u}) {
    // 3, 4 and 5 surround the 4 stored at attribute 0x118, and 0x80000000 is negative if read as
    // signed.
    for (const u32 count : {0u, 3u, 4u, 5u, 0x80000000u}) {
      // 0xFFFFFDFF holds every button bit except 0x200, so only a test of that single bit tells it
      // from the value before it.
      for (const u32 held : {0u, 0x200u, 0xFFFFFDFFu}) {
        for (const u32 restart : {0u, 1u}) {
          for (const u32 phase : {0u, 1u, 2u, 5u}) {
            for (const u32 fn : {kIasa, kAirIasa}) {
              word(0x2238, kind);
              word(0x234C, count);
              word(0x65C, held);
              word(0x2350, restart);
              word(0x2340, phase);
              // The counter and the variant are written again for each run, because the breath may
              // change them and the next case would otherwise start from its result.
              word(0x2354, 0);
              word(0x2348, 0xFFFFFFFF);
              // Both gauges start close above the values at attributes 0x128 and 0x130: 6.0 over
              // 5.5 and 2.5 over 2.25. Phase 5 puts a NaN in the second one instead.
              field(0x22B0, 6.0f);
              field(0x22B4, phase == 5 ? kNaN : 2.5f);
              check(fmt::format("{:#x} kind {} count {:#x} held {:#x} restart {} phase {}", fn, kind, count, held,
                                restart, phase),
                    fn);
            }
          }
        }
      }
    }
  }
}

TEST_P(CopiedBreathLockstep, CollisionsSwitchAtTheFrameKept) {
  for (const u32 kind : {5u, 31u}) {
    // Both steps get the same answer, so one loop serves the ground and the air routines. 2 and
    // 0x80000000 tell a test for exactly 1 from a test for nonzero.
    for (const u32 result : {0u, 1u, 2u, 0x80000000u}) {
      for (const f32 frame : {7.5f, kNaN}) {
        word(0x2238, kind);
        answer(kGrounded, result);
        answer(kLanded, result);
        field(0x894, frame);
        for (const u32 fn : kColls)
          check(fmt::format("{:#x} kind {} result {:#x} frame {}", fn, kind, result, frame), fn);
      }
    }
  }
}

// Runs every test above once in each floating-point mode; the fixture's constructor reads the
// value.
INSTANTIATE_TEST_SUITE_P(FpModes, CopiedBreathLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_puvel_copied_breath_lockstep_test
