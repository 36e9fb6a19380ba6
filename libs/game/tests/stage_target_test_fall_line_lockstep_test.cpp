// grtbellun's map object 2 on-init and start callback, its fall-line check
// and the check's effect in lockstep against guest code written from their
// steps, in both floating-point modes: the line from the
// stage's scale (zeros, tiny, huge, NaN), the strict crossing tests, the
// size as the fighter's value / 10 (rounding, NaN, infinities, tiny values,
// a signalling NaN), the position handed to the effect, the effect's three
// products with and without a generator, and the check with the ported
// effect under it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_target_test_fall_line_lockstep();

namespace korv::game::stage_target_test_fall_line_lockstep_test {
namespace stage_target_test_fall_line_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kCheck = 0x8021FB50, kEffect = 0x8021FBE8;
constexpr u32 kConstants = 0x804DF9E0 + 0x7F00;  // the guest code's -120 and 10
constexpr u32 kScale = 0x80B50000, kValue = 0x80B50004, kNow = 0x80B50010, kBefore = 0x80B50020;
constexpr u32 kGObj = 0x80A00000, kFighter = 0x80A10000, kGen = 0x80A20000, kSrt = 0x80A30000, kVector = 0x80A40000;
constexpr u32 kGenSlot = 1;

f32 from_bits(u32 b) { return std::bit_cast<f32>(b); }
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN(), kInf = std::numeric_limits<f32>::infinity();
const f32 kTiny = std::numeric_limits<f32>::denorm_min();

// Fills both halves of f1, as a single-precision load does on this processor in paired-single
// mode, so no second half from an earlier case is left.
void answer_f1(rt::Cpu& c, u32 at) {
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, at)));
  c.regs.fpr[1] = {x, x};
}
void stage_scale(rt::Cpu& c) {
  lk::stand_in<0x801C0498, 0>(c);
  answer_f1(c, kScale);
}
void fighter_value(rt::Cpu& c) {
  lk::stand_in<0x80086B80, 1>(c);
  answer_f1(c, kValue);
}
template <u32 Target, u32 From>
void position(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<Target, 2>(c);
  for (u32 k = 0; k < 3; ++k) rt::write32(c, out + 4 * k, rt::read32(c, From + 4 * k));
}

struct TargetTestFallLineLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  // With false, nothing is registered over kEffect after register_unit, and the check runs on into
  // the unit's effect.
  explicit TargetTestFallLineLockstep(bool stand_in_effect = true) {
    bench.load(guest_code_stage_target_test_fall_line_lockstep());
    bench.register_unit("vantor/gr/grtbellun");
    bench.register_port(0x801C0498, stage_scale, rk::f1);
    bench.register_port(0x80086B80, fighter_value, rk::f1);
    bench.register_port(0x80086644, position<0x80086644, kNow>, rk::none);
    bench.register_port(0x80086684, position<0x80086684, kBefore>, rk::none);
    bench.register_port(0x801C53EC, lk::stand_in<0x801C53EC, 1>, rk::none);
    bench.register_port(0x801C96F8, lk::stand_in<0x801C96F8, 3, kGenSlot, 0, false, 5>, rk::r3);
    bench.register_port(0x800C07F8, lk::stand_in<0x800C07F8, 3>, rk::none);
    bench.register_port(0x801C2ED0, lk::stand_in<0x801C2ED0, 2>, rk::r3);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C10B8, lk::stand_in<0x801C10B8, 2>, rk::none);
    // The effect as a stand-in that logs its position and both halves of
    // its size, or the unit's own.
    if (stand_in_effect) bench.register_port(kEffect, lk::stand_in<kEffect, 1, 0, 1, true, 3>, rk::none);
    // The guest code loads its factors from here, so they have to be in place before the first
    // run: the line is scale * -120 and the size is value / 10.
    rt::write32(cpu(), kConstants, std::bit_cast<u32>(-120.0f));
    rt::write32(cpu(), kConstants + 4, std::bit_cast<u32>(10.0f));
    rt::write32(cpu(), kGen + 0x54, kSrt);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void vector(u32 a, f32 x, f32 y, f32 z) {
    put(a, x);
    put(a + 4, y);
    put(a + 8, z);
  }
};

// GoogleTest builds a fixture without arguments, and the base registers its ports while it is
// constructed, so the choice is passed down here.
struct TargetTestFallLineWithItsEffect : TargetTestFallLineLockstep {
  TargetTestFallLineWithItsEffect() : TargetTestFallLineLockstep(false) {}
};

// before_y and now_y are placed around the line, which for scale 2 is at -240. The value 15 gives
// a size of 1.5.
struct Step {
  std::string what;
  f32 scale, value;
  f32 before_y, now_y;
  f32 now_x = 5.5f, now_z = -7.25f;
};

// Several steps sit on an edge. A scale of 0 puts the line at -0, which equals the +0 before it.
// 1e37 * -120 = -1.2e39 is beyond a float, so the line becomes -infinity and a now of -infinity is
// not below it. 1e-40 is subnormal, but its line at -1.2e-38 is just within the normal range.
std::vector<Step> steps() {
  // The first is a quiet NaN whose low bits make it recognisable in a result; the second has the
  // quiet bit clear and is signalling.
  const f32 payload = from_bits(0x7FC12345), signalling = from_bits(0x7F800001);
  return {
      {"down through the line", 2.0f, 15.0f, -239.0f, -241.0f},
      {"from the line", 2.0f, 15.0f, -240.0f, -241.0f},
      {"onto the line", 2.0f, 15.0f, -239.0f, -240.0f},
      {"just over to just under", 2.0f, 15.0f, std::nextafter(-240.0f, 0.0f), std::nextafter(-240.0f, -300.0f)},
      {"rising", 2.0f, 15.0f, -241.0f, -239.0f},
      {"NaN before", 2.0f, 15.0f, kNaN, -241.0f},
      {"NaN now", 2.0f, 15.0f, -239.0f, payload},
      {"NaN scale", payload, 15.0f, 1e30f, -1e30f},
      {"zero scale, from +0", 0.0f, 15.0f, 0.0f, -1.0f},
      {"zero scale, from the smallest", 0.0f, 15.0f, kTiny, -kTiny},
      {"negative zero scale", -0.0f, 15.0f, 1.0f, -1.0f},
      {"tiny scale: a tiny line", kTiny, 15.0f, 0.0f, -1.0f},
      {"small scale", 1e-40f, 15.0f, 0.0f, -1.0f},
      {"huge scale: the line overflows", 1e37f, 15.0f, 0.0f, -kInf},
      {"infinite before", 1.0f, 15.0f, kInf, -200.0f},
      {"value rounds: 7 / 10", 1.0f, 7.0f, -100.0f, -200.0f},
      {"value 1 / 10", 1.0f, 1.0f, -100.0f, -200.0f},
      {"value 0.3", 1.0f, 0.3f, -100.0f, -200.0f},
      {"value -0", 1.0f, -0.0f, -100.0f, -200.0f},
      {"value infinite", 1.0f, kInf, -100.0f, -200.0f},
      {"value NaN", 1.0f, payload, -100.0f, -200.0f},
      {"value signalling NaN", 1.0f, signalling, -100.0f, -200.0f},
      {"value tiny: size underflows", 1.0f, kTiny, -100.0f, -200.0f},
      {"value huge", 1.0f, std::numeric_limits<f32>::max(), -100.0f, -200.0f},
      {"odd x and z kept", 3.0f, 12.0f, -300.0f, -400.0f, payload, -0.0f},
  };
}

TEST_F(TargetTestFallLineLockstep, OnInitAndStartCallback) {
  // The top bit of 0x80000001 shows whether the index goes through as a whole word.
  for (const u32 index : {0u, 2u, 0x80000001u}) {
    rt::write32(cpu(), kGObj + 0x28, 0x80A50000);
    rt::write32(cpu(), kGObj + 0x2C, 0x80A60000);
    rt::write32(cpu(), 0x80A60000 + 0x14, index);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, "on-init", 0x8021FA34, {kGObj});
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, "start callback", 0x8021FA08, {kGObj, 0x4444, 0x5555});
  }
}

TEST_F(TargetTestFallLineLockstep, Check) {
  both_fp_modes::for_cases_in_both_fp_modes(steps(), [&](const Step& k) {
    put(kScale, k.scale);
    put(kValue, k.value);
    vector(kNow, k.now_x, k.now_y, k.now_z);
    // The earlier position has its own x and z, so handing over the wrong one of the two would
    // show in the effect's log.
    vector(kBefore, 4.0f, k.before_y, -6.0f);
    // Exception bits in FPSCR are sticky, so those of the previous case would otherwise carry
    // over.
    cpu().regs.fpscr = 0;
    lk::clear_log(cpu());
    EXPECT_EQ(testing::expect_clean_check(bench, checked, k.what, kCheck, {kGObj, kFighter, 0x5555}), 0u);
  });
}

TEST_F(TargetTestFallLineWithItsEffect, Effect) {
  struct Case {
    std::string what;
    u32 gen;
    f32 size;
    f32 x, y, z;  // the generator's scale
  };
  const f32 payload = from_bits(0x7FC00077), signalling = from_bits(0xFF800003);
  // The plain case gives 1.5 * (2, -3, 0.3) = (3, -4.5, 0.45). In the overflow case the first two
  // products become infinity and -infinity while the third stays 1e30. Infinity times 0 or -0 is
  // NaN, but times 5 it is still infinity.
  const std::vector<Case> cases = {
      {"plain", kGen, 1.5f, 2.0f, -3.0f, 0.3f},
      {"no generator", 0, 1.5f, 2.0f, -3.0f, 0.3f},
      {"size 0.1", kGen, 0.1f, 3.0f, 7.0f, 1.0f / 3.0f},
      {"overflow", kGen, 1e30f, 1e30f, -1e30f, 1.0f},
      {"underflow to tiny", kGen, 1e-30f, 1e-10f, -1e-15f, kTiny},
      {"NaN size", kGen, payload, 1.0f, -kInf, 0.0f},
      {"NaN scale beside a NaN size", kGen, payload, from_bits(0x7FC00011), from_bits(0xFFC00022), 2.0f},
      {"signalling NaN scale", kGen, 2.0f, signalling, 1.0f, 1.0f},
      {"infinite size times zero", kGen, kInf, 0.0f, -0.0f, 5.0f},
      {"negative zero size", kGen, -0.0f, 1.0f, -1.0f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), kGenSlot, k.gen);
    vector(kSrt + 0x24, k.x, k.y, k.z);
    vector(kVector, 1.0f, 2.0f, 3.0f);
    cpu().regs.fpr[1] = {f64(k.size), f64(k.size)};
    cpu().regs.fpscr = 0;
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kEffect, {kVector});
  });
}

// The ported check calls the unit's own effect: the generator's scale comes
// out the same in both.
TEST_F(TargetTestFallLineWithItsEffect, CheckWithItsEffect) {
  both_fp_modes::for_cases_in_both_fp_modes(steps(), [&](const Step& k) {
    put(kScale, k.scale);
    put(kValue, k.value);
    vector(kNow, k.now_x, k.now_y, k.now_z);
    vector(kBefore, 4.0f, k.before_y, -6.0f);
    // The effect writes its products back over the scale, so it is set again for each step; left
    // alone, a size of 1.5 would turn 2 into 3 and then into 4.5.
    vector(kSrt + 0x24, 2.0f, -3.0f, 0.3f);
    lk::set_answer(cpu(), kGenSlot, kGen);
    cpu().regs.fpscr = 0;
    lk::clear_log(cpu());
    EXPECT_EQ(testing::expect_clean_check(bench, checked, k.what, kCheck, {kGObj, kFighter, 0x5555}), 0u);
  });
}

}  // namespace
}  // namespace stage_target_test_fall_line_lockstep_test
}  // namespace korv::game::stage_target_test_fall_line_lockstep_test
