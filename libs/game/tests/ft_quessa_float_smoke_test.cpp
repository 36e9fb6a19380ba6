// Quessa's float and float fall on the port fixture: the input test, the
// two start tests, the entry with its effect, the float's countdown, input
// and physics, and the float fall's choice of direction and its callbacks.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_quessa_float_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The functions under test, by guest address, as run() takes them. The entry and the choice of
// direction are also planted as callees when their callers are tested, so those tests end at the
// recorded call.
constexpr u32 kContinue = 0x8011BA20, kDownStart = 0x8011BA54, kTopStart = 0x8011BAD8, kEnterFloat = 0x8011BB6C;
constexpr u32 kAnim = 0x8011BC38, kIasa = 0x8011BC8C, kPhys = 0x8011BD18, kColl = 0x8011BD3C;
constexpr u32 kFloatDir = 0x8011BD6C, kFallAnim = 0x8011BDF0, kFallIasa = 0x8011BE2C, kFallPhys = 0x8011BE30;
constexpr u32 kFallColl = 0x8011BE50;

// Callees, counted by address. kFloorTest and kLanding are only compared as arguments handed to
// kAirColl, so no test plants them.
constexpr u32 kBoneIndex = 0x8007500C, kEffect = 0x800676F0, kSpecialAir = 0x8009665C, kFloatAttack = 0x8011BE80;
constexpr u32 kDrift = 0x8007D268, kAirColl = 0x800831CC, kFloorTest = 0x80096CC8, kLanding = 0x80082B1C;
constexpr u32 kFramesLeft = 0x8006F238, kFallAerial = 0x800CCDA8, kJumpPhys = 0x800CC6C8;

constexpr u32 kAttrs = 0x80630000, kParts = 0x80640000, kJoint = 0x80650000;

struct QuessaFloat : ft_state_test::FighterStateFixture {
  QuessaFloat() {
    f.register_unit("vantor/ft/kinds/ftQuessa/ftquessafloat");
    f.register_unit("vantor/ft/kinds/ftQuessa/ftquessafloatfall");
    f.set_u32(kFighter + 0x4, 9);
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    // Part records are 16 bytes apart, so part 3 keeps its joint at kParts + 48; the entry test
    // has the bone lookup answer 3 to reach it.
    f.set_u32(kParts + 16 * 3, kJoint);
    // The first two are start-frame bases and the third is taken off either one: 40 - 12.5 = 27.5
    // forward, 50 - 12.5 = 37.5 backward.
    f.set_f32(kAttrs + 0x0, 40.0f);
    f.set_f32(kAttrs + 0x4, 50.0f);
    f.set_f32(kAttrs + 0x8, 12.5f);
    f.set_f32(kAttrs + 0xC, 90.0f);
    // Thresholds in the common block: 0.625 for the stick up, 0.375 for back, 0.5 for down.
    common(0x70, 0.625f);
    common(0x78, 0.375f);
    common(0x88, 0.5f);
    f.set_u32(kFighter + 0x222C, 1);
  }
  // gtest leaves TestBody pure virtual; the empty body lets a test build a second QuessaFloat as a
  // plain local object.
  void TestBody() override {}
  void stick(f32 x, f32 y, u32 buttons) {
    set_field(0x620, x);
    set_field(0x624, y);
    f.set_u32(kFighter + 0x65C, buttons);
  }
};

TEST_F(QuessaFloat, InputTestHoldsForTheStickUpOrXOrY) {
  // 0.625 equals the threshold and holds by itself; 0.5 is below it, so the button bits decide,
  // and 0x100 is neither X nor Y.
  for (const auto& [y, buttons, held] : {std::tuple{0.625f, 0u, 1u}, std::tuple{0.5f, 0x400u, 1u},
                                         std::tuple{0.5f, 0x800u, 1u}, std::tuple{0.5f, 0x100u, 0u}}) {
    stick(0.0f, y, buttons);
    run(kContinue, kFighter);
    EXPECT_EQ(f.cpu().regs.gpr[3], held) << y << " " << buttons;
  }
}

TEST_F(QuessaFloat, StartTestsNeedTheKindTheReadinessAndTheirInput) {
  QuessaFloat t;
  t.plant(kDownStart, {kEnterFloat});
  t.plant(kTopStart, {kEnterFloat});
  t.stick(0.0f, -0.5f, 0x400);
  t.run(kDownStart);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 1u);
  // The second argument 1 asks the entry to restart the float time.
  EXPECT_EQ(t.f.calls_to(kEnterFloat).at(0).arg(4), 1u);
  t.stick(0.0f, -0.5f, 0);
  t.run(kDownStart);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
  // No vertical speed counts as the top of the jump, while 0.25 is still rising and is refused
  // below.
  t.set_field(0x84, 0.0f);
  t.stick(0.0f, 0.0f, 0x800);
  t.run(kTopStart);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 1u);
  t.set_field(0x84, 0.25f);
  t.run(kTopStart);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
  // 0x89 contains the bits of 9 and one more, so the kind has to be compared as a whole.
  t.f.set_u32(kFighter + 0x4, 0x89);
  t.set_field(0x84, 0.0f);
  t.run(kTopStart);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
  // One call from each start test; the three refusals added none.
  EXPECT_EQ(t.f.calls_to(kEnterFloat).size(), 2u);
}

TEST_F(QuessaFloat, EntryHoversWithTheEffectAndRestartsTheTimeOnlyWhenAsked) {
  plant(kEnterFloat, {kChangeMotionState, kBoneIndex, kEffect});
  answer(kBoneIndex, 3);
  set_field(0x84, -2.0f);
  set_field(0x2230, 4.0f);
  // r4 is the second argument: with 0 the time stays at 4, and the second run with 1 sets it to
  // the attribute's 90.
  f.cpu().regs.gpr[4] = 0;
  run(kEnterFloat);
  EXPECT_EQ(field(0x2230), 4.0f);
  f.cpu().regs.gpr[4] = 1;
  run(kEnterFloat);
  EXPECT_EQ(field(0x2230), 90.0f);
  EXPECT_EQ(state_changes().at(0).state, 341u);
  EXPECT_EQ(word(0x222C), 0u);
  EXPECT_EQ(field(0x84), 0.0f);
  EXPECT_EQ(byte(0x2219) & 0x80, 0x80);
  EXPECT_EQ(f.calls_to(kBoneIndex)[0].arg(4), 1u);
  const auto effect = f.calls_to(kEffect)[0];
  EXPECT_EQ(effect.arg(3), kGObj);
  EXPECT_EQ(effect.arg(4), kFighter + 0x60C);
  EXPECT_EQ(effect.arg(5), 0u);
  EXPECT_EQ(effect.arg(6), 1236u);
  EXPECT_EQ(effect.arg(7), kJoint);
}

TEST_F(QuessaFloat, FloatStateCountsDownAndEndsOnReleaseOrAtZero) {
  plant(kAnim, {kFloatDir});
  plant(kIasa, {kSpecialAir, kFloatAttack, kFloatDir});
  plant(kPhys, {kDrift});
  plant(kColl, {kAirColl});
  // 1.5 goes to 0.5 without a call, then to -0.5, which ends the float. The call count runs on
  // through the whole test.
  set_field(0x2230, 1.5f);
  run(kAnim);
  EXPECT_EQ(field(0x2230), 0.5f);
  EXPECT_TRUE(f.calls_to(kFloatDir).empty());
  run(kAnim);
  EXPECT_EQ(field(0x2230), -0.5f);
  EXPECT_EQ(f.calls_to(kFloatDir).size(), 1u);
  stick(0.0f, 0.0f, 0x400);
  run(kIasa);
  EXPECT_EQ(f.calls_to(kFloatDir).size(), 1u);
  stick(0.0f, 0.0f, 0);
  run(kIasa);
  EXPECT_EQ(f.calls_to(kFloatDir).size(), 2u);
  // The buttons are still released, so only an attack that acts first can keep the count at 2.
  answer(kFloatAttack, 1);
  run(kIasa);
  EXPECT_EQ(f.calls_to(kFloatDir).size(), 2u);
  run(kPhys);
  EXPECT_EQ(f.calls_to(kDrift)[0].arg(3), kFighter);
  run(kColl);
  const auto coll = f.calls_to(kAirColl)[0];
  EXPECT_EQ(coll.arg(4), kFloorTest);
  EXPECT_EQ(coll.arg(5), kLanding);
}

TEST_F(QuessaFloat, FloatFallGoesBackwardOnlyWithTheStickBack) {
  // The stick times the facing is held against -0.375: 0.5 with facing -1 gives -0.5 and falls
  // backward.
  plant(kFloatDir, {kChangeMotionState});
  for (const auto& [x, facing, state, start] :
       {std::tuple{0.0f, 1.0f, 342u, 27.5}, std::tuple{-0.375f, 1.0f, 343u, 37.5},
        std::tuple{0.5f, -1.0f, 343u, 37.5}}) {
    stick(x, 0.0f, 0);
    set_field(0x2C, facing);
    run(kFloatDir);
    // The rows share one bench, so the newest change is the one to read.
    const auto change = state_changes().back();
    EXPECT_EQ(change.state, state) << x;
    EXPECT_EQ(change.flags, 2u);
    EXPECT_EQ(change.frame, start);
    EXPECT_EQ(change.rate, 1.0);
  }
}

TEST_F(QuessaFloat, FloatFallCallbacks) {
  plant(kFallAnim, {kFramesLeft, kFallAerial});
  plant(kFallPhys, {kJumpPhys});
  plant(kFallColl, {kAirColl});
  run(kFallAnim);
  run(kFallIasa);
  run(kFallPhys);
  run(kFallColl);
  // The interrupt callback ran as well, yet the order has no call from it.
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, kFallAerial, kJumpPhys, kAirColl}));
  EXPECT_EQ(f.calls_to(kAirColl)[0].arg(5), kLanding);
}

}  // namespace
}  // namespace korv::game::ft_quessa_float_smoke
