// The scattered coin's unit on the port fixture: a launched burst paid out in
// the three coin sizes, the drop burst, the value getter, the timers, the
// bounce and rest steps, the pickup tracking and the hit sound.
#include <gtest/gtest.h>

#include <bit>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_coin_burst_smoke_test {
namespace {

// Runs the scattered coin's functions in a hand-made guest memory, from the burst entries through
// creation and set-up to the falling, bouncing and resting steps. Callees outside the unit are
// stubbed, while the unit's own functions call each other, so a burst passes through its real
// loop. The creation stub hands out the same object for each coin, so after a burst the item holds
// the last coin and the earlier ones show in the call log.
constexpr u32 kFighter = 0x80500000, kGobj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000,
              kAttrs = 0x80621000, kCommon = 0x80622000, kItemCommon = 0x80623000, kJoint = 0x80630000,
              kPos = 0x80640000, kVel = 0x80640010;
constexpr u32 kCollStep = 0x802E5AC4, kValue = 0x802E5EF4, kDropBurst = 0x802E5F00, kBurst = 0x802E5F8C,
              kLoop = 0x802E609C, kDesc = 0x802E614C, kRescale = 0x802E61C4, kLaunch = 0x802E628C, kSetUp = 0x802E6380,
              kTimers = 0x802E657C, kFreeSlot = 0x802E6658, kFirstState = 0x802E66A0, kFallAnim = 0x802E67A8,
              kFallPhys = 0x802E67F4, kBounceColl = 0x802E6824, kToRest = 0x802E6888, kRestAnim = 0x802E68EC,
              kRestPhys = 0x802E690C, kRestColl = 0x802E6910, kDmgDealt = 0x802E6A40, kTrack = 0x802E6A74,
              kEvtUnk = 0x802E6ACC;
constexpr u32 kWorldPos = 0x8000B1CC, kAddXy = 0x8000D4A0, kNormalizeXy = 0x8000D3B0, kMirror = 0x8000DC6C,
              kSound = 0x80023870, kCollide = 0x80048844, kFloorSpeed = 0x8004CB78, kFactorIndex = 0x8016C6C0,
              kShowRange = 0x80225B34, kDebugOwner = 0x80225DD8, kCreate = 0x80268B18, kAnims = 0x80268D34,
              kStateChange = 0x80268E5C, kRemove = 0x8026A8EC, kForget = 0x8026B894, kFall = 0x80272860,
              kLastOfKind = 0x80272828, kBounceSound = 0x8027321C, kModel = 0x80273318, kSpawned = 0x802750F8,
              kLife = 0x80275158, kHitOn = 0x80275444, kBounceHit = 0x80275640, kBox = 0x80275D5C,
              kCollPrep = 0x80276214, kLanded = 0x80276D9C, kEffect = 0x80277C40, kCos = 0x80326240,
              kAnimAll = 0x80370928, kRandf = 0x80380528;

f32 f32_of(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

struct CoinBurstSmoke : ::testing::Test {
  CoinBurstSmoke() {
    f.register_unit("vantor/it/kinds/it_2E5A");
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(kGobj + 0x28, kJoint);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xCC, kCommon);
    f.set_f32(kItem + 0x2C, 1.0f);
    f.set_f32(kAttrs + 0x00, 600.0f);  // life
    f.set_f32(kAttrs + 0x04, 20.0f);   // others' delay
    f.set_f32(kAttrs + 0x08, 40.0f);   // owner's delay
    f.set_f32(kAttrs + 0x0C, 2.0f);    // random speed x
    f.set_f32(kAttrs + 0x18, 3.0f);    // base speed y
    f.set_f32(kAttrs + 0x1C, 0.5f);    // launch speed scale
    f.set_f32(kAttrs + 0x20, 1.0f);    // random speed y
    f.set_f32(kAttrs + 0x14, 0.75f);   // bounce friction
    f.set_f32(kAttrs + 0x28, 512.0f);  // pickup radius base
    f.set_f32(kAttrs + 0x2C, 1.0f);    // amount factor 0
    const u32 values[] = {1, 5, 10};
    for (u32 s = 0; s < 3; ++s) {
      // One record of 44 bytes for each coin size, with the coin's worth at 0x14. The word at 0x10
      // of the first record is attribute 0x4C, which the bounce test expects to find at 0xD84 of
      // the item.
      const u32 rec = kAttrs + 0x3C + 44 * s;
      f.set_u32(rec + 0x00, 0x1000 + s);
      f.set_u32(rec + 0x10, 0x2000 + s);
      f.set_u32(rec + 0x14, values[s]);
      f.set_f32(rec + 0x18, 2.0f);
    }
    f.set_f32(kCommon + 0x58, 0.5f);  // bounce coefficient
    f.set_f32(kCommon + 0x5C, 0.1f);  // rest speed
    // The unit's small-data constants.
    f.set_f32(0x804DD790, 0.0f);
    // With the zero before it, these are the constants for the angle wrap: no bias, a turn of 2pi,
    // the facing split at a quarter turn, and 1 or -1 as the facing.
    f.set_f32(0x804DD7AC, 1.0f);
    f.set_f64(0x804DD7B0, 0.0);
    f.set_f64(0x804DD7B8, 6.283185307179586);
    f.set_f64(0x804DD7C0, 1.5707963267948966);
    f.set_f32(0x804DD7C8, -1.0f);
    f.set_u32(0x804D6D28, kItemCommon);
    f.set_u32(kItemCommon + 0x20, 100);
    // Ten items against a limit of 100 leave plenty of room, so the bursts need not remove
    // anything to create a coin.
    f.set_u32(0x804A0CB4, 10);
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGobj; });
    // The middle of the range adds half of a random span: a base speed of 3 with a span of 1 gives
    // 3.5.
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
    f.stub(kFactorIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kShowRange, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    for (const u32 t : {kWorldPos,    kAddXy,  kNormalizeXy, kMirror, kSound,  kCollide,   kFloorSpeed,
                        kDebugOwner,  kAnims,  kStateChange, kRemove, kForget, kFall,      kLastOfKind,
                        kBounceSound, kModel,  kSpawned,     kLife,   kHitOn,  kBounceHit, kBox,
                        kCollPrep,    kLanded, kEffect,      kAnimAll})
      f.stub(t);
    // The lists below name the callees of one function at a time, mixing stubbed ones with the
    // unit's own. A callee that is listed more than once appears again for each place.
    engine_smoke::plant_bl_calls(f, kBurst, {kDesc, kFactorIndex, kLoop});
    engine_smoke::plant_bl_calls(f, kDropBurst, {kDesc, kLoop});
    engine_smoke::plant_bl_calls(f, kLoop, {kFreeSlot, kCreate, kRescale, kSetUp, kFirstState, kDebugOwner, kSpawned});
    engine_smoke::plant_bl_calls(f, kFreeSlot, {kLastOfKind, kRemove});
    engine_smoke::plant_bl_calls(f, kRescale, {kRandf});
    engine_smoke::plant_bl_calls(f, kLaunch, {kRandf, kCos});
    engine_smoke::plant_bl_calls(f, kSetUp, {kLaunch, kLife, kModel, kBox, kWorldPos, kShowRange});
    engine_smoke::plant_bl_calls(f, kFirstState, {kStateChange, kStateChange, kAnims, kAnimAll, kStateChange, kAnims, kAnimAll});
    engine_smoke::plant_bl_calls(f, kCollStep,
                {kCollPrep, kCollide, kMirror, kAddXy, kFloorSpeed, kAddXy, kNormalizeXy, kLanded, kBounceSound,
                 kEffect, kBounceHit});
    engine_smoke::plant_bl_calls(f, kTimers, {kHitOn});
    engine_smoke::plant_bl_calls(f, kFallAnim, {kTimers});
    engine_smoke::plant_bl_calls(f, kFallPhys, {kFall});
    engine_smoke::plant_bl_calls(f, kBounceColl, {kCollStep, kToRest});
    engine_smoke::plant_bl_calls(f, kToRest, {kStateChange});
    engine_smoke::plant_bl_calls(f, kRestAnim, {kTimers});
    engine_smoke::plant_bl_calls(f, kRestColl,
                {kCollStep, kStateChange, kStateChange, kAnims, kAnimAll, kStateChange, kAnims, kAnimAll});
    engine_smoke::plant_bl_calls(f, kDmgDealt, {kSound});
    engine_smoke::plant_bl_calls(f, kTrack, {kWorldPos});
    engine_smoke::plant_bl_calls(f, kEvtUnk, {kForget});
  }
  // Does not empty the call log, so counts add up over the runs of a test.
  void run(u32 fn) {
    f.cpu().regs.gpr[3] = kGobj;
    f.call(fn);
  }
  testing::PortFixture f;
};

TEST_F(CoinBurstSmoke, LaunchedBurstPaysOutInTheLargestSizes) {
  rt::Cpu& c = f.cpu();
  c.regs.gpr[3] = kFighter;
  c.regs.gpr[4] = kPos;
  // 16 is paid from the largest size down as 10, 5 and 1, which gives three coins and the model
  // order 0x1002, 0x1001, 0x1000.
  c.regs.gpr[5] = 16;
  c.regs.gpr[6] = 1;
  c.regs.fpr[1] = {0.25, 0.25};
  c.regs.fpr[2] = {8.0, 8.0};
  f.call(kBurst);
  EXPECT_EQ(c.regs.gpr[3], 16u);  // the rescaled amount (factor 1, no spread)
  ASSERT_EQ(f.calls_to(kCreate).size(), 3u);
  EXPECT_EQ(rt::read32(c, kItem + 0xDD4), 1u);  // the last coin is the smallest
  EXPECT_EQ(rt::read32(c, kItem + 0xDD8), 0u);
  const auto models = f.calls_to(kModel);
  ASSERT_EQ(models.size(), 3u);
  EXPECT_EQ(models[0].arg(4), 0x1002u);
  EXPECT_EQ(models[1].arg(4), 0x1001u);
  EXPECT_EQ(models[2].arg(4), 0x1000u);
  EXPECT_EQ(f.calls_to(kDebugOwner)[0].arg(4), kFighter);
  EXPECT_EQ(rt::read32(c, kItem + 0xDDC), 1u);
  // The product is rounded to a single before the division, and the nested casts repeat that:
  // 0.003906 * 512 is 1.999872, and half of it is 0.999936.
  EXPECT_EQ(f32_of(c, kItem + 0xDF0), f32(f32(0.003906f * 512.0f) / 2.0f));
  EXPECT_EQ(rt::read8(c, kItem + 0xDAA) & 0x80, 0x80);
  EXPECT_EQ(rt::read32(c, kItem + 0xD20), kTrack);
  // The launch speed is cut by half for each coin and the cut carries over, so 8 becomes 4, 2 and
  // 1. With the 3.5 from base and random part the last coin rises at 4.5.
  EXPECT_EQ(f32_of(c, kItem + 0x44), 3.5f + 0.5f * 0.5f * 0.5f * 8.0f);  // third halving of the speed
}

TEST_F(CoinBurstSmoke, DropBurstWithNothingToPayAndTheValueGetter) {
  rt::Cpu& c = f.cpu();
  c.regs.gpr[3] = kFighter;
  c.regs.gpr[4] = kPos;
  c.regs.gpr[5] = kVel;
  // This entry takes a velocity in r5, so the amount moves to r6. A 10 is too large for an amount
  // of 5, so one coin of the middle size covers it.
  c.regs.gpr[6] = 5;
  f.call(kDropBurst);
  ASSERT_EQ(f.calls_to(kCreate).size(), 1u);
  EXPECT_EQ(rt::read32(c, kItem + 0xDD4), 5u);
  EXPECT_TRUE(f.calls_to(kLaunch).empty());
  EXPECT_TRUE(f.calls_to(kRescale).empty());
  run(kValue);
  EXPECT_EQ(c.regs.gpr[3], 5u);
}

TEST_F(CoinBurstSmoke, BurstThatCanNeverCreateACoinStopsInsteadOfSpinning) {
  rt::Cpu& c = f.cpu();
  // Without a coin the amount still owed stays at 5, and a loop that waits for it to reach zero
  // would not end.
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  c.regs.gpr[3] = kFighter;
  c.regs.gpr[4] = kPos;
  c.regs.gpr[5] = kVel;
  c.regs.gpr[6] = 5;
  EXPECT_ANY_THROW(f.call(kDropBurst));
  // The stop comes after the second failed creation, so one retry is allowed.
  EXPECT_EQ(f.calls_to(kCreate).size(), 2u);
}

TEST_F(CoinBurstSmoke, SlotFreedNearTheItemLimit) {
  // 98 is still below the limit of 100, yet a coin has to go: the function keeps some slots free
  // and does not wait until the last one is taken.
  f.set_u32(0x804A0CB4, 98);
  f.stub(kLastOfKind, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80700000; });
  f.call(kFreeSlot);
  EXPECT_EQ(f.calls_to(kLastOfKind)[0].arg(3), 158u);
  EXPECT_EQ(f.calls_to(kRemove)[0].arg(3), 0x80700000u);
}

TEST_F(CoinBurstSmoke, TimersCountDownAndOpenThePickups) {
  rt::Cpu& c = f.cpu();
  f.set_u32(kItem + 0xDDC, 1);
  f.set_f32(kItem + 0xD44, 2.0f);
  // Both pickup delays have already run out, so this one step sets the two top bits of 0xDEC,
  // which read as 0xC0.
  f.set_f32(kItem + 0xDE4, 0.0f);
  f.set_f32(kItem + 0xDE8, 0.0f);
  f.set_f32(kItem + 0x44, -4.0f);
  run(kFallAnim);
  EXPECT_EQ(c.regs.gpr[3], 0u);
  EXPECT_EQ(f32_of(c, kItem + 0xD44), 1.0f);
  EXPECT_EQ(rt::read8(c, kItem + 0xDEC), 0xC0u);
  EXPECT_EQ(f.calls_to(kHitOn).size(), 1u);
  // The value follows the size of the vertical speed: 0.1 * 4 + 1 = 1.4, worked out in double
  // precision and then rounded to a single.
  EXPECT_EQ(f32_of(c, kItem + 0x5D0), f32(0.1 * 4.0 + 1.0));
  // With nothing left on this timer the step returns 1, where the falling step above returned 0
  // with time remaining.
  f.set_f32(kItem + 0xD44, 0.0f);
  run(kRestAnim);
  EXPECT_EQ(c.regs.gpr[3], 1u);
}

TEST_F(CoinBurstSmoke, BounceStepReflectsAndCountsThenRestsWhenSlow) {
  rt::Cpu& c = f.cpu();
  f.stub(kCollide, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kLanded, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.set_f32(kItem + 0x40, 3.0f);
  f.set_f32(kItem + 0x44, -4.0f);
  f.set_f32(kItem + 0x4D0, 1.0f);  // floor normal up
  f.set_u32(kItem + 0xD50, 1);
  f.set_u32(kAttrs + 0x4C, 0x2000);
  run(kBounceColl);
  EXPECT_EQ(c.regs.gpr[3], 0u);
  EXPECT_EQ(f.calls_to(kMirror).size(), 1u);
  EXPECT_EQ(f.calls_to(kBounceSound).size(), 1u);
  EXPECT_EQ(rt::read32(c, kItem + 0xD50), 2u);
  EXPECT_EQ(rt::read32(c, kItem + 0xD84), 0x2000u);
  EXPECT_TRUE(f.calls_to(kStateChange).empty());

  // Both speeds now lie under the rest speed of 0.1, so the second run stops the coin, enters
  // state 2 and sets the bounce count back to 0. The first run made no state change, so the single
  // one counted below belongs to this run.
  f.set_f32(kItem + 0x40, 0.05f);
  f.set_f32(kItem + 0x44, -0.05f);
  f.set_u32(kItem + 0xDDC, 1);
  run(kBounceColl);
  EXPECT_EQ(f32_of(c, kItem + 0x40), 0.0f);
  EXPECT_EQ(f32_of(c, kItem + 0x5D0), 1.0f);
  ASSERT_EQ(f.calls_to(kStateChange).size(), 1u);
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 2u);
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(5), 17u);
  EXPECT_EQ(rt::read32(c, kItem + 0xD50), 0u);
}

TEST_F(CoinBurstSmoke, RestingCoinOffTheFloorBouncesAgain) {
  // No contact means the floor is gone, so a resting coin must go back to state 0 and get its
  // tracking hook again.
  f.stub(kCollide, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u32(kItem + 0xDDC, 1);
  f.set_u32(kItem + 0xDE0, 1);
  run(kRestColl);
  ASSERT_EQ(f.calls_to(kStateChange).size(), 1u);
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(5), 17u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD20), kTrack);
}

TEST_F(CoinBurstSmoke, TrackingSoundAndTheSharedCallbacks) {
  rt::Cpu& c = f.cpu();
  f.set_u32(kItem + 0xDDC, 1);
  f.set_u32(kItem + 0xDF4, kJoint);
  f.set_f32(kItem + 0xDF8, 7.0f);
  run(kTrack);
  // The old position at 0xDF8 is kept at 0xE04 before the new one is requested into 0xDF8. In the
  // other order the old position would be lost.
  EXPECT_EQ(f32_of(c, kItem + 0xE04), 7.0f);
  EXPECT_EQ(f.calls_to(kWorldPos)[0].arg(5), kItem + 0xDF8);
  run(kDmgDealt);
  EXPECT_EQ(c.regs.gpr[3], 1u);
  EXPECT_EQ(f.calls_to(kSound)[0].arg(3), 147u);
  run(kFallPhys);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  run(kRestPhys);
  // run loads r3 alone, so the second argument set here is still in r4 when the callback starts.
  c.regs.gpr[4] = 0x80700000;
  run(kEvtUnk);
  EXPECT_EQ(f.calls_to(kForget).size(), 1u);
}

}  // namespace
}  // namespace korv::game::item_coin_burst_smoke_test
