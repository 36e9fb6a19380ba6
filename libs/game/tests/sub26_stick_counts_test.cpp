// The stick motion counts and the shake offset of the fighter common unit on
// the port fixture: threshold and frame-limit edges, one stick count per
// frame, the third axis, and the three shake contributions in their order.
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

// Runs two fighter routines as guest calls on a fixture whose memory stands in for the console's,
// with their callees stubbed. The fixture constructor plants the records and thresholds that both
// tests share, and each test then walks a table of cases. A case writes its inputs, puts the
// object in r3, makes the call, and checks both the memory left behind and the calls recorded. The
// call record keeps growing within a test, so each case measures from the count it saw before its
// own call.
constexpr u32 ftCommon_8008021C = 0x8008021C;
constexpr u32 ftCommon_8008031C = 0x8008031C;
constexpr u32 Player_UpdateJoystickCountByIndex = 0x800365BC;
constexpr u32 ftCo_80090690 = 0x80090690;
constexpr u32 ftCo_800DEEE8 = 0x800DEEE8;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kCommonData = 0x80520000;
constexpr u32 kShakeRecord = 0x80540000;
constexpr u32 kShakeTable = 0x80541000;


class Sub26StickCounts : public ::testing::Test {
 protected:
  Sub26StickCounts() {
    f.register_unit("vantor/ft/ftcommon");
    f.set_u32(0x804D6554, kCommonData);  // p_ftCommonData
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_f32(kCommonData + 0x7B8, 0.7f);
    f.set_f32(kCommonData + 0x7BC, 0.45f);
    f.set_f32(kCommonData + 0x7C0, 3.0f);
    f.set_u8(kFighter + 0xC, 1);
    // Neither this byte nor the one at 0xC is changed by a test, so the arguments expected of the
    // count call, 1 and 1, hold for every case.
    f.set_u8(kFighter + 0x221F, 0x08);
  }
  testing::PortFixture f;
};

TEST_F(Sub26StickCounts, FastStickMotionsAreCountedOncePerSource) {
  // The callee is listed twice because the routine has two call sites for it. Planted calls sit
  // one word apart from the function's start, so the first returns at +4 and the second at +8.
  engine_smoke::plant_bl_calls(f, ftCommon_8008031C,
                            {Player_UpdateJoystickCountByIndex, Player_UpdateJoystickCountByIndex});
  f.stub(Player_UpdateJoystickCountByIndex);
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    f32 x, y, third;
    u8 cx, cy, c3;
    bool stick, third_counts;
  };
  // A motion counts when its size reaches the threshold (0.7 for x and y, 0.45 for the third axis)
  // and its counter is still below the limit of 3. So 0.7 with counter 2 counts, while -0.9 with
  // counter 3 does not. The stick is true in four cases and the third axis in two, which makes six
  // calls in all.
  const Case cases[] = {
      {"x exactly at the threshold", 0.7f, 0.0f, 0.0f, 2, 9, 0, true, false},
      {"counter at the frame limit", -0.9f, 0.0f, 0.0f, 3, 9, 0, false, false},
      {"y counts when x does not", 0.1f, -0.8f, 0.0f, 0, 2, 0, true, false},
      {"both beyond: one count", 0.9f, 0.9f, 0.0f, 0, 0, 0, true, false},
      {"NaN never counts", nan, nan, nan, 0, 0, 0, false, false},
      {"third axis alone", 0.0f, 0.0f, -0.45f, 0, 0, 2, false, true},
      {"stick and third axis", 0.9f, 0.0f, 0.5f, 0, 0, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_f32(kFighter + 0x620, c.x);
    f.set_f32(kFighter + 0x624, c.y);
    f.set_f32(kFighter + 0x650, c.third);
    f.set_u8(kFighter + 0x679, c.cx);
    f.set_u8(kFighter + 0x67A, c.cy);
    f.set_u8(kFighter + 0x67B, c.c3);
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kGObj;
    const auto stores = fighter_stores(f.call(ftCommon_8008031C));
    std::vector<std::string> expected;
    if (c.stick) {
      // Both stick counters become 0xFE whichever axis set off the count, y's counter first. 254
      // is far past the limit of 3.
      expected.push_back("8050067A: FE");
      expected.push_back("80500679: FE");
    }
    if (c.third_counts) expected.push_back("8050067B: FE");
    EXPECT_EQ(stores, expected);
    // This has to be a fatal check, because the loop below indexes the recorded calls by position.
    ASSERT_EQ(f.calls().size(), before + (c.stick ? 1 : 0) + (c.third_counts ? 1 : 0));
    size_t at = before;
    // The return address belongs to the site, not to the position in the record: when the third
    // axis counts alone, its call is the first one made but still returns at +8.
    for (const auto& [counts, lr] : {std::pair{c.stick, ftCommon_8008031C + 4},
                                     std::pair{c.third_counts, ftCommon_8008031C + 8}}) {
      if (!counts) continue;
      EXPECT_EQ(f.calls()[at].arg(3), 1u);
      EXPECT_EQ(f.calls()[at].arg(4), 1u);
      EXPECT_EQ(f.calls()[at].lr, lr);
      ++at;
    }
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8008031Cu, 0x800365BCu), (std::vector<u32>{4, 4, 4, 8, 4, 8}));
}

TEST_F(Sub26StickCounts, ShakeOffsetSumsItsContributionsInOrder) {
  engine_smoke::plant_bl_calls(f, ftCommon_8008021C, {ftCo_80090690, ftCo_800DEEE8});
  bool first_on = false, last_on = false;
  // The flag is held by reference, so each case can switch a contribution without stubbing again.
  // The offset is written even when the flag is off, so a caller that ignored the result in r3
  // would add it by mistake.
  const auto contribution = [](bool& on, f32 x, f32 y) {
    return [&on, x, y](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], bits(x));
      rt::write32(cpu, cpu.regs.gpr[4] + 4, bits(y));
      cpu.regs.gpr[3] = on ? 1 : 0;
    };
  };
  f.stub(ftCo_80090690, contribution(first_on, 0.1f, -0.2f));
  f.stub(ftCo_800DEEE8, contribution(last_on, 3.0e-8f, 1.7f));
  f.set_u32(0x804D652C, kShakeRecord);  // Fighter_GrabMashShake
  f.set_u32(kShakeRecord, kShakeTable);
  // Index 2 selects the row at byte 16 of the table, since a row is two floats, 8 bytes: x at 16
  // and y at 20.
  f.set_u8(kFighter + 0x1A52, 2);
  f.set_f32(kShakeTable + 16, 0.3f);
  f.set_f32(kShakeTable + 20, 0.45f);
  struct Case {
    bool first, row, last;
    f32 x, y;
  };
  // Float addition depends on its order, so the last case spells the sum out step by step. Its
  // 3.0e-8 is about one float step at 0.4, small enough for rounding to matter.
  const Case cases[] = {
      {false, false, false, 0.0f, 0.0f},
      {true, false, false, 0.1f, -0.2f},
      {false, true, false, 0.3f, 0.45f},
      {true, true, true, ((0.0f + 0.1f) + 0.3f) + 3.0e-8f, ((0.0f + -0.2f) + 0.45f) + 1.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} {} {}", c.first, c.row, c.last));
    first_on = c.first;
    last_on = c.last;
    // The two values are complements: 0x04 sets the row's bit alone, and 0xFB sets every bit but
    // that one.
    f.set_u8(kFighter + 0x2224, c.row ? 0x04 : 0xFB);
    // The old offset must be replaced, not added to: with no contribution the result is 0, not 9.
    f.set_f32(kFighter + 0x18B8, 9.0f);
    f.set_f32(kFighter + 0x18BC, 9.0f);
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(ftCommon_8008021C);
    EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x18B8), bits(c.x));
    EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x18BC), bits(c.y));
    // Both callees are asked in every case, even when they report nothing.
    ASSERT_EQ(f.calls().size(), before + 2);
    EXPECT_EQ(f.calls()[before].target, ftCo_80090690);
    EXPECT_EQ(f.calls()[before].arg(3), kFighter);
    EXPECT_EQ(f.calls()[before].lr, ftCommon_8008021C + 4);
    EXPECT_EQ(f.calls()[before + 1].target, ftCo_800DEEE8);
    // Both callees fill the same stack vector, at 16 bytes above the stack pointer, so the first
    // result must be added up before the second call overwrites it.
    EXPECT_EQ(f.calls()[before + 1].arg(4), f.calls()[before].arg(4));
    EXPECT_EQ(f.calls()[before + 1].lr, ftCommon_8008021C + 8);
    EXPECT_EQ(f.calls()[before].arg(4), f.calls()[before].sp + 16);
  }
}

}  // namespace
}  // namespace korv::game::sub26_tests
