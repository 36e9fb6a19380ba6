// The food item in lockstep against guest code written from its steps at
// its guest addresses: the placement's fused x (the direction unrounded,
// the offset as frC), its y sum in operand order and copied z over values
// where a split or reordered operation differs, in both floating-point
// modes, with the root joint's matrix marks by its flags; the spawn over
// refusals, spawners and results with its descriptor; the variant draw; the
// landing sound, the pick-up's joint and every other callback.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared outside the namespaces to match a definition at global scope. It supplies the guest
// code that the bench runs beside the port.
const korv::testing::GuestCode& guest_code_item_foods();

namespace korv::game::item_foods_lockstep_test {
namespace item_foods_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000;
constexpr u32 kJoint = 0x80A22000, kChild = 0x80A23000, kFighter = 0x80A24000, kPoint = 0x80A25000;
constexpr u32 kDeparting = 0x80A26000, kNewGObj = 0x80A27000, kDescLog = 0x80B50000;
// Numbers of the scripted answers: whether the match allows the item, what the creation returns
// and which variant is drawn.
constexpr u32 kAllowSlot = 1, kCreateSlot = 2, kDrawSlot = 3;

constexpr u32 kPlace = 0x8028F9D8, kSpawn = 0x8028FAF4, kSpawned = 0x8028FBE4, kLanding = 0x8028FCE8,
              kPickedUp = 0x8028FD7C;

void create(rt::Cpu& c) {
  for (u32 i = 0; i < 0x48; i += 4) rt::write32(c, kDescLog + i, rt::read32(c, c.regs.gpr[3] + i));
  lk::stand_in<0x80268B18, 1, kCreateSlot>(c);
}
// The centre of the fighter's collision box, written where it is asked for.
void box_centre(rt::Cpu& c) {
  // Three neighbouring bit patterns starting at 32.0, so a component stored in the wrong place is
  // told from the others.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, 0x42000000 + i);
  lk::stand_in<0x8026BB68, 2>(c);
}

f32 single_of(u32 w) { return std::bit_cast<f32>(w); }

struct FoodsLockstep : ::testing::Test {
  FoodsLockstep() {
    bench.load(guest_code_item_foods());
    bench.register_unit("vantor/it/kinds/itfoods");
    namespace rk = rt::return_kind;
    bench.register_port(0x80268E5C, lk::stand_in<0x80268E5C, 3>, rk::none);
    bench.register_port(0x80268B18, create, rk::r3);
    bench.register_port(0x8026AE84, lk::stand_in<0x8026AE84, 4>, rk::none);
    bench.register_port(0x8026D324, lk::stand_in<0x8026D324, 1, kAllowSlot>, rk::r3);
    bench.register_port(0x8026BB68, box_centre, rk::none);
    bench.register_port(0x80274ED8, lk::stand_in<0x80274ED8, 0>, rk::none);
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, kDrawSlot>, rk::r3);
    bench.register_port(0x80273318, lk::stand_in<0x80273318, 2>, rk::none);
    bench.register_port(0x8026E414, lk::stand_in<0x8026E414, 2>, rk::none);
    bench.register_port(0x8026D62C, lk::stand_in<0x8026D62C, 2>, rk::none);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x8026B894, lk::stand_in<0x8026B894, 2>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    rt::Cpu& c = bench.cpu();
    // The two constants in the small data area must be in place before a function that loads them
    // runs.
    put(kSda2Base + 0x700, 0.0f);
    put(kSda2Base + 0x704, -1.0f);
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0x04, kGObj);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kJoint + 0x10, kChild);
    rt::write32(c, kAttrs, 3);
    // Each variant takes 16 bytes after the count: two words, then the x and y offsets. The values
    // differ by variant, so a wrong stride or field shows at once.
    for (u32 k = 0; k < 3; ++k) {
      rt::write32(c, kAttrs + 0x04 + 16 * k, 0x100 + k);
      rt::write32(c, kAttrs + 0x08 + 16 * k, 0x8000000A + k);
      put(kAttrs + 0x0C + 16 * k, 1.5f + f32(k));
      put(kAttrs + 0x10 + 16 * k, -2.25f - f32(k));
    }
    // The calling convention makes a function preserve r28 to r31. Giving each its own value, such
    // as 0x1C007 in r28, exposes a missing save or a restore from the wrong place.
    for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  void put(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, std::bit_cast<u32>(v)); }
  void set(u32 offset, u32 v) { rt::write32(bench.cpu(), kItem + offset, v); }
  // The log is cleared first so that a check sees its own calls alone. The second argument matters
  // to the callbacks that read r4 and is harmless to the rest.
  u32 check(const std::string& what, u32 fn, u32 r4 = kDeparting) {
    lk::clear_log(bench.cpu());
    return testing::expect_clean_check(bench, checked, what, fn, {kGObj, r4});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_F(FoodsLockstep, PlacementOverDirectionsOffsetsAndPoints) {
  struct Case {
    const char* what;
    f64 s;
    f32 dx, dy, px, py, pz;
  };
  // Squared, this is 1 + 2^-11 + 2^-24. Rounded to single the last term is lost, so adding -(1 +
  // 2^-11) gives 0, while the fused operation keeps 2^-24.
  const f32 a = 1.0f + std::ldexp(1.0f, -12);
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The direction 1 + 2^-30 rounds to 1 as a single, so 3 times it minus 3 would give 0 instead of
  // 3 * 2^-30. In the NaN row two different NaNs meet in the y sum, and the operand order decides
  // which survives. The last z is a signalling NaN that a plain copy must carry over bit for bit.
  const Case cases[] = {
      {"right", 1.0, 12.5f, 3.0f, -40.0f, 7.5f, 9.0f},
      {"left", -1.0, 12.5f, 3.0f, -40.0f, 7.5f, -0.0f},
      {"fused differs", a, a, 0.5f, -(1.0f + std::ldexp(1.0f, -11)), 0.0f, 1.0f},
      {"direction unrounded", 1.0 + std::ldexp(1.0, -30), 3.0f, 1.0f, -3.0f, -1.0f, 2.0f},
      {"NaN direction", std::numeric_limits<f64>::quiet_NaN(), 1.0f, nan, 2.0f, single_of(0x7FC00001), 3.0f},
      {"zeros", -0.0, 0.0f, -0.0f, -0.0f, 0.0f, single_of(0x00000001)},
      {"overflow", 2.0, 3.0e38f, 3.0e38f, 3.0e38f, 3.0e38f, single_of(0x7F800001)},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The first and the last variant are enough to test the 16-byte stride of the table.
    for (const u32 variant : {0u, 2u}) {
      put(kAttrs + 0x0C + 16 * variant, k.dx);
      put(kAttrs + 0x10 + 16 * variant, k.dy);
      put(kPoint, k.px);
      put(kPoint + 4, k.py);
      put(kPoint + 8, k.pz);
      set(0xDD4, variant);
      rt::write32(bench.cpu(), kJoint + 0x14, 0);
      // The second half of the register gets the opposite sign, so code that read the wrong half
      // would place the item elsewhere.
      bench.cpu().regs.fpr[1] = {k.s, -k.s};
      check(fmt::format("{} variant {}", k.what, variant), kPlace, kPoint);
    }
  });
}

TEST_F(FoodsLockstep, PlacementMarksTheRootJointByItsFlags) {
  // The flags cover the bits 0x40, 0x800000 and 0x2000000 alone and combined. The last value has
  // each bit set except 0x2000000.
  for (const u32 flags : {0x0u, 0x40u, 0x800040u, 0x800000u, 0x2000000u, 0x2800040u, 0xFDFFFFFFu}) {
    rt::write32(bench.cpu(), kJoint + 0x14, flags);
    bench.cpu().regs.fpr[1] = {1.0, 1.0};
    check(fmt::format("flags {:#x}", flags), kPlace, kPoint);
  }
}

TEST_F(FoodsLockstep, SpawnOverRefusalsSpawnersAndResults) {
  put(kPoint, 11.0f);
  put(kPoint + 4, -22.0f);
  put(kPoint + 8, 33.0f);
  // Any answer but zero allows the spawn, so the value with just the top bit set guards against a
  // test for 1 or for a positive number.
  for (const u32 allowed : {0u, 1u, 0x80000000u})
    for (const u32 spawner : {0u, kFighter})
      for (const u32 made : {kNewGObj, 0u}) {
        lk::set_answer(bench.cpu(), kAllowSlot, allowed);
        lk::set_answer(bench.cpu(), kCreateSlot, made);
        // A refused spawn never reaches the creation, so this pattern must stay. Without it the
        // descriptor of the previous round would still be lying here.
        for (u32 i = 0; i < 0x48; i += 4) rt::write32(bench.cpu(), kDescLog + i, 0xEEEEEEEE);
        lk::clear_log(bench.cpu());
        // The spawn takes a spawner or 0 in r3, not the item's object, so the arguments are set by
        // hand instead of through `check`.
        bench.cpu().regs.gpr[3] = spawner;
        bench.cpu().regs.gpr[4] = kPoint;
        const testing::CheckResult r = bench.check(kSpawn);
        const std::string what = fmt::format("allowed {:#x} spawner {:#x} made {:#x}", allowed, spawner, made);
        EXPECT_TRUE(r.mismatches.empty()) << what << ":\n" << fmt::format("{}", fmt::join(r.mismatches, "\n"));
        // Agreement of the two sides is not enough, so the result is pinned as well: 0 for a
        // refusal, otherwise what the creation gave, which can itself be 0.
        EXPECT_EQ(bench.cpu().regs.gpr[3], allowed != 0 ? made : 0u) << what;
      }
}

TEST_F(FoodsLockstep, SpawnedDrawsAVariantByTheCount) {
  // The count is merely handed to the draw, whose answer is scripted, so even the top bit alone is
  // a fair count and k need not lie below n.
  for (const u32 n : {1u, 3u, 0x80000000u})
    for (const u32 k : {0u, 2u}) {
      rt::write32(bench.cpu(), kAttrs, n);
      lk::set_answer(bench.cpu(), kDrawSlot, k);
      check(fmt::format("n {:#x} k {}", n, k), kSpawned);
    }
}

TEST_F(FoodsLockstep, PickUpShowsTheModelBelowTheRoot) {
  // Both the root and its child may be missing. Without a root the child must not be loaded
  // through a null pointer.
  for (const auto& [root, child] : std::vector<std::pair<u32, u32>>{{kJoint, kChild}, {kJoint, 0}, {0, 0}}) {
    rt::write32(bench.cpu(), kGObj + 0x28, root);
    rt::write32(bench.cpu(), kJoint + 0x10, child);
    check(fmt::format("root {:#x} child {:#x}", root, child), kPickedUp);
  }
}

TEST_F(FoodsLockstep, EveryOtherCallback) {
  // The remaining callbacks need no special set-up and run on the fixture's default state.
  for (const u32 fn : {kLanding, 0x8028FC5Cu, 0x8028FC84u, 0x8028FCBCu, 0x8028FD44u, 0x8028FD4Cu, 0x8028FD50u,
                       0x8028FDD8u, 0x8028FDE0u, 0x8028FDE4u, 0x8028FE0Cu, 0x8028FE44u, 0x8028FE70u})
    check(fmt::format("{:#x}", fn), fn);
}

}  // namespace
}  // namespace item_foods_lockstep_test
}  // namespace korv::game::item_foods_lockstep_test
