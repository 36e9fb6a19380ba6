// The copying kind's charged punch in lockstep against guest code written
// from its steps, in both floating-point modes: the ground punch's damages
// latched by truncation (fractions, negatives, NaNs, values beyond a word)
// and set with the level by wrapping arithmetic, its lunge of single
// products with negative zeros and NaNs, its effect stage and its end.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "puvel_lockstep_stand_ins.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_puvel_gubran_copy_lockstep();

namespace korv::game::ft_puvel_gubran_copy_lockstep_test {
namespace {

using puvel_lockstep::answers_r3;
using puvel_lockstep::kLog;
using puvel_lockstep::logged;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000, kParts = 0x80A40000;
constexpr u32 kFramesLeft = 0x80A70000, kSda2 = 0x804DF9E0, kPunchAnim = 0x800FFC94;
constexpr u32 kQNaN = 0x7FC00000, kSNaN = 0x7F800001;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct GubranCopyLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  GubranCopyLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_puvel_gubran_copy_lockstep());
    bench.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspecialgubran");
    bench.register_port(0x8005FDDC, logged<0x8005FDDC, 4>, rt::return_kind::none);
    bench.register_port(0x8007ABD0, logged<0x8007ABD0, 3>, rt::return_kind::none);
    bench.register_port(0x8006F238, answers_r3<0x8006F238, 1, kFramesLeft>, rt::return_kind::r3);
    bench.register_port(0x8008A2BC, logged<0x8008A2BC, 1>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2;
    // Together these two words are the double 2^52 + 2^31, the bias PowerPC code subtracts when it
    // turns a signed word such as the level into a float.
    rt::write32(c, kSda2 - 0x7000, 0x43300000);
    rt::write32(c, kSda2 - 0x7000 + 4, 0x80000000);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kFighter + 0x5E8, kParts);
    rt::write32(c, kParts, 0x80A48000);
    rt::write32(c, kFighter + 0x21D4, 0x8005BA40);
    rt::write32(c, kFighter + 0x21D8, 0x8005BAC4);
    // The two halves of each register differ, so a wrongly kept or overwritten second half can
    // show.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void word(u32 off, u32 v) { rt::write32(cpu(), kFighter + off, v); }
  void attr(u32 off, u32 v) { rt::write32(cpu(), kAttrs + off, v); }
  void check(const std::string& what) {
    rt::write32(cpu(), kLog, 0);
    cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, what, kPunchAnim, {kGObj});
  }
};

TEST_P(GubranCopyLockstep, PunchDamagesLungeEffectAndEnd) {
  const u32 damages[] = {bits(6.9f), bits(-2.5f), kQNaN, kSNaN, bits(3e9f), bits(-3e9f), 0x80000000, 0x00000001};
  const u32 levels[] = {0, 3, 0x80000001, 0xFFFFFFFF};
  const u32 facings[] = {bits(1.0f), bits(-1.0f), kQNaN};
  for (const u32 damage : damages) {
    for (const u32 level : levels) {
      for (const u32 facing : facings) {
        for (const u32 stage : {0u, 1u, 2u}) {
          word(0x914, stage == 2 ? 0 : 0x80000000);
          word(0x2344, stage);
          // -1 means not latched: stage 0 latches both damages, stage 1 keeps the 12 and latches
          // only the second, and stage 2 has no active capsule.
          word(0x2350, stage == 1 ? 12 : 0xFFFFFFFF);
          word(0x2354, 0xFFFFFFFF);
          word(0x920, damage);
          word(0xA58, damage ^ 0x80000000);
          word(0x234C, level);
          word(0x2C, facing);
          // Large enough for the product with the level to wrap: times 3 it is 0xC0000009,
          // negative as a signed word.
          attr(0x194, 0x40000003);
          // 1e38 times 3 still fits a single, but times 0x80000001 read as signed it overflows to
          // infinity.
          attr(0x198, facing == kQNaN ? bits(2.0f) : bits(1e38f));
          word(0x2200, stage == 0 ? 0 : 0x80000000);
          word(0x2348, stage);
          word(0xE0, stage);
          word(0x22E8, 7);
          // Only level 0 gives 0 here and so reaches the punch's end; the other levels are odd.
          rt::write32(cpu(), kFramesLeft, level & 1);
          check(fmt::format("damage {:#x} level {:#x} facing {:#x} stage {}", damage, level, facing, stage));
        }
      }
    }
  }
}

// The whole grid of 8 x 4 x 3 x 3 = 288 checks runs once in each mode.
INSTANTIATE_TEST_SUITE_P(FpModes, GubranCopyLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_puvel_gubran_copy_lockstep_test
