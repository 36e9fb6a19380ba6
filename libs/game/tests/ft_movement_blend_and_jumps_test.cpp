// The lean blend weight applied to the animation (its zero and one branches
// and the rounding of its two weights), the multi-jump states' animation
// and physics callbacks, and the standing wait's keep-lying branch.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "fighter_state_fixture.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::ft_movement_blend_and_jumps_test {
namespace {

using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Runs the guest functions for the blend weight, the multi-jump callbacks and the wait animation
// against a simulated fighter, and checks which callees they reach and with what arguments. Each
// case sets its inputs, clears the call log, runs one function and reads the log. The expected
// floats are worked out with the same rounding to single as the guest's.
constexpr u32 kBlendWeight = 0x800CC988, kAnimAll = 0x80370928, kFull = 0x8006FF74, kBlend = 0x8006FE9C;
constexpr u32 kJumpAnim = 0x800D7590, kJumpPhys = 0x800D7634, kTurnStep = 0x800CB6EC, kFramesLeft = 0x8006F238;
constexpr u32 kFall = 0x800CC730, kFallAerial = 0x800CCDA8, kDrift = 0x80084E1C;
constexpr u32 kWaitAnim = 0x8008A494, kDownSpot = 0x800C8B74, kIdle = 0x8008A7A8;
constexpr u32 kRoot = 0x80A30000, kBlock = 0x80A60000, kKindData = 0x80A70000;

class BlendAndJumps : public ft_state_test::FighterStateFixture {
 protected:
  // During a call the stack pointer lies below the caller's by the size of the function's frame,
  // and after the run register 1 is back at the caller's value. The check covers the calls in the
  // log at that moment, so it passes without calls.
  void expect_frame(u32 size) {
    for (const auto& c : f.calls()) EXPECT_EQ(c.sp, f.cpu().regs.gpr[1] - size);
  }
};

// A weight of 0 does nothing, exactly 1 takes the full path, and anything else blends with the
// weight and 1 minus the weight.
TEST_F(BlendAndJumps, BlendWeightSkipsZeroAndRoundsBothWeights) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Fall");
  plant(kBlendWeight, {kAnimAll, kFull, kBlend});
  f.set_u32(kFighter + 0x8AC, kRoot);
  const f64 kNaN = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    const char* name;
    f64 w;
    std::vector<u32> calls;
    f64 first, second;  // the blend's weights
  };
  const Case cases[] = {
      {"zero", 0.0, {}, 0, 0},
      {"negative zero", -0.0, {}, 0, 0},
      {"one", 1.0, {kAnimAll, kFull}, 0, 0},
      {"a single", 0.3125, {kAnimAll, kBlend}, 0.3125, 0.6875},
      // Not a single: the difference is taken from the unrounded weight.
      {"between singles", 0.5 + std::ldexp(1.0, -26) + std::ldexp(1.0, -40), {kAnimAll, kBlend}, 0.5,
       0.5 - std::ldexp(1.0, -25)},
      {"just above one", 1.0 + std::ldexp(1.0, -40), {kAnimAll, kBlend}, 1.0, -std::ldexp(1.0, -40)},
      {"below the singles", std::ldexp(1.0, -200), {kAnimAll, kBlend}, ppc::frsp(std::ldexp(1.0, -200)), 1.0},
      {"NaN", kNaN, {kAnimAll, kBlend}, kNaN, kNaN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.clear_calls();
    f.cpu().regs.fpr[1] = {c.w, c.w};
    run(kBlendWeight);
    expect_frame(40);
    EXPECT_EQ(order(), c.calls);
    if (c.calls.empty()) continue;
    EXPECT_EQ(f.calls_to(kAnimAll).back().arg(3), kRoot);
    const auto last = f.calls().back();
    EXPECT_EQ(last.arg(3), kFighter);
    EXPECT_EQ(last.arg(4), 1u);
    if (last.target != kBlend) continue;
    if (std::isnan(c.first)) {
      EXPECT_TRUE(std::isnan(last.farg(1)));
      EXPECT_TRUE(std::isnan(last.farg(2)));
    } else {
      // Bits are compared so that the sign of a zero and the last digit count too.
      EXPECT_EQ(std::bit_cast<u64>(last.farg(1)), std::bit_cast<u64>(c.first));
      EXPECT_EQ(std::bit_cast<u64>(last.farg(2)), std::bit_cast<u64>(c.second));
    }
  }
}

// The turn step runs first, whether or not frames are left. Once they are used up, used < maximum
// chooses the fall that still has jumps and anything else the other one.
TEST_F(BlendAndJumps, MultiJumpAnimationTurnsThenFallsByJumpsLeft) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_JumpAerialF1");
  plant(kJumpAnim, {kTurnStep, kFramesLeft, kFall, kFallAerial});
  f.set_u32(kFighter + 0x2D0, kBlock);
  f.set_u32(kBlock, 7);
  struct Case {
    u32 frames_left;
    u8 used;
    u32 most;
    std::vector<u32> calls;
  };
  // 200 used against 100 shows that the count is read as an unsigned byte: as signed it would be
  // -56 and below the maximum. 0xFFFFFFFF is -1, which 1 is not below.
  const Case cases[] = {
      {1, 1, 3, {kTurnStep, kFramesLeft}},
      {0, 1, 3, {kTurnStep, kFramesLeft, kFall}},
      {0, 2, 3, {kTurnStep, kFramesLeft, kFall}},
      {0, 3, 3, {kTurnStep, kFramesLeft, kFallAerial}},
      {0, 200, 100, {kTurnStep, kFramesLeft, kFallAerial}},
      {0, 0, 1, {kTurnStep, kFramesLeft, kFall}},
      {0, 1, 0xFFFFFFFF, {kTurnStep, kFramesLeft, kFallAerial}},  // the maximum is signed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.frames_left << " " << int(c.used) << " " << c.most);
    answer(kFramesLeft, c.frames_left);
    f.set_u8(kFighter + 0x1968, c.used);
    f.set_u32(kFighter + 0x168, c.most);
    f.clear_calls();
    run(kJumpAnim);
    expect_frame(40);
    EXPECT_EQ(order(), c.calls);
    const auto turn = f.calls_to(kTurnStep).back();
    EXPECT_EQ(turn.arg(3), kFighter);
    EXPECT_EQ(turn.arg(4), 7u);
    EXPECT_EQ(f.calls_to(kFramesLeft).back().arg(3), kGObj);
    if (c.calls.size() == 3) {
      EXPECT_EQ(f.calls().back().arg(3), kGObj);
    }
  }
}

TEST_F(BlendAndJumps, MultiJumpPhysicsScalesTheDrift) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_JumpAerialF1");
  plant(kJumpPhys, {kDrift});
  f.set_u32(kFighter + 0x2D0, kBlock);
  common(0x258, 0.2875f);
  struct Case {
    f32 accel, accel_factor, top, top_factor;
  };
  // The last case leaves the range of singles on both sides: 3e39 is too large and becomes
  // infinity, and 1e-50 is too small and becomes 0. The negative factor is passed on without a
  // limit.
  for (const Case c : {Case{0.037f, 1.3f, 0.83f, 0.77f}, Case{0.06f, 0.0f, 1.1f, -0.5f},
                       Case{3e38f, 10.0f, 1e-30f, 1e-20f}}) {
    SCOPED_TRACE(::testing::Message() << c.accel << " " << c.top);
    set_field(0x174, c.accel);
    set_field(0x17C, c.top);
    f.set_f32(kBlock + 0xC, c.accel_factor);
    f.set_f32(kBlock + 0x10, c.top_factor);
    f.clear_calls();
    run(kJumpPhys);
    expect_frame(8);
    const auto drift = f.calls_to(kDrift).back();
    EXPECT_EQ(drift.arg(3), kGObj);
    EXPECT_EQ(drift.farg(1), f64(0.2875f));
    // The double product is exact and is rounded once, as in a single-precision multiply.
    EXPECT_EQ(drift.farg(2), ppc::frsp(f64(c.accel) * f64(c.accel_factor)));
    EXPECT_EQ(drift.farg(3), ppc::frsp(f64(c.top) * f64(c.top_factor)));
  }
}

// Only bit 0x20 of the byte at +0x2224 counts: 0xDF has all the others and still goes to the idle
// choice. That call also gets the word at +0x24 of the kind's data as its second argument.
TEST_F(BlendAndJumps, WaitAnimationLiesDownOnlyWithTheKeepLyingBit) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Wait");
  plant(kWaitAnim, {kDownSpot, kIdle});
  f.set_u32(kFighter + 0x10C, kKindData);
  f.set_u32(kKindData + 0x24, 0x80A71234);
  struct Case {
    u8 flags;
    bool lies;
  };
  for (const Case c : {Case{0x20, true}, Case{0xFF, true}, Case{0xDF, false}, Case{0x00, false}}) {
    SCOPED_TRACE(int(c.flags));
    f.set_u8(kFighter + 0x2224, c.flags);
    f.clear_calls();
    run(kWaitAnim);
    EXPECT_EQ(order(), std::vector<u32>{c.lies ? kDownSpot : kIdle});
    const auto call = f.calls().back();
    EXPECT_EQ(call.arg(3), kGObj);
    if (!c.lies) {
      EXPECT_EQ(call.arg(4), 0x80A71234u);
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_movement_blend_and_jumps_test
