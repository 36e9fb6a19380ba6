// The light gun in lockstep against guest code written from its steps at
// its guest addresses: a ray fired over shot counts and facings (f1 rounded,
// both halves, in both floating-point modes), the muzzle offset copied as
// singles over values a conversion would change, the firing state's
// countdown over counts that wrap, the thrown collision over counts, and
// every other callback with its arguments and return address.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_lgun();

namespace korv::game::item_lgun_lockstep_test {
namespace item_lgun_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000;
constexpr u32 kOwner = 0x80A24000, kPoint = 0x80A25000, kDeparting = 0x80A26000;
constexpr u32 kPlainAirSlot = 1, kReflectSlot = 2, kShieldSlot = 3;

constexpr u32 kSpawned = 0x8028E738, kMuzzle = 0x8028E774, kFire = 0x8028E79C, kThrownColl = 0x8028E8C0,
              kStartFiring = 0x8028E938, kFiringAnim = 0x8028E96C;

struct LgunLockstep : ::testing::Test {
  LgunLockstep() {
    bench.load(guest_code_item_lgun());
    bench.register_unit("vantor/it/kinds/itlgun");
    namespace rk = rt::return_kind;
    bench.register_port(0x80268E5C, lk::stand_in<0x80268E5C, 3>, rk::none);
    bench.register_port(0x8026D62C, lk::stand_in<0x8026D62C, 2>, rk::none);
    bench.register_port(0x8026E15C, lk::stand_in<0x8026E15C, 2>, rk::none);
    bench.register_port(0x8026DF34, lk::stand_in<0x8026DF34, 1, kPlainAirSlot>, rk::r3);
    bench.register_port(0x8026E8C4, lk::stand_in<0x8026E8C4, 3>, rk::none);
    bench.register_port(0x8026B894, lk::stand_in<0x8026B894, 2>, rk::none);
    bench.register_port(0x80273030, lk::stand_in<0x80273030, 1, kReflectSlot>, rk::r3);
    bench.register_port(0x80272DB0, lk::stand_in<0x80272DB0, 1>, rk::none);
    bench.register_port(0x80273078, lk::stand_in<0x80273078, 1, kShieldSlot>, rk::r3);
    bench.register_port(0x80298168, lk::stand_in<0x80298168, 2, 0, 1, true, 4>, rk::none);
    rt::Cpu& c = bench.cpu();
    // Callbacks receive only the object, so every link must be in place: object +0x2C leads to the
    // item, item +0xC4 to the kind data, and kind data +4 to the attributes.
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0x04, kGObj);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0x518, kOwner);
    for (u32 i = 0; i < 3; ++i) rt::write32(c, kPoint + 4 * i, 0x41000000 + i);
    // r28 to r31 must survive a call, so each gets its own value (0x1C007 for r28, 0x1F007 for
    // r31) and a lost or swapped restore shows.
    for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  void set(u32 offset, u32 v) { rt::write32(bench.cpu(), kItem + offset, v); }
  u32 check(const std::string& what, u32 fn, u32 r4 = kDeparting) {
    lk::clear_log(bench.cpu());
    return testing::expect_clean_check(bench, checked, what, fn, {kGObj, r4});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_F(LgunLockstep, FireOverShotsAndFacings) {
  struct Case {
    const char* what;
    i32 shots;
    f64 ps0, ps1;
  };
  // Three quarters of the way from -1 to the next single below it, so rounding to nearest gives
  // -(1 + 2^-23) while cutting the extra bits off would give -1.
  const f64 between = -1.0 - 0.75 * std::ldexp(1.0, -23);
  const Case cases[] = {
      {"a shot left", 1, between, 5.0},
      {"many", INT_MAX, 1.0, -1.0},
      {"empty", 0, -1.0, 1.0},
      {"below zero", -3, between, between},
      {"lowest", INT_MIN, 1e-42, 0.0},
      {"too large for a single", 7, 1e39, 0.0},
      {"NaN", 7, std::numeric_limits<f64>::quiet_NaN(), 0.0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set(0xD4C, u32(k.shots));
    // The two halves mostly differ, so a result taken from the wrong half shows.
    bench.cpu().regs.fpr[1] = {k.ps0, k.ps1};
    check(k.what, kFire, kPoint);
  });
}

TEST_F(LgunLockstep, MuzzleOffsetOverSingles) {
  struct Case {
    const char* what;
    u32 x, y, z;
  };
  // A load and store through a float conversion could quiet the signalling NaN 0x7F800001 into
  // 0x7FC00001 or flush the denormals to zero; a word copy keeps them.
  const Case cases[] = {
      {"plain", 0x3F800000, 0xC0A00000, 0x41200000},
      {"denormals", 0x00000001, 0x807FFFFF, 0x00400000},
      {"NaNs and infinity", 0x7F800001, 0xFFC00001, 0x7F800000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The offset starts at +4 because the first attribute word is the shot count.
    rt::write32(bench.cpu(), kAttrs + 4, k.x);
    rt::write32(bench.cpu(), kAttrs + 8, k.y);
    rt::write32(bench.cpu(), kAttrs + 12, k.z);
    check(k.what, kMuzzle, kPoint);
  });
}

TEST_F(LgunLockstep, FiringCountdownOverCounts) {
  // 1 reaches zero on this step, 0 starts there already, and INT_MIN wraps to INT_MAX when one is
  // taken off.
  for (const i32 left : {40, 2, 1, 0, -1, INT_MIN, INT_MAX}) {
    set(0xDD4, u32(left));
    check(fmt::format("left {}", left), kFiringAnim);
  }
  for (const u32 state : {2u, 3u}) {
    set(0x24, state);
    set(0xDD4, 7);
    check(fmt::format("start in {}", state), kStartFiring);
  }
}

TEST_F(LgunLockstep, SpawnedAndThrownCollisionOverCounts) {
  lk::set_answer(bench.cpu(), kPlainAirSlot, 0x80000001);
  // The order of the two checks matters: spawning copies the attribute's count into the item, and
  // the thrown collision then chooses its path by that count. Negative counts are included because
  // they are not zero.
  for (const i32 shots : {0, 1, 16, -1, INT_MIN}) {
    rt::write32(bench.cpu(), kAttrs, u32(shots));
    set(0xDD4, 0x12345678);
    check(fmt::format("spawned with {}", shots), kSpawned);
    check(fmt::format("thrown with {}", shots), kThrownColl);
  }
}

TEST_F(LgunLockstep, EveryOtherCallback) {
  // The two answers differ from each other and from 0 and 1, so a callback that passes its
  // callee's answer on can be told from one with a fixed result.
  lk::set_answer(bench.cpu(), kReflectSlot, 0x2468ACE0);
  lk::set_answer(bench.cpu(), kShieldSlot, 0xFFFFFFFF);
  for (const u32 fn : {0x8028E828u, 0x8028E830u, 0x8028E834u, 0x8028E860u, 0x8028E888u, 0x8028E904u, 0x8028E92Cu,
                       0x8028E934u, 0x8028E9B4u, 0x8028E9B8u, 0x8028E9E0u, 0x8028EA54u, 0x8028EA78u, 0x8028EA9Cu,
                       0x8028EAC0u, 0x8028EAE0u, 0x8028EB00u, 0x8028EB28u, 0x8028EB30u, 0x8028EB34u, 0x8028EB68u})
    check(fmt::format("{:#x}", fn), fn);
}

}  // namespace
}  // namespace item_lgun_lockstep_test
}  // namespace korv::game::item_lgun_lockstep_test
