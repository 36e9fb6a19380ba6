// The shrine route's stage-device test in lockstep against guest code
// written from its steps, in both floating-point modes: the states that
// switch it off, the strict edges of the band, NaNs and odd scales.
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

// Runs the stage-device test at 0x8020AE08 on a bench loaded with the guest code declared here.
// Two registered functions answer the stage scale and the fighter's position from words at
// kAnswers, and each case writes those words, the ground state and the corners of the band before
// asking for the check.
const korv::testing::GuestCode& guest_code_stage_shrine_route_lockstep();

namespace korv::game::stage_shrine_route_lockstep_test {
namespace stage_shrine_route_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kFighter = 0x80A30000;
constexpr u32 kResult = 0x80A40000, kAnswers = 0x80A50000;  // scale, fighter x, fighter y
constexpr u32 kParamGlobal = 0x804D6A58, kLo = 0x803B8384, kHi = 0x803B8390;
constexpr u32 kDeviceTest = 0x8020AE08;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void stage_scale(rt::Cpu& c) {
  lk::stand_in<0x801C0498, 0>(c);
  // Widening a single to double is exact, and both halves of f1 get the value.
  const f64 s = f64(std::bit_cast<f32>(rt::read32(c, kAnswers)));
  c.regs.fpr[1] = {s, s};
}
void fighter_position(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x80086644, 2>(c);
  rt::write32(c, out, rt::read32(c, kAnswers + 4));
  rt::write32(c, out + 4, rt::read32(c, kAnswers + 8));
  rt::write32(c, out + 8, 0);
}

struct ShrineRouteLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  ShrineRouteLockstep() {
    bench.load(guest_code_stage_shrine_route_lockstep());
    bench.register_unit("vantor/gr/grshrineroute");
    bench.register_port(0x801C0498, stage_scale, rk::f1);
    bench.register_port(0x80086644, fighter_position, rk::none);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kParams + 0x10, 0xDEC0DE);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

TEST_F(ShrineRouteLockstep, DeviceTest) {
  struct Case {
    std::string what;
    u16 state;
    f32 scale, x, y;
    f32 ax = -40.0f, ay = 30.0f, bx = 60.0f;
  };
  // The band scales with the stage: at 2.5 it runs from -100 to 150 and up to 75, so (140, 70) is
  // inside only when scaled. At 1.3 the edges are 78 and 39, just beyond 77.9 and 38.9. With
  // swapped corners no x lies above 60 and below -40.
  const std::vector<Case> cases = {
      {"inside", 0, 1.0f, 0.0f, 10.0f},
      {"inside, scaled", 4, 2.5f, 140.0f, 70.0f},
      {"gate entered", 1, 1.0f, 0.0f, 10.0f},
      {"event running", 3, 1.0f, 0.0f, 10.0f},
      {"at the first corner's x", 0, 1.0f, -40.0f, 10.0f},
      {"at the second corner's x", 0, 1.0f, 60.0f, 10.0f},
      {"at the height", 0, 1.0f, 0.0f, 30.0f},
      {"above", 0, 1.0f, 0.0f, 31.0f},
      {"odd scale", 2, 1.3f, 77.9f, 38.9f},
      {"NaN fighter", 0, 1.0f, kNaN, 10.0f},
      {"NaN scale", 0, kNaN, 0.0f, 10.0f},
      {"corners swapped", 0, 1.0f, 0.0f, 10.0f, 60.0f, 30.0f, -40.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write16(cpu(), kGround + 0xC4, k.state);
    put(kLo, k.ax);
    put(kLo + 4, k.ay);
    put(kLo + 8, 5.0f);
    put(kHi, k.bx);
    // Only the x of the second corner varies. Its y and both z values are fixed and differ from
    // the first corner's, so using one by mistake would show.
    put(kHi + 4, 0.7f);
    put(kHi + 8, -5.0f);
    put(kAnswers, k.scale);
    put(kAnswers + 4, k.x);
    put(kAnswers + 8, k.y);
    // A known pattern, so it can be seen whether the result word was written.
    rt::write32(cpu(), kResult, 0x11111111);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kDeviceTest, {kGObj, kFighter, kResult});
  });
}

}  // namespace
}  // namespace stage_shrine_route_lockstep_test
}  // namespace korv::game::stage_shrine_route_lockstep_test
