// The race-track stage's seated and second objects in lockstep against
// guest code written from their steps, in both floating-point modes: the
// scale's rounding, the height with and without a surface, the saturating
// integer of the parameter, the four stage joints moved by the root over
// the scale, and the joints' dirty rule.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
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

const korv::testing::GuestCode& guest_code_stage_tremlow_seated_lockstep();

namespace korv::game::stage_tremlow_seated_lockstep_test {
namespace stage_tremlow_seated_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kSeated = 0x801E8D64, kSecond = 0x801E9F3C;
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kRoot = 0x80A30000,
              kStageJoint = 0x80A40000, kHub = 0x80A50000, kHubGround = 0x80A60000;
constexpr u32 kParamGlobal = 0x804D69C8;
constexpr u32 kHubSlot = 1, kJointSlot = 2;
constexpr u32 kScaleWord = 0x80B50000, kSurfaceWord = 0x80B50004;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

template <u32 Target, u32 Word, u32 Ints = 0, u32 Floats = 0>
void float_answer(rt::Cpu& c) {
  lk::stand_in<Target, Ints, 0, Floats>(c);
  const f64 v = std::bit_cast<f32>(rt::read32(c, Word));
  c.regs.fpr[1] = {v, v};
}

// The stage scale as a double that is no single, so that its rounding shows.
void scale_answer(rt::Cpu& c) {
  lk::stand_in<0x801C0498, 0>(c);
  // The factor moves a single by less than half a unit in its last place, so rounding gives back
  // the case's scale exactly, while a division by the unrounded double can come out different.
  const f64 s = f64(std::bit_cast<f32>(rt::read32(c, kScaleWord))) * (1.0 + 0x1p-25);
  c.regs.fpr[1] = {s, s};
}

// a += b, component by component in single precision.
void vector_add(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4];
  lk::stand_in<0x8000D46C, 2>(c);
  for (u32 o = 0; o < 12; o += 4) {
    const f32 x = std::bit_cast<f32>(rt::read32(c, a + o)) + std::bit_cast<f32>(rt::read32(c, b + o));
    rt::write32(c, a + o, std::bit_cast<u32>(x));
  }
}

// The surface is the search's answer, height and integer are parameter words, and the flags go to
// the root and the stage joint alike.
struct Case {
  std::string what;
  f32 surface, height, integer, scale;
  u32 flags = 0;
};

struct TremlowSeatedLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  TremlowSeatedLockstep() {
    bench.load(guest_code_stage_tremlow_seated_lockstep());
    bench.register_unit("vantor/gr/grtremlow");
    bench.register_port(0x801C2ED0, lk::stand_in<0x801C2ED0, 2>, rk::r3);
    bench.register_port(0x801C0498, scale_answer, rk::f1);
    bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, kHubSlot>, rk::r3);
    bench.register_port(0x801EC58C, float_answer<0x801EC58C, kSurfaceWord, 2, 1>, rk::f1);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C2CF4, lk::stand_in<0x801C2CF4, 1, kJointSlot>, rk::r3);
    bench.register_port(0x8000D46C, vector_add, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    rt::Cpu& c = cpu();
    rt::write32(c, kParamGlobal, kParams);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kGround);
    rt::write32(c, kGround + 0x14, 0x80000017);
    rt::write32(c, kHub + 0x2C, kHubGround);
    lk::set_answer(c, kHubSlot, kHub);
    // All four joint requests get this one joint, so the four moves add up in it.
    lk::set_answer(c, kJointSlot, kStageJoint);
    put(kStageJoint + 0x38, 1.1f);
    put(kStageJoint + 0x3C, -2.7f);
    put(kStageJoint + 0x40, 8.0f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

TEST_F(TremlowSeatedLockstep, SeatedAndSecondObjects) {
  // The low surface lies just above -FLT_MAX and must still count as one. The integers 3.0e9,
  // -3.0e9, 1.0e10 and NaN fall outside a signed word and reach the saturating paths. With the
  // tiny scale the inverse is about 1e30, which a single still holds.
  const std::vector<Case> cases = {
      {"a surface", 30.25f, 2.5f, 2.9f, 1.0f},
      {"no surface", -FLT_MAX, 0.1f, -2.9f, 1.25f},
      {"a low surface", -3.4e38f, 1.0e38f, 3.0e9f, 0.3f},
      {"a NaN surface", kNaN, 2.5f, kNaN, 1.0f},
      {"a NaN height", 12.0f, kNaN, -3.0e9f, 0.7f},
      {"an odd scale", 7.1f, 0.3f, -0.5f, 3.0f},
      {"a scale whose rounding shows in its inverse", 7.1f, 0.3f, 1.5f, 1.001f},
      {"another such scale", -4.25f, 0.6f, 1.5f, 1.003f},
      {"a tiny scale", 7.1f, 0.3f, 1.0e10f, 1.0e-30f},
      {"joints kept clean", 7.1f, 0.3f, 2.0f, 1.5f, 0x02000000},
      {"joints already dirty", 7.1f, 0.3f, 2.0f, 1.5f, 0x40},
      {"joints forced", 7.1f, 0.3f, 2.0f, 1.5f, 0x00800040},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = cpu();
    put(kSurfaceWord, k.surface);
    put(kScaleWord, k.scale);
    put(kParams + 0xCC, k.height);
    put(kParams + 0xD8, k.integer);
    rt::write32(c, kRoot + 0x14, k.flags);
    rt::write32(c, kStageJoint + 0x14, k.flags);
    // Bit 0x04 starts clear between set bits; the seated function turns it on, so 0x81 becomes
    // 0x85 with its other bits kept.
    rt::write8(c, kGround + 0x10, 0x81);
    for (const u32 addr : {kSeated, kSecond}) {
      // Status bits left by the previous run would otherwise carry into this one; zero also
      // selects rounding to nearest.
      c.regs.fpscr = 0;
      lk::clear_log(c);
      testing::expect_clean_check(bench, checked, k.what, addr, {kGObj});
    }
  });
}

}  // namespace
}  // namespace stage_tremlow_seated_lockstep_test
}  // namespace korv::game::stage_tremlow_seated_lockstep_test
