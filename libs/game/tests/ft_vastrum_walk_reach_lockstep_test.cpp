// The first boss kind's walk-loop animation callback in lockstep against
// guest code written from its steps, in both floating-point modes: targets
// within, at and beyond the reach (where the guest's own square root decides),
// on the boss, tiny, huge and NaN differences, the boss at, left of and right
// of the floor's left end, and the walk cycle ending or not.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_vastrum_walk_reach();

namespace korv::game::ft_vastrum_walk_reach_lockstep_test {
namespace ft_vastrum_walk_reach_lockstep {
namespace {

constexpr u32 kWalkLoopAnim = 0x80151F00;
constexpr u32 kNearest = 0x8015C244, kBonePos = 0x800866DC, kDiff = 0x8000D4F8, kStrike = 0x80151CA8,
              kFloorLeft = 0x80054158, kStop = 0x801520D8, kFramesLeft = 0x8006F238, kChange = 0x800693AC,
              kPrime = 0x8006EBA4;
constexpr u32 kLog = 0x80900000, kAnswers = 0x80910000, kConstants = 0x80920000;
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kKindData = 0x80A30000, kAttrs = 0x80A40000;
constexpr u32 kOpponent = 0x80A50000;
// Answers of the stand-ins: the bone position, the floor's left end, frames left.
constexpr u32 kBone = kAnswers, kFloor = kAnswers + 0x10, kFrames = kAnswers + 0x20;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
const f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f64 single_at(rt::Cpu& c, u32 addr) { return ppc::single_to_double(rt::read32(c, addr)); }
void store_single(rt::Cpu& c, u32 addr, f64 v) { rt::write32(c, addr, ppc::stfs_bits(v)); }
void copy_vec(rt::Cpu& c, u32 from, u32 to) {
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, to + i, rt::read32(c, from + i));
}

void nearest(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kNearest, 2);
  c.regs.gpr[3] = kOpponent;
}
void bone_position(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kBonePos, 2);
  copy_vec(c, kBone, c.regs.gpr[4]);
}
void difference(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kDiff, 3);
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], out = c.regs.gpr[5];
  for (u32 i = 0; i < 12; i += 4) store_single(c, out + i, ppc::fsubs(single_at(c, a + i), single_at(c, b + i)));
}
void floor_left(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kFloorLeft, 2);
  copy_vec(c, kFloor, c.regs.gpr[4]);
}
void frames_left(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kFramesLeft, 1);
  c.regs.gpr[3] = rt::read32(c, kFrames);
}

struct WalkReachLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  WalkReachLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_vastrum_walk_reach());
    bench.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumwalk");
    bench.register_port(kNearest, nearest, rt::return_kind::r3);
    bench.register_port(kBonePos, bone_position, rt::return_kind::none);
    bench.register_port(kDiff, difference, rt::return_kind::r3);
    bench.register_port(kFloorLeft, floor_left, rt::return_kind::none);
    bench.register_port(kFramesLeft, frames_left, rt::return_kind::r3);
    bench.register_port(kStrike, testing::logged_call<kLog, kStrike, 1>, rt::return_kind::none);
    bench.register_port(kStop, testing::logged_call<kLog, kStop, 1>, rt::return_kind::none);
    bench.register_port(kChange, testing::logged_call<kLog, kChange, 4, true>, rt::return_kind::none);
    bench.register_port(kPrime, testing::logged_call<kLog, kPrime, 1>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kConstants, bits(0.0f));
    rt::write32(c, kConstants + 4, bits(1.0f));
    rt::write64(c, kConstants + 8, std::bit_cast<u64>(0.5));
    rt::write64(c, kConstants + 16, std::bit_cast<u64>(3.0));
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter + 0x10C, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kFighter + 0xB0, bits(-12.5f));
    rt::write32(c, kFighter + 0xB4, bits(30.0f));
    rt::write32(c, kFighter + 0xB8, bits(0.0f));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_P(WalkReachLockstep, StrikesStopsAndLoopsAsItsTestsSay) {
  struct Case {
    f32 bone_x, bone_y, bone_z, reach, floor_x;
    u32 frames;
  };
  // The boss stands at (-12.5, 30, 0).
  const Case cases[] = {
      {-9.5f, 34.0f, 0.0f, 5.0f, -50.0f, 1},            // a distance of 5: not within 5
      {-9.5f, 34.0f, 0.0f, 5.0000005f, -50.0f, 1},      // just within
      {-11.5f, 31.0f, 0.0f, 1.4142135f, -50.0f, 1},     // the root of 2 by the guest's steps
      {-11.5f, 31.0f, 0.0f, 1.4142137f, -50.0f, 1},
      {-11.5f, 31.0f, 1.0f, 1.7320508f, -50.0f, 1},
      {-12.5f, 30.0f, 0.0f, 0.0f, -50.0f, 1},           // on the boss: 0 is not above 0
      {-12.5f, 30.0f, 0.0f, 1e-30f, -50.0f, 1},
      {-12.5f, 30.0f + 2e-6f, 0.0f, 3e-6f, -50.0f, 0},
      {3e18f, -3e18f, 2e18f, 1e19f, -50.0f, 1},
      {3e19f, 3e19f, 3e19f, 1e30f, -50.0f, 1},          // the sum overflows
      {kNaN, 30.0f, 0.0f, 5.0f, -50.0f, 1},
      {kInf, 30.0f, 0.0f, kInf, -50.0f, 1},
      {100.0f, 30.0f, 0.0f, 5.0f, -12.5f, 1},           // at the floor end: no stop
      {100.0f, 30.0f, 0.0f, 5.0f, -12.499999f, 1},      // left of it
      {100.0f, 30.0f, 0.0f, 5.0f, kNaN, 0},
      {-12.0f, 30.0f, 0.0f, 5.0f, -12.0f, 0},           // strike, stop and loop on one frame
      {1234.5f, -987.25f, 0.0f, 1580.0f, -60.0f, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("bone {} {} {} reach {} floor {} frames {}", k.bone_x, k.bone_y, k.bone_z, k.reach,
                             k.floor_x, k.frames));
    rt::Cpu& c = cpu();
    rt::write32(c, kBone, bits(k.bone_x));
    rt::write32(c, kBone + 4, bits(k.bone_y));
    rt::write32(c, kBone + 8, bits(k.bone_z));
    rt::write32(c, kFloor, bits(k.floor_x));
    rt::write32(c, kFloor + 4, bits(-7.0f));
    rt::write32(c, kFloor + 8, bits(0.0f));
    rt::write32(c, kFrames, k.frames);
    rt::write32(c, kAttrs + 0x4C, bits(k.reach));
    testing::expect_clean_check(bench, checked, "", kWalkLoopAnim, {kGObj});
  }
  EXPECT_EQ(testing::logged_word(cpu(), kLog, 0, 0), kNearest);
  // The table reaches every branch: strikes, stops and restarts were made.
  std::map<u32, u32> made;
  for (u32 k = 0; k < rt::read32(cpu(), kLog); ++k) ++made[testing::logged_word(cpu(), kLog, k, 0)];
  EXPECT_GT(made[kStrike], 0u);
  EXPECT_GT(made[kStop], 0u);
  EXPECT_GT(made[kChange], 0u);
  EXPECT_GT(made[kNearest], made[kStrike]);
}

INSTANTIATE_TEST_SUITE_P(FpModes, WalkReachLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace ft_vastrum_walk_reach_lockstep
}  // namespace korv::game::ft_vastrum_walk_reach_lockstep_test
