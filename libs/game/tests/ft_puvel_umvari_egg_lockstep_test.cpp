// The copier's egg around its victim in lockstep against guest code written
// from its steps, in both floating-point modes: the scale-in's countdown and
// scale over its first and last frames, T = 0 and NaNs, the joints' dirty
// tests; the egg state's timer over exactly zero and NaN, the wobble's
// countdown and restart, the break's calls; the on-hit's fused subtraction
// and the source test; the situation, Phys, Coll and exit callbacks.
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
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_puvel_umvari_egg_lockstep();

namespace korv::game::ft_puvel_umvari_egg_lockstep_test {
namespace {

using puvel_lockstep::answers_f1;
using puvel_lockstep::answers_r3;
using puvel_lockstep::logged;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kParts = 0x80A40000;
constexpr u32 kRoot = 0x80A60000, kEggJoint = 0x80A61000;
constexpr u32 kAnswers = 0x80A70000;
constexpr u32 kPerFrame = kAnswers, kPerMash = kAnswers + 4, kWobble = kAnswers + 8, kWobbleRate = kAnswers + 12;
constexpr u32 kInvulnerable = kAnswers + 16, kRatio = kAnswers + 20, kMashed = kAnswers + 24;
constexpr u32 kSourceKindAnswer = kAnswers + 28, kEscape = kAnswers + 32;
constexpr u32 kSda2 = 0x804DF9E0;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Stands in for the accessor that fills a vector: it logs its one argument, then copies three
// words to the address in r3. Copying them as integers keeps every bit pattern as it is.
void escape_velocity(rt::Cpu& c) {
  logged<0x80109354, 1>(c);
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, rt::read32(c, kEscape + 4 * i));
}

struct EggLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  EggLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_puvel_umvari_egg_lockstep());
    bench.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelumvariegg");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x803732E8, logged<0x803732E8, 1>, rt::return_kind::none},
        {0x80067BB4, logged<0x80067BB4, 1>, rt::return_kind::none},
        {0x801092DC, answers_f1<0x801092DC, 0, kPerFrame>, rt::return_kind::f1},
        {0x801092F4, answers_f1<0x801092F4, 0, kPerMash>, rt::return_kind::f1},
        {0x8010930C, answers_f1<0x8010930C, 0, kWobble>, rt::return_kind::f1},
        {0x80109324, answers_f1<0x80109324, 0, kWobbleRate>, rt::return_kind::f1},
        {0x8010933C, answers_r3<0x8010933C, 0, kInvulnerable>, rt::return_kind::r3},
        {0x80109354, escape_velocity, rt::return_kind::none},
        {0x80109380, answers_f1<0x80109380, 0, kRatio>, rt::return_kind::f1},
        {0x8007DC08, answers_r3<0x8007DC08, 1, kMashed>, rt::return_kind::r3},
        {0x8006F190, logged<0x8006F190, 1, 1>, rt::return_kind::none},
        {0x80088148, logged<0x80088148, 4>, rt::return_kind::none},
        {0x800676F0, logged<0x800676F0, 6>, rt::return_kind::none},
        {0x8007D5D4, logged<0x8007D5D4, 1>, rt::return_kind::none},
        {0x8007D7FC, logged<0x8007D7FC, 1>, rt::return_kind::none},
        {0x8007B760, logged<0x8007B760, 2>, rt::return_kind::none},
        {0x800CC8DC, logged<0x800CC8DC, 1>, rt::return_kind::none},
        {0x80084DB0, logged<0x80084DB0, 1>, rt::return_kind::none},
        {0x80084F3C, logged<0x80084F3C, 1>, rt::return_kind::none},
        {0x80082C74, logged<0x80082C74, 2>, rt::return_kind::none},
        {0x8008403C, logged<0x8008403C, 2>, rt::return_kind::none},
        {0x800C0C88, answers_r3<0x800C0C88, 1, kSourceKindAnswer>, rt::return_kind::r3},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // r2 and r13 are the small-data bases of the PowerPC ABI. The constants 0.0 and 1.0 are
    // written just below at fixed distances from the same r2 value, so the base and those two
    // writes must change together.
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x7000, 0.0f);
    set(kSda2 - 0x6FFC, 1.0f);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x5E8, kParts);
    rt::write32(c, kParts, 0x80C00000);
    rt::write32(c, kFighter + 0x20A0, kEggJoint);
    for (u32 i = 0; i < 3; ++i) {
      set(kFighter + 0x2358 + 4 * i, 1.5f + f32(i) / 4.0f);
      set(kFighter + 0x2364 + 4 * i, 0.7f - f32(i) / 8.0f);
      set(kEscape + 4 * i, 3.0f - f32(i));
    }
    set(kFighter + 0x2350, 8.0f);
    set(kFighter + 0x2354, 8.0f);
    set(kFighter + 0x234C, 0.3f);
    set(kFighter + 0x1A4C, 30.0f);
    set(kFighter + 0x1838, 7.0f);
    set(kPerFrame, 1.0f);
    set(kPerMash, 2.5f);
    set(kWobble, 6.0f);
    set(kWobbleRate, 2.25f);
    set(kRatio, 0.6f);
    // The top bit is set on purpose: a signed and an unsigned reading of this word would differ.
    rt::write32(c, kInvulnerable, 0x8000003C);
    // The two halves of each register start out different, f3 as 3.5 and -3.0, so a result that
    // fills one half can be told from one that fills both.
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

TEST_P(EggLockstep, ScaleInGrowsBackToTheSavedScale) {
  // A length of 0 brings in the division by zero, and the times below run from a full count
  // through the last frame to zero and past it.
  for (const f32 length : {8.0f, 1.0f, 0.0f, 3.0f, kNaN}) {
    for (const f32 t : {8.0f, 1.0f, 0.5f, 0.0f, -0.0f, -1.0f, kNaN}) {
      for (const f32 depth : {0.3f, 1.0f, -0.0f, kNaN}) {
        set(kFighter + 0x2350, length);
        set(kFighter + 0x2354, t);
        set(kFighter + 0x234C, depth);
        // Installs the function under test as the callback again for each case, so that no case
        // depends on what the one before left in the slot.
        word(0x21BC, 0x8010AA64);
        check(fmt::format("length {} t {} depth {}", length, t, depth), 0x8010AA64);
      }
    }
  }
  for (const u32 flags : {0u, 0x40u, 0x00800000u, 0x00800040u, 0x02000000u, 0xFFFFFFFFu}) {
    rt::write32(cpu(), kRoot + 0x14, flags);
    // The egg's joint gets the complement of the root's flags, so the two joints take opposite
    // sides of each bit test in one run: with 0x40 the root has that bit set and the egg's joint
    // has it clear.
    rt::write32(cpu(), kEggJoint + 0x14, ~flags);
    set(kFighter + 0x2354, 4.0f);
    check(fmt::format("joint flags {:#x}", flags), 0x8010AA64);
  }
}

TEST_P(EggLockstep, TimerMashWobbleAndBreak) {
  // One frame costs 1.0 and a mash 2.5. A timer of 3.5 therefore lands exactly on zero with a
  // mash, 3.4999998 falls just below it, and 1.0 reaches zero without one.
  for (const f32 timer : {30.0f, 3.5f, 3.4999998f, 1.0f, 0.0f, kNaN}) {
    // 0x80000000 is nonzero but negative when signed, which separates a test against zero from a
    // test for greater than zero.
    for (const u32 mashed : {0u, 1u, 0x80000000u}) {
      for (const f32 wobble : {0.0f, -0.0f, 1.0f, 0.5f, 2.0f, -3.0f, kNaN}) {
        set(kFighter + 0x1A4C, timer);
        set(kFighter + 0x2348, wobble);
        answer(kMashed, mashed);
        check(fmt::format("timer {} mashed {:#x} wobble {}", timer, mashed, wobble), 0x8010AF54);
      }
    }
  }
}

TEST_P(EggLockstep, HitsShortenOrEmptyTheTimer) {
  // 0x80000003 shares its low bits with 3, so a comparison that looked at less than the whole word
  // would take it for the same type.
  for (const u32 type : {3u, 2u, 0x80000003u}) {
    for (const u32 kind_answer : {0u, 1u}) {
      // With damage 7.0 and ratio 0.6, the timer of 30.1 set below would drop by 4.2 to about
      // 25.9. Neither 0.6 nor 30.1 is exact in binary, so rounding the product separately can
      // change the last bit.
      for (const f32 damage : {7.0f, 0.0f, 3.0e38f, kNaN}) {
        for (const f32 ratio : {0.6f, 0.1f, kNaN}) {
          word(0x18CC, type);
          word(0x18D0, 0x80000001);
          answer(kSourceKindAnswer, kind_answer);
          set(kFighter + 0x1838, damage);
          set(kRatio, ratio);
          set(kFighter + 0x1A4C, 30.1f);
          // Cleared for every case, so a value written by an earlier hit cannot hide a missing
          // write.
          word(0x1828, 0);
          check(fmt::format("type {:#x} kind answer {} damage {} ratio {}", type, kind_answer, damage, ratio),
                0x8010B16C);
        }
      }
    }
  }
}

TEST_P(EggLockstep, SituationPhysCollAndExit) {
  // The third value is nonzero without being 1, so a comparison with 1 and a test against zero
  // would part ways here.
  for (const u32 air : {0u, 1u, 0x80000000u}) {
    word(0xE0, air);
    for (const u32 fn : {0x8010B0A0u, 0x8010B0A4u, 0x8010B0DCu, 0x8010B124u, 0x8010B148u, 0x8010B1D4u})
      check(fmt::format("{:#x} air {:#x}", fn, air), fn);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, EggLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_puvel_umvari_egg_lockstep_test
