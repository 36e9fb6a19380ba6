// The per-frame shield display in lockstep, in both floating-point modes:
// both bubbles, the tilt weight, the blend weight and the transparency; and
// the joint setters' assertion on a shield joint of 0.
#include "ft_shield_bench.h"

namespace korv::game::shield_lockstep {
namespace {

using ShieldDisplay = ShieldLockstep;

TEST_P(ShieldDisplay, DisplayOverBubblesTiltAndBlendWeights) {
  const struct {
    const char* what;
    u8 reflect, shield;
    f32 weight, x, press, base;
    u32 kind;
  } cases[] = {
      {"no bubble does nothing", 0x00, 0x00, 0.43f, 0.5f, 0.61f, 76.3f, 9},
      {"reflect bubble only", 0x10, 0x00, 0.43f, 0.5f, 0.61f, 76.3f, 9},
      {"tilted and blended", 0x00, 0x80, 0.43f, 0.5f, 0.61f, 76.3f, 9},
      {"tilted, weight 1.0 skips the tilt blend", 0x00, 0x80, 1.0f, 0.5f, 0.61f, 76.3f, 9},
      {"tilted, weight above 1", 0x00, 0x80, 1.5f, 0.25f, 0.61f, 76.3f, 9},
      {"tilted, NaN weight", 0x00, 0x80, kNaN, 0.5f, 0.61f, 76.3f, 9},
      {"tilted, x 1.0 unblended", 0x00, 0x80, 0.43f, 1.0f, 0.61f, 76.3f, 9},
      {"tilted, NaN x unblended", 0x00, 0x80, 0.43f, kNaN, 0.61f, 76.3f, 9},
      {"untilted, x 0.0", 0x00, 0x80, 0.0f, 0.0f, 0.0f, 76.3f, 9},
      {"untilted -0.0, raise fraction", 0x10, 0x80, -0.0f, 0.37f, 0.61f, 76.3f, 9},
      {"untilted, x 1.0", 0x00, 0x80, 0.0f, 1.0f, 1.0f, 76.0f, 9},
      {"untilted, NaN x", 0x00, 0x80, 0.0f, kNaN, 1.0f, 76.0f, 9},
      {"full press, whole base", 0x00, 0x80, 0.43f, 1.0f, 1.0f, 76.0f, 9},
      {"full press, fractional base", 0x00, 0x80, 0.43f, 1.0f, 1.0f, 76.3f, 9},
      {"NaN press", 0x00, 0x80, 0.43f, 1.0f, kNaN, 76.3f, 9},
      {"NaN base", 0x00, 0x80, 0.43f, 1.0f, 0.5f, kNaN, 9},
      {"base above 255", 0x00, 0x80, 0.43f, 1.0f, 0.5f, 300.5f, 9},
      {"negative base", 0x00, 0x80, 0.43f, 1.0f, 0.2f, -20.75f, 9},
      {"infinite press", 0x00, 0x80, 0.43f, 1.0f, kInf, 76.3f, 9},
      {"kind 14 sets no transparency", 0x00, 0x80, 0.43f, 0.5f, 0.61f, 76.3f, 14},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b(GetParam());
    b.fighter_u8(0x2218, u8(k.reflect | 0x06));
    b.fighter_u8(0x221B, u8(k.shield | 0x01));
    b.fighter(0x2344, k.weight);
    b.fighter(0x199C, k.press);
    b.common(0x2F4, k.base);
    b.fighter_u32(0x4, k.kind);
    b.cpu().regs.fpr[1] = {f64(k.x), f64(k.x)};
    b.check(k.what, ftCo_80091E78);
    EXPECT_EQ(b.calls() == 0, k.reflect == 0 && k.shield == 0);
    // Press depth 0 gives the base truncated; a full press of a whole base 255.
    const u32 alpha = b.last_call_of(0x8005F864);
    if (alpha && k.press == 0.0f) {
      EXPECT_EQ(rt::read32(b.cpu(), alpha + 8), 76u);
    }
    if (alpha && k.press == 1.0f && k.base == 76.0f) {
      EXPECT_EQ(rt::read32(b.cpu(), alpha + 8), 255u);
    }
    EXPECT_EQ(alpha != 0, k.kind != 14 && (k.reflect | k.shield) != 0);
  }
}

// A shield joint of 0 stops the game in the engine's assertion, with the
// setter's line: the scale's in the display and the stun, the translation's
// in the start-up.
TEST_P(ShieldDisplay, NullShieldJointStopsInTheAssertion) {
  const struct {
    u32 fn, line;
  } cases[] = {{0x80091E78, 760}, {0x80092F2C, 760}, {0x80093354, 760}, {0x800921DC, 916}};
  for (const auto& k : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", k.fn));
    Bench b(GetParam());
    rt::write32(b.cpu(), kParts + 16 * kBone, 0);
    b.fighter_u8(0x221B, 0x80);
    b.cpu().regs.gpr[3] = kGObj;
    b.cpu().regs.gpr[4] = 0;
    // Both runs stop alike, so the check passes the assertion's own stop on.
    try {
      b.bench.check(k.fn);
      ADD_FAILURE() << "no stop";
    } catch (const FatalText& stop) {
      EXPECT_EQ(stop.text, "assertion");
    }
    u32 n = b.calls(), at = 0;
    while (n > 0 && b.logged_target(n - 1) != 0x80388220) --n;
    ASSERT_GT(n, 0u);
    at = kLog + 4 + kEntry * (n - 1);
    EXPECT_EQ(rt::read32(b.cpu(), at + 4), 0x804D3AF8u);
    EXPECT_EQ(rt::read32(b.cpu(), at + 8), k.line);
    EXPECT_EQ(rt::read32(b.cpu(), at + 12), 0x804D3B00u);
  }
}

// The joint scale that the kind with its own shield uses takes the Fighter
// itself in r3.
TEST_P(ShieldDisplay, ShieldJointScaleOfTheFighter) {
  for (const u32 kind : {9u, 14u}) {
    for (const f32 health : {37.3f, 0.0f, kNaN, 1.0e30f}) {
      const std::string what = fmt::format("kind {} health {}", kind, health);
      SCOPED_TRACE(what);
      Bench b(GetParam());
      b.fighter_u32(0x4, kind);
      b.fighter(0x1998, health);
      testing::expect_clean_check(b.bench, b.counts, what, 0x80091D58, {kFighter});
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, ShieldDisplay, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::shield_lockstep
