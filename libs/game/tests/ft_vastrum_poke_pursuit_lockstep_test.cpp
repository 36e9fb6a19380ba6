// The first boss kind's poke pursuit physics in lockstep against guest code
// written from its steps, in both floating-point modes: the pursuit off (both
// zeros) and on (1.0, a NaN), the boss on its point, within and beyond the
// snap distance, a snap distance of zero, tiny and huge differences. The
// stand-ins log their calls and write what their callers read back.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Checks the pursuit physics callback against its guest code over a table of positions, snap
// distances and gains. The functions it calls are replaced by small working versions that feed one
// another: one writes a starting velocity, one copies the opponent's position, one subtracts and
// one normalises. The fixture sets the floating-point mode, loads the code, registers the
// replacements and fills the fixed memory, and the test then writes only the fields that vary.
// Each replacement also appends to the log at kLog, which the test reads at the end.
const korv::testing::GuestCode& guest_code_ft_vastrum_poke_pursuit();

namespace korv::game::ft_vastrum_poke_pursuit_lockstep_test {
namespace ft_vastrum_poke_pursuit_lockstep {
namespace {

constexpr u32 kPhys = 0x80152A50;
constexpr u32 kAnimVel = 0x80085134, kNearestPos = 0x8015C208, kDiff = 0x8000D4F8, kNormalize = 0x8000D2EC;
constexpr u32 kLog = 0x80900000, kOpponentPos = 0x80910000, kConstants = 0x80920000;
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kKindData = 0x80A30000, kAttrs = 0x80A40000;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f64 single_at(rt::Cpu& c, u32 addr) { return ppc::single_to_double(rt::read32(c, addr)); }
void store_single(rt::Cpu& c, u32 addr, f64 v) { rt::write32(c, addr, ppc::stfs_bits(v)); }

void animation_velocity(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kAnimVel, 1);
  // Non-zero values, so that a velocity left alone while the pursuit is off differs from a cleared
  // one.
  rt::write32(c, kFighter + 0x80, bits(1.25f));
  rt::write32(c, kFighter + 0x84, bits(-0.5f));
}

void nearest_position(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kNearestPos, 2);
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[4] + i, rt::read32(c, kOpponentPos + i));
}

void difference(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kDiff, 3);
  const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], out = c.regs.gpr[5];
  // Computes a minus b through the emulated single subtraction, so the result follows the selected
  // floating-point mode. Both operands are read before the store, so out may be the same vector as
  // a or b.
  for (u32 i = 0; i < 12; i += 4) store_single(c, out + i, ppc::fsubs(single_at(c, a + i), single_at(c, b + i)));
}

// Unit length where there is one; the caller ignores the length it answers.
void normalize(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kNormalize, 1);
  const u32 v = c.regs.gpr[3];
  const f64 x = single_at(c, v), y = single_at(c, v + 4), z = single_at(c, v + 8);
  const f64 length = std::sqrt(x * x + y * y + z * z);
  // A zero or NaN length leaves the vector as it is. The zero case is reached when the point lies
  // on the boss and the snap distance is 0.
  if (length > 0.0)
    for (u32 i = 0; i < 12; i += 4) store_single(c, v + i, single_at(c, v + i) / length);
  c.regs.fpr[1] = {ppc::to_single(length), ppc::to_single(length)};
}

struct PokePursuitLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  PokePursuitLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_vastrum_poke_pursuit());
    bench.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumpoke");
    bench.register_port(kAnimVel, animation_velocity, rt::return_kind::none);
    bench.register_port(kNearestPos, nearest_position, rt::return_kind::none);
    bench.register_port(kDiff, difference, rt::return_kind::r3);
    bench.register_port(kNormalize, normalize, rt::return_kind::f1);
    rt::Cpu& c = cpu();
    // The first word of the log is its count of entries, so it has to be zero before the first
    // call.
    rt::write32(c, kLog, 0);
    rt::write32(c, kConstants, bits(0.0f));
    // 0.5 and 3.0 are doubles of eight bytes each, while the zero before them is a single.
    rt::write64(c, kConstants + 8, std::bit_cast<u64>(0.5));
    rt::write64(c, kConstants + 16, std::bit_cast<u64>(3.0));
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter + 0x10C, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kFighter + 0xB0, bits(-12.5f));
    rt::write32(c, kFighter + 0xB4, bits(30.0f));
    rt::write32(c, kFighter + 0xB8, bits(0.0f));
    // With these offsets an opponent at (-8.5, 22.5) puts the pursuit point at (-12.5, 30),
    // exactly where the boss stands.
    rt::write32(c, kAttrs + 0x98, bits(-4.0f));
    rt::write32(c, kAttrs + 0x9C, bits(7.5f));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_P(PokePursuitLockstep, SteersTowardItsPoint) {
  struct Case {
    f32 on, opponent_x, opponent_y, opponent_z, snap, gain;
  };
  // An opponent at (-6, 20) gives the point (-10, 27.5) and a difference of (2.5, -2.5), about
  // 3.54 long: within 15 but beyond -1. Singles near 22.5 are about 1.9e-6 apart, so adding 1e-6
  // rounds up to the next one and leaves a tiny difference that is still above 1e-30.
  const Case cases[] = {
      {0.0f, 100.0f, 0.0f, 0.0f, 5.0f, 0.1f},     {-0.0f, 100.0f, 0.0f, 0.0f, 5.0f, 0.1f},
      {1.0f, 100.0f, 0.0f, 3.0f, 5.0f, 0.1f},     {kNaN, 100.0f, 0.0f, 3.0f, 5.0f, 0.1f},
      {1.0f, -8.5f, 22.5f, 0.0f, 5.0f, 0.1f},     {1.0f, -8.5f, 22.5f, 0.0f, 0.0f, 0.1f},
      {1.0f, -6.0f, 20.0f, 0.0f, 15.0f, 0.3f},    {1.0f, -6.0f, 20.0f, 0.0f, -1.0f, 0.3f},
      {1.0f, -8.5f, 22.5f + 1e-6f, 0.0f, 1e-30f, 2.0f}, {1.0f, 3e18f, -3e18f, 1e18f, 5.0f, 0.25f},
      {1.0f, 1234.5f, -987.25f, 0.0f, 5.0f, 0.0625f},
  };
  // The velocity needs no reset between cases, because animation_velocity writes x and y again in
  // each run.
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("on {} opponent {} {} {} snap {} gain {}", k.on, k.opponent_x, k.opponent_y,
                             k.opponent_z, k.snap, k.gain));
    rt::Cpu& c = cpu();
    rt::write32(c, kFighter + 0x2344, bits(k.on));
    rt::write32(c, kOpponentPos, bits(k.opponent_x));
    rt::write32(c, kOpponentPos + 4, bits(k.opponent_y));
    rt::write32(c, kOpponentPos + 8, bits(k.opponent_z));
    rt::write32(c, kAttrs + 0x2C, bits(k.snap));
    rt::write32(c, kAttrs + 0x28, bits(k.gain));
    testing::expect_clean_check(bench, checked, "", kPhys, {kGObj});
  }
  EXPECT_EQ(testing::logged_word(cpu(), kLog, 0, 0), kAnimVel);
  // The two cases with the pursuit off log one call each, as entries 0 and 1. The third case logs
  // the animation velocity as entry 2 and the nearest position as entry 3.
  EXPECT_EQ(testing::logged_word(cpu(), kLog, 3, 0), kNearestPos);
}

INSTANTIATE_TEST_SUITE_P(FpModes, PokePursuitLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace ft_vastrum_poke_pursuit_lockstep
}  // namespace korv::game::ft_vastrum_poke_pursuit_lockstep_test
