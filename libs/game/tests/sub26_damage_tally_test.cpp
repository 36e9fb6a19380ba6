// The damage angle, position and player tally helper of the fighter common
// unit on the port fixture: the mode gate, the two paths by knockback, the
// double-precision mirror of the angle, and the slot tally with its "none".
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <numbers>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::sub26_tests {
namespace {

// Runs one routine with its six callees stubbed, then reads the fixture's call log to see which
// were reached, in what order and with what arguments. The stubs take their answers from the
// fixture class, so a test sets mode and angle, calls run() and inspects the new log entries. The
// log keeps growing over repeated runs.
constexpr u32 ftCommon_8007EA90 = 0x8007EA90;
constexpr u32 gm_8016B0B4 = 0x8016B0B4;
constexpr u32 ftCo_Damage_CalcAngle = 0x8008D7F0;
constexpr u32 ftLib_GetCameraBonePos = 0x800866DC;
constexpr u32 it_802E5F8C = 0x802E5F8C;
constexpr u32 Player_GetUnk98 = 0x80033F38;
constexpr u32 Player_SetUnk98 = 0x80033FA8;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kCommonData = 0x80520000;
constexpr f64 kPi = std::numbers::pi;


class Sub26DamageTally : public ::testing::Test {
 protected:
  Sub26DamageTally() {
    f.register_unit("vantor/ft/ftcommon");
    f.set_u32(0x804D6554, kCommonData);  // p_ftCommonData
    f.set_f32(kCommonData + 0x5C0, 0.375f);
    f.set_u32(kFighter + 0x0, kGObj);
    f.set_f32(kFighter + 0x1854, 12.5f);
    f.set_f32(kFighter + 0x1858, -3.25f);
    // The order of this list fixes the return addresses checked below: the second entry is
    // expected at +8, the camera in third place at +12 and it_802E5F8C in fourth at +16.
    // Reordering it breaks the lr checks.
    engine_smoke::plant_bl_calls(f, ftCommon_8007EA90,
                              {gm_8016B0B4, ftCo_Damage_CalcAngle, ftLib_GetCameraBonePos, it_802E5F8C,
                               Player_GetUnk98, Player_SetUnk98});
    // The lambda reads mode when it is called, so a test can change the answer between runs.
    f.stub(gm_8016B0B4, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = mode; });
    f.stub(ftCo_Damage_CalcAngle, [this](rt::Cpu& cpu) { cpu.regs.fpr[1] = {angle, angle}; });
    f.stub(ftLib_GetCameraBonePos, [](rt::Cpu& cpu) {
      for (u32 i = 0; i < 3; ++i) rt::write32(cpu, cpu.regs.gpr[4] + 4 * i, bits(f32(i) + 0.5f));
    });
    // The position lives in the caller's stack frame, so its three words are copied during the
    // call; afterwards that memory may be reused. The 0x10 returned here is what gets added to the
    // player's tally.
    f.stub(it_802E5F8C, [this](rt::Cpu& cpu) {
      vector.clear();
      for (u32 i = 0; i < 3; ++i) vector.push_back(rt::read32(cpu, cpu.regs.gpr[4] + 4 * i));
      cpu.regs.gpr[3] = 0x10;
    });
    f.stub(Player_GetUnk98, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xFFFFFFFA; });
    f.stub(Player_SetUnk98);
  }
  // Knockback is passed as raw bits so that negative zero and NaN arrive exactly. The 77 in r4
  // should come out as the third argument of it_802E5F8C.
  void run(u32 knockback, f32 side, i32 slot) {
    f.set_u32(kFighter + 0x1850, knockback);
    f.set_f32(kFighter + 0x1844, side);
    f.set_u32(kFighter + 0x18C4, u32(slot));
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = 77;
    f.call(ftCommon_8007EA90);
  }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  testing::PortFixture f;
  u32 mode = 1;
  f64 angle = 0;
  std::vector<u32> vector;
};

TEST_F(Sub26DamageTally, OutsideTheModeNothingHappens) {
  mode = 0;
  run(bits(2.0f), 1.0f, 2);
  EXPECT_EQ(targets(), std::vector<u32>{gm_8016B0B4});
}

TEST_F(Sub26DamageTally, AnyNonzeroModeAnswerTalliesTheDamage) {
  // Neither value is 1, and 0x80000000 is negative as a signed number, so a test for "equals 1" or
  // "greater than 0" would fail here.
  for (const u32 m : {2u, 0x80000000u}) {
    SCOPED_TRACE(m);
    mode = m;
    // Indices are taken relative to the log size before the run, because calls from earlier runs
    // stay in it.
    const size_t before = f.calls().size();
    run(bits(2.5f), 1.0f, 2);
    ASSERT_EQ(f.calls().size(), before + 5);
    EXPECT_EQ(f.calls()[before + 1].target, ftCo_Damage_CalcAngle);
    EXPECT_EQ(f.calls()[before + 4].target, Player_SetUnk98);
  }
}

TEST_F(Sub26DamageTally, KnockbackPathMirrorsTheAngle) {
  struct Case {
    f64 angle;
    f32 side;
    f32 expected;
  };
  // With a positive side the angle is mirrored as pi - a, or as 3 * pi - a above pi: 0.25 pi
  // becomes 0.75 pi, and exactly pi gives 0, not 2 pi. Side 0 or below leaves the angle alone.
  const Case cases[] = {{kPi, 1.0f, 0.0f},
                        {1.5 * kPi, 1.0f, f32(3.0 * kPi - 1.5 * kPi)},
                        {0.25 * kPi, 1.0f, f32(kPi - 0.25 * kPi)},
                        {0.0, 1.0f, f32(kPi)},
                        {0.25 * kPi, 0.0f, f32(0.25 * kPi)},
                        {1.5 * kPi, -1.0f, f32(1.5 * kPi)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("angle {} side {}", c.angle, c.side));
    angle = c.angle;
    const size_t before = f.calls().size();
    run(bits(2.5f), c.side, 2);
    ASSERT_EQ(f.calls().size(), before + 5);
    const auto& calc = f.calls()[before + 1];
    EXPECT_EQ(calc.target, ftCo_Damage_CalcAngle);
    EXPECT_EQ(calc.arg(3), kFighter);
    EXPECT_EQ(calc.farg(1), 2.5);
    EXPECT_EQ(calc.lr, ftCommon_8007EA90 + 8);
    const auto& it = f.calls()[before + 2];
    EXPECT_EQ(it.target, it_802E5F8C);
    EXPECT_EQ(it.arg(3), kGObj);
    // The vector is a local at sp + 8 of the calling frame.
    EXPECT_EQ(it.arg(4), it.sp + 8);
    EXPECT_EQ(it.arg(5), 77u);
    EXPECT_EQ(it.arg(6), 1u);
    // The mirror is worked out in doubles and rounded to single once, before it is passed on.
    EXPECT_EQ(it.farg(1), f64(c.expected));
    EXPECT_EQ(it.farg(2), 2.5);
    EXPECT_EQ(it.lr, ftCommon_8007EA90 + 16);
    // x and y come from 0x1854 and 0x1858 of the fighter; z is zero.
    EXPECT_EQ(vector, (std::vector<u32>{bits(12.5f), bits(-3.25f), 0}));
    EXPECT_EQ(f.calls()[before + 3].target, Player_GetUnk98);
    EXPECT_EQ(f.calls()[before + 3].arg(3), 2u);
    EXPECT_EQ(f.calls()[before + 3].lr, ftCommon_8007EA90 + 20);
    EXPECT_EQ(f.calls()[before + 4].target, Player_SetUnk98);
    EXPECT_EQ(f.calls()[before + 4].arg(3), 2u);
    // 0xFFFFFFFA from the getter plus 0x10 wraps round to 0x0A.
    EXPECT_EQ(f.calls()[before + 4].arg(4), 0x0Au);
    EXPECT_EQ(f.calls()[before + 4].lr, ftCommon_8007EA90 + 24);
  }

  // A NaN knockback takes this path too.
  const size_t before = f.calls().size();
  angle = 1.0;
  // NaN does not compare equal to zero, so it goes the same way as a real knockback.
  run(0x7FC00000, -1.0f, 6);
  EXPECT_EQ(f.calls()[before + 1].target, ftCo_Damage_CalcAngle);
}

TEST_F(Sub26DamageTally, NoKnockbackUsesTheCameraBoneAndTheTallyCanBeNone) {
  // Both zeros compare equal to 0.0, so the sign bit must not select the knockback path.
  for (const u32 knockback : {0u, 0x80000000u}) {
    SCOPED_TRACE(knockback);
    const size_t before = f.calls().size();
    run(knockback, 1.0f, 6);
    // Three calls are the mode check, the camera bone and it_802E5F8C. Slot 6 means no player, so
    // the getter and setter are skipped.
    ASSERT_EQ(f.calls().size(), before + 3);
    const auto& camera = f.calls()[before + 1];
    EXPECT_EQ(camera.target, ftLib_GetCameraBonePos);
    EXPECT_EQ(camera.arg(3), kGObj);
    EXPECT_EQ(camera.lr, ftCommon_8007EA90 + 12);
    const auto& it = f.calls()[before + 2];
    EXPECT_EQ(it.target, it_802E5F8C);
    // The buffer the camera call filled is handed on as the position.
    EXPECT_EQ(it.arg(4), camera.arg(4));
    // These are the bits of pi / 2 as a single; no angle is calculated on this path.
    EXPECT_EQ(std::bit_cast<u32>(f32(it.farg(1))), 0x3FC90FDBu);
    // The value at 0x5C0 of the common data stands in for the missing knockback.
    EXPECT_EQ(it.farg(2), 0.375);
    EXPECT_EQ(vector, (std::vector<u32>{bits(0.5f), bits(1.5f), bits(2.5f)}));
  }
}

}  // namespace
}  // namespace korv::game::sub26_tests
