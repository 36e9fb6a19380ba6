// The featured trophy's pose in lockstep against guest code written from its
// steps: the guest's own register saves, the parameter calls in their order,
// the single-precision rotation and scale, the quaternion assert and the
// dirty marking under each flag that decides it.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_ending_display_pose_lockstep();

namespace korv::game::gm_ending_display_featured_pose_lockstep_test {
namespace {

constexpr u32 kPose = 0x801A8114;
constexpr u32 kParam = 0x803060BC, kAssert = 0x80388220, kDirtySub = 0x803732E8;
constexpr u32 kParams = 0x80A00000;  // the singles the parameter stand-in answers, by k
constexpr u32 kJoint = 0x80600000, kChild = 0x80600100;

void nothing(rt::Cpu&) {}
void parameter(rt::Cpu& c) {
  const f64 v = f64(std::bit_cast<f32>(rt::read32(c, kParams + 4 * c.regs.gpr[4])));
  c.regs.fpr[1] = {v, v};
}

struct PoseLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  PoseLockstep() {
    bench.load(guest_code_gm_ending_display_pose_lockstep());
    bench.register_unit("vantor/gm/gmregenddisp");
    bench.register_port(kParam, parameter, rt::return_kind::f1);
    bench.register_port(kAssert, nothing, rt::return_kind::none);
    bench.register_port(kDirtySub, nothing, rt::return_kind::none);
    rt::write32(cpu(), kJoint + 0x10, kChild);
    rt::write32(cpu(), 0x804DAA34, std::bit_cast<u32>(0.0174532924f));
    rt::write32(cpu(), 0x804DAA38, std::bit_cast<u32>(1.1f));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set_params(std::initializer_list<f32> p) {
    u32 k = 0;
    for (const f32 v : p) rt::write32(cpu(), kParams + 4 * k++, std::bit_cast<u32>(v));
  }
};

TEST_F(PoseLockstep, EveryFlagThatDecidesTheMarking) {
  set_params({1.5f, -2.25f, 3.0f, 0.7f, 3.0f, 90.0f});
  for (const u32 flags : {0x0u, 0x40u, 0x00800040u, 0x02000000u, 0x00020000u, 0x00820040u}) {
    rt::write32(cpu(), kChild + 0x14, flags);
    cpu().regs.gpr[29] = 0x29292929;
    cpu().regs.gpr[30] = 0x30303030;
    cpu().regs.gpr[31] = 0x31313131;
    cpu().regs.fpr[31] = {-7.5, 2.5};
    testing::expect_clean_check(bench, checked, fmt::format("flags {:#x}", flags), kPose, {kJoint, 77});
  }
}

TEST_F(PoseLockstep, ZeroNegativeAndNotANumberParameters) {
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  constexpr f32 kInf = std::numeric_limits<f32>::infinity();
  rt::write32(cpu(), kChild + 0x14, 0);
  const std::initializer_list<f32> cases[] = {
      {0.0f, -0.0f, 1e30f, 5.0f, 0.0f, -3.0f},   // scale numerator over 0
      {kNaN, 1.0f, 2.0f, 0.0f, 0.0f, kNaN},      // 0 x infinity
      {1.0f, 2.0f, 3.0f, kInf, -1e-40f, 1e38f},  // a denormal divisor, an overflowing turn
  };
  for (u32 i = 0; i < std::size(cases); ++i) {
    set_params(cases[i]);
    testing::expect_clean_check(bench, checked, fmt::format("case {}", i), kPose, {kJoint, 3});
  }
}

}  // namespace
}  // namespace korv::game::gm_ending_display_featured_pose_lockstep_test
