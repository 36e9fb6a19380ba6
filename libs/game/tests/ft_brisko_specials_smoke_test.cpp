// Brisko's neutral and side specials on the port fixture: the flash item
// held and let go (its three calls into the fighter included), the hold
// timers, the ends, the physics and the ground and air switches; the fire
// item thrown on each release signal with the situation's angle and speed,
// and the side special's entries, ends and landing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "brisko_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_brisko_specials_smoke {
namespace {

using brisko_test::joint;
using brisko_test::kAttrs;
using brisko_test::kOnDamage;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Neutral special entry points, run directly by the tests below.
constexpr u32 kCheckHold = 0x80116EBC, kSetNull = 0x80116F00, kDetach = 0x80116F38, kEnter = 0x80116F94;
constexpr u32 kAirEnter = 0x80117034, kStartAnim = 0x801170DC, kReleaseAnim = 0x801171BC, kEndAnim = 0x801172F0;
constexpr u32 kAirStartAnim = 0x80117378, kAirReleaseAnim = 0x80117458, kAirEndAnim = 0x8011758C;
constexpr u32 kReleaseIasa = 0x8011764C, kAirReleaseIasa = 0x801176D0, kStartPhys = 0x80117750;
constexpr u32 kReleasePhys = 0x80117788, kAirStartPhys = 0x801177C8, kAirEndPhys = 0x80117888;
constexpr u32 kStartColl = 0x801178E8, kAirEndColl = 0x80117B04;
// These four are run with no callees planted and nothing checked afterwards; they just have to
// return.
constexpr u32 kEmpty[] = {0x80117648, 0x801176C8, 0x801176CC, 0x8011774C};

constexpr u32 kFireSpawn = 0x80116B70, kSideEnter = 0x80116C94, kSideAirEnter = 0x80116D04;
constexpr u32 kSideAnim = 0x80116D74, kSideAirAnim = 0x80116DB0, kSidePhys = 0x80116DEC, kSideAirPhys = 0x80116E0C;
constexpr u32 kSideColl = 0x80116E2C, kSideAirColl = 0x80116E68;

constexpr u32 kJointPos = 0x8000B1CC, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kRotX = 0x8007592C;
constexpr u32 kDeaccel = 0x8007CE94, kCommonFall = 0x8007D494, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC;
constexpr u32 kLanded = 0x80081D0C, kOnGround = 0x80082708, kOnGroundB = 0x800827A0, kAirStep = 0x80084EEC;
constexpr u32 kGroundStep = 0x80084F3C, kWait = 0x8008A2BC, kFall = 0x800CC730, kSpecialFall = 0x80096900;
constexpr u32 kSpecialLanding = 0x800D5CB0, kFireItem = 0x802AA054, kOwner = 0x802AA7E4, kThrown = 0x802AA7F0;
constexpr u32 kFlashItem = 0x802AA8C0, kFlashDetach = 0x802AAA50, kCos = 0x80326240, kSin = 0x803263D4;

// kFlash is the item held by the fighter. kOther is given as an owner that differs from the
// fighter's own object.
constexpr u32 kFlash = 0x80700000, kOther = 0x80710000;

struct BriskoNeutral : brisko_test::BriskoFixture {
  BriskoNeutral() : BriskoFixture("vantor/ft/kinds/ftBrisko/ftbriskospecialn") {
    // The four timer attributes are 10, 11, 12 and 13, all different, so a copy into the wrong
    // timer is caught.
    for (u32 i = 0; i < 4; ++i) f.set_u32(kAttrs + 4 * i, 10 + i);
  }
  // Puts the item in the fighter's hand directly, so a test need not run the start animation
  // first.
  void holding() { f.set_u32(kFighter + 0x2240, kFlash); }
};

struct BriskoSide : brisko_test::BriskoFixture {
  BriskoSide() : BriskoFixture("vantor/ft/kinds/ftBrisko/ftbriskospecials") {}
};

TEST_F(BriskoNeutral, EntriesResetTheTimersAndTheHooks) {
  // A function's callees are planted before it is run, in the order it reaches them.
  plant(kAirEnter, {kChangeMotionState, kFirstFrame});
  holding();
  f.set_u32(kFighter + 0x21DC, kOnDamage);
  f.set_u32(kFighter + 0x21E4, kOnDamage);
  // Nonzero beforehand, so the zero read later has to come from the air entry.
  set_field(0x84, 3.0f);
  run(kAirEnter);
  EXPECT_EQ(state_changes().at(0).state, 352u);
  EXPECT_EQ(word(0x2340), 10u);
  EXPECT_EQ(word(0x2344), 11u);
  EXPECT_EQ(word(0x2348), 12u);
  EXPECT_EQ(word(0x234C), 13u);
  EXPECT_EQ(word(0x2240), 0u);
  EXPECT_EQ(word(0x21DC), 0u);
  EXPECT_EQ(word(0x21E4), 0u);
  EXPECT_EQ(field(0x84), 0.0f);
  plant(kEnter, {kChangeMotionState, kFirstFrame});
  run(kEnter);
  // Recorded calls add up over the whole test, so the second entry's state change is at index 1.
  EXPECT_EQ(state_changes().at(1).state, 348u);
}

TEST_F(BriskoNeutral, StartEndMakesTheFlashAbovePart24) {
  // Both functions are planted up front because the second run relies on the item that the first
  // one leaves behind.
  for (const u32 fn : {kStartAnim, kAirStartAnim}) plant(fn, {kFramesLeft, kChangeMotionState, kJointPos, kFlashItem});
  answer(kFlashItem, kFlash);
  set_field(0x38, 2.0f);
  // Only the low byte is copied to 0x1968, so 0x105 arrives there as 5.
  f.set_u32(kFighter + 0x168, 0x105);
  run(kStartAnim);
  EXPECT_EQ(state_changes().at(0).state, 349u);
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), joint(24));
  const auto made = f.calls_to(kFlashItem).at(0);
  EXPECT_EQ(made.arg(5), 68u);
  // A scale of 2 puts the item 6 above the joint, three times the scale.
  EXPECT_EQ(single(made.arg(4) + 4), 6.0f);
  EXPECT_EQ(word(0x2240), kFlash);
  EXPECT_EQ(word(0x21DC), kOnDamage);
  EXPECT_EQ(word(0x21E4), kOnDamage);
  EXPECT_EQ(byte(0x1968), 5);
  // The item from the first run is still held, so the air version changes state to 353 but asks
  // for no second item.
  run(kAirStartAnim);
  EXPECT_EQ(state_changes().at(1).state, 353u);
  EXPECT_EQ(f.calls_to(kFlashItem).size(), 1u);
}

TEST_F(BriskoNeutral, ReleaseStatesFollowTheItemAndTheTimers) {
  for (const u32 fn : {kReleaseAnim, kAirReleaseAnim})
    plant(fn, {kOwner, kThrown, kChangeMotionState, kChangeMotionState, kChangeMotionState});
  holding();
  answer(kOwner, kGObj);
  answer(kThrown, 1);
  // From the hold state 349, an item still owned by this fighter and reported as thrown moves the
  // fighter on to release, 350.
  f.set_u32(kFighter + 0x10, 349);
  run(kReleaseAnim);
  EXPECT_EQ(state_changes().at(0).state, 350u);
  // With another owner the item no longer counts as this fighter's. The pointer is dropped without
  // a state change, as the count of 1 checked further down confirms.
  answer(kOwner, kOther);
  run(kAirReleaseAnim);
  EXPECT_EQ(word(0x2240), 0u);
  f.set_u32(kFighter + 0x10, 354);
  // The run takes the hold timer from 2 to 1, and the release state goes on while it has frames
  // left.
  f.set_u32(kFighter + 0x2340, 2);
  run(kAirReleaseAnim);
  EXPECT_EQ(state_changes().size(), 1u);  // a timer is left: the release goes on
  EXPECT_EQ(word(0x2340), 1u);
  // With the timer used up, the same call moves on to the air end state, 355.
  f.set_u32(kFighter + 0x2340, 0);
  run(kAirReleaseAnim);
  EXPECT_EQ(state_changes().at(1).state, 355u);
  EXPECT_EQ(state_changes().at(1).frame, 0.0);
}

TEST_F(BriskoNeutral, LettingGoAfterTheDelayForgetsTheItem) {
  holding();
  f.set_u32(kFighter + 0x21DC, kOnDamage);
  // The ground and air functions share this timer. The ground run takes it from 2 to 1 and keeps
  // the item; the air run takes it to 0, and as no button is held the item is forgotten.
  f.set_u32(kFighter + 0x234C, 2);
  f.set_u32(kFighter + 0x65C, 0);
  run(kReleaseIasa);
  EXPECT_EQ(word(0x234C), 1u);
  EXPECT_EQ(word(0x2240), kFlash);
  run(kAirReleaseIasa);
  EXPECT_EQ(word(0x234C), 0u);
  EXPECT_EQ(word(0x2240), 0u);
  EXPECT_EQ(word(0x21DC), 0u);
}

TEST_F(BriskoNeutral, EndsResetAndGoToIdleFallOrSpecialFall) {
  plant(kEndAnim, {kRotX, kFramesLeft, kWait});
  plant(kAirEndAnim, {kRotX, kFramesLeft, kFall, kSpecialFall});
  // kFramesLeft has no answer set, so the animation counts as ended and the fighter goes to idle.
  run(kEndAnim);
  EXPECT_EQ(f.calls_to(kRotX).at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kWait).size(), 1u);
  // Attribute 0x1C has not been set yet, so its zero picks the ordinary fall; the 12 set next
  // picks the special fall and is passed on in f2.
  run(kAirEndAnim);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  attr(0x1C, 12.0f);
  run(kAirEndAnim);
  const auto fall = f.calls_to(kSpecialFall).at(0);
  EXPECT_EQ(fall.farg(2), 12.0);
  // The timer is back at 13, its attribute's value, so an end reloads the timers just as an entry
  // does.
  EXPECT_EQ(word(0x234C), 13u);
}

TEST_F(BriskoNeutral, PhysicsCollisionsAndTheItemsCalls) {
  plant(kStartPhys, {kGroundStep});
  plant(kReleasePhys, {kGroundStep});
  plant(kAirStartPhys, {kCommonFall, kDeaccel});
  plant(kAirEndPhys, {kCommonFall, kDeaccel});
  plant(kStartColl, {kOnGround, kToAir, kChangeMotionState});
  plant(kAirEndColl, {kLanded, kToGround, kChangeMotionState});
  plant(kDetach, {kFlashDetach});
  attr(0x14, 0.25f);
  // One frame of float is left. The ground start uses it up, so the air start further down applies
  // gravity at once; running them the other way round would change the result.
  f.set_u32(kFighter + 0x2348, 1);
  run(kStartPhys);
  EXPECT_EQ(word(0x2348), 0u);
  run(kReleasePhys);
  run(kAirStartPhys);
  EXPECT_EQ(f.calls_to(kCommonFall).at(0).farg(1), 0.25);
  run(kAirEndPhys);
  // One call from each of the two air physics functions run above.
  EXPECT_EQ(f.calls_to(kDeaccel).size(), 2u);
  // kOnGround answers zero, so the fighter has left the ground and changes to the air start, 352,
  // instead of staying in 348.
  run(kStartColl);
  EXPECT_EQ(state_changes().at(0).state, 352u);
  EXPECT_EQ(state_changes().at(0).flags, 0x0C4C5080u);
  // Now the landing check succeeds, and the air end changes to the ground end, 351.
  answer(kLanded, 1);
  run(kAirEndColl);
  EXPECT_EQ(state_changes().at(1).state, 351u);
  for (const u32 fn : kEmpty) run(fn);

  // No item is held yet, so the answer in r3 is 0. It becomes 1 once there is an item and the
  // state is the air hold, 353.
  run(kCheckHold);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  holding();
  f.set_u32(kFighter + 0x10, 353);
  run(kCheckHold);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  // A null object gives 0 even though the fighter still holds the item.
  run(kCheckHold, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // The item must be passed to kFlashDetach before the fighter's pointer is cleared; the argument
  // check would see zero if the order were swapped.
  run(kDetach);
  EXPECT_EQ(f.calls_to(kFlashDetach).at(0).arg(3), kFlash);
  EXPECT_EQ(word(0x2240), 0u);
  // The detach above cleared the pointer, so the item is put back for kSetNull to have something
  // to forget.
  holding();
  f.set_u32(kFighter + 0x21E4, kOnDamage);
  run(kSetNull);
  EXPECT_EQ(word(0x2240), 0u);
  EXPECT_EQ(word(0x21E4), 0u);
  // With a null object the call has nothing to clear and just has to return.
  run(kSetNull, 0);
}

TEST_F(BriskoSide, EntriesInstallTheThrowAndTheStatesForward) {
  plant(kSideEnter, {kChangeMotionState, kFirstFrame});
  plant(kSideAirEnter, {kChangeMotionState, kFirstFrame});
  // A throw signal left over from before must not survive the entry, or the new special would
  // throw on its first frame.
  f.set_u32(kFighter + 0x2210, 0x80000000);
  run(kSideEnter);
  EXPECT_EQ(word(0x2210), 0u);
  // The entry stores the address of the throw function in the fighter, which is how kFireSpawn
  // comes to be called during the special.
  EXPECT_EQ(word(0x21BC), kFireSpawn);
  run(kSideAirEnter);
  EXPECT_EQ(state_changes().at(1).state, 357u);
  plant(kSideAnim, {kFramesLeft, kWait});
  plant(kSideAirAnim, {kFramesLeft, kFall});
  plant(kSidePhys, {kGroundStep});
  plant(kSideAirPhys, {kAirStep});
  plant(kSideColl, {kOnGroundB, kFall});
  plant(kSideAirColl, {kLanded, kSpecialLanding});
  attr(0x38, 9.0f);
  answer(kLanded, 1);
  for (const u32 fn : {kSideAnim, kSideAirAnim, kSidePhys, kSideAirPhys, kSideColl, kSideAirColl}) run(fn);
  // The two entries made the first four calls, two each, so the list starts after them. The six
  // functions follow in the order of the loop: kOnGroundB answers zero and leads to a fall, while
  // kLanded answers 1 and leads to the landing.
  EXPECT_EQ(targets_since(4), (std::vector<u32>{kFramesLeft, kWait, kFramesLeft, kFall, kGroundStep, kAirStep,
                                                kOnGroundB, kFall, kLanded, kSpecialLanding}));
  EXPECT_EQ(f.calls_to(kSpecialLanding).at(0).farg(1), 9.0);
}

TEST_F(BriskoSide, EachReleaseSignalThrowsOneFireItem) {
  plant(kFireSpawn, {kJointPos, kCos, kSin, kFireItem});
  // Real cosine and sine stand in here, so the launch velocity follows from the angle attribute.
  float_stand_in(
      kCos, +[](f64 x) { return std::cos(x); });
  float_stand_in(
      kSin, +[](f64 x) { return std::sin(x); });
  // 0x20 and 0x24 are the air angle and speed, 0x28 and 0x2C the ground pair, 0x30 and 0x34 the
  // offset from the joint. All but the zero ground angle and the two values of 0.5 differ, which
  // shows which pair was read.
  attr(0x20, 0.5f);
  attr(0x24, 4.0f);
  attr(0x28, 0.0f);
  attr(0x2C, 2.0f);
  attr(0x30, 1.5f);
  attr(0x34, 0.5f);
  set_field(0x2C, -1.0f);
  // The flag word has no signal yet, so nothing is thrown.
  run(kFireSpawn);
  EXPECT_TRUE(f.calls_to(kFireItem).empty());
  // 0x81 is the signal bit plus an unrelated one. After the throw 0x01 remains: the signal is used
  // up and the other bit is kept.
  f.set_u8(kFighter + 0x2210, 0x81);
  run(kFireSpawn);
  EXPECT_EQ(byte(0x2210), 0x01);
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), joint(42));
  const auto thrown = f.calls_to(kFireItem).at(0);
  // Facing is -1, so the offset 1.5 and the speed 2 are both mirrored in x, while the height
  // offset keeps its sign. The ground angle of 0 leaves no vertical speed.
  EXPECT_EQ(single(thrown.arg(4)), -1.5f);
  EXPECT_EQ(single(thrown.arg(4) + 4), 0.5f);
  EXPECT_EQ(single(thrown.arg(5)), -2.0f);
  EXPECT_EQ(single(thrown.arg(5) + 4), 0.0f);
  EXPECT_EQ(thrown.farg(1), -1.0);
  f.set_u32(kFighter + 0xE0, 1);
  // The first throw cleared the signal, so it has to be raised again for a second item.
  f.set_u8(kFighter + 0x2210, 0x80);
  run(kFireSpawn);
  const auto air = f.calls_to(kFireItem).at(1);
  EXPECT_EQ(air.farg(2), -0.5);
  // The air values give 4 times the sine of 0.5, about 1.918. The comparison allows a few units in
  // the last place because the two sides may round differently.
  EXPECT_FLOAT_EQ(single(air.arg(5) + 4), f32(4.0f * std::sin(0.5f)));
}

}  // namespace
}  // namespace korv::game::ft_brisko_specials_smoke
