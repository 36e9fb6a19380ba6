// The castle's wind (direction swing, phases, strength), the joints that
// turn toward it, the fighter-area callback with its effect, the position
// test and the camera value.
#include <cmath>
#include <limits>

#include "stage_grcastle_test_kit.h"

namespace korv::game::castle_test {
namespace {

// Tests the wind, the joint turn, the fighter area with its effect, the position test and the
// camera value, each through a fresh Castle with planted calls and stubbed answers. Expected
// values are worked out in the test with the same rounding as the stubs, so they are compared
// exactly. float_answers feeds a stub from a list, trig_stubs gives real cosines and sines, and
// strength mirrors the wind's strength formula for two tests. The Turn fixture prepares the joint
// turn. Several checks read a routine's local vectors from its stack frame after the run, at
// offsets below kStackTop.
constexpr u32 kW = 0x807D0000;  // the wind source

void float_answers(Castle& c, u32 target, std::vector<f64> values) {
  // The lambda's own copies are read-only, so the position lives behind a shared pointer that
  // persists between calls. Once the list is used up the answer is 0.0.
  auto n = std::make_shared<size_t>(0);
  c.f.stub(target, [values, n](rt::Cpu& cpu) {
    const f64 v = *n < values.size() ? values[(*n)++] : 0.0;
    cpu.regs.fpr[1] = {v, v};
  });
}

// The argument is narrowed to a single before the call and the result after it. The tests compute
// their expectations from single angles in the same way, so both agree to the last bit.
void trig_stubs(Castle& c) {
  c.f.stub(kCosf, [](rt::Cpu& cpu) {
    const f64 v = std::cos(f32(cpu.regs.fpr[1].ps0));
    cpu.regs.fpr[1] = {f32(v), f32(v)};
  });
  c.f.stub(kSinf, [](rt::Cpu& cpu) {
    const f64 v = std::sin(f32(cpu.regs.fpr[1].ps0));
    cpu.regs.fpr[1] = {f32(v), f32(v)};
  });
}

// Strong wind lies between 0.2 and 0.5 with one rounding for product and sum; weak wind lies
// between 0 and 0.05. A draw of 0.7 gives 0.41 when strong and 0.035 when weak.
f32 strength(f64 r, bool strong) { return strong ? f32(std::fma(0.3, r, 0.2)) : f32(0.05 * r); }

TEST(CastleWind, StrengthDraw) {
  // 0x80 checks that a non-zero phase byte counts as strong, not just the value 1.
  for (const u8 phase : {u8(0), u8(1), u8(0x80)}) {
    for (const f64 r : {0.0, 0.7, 0.999999940395355, 1.0 / 3.0}) {
      SCOPED_TRACE(int(phase));
      SCOPED_TRACE(r);
      Castle c;
      c.plant(kWindDraw, {kRandf});
      c.f.set_u32(kWindSource, kW);
      c.f.set_u8(kStrong, phase);
      float_answers(c, kRandf, {r});
      // No draw can produce -9.0, so a strength that was never stored shows up.
      c.f.set_f32(kW + 0x20, -9.0f);
      c.run(kWindDraw);
      EXPECT_EQ(f32_at(c.cpu, kW + 0x20), strength(r, phase != 0));
    }
  }
}

TEST(CastleWind, DirectionSwingPhasesAndStrength) {
  constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();
  constexpr f32 kLimit = 1.0471975803375244f;
  struct Case {
    const char* what;
    i32 counter;
    u8 phase;
    f64 angle;  // atan2f's answer
    f32 turn;
    std::vector<f64> draws;
    f32 turned;  // the angle given to cosf and sinf
    f32 turn_after;
    u8 phase_after;
  };
  // Draws are taken in the order flip, phase, strength. With counter 300 in the weak phase, 0.5 is
  // not above 0.5 and flips nothing, 0.51 starts the strong phase, and 0.25 then gives 0.3 * 0.25
  // + 0.2 = 0.275. A strong phase ends on a multiple of 300 without a draw, so the rows for 0 and
  // 600 list two.
  const std::vector<Case> cases = {
      {"plain frame", 31, 0, 0.5, 0.01f, {0.7}, 0.5f + 0.01f, 0.01f, 0},
      {"clamped above, turn flips", 30, 0, 1.0471, 0.01f, {0.6, 0.2}, kLimit, -0.01f, 0},
      {"clamped below", 7, 1, -1.2, -0.01f, {0.3}, -kLimit, -0.01f, 1},
      {"strong phase ends at 0", 0, 1, 0.0, 0.02f, {0.4, 0.9}, 0.02f, 0.02f, 0},
      {"weak phase turns strong at 300", 300, 0, 0.0, 0.02f, {0.5, 0.51, 0.25}, 0.02f, 0.02f, 1},
      {"weak phase stays at -300", -300, 0, 0.0, 0.02f, {0.9, 0.5, 0.1}, 0.02f, -0.02f, 0},
      {"phase byte 0x80 ends", 600, 0x80, 0.0, 0.02f, {0.1, 0.3}, 0.02f, 0.02f, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Castle c;
    c.plant(kWindDir, {kAtan2f, kCosf, kSinf, kRandf, kRandf, kRandf});
    trig_stubs(c);
    c.f.set_u32(kWindSource, kW);
    c.f.set_f32(kW + 0x04, 0.25f);
    c.f.set_f32(kW + 0x0C, -0.75f);
    c.f.set_u32(kW + 0x30, u32(k.counter));
    c.f.set_u8(kStrong, k.phase);
    c.f.set_f32(kTurnRate, k.turn);
    float_answers(c, kAtan2f, {k.angle});
    float_answers(c, kRandf, k.draws);
    c.run(kWindDir);
    const auto a = c.calls(kAtan2f);
    ASSERT_EQ(a.size(), 1u);
    // The component at 0x0C goes first and the one at 0x04 second, so the angle is measured from
    // the axis stored at 0x04; the cosine is later written back there and the sine to 0x0C.
    EXPECT_EQ(a[0].farg(1), -0.75);
    EXPECT_EQ(a[0].farg(2), 0.25);
    ASSERT_EQ(c.calls(kCosf).size(), 1u);
    // The clamped angle is a single, so the argument must equal the widened single and not a more
    // precise sum.
    EXPECT_EQ(c.calls(kCosf)[0].farg(1), f64(k.turned));
    EXPECT_EQ(c.calls(kSinf)[0].farg(1), f64(k.turned));
    EXPECT_EQ(f32_at(c.cpu, kW + 0x04), f32(std::cos(k.turned)));
    EXPECT_EQ(f32_at(c.cpu, kW + 0x0C), f32(std::sin(k.turned)));
    // An unused or extra draw would shift the random sequence for whatever draws next, so the
    // count is checked as well as the results.
    EXPECT_EQ(c.calls(kRandf).size(), k.draws.size());
    EXPECT_EQ(f32_at(c.cpu, kTurnRate), k.turn_after);
    EXPECT_EQ(rt::read8(c.cpu, kStrong), k.phase_after);
    // The strength follows the phase as it stands after the update, so a phase that has just
    // changed already affects this frame.
    EXPECT_EQ(f32_at(c.cpu, kW + 0x20), strength(k.draws.back(), k.phase_after != 0));
  }
  // A NaN angle passes the clamp unchanged.
  Castle c;
  c.plant(kWindDir, {kAtan2f, kCosf, kSinf, kRandf, kRandf, kRandf});
  trig_stubs(c);
  c.f.set_u32(kWindSource, kW);
  // 1 is no multiple of 30, so the one draw is spent on the strength.
  c.f.set_u32(kW + 0x30, 1);
  float_answers(c, kAtan2f, {kNaN});
  float_answers(c, kRandf, {0.5});
  c.run(kWindDir);
  // NaN compares false with both limits, so neither clamp replaces it.
  EXPECT_TRUE(std::isnan(c.calls(kCosf)[0].farg(1)));
}

// Prepares the turn routine: call sites, trigonometry, and wind answers with the lengths 2.0 and
// 0.75 that scale the turn. The angle and cross product are left to the test, because they vary by
// case.
struct Turn {
  Castle c;
  // The routine's frame is 112 bytes. Its local vectors sit at 20 for the cross product, 32 for
  // the joint's facing, 44 for the wind and 56 for the world position.
  static constexpr u32 kJoint = 0x80735000, kFrame = testing::kStackTop - 112;
  Turn() {
    c.plant(kTurn, {kSetupMtxSub, kWindSum, kNormalize, kCosf, kSinf, kAngle, kSinf, kCross, kAssert, kAssert,
                    kMtxDirtySub, kClearFlagsAll});
    trig_stubs(c);
    // The position is checked inside the stub, at the moment of the call. The planted y of 0.5
    // gives the following step something to clear.
    c.f.stub(kWindSum, [](rt::Cpu& cpu) {
      EXPECT_EQ(f32_at(cpu, cpu.regs.gpr[3] + 4), 20.0f) << "the world position's y";
      rt::write32(cpu, cpu.regs.gpr[4], bits(0.6f));
      rt::write32(cpu, cpu.regs.gpr[4] + 4, bits(0.5f));
      rt::write32(cpu, cpu.regs.gpr[4] + 8, bits(0.8f));
      cpu.regs.fpr[1] = {2.0, 2.0};
    });
    // Reading y here proves the order: the 0.5 written by the previous stub must be gone before
    // the vector is normalized, or the wind's height would affect the length.
    c.f.stub(kNormalize, [](rt::Cpu& cpu) {
      EXPECT_EQ(rt::read32(cpu, cpu.regs.gpr[3] + 4), 0u) << "the direction's y is cleared first";
      cpu.regs.fpr[1] = {0.75, 0.75};
    });
    c.f.set_f32(kJoint + 0x50, 10.0f);
    c.f.set_f32(kJoint + 0x60, 20.0f);
    c.f.set_f32(kJoint + 0x70, 30.0f);
  }
  // Four distinct values fill the rotation, so a store to a neighbour of the y component is
  // noticed.
  void rotation(f32 ry) {
    c.f.set_f32(kJoint + 0x1C, 0.125f);
    c.f.set_f32(kJoint + 0x20, ry);
    c.f.set_f32(kJoint + 0x24, 0.375f);
    c.f.set_f32(kJoint + 0x28, 0.875f);
  }
};

TEST(CastleWindTurn, ZeroJointDoesNothing) {
  // The stubs are in place, so an empty call list shows that the routine returned before its first
  // call.
  Turn t;
  t.c.run(kTurn, {0});
  EXPECT_TRUE(t.c.f.calls().empty());
}

TEST(CastleWindTurn, TurnsTowardTheWindAndWraps) {
  struct Case {
    const char* what;
    u32 flags;
    f32 ry;
    f64 angle;
    f32 cross_y;
    bool setup, dirty;
  };
  // Flag 0x40 without 0x00800000 asks for the matrix to be set up first and also skips the dirty
  // marking at the end. 0x02000000 skips the marking alone, and 0x00800040 behaves like no flags
  // at all.
  const Case cases[] = {
      {"almost parallel", 0, 0.5f, 5e-6, 1.0f, false, true},
      {"almost parallel the other way", 0x40, 0.5f, -9e-6, 1.0f, true, false},
      {"cross up", 0, 0.5f, 0.5, 1.0f, false, true},
      {"cross down", 0x00800040, 0.5f, 0.5, -1.0f, false, true},
      {"cross flat", 0, 0.5f, -0.5, 0.0f, false, true},
      {"wraps above pi", 0x02000000, 3.1f, 0.7, 1.0f, false, false},
      {"wraps below -pi", 0, -3.1f, 0.7, -1.0f, false, true},
      {"already beyond pi", 0, 3.5f, 1e-7, 1.0f, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Turn t;
    Castle& c = t.c;
    t.rotation(k.ry);
    c.f.set_u32(Turn::kJoint + 0x14, k.flags);
    float_answers(c, kAngle, {k.angle});
    const f32 cross_y = k.cross_y;
    c.f.stub(kCross, [cross_y](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[5] + 4, bits(cross_y)); });
    c.run(kTurn, {Turn::kJoint});
    EXPECT_EQ(c.args(kSetupMtxSub, 3), k.setup ? std::vector<u32>{Turn::kJoint} : std::vector<u32>{});
    const auto sum = c.calls(kWindSum);
    ASSERT_EQ(sum.size(), 1u);
    EXPECT_EQ(sum[0].arg(3), Turn::kFrame + 56);
    EXPECT_EQ(sum[0].arg(4), Turn::kFrame + 44);
    EXPECT_EQ(c.args(kNormalize, 3), std::vector<u32>{Turn::kFrame + 44});
    // The facing is (cos ry, 0, -sin ry), computed from the rotation before the turn.
    EXPECT_EQ(f32_at(c.cpu, Turn::kFrame + 32), f32(std::cos(k.ry)));
    EXPECT_EQ(rt::read32(c.cpu, Turn::kFrame + 36), 0u);
    EXPECT_EQ(f32_at(c.cpu, Turn::kFrame + 40), -f32(std::sin(k.ry)));
    const auto angle = c.calls(kAngle);
    ASSERT_EQ(angle.size(), 1u);
    EXPECT_EQ(angle[0].arg(3), Turn::kFrame + 32);
    EXPECT_EQ(angle[0].arg(4), Turn::kFrame + 44);
    f32 ry = k.ry;
    if (std::fabs(k.angle) >= 9.999999747378752e-6) {
      const f32 s = f32(std::sin(f32(k.angle)));
      // The turn is the size of length times sine, without a sign. For the angle 0.5 it is 0.75 *
      // 2 * 0.4794, about 0.719. The grouping of the product matters for its rounding.
      const f32 turn = std::fabs(0.75f * (2.0f * s));
      const auto cross = c.calls(kCross);
      ASSERT_EQ(cross.size(), 1u);
      EXPECT_EQ(cross[0].arg(3), Turn::kFrame + 32);
      EXPECT_EQ(cross[0].arg(4), Turn::kFrame + 44);
      EXPECT_EQ(cross[0].arg(5), Turn::kFrame + 20);
      // The cross product's y gives the direction, and zero counts as not positive: the flat case
      // goes from 0.5 down to about -0.219.
      ry = k.cross_y > 0 ? ry + turn : ry - turn;
      // The sines are the fifth and seventh planted calls: one for the facing, one for the size of
      // the turn. An almost parallel case stops before the second.
      EXPECT_EQ(c.sites(kTurn, kSinf), (std::vector<u32>{4 * 5, 4 * 7}));
    } else {
      EXPECT_TRUE(c.calls(kCross).empty());
      EXPECT_EQ(c.calls(kSinf).size(), 1u);
    }
    // The comparison is done in double precision and the result rounded once at the end. 3.1
    // turned by 0.966 is 4.066 and wraps to about -2.217; 3.5 wraps to about -2.783 even though
    // its angle is too small to turn it.
    if (f64(ry) > 3.1415926292538643) {
      ry = f32(f64(ry) - 6.283185258507729);
    } else if (f64(ry) < -3.1415926292538643) {
      ry = f32(f64(ry) + 6.283185258507729);
    }
    EXPECT_EQ(f32_at(c.cpu, Turn::kJoint + 0x20), ry);
    EXPECT_EQ(f32_at(c.cpu, Turn::kJoint + 0x1C), 0.125f);
    EXPECT_EQ(f32_at(c.cpu, Turn::kJoint + 0x24), 0.375f);
    EXPECT_EQ(f32_at(c.cpu, Turn::kJoint + 0x28), 0.875f);
    EXPECT_EQ(c.args(kMtxDirtySub, 3), k.dirty ? std::vector<u32>{Turn::kJoint} : std::vector<u32>{});
    EXPECT_TRUE(c.calls(kAssert).empty());
    const auto clear = c.calls(kClearFlagsAll);
    ASSERT_EQ(clear.size(), 1u);
    EXPECT_EQ(clear[0].arg(3), Turn::kJoint);
    EXPECT_EQ(clear[0].arg(4), 0x20000u);
    // Clearing the flag comes after the dirty marking, so it is the last thing done to the joint.
    EXPECT_EQ(c.targets().back(), kClearFlagsAll);
  }
}

TEST(CastleFighterArea, BelowTheSurfaceAndCrossing) {
  struct Case {
    const char* what;
    f32 y, prev_y, dy;
    u32 result;
    bool effect;
    f32 push;
  };
  // Stage scale 0.5: the surface is at 7.0.
  const Case cases[] = {
      {"above", 8.0f, 8.0f, -1.0f, 0, false, 0},
      {"at the surface", 7.0f, 9.0f, -1.0f, 0, false, 0},
      {"below, was below", 6.0f, 6.5f, -0.25f, 1, false, 0},
      {"below, falling fast", 6.0f, 7.0f, -0.5001f, 1, false, 0.1f},
      {"crossing", 6.0f, 7.5f, -1.5f, 1, true, 0.1f},
      {"crossing slowly", 6.0f, 7.25f, -0.5f, 1, true, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Castle c;
    c.plant(kArea, {kScale, kGetPos, kGetPrevPos, kFtValue, kEffect, kGetPosDelta});
    c.answer_float(kScale, 0.5);
    // The effect is replaced by an empty stub, so this test sees its arguments but not its work;
    // the generator has a test of its own.
    c.f.stub(kEffect);
    float_answers(c, kFtValue, {3.0});
    const f32 y = k.y, prev_y = k.prev_y, dy = k.dy;
    // All three components are written because the whole position is handed on to the effect,
    // while the previous position and the movement matter for y alone.
    c.f.stub(kGetPos, [y](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], bits(1.5f));
      rt::write32(cpu, cpu.regs.gpr[4] + 4, bits(y));
      rt::write32(cpu, cpu.regs.gpr[4] + 8, bits(-2.5f));
    });
    c.f.stub(kGetPrevPos, [prev_y](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4] + 4, bits(prev_y)); });
    c.f.stub(kGetPosDelta, [dy](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4] + 4, bits(dy)); });
    constexpr u32 kVec = 0x807C0000, kFighter = 0x807B0000;
    for (u32 n = 0; n < 3; ++n) c.f.set_f32(kVec + 4 * n, 77.0f);
    // The 72-byte frame holds the movement at 12, the previous position at 24 and the current one
    // at 36.
    const u32 frame = testing::kStackTop - 72;
    const auto log = c.run(kArea, {kG, kFighter, kVec});
    EXPECT_EQ(c.cpu.regs.gpr[3], k.result);
    EXPECT_EQ(c.calls(kGetPos)[0].arg(3), kFighter);
    EXPECT_EQ(c.calls(kGetPos)[0].arg(4), frame + 36);
    EXPECT_EQ(c.calls(kGetPrevPos)[0].arg(3), kFighter);
    EXPECT_EQ(c.calls(kGetPrevPos)[0].arg(4), frame + 24);
    // Above or at the surface the routine returns 0 early: the caller's vector keeps its 77.0
    // values and the movement is never asked for.
    if (!k.result) {
      for (u32 n = 0; n < 3; ++n) EXPECT_EQ(f32_at(c.cpu, kVec + 4 * n), 77.0f);
      EXPECT_TRUE(c.calls(kGetPosDelta).empty());
      EXPECT_TRUE(c.calls(kEffect).empty());
      continue;
    }
    const auto effect = c.calls(kEffect);
    ASSERT_EQ(effect.size(), k.effect ? 1u : 0u);
    if (k.effect) {
      EXPECT_EQ(c.args(kFtValue, 3), std::vector<u32>{kFighter});
      EXPECT_EQ(effect[0].arg(3), frame + 36);
      // The fighter's value divided by 10 becomes the effect's factor, rounded to a single: 3.0
      // gives 0.3f.
      EXPECT_EQ(effect[0].farg(1), f64(3.0f / 10.0f));
      // The local position's y is replaced by the surface height before the effect is called, so
      // the effect appears at 7.0 and not at the fighter's 6.0; x is kept.
      EXPECT_EQ(f32_at(c.cpu, frame + 40), 7.0f) << "the crossing point";
      EXPECT_EQ(f32_at(c.cpu, frame + 36), 1.5f);
    }
    EXPECT_EQ(c.calls(kGetPosDelta)[0].arg(3), kFighter);
    EXPECT_EQ(c.calls(kGetPosDelta)[0].arg(4), frame + 12);
    EXPECT_EQ(f32_at(c.cpu, kVec), 0.0f);
    EXPECT_EQ(f32_at(c.cpu, kVec + 4), k.push);
    EXPECT_EQ(f32_at(c.cpu, kVec + 8), 0.0f);
    const auto vec = Castle::stores_in(log, kVec, kVec + 12);
    ASSERT_EQ(vec.size(), 3u);
    // The two paths store the vector in opposite orders: x, y, z with a push and z, y, x without
    // one.
    EXPECT_EQ(vec[0].substr(0, 8), k.push != 0 ? "807C0000" : "807C0008");
    EXPECT_EQ(vec[2].substr(0, 8), k.push != 0 ? "807C0008" : "807C0000");
  }
}

TEST(CastleFighterArea, EffectScalesTheGenerator) {
  // The second pass has no generator; the scale vector must then keep its values, since there is
  // no transform to follow.
  for (const u32 generator : {0x807A0000u, 0u}) {
    Castle c;
    c.plant(kEffect, {kParticles});
    c.answer(kParticles, generator);
    c.f.set_u32(0x807A0054, 0x807A1000);
    c.f.set_f32(0x807A1024, 2.0f);
    c.f.set_f32(0x807A1028, -3.0f);
    c.f.set_f32(0x807A102C, 0.1f);
    c.cpu.regs.fpr[1] = {f32(0.3), f32(0.3)};
    c.run(kEffect, {0x807C0000});
    const auto p = c.calls(kParticles);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].arg(3), 30000u);
    EXPECT_EQ(p[0].arg(4), 30u);
    EXPECT_EQ(p[0].arg(5), 0x807C0000u);
    const bool g = generator != 0;
    // All three components are multiplied by the factor: 2.0 becomes 0.6, -3.0 becomes -0.9 and
    // 0.1 becomes 0.03.
    EXPECT_EQ(f32_at(c.cpu, 0x807A1024), g ? f32(2.0f * 0.3f) : 2.0f);
    EXPECT_EQ(f32_at(c.cpu, 0x807A1028), g ? f32(-3.0f * 0.3f) : -3.0f);
    EXPECT_EQ(f32_at(c.cpu, 0x807A102C), g ? f32(0.1f * 0.3f) : 0.1f);
  }
}

TEST(CastlePositionTest, CornerAndJointHeight) {
  struct Case {
    const char* what;
    f32 x, y, joint_y;
    u32 result;
    bool asks_joint;
  };
  // Stage scale 0.5: the corner is at x 96, y 68.5.
  const Case cases[] = {{"right of and below the corner", 96.5f, 68.0f, 0, 0, false},
                        {"exactly at x", 96.0f, 10.0f, 10.5f, 1, true},
                        {"exactly at y", 100.0f, 68.5f, 70.0f, 0, true},
                        {"left, above the joint", 50.0f, 10.0f, 10.75f, 1, true},
                        {"left, one below", 50.0f, 10.0f, 11.0f, 0, true}};
  // Beyond the corner in x and under it in y the answer is 0 at once. Elsewhere the answer is 1
  // while the joint is less than one unit above the position: 10.75 over 10.0 passes and 11.0 does
  // not. Both corner comparisons are strict, so equality falls through to the joint.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Castle c;
    c.plant(kPosTest, {kScale, kScale, kWorldPos});
    c.answer_float(kScale, 0.5);
    const f32 jy = k.joint_y;
    c.f.stub(kWorldPos, [jy](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[5] + 4, bits(jy)); });
    constexpr u32 kPos = 0x807C0000, kJoint = 0x80736000;
    c.f.set_f32(kPos, k.x);
    c.f.set_f32(kPos + 4, k.y);
    c.run(kPosTest, {kPos, 0x1234, kJoint});
    EXPECT_EQ(c.cpu.regs.gpr[3], k.result);
    // The scale is asked for twice even when x alone rules the corner out, so both limits are
    // worked out before the comparison.
    EXPECT_EQ(c.calls(kScale).size(), 2u);
    ASSERT_EQ(c.calls(kWorldPos).size(), k.asks_joint ? 1u : 0u);
    if (k.asks_joint) {
      EXPECT_EQ(c.calls(kWorldPos)[0].arg(3), kJoint);
      EXPECT_EQ(c.calls(kWorldPos)[0].arg(4), 0u);
      // The joint's position goes to a local vector at offset 12 of a 56-byte frame.
      EXPECT_EQ(c.calls(kWorldPos)[0].arg(5), testing::kStackTop - 56 + 12);
    }
  }
}

TEST(CastleCameraValue, FiftyTimesTheScale) {
  for (const auto& [scale, value] :
       std::vector<std::pair<f64, f64>>{{1.0, 50.0}, {0.5, 25.0}, {3.0, 150.0}, {-0.25, -12.5}}) {
    Castle c;
    c.plant(kCamValue, {kScale});
    c.answer_float(kScale, scale);
    c.run(kCamValue);
    // The factor is 50 with no clamp: a scale of 3.0 gives 150.0 and -0.25 gives -12.5.
    EXPECT_EQ(c.cpu.regs.fpr[1].ps0, f64(f32(value))) << scale;
  }
}

}  // namespace
}  // namespace korv::game::castle_test
