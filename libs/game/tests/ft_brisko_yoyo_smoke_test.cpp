// The yo-yo of Brisko's charge attacks on the port fixture: hitbox 0 moved
// to the hit position, the re-hit countdown and its start, the charge's
// damage, the stage sweep and the charge test, the position from the
// skeleton (with and without the slope correction) and its blend, the
// start values, the charge's start and release, the per-frame timeline, the
// spin, and the item made, paused, forgotten and removed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "brisko_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_brisko_yoyo_smoke {
namespace {

using brisko_test::joint;
using brisko_test::kAttrs;
using brisko_test::kOnDamage;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kUpdateHitPos = 0x80114EB8, kCheckRehit = 0x80114F0C, kApplyDamage = 0x80114F70;
constexpr u32 kEnvColl = 0x80114FF8, kSetUnkPos = 0x80115114, kSetHitPos = 0x801151EC, kBlend = 0x801152D0;
constexpr u32 kNoObstruct = 0x80115404, kSetVarAll = 0x80115534, kApplyVorsh = 0x8011556C;
constexpr u32 kChargeDamage = 0x80115680, kThink = 0x80115784, kSetRate = 0x8011599C, kCreate = 0x80115A08;
constexpr u32 kSetFlag = 0x80115AC4, kDespawn = 0x80115AF8, kPause = 0x80115B50, kResume = 0x80115B80;
constexpr u32 kStartRehit = 0x80115C74;

constexpr u32 kRehitState = 0x80008434, kRehitClear = 0x80008440, kJointPos = 0x8000B1CC;
constexpr u32 kVecAdd = 0x8000D46C, kVecSub = 0x8000D4C4, kVecRotate = 0x8000DB00, kAtan2 = 0x80022C30;
constexpr u32 kCollInit = 0x80041EE4, kCollRun = 0x8004730C, kSetDamage = 0x8007ABD0, kMoveHit = 0x8007B8A8;
constexpr u32 kRumble = 0x8007EBAC, kSound = 0x80088510, kWait = 0x8008A2BC, kColour = 0x800BFFD0;
constexpr u32 kItemPause = 0x802BE598, kItemResume = 0x802BE5B8, kItemRestart = 0x802BE5D8;
constexpr u32 kItemEnd = 0x802BE958, kItemSpawn = 0x802BE9D8, kItemHold = 0x802BFE5C, kItemState3 = 0x802BFEC4;
constexpr u32 kItemState1 = 0x802C0010, kToUnsigned = 0x803228C0;
constexpr u32 kHoldPos = 0x803B7598, kChargePos = 0x803B75A4, kThinkPos = 0x803B75B0, kShakeTable = 0x804D6528;
constexpr u32 kPoolZero = 0x804D96C0, kPoolOne = 0x804D96C4;

// Guest memory picked for the fake yo-yo and the records hanging off it. The blocks are at least
// 0x1000 apart, so an offset written into one doesn't land in the next.
constexpr u32 kYoyo = 0x80700000, kYoyoItem = 0x80701000, kYoyoKind = 0x80702000, kYoyoAttrs = 0x80703000;
constexpr u32 kShake = 0x80704000;
constexpr u32 kHitbox = kFighter + 0x914;

// Builds the pointer chain that leads from the yo-yo object to its attributes, but doesn't give
// the yo-yo to the fighter. A test that needs the fighter to hold one calls with_yoyo(), so the
// cases without an item can use the same fixture.
struct BriskoYoyo : brisko_test::BriskoFixture {
  BriskoYoyo() : BriskoFixture("vantor/ft/kinds/ftBrisko/ftbriskoattackhi4") {
    // The chain is object +0x2C to item, item +0xC4 to kind data, kind data +4 to attributes. A
    // break in any link would leave the values set by yoyo_attr and yoyo_word out of reach of the
    // code under test.
    f.set_u32(kYoyo + 0x2C, kYoyoItem);
    f.set_u32(kYoyoItem + 0xC4, kYoyoKind);
    f.set_u32(kYoyoKind + 4, kYoyoAttrs);
    // The ported code reads these two floats from guest memory, so they must be filled in before a
    // function that uses them runs.
    f.set_f32(kPoolZero, 0.0f);
    f.set_f32(kPoolOne, 1.0f);
  }
  void with_yoyo() { f.set_u32(kFighter + 0x222C, kYoyo); }
  void yoyo_attr(u32 offset, f32 v) { f.set_f32(kYoyoAttrs + offset, v); }
  void yoyo_word(u32 offset, u32 v) { f.set_u32(kYoyoAttrs + offset, v); }
  // The joint-position stand-in: part p at (p, 2p, 3p).
  void place_joints() {
    // The part number comes from the joint's address, with joints 0x100 apart, and the position
    // goes to the pointer in r5. Part 61 therefore lands at (61, 122, 183), so an expected value
    // shows which part was asked for.
    stand_in(kJointPos, [this](rt::Cpu& cpu) {
      const f32 p = f32((cpu.regs.gpr[3] - brisko_test::kJointBase) / 0x100);
      f.set_f32(cpu.regs.gpr[5], p);
      f.set_f32(cpu.regs.gpr[5] + 4, 2 * p);
      f.set_f32(cpu.regs.gpr[5] + 8, 3 * p);
    });
  }
  f32 at(u32 addr) { return single(addr); }
};

TEST_F(BriskoYoyo, HitboxFollowsTheHitPositionOnceItIsSet) {
  plant(kUpdateHitPos, {kMoveHit});
  f.set_u32(kHitbox, 1);
  // Only z is set here, and that doesn't count as a set position. The y of -0.5 written below
  // does, which also shows that a negative value is enough.
  set_field(0x2238, 5.0f);
  run(kUpdateHitPos);
  EXPECT_TRUE(f.calls_to(kMoveHit).empty());
  set_field(0x2234, -0.5f);
  run(kUpdateHitPos);
  const auto move = f.calls_to(kMoveHit).at(0);
  EXPECT_EQ(move.arg(3), kHitbox);
  EXPECT_EQ(move.arg(4), kFighter + 0x2230);
  // With hitbox 0 inactive the position is still set, yet no second move is made.
  f.set_u32(kHitbox, 0);
  run(kUpdateHitPos);
  EXPECT_EQ(f.calls_to(kMoveHit).size(), 1u);
}

TEST_F(BriskoYoyo, RehitCountsDownUnlessHeldAndStartsFromTheInterval) {
  plant(kCheckRehit, {kRehitClear, kRehitState});
  f.set_u32(kFighter + 0x2344, 2);
  run(kCheckRehit);
  EXPECT_EQ(word(0x2344), 1u);
  EXPECT_TRUE(order().empty());
  // A nonzero 0x2200 holds the countdown, so it stays at 1. Once that is cleared, the next run
  // takes it to 0, and only then are the hitbox's past hits cleared.
  f.set_u32(kFighter + 0x2200, 1);
  run(kCheckRehit);
  EXPECT_EQ(word(0x2344), 1u);
  f.set_u32(kFighter + 0x2200, 0);
  run(kCheckRehit);
  EXPECT_EQ(word(0x2344), 0u);
  EXPECT_EQ(order(), (std::vector<u32>{kRehitClear, kRehitState}));
  EXPECT_EQ(f.calls_to(kRehitState).at(0).arg(3), kHitbox);
  // The interval is a float but the countdown is an integer: 7.9 is cut to 7, not rounded to 8.
  attr(0xB4, 7.9f);
  run(kStartRehit);
  EXPECT_EQ(word(0x2344), 7u);
}

TEST_F(BriskoYoyo, DamageGrowsWithTheChargeOfAnActiveHitbox) {
  plant(kApplyDamage, {kToUnsigned, kSetDamage});
  // Truncates toward zero, which decides the damage below: 19.9987 becomes 19, where rounding
  // would give 20.
  stand_in(kToUnsigned, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = u32(std::trunc(cpu.regs.fpr[1].ps0)); });
  attr(0xAC, 60.0f);
  attr(0xB0, 512.0f);
  f.set_u32(kHitbox, 1);
  f.set_f32(kHitbox + 0xC, 10.0f);
  f.cpu().regs.fpr[1] = {60.0, 60.0};
  run(kApplyDamage);
  const auto set = f.calls_to(kSetDamage).at(0);
  EXPECT_EQ(set.arg(3), kHitbox);
  EXPECT_EQ(set.arg(4), 19u);  // 10 x 1.99987...
  EXPECT_EQ(set.arg(5), kGObj);
  // A charge of 0 leaves the damage alone even though the hitbox is still active, so the call
  // count stays at 1.
  f.cpu().regs.fpr[1] = {0.0, 0.0};
  run(kApplyDamage);
  EXPECT_EQ(f.calls_to(kSetDamage).size(), 1u);
}

TEST_F(BriskoYoyo, SweepMovesItsOwnRecordAndReportsTheSurfaces) {
  plant(kEnvColl, {kCollInit, kCollRun});
  // The surfaces the sweep touched are planted in the collision record at +0x134, since the real
  // sweep doesn't run here.
  stand_in(kCollRun, [this](rt::Cpu& cpu) { f.set_u32(cpu.regs.gpr[3] + 0x134, 0x10041); });
  set_field(0x38, 2.0f);
  constexpr u32 kStart = 0x80705000, kEnd = 0x80705010;
  f.set_f32(kStart, 1.0f);
  f.set_f32(kEnd + 4, 7.0f);
  f.cpu().regs.gpr[4] = kStart;
  f.cpu().regs.gpr[5] = kEnd;
  f.cpu().regs.fpr[1] = {0.5, 0.5};
  run(kEnvColl);
  // The planted 0x10041 comes back as 0x8041: bit 0x10000 is reported as 0x8000, while 0x40 and 1
  // keep their places. The charge test below relies on 0x8000 to recognise a floor.
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x8041u);
  const u32 coll = f.calls_to(kCollInit).at(0).arg(3);
  const auto sweep = f.calls_to(kCollRun).at(0);
  EXPECT_EQ(sweep.arg(3), coll);
  // The box is the size argument times the fighter's scale at 0x38: 0.5 x 2 = 1, giving extents of
  // 1 and -1. The record takes the start position at +0x18 and the end position at +4, as the x of
  // 1 and the y of 7 show.
  const u32 box = sweep.arg(4);
  EXPECT_EQ(at(box), 1.0f);
  EXPECT_EQ(at(box + 4), -1.0f);
  EXPECT_EQ(at(box + 16), 1.0f);
  EXPECT_EQ(at(coll + 0x1C), 1.0f);
  EXPECT_EQ(at(coll + 8), 7.0f);
  EXPECT_EQ(rt::read8(f.cpu(), coll + 0x34) & 0x78, 5u << 3);
}

TEST_F(BriskoYoyo, ChargeTestNeedsAClearPathAndAFloorBelow) {
  plant(kNoObstruct, {kEnvColl, kEnvColl});
  // One answer is used up per sweep, in call order: nothing in the way for the first, a floor for
  // the second.
  std::vector<u32> answers = {0, 0x8000};
  stand_in(kEnvColl, [&answers](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = answers.front();
    answers.erase(answers.begin());
  });
  set_field(0x38, 1.0f);
  set_field(0x2234, 4.0f);
  run(kNoObstruct);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  const auto sweeps = f.calls_to(kEnvColl);
  ASSERT_EQ(sweeps.size(), 2u);
  // The two sweeps use different box sizes, 0.5 for the path and 1.5 for the floor. With the hit
  // position at y = 4, the floor sweep runs from 5 down to 3, one unit either side.
  EXPECT_EQ(sweeps[0].farg(1), 0.5);
  EXPECT_EQ(sweeps[1].farg(1), 1.5);
  EXPECT_EQ(at(sweeps[1].arg(4) + 4), 5.0f);
  EXPECT_EQ(at(sweeps[1].arg(5) + 4), 3.0f);
  // Only one answer is queued because an obstructed first sweep ends the test with 0. A second
  // sweep would find the list empty.
  answers = {0x40};
  run(kNoObstruct);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
}

TEST_F(BriskoYoyo, PositionFromPart61AndItsSlopeCorrection) {
  plant(kSetUnkPos, {kJointPos, kJointPos, kJointPos, kVecSub, kAtan2, kVecRotate, kVecAdd});
  place_joints();
  float_stand_in(
      kAtan2, +[](f64 y, f64 x) { return std::atan2(y, x); });
  constexpr u32 kOut = 0x80706000;
  f.cpu().regs.gpr[4] = kOut;
  run(kSetUnkPos);
  // With 0x234C at 0 the position is part 61's as it stands: one joint call and z = 3 x 61 = 183.
  EXPECT_EQ(order(), std::vector<u32>{kJointPos});
  EXPECT_EQ(at(kOut + 8), 183.0f);
  // A nonzero 0x234C turns the correction on. The position is made relative to part 2, rotated by
  // the floor's slope and moved back by part 2's position. The normal (0, 1) is level ground, so
  // the angle is zero.
  f.set_u32(kFighter + 0x234C, 1);
  set_field(0x844, 0.0f);
  set_field(0x848, 1.0f);
  f.cpu().regs.gpr[4] = kOut;
  run(kSetUnkPos);
  const auto joints = f.calls_to(kJointPos);
  ASSERT_EQ(joints.size(), 3u);
  EXPECT_EQ(joints[1].arg(3), joint(61));
  EXPECT_EQ(joints[2].arg(3), joint(2));
  // site() counts planted calls from 0, so the corrected path reads part 61 through its own call,
  // the second in the plan.
  EXPECT_EQ(joints[1].lr, site(kSetUnkPos, 1));
  EXPECT_EQ(f.calls_to(kVecSub).at(0).arg(3), kOut);
  EXPECT_EQ(f.calls_to(kVecRotate).at(0).arg(4), 4u);
  EXPECT_EQ(f.calls_to(kVecRotate).at(0).farg(1), -0.0);
  EXPECT_EQ(f.calls_to(kVecAdd).at(0).arg(4), joints[2].arg(5));
}

TEST_F(BriskoYoyo, HitPositionIsStoredOrBlendedTowardTheYoyo) {
  plant(kSetHitPos, {kJointPos});
  plant(kBlend, {kJointPos});
  place_joints();
  run(kSetHitPos);
  EXPECT_EQ(field(0x2230), 61.0f);
  EXPECT_EQ(field(0x2238), 183.0f);
  set_field(0x2230, 1.0f);
  f.cpu().regs.fpr[1] = {0.5, 0.5};
  run(kBlend);
  // Halfway from the stored x of 1 to part 61's x of 61 is 31. The stored y already equals the
  // target, so it stays at 122.
  EXPECT_EQ(field(0x2230), 31.0f);
  EXPECT_EQ(field(0x2234), 122.0f);
}

TEST_F(BriskoYoyo, StartValuesLeaveTheYoyoAndTheReleaseFlag) {
  with_yoyo();
  // Every field starts at 9 so that a field the function leaves alone, such as 0x2348, can be told
  // from one it sets to 0 or 1.
  for (const u32 o : {0x2200u, 0x2204u, 0x2340u, 0x2344u, 0x2348u, 0x234Cu}) f.set_u32(kFighter + o, 9);
  set_field(0x2230, 3.0f);
  set_field(0x223C, 3.0f);
  run(kSetVarAll);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(word(0x2204), 0u);
  EXPECT_EQ(word(0x2340), 1u);
  EXPECT_EQ(word(0x2344), 0u);
  EXPECT_EQ(word(0x2348), 9u);
  EXPECT_EQ(word(0x234C), 1u);
  EXPECT_EQ(word(0x2230), 0u);
  EXPECT_EQ(word(0x223C), 0u);
  EXPECT_EQ(word(0x222C), kYoyo);
}

TEST_F(BriskoYoyo, ChargeStartHoldsTheYoyoOutAndSetsTheChargeFields) {
  plant(kApplyVorsh, {kItemHold, kColour, kRumble, kSound});
  with_yoyo();
  set_field(0x2C, -1.0f);
  yoyo_attr(0x24, 3.0f);
  yoyo_attr(0x30, 4.0f);
  f.set_f32(kHoldPos + 8, 6.0f);
  f.set_u32(kShakeTable, kShake);
  f.set_u32(kShake + 4, 0x1234);
  set_field(0x89C, 0.75f);
  f.set_u32(kFighter + 0x2340, 13);
  run(kApplyVorsh);
  EXPECT_EQ(word(0x2340), 0u);
  const auto hold = f.calls_to(kItemHold).at(0);
  EXPECT_EQ(hold.arg(3), kYoyo);
  // The x offset is mirrored by the facing direction: 3 x -1 = -3. The y comes from the yo-yo's
  // attributes and the z from the constant vector at kHoldPos.
  EXPECT_EQ(at(hold.arg(4)), -3.0f);
  EXPECT_EQ(at(hold.arg(4) + 4), 4.0f);
  EXPECT_EQ(at(hold.arg(4) + 8), 6.0f);
  EXPECT_EQ(word(0x2114), 4u);
  EXPECT_EQ(field(0x2124), 0.75f);
  EXPECT_EQ(field(0x211C), 60.0f);
  // The shake value is reached through the pointer at kShakeTable, and the low byte of its word
  // 0x1234 ends up here.
  EXPECT_EQ(byte(0x212D), 0x34);
  EXPECT_EQ(word(0x2128), 119u);
  EXPECT_EQ(f.calls_to(kColour).at(0).arg(4), 119u);
  EXPECT_EQ(f.calls_to(kRumble).at(0).arg(4), 36u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 210087u);
}

TEST_F(BriskoYoyo, ReleaseSendsTheYoyoOnWithItsSpin) {
  plant(kChargeDamage, {kItemState1, kSound, kToUnsigned, kSetDamage});
  with_yoyo();
  yoyo_attr(0x18, 0.25f);
  f.set_f32(kChargePos, 2.0f);
  run(kChargeDamage);
  // Release moves the frame counter on to 14, just past the 13 from which the charge start above
  // wound it back to 0.
  EXPECT_EQ(word(0x2340), 14u);
  const auto sent = f.calls_to(kItemState1).at(0);
  EXPECT_EQ(sent.arg(3), kYoyo);
  EXPECT_EQ(at(sent.arg(4)), 2.0f);
  EXPECT_EQ(field(0x223C), 0.25f);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 210090u);
  // The release also covers the damage step, but this test activates no hitbox, so no damage is
  // set.
  EXPECT_TRUE(f.calls_to(kSetDamage).empty());
}

TEST_F(BriskoYoyo, SpinFollowsTheChargeFrames) {
  with_yoyo();
  yoyo_attr(0x20, 1.0f);
  yoyo_attr(0x1C, 3.0f);
  attr(0xAC, 10.0f);
  f.set_u32(kFighter + 0x2340, 5);
  run(kSetRate);
  // Frame 5 of a 10-frame charge is halfway between the spin rates 1 and 3, which gives 2.
  EXPECT_EQ(field(0x223C), 2.0f);
}

// Plants the per-frame function's calls with several callees listed more than once, so a return
// address tells which branch made the call. The event frames are attributes of the yo-yo: 5 and 8
// are used in motion 342, and 6 in motion 345.
struct BriskoYoyoTimeline : BriskoYoyo {
  BriskoYoyoTimeline() {
    plant(kThink,
          {kCreate, kWait, kItemRestart, kItemRestart, kSound, kItemState1, kSound, kSound, kItemState3, kItemEnd});
    with_yoyo();
    f.set_u32(kFighter + 0x10, 342);
    yoyo_attr(0x18, 0.5f);
    yoyo_word(0x40, 5);
    yoyo_word(0x44, 8);
    yoyo_word(0x48, 6);
    yoyo_word(0x4C, 9);
  }
  void at_frame(u32 frame) {
    f.set_u32(kFighter + 0x2340, frame);
    run(kThink);
  }
};

TEST_F(BriskoYoyoTimeline, FrameTwoMakesTheYoyoOrEndsTheMove) {
  // Undoes the constructor's with_yoyo(), since frame 2 is tested here as the point where the
  // yo-yo is made.
  f.set_u32(kFighter + 0x222C, 0);
  f.set_u32(kFighter + 0x2200, 1);
  at_frame(2);
  EXPECT_EQ(word(0x234C), 0u);
  EXPECT_EQ(order(), (std::vector<u32>{kCreate, kWait}));
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  stand_in(kCreate, [this](rt::Cpu&) { f.set_u32(kFighter + 0x222C, kYoyo); });
  at_frame(2);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.calls_to(kWait).size(), 1u);
}

TEST_F(BriskoYoyoTimeline, CommandsEventsAndTheEnd) {
  f.set_u32(kFighter + 0x2204, 1);
  at_frame(5);
  // Two things happen in this frame: command 1 in 0x2204 restarts the item's animation at 1.0, and
  // event frame 5 sends the yo-yo out with its sound. The command is cleared afterwards, so it
  // acts once.
  EXPECT_EQ(order(), (std::vector<u32>{kItemRestart, kItemState1, kSound}));
  EXPECT_EQ(f.calls_to(kItemRestart).at(0).farg(1), 1.0);
  EXPECT_EQ(field(0x223C), 0.5f);
  EXPECT_EQ(word(0x2204), 0u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 210099u);
  EXPECT_EQ(f.calls_to(kSound).at(0).lr, site(kThink, 6));
  f.set_u32(kFighter + 0x2204, 2);
  at_frame(8);
  EXPECT_EQ(targets_since(3), (std::vector<u32>{kItemRestart, kSound, kItemState3}));
  EXPECT_EQ(field(0x223C), 0.0f);
  EXPECT_EQ(f.calls_to(kSound).at(1).arg(4), 210096u);
  // Commands 1 and 2 restart the item from separate call sites, command 2 with 0.0 in place of
  // 1.0.
  EXPECT_EQ(f.calls_to(kItemRestart).at(0).lr, site(kThink, 2));
  EXPECT_EQ(f.calls_to(kItemRestart).at(1).lr, site(kThink, 3));
  EXPECT_EQ(f.calls_to(kItemRestart).at(1).farg(1), 0.0);
  at_frame(49);
  EXPECT_EQ(f.calls_to(kItemEnd).at(0).arg(3), kYoyo);
  // In motion 345 the sound comes on frame 6 from another call site, and frame 50 makes no further
  // call to end the item.
  f.set_u32(kFighter + 0x10, 345);
  at_frame(6);
  EXPECT_EQ(f.calls_to(kSound).at(2).arg(4), 210093u);
  EXPECT_EQ(f.calls_to(kSound).at(2).lr, site(kThink, 7));
  at_frame(50);
  EXPECT_EQ(f.calls_to(kItemEnd).size(), 1u);
}

TEST_F(BriskoYoyo, ItemMadeAtPart42WithItsHooks) {
  plant(kCreate, {kJointPos, kItemSpawn});
  answer(kItemSpawn, kYoyo);
  f.set_u32(kFighter + 0x10, 345);
  // This hook is filled beforehand to show that creation keeps what is already there, while the
  // pause, resume and damage hooks are set.
  f.set_u32(kFighter + 0x21DC, 0x80123456);
  set_field(0x2C, -1.0f);
  run(kCreate);
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), joint(42));
  const auto spawn = f.calls_to(kItemSpawn).at(0);
  EXPECT_EQ(spawn.arg(4), f.calls_to(kJointPos).at(0).arg(5));
  EXPECT_EQ(spawn.arg(5), 345u);
  EXPECT_EQ(spawn.farg(1), -1.0);
  EXPECT_EQ(word(0x222C), kYoyo);
  EXPECT_EQ(word(0x1984), kYoyo);
  EXPECT_EQ(word(0x21E4), kOnDamage);
  EXPECT_EQ(word(0x21DC), 0x80123456u);
  EXPECT_EQ(word(0x21D4), kPause);
  EXPECT_EQ(word(0x21D8), kResume);
}

TEST_F(BriskoYoyo, ItemPausedReleasedForgottenAndRemoved) {
  plant(kPause, {kItemPause});
  plant(kResume, {kItemResume});
  plant_sites(kSetFlag, {kResume});
  plant_sites(kDespawn, {kItemEnd, kResume});
  stand_in(kItemEnd);
  // With no yo-yo held, removing and pausing make no calls at all.
  run(kDespawn);
  run(kPause);
  EXPECT_TRUE(order().empty());
  with_yoyo();
  run(kPause);
  run(kResume);
  EXPECT_EQ(order(), (std::vector<u32>{kItemPause, kItemResume}));
  run(kSetFlag);
  EXPECT_EQ(word(0x222C), 0u);
  EXPECT_EQ(f.calls_to(kItemResume).size(), 2u);
  with_yoyo();
  run(kDespawn);
  // Removal ends the item first and then resumes it through kResume. Forgetting it, as above, only
  // resumes it; both leave 0x222C at 0.
  EXPECT_EQ(targets_since(3), (std::vector<u32>{kItemEnd, kItemResume}));
  EXPECT_EQ(word(0x222C), 0u);
}

}  // namespace
}  // namespace korv::game::ft_brisko_yoyo_smoke
