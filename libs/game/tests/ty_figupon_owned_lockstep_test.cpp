// The pedestal scene's owned-trophy count in lockstep against guest code
// written from its blocks: classes around the left-out 0, 1 and 8, fractions
// truncated toward zero, negative classes, a NaN, excluded and unowned ids.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_figupon_owned_lockstep();

namespace korv::game::ty_figupon_owned_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kOwned = 0x80314B54;
constexpr u32 kRegion = 0x80A00000, kCount = 0x80A00800, kClass = 0x80A01000;  // a word per id

void region(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kRegion + 4 * c.regs.gpr[3]); }
void owned(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kCount + 4 * c.regs.gpr[3]); }
void trophy_class(rt::Cpu& c) {
  // The array holds the bits of a single, widened here to a double and put in both halves of f1.
  const f64 v = std::bit_cast<f32>(rt::read32(c, kClass + 4 * c.regs.gpr[3]));
  c.regs.fpr[1] = {v, v};
}

TEST(TyFiguponOwnedLockstep, EveryClassAndIdCountsAsTheBlocksSay) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_figupon_owned_lockstep());
  bench.register_unit("vantor/ty/tyfigupon");
  bench.register_port(0x80304CC8, region, rk::r3);
  bench.register_port(0x803048C0, owned, rk::r3);
  bench.register_port(0x803060BC, trophy_class, rk::f1);
  rt::Cpu& c = bench.cpu();
  const f32 classes[] = {0.0f, 1.0f, 1.99f, 2.0f, 7.5f, 8.0f, 8.999f, 9.0f, -1.0f, -0.75f, -2.5f,
                         3e9f, -3e9f, std::numeric_limits<f32>::quiet_NaN(), std::numeric_limits<f32>::infinity()};
  const u32 n = std::size(classes);
  for (u32 round = 0; round < 3; ++round) {
    for (u32 id = 0; id < 293; ++id) {
      // The three patterns repeat every 7, 5 and 15 ids, so the conditions meet in many
      // combinations. In round 0, id 4 gets region 1, count 0x100 and class 7.5.
      rt::write32(c, kRegion + 4 * id, (id + round) % 7 != 0 ? 1 : 0);
      rt::write32(c, kCount + 4 * id, (id * 3 + round) % 5 != 0 ? 0x80u * ((id % 3) + 1) : 0);
      rt::write32(c, kClass + 4 * id, std::bit_cast<u32>(classes[(id + round) % n]));
    }
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x01010101 * r;
    testing::expect_clean_check(bench, checked, "count", kOwned, {});
  }
  // Regions and classes stay as round 2 left them, so the cleared counts alone must bring the
  // result to 0.
  for (u32 id = 0; id < 293; ++id) rt::write32(c, kCount + 4 * id, 0);
  EXPECT_EQ(testing::expect_clean_check(bench, checked, "nothing owned", kOwned, {}), 0u);
}

}  // namespace
}  // namespace korv::game::ty_figupon_owned_lockstep_test
