// The tubbin's Spawned callback and damage reaction in lockstep against
// guest code written from their steps, in both floating-point modes: the
// spawn's two inline rotation sets (their own call sites of the matrix
// marking and the assert) with and without food, and the hit's threshold
// over hit points whose single conversion, product or truncation shows,
// the defeat's scatter and the stun's knock-back answer.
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

const korv::testing::GuestCode& guest_code_item_tubbin_hit();

namespace korv::game::item_tubbin_hit_lockstep_test {
namespace item_tubbin_hit_lockstep_test {
namespace {

constexpr u32 kSpawned = 0x802D8688, kDamaged = 0x802D8EC8;
constexpr u32 kStateChange = 0x80268E5C, kAirborne = 0x802762BC, kEnemyStart = 0x8027B730, kKnockBack = 0x8027B798,
              kGiveBack = 0x8027CE44, kFoodRelease = 0x8028F8E4, kFoodStop = 0x8028F968, kFoodPlace = 0x8028F9D8,
              kFoodCreate = 0x8028FAF4, kFoodRest = 0x8028FC5C, kFoodHeld = 0x8028FD7C, kRandf = 0x80380528,
              kDirty = 0x803732E8, kAssert = 0x80388220;
constexpr u32 kLog = 0x80900000, kAnswers = 0x80920000, kConstants = 0x80B50000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kRoot = 0x80A40000, kHitPoints = 0x80A50000, kFood = 0x80A60000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

template <u32 Target, u32 Args, bool F1 = false>
void logged(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args, F1);
}
// Answers r3 from a word per callee.
template <u32 Target, u32 Args, u32 Slot>
void answering(rt::Cpu& c) {
  // Logged before r3 is overwritten, since r3 still holds the first argument. Word 0 answers the
  // knock-back, word 1 the food creation, and randf reads word 2.
  testing::log_guest_call(c, kLog, Target, Args);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * Slot);
}
void randf(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kRandf, 0);
  const double r = double(std::bit_cast<f32>(rt::read32(c, kAnswers + 8)));
  c.regs.fpr[1] = {r, r};
}

struct TubbinHitLockstep : ::testing::TestWithParam<u8> {
  TubbinHitLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_tubbin_hit());
    bench.register_unit("vantor/it/kinds/ittubbin");
    bench.register_port(kStateChange, logged<kStateChange, 3>, rt::return_kind::none);
    bench.register_port(kAirborne, logged<kAirborne, 1>, rt::return_kind::none);
    bench.register_port(kEnemyStart, logged<kEnemyStart, 1>, rt::return_kind::none);
    bench.register_port(kKnockBack, answering<kKnockBack, 2, 0>, rt::return_kind::r3);
    bench.register_port(kFoodCreate, answering<kFoodCreate, 2, 1>, rt::return_kind::r3);
    bench.register_port(kGiveBack, logged<kGiveBack, 1>, rt::return_kind::none);
    bench.register_port(kFoodRelease, logged<kFoodRelease, 1>, rt::return_kind::none);
    bench.register_port(kFoodStop, logged<kFoodStop, 1>, rt::return_kind::none);
    bench.register_port(kFoodPlace, logged<kFoodPlace, 2, true>, rt::return_kind::none);
    bench.register_port(kFoodRest, logged<kFoodRest, 1>, rt::return_kind::none);
    bench.register_port(kFoodHeld, logged<kFoodHeld, 1>, rt::return_kind::none);
    bench.register_port(kRandf, randf, rt::return_kind::f1);
    bench.register_port(kDirty, logged<kDirty, 1>, rt::return_kind::none);
    bench.register_port(kAssert, logged<kAssert, 3>, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kAttrs + 0x00, kHitPoints);
    set_f32(kAttrs + 0x14, 4.0f);
    // Offset 16 is left out of this list because pi follows as an exact bit pattern; offset 32
    // takes a double, so it needs eight bytes.
    for (const auto& [o, v] :
         {std::pair{0u, 0.0f}, {4u, 1.0f}, {8u, -1.0f}, {12u, 2.0f}, {20u, 0.8f}, {24u, 0.5f}, {28u, 1.5f}})
      set_f32(kConstants + o, v);
    rt::write32(c, kConstants + 16, 0x40490FDB);
    rt::write64(c, kConstants + 32, 0x4330000080000000ull);
    rt::write32(c, kLog, 0);
  }
  void set_f32(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, bits(v)); }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_P(TubbinHitLockstep, SpawnOverFacingsFoodAndJointFlags) {
  rt::Cpu& c = bench.cpu();
  struct Case {
    f32 x;
    u32 food, flags;
  };
  // Zero of either sign and NaN probe the comparison with 0, and -1e-45, which rounds to the
  // smallest subnormal, is still negative unless a mode flushes it. The flags combine the bits
  // that the rotation set tests: 0x00020000 for its assert, and 0x40, 0x00800000 and 0x02000000
  // for marking the matrix.
  for (const Case k : {Case{-3.0f, kFood, 0}, Case{0.0f, kFood, 0}, Case{-0.0f, 0, 0x40}, Case{kNaN, kFood, 0x00800040},
                       Case{-1e-45f, 0, 0x00020000}, Case{5.0f, 0, 0x00020040}, Case{-5.0f, kFood, 0x02020000}}) {
    const std::string what = fmt::format("x {} food {:#x} flags {:#x}", k.x, k.food, k.flags);
    set_f32(kItem + 0x4C, k.x);
    rt::write32(c, kAnswers + 4, k.food);
    rt::write32(c, kRoot + 0x14, k.flags);
    // All bits are set again, so that a bit the spawn clears shows in each case and not just in
    // the first.
    rt::write8(c, kItem + 0xDCC, 0xFF);
    rt::write32(c, kLog, 0);
    testing::expect_clean_check(bench, checked, what, kSpawned, {kGObj});
  }
}

TEST_P(TubbinHitLockstep, HitOverThresholdsScatterAndKnockBack) {
  rt::Cpu& c = bench.cpu();
  struct Case {
    i32 hp, damage;
    f32 r, facing;
    u32 knock, food;
  };
  // The threshold is 0.8 of the hit points, truncated: 13 gives 10, so damage 10 stuns and 11
  // defeats. 16777217 is 2^24 + 1, which a single cannot hold; as 2^24 it gives exactly 13421773,
  // while a single product of the unrounded value would give 13421774. INT32_MIN gives -1717986944
  // in single precision, below both damages tried with it. The knock answer 0x100 has an empty low
  // byte, so a test of that byte alone would miss it.
  for (const Case k : {Case{10, 8, 0.25f, 1.0f, 1, kFood}, Case{10, 9, 0.25f, -1.0f, 0, kFood},
                       Case{0, 1, 0.0f, 1.0f, 0, 0}, Case{0, 0, 1.0f, 1.0f, 0x100, 0}, Case{-5, -4, 0.5f, 1.0f, 0, 0},
                       Case{-5, -3, 0.75f, kNaN, 0, 0}, Case{13, 10, 0.3f, 1.0f, 1, 0}, Case{13, 11, 0.3f, 1.0f, 1, 0},
                       Case{16777217, 13421773, 0.9f, -1.0f, 0, 0}, Case{16777217, 13421774, 0.9f, -1.0f, 0, 0},
                       Case{INT32_MAX, INT32_MAX, 0.1f, 1.0f, 0, 0}, Case{INT32_MIN, -1717986918, 0.1f, 1.0f, 0, 0},
                       Case{INT32_MIN, -1717986919, 0.1f, 1.0f, 0, 0}, Case{999, 800, 1e-10f, -1.0f, 0, 0}}) {
    const std::string what = fmt::format("hp {} damage {} r {} facing {}", k.hp, k.damage, k.r, k.facing);
    rt::write32(c, kHitPoints, u32(k.hp));
    rt::write32(c, kItem + 0xC9C, u32(k.damage));
    set_f32(kAnswers + 8, k.r);
    set_f32(kItem + 0x2C, k.facing);
    // The scatter of a defeat is added to this velocity, so it is written again for each case.
    set_f32(kItem + 0x40, 0.3f);
    rt::write32(c, kAnswers + 0, k.knock);
    rt::write32(c, kItem + 0xE28, k.food);
    rt::write8(c, kItem + 0xDCC, 0x01);
    rt::write32(c, kRoot + 0x14, 0);
    rt::write32(c, kLog, 0);
    testing::expect_clean_check(bench, checked, what, kDamaged, {kGObj});
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, TubbinHitLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_tubbin_hit_lockstep_test
}  // namespace korv::game::item_tubbin_hit_lockstep_test
