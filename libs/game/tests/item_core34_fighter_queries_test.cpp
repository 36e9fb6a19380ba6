// The fighter and joint queries on behalf of items, and the item's reference
// points, on the port fixture: the arguments each wrapper hands on and the
// results it passes back, the tests that skip a call, the stored scale and
// slot, the points with their real additions of 0.0 and the hit value of a
// resting speed-dependent item.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::item_core34_tests {
namespace {

using sub26_tests::bits;
using sub26_tests::store;

// These addresses also serve as bases for arithmetic: the tests expect a callee's return address
// at fn + 4 or fn + 8, counted from the routine's own address.
constexpr u32 it_8026B5E4 = 0x8026B5E4, it_8026B634 = 0x8026B634, it_8026B684 = 0x8026B684, it_8026B6A8 = 0x8026B6A8,
              it_8026BAE8 = 0x8026BAE8, it_8026BB20 = 0x8026BB20, it_8026BB44 = 0x8026BB44, it_8026BB68 = 0x8026BB68,
              it_8026BC14 = 0x8026BC14, it_8026BC90 = 0x8026BC90, it_8026C100 = 0x8026C100, it_8026C1B4 = 0x8026C1B4,
              it_8026C220 = 0x8026C220;
constexpr u32 it_8026B1D4 = 0x8026B1D4, it_8026B294 = 0x8026B294, it_8026BBCC = 0x8026BBCC, it_8026C334 = 0x8026C334;
// Every one of these callees is stubbed in Scene, so the tests see only what the routines hand
// over and how they treat the canned answers.
constexpr u32 ftLib_FindNearestOpponent = 0x8008627C, ftLib_GetCameraBonePos = 0x800866DC,
              ftLib_FindNearestOpponentInDir = 0x80086368, ftLib_GetOpponentsDir = 0x800864A8, it_80272F7C = 0x80272F7C,
              it_80272A18 = 0x80272A18, it_80272A3C = 0x80272A3C, ftLib_GetECBCenter = 0x80086990,
              ftLib_80086A4C = 0x80086A4C, ftLib_GetPos = 0x80086644, it_80272D40 = 0x80272D40,
              ftLib_GetCollData = 0x80086984, it_80275870 = 0x80275870, ftLib_GetPlayerIndex = 0x80086BE0,
              ftLib_IsFighter = 0x80086960;

// kItem, kRoot and kAttrs are reached through pointers planted by Scene, while kFighter and kOwner
// are bare handles that are compared but never filled with data.
constexpr u32 kGObj = 0x80640000, kItem = 0x80540000, kRoot = 0x80650000, kAttrs = 0x80550000;
constexpr u32 kOut = 0x80560000, kFighter = 0x80660000, kOwner = 0x80670000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Each case builds a fresh Scene, so the recorded calls and the memory of one case cannot leak
// into the next.
class Scene {
 public:
  Scene() {
    f.register_unit("vantor/it/it_26B1");
    // The order in the list matters. The first planted call is expected to return to fn + 4 and
    // the second to fn + 8, which is how the lr checks tell one call site from another.
    engine_smoke::plant_bl_calls(f, it_8026B5E4, {ftLib_FindNearestOpponent, ftLib_GetCameraBonePos});
    engine_smoke::plant_bl_calls(f, it_8026B634, {ftLib_FindNearestOpponentInDir, ftLib_GetCameraBonePos});
    engine_smoke::plant_bl_calls(f, it_8026B684, {ftLib_GetOpponentsDir});
    engine_smoke::plant_bl_calls(f, it_8026B6A8, {ftLib_GetOpponentsDir});
    engine_smoke::plant_bl_calls(f, it_8026BAE8, {it_80272F7C});
    engine_smoke::plant_bl_calls(f, it_8026BB20, {it_80272A18});
    engine_smoke::plant_bl_calls(f, it_8026BB44, {it_80272A3C});
    engine_smoke::plant_bl_calls(f, it_8026BB68, {ftLib_GetECBCenter});
    engine_smoke::plant_bl_calls(f, it_8026BC14, {ftLib_IsFighter, ftLib_80086A4C});
    engine_smoke::plant_bl_calls(f, it_8026BC90, {ftLib_IsFighter, ftLib_GetPos});
    engine_smoke::plant_bl_calls(f, it_8026C100, {it_80272D40, ftLib_GetCollData});
    engine_smoke::plant_bl_calls(f, it_8026C1B4, {it_80275870});
    engine_smoke::plant_bl_calls(f, it_8026C220, {ftLib_GetPlayerIndex});
    // The stub captures this and reads found when it runs, so a test may change the member after
    // construction and still before call(). The same holds for is_fighter and kind_of.
    f.stub(ftLib_FindNearestOpponent, [this](rt::Cpu& c) { c.regs.gpr[3] = found; });
    f.stub(ftLib_FindNearestOpponentInDir, [this](rt::Cpu& c) { c.regs.gpr[3] = found; });
    f.stub(ftLib_GetCameraBonePos);
    // Both halves of the register pair get the value; -0.625 is exact in single and double
    // precision, so the result can be compared with plain equality.
    f.stub(ftLib_GetOpponentsDir, [](rt::Cpu& c) { c.regs.fpr[1] = {-0.625, -0.625}; });
    for (const u32 t : {it_80272F7C, it_80272A18, it_80272A3C, ftLib_GetECBCenter, ftLib_80086A4C, ftLib_GetPos})
      f.stub(t);
    f.stub(ftLib_IsFighter, [this](rt::Cpu& c) { c.regs.gpr[3] = is_fighter; });
    f.stub(it_80272D40, [this](rt::Cpu& c) { c.regs.gpr[3] = kind_of; });
    f.stub(ftLib_GetCollData, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80661234; });
    // Flipping a byte of the argument makes the answer differ from the input, so a wrapper that
    // merely left r3 alone could not pass.
    f.stub(it_80275870, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] ^ 0x00FF0000; });
    // The upper three bytes are noise on purpose: only a routine that cuts the answer down to its
    // low byte ends up with 3.
    f.stub(ftLib_GetPlayerIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFF03; });
    // The routines start from the GObj and follow these pointers: +0x2C to the item, +0x28 to its
    // root joint, and from the item +0xCC to the attributes.
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kItem + 0xCC, kAttrs);
    f.set_u32(kItem + 0x518, kOwner);
    f.set_f32(kItem + 0xCBC, 7.25f);
    // The output vector starts at 9.0 in each component, so a component that a routine failed to
    // write would not pass for a zero.
    for (u32 k = 0; k < 3; ++k) f.set_f32(kOut + 4 * k, 9.0f);
  }
  // Loads the argument registers, runs the routine and returns its stores as text in the order
  // they happened, which lets a test compare values and order in one step. Arguments left out are
  // passed as zero.
  std::vector<std::string> call(u32 fn, u32 r3, u32 r4 = 0, u32 r5 = 0, f64 f1 = 0.0) {
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = r3;
    c.regs.gpr[4] = r4;
    c.regs.gpr[5] = r5;
    c.regs.fpr[1] = {f1, f1};
    return sub26_tests::fighter_stores(f.call(fn));
  }
  // The callees in call order; comparing the whole list also proves that no further call took
  // place.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  testing::PortFixture f;
  u32 found = kFighter, is_fighter = 1, kind_of = 1;
};

TEST(ItemCore34FighterQueries, TheNearestOpponentAndItsCameraBone) {
  for (const u32 fn : {it_8026B5E4, it_8026B634}) {
    // With 0 found there is no fighter to ask for a bone, so the second call must be missing and
    // the 0 must still come back in r3.
    for (const u32 found : {kFighter, 0u}) {
      SCOPED_TRACE(fmt::format("{:#x} found {:#x}", fn, found));
      Scene s;
      s.found = found;
      // The routine takes the output pointer in r4 and a further argument in r5. No store is
      // expected, because filling the vector is left to the second callee, whose stub writes
      // nothing.
      EXPECT_TRUE(s.call(fn, kGObj, kOut, 0x55, 1.0 / 3.0).empty());
      EXPECT_EQ(s.f.cpu().regs.gpr[3], found);
      const auto& calls = s.f.calls();
      ASSERT_EQ(calls.size(), found ? 2u : 1u);
      EXPECT_EQ(calls[0].arg(3), kGObj);
      // The r5 argument moves down to r4 for the search, so the output pointer that came in r4 has
      // to be kept aside until the second call.
      EXPECT_EQ(calls[0].arg(4), 0x55u);
      EXPECT_EQ(calls[0].lr, fn + 4);
      if (fn == it_8026B634) {
        // One third has no exact form in single precision, so passing the double through unrounded
        // would give other bits. The comparison goes by bits to catch exactly that.
        EXPECT_EQ(std::bit_cast<u64>(calls[0].farg(1)), std::bit_cast<u64>(f64(f32(1.0 / 3.0))));
      }
      if (found) {
        EXPECT_EQ(calls[1].arg(3), kFighter);
        EXPECT_EQ(calls[1].arg(4), kOut);
        EXPECT_EQ(calls[1].lr, fn + 8);
      }
    }
  }
}

TEST(ItemCore34FighterQueries, TheWrappersHandTheirArgumentsOn) {
  // The fields r3 and r4 are what the wrapper receives; arg3 and arg4 are what its callee must
  // see.
  struct Case {
    const char* what;
    u32 fn, r3, r4;
    u32 target;
    u32 arg3, arg4;
  };
  // In the first row 0x1234 goes in and 0 must come out, since that wrapper clears r4 itself. In
  // the two joint rows r3 changes from the GObj to the root joint at its +0x28, while r4 passes
  // untouched.
  const Case cases[] = {
      {"opponents' direction, no GObj", it_8026B684, kOut, 0x1234, ftLib_GetOpponentsDir, kOut, 0},
      {"opponents' direction", it_8026B6A8, kOut, kFighter, ftLib_GetOpponentsDir, kOut, kFighter},
      {"clear the joint flag", it_8026BB20, kGObj, 0x1234, it_80272A18, kRoot, 0x1234},
      {"set the joint flag", it_8026BB44, kGObj, 0x1234, it_80272A3C, kRoot, 0x1234},
      {"the collision-box centre", it_8026BB68, kFighter, kOut, ftLib_GetECBCenter, kFighter, kOut},
      {"forward", it_8026C1B4, 0x80123456, 0x1234, it_80275870, 0x80123456, 0x1234},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    EXPECT_TRUE(s.call(c.fn, c.r3, c.r4).empty());
    ASSERT_EQ(s.targets(), std::vector<u32>{c.target});
    EXPECT_EQ(s.f.calls()[0].arg(3), c.arg3);
    EXPECT_EQ(s.f.calls()[0].arg(4), c.arg4);
    EXPECT_EQ(s.f.calls()[0].lr, c.fn + 4);
    // The direction comes back in f1, so the wrapper must leave that register alone after the
    // call.
    if (c.target == ftLib_GetOpponentsDir) {
      EXPECT_EQ(s.f.cpu().regs.fpr[1].ps0, -0.625);
    }
    // The stub turns 0x80123456 into 0x80ED3456 (0x12 ^ 0xFF = 0xED), and the wrapper must return
    // that unchanged.
    if (c.target == it_80275870) {
      EXPECT_EQ(s.f.cpu().regs.gpr[3], 0x80ED3456u);
    }
  }
}

TEST(ItemCore34FighterQueries, TheScaleIsStoredAndHandedToTheJoint) {
  Scene s;
  // The attribute factor 1.5 times the argument 2.0 gives 3.0. The product, not the argument, is
  // stored at +0x38 and handed to the joint call.
  s.f.set_f32(kAttrs + 0x60, 1.5f);
  EXPECT_EQ(s.call(it_8026BAE8, kGObj, 0, 0, 2.0), (std::vector<std::string>{store(kItem + 0x38, bits(3.0f))}));
  ASSERT_EQ(s.targets(), std::vector<u32>{it_80272F7C});
  EXPECT_EQ(s.f.calls()[0].arg(3), kRoot);
  EXPECT_EQ(s.f.calls()[0].farg(1), 3.0);
}

// The owner is tested twice: a null owner ends the routine before any call, and an owner that is
// not a fighter ends it after the query.
TEST(ItemCore34FighterQueries, TheOwnersHitPauseGoesOnlyToAFighter) {
  struct Case {
    const char* what;
    u32 owner, is_fighter;
    std::vector<u32> targets;
  };
  const Case cases[] = {
      {"a fighter owner", kOwner, 1, {ftLib_IsFighter, ftLib_80086A4C}},
      {"an owner that is not a fighter", kOwner, 0, {ftLib_IsFighter}},
      {"no owner", 0, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.is_fighter = c.is_fighter;
    s.f.set_u32(kItem + 0x518, c.owner);
    EXPECT_TRUE(s.call(it_8026BC14, kGObj).empty());
    ASSERT_EQ(s.targets(), c.targets);
    // Without calls there is no calls()[0] to look at, so the argument checks have to be skipped
    // here.
    if (c.targets.empty()) continue;
    EXPECT_EQ(s.f.calls()[0].arg(3), kOwner);
    if (c.targets.size() == 2) {
      EXPECT_EQ(s.f.calls()[1].arg(3), kOwner);
      // The value handed on is the item's field at +0xCBC less one, here 7.25 - 1 = 6.25.
      EXPECT_EQ(s.f.calls()[1].farg(1), f64(7.25f - 1.0f));
    }
  }
}

TEST(ItemCore34FighterQueries, AFightersPositionOrZero) {
  struct Case {
    const char* what;
    u32 gobj, is_fighter;
    std::vector<u32> targets;
  };
  const Case cases[] = {
      {"a fighter", kFighter, 1, {ftLib_IsFighter, ftLib_GetPos}},
      {"not a fighter", kFighter, 0, {ftLib_IsFighter}},
      {"no GObj", 0, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.is_fighter = c.is_fighter;
    // The vector is zeroed first, z before y before x, in all three cases. The position stub
    // writes nothing, so these three stores are the whole log even when a fighter is found.
    EXPECT_EQ(s.call(it_8026BC90, c.gobj, kOut),
              (std::vector<std::string>{store(kOut + 8, 0), store(kOut + 4, 0), store(kOut + 0, 0)}));
    ASSERT_EQ(s.targets(), c.targets);
    if (c.targets.size() == 2) {
      EXPECT_EQ(s.f.calls()[1].arg(3), kFighter);
      EXPECT_EQ(s.f.calls()[1].arg(4), kOut);
    }
  }
}

TEST(ItemCore34FighterQueries, TheCollisionRecordOfAFighterOrAnItem) {
  struct Case {
    u32 kind, result;
    std::vector<u32> targets;
  };
  // Kind 1 yields an address inside the item itself, 0x80540000 + 0x378, without a second call.
  // Kind 0 passes on the answer of ftLib_GetCollData, and kind 2 gives null.
  const Case cases[] = {
      {1, kItem + 0x378, {it_80272D40}}, {0, 0x80661234, {it_80272D40, ftLib_GetCollData}}, {2, 0, {it_80272D40}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Scene s;
    s.kind_of = c.kind;
    s.call(it_8026C100, kGObj);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(s.targets(), c.targets);
    // Both the kind query and the fighter query take the GObj, so it has to survive the first
    // call.
    for (const testing::StubCall& call : s.f.calls()) EXPECT_EQ(call.arg(3), kGObj);
  }
}

TEST(ItemCore34FighterQueries, ThePlayerSlotIsStoredAsItsLowByte) {
  Scene s;
  // The answer 0xFFFFFF03 is cut to 0x03 and then stored as a full word, so the upper bytes of the
  // field become zero.
  EXPECT_EQ(s.call(it_8026C220, kGObj, kFighter), (std::vector<std::string>{store(kItem + 0xCB0, 3)}));
  ASSERT_EQ(s.targets(), std::vector<u32>{ftLib_GetPlayerIndex});
  EXPECT_EQ(s.f.calls()[0].arg(3), kFighter);
}

TEST(ItemCore34ReferencePoints, ThePointsAddTheirOffsetsAndTurnMinusZeroToPlus) {
  Scene s;
  // The negative zeros and the NaN are chosen to tell a real addition of 0.0 from a plain copy:
  // -0.0 + 0.0 is +0.0, whereas a copy would keep the sign bit.
  s.f.set_f32(kItem + 0x4C, -0.0f);
  s.f.set_f32(kItem + 0x50, 2.5f);
  s.f.set_f32(kItem + 0x54, kNaN);
  s.f.set_f32(kItem + 0x394, -0.0f);
  s.f.set_f32(kItem + 0x398, 1.25f);
  s.f.set_f32(kItem + 0x39C, -0.0f);
  s.f.set_f32(kItem + 0x428, 0.75f);
  s.f.set_f32(kItem + 0x460, 3.0f);
  s.f.set_f32(kItem + 0x468, 0.5f);
  const u32 nan = bits(kNaN);
  // The copy of the position keeps every bit, whatever its store widths.
  s.call(it_8026B294, kGObj, kOut);
  // Here the sign bit of -0.0 must survive, in contrast to the two routines below, which add to
  // each component.
  EXPECT_EQ(rt::read32(s.f.cpu(), kOut + 0), 0x80000000u);
  EXPECT_EQ(rt::read32(s.f.cpu(), kOut + 4), bits(2.5f));
  EXPECT_EQ(rt::read32(s.f.cpu(), kOut + 8), nan);

  // x becomes +0.0, y is 2.5 + 0.75 = 3.25, and z stays NaN with the same bits after the addition.
  EXPECT_EQ(s.call(it_8026C334, kGObj, kOut),
            (std::vector<std::string>{store(kOut + 0, 0), store(kOut + 4, bits(2.5f + 0.75f)), store(kOut + 8, nan)}));
  // Half the sum of the fields at +0x460 and +0x468 is 0.5 * 3.5 = 1.75, so y ends at 1.25 + 1.75
  // = 3.0. The two negative zeros at +0x394 and +0x39C both become plain zero.
  const f32 h = 0.5f * (3.0f + 0.5f);
  EXPECT_EQ(s.call(it_8026BBCC, kGObj, kOut),
            (std::vector<std::string>{store(kOut + 0, 0), store(kOut + 4, bits(1.25f + h)), store(kOut + 8, 0)}));
}

TEST(ItemCore34ReferencePoints, TheHitValueOfASpeedDependentItemIsAtLeastOne) {
  struct Case {
    const char* what;
    u8 flags;
    f32 base, factor, offset;
    f32 value;
  };
  // Flag 0x08 decides. 0xF7 has each bit but that one, so the base 0.25 comes back without offset
  // or floor. With the flag, 0.25 + 0.5 = 0.75 is raised to 1, and the factor 5.0 has no effect at
  // rest. A NaN is not below 1 in a comparison and so escapes the floor.
  const Case cases[] = {
      {"not speed-dependent, below 1", 0xF7, 0.25f, 5.0f, 3.0f, 0.25f},
      {"at rest: base plus offset", 0x08, 2.5f, 5.0f, 3.0f, 5.5f},
      {"at rest, raised to 1", 0x08, 0.25f, 5.0f, 0.5f, 1.0f},
      {"exactly 1", 0x08, 0.5f, 5.0f, 0.5f, 1.0f},
      {"NaN stays", 0x08, kNaN, 5.0f, 0.5f, kNaN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.f.set_u8(kItem + 0xDCA, c.flags);
    // The global at this address holds a pointer; the speed factor and the offset are read through
    // it, at +0x94 and +0x98.
    s.f.set_u32(0x804D6D28, 0x80570000);
    s.f.set_f32(0x80570000 + 0x94, c.factor);
    s.f.set_f32(0x80570000 + 0x98, c.offset);
    s.f.set_f32(0x80580000 + 0xC, c.base);
    s.call(it_8026B1D4, kGObj, 0x80580000);
    const f64 got = s.f.cpu().regs.fpr[1].ps0;
    // Only a NaN differs from itself. Any NaN is accepted in that case, while the other results
    // must match bit for bit.
    if (c.value != c.value) {
      EXPECT_TRUE(got != got);
    } else {
      EXPECT_EQ(std::bit_cast<u64>(got), std::bit_cast<u64>(f64(c.value)));
    }
    EXPECT_TRUE(s.f.calls().empty());
  }
}

TEST(ItemCore34ReferencePoints, TheHitValueGrowsWithTheSpeed) {
  Scene s;
  s.f.set_u8(kItem + 0xDCA, 0x08);
  // 9 + 16 + 144 = 169, whose root is 13. The negative component shows that the length counts and
  // not the sign.
  s.f.set_f32(kItem + 0x40, 3.0f);
  s.f.set_f32(kItem + 0x44, -4.0f);
  s.f.set_f32(kItem + 0x48, 12.0f);  // length 13
  s.f.set_u32(0x804D6D28, 0x80570000);
  s.f.set_f32(0x80570000 + 0x94, 0.5f);
  s.f.set_f32(0x80570000 + 0x98, 0.25f);
  s.f.set_f32(0x80580000 + 0xC, 2.0f);
  s.call(it_8026B1D4, kGObj, 0x80580000);
  // 6.5 + 2.0 + 0.25 = 8.75. The tolerance leaves room for rounding in the length, which the cases
  // at rest do not need.
  EXPECT_NEAR(s.f.cpu().regs.fpr[1].ps0, 13.0 * 0.5 + 2.0 + 0.25, 1e-5);
}

}  // namespace
}  // namespace korv::game::item_core34_tests
