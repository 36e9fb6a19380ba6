// The item helper unit's inline joint accessors in lockstep, through the
// three spin-joint functions that carry them, against guest code written
// from their steps, in both floating-point modes: the setter, getter and
// adder of each axis (axis values 2 and 3 both Y), the first-child walk to
// the spin joint, and the matrix-dirty step under each flag combination.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_core35_spin_joint();

namespace korv::game::item_core35_spin_joint_lockstep_test {
namespace {
namespace spin_joint {

constexpr u32 kStop = 0x80274740, kAngle = 0x80274990, kStep = 0x80274A64;
constexpr u32 kDirtySub = 0x803732E8;
constexpr u32 kZero = 0x804DE400;
constexpr u32 kLog = 0x80900000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kModel = 0x80A20000, kDesc = 0x80A20100;
constexpr u32 kJoints = 0x80A30000;  // the chain: root, then first children 0x100 apart

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

rt::Cpu& bench_with(testing::LockstepBench& bench, u32 axis, u32 depth, u32 joint_flags) {
  bench.load(guest_code_item_core35_spin_joint());
  bench.register_unit("vantor/it/it_2725");
  bench.register_port(kDirtySub, testing::logged_call<kLog, kDirtySub, 1>, rt::return_kind::none);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, kZero, bits(0.0f));
  rt::write32(c, kLog, 0);
  rt::write32(c, kGObj + 0x28, kJoints);
  rt::write32(c, kGObj + 0x2C, kItem);
  rt::write32(c, kItem + 0xC4, kModel);
  rt::write32(c, kModel + 0x10, kDesc);
  rt::write8(c, kDesc + 0x0C, u8(depth << 6 | 0x2A));
  // Axis bits 0x180 of the flag word among set neighbours.
  rt::write32(c, kItem + 0xDC8, 0xFFFFFE7Fu | (axis << 7));
  rt::write32(c, kItem + 0xD3C, bits(0.0314159f));
  for (u32 k = 0; k < 4; ++k) {
    const u32 j = kJoints + 0x100 * k;
    rt::write32(c, j + 0x10, k < 3 ? j + 0x100 : 0);
    rt::write32(c, j + 0x14, joint_flags);
    for (u32 o = 0; o < 3; ++o) rt::write32(c, j + 0x1C + 4 * o, bits(1.1f * f32(k + 1) + 0.3f * f32(o)));
  }
  for (u32 r = 29; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  return c;
}

struct Case {
  u32 axis, depth, flags;
  bool marks;  // TUL_JObjSetMtxDirtySub called
};
constexpr std::array<Case, 8> kCases{{{0, 0, 0x0, true},
                                      {1, 1, 0x40, false},
                                      {2, 2, 0x00800040, true},
                                      {3, 3, 0x02000000, false},
                                      {1, 3, 0x00800000, true},
                                      {0, 2, 0x02800040, false},
                                      {2, 0, 0xFFFDFFBF & ~0x02000000u, true},
                                      {3, 1, 0x00000041, false}}};

u32 axis_offset(u32 axis) { return axis == 0 ? 0x24 : axis == 1 ? 0x1C : 0x20; }

struct SpinJointLockstep : ::testing::TestWithParam<u8> {};

TEST_P(SpinJointLockstep, SetGetAndAddOfEachAxis) {
  for (const Case& k : kCases) {
    SCOPED_TRACE(fmt::format("axis {} depth {} flags {:#x}", k.axis, k.depth, k.flags));
    const u32 joint = kJoints + 0x100 * k.depth, at = joint + axis_offset(k.axis);
    for (const u32 fn : {kStop, kAngle, kStep}) {
      SCOPED_TRACE(fmt::format("{:#x}", fn));
      ppc::set_fp_mode(GetParam());
      testing::LockstepBench bench;
      std::map<u32, u64> checked;
      rt::Cpu& c = bench_with(bench, k.axis, k.depth, k.flags);
      const u32 before = rt::read32(c, at);
      testing::expect_clean_check(bench, checked, "", fn, {kGObj});
      const u32 calls = rt::read32(c, kLog);
      if (fn == kAngle) {
        EXPECT_EQ(bits(f32(c.regs.fpr[1].ps0)), before);
        EXPECT_EQ(calls, 0u);
        continue;
      }
      EXPECT_EQ(calls, k.marks ? 1u : 0u);
      if (k.marks) {
        EXPECT_EQ(testing::logged_word(c, kLog, 0, 4), joint);
      }
      if (fn == kStop) {
        EXPECT_EQ(rt::read32(c, at), 0u);
        EXPECT_EQ(rt::read32(c, kItem + 0xD3C), 0u);
      } else {
        EXPECT_NE(rt::read32(c, at), before);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, SpinJointLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace spin_joint
}  // namespace
}  // namespace korv::game::item_core35_spin_joint_lockstep_test
