// The gildwater main object's tilt and wind in lockstep against guest code
// written from their steps, in both floating-point modes: the tilt driven by
// the loads (both clamps, equal loads), levelling with its stop near a whole
// turn, coasting, other states, a saturated turn count and the dirty rule on
// both joints; the wind's swing with its double-precision clamp, the random
// turns and modes on their frames and the fused strength.
#include <gtest/gtest.h>

#include <bit>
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

const korv::testing::GuestCode& guest_code_stage_gildwater_tilt_lockstep();

namespace korv::game::stage_gildwater_tilt_lockstep_test {
namespace stage_gildwater_tilt_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kTilt = 0x8020071C, kWind = 0x80201110;
constexpr u32 kMain = 0x80A00000, kCopy = 0x80A01000, kJointA = 0x80A10000, kJointB = 0x80A11000;
constexpr u32 kParams = 0x80A20000, kParamGlobal = 0x804D6A10, kRecord = 0x80A30000, kAnswers = 0x80A40000;
constexpr u32 kMapSlot = 1;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

constexpr u32 ground(u32 gobj) { return gobj + 0x100; }

// Planted answers are single-precision words 4 bytes apart, widened here because a float register
// holds a double: answer 3 is the word at 0x80A4000C.
f64 answer(rt::Cpu& c, u32 k) { return f64(std::bit_cast<f32>(rt::read32(c, kAnswers + 4 * k))); }
// r3 carries the argument in and the result out, so the object is read first. The joint index
// plays no part: kMain gives kJointA, kCopy gives kJointB and other objects give null.
void part_of(rt::Cpu& c) {
  const u32 g = c.regs.gpr[3];
  lk::stand_in<0x801C3FA4, 2>(c);
  c.regs.gpr[3] = g == kMain ? kJointA : g == kCopy ? kJointB : 0;
}
void atan2_answer(rt::Cpu& c) {
  lk::stand_in<0x80022C30, 0, 0, 2>(c);
  c.regs.fpr[1] = {answer(c, 0), answer(c, 0)};
}
void cos_answer(rt::Cpu& c) {
  lk::stand_in<0x80326240, 0, 0, 1>(c);
  c.regs.fpr[1] = {answer(c, 1), answer(c, 1)};
}
void sin_answer(rt::Cpu& c) {
  lk::stand_in<0x803263D4, 0, 0, 1>(c);
  c.regs.fpr[1] = {answer(c, 2), answer(c, 2)};
}
void randf_answer(rt::Cpu& c) {
  lk::stand_in<0x80380528, 0>(c);
  c.regs.fpr[1] = {answer(c, 3), answer(c, 3)};
}

struct GildwaterTiltLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  GildwaterTiltLockstep() {
    bench.load(guest_code_stage_gildwater_tilt_lockstep());
    bench.register_unit("vantor/gr/grgildwater");
    bench.register_port(0x801C3FA4, part_of, rk::r3);
    bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, kMapSlot>, rk::r3);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x80022C30, atan2_answer, rk::f1);
    bench.register_port(0x80326240, cos_answer, rk::f1);
    bench.register_port(0x803263D4, sin_answer, rk::f1);
    bench.register_port(0x80380528, randf_answer, rk::f1);
    rt::Cpu& c = cpu();
    rt::write32(c, kParamGlobal, kParams);
    rt::write32(c, kMain + 0x2C, ground(kMain));
    rt::write32(c, kCopy + 0x2C, ground(kCopy));
    rt::write32(c, ground(kMain) + 0xC8, kRecord);
    // The map lookup answers with kCopy, which part_of then turns into kJointB, so a routine can
    // reach the second joint.
    lk::set_answer(c, kMapSlot, kCopy);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void check(const std::string& what, u32 addr) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, {kMain});
  }
};

TEST_F(GildwaterTiltLockstep, Tilt) {
  struct Case {
    std::string what;
    u32 state;
    f32 angle, dir, speed;
    u32 contacts;
    f32 left, right;
    u32 coast, flags;
  };
  // In state 0 a nonzero contact count lets the loads decide, while zero contacts mean levelling.
  // 3e12 / 360 is about 8.3e9, past the signed 32-bit limit of 2147483647, so the turn count
  // saturates. 1e-38 is below the smallest normal single, about 1.18e-38, so its handling can
  // differ between floating-point modes.
  const std::vector<Case> cases = {
      {"left heavier", 0, 10.5f, 0.0f, 0.0f, 3, 3.3f, 1.1f, 0, 0},
      {"left much heavier, clamped", 0, -20.25f, 0.0f, 0.0f, 2, 90.0f, 1.1f, 0, 0x40},
      {"right heavier, clamped", 0, 4.0f, 0.0f, 0.0f, 1, 0.5f, 77.7f, 0, 0x00800000},
      {"right heavier", 0, 4.0f, 0.0f, 0.0f, 1, 0.5f, 1.7f, 0, 0x02000000},
      {"equal loads", 0, 4.0f, 0.0f, 0.0f, 5, 2.5f, 2.5f, 0, 0},
      {"levelling far from level", 0, 10.5f, 1.0f, 2.0f, 0, 0.0f, 0.0f, 0, 0},
      {"levelling below level", 0, -33.3f, 1.0f, 2.0f, 0, 0.0f, 0.0f, 0, 0},
      {"levelling stops near a turn", 0, 360.1f, 1.0f, 2.0f, 0, 0.0f, 0.0f, 0, 0},
      {"levelling at minus zero", 0, -0.0f, 1.0f, 2.0f, 0, 0.0f, 0.0f, 0, 0},
      {"levelling above two turns", 0, -720.15f, 1.0f, 2.0f, 0, 0.0f, 0.0f, 0, 0},
      {"a saturated turn count", 0, 3e12f, 1.0f, 2.0f, 0, 0.0f, 0.0f, 0, 0},
      {"coasting", 1, 30.0f, 1.0f, 1.0f, 0, 0.0f, 0.0f, 5, 0},
      {"coasting to a stop", 1, 30.0f, 1.0f, 0.01f, 2, 0.0f, 0.0f, 5, 0},
      {"coasting back to a stop", 1, 30.0f, -1.0f, -0.0125f, 0, 0.0f, 0.0f, 1, 0},
      {"coasting against its sense", 1, 30.0f, -1.0f, 0.5f, 0, 0.0f, 0.0f, 2, 0},
      {"coast over with contacts", 1, 30.0f, 1.0f, 2.0f, 4, 1.0f, 0.0f, 0, 0},
      {"coast over levels", 1, 0.15f, 1.0f, 2.0f, 0, 0.0f, 0.0f, 0, 0},
      {"another state", 2, 30.0f, 1.0f, 1.5f, 4, 9.0f, 0.0f, 0, 0x00800040},
      {"tiny speed", 2, 1e-30f, 1.0f, 1e-38f, 0, 0.0f, 0.0f, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = cpu();
    const u32 gp = ground(kMain);
    rt::write32(c, gp + 0xF0, k.state);
    put(gp + 0xDC, k.angle);
    put(gp + 0xE0, k.dir);
    put(gp + 0xE4, k.speed);
    rt::write32(c, gp + 0xF8, k.contacts);
    put(gp + 0xEC, k.left);
    put(gp + 0xE8, k.right);
    rt::write32(c, gp + 0xFC, k.coast);
    rt::write32(c, gp + 0xF4, 0x5555);
    rt::write32(c, kJointA + 0x14, k.flags);
    // Flipping bit 0x40 leaves exactly one of the two joints with it set: flags 0 gives 0x40 here,
    // and 0x40 gives 0. Each run so meets both sides of a test of that bit.
    rt::write32(c, kJointB + 0x14, k.flags ^ 0x40);
    put(kParams + 0x00, 0.37f);
    put(kParams + 0x04, 3.25f);
    put(kParams + 0x08, 0.7f);
    check(k.what, kTilt);
  });
}

// Both orderings and equality are false against a NaN, so the branch taken depends on how each
// comparison is phrased. State 0 with a contact is the setting in which the loads count.
TEST_F(GildwaterTiltLockstep, TiltOnANaNLoad) {
  const u32 gp = ground(kMain);
  struct Case {
    std::string what;
    f32 left, right;
  };
  const std::vector<Case> cases = {{"a NaN left load", kNaN, 1.0f}, {"a NaN right load", 1.0f, kNaN}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), gp + 0xF0, 0);
    rt::write32(cpu(), gp + 0xF8, 1);
    put(gp + 0xEC, k.left);
    put(gp + 0xE8, k.right);
    put(gp + 0xDC, 5.0f);
    check(k.what, kTilt);
  });
}

TEST_F(GildwaterTiltLockstep, Wind) {
  struct Case {
    std::string what;
    f32 angle, step;
    u32 age, mode;
    f32 randf;
  };
  // In double precision pi/3 lies between the neighbouring singles 1.04719746 and 1.04719758, so a
  // double clamp catches the upper one, which a single-precision compare would call equal. Those
  // two cases use step 0 to keep the angle exact. 1.04 + 0.017453292 is about 1.0575 and passes
  // the limit in one step. Age 0xFFFFFED4 is -300, a multiple of 300 only when read as signed.
  const std::vector<Case> cases = {
      {"mid swing, strong", 0.5f, 0.017453292f, 7, 1, 0.35f},
      {"clamped high", 1.04f, 0.017453292f, 7, 1, 0.999f},
      {"at the single limit", 1.0471975803375244f, 0.0f, 7, 0, 0.25f},
      {"just below the limit", 1.0471974611282349f, 0.0f, 7, 0, 0.25f},
      {"clamped low", -1.04f, -0.017453292f, 7, 0, 0.6f},
      {"turn frame, reversed", 0.2f, 0.017453292f, 30, 1, 0.75f},
      {"turn frame, kept", 0.2f, -0.017453292f, 60, 1, 0.5f},
      {"mode frame, strong turns weak", 0.2f, 0.017453292f, 300, 1, 0.9f},
      {"mode frame, weak turns strong", 0.2f, 0.017453292f, 600, 0, 0.9f},
      {"mode frame, weak stays", 0.2f, 0.017453292f, 0, 0, 0.5f},
      {"negative age", 0.2f, 0.017453292f, 0xFFFFFED4, 0, 0.7f},
      {"odd draw", -0.3f, 0.017453292f, 15, 0x80000000, 0.123456f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = cpu();
    const u32 gp = ground(kMain);
    put(kAnswers + 0, k.angle);
    put(kAnswers + 4, 0.8660254f);
    put(kAnswers + 8, -0.5f);
    put(kAnswers + 12, k.randf);
    put(gp + 0xCC, k.step);
    rt::write32(c, gp + 0xD0, k.mode);
    put(kRecord + 0x04, 0.6f);
    put(kRecord + 0x0C, -0.8f);
    rt::write32(c, kRecord + 0x30, k.age);
    check(k.what, kWind);
  });
}

}  // namespace
}  // namespace stage_gildwater_tilt_lockstep_test
}  // namespace korv::game::stage_gildwater_tilt_lockstep_test
