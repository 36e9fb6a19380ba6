// The push-on stage's camera process and fighter-device callback in lockstep
// against guest code written from their steps, in both floating-point modes:
// the clamp of the camera height at and around its limits (signed zero, NaN,
// infinities), no player 1, and positions on, inside and outside the area
// edges at odd scales.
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

// Runs the guest routines at kCameraProc and kDevice through the lockstep check, one case at a
// time and in both floating-point modes. The fixture loads both pieces of guest code and registers
// ports at the addresses they call; the position and scale ports answer from the words at
// kPosition, so a case's inputs live in guest memory. Each test writes those inputs first, clears
// the log next, and last hands the entry address and the arguments to the check.
const korv::testing::GuestCode& guest_code_stage_pushon_camera_lockstep();
const korv::testing::GuestCode& guest_code_stage_pushon_device_lockstep();

namespace korv::game::stage_pushon_camera_lockstep_test {
namespace stage_pushon_camera_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kFighter = 0x80A20000, kParams = 0x80A30000, kOut = 0x80A40000;
constexpr u32 kPosition = 0x80A50000;  // the fighter's position, then the stage scale
constexpr u32 kStart = 0x803B8440, kAreas = 0x803E7CCC, kParamGlobal = 0x804D6AB8;
constexpr u32 kCameraProc = 0x802186C8, kDevice = 0x802192A4;

void get_pos(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  // The output pointer is taken from r4 before this call, so the copy below does not depend on
  // what the call leaves in the registers.
  lk::stand_in<0x80086644, 2>(c);
  // The words are copied without conversion, so a NaN or a negative zero arrives with its bits
  // unchanged.
  for (u32 k = 0; k < 3; ++k) rt::write32(c, out + 4 * k, rt::read32(c, kPosition + 4 * k));
}
void stage_scale(rt::Cpu& c) {
  lk::stand_in<0x801C0498, 0>(c);
  // The single widens to a double without loss, and both halves of f1 receive it.
  const f64 s = std::bit_cast<f32>(rt::read32(c, kPosition + 12));
  c.regs.fpr[1] = {s, s};
}

struct PushOnLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  PushOnLockstep() {
    bench.load(guest_code_stage_pushon_camera_lockstep());
    bench.load(guest_code_stage_pushon_device_lockstep());
    bench.register_unit("vantor/gr/grpushon");
    bench.register_port(0x801C3D44, lk::stand_in<0x801C3D44, 1, 0, 2>, rk::none);
    bench.register_port(0x801C57A4, lk::stand_in<0x801C57A4, 0, 1>, rk::r3);
    bench.register_port(0x80086644, get_pos, rk::none);
    bench.register_port(0x801C0498, stage_scale, rk::f1);
    bench.register_port(0x801C38BC, lk::stand_in<0x801C38BC, 0, 0, 2>, rk::none);
    bench.register_port(0x800115F4, lk::stand_in<0x800115F4, 0>, rk::none);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kParams, 0xC0FFEE);
    // Three different values, so that components taken in the wrong order would change the result.
    put(kStart, 3.0f);
    put(kStart + 4, 4.0f);
    put(kStart + 8, 5.0f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
};

constexpr f32 kNan = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

TEST_F(PushOnLockstep, CameraProcess) {
  struct Case {
    std::string what;
    f32 y, scale = 1.25f;
    bool fighter = true;
    u8 flags = 0xFF;
  };
  // A case that stops after y runs with scale 1.25, a fighter and flags 0xFF. The case just over
  // the top uses the next float above 1000, about 1000.00006.
  const std::vector<Case> cases = {
      {"below the ground", -5.0f},       {"on the ground", 0.0f},
      {"negative zero", -0.0f},          {"in between", 400.0f},
      {"at the top", 1000.0f},           {"just over the top", std::nextafter(1000.0f, 2000.0f)},
      {"far over the top", 1.0e30f},     {"NaN height", kNan},
      {"infinite height", kInf},         {"infinitely low", -kInf},
      {"odd scale", 801.0f, 1.0000001f}, {"NaN scale", 50.0f, kNan},
      {"zero scale", 50.0f, 0.0f},       {"no player 1", 50.0f, 1.0f, false, 0x80},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), 1, k.fighter ? kFighter : 0);
    put(kPosition, 7.5f);
    put(kPosition + 4, k.y);
    put(kPosition + 8, -2.0f);
    put(kPosition + 12, k.scale);
    // Rewritten for each run, so nothing an earlier case left in this byte carries over.
    rt::write8(cpu(), kGround + 0xC4, k.flags);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kCameraProc, {kGObj});
  });
}

TEST_F(PushOnLockstep, DeviceAreas) {
  // Area 0 spans x (-100, 100) and y (10, 60) at scale 1; area 3 is far off.
  const f32 areas[4][3] = {{-100, 100, 60}, {150, 250.5f, 0.1f}, {-1, 1, 1.0e-3f}, {1.0e6f, 2.0e6f, 1.0e6f}};
  // An entry takes 12 bytes: left, right and top. The bottom is not stored; 60 and 10 in the first
  // area put it 50 below the top, so the second area, with top 0.1, reaches down to -49.9. That is
  // why y -49.95 misses it and -49.8 lies inside.
  for (u32 i = 0; i < 4; ++i)
    for (u32 k = 0; k < 3; ++k) put(kAreas + 12 * i + 4 * k, areas[i][k]);
  struct Case {
    std::string what;
    f32 x, y, scale = 1.0f;
  };
  // Multiplied by 1.2, the first area's right edge is 120, which leaves x 150 outside. By 1.7 it
  // is 170 and the top is 102, which takes in the point 150, 70.
  const std::vector<Case> cases = {
      {"inside the first", 0.0f, 30.0f},
      {"on its left edge", -100.0f, 30.0f},
      {"on its right edge", 100.0f, 30.0f},
      {"on its bottom edge", 0.0f, 10.0f},
      {"on its top edge", 0.0f, 60.0f},
      {"just inside the corner", std::nextafter(100.0f, 0.0f), std::nextafter(60.0f, 0.0f)},
      {"in the second, below its bottom", 200.0f, -49.95f},
      {"in the second", 200.0f, -49.8f},
      {"in the third", 0.5f, -49.9995f},
      {"scaled into the fourth", 1.5e6f, 5.0e5f, 1.0f},
      {"scaled out of the first", 150.0f, 30.0f, 1.2f},
      {"scaled into the first", 150.0f, 70.0f, 1.7f},
      {"NaN position", kNan, 30.0f},
      {"NaN scale", 0.0f, 30.0f, kNan},
      {"negative scale", 0.0f, -30.0f, -1.0f},
      {"nowhere", -1.0e9f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(kPosition, k.x);
    put(kPosition + 4, k.y);
    put(kPosition + 8, 0.0f);
    put(kPosition + 12, k.scale);
    // The output word starts from the same known value in each case, whatever the case before left
    // there.
    rt::write32(cpu(), kOut, 0x1111);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, k.what, kDevice, {0, kFighter, kOut});
  });
}

}  // namespace
}  // namespace stage_pushon_camera_lockstep_test
}  // namespace korv::game::stage_pushon_camera_lockstep_test
