// The box's falling and carried physics in lockstep against guest code
// written from their steps: the depth damping, the wrap of each angle past
// one turn either way (and NaN angles left alone), the wobble of the spin
// rates with its limits from the game's data, and the dirty marking of the
// inline setter by the joint's flags; in both floating-point modes.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_box_spin();

namespace korv::game::item_box_spin_lockstep_test {
namespace item_box_spin_lockstep_test {
namespace {

constexpr u32 kFalling = 0x802865A0, kCarried = 0x8028710C;
constexpr u32 kAssert = 0x80388220, kMarkDirty = 0x803732E8, kRandf = 0x80380528, kGravity = 0x80272860;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kCommon = 0x80A20000, kJoint = 0x80A40000;
// The draws the stand-in answers, in turn, and its cursor (guest memory, so
// that both sides of a check see the same draws).
constexpr u32 kDraws = 0x80A50000, kCursor = 0x80A50100;
constexpr u32 kMtxDirty = 0x40;

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
void put64(rt::Cpu& c, u32 a, f64 v) { rt::write64(c, a, std::bit_cast<u64>(v)); }

void mark_dirty(rt::Cpu& c) {
  const u32 joint = c.regs.gpr[3];
  rt::write32(c, joint + 0x14, rt::read32(c, joint + 0x14) | kMtxDirty);
}
void never_returns(rt::Cpu&) { FAIL() << "an assert of the joint header fired"; }
void gravity(rt::Cpu& c) { put(c, kItem + 0x44, std::bit_cast<f32>(rt::read32(c, kItem + 0x44)) - 0.5f); }
void randf(rt::Cpu& c) {
  const u32 i = rt::read32(c, kCursor);
  rt::write32(c, kCursor, i + 1);
  const f64 x = std::bit_cast<f32>(rt::read32(c, kDraws + 4 * i));
  c.regs.fpr[1] = {x, x};
}

struct Case {
  const char* what;
  f32 rot_x, rot_y, rate_x, rate_y, draw_x, draw_y;
  u32 flags;
};

struct BoxSpinLockstep : ::testing::Test {
  BoxSpinLockstep() {
    bench.load(guest_code_item_box_spin());
    bench.register_unit("vantor/it/kinds/itbox");
    bench.register_port(kMarkDirty, mark_dirty, rt::return_kind::none);
    bench.register_port(kAssert, never_returns, rt::return_kind::none);
    bench.register_port(kGravity, gravity, rt::return_kind::none);
    bench.register_port(kRandf, randf, rt::return_kind::f1);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xCC, kCommon);
    put(c, kCommon + 0x10, 0.5f);
    put(c, kCommon + 0x14, 4.0f);
    put(c, kItem + 0x48, 1.7f);
    put(c, kJoint + 0x24, 0.3f);
    put(c, kJoint + 0x28, 1.0f);
    // The carried state's constants: unusual values, so that a folded one
    // shows.
    put64(c, 0x804DC918, 3.0);
    put64(c, 0x804DC920, -2.5);
    put64(c, 0x804DC938, 0.0375);
    put(c, 0x804DC940, 0.45f);
    put64(c, 0x804DC948, 0.0175);
    put(c, 0x804DC950, 0.0125f);
    put64(c, 0x804DC958, -0.02);
    put(c, 0x804DC960, -0.015f);
  }
  void set(const Case& k) {
    rt::Cpu& c = bench.cpu();
    put(c, kJoint + 0x1C, k.rot_x);
    put(c, kJoint + 0x20, k.rot_y);
    put(c, kItem + 0xDE0, k.rate_x);
    put(c, kItem + 0xDE4, k.rate_y);
    put(c, kDraws, k.draw_x);
    put(c, kDraws + 4, k.draw_y);
    rt::write32(c, kCursor, 0);
    rt::write32(c, kJoint + 0x14, k.flags);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

TEST_F(BoxSpinLockstep, FallingSpinMatchesTheGuestSteps) {
  const Case cases[] = {
      {"past one turn up", 6.2f, 0.0f, 0.1f, 0.01f, 0, 0, 0},
      {"past one turn down", 0.0f, -6.25f, 0.0f, -0.1f, 0, 0, 0},
      {"the single nearest one turn", 6.2831854f, 0.0f, 0.0f, 0.0f, 0, 0, 0},
      {"within the turn", 1.0f, -1.0f, 0.01745f, -0.01745f, 0, 0, 0},
      {"a NaN angle", kNaN, 0.5f, 0.1f, 0.1f, 0, 0, 0},
      {"marked already", 1.0f, 1.0f, 0.5f, 0.5f, 0, 0, kMtxDirty},
      {"fixed matrix marked anyway", 1.0f, 1.0f, 0.5f, 0.5f, 0, 0, 0x00800000 | kMtxDirty},
      {"no transform marking", 1.0f, 1.0f, 0.5f, 0.5f, 0, 0, 0x02000000},
  };
  for (const u32 carrier : {0x80A60000u, 0u}) {
    rt::write32(bench.cpu(), kItem + 0xDDC, carrier);
    both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
      set(k);
      testing::expect_clean_check(bench, counts, k.what, kFalling, {kGObj});
    });
  }
}

TEST_F(BoxSpinLockstep, CarriedWobbleAndSpinMatchTheGuestSteps) {
  const Case cases[] = {
      {"small changes", 0.5f, -0.5f, 0.001f, -0.001f, 0.7f, 0.2f, 0},
      {"held at the upper limit", 2.9f, 0.0f, 0.017f, 0.0f, 1.0f, 0.45f, 0},
      {"held at the lower limit", 0.0f, -2.49f, -0.019f, -0.019f, 0.0f, 0.0f, 0},
      {"wrapped by the data's turn", 2.995f, -2.495f, 0.01f, -0.01f, 0.45f, 0.45f, 0},
      {"a NaN draw", 1.0f, 1.0f, 0.0f, 0.0f, kNaN, 0.45f, 0},
      {"no transform marking", 1.0f, 1.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0x02000000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set(k);
    testing::expect_clean_check(bench, counts, k.what, kCarried, {kGObj});
  });
}

}  // namespace
}  // namespace item_box_spin_lockstep_test
}  // namespace korv::game::item_box_spin_lockstep_test
