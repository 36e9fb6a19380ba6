// The hammer in lockstep against guest code written from its steps at its
// guest addresses: the random count over draws, chances and bounds (the
// chance divided in single precision, compared in double, in both
// floating-point modes), the head throw over head counts, joint positions
// and normalised directions (a signed zero and NaNs among them) with the
// return addresses of its three joint look-ups and two position reads, the
// head step after every entry, the pick-up's hook, the hit-pause hook's
// bits and every other callback.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope, ahead of the namespaces, because a declaration inside them would name
// a different function.
const korv::testing::GuestCode& guest_code_item_hammer();

namespace korv::game::item_hammer_lockstep_test {
namespace item_hammer_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000;
constexpr u32 kOwner = 0x80A24000, kDeparting = 0x80A26000, kHead = 0x80A27000, kHandle = 0x80A28000;
// What the stand-ins answer: the head's and the handle's positions, the
// normalised direction (when its flag word is set) and the float drawn.
constexpr u32 kPositions = 0x80B50000, kNormalised = 0x80B50100, kNormalises = 0x80B5010C, kDrawn = 0x80B50200;
constexpr u32 kDrawSlot = 1, kPlainAirSlot = 2, kFloorSlot = 3;

constexpr u32 kHook = 0x80293D94, kCount = 0x80293DCC, kThrow = 0x80293E34;

void model_joint(rt::Cpu& c) {
  const u32 n = c.regs.gpr[4];
  lk::stand_in<0x80272CC0, 2>(c);
  c.regs.gpr[3] = n == 3 ? kHead : n == 1 ? kHandle : 0xBAD00000 + n;
}
void world_position(rt::Cpu& c) {
  const u32 joint = c.regs.gpr[3], out = c.regs.gpr[5];
  lk::stand_in<0x8000B1CC, 3>(c);
  for (u32 i = 0; i < 3; ++i)
    rt::write32(c, out + 4 * i, rt::read32(c, kPositions + (joint == kHead ? 0 : 12) + 4 * i));
}
void normalise(rt::Cpu& c) {
  const u32 v = c.regs.gpr[3];
  lk::stand_in<0x8000D2EC, 1, 0, 0, false, 3>(c);
  if (rt::read32(c, kNormalises) != 0)
    for (u32 i = 0; i < 3; ++i) rt::write32(c, v + 4 * i, rt::read32(c, kNormalised + 4 * i));
}
// The draw is kept as a full double, so a test can place it between two neighbouring singles.
void draw_float(rt::Cpu& c) {
  lk::stand_in<0x80380528, 0>(c);
  const f64 x = std::bit_cast<f64>(rt::read64(c, kDrawn));
  c.regs.fpr[1] = {x, x};
}

struct HammerLockstep : ::testing::Test {
  HammerLockstep() {
    bench.load(guest_code_item_hammer());
    bench.register_unit("vantor/it/kinds/ithammer");
    namespace rk = rt::return_kind;
    bench.register_port(0x80268E5C, lk::stand_in<0x80268E5C, 3>, rk::none);
    bench.register_port(0x8026BC14, lk::stand_in<0x8026BC14, 1>, rk::none);
    bench.register_port(0x80380528, draw_float, rk::f1);
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, kDrawSlot>, rk::r3);
    bench.register_port(0x80272CC0, model_joint, rk::r3);
    bench.register_port(0x8000B1CC, world_position, rk::none);
    bench.register_port(0x8000D2EC, normalise, rk::none);
    bench.register_port(0x80299C48, lk::stand_in<0x80299C48, 3, 0, 1, true, 5>, rk::none);
    bench.register_port(0x80272A3C, lk::stand_in<0x80272A3C, 1>, rk::none);
    bench.register_port(0x8026B390, lk::stand_in<0x8026B390, 1>, rk::none);
    bench.register_port(0x8026D62C, lk::stand_in<0x8026D62C, 2>, rk::none);
    bench.register_port(0x8026E15C, lk::stand_in<0x8026E15C, 2>, rk::none);
    bench.register_port(0x8026DF34, lk::stand_in<0x8026DF34, 1, kPlainAirSlot>, rk::r3);
    bench.register_port(0x802725D4, lk::stand_in<0x802725D4, 1>, rk::none);
    bench.register_port(0x8026DA08, lk::stand_in<0x8026DA08, 1, kFloorSlot>, rk::r3);
    bench.register_port(0x8026E8C4, lk::stand_in<0x8026E8C4, 3>, rk::none);
    bench.register_port(0x8026B894, lk::stand_in<0x8026B894, 2>, rk::none);
    rt::Cpu& c = bench.cpu();
    // Constants the guest code reads from its small data area. The 100 turns the chance into a
    // fraction, so 25 becomes 0.25.
    put(kSda2Base + 0x700, 0.0f);
    put(kSda2Base + 0x704, 1.0f);
    put(kSda2Base + 0x708, -1.0f);
    put(kSda2Base + 0x70C, 100.0f);
    // The pointers the functions follow: object to item and back, item to kind data, and kind data
    // to attributes. They must be in place before the first check.
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0x04, kGObj);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0x518, kOwner);
    // Distinct values in r28 to r31, such as 0x1C007 in r28. The PowerPC calling convention has a
    // callee preserve these registers, so a failure to restore one can be seen.
    for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  void put(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, std::bit_cast<u32>(v)); }
  void set(u32 offset, u32 v) { rt::write32(bench.cpu(), kItem + offset, v); }
  u32 check(const std::string& what, u32 fn, u32 r4 = kDeparting) {
    lk::clear_log(bench.cpu());
    return testing::expect_clean_check(bench, checked, what, fn, {kGObj, r4});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_F(HammerLockstep, RandomCountOverDrawsChancesAndBounds) {
  struct Case {
    const char* what;
    f64 drawn;
    f32 chance;
    i32 lo, hi;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The quotient is a single and the draw must lie below it. 33.333332 / 100 rounds to about
  // 0.3333333135, between the two draws near it. 1 / 100 is about 0.0099999998 in single, so the
  // last draw is not below it though it is below 0.01. The chance of 1e-43 divides to the smallest
  // denormal, which is above a draw of 0 unless denormals are flushed.
  const Case cases[] = {
      {"below", 0.24, 25.0f, 3, 10},
      {"at the chance", 0.25, 25.0f, 3, 10},
      {"just below a rounded chance", 0.33333331, 33.333332f, -3, 4},
      {"just above a rounded chance", 0.33333334, 33.333332f, -3, 4},
      {"certain", 0.99999994, 100.0f, 0, 1},
      {"over certain", 0.99999994, 250.0f, INT_MIN, INT_MAX},
      {"never", 0.0, 0.0f, 1, 2},
      {"negative chance", 0.0, -5.0f, 1, 2},
      {"NaN chance", 0.0, nan, 1, 2},
      {"NaN draw", std::numeric_limits<f64>::quiet_NaN(), 50.0f, 1, 2},
      {"denormal chance", 0.0, 1e-43f, 1, 2},
      {"between the single and the double quotient", 0.009999999888, 1.0f, 1, 2},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The drawn integer is added to the low bound: with 3 and 10, answers 0 and 6 give 3 and 9.
    for (const u32 drawn_int : {0u, 6u}) {
      rt::write64(bench.cpu(), kDrawn, std::bit_cast<u64>(k.drawn));
      put(kAttrs + 8, k.chance);
      rt::write32(bench.cpu(), kAttrs, u32(k.lo));
      rt::write32(bench.cpu(), kAttrs + 4, u32(k.hi));
      lk::set_answer(bench.cpu(), kDrawSlot, drawn_int);
      check(fmt::format("{} drawn {}", k.what, drawn_int), kCount);
    }
  });
}

TEST_F(HammerLockstep, HeadThrowOverCountsPositionsAndDirections) {
  struct Position {
    const char* what;
    f32 hx, hy, bx, by;
  };
  const Position positions[] = {
      {"head right", 5.0f, 6.0f, 1.0f, 2.0f},
      {"head left", -3.0f, 6.0f, 1.0f, 2.0f},
      {"head above", 1.0f, 9.0f, 1.0f, 2.0f},
      {"head below, left by a hair", 1.0f - 1.0f / 1024, -9.0f, 1.0f, 2.0f},
  };
  struct Direction {
    const char* what;
    bool set;
    u32 x;
  };
  // The sign of x picks the head's side. -0.0 is not below zero in spite of its sign bit, a NaN is
  // not below anything, and the negative denormal is below zero unless it is flushed.
  const Direction directions[] = {
      {"as computed", false, 0},     {"x = -0.0", true, 0x80000000},      {"x = +0.0", true, 0x00000000},
      {"x = NaN", true, 0x7FC00001}, {"x = -NaN", true, 0xFFC00000},      {"x = -denormal", true, 0x80000001},
      {"x = -1", true, 0xBF800000},  {"x = -infinity", true, 0xFF800000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(positions, [&](const Position& p) {
    put(kPositions, p.hx);
    put(kPositions + 4, p.hy);
    put(kPositions + 8, 7.0f);
    put(kPositions + 12, p.bx);
    put(kPositions + 16, p.by);
    put(kPositions + 20, -7.0f);
    for (const Direction& d : directions)
      for (const i32 heads : {1, 2, 0, -1, INT_MIN}) {
        rt::write32(bench.cpu(), kNormalises, d.set ? 1 : 0);
        rt::write32(bench.cpu(), kNormalised, d.x);
        put(kNormalised + 4, 0.5f);
        put(kNormalised + 8, 0.0f);
        set(0xD4C, u32(heads));
        check(fmt::format("{} heads {}", d.what, heads), kThrow);
      }
  });
}

TEST_F(HammerLockstep, HitPauseHookOverItsBits) {
  // 0xEF lacks only 0x10 and 0xDF only 0x20, so each of the two bits that matter is also tried
  // clear with the other seven set.
  for (const u8 bits : {u8(0x00), u8(0x10), u8(0x20), u8(0x30), u8(0xEF), u8(0xDF), u8(0xFF)}) {
    rt::write8(bench.cpu(), kItem + 0xDC9, bits);
    check(fmt::format("bits {:#x}", bits), kHook);
  }
}

TEST_F(HammerLockstep, EntriesAndCallbacksOverHeadCounts) {
  // The high bit is set so that an answer cut short or turned into 0 or 1 would differ.
  lk::set_answer(bench.cpu(), kPlainAirSlot, 0x80000001);
  for (const i32 heads : {1, 0, -1, INT_MIN, INT_MAX})
    for (const u32 floor : {0u, 1u, 0xFFFFFFFFu}) {
      lk::set_answer(bench.cpu(), kFloorSlot, floor);
      // The word at 0xD28 is reset before each call, so the pick-up's store of its hook there is
      // seen afresh and a store by another function would stand out.
      for (const u32 fn : {0x80293F58u, 0x80293F84u, 0x80293FF4u, 0x80293FFCu, 0x80294000u, 0x8029402Cu, 0x80294080u,
                           0x802940B8u, 0x802940FCu, 0x80294170u, 0x802941A4u, 0x802941F8u, 0x8029427Cu, 0x802942B0u,
                           0x80294304u, 0x8029430Cu, 0x80294310u, 0x80294344u}) {
        set(0xD4C, u32(heads));
        set(0xD28, 0x12345678);
        check(fmt::format("{:#x} heads {} floor {:#x}", fn, heads, floor), fn);
      }
    }
}

}  // namespace
}  // namespace item_hammer_lockstep_test
}  // namespace korv::game::item_hammer_lockstep_test
