// The hovering creature that fires a volley and its projectile on the port
// fixture: the set-up's draws and stores, the hover's approach and turn, the
// volley with its recoil, the appearance and the projectile's life.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_neddik_creature_smoke_test {
namespace item_neddik_creature_smoke_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

// Guest addresses of the routines under test, which run() starts with the item's object. The names
// from kShotSpawned on belong to the projectile; the digit in names such as kAnim0 and kAnim1 is
// the state the routine serves.
constexpr u32 kSpawned = 0x802D42C4, kEmpty = 0x802D43AC, kEvtUnk = 0x802D43B0, kTarget = 0x802D43EC;
constexpr u32 kHoverTime = 0x802D4494, kShots = 0x802D4510, kAnim0 = 0x802D4564, kPhys0 = 0x802D472C;
constexpr u32 kColl0 = 0x802D48A8, kApproach = 0x802D48B0, kEnter1 = 0x802D4990, kAnim1 = 0x802D49E8;
constexpr u32 kPhys1 = 0x802D4B14, kColl1 = 0x802D4B48, kHook = 0x802D4B50, kEnter2 = 0x802D4B54;
constexpr u32 kAnim2 = 0x802D4BB8, kPhys2 = 0x802D4BDC, kColl2 = 0x802D4C4C, kFire = 0x802D4C74;
constexpr u32 kShotSpawned = 0x802D4DE0, kShotHit = 0x802D4EF4, kShotBounce = 0x802D4F08;
constexpr u32 kShotReflect = 0x802D4F28, kShotAbsorbed = 0x802D4F48, kShotOther = 0x802D4F50;
constexpr u32 kShotEvtUnk = 0x802D4F58, kShotEnter = 0x802D4F78, kShotAnim = 0x802D4FFC;
constexpr u32 kShotPhys = 0x802D5044, kShotColl = 0x802D5048;

// Guest addresses of the callees. They are stubbed, so a test can queue their results and read
// back the arguments they were given.
constexpr u32 kNormalize = 0x8000D2EC, kDiff = 0x8000D4F8, kSound = 0x800263E8, kEffect = 0x8005FDDC;
constexpr u32 kLowest = 0x80086198, kGetPos = 0x80086644, kCreate = 0x80268B18, kEnterState = 0x80268E5C;
constexpr u32 kItemSound = 0x8026AE84, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894, kMiddle = 0x8026BB88;
constexpr u32 kAnimRunning = 0x80272C6C, kStop = 0x80273454, kShow = 0x80274740, kSetLife = 0x80275158;
constexpr u32 kAirborne = 0x802762BC, kFaceNearest = 0x80279C48, kRelease = 0x80279CDC, kGrow = 0x80279FF8;
constexpr u32 kFall = 0x8027A09C, kLanding = 0x8027A118, kReflect = 0x8027AE34, kBounce = 0x8027AF50;
constexpr u32 kRandf = 0x80380528, kRandi = 0x80380580, kMarkDirty = 0x803732E8;

constexpr u32 kFighter = 0x806A0000;

struct NeddikSmoke : Projectile {
  NeddikSmoke() : Projectile({"vantor/it/kinds/itneddik"}) {
    // kGetPos is missing from this list because a queued return value is not enough for it: it has
    // to write a vector through a pointer, so it gets its own stub below.
    stub_all({kNormalize, kDiff,   kSound,       kEffect,  kLowest, kCreate,  kEnterState, kItemSound,   kUngrabbable,
              kForget,    kMiddle, kAnimRunning, kStop,    kShow,   kSetLife, kAirborne,   kFaceNearest, kRelease,
              kGrow,      kFall,   kLanding,     kReflect, kBounce, kRandf,   kRandi,      kMarkDirty});
    // The position goes out through r4, the second integer argument, as the bit patterns of three
    // floats. The object in r3 is ignored, so the position is (10, 5, 0) whichever target is asked
    // about.
    f.stub(kGetPos, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], 0x41200000);      // 10.0
      rt::write32(c, c.regs.gpr[4] + 4, 0x40A00000);  // 5.0
      rt::write32(c, c.regs.gpr[4] + 8, 0);
    });
    // The owner link must be set because the target choice falls back to it when no opponent is
    // found.
    f.set_u32(kItem + 0x518, kOwner);
  }
  // Checks the two callback words that the state entries store in the record themselves; the
  // stubbed kEnterState would not write them.
  void expect_freeze_callbacks() {
    EXPECT_EQ(word(kItem + 0xD28), 0x8005BA40u);
    EXPECT_EQ(word(kItem + 0xD2C), 0x8005BAC4u);
  }
};

TEST_F(NeddikSmoke, SetUpDrawsTargetOffsetsTimesAndEntersTheAppearance) {
  f.set_f32(kAttrs + 0x00, 0.5f);
  // The first float draw picks the x offset between +0x08 and +0x04: 10 + 0.5 x (30 - 10) = 20.
  // The first integer draw of 1 then turns it to -20. The second float draw gives the y offset, 4
  // + 0.25 x (8 - 4) = 5.
  f.set_f32(kAttrs + 0x04, 30.0f);
  f.set_f32(kAttrs + 0x08, 10.0f);
  f.set_f32(kAttrs + 0x0C, 8.0f);
  f.set_f32(kAttrs + 0x10, 4.0f);
  // The hover time draws below the truncated difference, 90.5 - 60 = 30.5 cut to 30, and adds the
  // result to the lower bound: 60 + 7 = 67.
  f.set_f32(kAttrs + 0x14, 90.5f);
  f.set_f32(kAttrs + 0x18, 60.0f);
  f.set_u32(kAttrs + 0x3C, 12);
  // The shot count works the same way on integers: a range of 5 - 2 = 3, then 2 + 1 = 3 shots.
  f.set_u32(kAttrs + 0x40, 5);
  f.set_u32(kAttrs + 0x44, 2);
  f.set_u8(kItem + 0xDBC, 0xFF);
  words[kLowest] = {0};
  floats[kRandf] = {0.5f, 0.25f};
  // Used up in call order: the sign of the x offset, the hover time, the shot count. Another order
  // of draws in the routine would give other stored values.
  words[kRandi] = {1, 7, 1};
  run(kSpawned);
  EXPECT_EQ(word(kItem + 0xE64), kOwner);  // no opponent: the owner
  EXPECT_EQ(get(kItem + 0xE34), -20.0f);
  EXPECT_EQ(get(kItem + 0xE38), 5.0f);
  // arg(n) counts registers, so arg(3) is r3, the first integer argument, and farg(1) is f1.
  EXPECT_EQ(f.calls_to(kRandi).at(1).arg(3), 30u);
  EXPECT_EQ(get(kItem + 0xE58), 67.0f);
  EXPECT_EQ(f.calls_to(kRandi).at(2).arg(3), 3u);
  EXPECT_EQ(word(kItem + 0xE5C), 3u);
  EXPECT_EQ(get(kItem + 0xE60), 12.0f);
  // The top bit alone is cleared; the other seven keep their value.
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDBC), 0x7F);
  EXPECT_EQ(f.calls_to(kRelease).at(0).farg(1), 0.5);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 2u);
  EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
  expect_freeze_callbacks();
  EXPECT_EQ(f.calls_to(kItemSound).at(0).arg(4), 0x2738u);
}

TEST_F(NeddikSmoke, EventForgetsTheTargetAndAsksToLeave) {
  f.set_u32(kItem + 0xE64, kFighter);
  // The object passed here differs from the stored target, yet the target is still cleared.
  run(kEvtUnk, 0x80700000);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), 0x80700000u);
  EXPECT_EQ(word(kItem + 0xE64), 0u);
  EXPECT_EQ(word(kItem + 0xDAC), 1u);
  // With the word at +0xDAC set, the hover and the volley callbacks both return 1, which is how
  // the request made in the event takes effect.
  EXPECT_EQ(run(kAnim0), 1u);
  EXPECT_EQ(run(kAnim1), 1u);
}

TEST_F(NeddikSmoke, HoverEndsWithTheTurnTheAttackAndTheSound) {
  f.set_u32(kItem + 0xE64, kFighter);
  f.set_f32(kItem + 0x4C, 20.0f);  // the fighter is to the left
  // One step takes the timer from 0.5 to -0.5, and a value below zero ends the hover.
  f.set_f32(kItem + 0xE58, 0.5f);
  words[kAnimRunning] = {1};
  EXPECT_EQ(run(kAnim0), 0u);
  EXPECT_EQ(get(kItem + 0xE58), -0.5f);
  EXPECT_EQ(get(kItem + 0x2C), -1.0f);
  // Facing times half a pi as a float, so -1 turns the joint by a quarter turn to the left.
  EXPECT_EQ(get(kRoot + 0x20), -1.5707963705062866f);
  EXPECT_EQ(f.calls_to(kMarkDirty).at(0).arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  EXPECT_EQ(word(kItem + 0xD20), kHook);
  EXPECT_EQ(f.calls_to(kItemSound).at(0).arg(4), 0x2738u);
  // Without a target the creature cannot turn towards one and calls kFaceNearest instead. The
  // animation has also ended here, so state 0 is entered again before the step goes on to leave
  // the hover.
  f.set_u32(kItem + 0xE64, 0);
  f.set_f32(kItem + 0xE58, 0.0f);
  words[kAnimRunning] = {0};
  EXPECT_EQ(run(kAnim0), 0u);
  EXPECT_EQ(f.calls_to(kFaceNearest).size(), 1u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);  // the restart first
  // The word at +0x28 is the joint the turn rotates. With it null the turn stops at an assertion,
  // which reaches the test as a thrown AssertStop; FAIL() catches a run that returns normally.
  f.set_u32(kGObj + 0x28, 0);
  f.set_u32(kItem + 0xE64, kFighter);
  f.set_f32(kItem + 0xE58, 0.0f);
  words[kAnimRunning] = {1};
  try {
    run(kAnim0);
    FAIL();
  } catch (const AssertStop& stop) {
    EXPECT_EQ(stop.line, 660u);
  }
}

TEST_F(NeddikSmoke, HoverPhysicsApproachesTheOffsetPoint) {
  f.set_u32(kItem + 0xE64, kFighter);
  // The hover point is the target's position plus this offset, (10 + 2, 5 + 1) = (12, 6).
  f.set_f32(kItem + 0xE34, 2.0f);
  f.set_f32(kItem + 0xE38, 1.0f);
  // The distance, about 13.4, stays under this threshold, so the difference is used unscaled and
  // kNormalize is not called.
  f.set_f32(kAttrs + 0x38, 1000.0f);
  f.set_f32(kAttrs + 0x1C, 0.5f);
  f.set_f32(kAttrs + 0x20, 2.0f);
  f.set_f32(kAttrs + 0x24, 1.5f);
  f.set_f32(kAttrs + 0x28, 0.5f);
  f.set_f32(kAttrs + 0x2C, 2.0f);
  f.set_f32(kAttrs + 0x30, 1.5f);
  f.stub(kDiff, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], 0x41400000);      // 12.0
    rt::write32(c, c.regs.gpr[5] + 4, 0x40C00000);  // 6.0
    rt::write32(c, c.regs.gpr[5] + 8, 0);
  });
  run(kPhys0);
  // The point lives in the routine's stack frame; its words can still be read after the return
  // because nothing has overwritten them.
  const u32 point = f.calls_to(kDiff).at(0).arg(3);
  EXPECT_EQ(get(point), 12.0f);
  EXPECT_EQ(get(point + 4), 6.0f);
  EXPECT_EQ(f.calls_to(kDiff).at(0).arg(4), kItem + 0x4C);
  EXPECT_TRUE(f.calls_to(kNormalize).empty());
  // The approach steps by the far step, then clamps to the limit.
  EXPECT_EQ(get(kItem + 0x40), 1.5f);
  // The record keeps a second copy of the x velocity here.
  EXPECT_EQ(get(kItem + 0xE40), 1.5f);
  EXPECT_EQ(get(kItem + 0x44), 1.5f);
  f.set_u32(kItem + 0xE64, 0);
  f.set_f32(kItem + 0x40, 9.0f);
  run(kPhys0);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(get(kItem + 0x40), 9.0f);
}

TEST_F(NeddikSmoke, ApproachChoosesTheStepAndClamps) {
  struct Case {
    // In the order the routine takes them: the value in memory, then f1 to f4. A difference larger
    // than far steps by far, one smaller than near steps by near even if that overshoots (0
    // towards 0.5 gives 1), and one between them takes the wanted value. The limit is applied
    // last.
    f32 v, wanted, limit, far, near, expect;
  };
  for (const Case c : {Case{0, 10, 100, 2, 1, 2}, Case{0, 0.5f, 100, 2, 1, 1}, Case{0, 1.5f, 100, 2, 1, 1.5f},
                       Case{0, 0, 100, 2, 1, -1}, Case{0, 10, 1, 2, 1, 1}, Case{0, -10, 1, 2, 1, -1}}) {
    constexpr u32 kSlot = 0x806B0000;
    f.set_f32(kSlot, c.v);
    f.cpu().regs.gpr[3] = kSlot;
    // Each floating-point register holds a pair, so a single value is loaded into both halves.
    f.cpu().regs.fpr[1] = {c.wanted, c.wanted};
    f.cpu().regs.fpr[2] = {c.limit, c.limit};
    f.cpu().regs.fpr[3] = {c.far, c.far};
    f.cpu().regs.fpr[4] = {c.near, c.near};
    f.call(kApproach);
    EXPECT_EQ(get(kSlot), c.expect) << c.wanted;
    // The new value is returned in f1 as well as stored through the pointer.
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, c.expect);
  }
}

TEST_F(NeddikSmoke, VolleyFiresWithRecoilAndEndsAfterTheLastShot) {
  f.set_u32(kItem + 0xE64, kFighter);
  // A timer of 0 drops below zero in one step. That takes the count from 1 to 0, fires, and
  // reloads the timer from +0x3C; the next expiry takes the count to -1 and returns 1 to end the
  // creature.
  f.set_f32(kItem + 0xE60, 0.0f);
  f.set_u32(kItem + 0xE5C, 1);
  f.set_u32(kAttrs + 0x3C, 3);
  f.set_f32(kAttrs + 0x48, 4.0f);
  f.set_f32(kAttrs + 0x4C, 0.5f);
  words[kAnimRunning] = {1};
  EXPECT_EQ(run(kAnim1), 0u);
  EXPECT_EQ(get(kItem + 0x40), -4.0f);
  EXPECT_EQ(get(kItem + 0xE60), 3.0f);
  EXPECT_EQ(word(kItem + 0xDB0), 1u);
  EXPECT_EQ(f.calls_to(kCreate).size(), 1u);
  // Recovery adds facing times +0x4C to the recoil: -4 + 0.5 = -3.5.
  run(kPhys1);
  EXPECT_EQ(get(kItem + 0x40), -3.5f);
  f.set_f32(kItem + 0xE60, 0.0f);
  EXPECT_EQ(run(kAnim1), 1u);
  EXPECT_EQ(word(kItem + 0xE5C), 0xFFFFFFFFu);
  // The timer is still running here, so the ended animation just restarts state 1, and the hook
  // must be stored again after that entry.
  f.set_f32(kItem + 0xE60, 5.0f);
  words[kAnimRunning] = {0};
  EXPECT_EQ(run(kAnim1), 0u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  EXPECT_EQ(word(kItem + 0xD20), kHook);
  run(kEnter1);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  expect_freeze_callbacks();
}

TEST_F(NeddikSmoke, FiringFillsTheDescriptorAndPlaysTheSound) {
  f.set_f32(kItem + 0x4C, 10.0f);
  f.set_f32(kItem + 0x50, 20.0f);
  f.set_f32(kItem + 0x54, 30.0f);
  // +0x50 is the shot's speed, while +0x54 and +0x58 shift its start from the creature: (10 + 2,
  // 20 + 3, 30).
  f.set_f32(kAttrs + 0x50, 6.0f);
  f.set_f32(kAttrs + 0x54, 2.0f);
  f.set_f32(kAttrs + 0x58, 3.0f);
  words[kCreate] = {0x80700000};
  const u32 sp = f.cpu().regs.gpr[1];
  run(kFire);
  const u32 d = f.calls_to(kCreate).at(0).arg(3);
  // The routine's frame is 120 bytes and the descriptor starts 0x18 bytes into it.
  EXPECT_EQ(d, sp - 120 + 0x18);
  EXPECT_EQ(word(d + 0x00), kOwner);
  EXPECT_EQ(word(d + 0x04), kGObj);
  EXPECT_EQ(word(d + 0x08), 204u);
  EXPECT_EQ(get(d + 0x20), 12.0f);
  EXPECT_EQ(get(d + 0x24), 23.0f);
  EXPECT_EQ(get(d + 0x28), 30.0f);
  EXPECT_EQ(get(d + 0x2C), 6.0f);
  EXPECT_EQ(get(d + 0x38), 1.0f);
  EXPECT_EQ(f.calls_to(kMiddle).at(0).arg(4), d + 0x14);
  const auto sound = f.calls_to(kSound).at(0);
  EXPECT_EQ(sound.arg(5), 0x2739u);
  EXPECT_EQ(sound.arg(10), 60u);
  EXPECT_EQ(sound.farg(1), 3.0);
  // r3 to r10 carry the first eight integer arguments; this one is the second of those passed on
  // the stack, at 12 bytes into the caller's frame.
  EXPECT_EQ(word(sp - 120 + 12), 0xFFFFFFFFu);
  // A creation that returns null must not be followed by the firing sound.
  words[kCreate] = {0};
  run(kFire);
  EXPECT_TRUE(f.calls_to(kSound).empty());
}

TEST_F(NeddikSmoke, AppearanceAndTheSmallCallbacks) {
  words[kFall] = {1};
  run(kPhys2);
  EXPECT_EQ(f.calls_to(kStop).size(), 1u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  expect_freeze_callbacks();
  // No result is queued for this run, so kFall reports 0 and the appearance goes on.
  run(kPhys2);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
  EXPECT_EQ(run(kAnim2), 0u);
  EXPECT_EQ(f.calls_to(kGrow).size(), 1u);
  run(kColl2);
  // The landing helper is handed the empty routine as its callback.
  EXPECT_EQ(f.calls_to(kLanding).at(0).arg(4), kEmpty);
  run(kEnter2);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 2u);
  for (const u32 zero : {kColl0, kColl1, kShotColl}) EXPECT_EQ(run(zero), 0u);
  for (const u32 one : {kShotAbsorbed, kShotOther}) EXPECT_EQ(run(one), 1u);
  for (const u32 none : {kEmpty, kHook, kShotPhys}) {
    run(none);
    EXPECT_TRUE(f.calls().empty());
  }
  // Bounce and reflect pass on the callee's result, so odd values such as 5 and 6 show it comes
  // back unchanged.
  words[kBounce] = {5};
  EXPECT_EQ(run(kShotBounce), 5u);
  words[kReflect] = {6};
  EXPECT_EQ(run(kShotReflect), 6u);
  run(kShotEvtUnk, 0x80700000);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), 0x80700000u);
}

TEST_F(NeddikSmoke, ProjectileTurnsLivesAndEndsOnAHit) {
  f.set_f32(kAttrs, 2.0f);
  f.set_f32(kItem + 0x2C, -1.0f);
  run(kShotSpawned);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 2.0);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1132u);
  EXPECT_FALSE(f.calls_to(kEffect).at(0).float_args());
  EXPECT_EQ(get(kRoot + 0x20), -1.5707963705062866f);
  EXPECT_EQ(f.calls_to(kUngrabbable).size(), 1u);
  // The first step leaves 1.0 and returns 0. The hit itself also returns 0 and leaves the removal
  // to the next animation step.
  f.set_f32(kItem + 0xD44, 2.0f);
  EXPECT_EQ(run(kShotAnim), 0u);
  EXPECT_EQ(run(kShotHit), 0u);
  EXPECT_EQ(run(kShotAnim), 1u);
  EXPECT_EQ(get(kItem + 0xD44), 0.0f);
  // With the hit flag cleared, the end comes from the timer alone: 1.0 - 1.0 = 0.0, and zero
  // already counts as expired.
  f.set_u32(kItem + 0xDB4, 0);
  f.set_f32(kItem + 0xD44, 1.0f);
  EXPECT_EQ(run(kShotAnim), 1u);
  run(kShotEnter);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  expect_freeze_callbacks();
}

}  // namespace
}  // namespace item_neddik_creature_smoke_test
}  // namespace korv::game::item_neddik_creature_smoke_test
