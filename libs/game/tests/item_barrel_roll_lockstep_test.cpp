// The barrel's roll update in lockstep against guest code written from its
// steps, in both floating-point modes: the spin in the air, the slope's
// acceleration up to its limit, the braking and its snap to 0.0 on flat
// floor, the facing turned with the speed, the speed limit in both
// directions, and NaN and infinite inputs that fail every comparison.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_barrel_roll();

namespace korv::game::item_barrel_roll_lockstep_test {
namespace item_barrel_roll_lockstep_test {
namespace {

constexpr u32 kRoll = 0x802874F0;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

struct Case {
  const char* name;
  u32 in_air;
  f32 nx, speed, facing;
};

class BarrelRollLockstep : public ::testing::TestWithParam<u8> {};

TEST_P(BarrelRollLockstep, RollUpdateMatchesTheGuestSteps) {
  ppc::set_fp_mode(GetParam());
  testing::LockstepBench bench;
  bench.load(guest_code_item_barrel_roll());
  bench.register_unit("vantor/it/kinds/ittaru");
  rt::Cpu& c = bench.cpu();
  rt::write32(c, kGObj + 0x2C, kItem);
  rt::write32(c, kItem + 0xC4, kKindData);
  rt::write32(c, kKindData + 4, kAttrs);
  put(c, kAttrs + 0x20, 3.0f);       // top speed
  put(c, kAttrs + 0x24, 0.7f);       // slope acceleration
  put(c, kAttrs + 0x28, 0.0625f);    // braking
  put(c, kAttrs + 0x2C, 2.5f);       // acceleration limit
  const Case cases[] = {
      {"air", 1, 0.5f, 2.0f, 1.0f},
      {"air facing left", 1, 0.5f, 2.0f, -1.0f},
      {"slope", 0, 0.3f, 1.1f, 1.0f},
      {"slope against the roll", 0, -0.6f, 0.2f, 1.0f},
      {"slope at the limit", 0, 0.5f, 2.5f, 1.0f},
      {"slope just past 0.1", 0, 0.10000001f, -0.3f, -1.0f},
      {"exactly 0.1 is flat", 0, 0.1f, 1.0f, 1.0f},
      {"flat, below the braking", 0, 0.0f, -0.05f, -1.0f},
      {"flat, the braking exactly", 0, 0.0f, 0.0625f, 1.0f},
      {"flat, backward", 0, -0.02f, -1.3f, 1.0f},
      {"too fast", 0, 0.0f, 7.5f, -1.0f},
      {"too fast backward", 0, 0.5f, -9.0f, -1.0f},
      {"NaN normal", 0, kNaN, 1.0f, 1.0f},
      {"NaN speed", 0, 0.5f, kNaN, 1.0f},
      {"infinite speed", 0, 0.0f, -kInf, 1.0f},
      {"zero facing", 0, 0.0f, 1.0f, 0.0f},
  };
  std::map<u32, u64> counts;
  for (const Case& k : cases) {
    rt::write32(c, kItem + 0xC0, k.in_air);
    put(c, kItem + 0xDE8, k.nx);
    put(c, kItem + 0xDEC, 0.75f);
    put(c, kItem + 0xDE4, k.speed);
    put(c, kItem + 0x2C, k.facing);
    put(c, kItem + 0xDE0, 0.3f);
    put(c, kItem + 0x40, 5.0f);
    put(c, kItem + 0x44, -2.0f);
    testing::expect_clean_check(bench, counts, fmt::format("{} (mode {})", k.name, GetParam()), kRoll, {kGObj});
  }
}

INSTANTIATE_TEST_SUITE_P(FloatModes, BarrelRollLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_barrel_roll_lockstep_test
}  // namespace korv::game::item_barrel_roll_lockstep_test
