// The Umvari stage's sinking platforms in lockstep against guest code
// written from their steps, in both floating-point modes: the speed step
// over braking, speeding up, the limits, signed zeros and NaNs, and the
// touch callback over classes and collision joints.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_oldumvari_lockstep();

namespace korv::game::stage_oldumvari_lockstep_test {
namespace stage_oldumvari_lockstep_test {
namespace {

// kTable holds three pairs of halfwords, a collision joint followed by a model joint, and kGround
// is the block that carries the platform entries from +0xC4 on.
constexpr u32 kGround = 0x80A10000, kColl = 0x80A30000, kTable = 0x803E6574;
constexpr u32 kTouch = 0x8020F2A8, kSpeedStep = 0x8020F31C;
constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();

struct OldUmvariLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  OldUmvariLockstep() {
    bench.load(guest_code_stage_oldumvari_lockstep());
    bench.register_unit("vantor/gr/groldumvari");
    // The second and third collision joints have their top bit set, so the match depends on the
    // halfword being sign-extended: 0x8004 has to equal 0xFFFF8004, and 0xFFFF has to equal -1.
    const u16 table[] = {3, 7, 0x8004, 8, 0xFFFF, 9};
    for (u32 i = 0; i < 6; ++i) rt::write16(cpu(), kTable + 2 * i, table[i]);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_F(OldUmvariLockstep, SpeedStep) {
  struct Case {
    std::string what;
    f64 v, a, x, t, vmax, vmin;
  };
  // The braking distance is v x v / (2 x a). At speed 3 with acceleration 0.5 it is 9, more than
  // the 1 that remains, so the step brakes to 2.5; at speed 1 with 0.25 it is 2 out of 100, so it
  // speeds up. Comparisons with NaN are false, so the NaN cases show which way round each test is
  // written.
  const std::vector<Case> cases = {
      {"still at the target", 0.0, 0.5, 3.0, 3.0, 4.0, -4.0},
      {"speeds up downwards", 0.0, 0.5, 0.0, 10.0, 4.0, -4.0},
      {"brakes before the target", 3.0, 0.5, 9.0, 10.0, 4.0, -4.0},
      {"brakes rising", -3.0, 0.5, 1.0, 0.0, 4.0, -4.0},
      {"far away, no braking", 1.0, 0.25, 0.0, 100.0, 4.0, -4.0},
      {"moving away", -1.0, 0.25, 0.0, 100.0, 4.0, -4.0},
      {"top limit", 3.9, 0.5, 0.0, 100.0, 4.0, -4.0},
      {"bottom limit", -3.9, 0.5, 100.0, 0.0, 4.0, -4.0},
      {"negative zero speed", -0.0, 0.5, 0.0, 1.0, 4.0, -4.0},
      {"odd values", 0.3700000047683716, 0.12999999523162842, 2.700000047683716, 2.9000000953674316,
       1.100000023841858, -0.699999988079071},
      {"zero acceleration", 1.0, 0.0, 0.0, 5.0, 4.0, -4.0},
      {"NaN speed", kNaN, 0.5, 0.0, 5.0, 4.0, -4.0},
      {"NaN target", 1.0, 0.5, 0.0, kNaN, 4.0, -4.0},
      {"NaN limit", 1.0, 0.5, 0.0, 5.0, kNaN, -4.0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    const f64 in[] = {k.v, k.a, k.x, k.t, k.vmax, k.vmin};
    // The six inputs go to f1 to f6 in the order of the struct, with both paired halves alike. The
    // step takes no integer arguments, hence the empty list below.
    for (u32 n = 0; n < 6; ++n) cpu().regs.fpr[1 + n] = {in[n], in[n]};
    testing::expect_clean_check(bench, checked, k.what, kSpeedStep, {});
  });
}

TEST_F(OldUmvariLockstep, TouchCallback) {
  struct Case {
    std::string what;
    u8 class_byte;
    u32 coll_joint;
  };
  // Bits 3 to 6 of the class byte must hold 1: 0x08, 0x0F and 0x88 all do, while 0x10 holds 2. The
  // bits around them are ignored.
  const std::vector<Case> cases = {
      {"fighter on the first", 0x08, 3},        {"fighter on the second", 0x0F, 0xFFFF8004},
      {"fighter on the third", 0x88, 0xFFFFFFFF}, {"unsigned joint is no match", 0x08, 0x8004},
      {"other class", 0x10, 3},                 {"other joint", 0x08, 5},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Byte 0x52 is state 5 with the touched bit 0x08 clear, so a match turns it into 0x5A. It is
    // restored for each case because a touch from the case before would otherwise remain.
    for (u32 i = 0; i < 3; ++i) rt::write8(cpu(), kGround + 0xC4 + 20 * i, 0x52);
    rt::write8(cpu(), kColl + 0x34, k.class_byte);
    testing::expect_clean_check(bench, checked, k.what, kTouch, {kGround, k.coll_joint, kColl});
  });
}

}  // namespace
}  // namespace stage_oldumvari_lockstep_test
}  // namespace korv::game::stage_oldumvari_lockstep_test
