// The shooting-item dispatch and the held-item point on the port fixture:
// the ground dispatch tries a pick-up first, both choose the state by the
// held item's kind (asking with the held slot as it is, also when empty);
// the point copies the offset, divides it by the fighter's scale through one
// reciprocal unless the scale is 1.0, asserts on a missing joint and maps it
// with the joint's matrix.
#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>

#include "base/payloads.h"
#include "ft_item_shooting_fixture.h"
#include "rt/access.h"

namespace korv::game::shooting_test::dispatch {
namespace {

constexpr u32 kGroundDispatch = 0x800CDD14, kAirDispatch = 0x800CDDA0;
constexpr u32 kFireGroundEnter = 0x800CE3E0, kFireAirEnter = 0x800CE480, kScopeGround = 0x800D76B8,
              kScopeAir = 0x800D7770, kGunGround = 0x800CDF5C, kGunAir = 0x800CE010;

TEST(ShootingDispatch, KindPicksTheStateAfterNoPickup) {
  // A zero entry means that no state is entered. 0x80000019 is 25 with the top bit set, so a
  // compare on fewer than 32 bits would wrongly pick the fire state.
  const struct {
    u32 kind, ground, air;
  } cases[] = {
      {25, kFireGroundEnter, kFireAirEnter}, {21, kScopeGround, kScopeAir}, {16, kGunGround, kGunAir},
      {0, 0, 0},  {17, 0, 0}, {0x80000019, 0, 0}, {0xFFFFFFFF, 0, 0},
  };
  for (const bool air : {false, true}) {
    for (const auto& k : cases) {
      for (const u32 held : {kItem, 0u}) {
        SCOPED_TRACE(fmt::format("air {} kind {} item {:#x}", air, k.kind, held));
        ShootingFixture t;
        const u32 fn = air ? kAirDispatch : kGroundDispatch;
        std::vector<u32> sites;
        // Only the ground dispatch has the pick-up site. The three entries are planted for every
        // kind, although one at most is reached, so a wrong choice shows up in the order.
        if (!air) sites.push_back(kPickupTry);
        sites.push_back(kItemKind);
        for (const u32 e : air ? std::vector<u32>{kFireAirEnter, kScopeAir, kGunAir}
                               : std::vector<u32>{kFireGroundEnter, kScopeGround, kGunGround})
          sites.push_back(e);
        t.plant(fn, sites);
        // No answer is set for the pick-up try, and the expected order relies on the dispatch
        // reading that as nothing picked up.
        t.answer(kItemKind, k.kind);
        t.set_word(0x1974, held);
        t.scribble();
        t.run(fn);
        std::vector<u32> expected;
        if (!air) expected.push_back(kPickupTry);
        expected.push_back(kItemKind);
        const u32 entry = air ? k.air : k.ground;
        if (entry) expected.push_back(entry);
        EXPECT_EQ(t.order(), expected);
        if (!air) {
          EXPECT_EQ(t.calls_of(kPickupTry)[0].arg(3), kGObj);
        }
        EXPECT_EQ(t.calls_of(kItemKind)[0].arg(3), held);
        // Both dispatches run on a 24-byte stack frame.
        EXPECT_EQ(t.calls_of(kItemKind)[0].sp, kStackTop - 24);
        if (entry) {
          EXPECT_EQ(t.calls_of(entry)[0].arg(3), kGObj);
        }
        EXPECT_TRUE(t.fighter_stores().empty());
      }
    }
  }
}

TEST(ShootingDispatch, PickupTakesPrecedenceOverTheKind) {
  // The second value has only its top bit set, so a test for a positive number or of the low byte
  // would miss it.
  for (const u32 picked : {1u, 0x80000000u}) {
    ShootingFixture t;
    t.plant(kGroundDispatch, {kPickupTry, kItemKind, kFireGroundEnter, kScopeGround, kGunGround});
    t.answer(kPickupTry, picked);
    // Kind 21 would lead to the scope state, so its absence shows that the pick-up ends the
    // dispatch.
    t.answer(kItemKind, 21);
    t.run(kGroundDispatch);
    EXPECT_EQ(t.order(), (std::vector<u32>{kPickupTry}));
  }
}

constexpr u32 kKindData = 0x806C0000, kKindRecord = 0x806C0100, kParts = 0x806C0200, kJoint = 0x806C1000;
constexpr u32 kOffset = 0x806D0000, kResult = 0x806D0100;
// The point's frame is 48 bytes and its copy of the offset starts 24 bytes into it.
constexpr u32 kLocal = kStackTop - 48 + 24;

// The joint is found in steps: fighter word 0x10C, the record at +8, its byte 0x10 as the part
// number, then the parts table with 16 bytes a part. Part 5 is therefore read at kParts + 0x50.
struct Point : ShootingFixture {
  Point() {
    // The order gives the site numbers used with `site`: 0 the assertion, 1 the matrix setup, 2
    // the multiplication.
    plant(kHeldPoint, {kAssert, kSetupMatrix, kMultVec});
    set_word(0x10C, kKindData);
    f.set_u32(kKindData + 8, kKindRecord);
    f.set_u8(kKindRecord + 0x10, 5);
    set_word(0x5E8, kParts);
    f.set_u32(kParts + 5 * 16, kJoint);
    f.set_u32(kParts, 0x806C9990);  // part 0: not the item's
    f.set_f32(kOffset, 3.0f);
    f.set_f32(kOffset + 4, -1.25f);
    f.set_f32(kOffset + 8, 0.1f);
  }
  void call() {
    f.cpu().regs.gpr[4] = kOffset;
    f.cpu().regs.gpr[5] = kResult;
    run(kHeldPoint, kFighter);
  }
  // The frame is already released when this reads it, but the bytes stay in guest memory until
  // something overwrites them.
  f32 local(u32 n) { return single(kLocal + 4 * n); }
};

TEST(ShootingDispatch, HeldPointScalesTheLocalCopyThroughOneReciprocal) {
  // The reciprocals of 3.0 and 0.7 are rounded, so multiplying by them can differ in the last bit
  // from dividing directly.
  for (const f32 scale : {1.0f, 2.0f, 3.0f, 0.7f, -1.0f}) {
    SCOPED_TRACE(scale);
    Point t;
    t.set_field(0x38, scale);
    t.call();
    EXPECT_EQ(t.order(), (std::vector<u32>{kSetupMatrix, kMultVec}));
    EXPECT_EQ(t.calls_of(kSetupMatrix)[0].arg(3), kJoint);
    const auto mult = t.calls_of(kMultVec);
    EXPECT_EQ(mult[0].arg(3), kJoint + 0x44);
    EXPECT_EQ(mult[0].arg(4), kLocal);
    EXPECT_EQ(mult[0].arg(5), kResult);
    EXPECT_EQ(mult[0].lr, t.site(kHeldPoint, 2));
    // For scale 2.0 the reciprocal is 0.5, so x becomes 1.5 and y becomes -0.625.
    const f32 q = 1.0f / scale;
    const f32 in[3] = {3.0f, -1.25f, 0.1f};
    for (u32 n = 0; n < 3; ++n) {
      const f32 want = scale == 1.0f ? in[n] : in[n] * q;
      EXPECT_EQ(bits(t.local(n)), bits(want)) << n;
      EXPECT_EQ(t.single(kOffset + 4 * n), in[n]);  // the caller's offset is left alone
    }
    // The scaled components are written back x, y, z, after the copy.
    std::vector<std::string> stack;
    // Keeps the stores whose address shares its upper six hex digits with the local copy, which is
    // the same 256-byte block of stack.
    for (const std::string& s : testing::store_texts(t.log))
      if (s.rfind(fmt::format("{:06X}", kLocal >> 8), 0) == 0) stack.push_back(s);
    if (scale != 1.0f) {
      // Must be fatal: with fewer than three stores, end() - 3 would be out of range.
      ASSERT_GE(stack.size(), 3u);
      const std::vector<std::string> last(stack.end() - 3, stack.end());
      EXPECT_EQ(last, (std::vector<std::string>{fmt::format("{:08X}: {:08X}", kLocal, bits(t.local(0))),
                                                fmt::format("{:08X}: {:08X}", kLocal + 4, bits(t.local(1))),
                                                fmt::format("{:08X}: {:08X}", kLocal + 8, bits(t.local(2)))}));
    }
  }
}

// NaN compares unequal to 1.0, so the scaling branch runs and turns the components into NaN. If
// NaN took the unscaled path, x would still be 3.0.
TEST(ShootingDispatch, HeldPointNaNScaleIsNotOne) {
  Point t;
  t.set_field(0x38, kNaN);
  t.call();
  for (u32 n = 0; n < 3; ++n) EXPECT_TRUE(t.local(n) != t.local(n)) << n;
}

TEST(ShootingDispatch, HeldPointAssertsOnAMissingJoint) {
  Point t;
  t.f.set_u32(kParts + 5 * 16, 0);
  t.set_field(0x38, 1.0f);
  // The throw has to end the call here, because the port must not go on to the matrix with a null
  // joint.
  t.stand_in(kAssert, [](rt::Cpu&) { vozaz("assertion"); });
  EXPECT_ANY_THROW(t.call());
  const auto assert_call = t.calls_of(kAssert);
  ASSERT_EQ(assert_call.size(), 1u);
  EXPECT_EQ(assert_call[0].arg(3), 0x804D3CC0u);
  EXPECT_EQ(assert_call[0].arg(4), 1144u);
  EXPECT_EQ(assert_call[0].arg(5), 0x804D3CC8u);
  EXPECT_EQ(assert_call[0].lr, t.site(kHeldPoint, 0));
  EXPECT_TRUE(t.calls_of(kSetupMatrix).empty());
}

}  // namespace
}  // namespace korv::game::shooting_test::dispatch
