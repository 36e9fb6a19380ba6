// The gildwater path object's per-frame step in lockstep against guest code
// written from its steps, in both floating-point modes: the guide that does
// nothing, the follower's path point with the camera offsets, the lift, the
// scale and the z step, joints that keep their matrix or are already marked,
// a follower without a joint, missing map objects, and guide joints at one
// depth (an infinite or NaN crossing).
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_gildwater_path_lockstep();

namespace korv::game::stage_gildwater_path_lockstep_test {
namespace stage_gildwater_path_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kStep = 0x801FFADC;
constexpr u32 kFollower = 0x80A00000, kGuide = 0x80A01000, kJoints = 0x80A10000, kMapTable = 0x80A20000;
constexpr u32 kScaleAnswer = 0x80A30000;
constexpr u32 kMapObject = 1;

constexpr u32 gobj(u32 n) { return 0x80A40000 + 0x1000 * n; }
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }
constexpr u32 record(u32 gobj) { return gobj + 0x100; }

f64 single_at(rt::Cpu& c, u32 a) { return f64(std::bit_cast<f32>(rt::read32(c, a))); }

// The camera offset (10.5, -20.25, 0.0) into r3's vector.
void camera_offset(rt::Cpu& c) {
  const u32 out = c.regs.gpr[3];
  lk::stand_in<0x80224BF8, 1>(c);
  rt::write32(c, out, std::bit_cast<u32>(10.5f));
  rt::write32(c, out + 4, std::bit_cast<u32>(-20.25f));
  rt::write32(c, out + 8, 0);
}
// A joint's world position: the translation column of its matrix.
void world(rt::Cpu& c) {
  const u32 j = c.regs.gpr[3], out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  rt::write32(c, out, rt::read32(c, j + 0x50));
  rt::write32(c, out + 4, rt::read32(c, j + 0x60));
  rt::write32(c, out + 8, rt::read32(c, j + 0x70));
}
template <u32 Target, bool Diff, bool Add>
void vector_op(rt::Cpu& c) {
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], out = Diff ? c.regs.gpr[5] : a;
  lk::stand_in<Target, Diff ? 3 : 2>(c);
  for (u32 k = 0; k < 3; ++k) {
    const f64 x = single_at(c, a + 4 * k), y = single_at(c, b + 4 * k);
    rt::write32(c, out + 4 * k, ppc::stfs_bits(Add ? ppc::fadds(x, y) : ppc::fsubs(x, y)));
  }
}
void stage_scale(rt::Cpu& c) {
  lk::stand_in<0x801C0498, 0>(c);
  const f64 s = single_at(c, kScaleAnswer);
  c.regs.fpr[1] = {s, s};
}
void map_gobj(rt::Cpu& c) {
  const u32 n = c.regs.gpr[3];
  lk::stand_in<0x801C2BA4, 1>(c);
  c.regs.gpr[3] = rt::read32(c, kMapTable + 4 * n);
}

struct GildwaterPathLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  GildwaterPathLockstep() {
    bench.load(guest_code_stage_gildwater_path_lockstep());
    bench.register_unit("vantor/gr/grgildwater");
    bench.register_port(0x80224BF8, camera_offset, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x8000B1CC, world, rk::none);
    bench.register_port(0x8000D4F8, vector_op<0x8000D4F8, true, false>, rk::none);
    bench.register_port(0x8000D4C4, vector_op<0x8000D4C4, false, false>, rk::none);
    bench.register_port(0x8000D46C, vector_op<0x8000D46C, false, true>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x801C0498, stage_scale, rk::f1);
    bench.register_port(0x801C2BA4, map_gobj, rk::r3);
    rt::Cpu& c = cpu();
    rt::write32(c, kFollower + 0x2C, record(kFollower));
    rt::write32(c, kGuide + 0x2C, record(kGuide));
    rt::write32(c, record(kFollower) + 0xEC, kGuide);
    rt::write32(c, record(kGuide) + 0xF0, joint(3));
    rt::write32(c, record(kGuide) + 0xF4, joint(2));
    put(c.regs.gpr[2] - 0x439C, 0.75f);  // the plane's z
    put(c.regs.gpr[2] - 0x4388, -2.5f);  // the lift
    put(c.regs.gpr[2] - 0x4384, 1.1f);   // the scale
    put(c.regs.gpr[2] - 0x4380, 0.3f);   // the z rate
    put(kScaleAnswer, 1.7f);
    put(record(kFollower) + 0xD4, 4.0f);  // last frame's offset
    put(record(kFollower) + 0xD8, -1.0f);
    put(record(kFollower) + 0xDC, 0.125f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void world_at(u32 j, f32 x, f32 y, f32 z) {
    put(j + 0x50, x);
    put(j + 0x60, y);
    put(j + 0x70, z);
  }
  void check(const std::string& what) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, kStep, {kFollower});
  }
};

TEST_F(GildwaterPathLockstep, FollowerStep) {
  struct Case {
    std::string what;
    f32 z2, z3;     // the guide joints' depths
    u32 flags;      // of every moved joint
    u32 own_joint;  // the follower's joint, 0 for none
    u32 present;    // bit n: map object n exists
    u8 guide_byte;  // the follower's flag byte
  };
  const std::vector<Case> cases = {
      {"clean joints", 2.0f, -3.5f, 0, joint(9), 0x76, 0x00},
      {"marked joints", 2.0f, -3.5f, 0x40, joint(9), 0x76, 0x7F},
      {"held matrices", 1.25f, 6.0f, 0x00800040, joint(9), 0x76, 0x00},
      {"kept matrices", 2.0f, -3.5f, 0x02000000, joint(9), 0x76, 0x00},
      {"no own joint", 2.0f, -3.5f, 0, 0, 0x76, 0x00},
      {"missing objects", 2.0f, -3.5f, 0, joint(9), 0x22, 0x00},
      {"one depth", 2.0f, 2.0f, 0, joint(9), 0x76, 0x00},
      {"one depth at zero", 0.0f, 0.0f, 0, joint(9), 0x76, 0x00},
      {"the guide", 2.0f, -3.5f, 0, joint(9), 0x76, 0x80},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::Cpu& c = cpu();
    world_at(joint(2), 3.0f, 7.5f, k.z2);
    world_at(joint(3), -1.0f, 12.0f, k.z3);
    rt::write8(c, record(kFollower) + 0xC4, k.guide_byte);
    rt::write32(c, kFollower + 0x28, k.own_joint);
    rt::write32(c, joint(9) + 0x14, k.flags);
    for (u32 n = 0; n < 8; ++n) {
      const bool present = (k.present >> n) & 1;
      rt::write32(c, kMapTable + 4 * n, present ? gobj(n) : 0);
      rt::write32(c, gobj(n) + 0x28, n == 6 ? 0 : joint(10 + n));  // object 6 without a joint
      rt::write32(c, joint(10 + n) + 0x14, k.flags);
    }
    check(k.what);
  });
}

}  // namespace
}  // namespace stage_gildwater_path_lockstep_test
}  // namespace korv::game::stage_gildwater_path_lockstep_test
