// The copying kind's bit-exact steps in lockstep against guest code written
// from them, in both floating-point modes: the full-charge flash's charge
// level rounded to a single and compared ordered (large levels that round,
// the extremes, NaNs, a negative zero), its count checks, and the held
// fighter's six scaled values with overflow, underflow, denormals and NaNs.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include "both_fp_modes.h"
#include "ft_damage_call_log.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_puvel_lockstep();

namespace korv::game::ft_puvel_lockstep_test {
namespace {

using both_fp_modes::for_cases_in_both_fp_modes;

constexpr u32 kGObj = 0x80A00000, kFighter = 0x80A10000, kAttrs = 0x80A30000, kOut = 0x80A40000;
constexpr u32 kSda2 = 0x804DF9E0, kColourAnim = 0x800BFFD0;
constexpr u32 kFlash = 0x800EE818, kScaled = 0x800F5820;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

class PuvelLockstep : public ::testing::Test {
 public:
  PuvelLockstep() {
    bench.load(guest_code_ft_puvel_lockstep());
    bench.register_unit("vantor/ft/kinds/ftPuvel/ftpuvel");
    bench.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspecials");
    bench.register_port(kColourAnim, testing::answering_stand_in<kColourAnim, 0x80980000, 0, 3, 0>,
                        rt::return_kind::none);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2;
    // The two words form the double 2^52 + 2^31, the usual bias for converting a signed word on
    // PowerPC. Here they sit at the start of the constants.
    rt::write32(c, kSda2 - 0x7000, 0x43300000);
    rt::write32(c, kSda2 - 0x7000 + 4, 0x80000000);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void w_at(u32 offset, u32 v) { rt::write32(cpu(), kFighter + offset, v); }
  void attr(u32 offset, u32 v) { rt::write32(cpu(), kAttrs + offset, v); }
  void check(u32 addr, const std::string& what, u32 r4 = 0) {
    rt::write32(cpu(), testing::kDamageCallLog, 0);
    // Clearing the status register keeps exception flags and rounding settings left by one case
    // from reaching the next.
    cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, checked, what, addr, {kGObj, r4});
  }

  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_F(PuvelLockstep, FullChargeFlashByKind) {
  const u32 nan = 0x7FC00000, snan = 0x7F800001;
  // The level is the raw counter word and full is the raw attribute word. They are compared as a
  // rounded single for Kerrath and Saxil: 16777217 becomes 16777216.0, which matches the first
  // full level but not 16777218.0. The Gubran rows hold plain integers on both sides.
  struct Case {
    const char* what;
    u32 kind, level, full;
  } const cases[] = {
      {"Kerrath full", 13, 3, bits(3.0f)},
      {"Kerrath negative", 13, 0xFFFFFFFD, bits(-3.0f)},
      {"Kerrath rounds to the full level", 13, 16777217, bits(16777216.0f)},
      {"Kerrath rounds away", 13, 16777217, bits(16777218.0f)},
      {"Kerrath largest", 13, 0x7FFFFFFF, bits(2147483648.0f)},
      {"Kerrath smallest", 13, 0x80000000, bits(-2147483648.0f)},
      {"Kerrath not full", 13, 4, bits(3.0f)},
      {"Kerrath quiet NaN", 13, 3, nan},
      {"Kerrath signalling NaN", 13, 3, snan},
      {"Saxil zero and negative zero", 16, 0, 0x80000000},
      {"Saxil just below", 16, 5, bits(4.9999995f)},
      {"Saxil full", 16, 0x00FFFFFF, bits(16777215.0f)},
      {"Gubran full", 3, 0x80000005, 0x80000005},
      {"Gubran one below", 3, 0x80000004, 0x80000005},
      {"Vimmel six needles", 7, 6, 0},
      {"Vimmel five", 7, 5, 0},
      {"no copy", 4, 6, 6},
  };
  for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    w_at(0x2238, c.kind);
    // Only the counter of the case's own kind receives the level. The others get different
    // fillers, so reading the wrong counter changes the outcome. Kind 4 owns none of them, so
    // there all four hold fillers.
    w_at(0x22D4, c.kind == 13 ? c.level : 0x11);
    w_at(0x22C8, c.kind == 16 ? c.level : 0x22);
    w_at(0x22E8, c.kind == 3 ? c.level : 0x33);
    w_at(0x22E0, c.kind == 7 ? c.level : 0x44);
    // The full level goes to all three attributes, whichever kind the case uses. Vimmel's rows
    // pass 0 because that check counts six needles instead.
    attr(0x168, c.full);
    attr(0x384, c.full);
    attr(0x190, c.full);
    check(kFlash, c.what);
  });
}

TEST_F(PuvelLockstep, ScaledValuesForTheHeldFighter) {
  const u32 nan = 0x7FC00001, snan = 0x7F800001, inf = 0x7F800000;
  // The products are chosen for how they round to a single: 3e38 times 1e19 overflows, 1e-30 times
  // 1e-10 is a denormal, 1e-38 times 1e-10 vanishes below the smallest one, and infinity times
  // zero is a NaN.
  struct Case {
    const char* what;
    u32 values[6];
    f64 scale;
  } const cases[] = {
      {"plain", {bits(1.5f), bits(-2.0f), bits(0.1f), bits(3.0f), bits(-0.5f), bits(8.0f)}, 1.25},
      {"overflow", {bits(3e38f), bits(-3e38f), bits(1e20f), bits(1.0f), bits(2.0f), bits(4.0f)}, 1e19},
      {"underflow and denormals", {0x00000001, 0x80000003, bits(1e-30f), bits(1e-38f), 0x007FFFFF, 0}, 1e-10},
      {"NaNs and infinities", {nan, snan, inf, 0xFF800000, 0x80000000, bits(1.0f)}, 0.0},
      {"a NaN scale", {bits(1.0f), bits(-1.0f), 0, inf, bits(0.3f), bits(7.0f)}, std::numeric_limits<f64>::quiet_NaN()},
      {"a scale beyond a single", {bits(1.0f), bits(0.5f), bits(1e-20f), bits(-1.0f), bits(3.0f), bits(0.1f)}, 1e300},
      {"inexact products", {bits(0.1f), bits(0.2f), bits(0.3f), bits(0.7f), bits(1.1f), bits(1.3f)}, 0.1},
  };
  for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    for (u32 i = 0; i < 6; ++i) attr(0xB4 + 4 * i, c.values[i]);
    // Eight words are filled but only six are results. The output starts at the second word, so
    // the first and last act as guards and must keep the filler.
    for (u32 i = 0; i < 8; ++i) rt::write32(cpu(), kOut + 4 * i, 0xEEEEEEEE);
    // The scale stays a full double in the register, so 1e300 arrives intact even though no single
    // can hold it.
    cpu().regs.fpr[1] = {c.scale, c.scale};
    check(kScaled, c.what, kOut + 4);
  });
}

}  // namespace
}  // namespace korv::game::ft_puvel_lockstep_test
