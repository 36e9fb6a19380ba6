// The rurovi route in lockstep against guest code written from its steps at
// its guest addresses, in both floating-point modes: the camera start's
// single sum, the follower process's quotient and products over stage scales
// at and around its threshold (NaN, zero, denormal), the joints' dirty rule,
// the splash device's strict tests at the water line and its quotient, the
// scaled stage effect, and the camera value's one half of f1.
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

const korv::testing::GuestCode& guest_code_stage_rurovi_route_lockstep();

namespace korv::game {
namespace stage_rurovi_route_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kJoints = 0x80A40000, kGen = 0x80A50000;
constexpr u32 kScaleVec = 0x80A60000, kFighter = 0x80A70000;
constexpr u32 kPosData = 0x80B50000, kPrevData = 0x80B50010, kScaleData = 0x80B50020, kSizeData = 0x80B50024;
constexpr u32 kP1 = 1, kGenAnswer = 2;
constexpr u32 kCameraStart = 0x80207490, kFollowers = 0x802078F0, kSplash = 0x80208660, kScaled = 0x802086EC,
              kCameraValue = 0x802087B0;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
constexpr f32 kDenormal = 1.0e-40f;

void vector_from(rt::Cpu& c, u32 out, u32 data) {
  for (u32 i = 0; i < 3; ++i) rt::write32(c, out + 4 * i, rt::read32(c, data + 4 * i));
}
void get_pos(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x80086644, 2>(c);
  vector_from(c, out, kPosData);
}
void get_prev_pos(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<0x80086684, 2>(c);
  vector_from(c, out, kPrevData);
}
void single_answer(rt::Cpu& c, u32 data) {
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, data)));
  c.regs.fpr[1] = {x, x};
}
void stage_scale(rt::Cpu& c) {
  lk::stand_in<0x801C0498, 0>(c);
  single_answer(c, kScaleData);
}
void fighter_size(rt::Cpu& c) {
  lk::stand_in<0x80086B80, 1>(c);
  single_answer(c, kSizeData);
}

struct RuroviLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  RuroviLockstep() {
    bench.load(guest_code_stage_rurovi_route_lockstep());
    bench.register_unit("vantor/gr/grruroviroute");
    bench.register_port(0x801C57A4, lk::stand_in<0x801C57A4, 0, kP1>, rk::r3);
    bench.register_port(0x80086644, get_pos, rk::none);
    bench.register_port(0x80086684, get_prev_pos, rk::none);
    bench.register_port(0x80086B80, fighter_size, rk::f1);
    bench.register_port(0x801C0498, stage_scale, rk::f1);
    bench.register_port(0x801C38BC, lk::stand_in<0x801C38BC, 0, 0, 2, true>, rk::none);
    bench.register_port(0x8002F3AC, lk::stand_in<0x8002F3AC, 0>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x801C96F8, lk::stand_in<0x801C96F8, 3, kGenAnswer, 0, false, 5>, rk::r3);
    bench.register_port(0x801C53EC, lk::stand_in<0x801C53EC, 1>, rk::none);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGen + 84, kScaleVec);
    // The guest code's constants below r2.
    const u32 k = cpu().regs.gpr[2] - 0x100;
    rt::write64(cpu(), k, std::bit_cast<u64>(10.0));
    put(k + 0x08, 20.0f);
    rt::write32(cpu(), k + 0x0C, 0x38D1B717);
    put(k + 0x10, 1.0f);
    put(k + 0x14, 5.5f);
    put(k + 0x18, 10.0f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void put3(u32 a, f32 x, f32 y, f32 z) {
    put(a, x);
    put(a + 4, y);
    put(a + 8, z);
  }
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(RuroviLockstep, CameraStart) {
  struct Case {
    std::string what;
    u32 fighter;
    f32 x, y;
  };
  const std::vector<Case> cases = {
      {"no fighter", 0, 1, 2},        {"plain", kFighter, 100.5f, 40.25f}, {"single sum", kFighter, 3, 0.1f},
      {"large", kFighter, -7, 3.0e38f}, {"NaN", kFighter, kNaN, kNaN},      {"denormal", kFighter, kDenormal, kDenormal},
      {"infinite", kFighter, kInf, -kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), kP1, k.fighter);
    put3(kPosData, k.x, k.y, 9.0f);
    cpu().regs.fpr[1] = {1.25, -3.5};
    cpu().regs.fpr[2] = {7.0, 8.0};
    check(k.what, kCameraStart, {});
  });
}

TEST_F(RuroviLockstep, FollowerProcess) {
  struct Case {
    std::string what;
    f32 s;
    u32 fighter;
  };
  const std::vector<Case> cases = {
      {"no fighter", 2.0f, 0},
      {"scale 2", 2.0f, kFighter},
      {"scale 3", 3.0f, kFighter},
      {"scale at the threshold", std::bit_cast<f32>(0x38D1B717u), kFighter},
      {"scale just above", std::bit_cast<f32>(0x38D1B718u), kFighter},
      {"scale 0", 0.0f, kFighter},
      {"negative scale", -2.0f, kFighter},
      {"NaN scale", kNaN, kFighter},
      {"infinite scale", kInf, kFighter},
      {"denormal scale", kDenormal, kFighter},
      {"tiny scale above", 1.0e-3f, kFighter},
  };
  const u32 flags[] = {0x00000000, 0x00000040, 0x00800040, 0x02000000};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(cpu(), kP1, k.fighter);
    put(kScaleData, k.s);
    put3(kPosData, 30.0f, 6.1f, -1.0f);
    for (u32 n = 0; n < 4; ++n) {
      const u32 e = kGround + 0xC4 + 16 * n, j = kJoints + 0x100 * n;
      put3(e, 10.3f * f32(n + 1), 4.0e-7f - f32(n), 99.0f);
      rt::write32(cpu(), e + 12, n == 2 ? 0 : j);
      rt::write32(cpu(), j + 0x14, flags[n]);
      put3(j + 0x38, -1.0f, -2.0f, -3.0f);
    }
    check(k.what, kFollowers, {kGObj});
  });
}

TEST_F(RuroviLockstep, SplashAndScaledEffect) {
  struct Case {
    std::string what;
    f32 y, prev_y, size;
    u32 gen;
  };
  const std::vector<Case> cases = {
      {"dropping through", 5.0f, 6.0f, 25.0f, kGen},
      {"dropping through, no generator", 5.0f, 6.0f, 25.0f, 0},
      {"size 1", 5.4999995f, 5.5000005f, 1.0f, kGen},
      {"NaN size", 5.0f, 6.0f, kNaN, kGen},
      {"denormal size", 5.0f, 6.0f, kDenormal, kGen},
      {"negative size", -100.0f, 1.0e30f, -3.0f, kGen},
      {"at the line now", 5.5f, 6.0f, 25.0f, kGen},
      {"at the line before", 5.0f, 5.5f, 25.0f, kGen},
      {"rising", 6.0f, 5.0f, 25.0f, kGen},
      {"NaN now", kNaN, 6.0f, 25.0f, kGen},
      {"NaN before", 5.0f, kNaN, 25.0f, kGen},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put3(kPosData, 8.0f, k.y, -9.0f);
    put3(kPrevData, 7.0f, k.prev_y, -8.0f);
    put(kSizeData, k.size);
    lk::set_answer(cpu(), kGenAnswer, k.gen);
    put3(kScaleVec + 36, 1.0f, 0.3f, -7.0e-39f);
    check(k.what, kSplash, {0x5A5A5A5A, kFighter, 0x12345678});
    put3(kScaleVec + 36, 1.0f, 0.3f, -7.0e-39f);
    cpu().regs.fpr[1] = {f64(k.size), -1.0};
    check(k.what + ", effect alone", kScaled, {kPosData});
  });
}

TEST_F(RuroviLockstep, CameraValue) {
  struct Case {
    std::string what;
    f64 ps1;
  };
  const std::vector<Case> cases = {{"ps1 kept", 2.0}, {"NaN ps1 kept", f64(kNaN)}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    cpu().regs.fpr[1] = {1.0, k.ps1};
    check(k.what, kCameraValue, {});
  });
}

}  // namespace
}  // namespace stage_rurovi_route_lockstep_test
}  // namespace korv::game
