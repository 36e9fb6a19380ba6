// The sliding shell's spin in lockstep against guest code written from its
// steps, in both floating-point modes, through the three collision
// callbacks that carry it: |vx| read after the map step (so -0.0 and a
// negative NaN lose their sign), the fused-free product and add, the
// matrix marking under each flag combination, no spin in the air, and the
// wall rebound that turns the facing.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_sliding_shell_spin();

namespace korv::game::item_sliding_shell_spin_lockstep_test {
namespace item_sliding_shell_spin_lockstep_test {
namespace {

constexpr u32 kRestColl = 0x8028BEF4, kSlideColl = 0x8028C75C, kGroundColl = 0x8028CB7C;
constexpr u32 kFloorStep = 0x8026D62C, kGroundStep = 0x8026E8C4, kMapStep = 0x80276CB8;
constexpr u32 kRebound = 0x8027770C, kFacing = 0x80272980, kDirtySub = 0x803732E8;
constexpr u32 kLog = 0x80900000, kAnswers = 0x80920000;  // vx after the map step, rebound result
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kRoot = 0x80A40000, kSpin = 0x80A40100;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void map_step(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kMapStep, 1);
  rt::write32(c, kItem + 0x40, rt::read32(c, kAnswers));
}
void rebound(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kRebound, 1);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 4);
}

struct Case {
  u32 vx_after_map;  // bits
  u32 spin_attr;     // bits
  u32 rotation;      // bits
  u32 flags;
  u32 airborne;
  u32 rebound;
};

struct SlidingShellSpin : ::testing::TestWithParam<u8> {
  SlidingShellSpin() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_sliding_shell_spin());
    bench.register_unit("vantor/it/kinds/itgshell");
    bench.register_port(kFloorStep, testing::logged_call<kLog, kFloorStep, 2>, rt::return_kind::none);
    bench.register_port(kGroundStep, testing::logged_call<kLog, kGroundStep, 3>, rt::return_kind::none);
    bench.register_port(kFacing, testing::logged_call<kLog, kFacing, 1>, rt::return_kind::none);
    bench.register_port(kDirtySub, testing::logged_call<kLog, kDirtySub, 1>, rt::return_kind::none);
    bench.register_port(kMapStep, map_step, rt::return_kind::none);
    bench.register_port(kRebound, rebound, rt::return_kind::r3);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kRoot + 0x10, kSpin);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    for (u32 r = 29; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  void run(u32 fn, const Case& k) {
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kItem + 0x40, bits(9.0f));  // replaced by the map step
    rt::write32(c, kAnswers, k.vx_after_map);
    rt::write32(c, kAnswers + 4, k.rebound);
    rt::write32(c, kAttrs + 0x20, k.spin_attr);
    rt::write32(c, kSpin + 0x20, k.rotation);
    rt::write32(c, kSpin + 0x14, k.flags);
    rt::write32(c, kItem + 0xC0, k.airborne);
    const std::string what = fmt::format("fn {:#x} vx {:#x} s {:#x} rot {:#x} flags {:#x} air {}", fn,
                                         k.vx_after_map, k.spin_attr, k.rotation, k.flags, k.airborne);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
    EXPECT_EQ(c.regs.gpr[3], 0u) << what;
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

constexpr u32 kNegNaN = 0xFFC00001, kNegZero = 0x80000000;

TEST_P(SlidingShellSpin, SpinAddsSpinTimesAbsoluteSpeedAndMarksTheMatrix) {
  const Case cases[] = {
      {bits(-2.5f), bits(0.15f), bits(0.3f), 0x0, 0, 0},
      {bits(2.5f), bits(0.15f), bits(-0.3f), 0x40, 0, 0},
      {bits(1.1f), bits(0.7f), bits(3.0f), 0x00800040, 0, 0},
      {bits(-4.0f), bits(0.25f), bits(1.0f), 0x02000000, 0, 0},
      {bits(-4.0f), bits(0.25f), bits(1.0f), 0x02800000, 0, 0},
      {kNegZero, bits(0.5f), kNegZero, 0x0, 0, 0},       // |-0| + -0 is +0
      {kNegZero, bits(-0.5f), kNegZero, 0x0, 0, 0},      // -0.5 x 0 is -0
      {kNegNaN, bits(0.5f), bits(1.0f), 0x0, 0, 0},      // the NaN loses its sign
      {bits(3.0f), 0x7FC00002, bits(1.0f), 0x0, 0, 0},   // a NaN spin factor
      {bits(16777215.0f), bits(1.0000001f), bits(0.1f), 0x0, 0, 0},
      {bits(-2.5f), bits(0.15f), bits(0.3f), 0x0, 1, 0},  // in the air: no spin
      {bits(-2.5f), bits(0.15f), bits(0.3f), 0x0, 2, 0},  // only 0 is on the floor
  };
  for (const u32 fn : {kRestColl, kSlideColl, kGroundColl})
    for (const Case& k : cases) run(fn, k);
}

TEST_P(SlidingShellSpin, OnlyTheFloorSlideReboundsAndTurnsTheFacing) {
  for (const u32 result : {0u, 1u, 0x80000000u})
    for (const u32 airborne : {0u, 1u}) {
      run(kSlideColl, {bits(-1.5f), bits(0.2f), bits(0.0f), 0x40, airborne, result});
      const u32 calls = rt::read32(bench.cpu(), kLog);
      EXPECT_EQ(testing::logged_word(bench.cpu(), kLog, calls - 1, 0), result ? kFacing : kRebound);
    }
}

TEST_P(SlidingShellSpin, SpinOfTheExpectedValue) {
  // One value worked by hand: 0.3 + 0.15 x 2.5 with both roundings singles.
  run(kRestColl, {bits(-2.5f), bits(0.15f), bits(0.3f), 0x0, 0, 0});
  EXPECT_EQ(rt::read32(bench.cpu(), kSpin + 0x20), bits(0.3f + 0.15f * 2.5f));
  run(kRestColl, {kNegZero, bits(0.5f), kNegZero, 0x0, 0, 0});
  EXPECT_EQ(rt::read32(bench.cpu(), kSpin + 0x20), 0u);
}

INSTANTIATE_TEST_SUITE_P(Modes, SlidingShellSpin, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_sliding_shell_spin_lockstep_test
}  // namespace korv::game::item_sliding_shell_spin_lockstep_test
