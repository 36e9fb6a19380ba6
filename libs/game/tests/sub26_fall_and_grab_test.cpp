// The vertical self-motion helpers, the stick angles and facing, and the
// grab-mash bookkeeping of the fighter common unit on the port fixture:
// stores in order, the fast-fall gate and its sound, the shake row cycle.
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

// Drives the fall, stick and grab routines with table cases: each pass plants the fighter's
// fields, puts the fighter in r3 and floats in f1 and f2 where needed, calls the routine and
// compares its stores in order. Fields the routine overwrites are planted again for each case.
// Routines that call out have those calls planted and stubbed, so the tests can check arguments
// and return addresses too.
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_FallBasic = 0x8007D4B8;
constexpr u32 ftCommon_FallFast = 0x8007D4E4;
constexpr u32 ftCommon_ClampFallSpeed = 0x8007D4F4;
constexpr u32 ftCommon_Ascend = 0x8007D508;
constexpr u32 ftCommon_CheckFallFast = 0x8007D528;
constexpr u32 ftCommon_UnlockECB = 0x8007D5BC;
constexpr u32 ftCo_GetLStickAngle = 0x8007D964;
constexpr u32 ftCo_GetCStickAngle = 0x8007D99C;
constexpr u32 ftCommon_8007D9D4 = 0x8007D9D4;
constexpr u32 ftCommon_UpdateFacing = 0x8007D9FC;
constexpr u32 ftCommon_8007DA24 = 0x8007DA24;
constexpr u32 ftCommon_InitGrab = 0x8007DBCC;
constexpr u32 ftCommon_GrabMash = 0x8007DC08;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 pl_800402D0 = 0x800402D0;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kCommonData = 0x80520000;
constexpr u32 kShake = 0x80540000;


class Sub26FallAndGrab : public ::testing::Test {
 protected:
  Sub26FallAndGrab() {
    f.register_unit("vantor/ft/ftcommon");
    f.set_u32(0x804D6554, kCommonData);  // p_ftCommonData
  }
  // Fills both halves of the paired-single register with the same value.
  void set_f(u32 n, f32 x) { f.cpu().regs.fpr[n] = {f64(x), f64(x)}; }
  testing::PortFixture f;
};

TEST_F(Sub26FallAndGrab, VerticalHelpersStoreTheVelocityInOrder) {
  struct Case {
    const char* what;
    u32 function;
    f32 vy, f1, f2;
    // Values written to 0x84, in order. Two entries mean that the new speed is stored first and
    // the limit then stored over it.
    std::vector<f32> stores;
  };
  f.set_f32(kFighter + 0x16C, 0.5f);
  f.set_f32(kFighter + 0x170, 1.25f);
  f.set_f32(kFighter + 0x184, 3.5f);
  // The numbers are exact in binary, so the edges are real ones. -1.0 - 0.25 is exactly -1.25 and
  // is not clamped, while -1.0 - 0.5 stores -1.5 and then -1.25. FallBasic must ignore the 9.0 in
  // f1 and f2 and use 0.5 and 1.25 from the fighter; FallFast negates the 3.5 at 0x184.
  const Case cases[] = {
      {"fall to exactly -T", ftCommon_Fall, -1.0f, 0.25f, 1.25f, {-1.25f}},
      {"fall past -T is clamped", ftCommon_Fall, -1.0f, 0.5f, 1.25f, {-1.5f, -1.25f}},
      {"faster than terminal: -T at once", ftCommon_Fall, -5.0f, 0.5f, 2.0f, {-5.5f, -2.0f}},
      {"the fighter's own gravity", ftCommon_FallBasic, -1.0f, 9.0f, 9.0f, {-1.5f, -1.25f}},
      {"fast fall", ftCommon_FallFast, 2.0f, 0, 0, {-3.5f}},
      {"clamp above the limit", ftCommon_ClampFallSpeed, 2.0f, 1.0f, 0, {1.0f}},
      {"clamp at the limit writes nothing", ftCommon_ClampFallSpeed, 1.0f, 1.0f, 0, {}},
      {"ascend to exactly the limit", ftCommon_Ascend, 1.0f, 0.5f, 1.5f, {1.5f}},
      {"ascend past the limit", ftCommon_Ascend, 1.0f, 1.0f, 1.5f, {2.0f, 1.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case left its result here, so the starting speed is set again.
    f.set_f32(kFighter + 0x84, c.vy);
    f.cpu().regs.gpr[3] = kFighter;
    set_f(1, c.f1);
    set_f(2, c.f2);
    std::vector<std::string> expected;
    for (const f32 v : c.stores) expected.push_back(store(kFighter + 0x84, bits(v)));
    EXPECT_EQ(fighter_stores(f.call(c.function)), expected);
  }
}

TEST_F(Sub26FallAndGrab, FastFallStartsOnlyWhenTheStickAsksInTime) {
  engine_smoke::plant_bl_calls(f, ftCommon_CheckFallFast, {ft_PlaySFX});
  f.stub(ft_PlaySFX);
  // The stick has to reach -0.625 or lower, and the counter at 0x671 has to be below 4.
  f.set_f32(kCommonData + 0x88, 0.625f);
  f.set_u32(kCommonData + 0x8C, 4);
  struct Case {
    const char* what;
    u8 flags;
    f32 vy, stick;
    u8 counter;
    u32 result;
  };
  // Each of the first four rows fails a single condition and meets the others. The last row passes
  // with the stick exactly on the threshold and the counter at 3, the highest value allowed.
  const Case cases[] = {
      {"already fast falling", 0x08, -1.0f, -1.0f, 0, 0},
      {"at rest", 0x00, 0.0f, -1.0f, 0, 0},
      {"stick not far enough", 0x00, -1.0f, -0.6f, 0, 0},
      {"counter at the window", 0x00, -1.0f, -1.0f, 4, 0},
      {"stick exactly at the threshold", 0x71, -1.0f, -0.625f, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u8(kFighter + 0x221A, c.flags);
    f.set_f32(kFighter + 0x84, c.vy);
    f.set_f32(kFighter + 0x624, c.stick);
    f.set_u8(kFighter + 0x671, c.counter);
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[3] = kFighter;
    const auto stores = fighter_stores(f.call(ftCommon_CheckFallFast));
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    if (c.result == 0) {
      EXPECT_TRUE(stores.empty());
      // A refused fast fall must not play the sound either.
      EXPECT_EQ(f.calls().size(), before);
      continue;
    }
    // 0x71 with bit 0x08 added is 0x79, so the other flags survive. The counter is then set to
    // 254, far outside the window of 4.
    EXPECT_EQ(stores, (std::vector<std::string>{store8(kFighter + 0x221A, 0x79), store8(kFighter + 0x671, 254)}));
    ASSERT_EQ(f.calls().size(), before + 1);
    const auto& sfx = f.calls().back();
    EXPECT_EQ(sfx.target, ft_PlaySFX);
    EXPECT_EQ(sfx.arg(3), kFighter);
    EXPECT_EQ(sfx.arg(4), 150u);
    EXPECT_EQ(sfx.arg(5), 127u);
    EXPECT_EQ(sfx.arg(6), 64u);
    EXPECT_EQ(sfx.lr, ftCommon_CheckFallFast + 4);
    // A second call in the same frame finds the flag set.
    f.cpu().regs.gpr[3] = kFighter;
    f.call(ftCommon_CheckFallFast);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  }
}

TEST_F(Sub26FallAndGrab, UnlockClearsTheCountThenTheLockBit) {
  // Bit 0x20 is set next to the lock bit 0x10 to show that it survives: 0x30 becomes 0x20.
  f.set_u32(kFighter + 0x820, 0x00000030);
  f.set_u32(kFighter + 0x88C, 10);
  f.cpu().regs.gpr[3] = kFighter;
  EXPECT_EQ(fighter_stores(f.call(ftCommon_UnlockECB)),
            (std::vector<std::string>{store(kFighter + 0x88C, 0), store(kFighter + 0x820, 0x20)}));
}

TEST_F(Sub26FallAndGrab, StickAnglesHandTheStickToTheArcTangent) {
  for (const u32 fn : {ftCo_GetLStickAngle, ftCo_GetCStickAngle, ftCommon_8007D9D4})
    engine_smoke::plant_bl_calls(f, fn, {atan2f});
  // The fixed answer is checked in f1 after the call, which shows that the routine returns the arc
  // tangent unchanged.
  f.stub(atan2f, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.785, 0.785}; });
  struct Case {
    u32 function;
    u32 x_field;
    f32 x, y;
    u32 f2_bits;
  };
  // The first two routines flip a negative x, the third passes it with its sign. The -0.0 row pins
  // how the flip is done: -0.0 is not below zero, so it stays 0x80000000, whereas a plain absolute
  // value would clear the sign.
  const Case cases[] = {
      {ftCo_GetLStickAngle, 0x620, -0.5f, 0.5f, bits(0.5f)},
      {ftCo_GetLStickAngle, 0x620, -0.0f, 0.25f, 0x80000000},
      {ftCo_GetCStickAngle, 0x638, -0.75f, -0.5f, bits(0.75f)},
      {ftCommon_8007D9D4, 0x620, -0.5f, 0.5f, bits(-0.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} x {}", c.function, c.x));
    f.set_f32(kFighter + c.x_field, c.x);
    // y is the word straight after x for both sticks.
    f.set_f32(kFighter + c.x_field + 4, c.y);
    f.cpu().regs.gpr[3] = kFighter;
    f.call(c.function);
    const auto& call = f.calls().back();
    EXPECT_EQ(call.target, atan2f);
    // The order is atan2f(y, x): y in f1 and x in f2.
    EXPECT_EQ(call.farg(1), f64(c.y));
    EXPECT_EQ(std::bit_cast<u32>(f32(call.farg(2))), c.f2_bits);
    EXPECT_EQ(call.lr, c.function + 4);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 0.785);
  }
}

TEST_F(Sub26FallAndGrab, FacingFollowsTheStick) {
  f.set_f32(kCommonData + 0x0, 0.3f);
  struct Case {
    u32 function;
    // Raw bits, so that -0.0 and NaN can be planted.
    u32 x;
    std::vector<std::string> stores;
  };
  const std::string left = store(kFighter + 0x2C, bits(-1.0f));
  const std::string right = store(kFighter + 0x2C, bits(1.0f));
  // UpdateFacing turns right for x >= 0, which includes -0.0, and left otherwise, which includes
  // NaN. ftCommon_8007DA24 needs x beyond 0.3 in either direction: exactly -0.3 writes nothing,
  // -0.31 turns left, and NaN fails both comparisons and writes nothing.
  const Case cases[] = {
      {ftCommon_UpdateFacing, bits(-0.5f), {left}},     {ftCommon_UpdateFacing, 0, {right}},
      {ftCommon_UpdateFacing, 0x80000000, {right}},     {ftCommon_UpdateFacing, 0x7FC00000, {left}},
      {ftCommon_8007DA24, bits(-0.3f), {}},             {ftCommon_8007DA24, bits(-0.31f), {left}},
      {ftCommon_8007DA24, bits(0.5f), {right}},         {ftCommon_8007DA24, 0x7FC00000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} x {:#x}", c.function, c.x));
    f.set_u32(kFighter + 0x620, c.x);
    f.cpu().regs.gpr[3] = kFighter;
    EXPECT_EQ(fighter_stores(f.call(c.function)), c.stores);
  }
}

TEST_F(Sub26FallAndGrab, InitGrabWritesBitZeroOfTheFlagOnly) {
  f.set_u32(0x804D652C, kShake);  // Fighter_GrabMashShake
  // The word is 0x107 but the fighter's field is one byte, so 0x07 is stored.
  f.set_u32(kShake + 4, 0x00000107);
  struct Case {
    u32 flag;
    std::vector<std::string> stores;
  };
  // Flag 3 has bit 0 set, so 0xA1 becomes 0xA3 and the row index and row count are stored. Flag 2
  // has bit 0 clear: the byte is written back as 0xA1 and the two row fields are left alone.
  const Case cases[] = {
      {3,
       {store(kFighter + 0x1A4C, bits(12.5f)), store8(kFighter + 0x1A51, 0), store8(kFighter + 0x1A50, 0),
        store8(kFighter + 0x2224, 0xA3), store8(kFighter + 0x1A52, 0), store8(kFighter + 0x1A53, 0x07)}},
      {2,
       {store(kFighter + 0x1A4C, bits(12.5f)), store8(kFighter + 0x1A51, 0), store8(kFighter + 0x1A50, 0),
        store8(kFighter + 0x2224, 0xA1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    // The first case leaves 0xA3 here, so the byte is reset to keep the second independent.
    f.set_u8(kFighter + 0x2224, 0xA1);
    f.set_u8(kFighter + 0x1A52, 5);
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = c.flag;
    set_f(1, 12.5f);
    EXPECT_EQ(fighter_stores(f.call(ftCommon_InitGrab)), c.stores);
  }
}

TEST_F(Sub26FallAndGrab, GrabMashCountsPressesAndTurnsAndCyclesTheShake) {
  engine_smoke::plant_bl_calls(f, ftCommon_GrabMash, {pl_800402D0});
  f.stub(pl_800402D0);
  // A stick axis has to pass this value to count as a direction.
  f.set_f32(kCommonData + 0x308, 0.5f);
  f.set_u8(kFighter + 0xC, 3);
  // Runs one frame of mashing with the given buttons and stick and returns the stores. The 1.0 in
  // f1 is the amount taken off the timer for each press or turn.
  const auto mash = [&](u32 buttons, f32 x, f32 y) {
    f.set_u32(kFighter + 0x668, buttons);
    f.set_f32(kFighter + 0x620, x);
    f.set_f32(kFighter + 0x624, y);
    f.cpu().regs.gpr[3] = kFighter;
    set_f(1, 1.0f);
    return f.call(ftCommon_GrabMash);
  };

  // A press and a turn in one frame: two decrements.
  f.set_f32(kFighter + 0x1A4C, 10.0f);
  // The last horizontal direction was +1, so a stick at -0.8 counts as a turn.
  f.set_u8(kFighter + 0x1A50, 1);
  f.set_u8(kFighter + 0x1A51, 0);
  f.set_u8(kFighter + 0x2224, 0x04);
  // Bit 0x08 of this byte reaches pl_800402D0 as its third argument: 1 here, 0 in the next case.
  f.set_u8(kFighter + 0x221F, 0x08);
  // The press takes the timer from 10 to 9, the new direction -1 is stored as 0xFF, and the turn
  // takes it to 8. Bit 0x04 ends up clear, because bit 0x02, which enables the shake, is off.
  EXPECT_EQ(fighter_stores(mash(0x00000100, -0.8f, 0.0f)),
            (std::vector<std::string>{store(kFighter + 0x1A4C, bits(9.0f)), store8(kFighter + 0x1A50, 0xFF),
                                      store(kFighter + 0x1A4C, bits(8.0f)), store8(kFighter + 0x2224, 0x00)}));
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].arg(3), 3u);
  EXPECT_EQ(f.calls()[0].arg(4), 1u);
  EXPECT_EQ(f.calls()[0].arg(5), 1u);
  EXPECT_EQ(f.calls()[0].lr, ftCommon_GrabMash + 4);

  // Neither: 0, bit 0x04 cleared, the timer kept; the stick back at the centre
  // keeps its last direction.
  f.set_u8(kFighter + 0x2224, 0x06);
  f.set_u8(kFighter + 0x221F, 0x00);
  // Button bit 0x10 does not count as a press, and 0.25 is below the 0.5 threshold, so the flag
  // byte is the sole store.
  EXPECT_EQ(fighter_stores(mash(0x00000010, 0.0f, 0.25f)),
            (std::vector<std::string>{store8(kFighter + 0x2224, 0x02)}));
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.calls().back().arg(4), 0u);
  EXPECT_EQ(f.calls().back().arg(5), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x1A50), 0xFF);

  // Shaking on: the row index runs 1, 2, 0, 1 with three rows, stays 0 with none.
  for (const u8 rows : {u8(3), u8(0)}) {
    SCOPED_TRACE(int(rows));
    f.set_u8(kFighter + 0x1A53, rows);
    f.set_u8(kFighter + 0x1A52, 0);
    // With three rows the index goes 0 + 1 = 1, then 2, then 3 wraps to 0. With no rows there is
    // nothing to step through and it stays 0.
    const std::vector<u8> expected = rows == 3 ? std::vector<u8>{1, 2, 0, 1} : std::vector<u8>{0, 0, 0, 0};
    for (const u8 row : expected) {
      // Bit 0x04 is cleared again before each press, so reading 0x06 afterwards proves that this
      // press set it.
      f.set_u8(kFighter + 0x2224, 0x02);
      mash(0x80000000, 0.0f, 0.0f);
      EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
      EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x1A52), row);
      EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2224), 0x06);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub26_tests
