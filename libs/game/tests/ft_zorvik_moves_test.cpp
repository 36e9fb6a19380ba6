// Zorvik's moves on the port fixture, values worked out by hand: the
// velocity hook's signs (-0.0 turns +0.0), the side launch's vertical speed
// at full and at no charge, the collision-resolve hook's signs, the ends of
// an up-special leg, the thunder strike's reaches at their edges, and a
// refresh with a NaN model scale.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "rt/access.h"
#include "zorvik_fixture.h"

namespace korv::game::ft_zorvik_moves_test {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using zorvik_test::kAttrs;
using zorvik_test::ZorvikFixture;

// Guest addresses. The first two lines name routines the tests run or expect to find installed,
// while kTipPoint, kHasStruck and kToStrike on the third are callees planted under kStrike.
constexpr u32 kUpdateVel = 0x80125D80, kLegEnd = 0x801274AC, kAirLegEnd = 0x80127534;
constexpr u32 kIntoFlight = 0x80125A54, kZeroVelocity = 0x80124F24, kAirEnd = 0x80125D28;
constexpr u32 kStrike = 0x8012765C, kTipPoint = 0x802B1FE8, kHasStruck = 0x802B1DEC, kToStrike = 0x802B1FC8;
// A made-up pointer: the strike test only checks that the word stored at 0x2340 arrives unchanged
// as kTipPoint's first argument.
constexpr u32 kBolt = 0x80670000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Float equality calls -0.0 and +0.0 the same and a NaN unequal to itself, so results where either
// matters are compared as raw words.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Each fixture type binds one unit's path, so a test picks the code it runs by the type it
// declares.
struct Up : ZorvikFixture {
  Up() : ZorvikFixture("vantor/ft/kinds/ftZorvik/ftzorvikspecialhi") {}
};
struct Side : ZorvikFixture {
  Side() : ZorvikFixture("vantor/ft/kinds/ftZorvik/ftzorvikspecials") {}
};
struct Down : ZorvikFixture {
  Down() : ZorvikFixture("vantor/ft/kinds/ftZorvik/ftzorvikspeciallw") {}
};

TEST(ZorvikMoves, VelocityHookGivesTheFacingsSign) {
  struct Case {
    f32 ground, self, direction;
    u32 ground_out, self_out, direction_out;
  };
  const Case cases[] = {
      {3.0f, -2.5f, 0.5f, bits(-3.0f), bits(-2.5f), bits(-0.5f)},
      {-0.0f, 0.0f, -7.0f, bits(0.0f), bits(-0.0f), bits(-7.0f)},
  };
  for (const Case& c : cases) {
    Up t;
    t.set_field(0x2C, -1.0f);
    t.set_field(0xEC, c.ground);
    t.set_field(0x80, c.self);
    t.set_field(0x2350, c.direction);
    // The 9.0 here and at 0x2354 are markers that must survive, because the hook leaves the
    // vertical halves of both vectors alone.
    t.set_field(0x84, 9.0f);
    t.set_field(0x2354, 9.0f);
    t.run(kUpdateVel);
    EXPECT_EQ(t.word(0xEC), c.ground_out);
    EXPECT_EQ(t.word(0x80), c.self_out);
    EXPECT_EQ(t.word(0x2350), c.direction_out);
    EXPECT_EQ(t.field(0x84), 9.0f);
    EXPECT_EQ(t.field(0x2354), 9.0f);
  }
}

// With a factor of 0.5, the ground end keeps 10 * 0.5 = 5 at 0xEC and clears the air pair; the air
// end keeps 6 * 0.5 = 3 and -4 * 0.5 = -2 and clears 0xEC. The unscaled ground speed, 10, is what
// 0x2364 must hold.
TEST(ZorvikMoves, LegEndsKeepTheScaledVelocityOfTheirSituation) {
  Up t;
  t.plant(kLegEnd, {kChangeMotionState});
  t.plant(kAirLegEnd, {kChangeMotionState});
  t.attr(0xA4, 0.5f);
  t.set_field(0x80, 6.0f);
  t.set_field(0x84, -4.0f);
  t.set_field(0xEC, 10.0f);
  t.run(kLegEnd);
  EXPECT_EQ(t.field(0xEC), 5.0f);
  EXPECT_EQ(t.field(0x80), 0.0f);
  EXPECT_EQ(t.field(0x84), 0.0f);
  EXPECT_EQ(t.field(0x2364), 10.0f);
  EXPECT_EQ(t.word(0x21F8), kUpdateVel);
  // The first run has overwritten all three velocities, so they are loaded again before the air
  // end.
  t.set_field(0x80, 6.0f);
  t.set_field(0x84, -4.0f);
  t.set_field(0xEC, 10.0f);
  t.run(kAirLegEnd);
  EXPECT_EQ(t.field(0x80), 3.0f);
  EXPECT_EQ(t.field(0x84), -2.0f);
  EXPECT_EQ(t.field(0xEC), 0.0f);
  const auto changes = t.state_changes();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].state, 355u);
  EXPECT_EQ(changes[1].state, 358u);
  EXPECT_EQ(changes[1].flags, 2u);
}

// The vertical speed works out as 2.5 * (1 + charge / 30) / 2: 2.5 at charge 30, 1.875 at 15 and
// 1.25 at 0, so no charge still gives half. Sideways it is facing * (4 + 0.5 * charge), for
// example -11.5 at 15. These values are exact in binary, so plain equality is enough.
TEST(ZorvikMoves, SideLaunchSpeedAtFullAndAtNoCharge) {
  struct Case {
    u32 charge;
    f32 up;
  };
  for (const Case c : {Case{30, 2.5f}, Case{0, 1.25f}, Case{15, 1.875f}}) {
    Side t;
    t.plant(kIntoFlight, {kChangeMotionState});
    t.set_field(0x2C, -1.0f);
    t.f.set_u32(kFighter + 0x2340, c.charge);
    t.attr(0x24, 30.0f);
    t.attr(0x44, 2.5f);
    t.attr(0x3C, 4.0f);
    t.attr(0x40, 0.5f);
    t.run(kIntoFlight);
    EXPECT_EQ(t.field(0x84), c.up) << c.charge;
    EXPECT_EQ(t.field(0x80), -(4.0f + 0.5f * f32(c.charge))) << c.charge;
    ASSERT_EQ(t.state_changes().size(), 1u);
    EXPECT_EQ(t.state_changes()[0].state, 350u);
    EXPECT_EQ(t.state_changes()[0].flags, 0xAu);
    EXPECT_EQ(t.word(0x21F8), 0x8007F76Cu);
    EXPECT_EQ(t.word(0x21C0), kZeroVelocity);
  }
}

// The sideways speed is dropped whatever its value. The vertical one is cleared when it is at
// least zero, so -0.0 also becomes +0.0, while -3.0 and NaN pass through; rewriting the rule as
// "keep only if below zero" would lose the NaN.
TEST(ZorvikMoves, ResolveHookClearsAnUpwardOrZeroVerticalSpeed) {
  struct Case {
    f32 up;
    u32 out;
  };
  for (const Case c :
       {Case{2.0f, 0}, Case{0.0f, 0}, Case{-0.0f, 0}, Case{-3.0f, bits(-3.0f)}, Case{kNaN, bits(kNaN)}}) {
    Side t;
    t.plant(kZeroVelocity, {kAirEnd});
    t.set_field(0x80, 7.0f);
    t.set_field(0x84, c.up);
    t.run(kZeroVelocity);
    EXPECT_EQ(t.word(0x80), 0u);
    EXPECT_EQ(t.word(0x84), c.out) << c.up;
    ASSERT_EQ(t.f.calls_to(kAirEnd).size(), 1u);
    EXPECT_EQ(t.f.calls_to(kAirEnd)[0].arg(3), kGObj);
  }
}

// Both distances must be strictly below their reach: dx = 1 strikes within 2, dx = 2 does not. A
// reach_x of -2 still strikes at dx = 1.5, so its magnitude counts, but a reach_y of -2 fails even
// at dy = 0. A NaN reach compares false and never strikes.
TEST(ZorvikMoves, StrikeReachesAtTheirEdges) {
  struct Case {
    f32 tip_x, tip_y, reach_x, reach_y;
    u32 strikes;
  };
  // The fighter at (10, 20) with a vertical offset of 2: dy = |22 - tip y|.
  const Case cases[] = {
      {11.0f, 23.0f, 2.0f, 2.0f, 1}, {12.0f, 22.0f, 2.0f, 2.0f, 0},  {10.0f, 24.0f, 2.0f, 2.0f, 0},
      {8.5f, 22.0f, -2.0f, 2.0f, 1}, {10.0f, 22.0f, 2.0f, -2.0f, 0}, {10.0f, 22.0f, kNaN, 2.0f, 0},
  };
  for (const Case& c : cases) {
    Down t;
    t.plant(kStrike, {kTipPoint, kHasStruck, kToStrike});
    t.stand_in(kTipPoint, [&c](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], bits(c.tip_x));
      rt::write32(cpu, cpu.regs.gpr[4] + 4, bits(c.tip_y));
      rt::write32(cpu, cpu.regs.gpr[4] + 8, bits(99.0f));
    });
    t.f.set_u32(kFighter + 0x2340, kBolt);
    t.f.set_u32(kFighter + 0x2344, 1);
    t.set_field(0xB0, 10.0f);
    t.set_field(0xB4, 20.0f);
    // Stored as -2, this has to put the centre at 22 for a fighter at height 20; added as it
    // stands it would give 18, and the first row would miss.
    t.attr(0xBC, -2.0f);
    t.attr(0xC4, c.reach_x);
    t.attr(0xC8, c.reach_y);
    t.run(kStrike);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.strikes) << c.tip_x << " " << c.tip_y;
    EXPECT_EQ(t.f.calls_to(kToStrike).size(), c.strikes);
    ASSERT_EQ(t.f.calls_to(kTipPoint).size(), 1u);
    EXPECT_EQ(t.f.calls_to(kTipPoint)[0].arg(3), kBolt);
  }
  // With 0x2344 at zero the check must return 0 before it asks for the tip point, although 0x2340
  // still holds a pointer.
  Down t;
  t.plant(kStrike, {kTipPoint, kHasStruck, kToStrike});
  t.f.set_u32(kFighter + 0x2340, kBolt);
  t.f.set_u32(kFighter + 0x2344, 0);
  t.run(kStrike);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(t.f.calls_to(kTipPoint).empty());
}

// The refresh follows the pointer at 0x10C and the one at offset 4 behind it to a template of 0xF8
// bytes, then scales the six floats at 0xE0 to 0xF4 by the value at 0x38. A NaN scale has to reach
// all six.
TEST(ZorvikMoves, RefreshWithANaNScaleMultipliesTheSixSizes) {
  ZorvikFixture t("vantor/ft/kinds/ftZorvik/ftzorvik");
  constexpr u32 kKindData = 0x80680000, kTemplate = 0x80681000;
  t.f.set_u32(kFighter + 0x10C, kKindData);
  t.f.set_u32(kKindData + 4, kTemplate);
  for (u32 i = 0; i < 0xF8; i += 4) t.f.set_f32(kTemplate + i, 2.0f);
  t.set_field(0x38, kNaN);
  t.run(0x80124704);
  for (u32 i = 0; i < 6; ++i) EXPECT_TRUE(std::isnan(t.single(kAttrs + 0xE0 + 4 * i))) << i;
  // The neighbours mark the limits: 0xDC is copied but not scaled, and 0xF8 lies just past the
  // copied block.
  EXPECT_EQ(t.single(kAttrs + 0xDC), 2.0f);
  EXPECT_EQ(t.single(kAttrs + 0xF8), 0.0f);
}

}  // namespace
}  // namespace korv::game::ft_zorvik_moves_test
