// Vimmel's chain side special on the port fixture: the stick follower and
// pose, the flicks and the dead zone, the chain points and the hitboxes'
// timers, forgetting and destroying the chain, the entries, the creation
// count, the whip and its release, the ends with the chain's last frames,
// the ground and air switches, and the held needle's two queries.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ppc/fp.h"
#include "rt/access.h"
#include "vimmel_fixture.h"

namespace korv::game::ft_vimmel_side_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using vimmel_test::joint;
using vimmel_test::kAttrs;

// Entry addresses of the routines under test. A test passes one to run() to execute it, or lists
// it in plant() as a callee of another routine, so kHitStep is the subject in one test and a
// recorded call in others.
constexpr u32 kFollow = 0x80110490, kPose = 0x80110610, kFlicks = 0x80110788, kFrameCb = 0x8011097C;
constexpr u32 kPoint = 0x80110980, kZero = 0x80110A80, kHitOn = 0x80110AEC, kHitStep = 0x80110BCC;
constexpr u32 kForget = 0x80110E4C, kDestroy = 0x80110E88, kPauseCb = 0x80110EE8, kResumeCb = 0x80110F18;
constexpr u32 kStickX = 0x80110F58, kStickY = 0x80110F64, kInit = 0x80110F70;
constexpr u32 kEnter = 0x80111038, kAirEnter = 0x8011108C, kCheck = 0x801110E8, kStartAnim = 0x801112CC;
constexpr u32 kAirStartAnim = 0x80111308, kStartPhys = 0x8011134C, kAirStartPhys = 0x8011136C;
constexpr u32 kStartColl = 0x801113C8, kAirStartColl = 0x80111404, kStartToAir = 0x80111440;
constexpr u32 kStartToGround = 0x801114E4, kWhipAnim = 0x80111588, kAirWhipAnim = 0x80111648;
constexpr u32 kWhipIasa = 0x80111708, kAirWhipIasa = 0x80111740, kWhipPhys = 0x80111778, kAirWhipPhys = 0x80111798;
constexpr u32 kWhipColl = 0x801117B8, kAirWhipColl = 0x801117F4, kToWhip = 0x80111830, kAirToWhip = 0x80111988;
constexpr u32 kEndAnim = 0x80111A48, kAirEndAnim = 0x80111B1C, kEndPhys = 0x80111BF8, kAirEndPhys = 0x80111C18;
constexpr u32 kEndColl = 0x80111C38, kAirEndColl = 0x80111C74, kEndToAir = 0x80111CB0, kEndToGround = 0x80111D54;
constexpr u32 kToEnd = 0x80111DF8, kAirToEnd = 0x80111EB4, kNoNeedle = 0x80111F70, kCharge = 0x80111FA0;
// These entries lie 4 bytes apart, and 4 bytes before the next routine, so each is a single
// PowerPC instruction.
constexpr u32 kEmpty[] = {0x80111344, 0x80111348, 0x80111BF0, 0x80111BF4};

// Callees down to kAnimAll that the tests plant but do not run. A call to one is recorded, and the
// test reads its arguments back through calls_to().
constexpr u32 kLbColl28 = 0x80008428, kLbColl34 = 0x80008434, kLbColl40 = 0x80008440, kJointPos = 0x8000B1CC;
constexpr u32 kAtan2 = 0x80022C30, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238;
constexpr u32 kAnimF4C8 = 0x8006F4C8, kAnimFA58 = 0x8006FA58, kAnimFB88 = 0x8006FB88, kAnimFE9C = 0x8006FE9C;
constexpr u32 kAnimFF74 = 0x8006FF74, kAnim0010 = 0x80070010, kAnim0108 = 0x80070108, kAnim0710 = 0x80070710;
constexpr u32 kMoveHit = 0x8007B8A8, kDeaccel = 0x8007CE94, kCommonFall = 0x8007D494, kToAir = 0x8007D5D4;
constexpr u32 kToGround = 0x8007D7FC, kLanded = 0x80081D0C, kOnGround = 0x800827A0, kAirStep = 0x80084EEC;
constexpr u32 kGroundStep = 0x80084F3C, kAnimRecord = 0x80085E50, kSound = 0x80088148, kWait = 0x8008A2BC;
constexpr u32 kFall = 0x800CC730, kSweep = 0x80114FF8, kChainPause = 0x802BAEEC, kChainResume = 0x802BAF0C;
constexpr u32 kChainDestroy = 0x802BB20C, kChainSpawn = 0x802BB290, kChainRetract = 0x802BCF84;
constexpr u32 kChainPush = 0x802BCFC4, kAnimAll = 0x80370928;
// These three are data addresses, not code. The fixture and the creation test write values there.
constexpr u32 kPushVector = 0x803B7588, kPushDelay = 0x804D9628, kBias = 0x804D9648;
// Compared as a stored pointer in the callback words; no test here runs or plants it.
constexpr u32 kCleanUp = 0x80110198;

constexpr u32 kChain = 0x80700000, kChainItem = 0x80710000, kChainKind = 0x80720000, kChainAttrs = 0x80730000;
constexpr u32 kKindData = 0x80740000, kArmTable = 0x80741000, kGroundArm = 0x80742000, kAirArm = 0x80743000;
constexpr u32 kModel = 0x80744000, kPoseJoint = 0x80745000;

// Offsets from kFighter. The words from kFrame to kHitHold fall within the range 0x2340 to 0x2360,
// which the entry test fills with stale values.
constexpr u32 kFrame = 0x2340, kRelease = 0x2344, kSnap = 0x2348, kBack = 0x234C, kMagnitude = 0x2354;
constexpr u32 kAngle = 0x2358, kHitTimer = 0x235C, kHitHold = 0x2360, kChainWord = 0x2234;
// kPos and kPrev each hold four points of three floats, 12 bytes apart: 0x2238 + 4 * 12 = 0x2268,
// where kPrev begins, and kPrev ends where kDx begins.
constexpr u32 kPos = 0x2238, kPrev = 0x2268, kDx = 0x2298, kDy = 0x229C;
// Address of hitbox record i, for i from 0 to 3, with a stride of 0x138. For example, hit(2) is
// kFighter + 0x914 + 0x270 = kFighter + 0xB84.
u32 hit(u32 i) { return kFighter + 0x914 + 0x138 * i; }

// Lays out the fighter, chain and animation data that the routines reach through pointers. Tests
// also create it as a local, so that each case starts with its own memory and call log and nothing
// leaks from the case before.
struct VimmelChain : vimmel_test::VimmelFixture {
  VimmelChain() : VimmelFixture("vantor/ft/kinds/ftVimmel/ftvimmelspecials") {
    set_field(0x2C, 1.0f);
    // The path from a chain to its attributes: chain +0x2C, item +0xC4, kind +4. Floats written at
    // kChainAttrs are visible to a routine that is handed only kChain.
    f.set_u32(kChain + 0x2C, kChainItem);
    f.set_u32(kChainItem + 0xC4, kChainKind);
    f.set_u32(kChainKind + 4, kChainAttrs);
    // The path from the fighter to the two arm records. The word at +8 of the ground record,
    // 0x80746000, is what the pose test later expects as an argument for selector 305.
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x48, kArmTable);
    f.set_u32(kArmTable + 0x10, kGroundArm);
    f.set_u32(kArmTable + 0x14, kAirArm);
    f.set_u32(kGroundArm + 8, 0x80746000);
    f.set_u32(kAirArm + 8, 0x80747000);
    f.set_u32(kFighter + 0x108, kModel);
    f.set_u32(kModel + 8, 0x80748000);
    f.set_u32(kFighter + 0x8AC, kPoseJoint);
    // Together the two words form the double 2^52 + 2^31, the bias that PowerPC code subtracts
    // when it converts a signed integer to floating point.
    f.set_u32(kBias, 0x43300000);
    f.set_u32(kBias + 4, 0x80000000);
    common(0x44C, 0.5f);
  }
  // The constructor builds the chain objects but does not attach them. Until this is called
  // kChainWord stays zero, which is how the tests cover the paths without a chain.
  void with_chain() { f.set_u32(kFighter + kChainWord, kChain); }
  // Checks the five callback words after a routine has changed the motion state. The tests calling
  // this do not write those words first, so the values have to come from the routine itself. The
  // two clean-up words depend on a chain being attached; the other three do not.
  void expect_callbacks(bool with_clean_up) {
    EXPECT_EQ(word(0x21DC), with_clean_up ? kCleanUp : 0u);
    EXPECT_EQ(word(0x21E4), with_clean_up ? kCleanUp : 0u);
    EXPECT_EQ(word(0x21BC), kFrameCb);
    EXPECT_EQ(word(0x21D4), kPauseCb);
    EXPECT_EQ(word(0x21D8), kResumeCb);
  }
};

TEST_F(VimmelChain, FollowerEasesAngleAndMagnitude) {
  plant(kFollow, {kAtan2});
  // The host's atan2 answers the guest call, taking y from the first float argument and x from the
  // second. Swapping them would turn 90 degrees into 0.
  float_stand_in(
      kAtan2, +[](f64 y, f64 x) { return std::atan2(y, x); });
  // The stick points straight up, so atan2(1, 0) is a quarter turn, 90 degrees, and its length is
  // 1. With a factor of 0.5 the magnitude goes from 0 to 0 + 0.5 * (1 - 0) = 0.5.
  set_field(0x620, 0.0f);
  set_field(0x624, 1.0f);
  set_field(kAngle, 80.0f);
  set_field(kMagnitude, 0.0f);
  f.cpu().regs.gpr[3] = kFighter;
  // The follower takes the fighter itself as its first argument, unlike the routines that are run
  // with the default one.
  run(kFollow, kFighter);
  EXPECT_NEAR(field(kAngle), 85.0f, 0.001f);  // halfway to 90
  EXPECT_NEAR(field(kMagnitude), 0.5f, 0.001f);
  const auto atan = f.calls_to(kAtan2).at(0);
  EXPECT_EQ(atan.farg(1), 1.0);
  EXPECT_EQ(atan.farg(2), 0.0);
}

TEST_F(VimmelChain, FollowerTakesTheRootOnlyOfAPositiveSquare) {
  // k = 0.5: the magnitude goes halfway from 0.8 to the stick's clamped
  // length. A centred stick (either zero) skips the root, whose estimate
  // would turn 0 into a NaN; a NaN square is not positive and goes on as it is.
  struct Case {
    const char* name;
    // Kept as raw bits so that the sign of -0.0 and the payload of a NaN reach the routine
    // unchanged.
    u32 x, y;  // stick bits
    // Compared as bits because a NaN is not equal to itself. Centred gives 0.8 + 0.5 * (0 - 0.8) =
    // 0.4. The stick (3, 4) has length 5, clamped to 1, which gives about 0.9; that row is
    // computed with the PowerPC helpers so that the rounding matches to the last bit.
    u32 magnitude;
  } const cases[] = {
      {"centred", 0x00000000, 0x00000000, std::bit_cast<u32>(0.4f)},
      {"centred at -0.0", 0x80000000, 0x80000000, std::bit_cast<u32>(0.4f)},
      {"beyond the rim: clamped to 1", std::bit_cast<u32>(3.0f), std::bit_cast<u32>(4.0f),
       std::bit_cast<u32>(f32(ppc::fmadds(0.5f, ppc::fsubs(1.0f, 0.8f), 0.8f)))},
      {"a NaN stick", 0x7FC00500, std::bit_cast<u32>(0.5f), 0x7FC00500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VimmelChain t;
    t.plant(kFollow, {kAtan2});
    t.float_stand_in(
        kAtan2, +[](f64 y, f64 x) { return std::atan2(y, x); });
    t.f.set_u32(kFighter + 0x620, c.x);
    t.f.set_u32(kFighter + 0x624, c.y);
    t.set_field(kAngle, 80.0f);
    t.set_field(kMagnitude, 0.8f);
    t.run(kFollow, kFighter);
    EXPECT_EQ(t.word(kMagnitude), c.magnitude);
  }
}

TEST_F(VimmelChain, PoseTakesTheBranchOfTheMagnitude) {
  struct Case {
    // The magnitude picks the branch. Between 0 and 1 two poses are blended, and at 1.0 the last
    // step is kAnimFF74 alone. At zero of either sign no record is fetched: the row with weight
    // 0.0 ends in kAnim0010 and the one with weight 1.0 in kAnimFA58.
    f32 magnitude;
    f64 weight;
    u32 selector;
    std::vector<u32> calls;
  };
  const std::vector<Case> cases = {
      {0.5f, 0.0, 305, {kAnimRecord, kAnimF4C8, kAnim0710, kAnimFB88, kAnimAll, kAnim0108, kAnimFE9C}},
      {1.0f, 1.0, 308, {kAnimRecord, kAnimF4C8, kAnim0710, kAnimFB88, kAnimAll, kAnimFF74}},
      {0.0f, 0.0, 305, {kAnim0010}},
      {-0.0f, 1.0, 308, {kAnimFA58}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.magnitude);
    VimmelChain t;
    // kFollow is recorded here, not executed, so the magnitude and angle set below are still
    // unchanged when the branch is chosen.
    t.plant(kPose, {kFollow, kAnimRecord, kAnimF4C8, kAnim0710, kAnimFB88, kAnimAll, kAnim0108, kAnimFE9C, kAnimFF74,
                    kAnim0010, kAnimFA58});
    t.set_field(kMagnitude, c.magnitude);
    t.set_field(kAngle, 10.0f);
    t.answer(kAnimRecord, 0x80749000);
    // The selector and the weight are the second integer argument and the first float argument.
    // They are set by hand because run() takes just the first argument.
    t.f.cpu().regs.gpr[4] = c.selector;
    t.f.cpu().regs.fpr[1] = {c.weight, c.weight};
    t.run(kPose);
    std::vector<u32> calls = t.order();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), kFollow);
    // The follower comes first on every branch, so it is checked once and removed before the rest
    // of the order is compared exactly.
    calls.erase(calls.begin());
    EXPECT_EQ(calls, c.calls);
    const u32 rec = (c.selector == 305 ? 0x80746000u : 0x80747000u);
    if (c.magnitude == 0.5f) {
      EXPECT_EQ(t.f.calls_to(kAnimRecord)[0].arg(4), 305u);
      EXPECT_EQ(t.f.calls_to(kAnimF4C8)[0].arg(5), 0x80749000u);
      EXPECT_EQ(t.f.calls_to(kAnim0710)[0].arg(3), kPoseJoint);
      EXPECT_NEAR(t.f.calls_to(kAnim0710)[0].farg(1), 4.556, 0.001);
      EXPECT_EQ(t.f.calls_to(kAnimFB88)[0].arg(5), 0x80748000u);
      EXPECT_EQ(t.f.calls_to(kAnim0108)[0].arg(5), rec);
    }
    // The weight is tested too because -0.0f == 0.0f is true; without it the last row would enter
    // here and look for a kAnim0010 call it does not make.
    if (c.magnitude == 0.0f && c.weight == 0.0) {
      EXPECT_EQ(t.f.calls_to(kAnim0010)[0].arg(5), rec);
      EXPECT_EQ(t.f.calls_to(kAnim0010)[0].farg(2), 1.0);
    }
  }
}

TEST_F(VimmelChain, FlicksPlayTheirSoundsAndTheDeadZoneHalves) {
  // One entry for each call site, in order, which is why kSound appears twice. site(kFlicks, 1)
  // below names the second one.
  plant(kFlicks, {kSound, kSound});
  with_chain();
  f.set_f32(kChainAttrs + 0x48, 0.9f);
  // The movement is the stick at 0x620 and 0x624 minus the earlier one at 0x628 and 0x62C: x is
  // -0.5 - 0.25 = -0.75 and y is 0.75 - 0 = 0.75. Both are smaller than the chain's 0.9, so they
  // are stored halved, as -0.375 and 0.375.
  set_field(0x620, -0.5f);
  set_field(0x628, 0.25f);
  set_field(0x624, 0.75f);
  set_field(0x62C, 0.0f);
  run(kFlicks);
  const auto sounds = f.calls_to(kSound);
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(sounds[0].arg(4), 270152u);  // up by 0.75
  EXPECT_EQ(word(kSnap), 12u);
  EXPECT_EQ(sounds[1].arg(4), 270155u);  // back by 0.75
  EXPECT_EQ(sounds[1].lr, site(kFlicks, 1));
  EXPECT_EQ(word(kBack), 6u);
  EXPECT_EQ(field(kDx), -0.375f);
  EXPECT_EQ(field(kDy), 0.375f);

  VimmelChain t;
  t.plant(kFlicks, {kSound, kSound});
  // With both counters running, an x movement of 1.0 plays no sound here. Each counter just drops
  // by one, from 3 to 2 and from 1 to 0.
  t.f.set_u32(kFighter + kSnap, 3);
  t.f.set_u32(kFighter + kBack, 1);
  t.set_field(0x620, 1.0f);
  t.run(kFlicks);
  EXPECT_TRUE(t.f.calls_to(kSound).empty());
  EXPECT_EQ(t.word(kSnap), 2u);
  EXPECT_EQ(t.word(kBack), 0u);
  EXPECT_EQ(t.field(kDx), 1.0f);  // no chain: not halved
}

TEST_F(VimmelChain, ReportedPointsMoveTheirHitbox) {
  plant(kPoint, {kMoveHit});
  f.set_u32(kFighter + 0x2200, 1);
  const u32 p = 0x80750000;
  f.set_f32(p, 3.0f);
  f.set_f32(p + 4, 4.0f);
  f.set_f32(p + 8, 5.0f);
  f.cpu().regs.gpr[4] = p;
  // The second argument points to the position and the third is the point's index, which also
  // selects the hitbox.
  f.cpu().regs.gpr[5] = 2;
  run(kPoint);
  // Index 2 starts 2 * 12 = 24 bytes into kPos, and +4 is its y.
  EXPECT_EQ(field(kPos + 24 + 4), 4.0f);
  EXPECT_EQ(f.calls_to(kMoveHit).at(0).arg(3), hit(2));
  // The position goes to +0x4C. The start at +0x58 was still zero, so it is seeded with the same
  // point.
  EXPECT_EQ(single(hit(2) + 0x4C), 3.0f);
  EXPECT_EQ(single(hit(2) + 0x58 + 8), 5.0f);

  VimmelChain t;
  t.plant(kPoint, {kMoveHit});
  t.f.set_u32(kFighter + 0x2200, 1);
  // x and y stay zero and z alone is set. The point is still recorded, but z does not count
  // towards moving the hitbox.
  t.f.set_f32(p + 8, 5.0f);
  t.f.cpu().regs.gpr[4] = p;
  t.f.cpu().regs.gpr[5] = 0;
  t.run(kPoint);
  EXPECT_EQ(t.field(kPos + 8), 5.0f);
  EXPECT_TRUE(t.f.calls_to(kMoveHit).empty());
  t.run(kPoint, 0);
  EXPECT_TRUE(t.f.calls_to(kMoveHit).empty());
}

TEST_F(VimmelChain, APointMovesItsHitboxUnlessItsXAndYAreZeroOfEitherSign) {
  const u32 p = 0x80750000;
  struct Case {
    const char* name;
    u32 x, y;
    u32 start_x;  // the bits at hit +0x58 before: -0.0 counts as zero
    // moves means that +0x4C is written and kMoveHit called; it is false only when x and y both
    // equal zero. seeds means that +0x58 is overwritten as well, which needs its old x to equal
    // zero. A NaN equals nothing, so as a coordinate it moves the hitbox and as a start it is
    // kept.
    bool moves, seeds;
  } const cases[] = {
      {"x and y -0.0", 0x80000000, 0x80000000, 0, false, false},
      {"a NaN x", 0x7FC00700, 0x00000000, 0, true, true},
      {"a NaN y", 0x80000000, 0x7FC00700, 0, true, true},
      {"a start of -0.0 is still seeded", std::bit_cast<u32>(3.0f), 0, 0x80000000, true, true},
      {"a start of a NaN is not", std::bit_cast<u32>(3.0f), 0, 0x7FC00800, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VimmelChain t;
    t.plant(kPoint, {kMoveHit});
    t.f.set_u32(kFighter + 0x2200, 1);
    t.f.set_u32(p, c.x);
    t.f.set_u32(p + 4, c.y);
    t.f.set_f32(p + 8, 5.0f);
    t.f.set_u32(hit(1) + 0x58, c.start_x);
    t.f.cpu().regs.gpr[4] = p;
    t.f.cpu().regs.gpr[5] = 1;
    t.run(kPoint);
    EXPECT_EQ(t.word(kPos + 12), c.x);  // recorded in every case
    EXPECT_EQ(t.f.calls_to(kMoveHit).size(), c.moves ? 1u : 0u);
    // Read back as bits, since comparing floats would fail on the NaN rows and hide the sign of a
    // zero.
    EXPECT_EQ(rt::read32(t.f.cpu(), hit(1) + 0x4C), c.moves ? c.x : 0u);
    EXPECT_EQ(rt::read32(t.f.cpu(), hit(1) + 0x58), c.seeds ? c.x : c.start_x);
  }
}

TEST_F(VimmelChain, HitboxesSwitchOnWhenTheChainIsFast) {
  plant(kHitOn, {kLbColl34, kLbColl34, kLbColl34, kLbColl34});
  // A nonzero position beforehand makes the clearing visible: the zero checked below has to be
  // written by kHitOn.
  for (u32 i = 0; i < 4; ++i) f.set_f32(hit(i) + 0x4C, 7.0f);
  run(kHitOn);
  EXPECT_EQ(f.calls_to(kLbColl34).size(), 4u);
  EXPECT_EQ(f.calls_to(kLbColl34)[3].arg(3), hit(3));
  EXPECT_EQ(single(hit(1) + 0x4C), 0.0f);
  EXPECT_EQ(byte(0x2219) & 0x10, 0x10);

  f.set_f32(hit(0) + 0x58, 2.0f);
  run(kZero);
  EXPECT_EQ(single(hit(0) + 0x58), 0.0f);

  struct Case {
    f32 dx;
    // Traced with a threshold of 1.0: timer 1 runs down to 0, which clears the four hitboxes, and
    // the fast chain then switches them on again with 12. When slow with a hold of 1, the hold
    // drops to 0 and the timer goes from 5 to 4; with no hold left the timer goes straight to 0
    // and the hitboxes are cleared.
    u32 timer, hold;
    u32 timer_after, hold_after;
    bool on, cleared;
  };
  const Case cases[] = {
      {2.0f, 0, 0, 12, 0, true, false},  // fast: the timer from the attribute
      {2.0f, 1, 0, 12, 0, true, true},   // ran out and on again in one call
      {0.5f, 5, 1, 4, 0, false, false},  // slow: the hold counts down
      {0.5f, 5, 0, 0, 0, false, true},   // slow, no hold: off
      {1.0f, 5, 0, 0, 0, false, true},   // exactly the threshold is slow
      {std::bit_cast<f32>(0x7FC00600u), 5, 1, 4, 0, false, false},  // a NaN displacement is slow
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    VimmelChain t;
    // The third argument lists the callees that run their real code instead of just being
    // recorded.
    t.plant(
        kHitStep,
        {kLbColl40, kLbColl28, kZero, kLbColl34, kLbColl34, kLbColl34, kLbColl34, kZero, kLbColl40, kLbColl28, kZero},
        {kZero});
    t.with_chain();
    t.f.set_f32(kChainAttrs + 0x4C, 1.0f);
    // 12.9 becomes a timer of 12, so the conversion cuts the fraction off and does not round.
    t.attr(0x18, 12.9f);
    // kPrev is left at zero, so the position written here is itself the displacement.
    t.set_field(kPos + 12, c.dx);
    t.f.set_u32(kFighter + kHitTimer, c.timer);
    t.f.set_u32(kFighter + kHitHold, c.hold);
    t.run(kHitStep);
    EXPECT_EQ(t.word(kHitTimer), c.timer_after);
    EXPECT_EQ(t.word(kHitHold), c.hold_after);
    // The step stores the current point as the previous one even when the chain is slow, so the
    // next displacement is measured from here. The comparison is on bits for the sake of the NaN
    // row.
    EXPECT_EQ(t.word(kPrev + 12), std::bit_cast<u32>(c.dx));
    EXPECT_EQ(t.f.calls_to(kLbColl34).size(), c.on ? 4u : 0u);
    EXPECT_EQ(t.f.calls_to(kLbColl40).size(), c.cleared ? 4u : 0u);
  }
  VimmelChain t;
  // With no chain attached the step leaves a running timer alone, and nothing is planted because
  // no call is expected.
  t.f.set_u32(kFighter + kHitTimer, 3);
  t.run(kHitStep);
  EXPECT_EQ(t.word(kHitTimer), 3u);
}

TEST_F(VimmelChain, ForgettingAndDestroyingTheChain) {
  // kResumeCb runs for real so that kChainResume can be seen receiving the chain. That requires
  // kChainWord to be still set at that point; clearing it earlier would lose the pointer.
  plant(kDestroy, {kChainDestroy, kResumeCb}, {kResumeCb});
  plant(kResumeCb, {kChainResume});
  with_chain();
  f.set_u32(kFighter + 0x21DC, kCleanUp);
  f.set_u32(kFighter + 0x21E4, kCleanUp);
  run(kDestroy);
  EXPECT_EQ(f.calls_to(kChainDestroy).at(0).arg(3), kChain);
  EXPECT_EQ(f.calls_to(kChainResume).at(0).arg(3), kChain);
  EXPECT_EQ(word(kHitHold), 2u);
  EXPECT_EQ(word(kChainWord), 0u);
  EXPECT_EQ(word(0x21DC), 0u);
  EXPECT_EQ(word(0x21E4), 0u);

  VimmelChain t;
  t.plant(kForget, {kResumeCb}, {kResumeCb});
  t.plant(kResumeCb, {kChainResume});
  t.plant(kPauseCb, {kChainPause});
  t.with_chain();
  t.run(kPauseCb);
  EXPECT_EQ(t.f.calls_to(kChainPause).at(0).arg(3), kChain);
  t.run(kForget);
  EXPECT_EQ(t.f.calls_to(kChainResume).size(), 1u);
  EXPECT_EQ(t.word(kChainWord), 0u);
  t.run(kForget);  // without a chain: the hold stays
  // Neither routine resumes anything once the chain word is zero, so the count below stays at the
  // one call from the first forget.
  t.run(kDestroy);
  EXPECT_EQ(t.f.calls_to(kChainResume).size(), 1u);
}

TEST_F(VimmelChain, QueriesAndEntries) {
  set_field(0x620, 0.25f);
  set_field(0x624, -0.75f);
  run(kStickX);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, 0.25);
  run(kStickY);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, -0.75);
  // A nonzero word at 0x2230 makes kNoNeedle answer 0, while a null object answers 1. kCharge
  // returns the word at 0x222C whole, top bit included, and 0 for a null object.
  f.set_u32(kFighter + 0x2230, 0x80760000);
  f.set_u32(kFighter + 0x222C, 0x80000005);
  run(kNoNeedle);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  run(kNoNeedle, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  run(kCharge);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80000005u);
  run(kCharge, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // Nothing is checked afterwards: the callback merely has to return.
  run(kFrameCb);

  for (const auto& [entry, state] : {std::pair{kEnter, 349u}, std::pair{kAirEnter, 352u}}) {
    VimmelChain t;
    t.plant(entry, {kChangeMotionState, kFirstFrame, kInit}, {kInit});
    t.set_field(0x84, 3.0f);
    t.with_chain();
    // Stale values throughout the move's variables, so the zeros and the 4.0 below prove that
    // kInit writes them. The chain attached above is stale as well and has to be dropped.
    for (u32 off = 0x2340; off <= 0x2360; off += 4) t.f.set_u32(kFighter + off, 0x80808080);
    t.run(entry);
    EXPECT_EQ(t.state_changes().at(0).state, state);
    EXPECT_EQ(t.field(0x84), entry == kAirEnter ? 0.0f : 3.0f);
    EXPECT_EQ(t.field(kAngle), 4.0f);
    EXPECT_EQ(t.word(kFrame), 0u);
    EXPECT_EQ(t.word(kHitHold), 0u);
    EXPECT_EQ(t.word(kChainWord), 0u);
    EXPECT_EQ(t.byte(0x2222) & 0x20, 0x20);
    EXPECT_EQ(t.word(0x21BC), kFrameCb);
  }
}

TEST_F(VimmelChain, CreationCountSpawnsPushesAndStartsTheWhip) {
  struct Case {
    // The frame is counted up before it is compared. 2 becomes 3, equal to attribute 0x1C, and the
    // chain spawns. 4 becomes 5, which is 3 plus the delay of 2, and it is pushed. 6 becomes 7,
    // past attribute 0x20 at 6, and the whip starts.
    u32 frame;
    bool spawns, pushes, whip;
  };
  const Case cases[] = {{2, true, false, false}, {4, false, true, false}, {6, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    VimmelChain t;
    t.plant(kStartAnim, {kCheck, kToWhip}, {kCheck});
    t.plant(kCheck, {kJointPos, kChainSpawn, kFall, kWait, kChainPush});
    t.answer(kChainSpawn, kChain);
    t.attr(0x18, 7.5f);
    t.attr(0x1C, 3.0f);
    t.attr(0x20, 6.0f);
    t.f.set_f32(kPushDelay, 2.0f);
    t.f.set_f32(kPushVector, 1.0f);
    t.f.set_f32(kChainAttrs + 0x50, 5.0f);
    t.f.set_f32(kChainItem + 0x2C, -1.0f);
    t.f.set_u32(kFighter + kFrame, c.frame);
    // The later frames need a chain already attached, because without one the move ends, as the
    // last block of this test shows.
    if (!c.spawns) t.with_chain();
    t.run(kStartAnim);
    EXPECT_EQ(t.word(kFrame), c.frame + 1);
    EXPECT_EQ(t.f.calls_to(kChainSpawn).size(), c.spawns ? 1u : 0u);
    if (c.spawns) {
      EXPECT_EQ(t.f.calls_to(kJointPos).at(0).arg(3), joint(26));
      EXPECT_EQ(t.f.calls_to(kChainSpawn)[0].farg(1), 1.0);
      EXPECT_EQ(t.word(kChainWord), kChain);
      EXPECT_EQ(t.word(0x1984), kChain);
      EXPECT_EQ(t.word(0x21DC), kCleanUp);
      // Attribute 0x18 is 7.5 here, cut to 7 when it is stored as the timer.
      EXPECT_EQ(t.word(kHitTimer), 7u);
    }
    ASSERT_EQ(t.f.calls_to(kChainPush).size(), c.pushes ? 1u : 0u);
    if (c.pushes) {
      // The x of the push is the template's 1.0 times the chain's 5.0 times the item's -1.0, which
      // gives -5.0.
      EXPECT_EQ(t.single(t.f.calls_to(kChainPush)[0].arg(4)), -5.0f);
    }
    EXPECT_EQ(t.f.calls_to(kToWhip).size(), c.whip ? 1u : 0u);
  }
  VimmelChain t;
  t.plant(kAirStartAnim, {kCheck, kAirToWhip}, {kCheck});
  t.plant(kCheck, {kJointPos, kChainSpawn, kFall, kWait, kChainPush});
  // The count goes from 0 to 1 and so reaches the spawn frame, but kChainSpawn has been given no
  // answer and no chain results.
  t.attr(0x1C, 1.0f);
  t.attr(0x20, 9.0f);
  t.f.set_f32(kPushDelay, 2.0f);
  t.f.set_u32(kFighter + 0xE0, 1);
  t.run(kAirStartAnim);
  EXPECT_EQ(t.f.calls_to(kFall).size(), 1u);  // no chain: the move ends
  EXPECT_EQ(t.word(0x21DC), 0u);
}

TEST_F(VimmelChain, PhysicsAndEmptyCallbacks) {
  for (const u32 phys : {kStartPhys, kWhipPhys, kEndPhys}) {
    plant(phys, {kGroundStep});
    run(phys);
  }
  for (const u32 phys : {kAirWhipPhys, kAirEndPhys}) {
    plant(phys, {kAirStep});
    run(phys);
  }
  EXPECT_EQ(f.calls_to(kGroundStep).size(), 3u);
  EXPECT_EQ(f.calls_to(kAirStep).size(), 2u);
  plant(kAirStartPhys, {kCommonFall, kDeaccel});
  set_field(0x16C, 0.125f);
  set_field(0x180, 0.5f);
  run(kAirStartPhys);
  EXPECT_TRUE(f.calls_to(kCommonFall).empty());
  f.set_u32(kFighter + 0x2200, 1);
  run(kAirStartPhys);
  EXPECT_EQ(f.calls_to(kCommonFall).at(0).farg(1), 0.125);
  // kDeaccel is called in both runs, so index 1 is the call from the second. kCommonFall is made
  // only in the run with the word at 0x2200 set.
  EXPECT_EQ(f.calls_to(kDeaccel).at(1).farg(1), 0.5);
  for (const u32 iasa : kEmpty) run(iasa);
}

TEST_F(VimmelChain, WhipEndsOnReleasePastItsLeastFrames) {
  struct Case {
    // The count is raised first and must then exceed attribute 0x14, here 5.0: 5 becomes 6 and
    // ends the whip, 4 becomes 5 and does not. Without a release the whip goes on even at 10.
    u32 anim, frame, release, end;
    bool ends;
  };
  const Case cases[] = {
      {kWhipAnim, 5, 1, kToEnd, true},
      {kAirWhipAnim, 4, 1, kAirToEnd, false},  // count 5 is not above 5.0
      {kWhipAnim, 9, 0, kToEnd, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    VimmelChain t;
    t.plant(c.anim, {kHitStep, c.end, kPose});
    t.attr(0x14, 5.0f);
    t.f.set_u32(kFighter + kFrame, c.frame);
    t.f.set_u32(kFighter + kRelease, c.release);
    t.run(c.anim);
    EXPECT_EQ(t.word(kFrame), c.frame + 1);
    EXPECT_EQ(t.f.calls_to(c.end).size(), c.ends ? 1u : 0u);
    EXPECT_EQ(t.word(kRelease), c.ends ? 0u : c.release);
    // Ending and posing exclude each other: once the end state is entered the whip's pose must not
    // be applied on top of it.
    ASSERT_EQ(t.f.calls_to(kPose).size(), c.ends ? 0u : 1u);
    if (!c.ends) {
      EXPECT_EQ(t.f.calls_to(kPose)[0].arg(4), c.anim == kWhipAnim ? 305u : 308u);
      EXPECT_EQ(t.f.calls_to(kPose)[0].farg(1), 1.0);
    }
  }
  for (const u32 iasa : {kWhipIasa, kAirWhipIasa}) {
    VimmelChain t;
    t.plant(iasa, {kFlicks});
    t.run(iasa);
    // With no input set up, the callback marks the release and still goes on to the flicks. The
    // whip's animation callback reads this word on a later frame.
    EXPECT_EQ(t.word(kRelease), 1u);
    EXPECT_EQ(t.f.calls_to(kFlicks).size(), 1u);
  }
}

TEST_F(VimmelChain, IntoTheWhipAndTheEnd) {
  plant(kToWhip, {kChangeMotionState, kPose, kHitOn, kJointPos, kSweep, kToEnd});
  // A sweep answering 1 sends the new whip straight on to its end, hence the single kToEnd call
  // expected below.
  answer(kSweep, 1);
  with_chain();
  set_field(0x798, 2.0f);
  set_field(0x7A0, 4.0f);
  set_field(0xB0, 10.0f);
  set_field(0xB4, 20.0f);
  f.set_u32(kFighter + kFrame, 9);
  run(kToWhip);
  EXPECT_EQ(state_changes().at(0).state, 350u);
  EXPECT_EQ(state_changes().at(0).flags, 8u);
  EXPECT_EQ(f.calls_to(kPose).at(0).arg(4), 305u);
  EXPECT_EQ(f.calls_to(kPose)[0].farg(1), 0.0);
  EXPECT_EQ(word(kFrame), 0u);
  expect_callbacks(true);
  const auto sweep = f.calls_to(kSweep).at(0);
  EXPECT_EQ(single(sweep.arg(4)), 10.0f);
  // The sweep starts at the fighter's x and at its y raised by the middle of 2.0 and 4.0: 20 + 3 =
  // 23. It ends at the position kJointPos filled in, passed on in the same buffer.
  EXPECT_EQ(single(sweep.arg(4) + 4), 23.0f);
  EXPECT_EQ(sweep.arg(5), f.calls_to(kJointPos)[0].arg(5));
  EXPECT_EQ(sweep.farg(1), 0.5);
  EXPECT_EQ(f.calls_to(kToEnd).size(), 1u);

  VimmelChain air;
  air.plant(kAirToWhip, {kChangeMotionState, kPose, kHitOn});
  air.run(kAirToWhip);
  EXPECT_EQ(air.state_changes().at(0).state, 353u);
  air.expect_callbacks(false);

  for (const auto& [to_end, state, timer] : {std::tuple{kToEnd, 351u, 1u}, std::tuple{kAirToEnd, 354u, 0u}}) {
    VimmelChain t;
    t.plant(to_end, {kChangeMotionState, kHitOn});
    t.f.set_u32(kFighter + kHitTimer, timer);
    t.f.set_u32(kFighter + kFrame, 4);
    t.run(to_end);
    EXPECT_EQ(t.state_changes().at(0).state, state);
    EXPECT_EQ(t.word(kFrame), 0u);
    // The timer value doubles as the expected number of calls: a timer still running has the
    // hitboxes switched on again after the state change, and an expired one does not.
    EXPECT_EQ(t.f.calls_to(kHitOn).size(), timer);
    EXPECT_EQ(t.byte(0x2222) & 0x20, 0x20);
  }
}

TEST_F(VimmelChain, EndActsOnTheChainAtItsFrames) {
  struct Case {
    u32 anim, frame, exit;
    // The raised count is compared with two attributes. At 3 the chain is retracted and at 6 it is
    // destroyed; on that frame the hitboxes are not stepped. At 8 neither happens and the step
    // goes on.
    bool retract, destroy, step;
  };
  const Case cases[] = {
      {kEndAnim, 2, kWait, true, false, true},
      {kAirEndAnim, 5, kFall, false, true, false},
      {kEndAnim, 7, kWait, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    VimmelChain t;
    t.plant(c.anim, {kChainRetract, kHitStep, kChainDestroy, kHitStep, kFramesLeft, c.exit});
    t.with_chain();
    t.attr(0x24, 3.0f);
    t.attr(0x28, 6.0f);
    t.f.set_u32(kFighter + kFrame, c.frame);
    t.run(c.anim);
    EXPECT_EQ(t.f.calls_to(kChainRetract).size(), c.retract ? 1u : 0u);
    EXPECT_EQ(t.f.calls_to(kChainDestroy).size(), c.destroy ? 1u : 0u);
    EXPECT_EQ(t.f.calls_to(kHitStep).size(), c.step ? 1u : 0u);
    // Each row also leaves the move, to kWait on the ground and kFall in the air, whatever the
    // chain did on that frame.
    EXPECT_EQ(t.f.calls_to(c.exit).size(), 1u);
  }
}

TEST_F(VimmelChain, SwitchesAndCollisions) {
  struct Case {
    // answer is the ground test's result that triggers the switch: 0 for ground lost, 1 for
    // landed. situation is the call that changes between ground and air, and 0 marks the whip
    // rows, which go to the end state without one.
    u32 coll, test, answer, next, situation, state, flags;
  };
  const Case cases[] = {
      {kStartColl, kOnGround, 0, kStartToAir, kToAir, 352, 0x0C4C5088},
      {kAirStartColl, kLanded, 1, kStartToGround, kToGround, 349, 0x0C4C5088},
      {kEndColl, kOnGround, 0, kEndToAir, kToAir, 354, 0x0C4C5088},
      {kAirEndColl, kLanded, 1, kEndToGround, kToGround, 351, 0x0C4C5088},
      {kWhipColl, kOnGround, 0, kToEnd, 0, 351, 8},
      {kAirWhipColl, kLanded, 1, kAirToEnd, 0, 354, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coll);
    VimmelChain t;
    // The routine reached from the collision callback runs for real, so its state change and
    // callbacks can be checked in the same run.
    t.plant(c.coll, {c.test, c.next}, {c.next});
    if (c.situation != 0)
      t.plant(c.next, {c.situation, kChangeMotionState});
    else
      t.plant(c.next, {kChangeMotionState, kHitOn});
    t.answer(c.test, c.answer);
    t.with_chain();
    t.set_field(0x894, 6.5f);
    t.f.set_u32(kFighter + kFrame, 3);
    t.run(c.coll);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, c.state);
    EXPECT_EQ(change.flags, c.flags);
    // Start and end carry on where they were, with the animation at 6.5 and the count at 3. The
    // whip rows enter a new state, so both begin again at 0.
    EXPECT_EQ(change.frame, c.situation != 0 ? 6.5 : 0.0);
    EXPECT_EQ(t.word(kFrame), c.situation != 0 ? 3u : 0u);
    t.expect_callbacks(true);
  }
}

}  // namespace
}  // namespace korv::game::ft_vimmel_side_smoke
