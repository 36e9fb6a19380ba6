// The pulled victim and the joint binding in lockstep against guest code
// written from their steps, in both floating-point modes: the breakout time
// alone and inline in the capture entry, the pulls and the snap-and-test
// over the victim's situations and a lift limit met exactly, the pulled
// states' switches with the joint bound and free, the bind, the refresh step
// and the placement at the grip joint.
#include <fmt/format.h>

#include "ft_held_bench.h"

namespace korv::game::held_bench {
namespace {

constexpr u32 ftCo_800DA824 = 0x800DA824, fn_800DA8E4 = 0x800DA8E4, fn_800DAA40 = 0x800DAA40;
constexpr u32 fn_800DAADC = 0x800DAADC, fn_800DAC78 = 0x800DAC78, fn_800DAD18 = 0x800DAD18;
constexpr u32 kPulledHiPhys = 0x800DADE8, kPulledHiColl = 0x800DAE94, fn_800DAECC = 0x800DAECC,
              fn_800DAEEC = 0x800DAEEC;
constexpr u32 kPulledLwPhys = 0x800DB00C, kPulledLwColl = 0x800DB1F8, fn_800DB230 = 0x800DB230;
constexpr u32 ftCo_800DB368 = 0x800DB368, ftCo_800DB464 = 0x800DB464, ftCo_800DB500 = 0x800DB500;
constexpr u32 kGripJoint = kVictimJoints + 0x300;  // part 2 at bone index 3

using HeldPullLockstep = HeldBench;

TEST_P(HeldPullLockstep, BreakoutTimeAloneAndInlineInTheCaptureEntry) {
  struct Case {
    i32 player, handicap;
    f32 damage;
  };
  const Case cases[] = {
      {0, 9, 37.3f},     {3, 0, 0.0f},
      {-1, 200, 999.9f}, {0x7FFFFFFF, -5, -3.25f},
      {1, 1, kNaN},      {-0x7FFFFFFF - 1, 0x7FFFFFFF, 1.0e-40f},
  };
  for (const Case& k : cases) {
    for (const u32 id : {223u, 226u}) {
      const std::string what = fmt::format("player {} handicap {} damage {} id {}", k.player, k.handicap, k.damage, id);
      set_answer(player_answer, u32(k.player));
      set_answer(handicap_answer, u32(k.handicap));
      set(0x1830, k.damage);
      rt::write8(cpu(), kVictim + 0x221B, 0xFF);
      set(0x2340, 5.0f);
      set_word(0x2348, 7);
      check(what, ftCo_800DA824, {kVictim});
      const u32 alone = bits(f32(cpu().regs.fpr[1].ps0));
      check(what, fn_800DA8E4, {kVictimGObj, kGrabberGObj, id});
      EXPECT_EQ(word(0x1A4C), alone) << what;
      EXPECT_EQ(byte(0x221B), 0xFA) << what;
      EXPECT_EQ(field(0x2C), 1.0f) << what;  // the grabber faces -1.0
      EXPECT_EQ(word(0x2340), 0u) << what;
      EXPECT_EQ(word(0x2348), 0u) << what;
    }
  }
}

TEST_P(HeldPullLockstep, PullsAndSnapOverSituationsAndTheLiftLimit) {
  // The lift limit is fmuls(0.85, 1.1); a grip point at y 0.0 under a hold
  // point at exactly that height meets it.
  const f32 limit = 0.85f * 1.1f;
  struct Case {
    const char* what;
    f32 hold_y, grip_y;
    bool lifts;
  };
  const Case cases[] = {
      {"far above", 20.7f, 17.300001f, true},
      {"exactly the limit", limit, 0.0f, false},
      {"just above", std::nextafter(limit, 2.0f), 0.0f, true},
      {"below", 0.1f, 0.3f, false},
      {"NaN hold", kNaN, 0.0f, false},
      {"NaN grip", 1.0f, kNaN, false},
  };
  for (const Case& k : cases) {
    for (const u32 airborne : {0u, 1u, 2u, 0x80000000u}) {
      for (const bool bound : {false, true}) {
        const std::string what = fmt::format("{}, airborne {:#x}, bound {}", k.what, airborne, bound);
        place_joint(kHoldJoint, 14.100001f, k.hold_y, -0.3f);
        place_joint(kGripJoint, 11.9f, k.grip_y, 0.9f);
        set_bits(0x2226, 0x20, bound);
        const auto fresh = [&] {
          set_word(0xE0, airborne);
          for (u32 i = 0; i < 3; ++i) set(0xB0 + 4 * i, 10.1f + 7.7f * f32(i));
        };
        fresh();
        check(what, fn_800DAC78, {kVictimGObj, kAnswers + 0x200});
        check(what, fn_800DAA40, {kVictimGObj, kGrabberGObj});
        fresh();
        EXPECT_EQ(check(what, fn_800DAD18, {kVictimGObj}), k.lifts ? 1u : 0u) << what;
        fresh();
        check(what, kPulledHiPhys, {kVictimGObj});
        fresh();
        check(what, kPulledLwPhys, {kVictimGObj});
        fresh();
        check(what, fn_800DAECC, {kVictimGObj});
        fresh();
        check(what, fn_800DAEEC, {kVictimGObj});  // the landing itself: its two point look-ups
        fresh();
        check(what, fn_800DB230, {kVictimGObj});
        fresh();
        check(what, fn_800DAADC, {kVictimGObj, kGrabberGObj});
        check(what, kPulledHiColl, {kVictimGObj});
        check(what, kPulledLwColl, {kVictimGObj});
      }
    }
  }
}

// The pulls after a state change read the situation again.
TEST_P(HeldPullLockstep, SituationReadAfterTheStateChange) {
  for (const u32 before : {0u, 1u}) {
    for (const u32 after : {1u, 2u}) {
      const std::string what = fmt::format("airborne {} then {}", before, after - 1);
      set_answer(situation_answer, after);
      for (const u32 fn : {fn_800DAADC, fn_800DAECC, fn_800DB230}) {
        set_word(0xE0, before);
        check(what, fn, {kVictimGObj, kGrabberGObj});
      }
    }
  }
}

TEST_P(HeldPullLockstep, RootTranslateStepOverTheJointFlags) {
  // Dirty unless 0x02000000, or 0x40 without 0x00800000.
  for (const u32 flags : {0u, 0x02000000u, 0x40u, 0x00800040u, 0x02800040u, 0x00800000u, 0xFFFFFFBFu}) {
    const std::string what = fmt::format("flags {:#x}", flags);
    rt::write32(cpu(), kVictimRoot + 0x14, flags);
    set_word(0xE0, 0);
    check(what, fn_800DB230, {kVictimGObj});
    check(what, fn_800DAADC, {kVictimGObj, kGrabberGObj});
  }
}

TEST_P(HeldPullLockstep, BindRefreshAndPlacementAtTheGripJoint) {
  const f32 translation[] = {1.25f, -2.5f, 3.75f};
  for (u32 i = 0; i < 3; ++i) rt::write32(cpu(), kGripJoint + 0x38 + 4 * i, bits(translation[i]));
  for (const bool bound : {false, true}) {
    const std::string what = fmt::format("bound {}", bound);
    set_bits(0x2226, 0x20, bound);
    set(0x2174, 9.0f);
    check(what, ftCo_800DB368, {kGrabber, kVictim});
    EXPECT_EQ(byte(0x2226) & 0x20, 0x20) << what;
    EXPECT_EQ(field(0x2174), bound ? 9.0f : 1.25f) << what;
    for (const u32 constrained : {0u, 1u}) {
      set_answer(constraint_answer, constrained);
      set(0x2174, 7.0f);
      check(what, ftCo_800DB500, {kVictimGObj});
    }
    set_bits(0x2226, 0x20, false);
    check(what, ftCo_800DB500, {kVictimGObj});
  }
  // A facing off +-1.0 shows an unfused product.
  for (const f32 facing : {1.0f, -1.0f, 0.3000001f, kNaN}) {
    for (const f32 offset_z : {-0.70000005f, 0.0f, 1.1f, kNaN}) {
      const std::string what = fmt::format("facing {} offset z {}", facing, offset_z);
      set(0x2C, facing);
      set(0x1A78, offset_z);
      set(0x1A74, offset_z * 3.0f);
      check(what, ftCo_800DB464, {kVictimGObj});
      EXPECT_EQ(word(0xB8), 0u) << what;
      // A joint point that cancels the rounded products leaves only what
      // the fused operations keep of them.
      const f32 k = offset_z * 1.1f;
      place_joint(kGripJoint, -(facing * k), -(offset_z * 3.0f * 1.1f), 0.9f);
      check(what, ftCo_800DB464, {kVictimGObj});
      place_joint(kGripJoint, 11.9f, 17.300001f, 0.9f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, HeldPullLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::held_bench
