// The model scale, facing and position helpers of the fighter common unit on
// the port fixture: the signed magnitudes along the facing, the joint scale
// and its dirty-matrix rule, the override block and the position sum.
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

namespace korv::game::sub26_tests {
namespace {

// Runs fighter functions by their addresses on memory the tests fill in, then compares the write
// log, the result registers and the recorded callee calls with worked-out values. Arguments go
// into gpr[3] and gpr[4]: the velocity helpers get the object and find the fighter through it, the
// others get the fighter itself. Expected floats are mostly compared as bit patterns, so that
// rounding and the sign of zero count. The joint test also needs the callee planted and stubbed
// before the function runs.
constexpr u32 ftCommon_8007EFC0 = 0x8007EFC0;
constexpr u32 ftCommon_GetModelScale = 0x8007F694;
constexpr u32 ftCommon_8007F6A4 = 0x8007F6A4;
constexpr u32 ftCommon_8007F76C = 0x8007F76C;
constexpr u32 ftCommon_8007F7B4 = 0x8007F7B4;
constexpr u32 ftCommon_8007F804 = 0x8007F804;
constexpr u32 ftCommon_8007F8B4 = 0x8007F8B4;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 kAssert = 0x80388220;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kKindData = 0x80520000;
constexpr u32 kStoredAttributes = 0x80521000;
constexpr u32 kJoint = 0x80530000;
constexpr u32 kVector = 0x80540000;


class Sub26ModelHelpers : public ::testing::Test {
 protected:
  Sub26ModelHelpers() {
    f.register_unit("vantor/ft/ftcommon");
    f.set_u32(kGObj + 0x2C, kFighter);
  }
  // Bounds are compared as text. That matches numeric order because a store text starts with its
  // address as eight upper-case hex digits, and a store exactly at low passes because its text is
  // longer than the bound. Stores from 80600000 upwards are dropped.
  std::vector<std::string> stores_from(u32 low, const mem::WriteLog& log) {
    std::vector<std::string> out;
    for (const std::string& s : testing::store_texts(log))
      if (s >= fmt::format("{:08X}", low) && s < "8060") out.push_back(s);
    return out;
  }
  testing::PortFixture f;
};

TEST_F(Sub26ModelHelpers, VelocitiesTakeTheFacingsSign) {
  struct Case {
    u32 function;
    f32 facing;
    u32 ground, self_x;
    u32 ground_after, self_after;
  };
  // The first function gives facing times magnitude, so facing -1 turns 2.0 into -2.0; the second
  // gives the opposite sign. The 0x80000000 row is -0.0, which must come out as -0.0 and not as
  // +0.0.
  const Case cases[] = {
      {ftCommon_8007F76C, -1.0f, bits(-3.0f), bits(2.0f), bits(-3.0f), bits(-2.0f)},
      {ftCommon_8007F76C, 1.0f, bits(-3.0f), 0x80000000, bits(3.0f), 0x80000000},
      {ftCommon_8007F7B4, 1.0f, bits(2.0f), bits(-0.5f), bits(-2.0f), bits(-0.5f)},
      {ftCommon_8007F7B4, -1.0f, bits(2.0f), bits(-0.5f), bits(2.0f), bits(0.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} facing {}", c.function, c.facing));
    f.set_f32(kFighter + 0x2C, c.facing);
    f.set_u32(kFighter + 0xEC, c.ground);
    f.set_u32(kFighter + 0x80, c.self_x);
    f.cpu().regs.gpr[3] = kGObj;
    // Comparing the whole list also fixes the order, 0xEC before 0x80, and requires both stores
    // even where the value does not change.
    EXPECT_EQ(stores_from(kFighter, f.call(c.function)),
              (std::vector<std::string>{store(kFighter + 0xEC, c.ground_after), store(kFighter + 0x80, c.self_after)}));
  }
}

TEST_F(Sub26ModelHelpers, ScaleOverrideAndPositionAndCounter) {
  f.set_f32(kFighter + 0x38, 1.1f);
  f.set_f32(kFighter + 0x19C, 0.9f);
  f.cpu().regs.gpr[3] = kFighter;
  EXPECT_TRUE(f.call(ftCommon_GetModelScale).empty());
  // The product is rounded to single precision before it is widened, so a double-precision product
  // would not match.
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, f64(1.1f * 0.9f));

  // An override of exactly 1.0 gives a null result, anything else the address of the block at
  // 0x44. NaN is unequal to 1.0 and so gives the address too.
  for (const auto& [override_x, result] : {std::pair{1.0f, 0u}, std::pair{0.5f, kFighter + 0x44},
                                           std::pair{std::numeric_limits<f32>::quiet_NaN(), kFighter + 0x44}}) {
    SCOPED_TRACE(override_x);
    f.set_f32(kFighter + 0x3C, override_x);
    f.cpu().regs.gpr[3] = kFighter;
    f.call(ftCommon_8007F804);
    EXPECT_EQ(f.cpu().regs.gpr[3], result);
  }

  // The third sum tests rounding: floats near 1.0e8 are 8 apart, so adding 3 leaves 1.0e8.
  const f32 position[] = {1.1f, -2.25f, 1.0e8f};
  const f32 offset[] = {0.7f, 0.25f, 3.0f};
  for (u32 i = 0; i < 3; ++i) {
    f.set_f32(kFighter + 0xB0 + 4 * i, position[i]);
    f.set_f32(kFighter + 0xD4 + 4 * i, offset[i]);
  }
  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = kVector;
  EXPECT_EQ(testing::store_texts(f.call(ftCommon_8007F8B4)),
            (std::vector<std::string>{store(kVector, bits(1.1f + 0.7f)), store(kVector + 4, bits(-2.0f)),
                                      store(kVector + 8, bits(1.0e8f + 3.0f))}));

  f.cpu().regs.gpr[3] = kFighter;
  f.cpu().regs.gpr[4] = 0x12345;
  // Four hex digits mean a halfword store: 0x12345 loses its upper half and 2345 is written.
  EXPECT_EQ(testing::store_texts(f.call(ftCommon_8007EFC0)), std::vector<std::string>{"8050209A: 2345"});
}

TEST_F(Sub26ModelHelpers, JointScaleIsTheInverseStoredAttribute) {
  // The position in this list fixes the return address checked below: the assert comes first, so
  // the dirty call is second and returns to the function plus 8.
  engine_smoke::plant_bl_calls(f, ftCommon_8007F6A4, {kAssert, TUL_JObjSetMtxDirtySub});
  f.stub(TUL_JObjSetMtxDirtySub);
  f.set_u32(kFighter + 0x10C, kKindData);
  f.set_u32(kKindData, kStoredAttributes);
  f.set_f32(kFighter + 0x19C, 7.0f);  // the live attribute is not the one used
  struct Case {
    f32 attribute;
    u32 flags;
    u32 scale;
    bool dirty;
  };
  // The scale is one over the attribute, so 2.0 gives 0.5 and 0.0 gives +infinity. Flag 0x40
  // suppresses the dirty call unless 0x00800000 is set as well, and 0x02000000 suppresses it too.
  // The scale is stored in either case.
  const Case cases[] = {{2.0f, 0x00000000, bits(0.5f), true},
                        {2.0f, 0x00800040, bits(0.5f), true},
                        {2.0f, 0x00000040, bits(0.5f), false},
                        {0.0f, 0x02000000, 0x7F800000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("attribute {} flags {:#x}", c.attribute, c.flags));
    f.set_f32(kStoredAttributes + 0x8C, c.attribute);
    f.set_u32(kJoint + 0x14, c.flags);
    // The call record grows over all cases, so each case counts from its own start.
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = kJoint;
    f.call(ftCommon_8007F6A4);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x2C + 4 * i), c.scale);
    ASSERT_EQ(f.calls().size(), before + (c.dirty ? 1 : 0));
    if (!c.dirty) continue;
    EXPECT_EQ(f.calls().back().arg(3), kJoint);
    EXPECT_EQ(f.calls().back().lr, ftCommon_8007F6A4 + 8);
  }
}

}  // namespace
}  // namespace korv::game::sub26_tests
