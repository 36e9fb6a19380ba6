// The gildwater stage's three touch platforms: their on-init, the contact
// callback that restarts a platform under a fighter, and the per-frame
// states with their flicker and the two copies of the reset sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage_gildwater_fixture.h"

namespace korv::game::stage_gildwater_fixture {
namespace stage_gildwater_touch_test {
namespace {

using stage_stores::byte_store;
using stage_stores::half_store;
using stage_stores::outside_stack;
using stage_stores::word_store;

// Exercises three platform records through their on-init, a contact callback and a per-frame step,
// comparing record fields, recorded calls and call sites. A new record is in state 0, which the
// step turns into idle state 1; a contact moves states 1, 3 and 4 to state 2. From there the step
// goes to 5 when the animation has ended under contact, or to 3 once contact is lost; 3 times out
// into 4, and both 4 and 5 flicker and end in 0. The callback counts contacts and the step clears
// the counts, so the two alternate.
constexpr u32 record(u32 i) { return ground(6) + 0x100 + 16 * i; }
// Planted at 0x10 of platform i's joint, so a show call can be traced to its platform: child(2) is
// 0x80690200.
constexpr u32 child(u32 i) { return 0x80690000 + 0x100 * i; }
// Platform joints: platform 1's is negative, passed sign-extended.
constexpr u32 kPlatformJoint[3] = {40, 0xFFFFFF80, 42};

// The order of the call sites in the step's code, not the order of one run. Repeated targets are
// told apart by their position: the first kAnimRate belongs to a platform that was left, the
// second to the reset after state 4 and the third to the reset after state 5.
const std::vector<u32> kTouchStepCalls = {
    kJointOn,   kShowDObjs, kAnimEnded, kAnimRate, kShowDObjs, kShowDObjs, kJointOff,  kShowDObjs,
    kAnimRewind, kAnimRate, kRefresh,   kKeep,     kShowDObjs, kShowDObjs, kJointOff,  kShowDObjs,
    kAnimRewind, kAnimRate, kRefresh,   kKeep,     kUpdateColl};

struct GildwaterTouch : GildwaterStage {
  GildwaterTouch() {
    // The table holds halfwords, so 0xFFFFFF80 is stored as 0xFF80 and has to come back
    // sign-extended.
    for (u32 i = 0; i < 3; ++i) f.set_u16(kTouchJoints + 2 * i, u16(kPlatformJoint[i]));
    // Wait 10; flicker 9 frames every 3; held flicker 6 frames every 2.
    f.set_u32(kParams + 0x0C, 10);
    f.set_u32(kParams + 0x10, 9);
    f.set_u32(kParams + 0x14, 3);
    f.set_u32(kParams + 0x18, 6);
    f.set_u32(kParams + 0x1C, 2);
  }
  // Fills one 16-byte record: state at 0, flicker byte at 1, collision joint at 2, timer at 4,
  // contact count at 8 and joint pointer at 0xC. It also links the child to the joint, since the
  // show calls are made on the child.
  void platform(u32 i, u8 state, u32 timer, u32 contacts, u16 coll, u8 flicker_byte = 0) {
    const u32 p = record(i);
    f.set_u8(p, state);
    f.set_u8(p + 1, flicker_byte);
    f.set_u16(p + 2, coll);
    f.set_u32(p + 4, timer);
    f.set_u32(p + 8, contacts);
    f.set_u32(p + 0xC, part(6, 60 + i));
    f.set_u32(part(6, 60 + i) + 0x10, child(i));
  }
  // Idle platforms cause no calls of their own in the step, so whatever a test records comes from
  // the platform it changes afterwards, plus the closing collision update.
  void all_idle() {
    for (u32 i = 0; i < 3; ++i) platform(i, 1, 0, 0, u16(150 + i));
  }
  // With the show routine stubbed, its arguments can be compared directly. The planted call list
  // has to be the same one that site() is given, or the expected offsets would not match.
  void stub_show() {
    f.stub(kShowDObjs);
    plant_calls(f, kTouchStep, kTouchStepCalls);
  }
};

TEST_F(GildwaterTouch, OnInitBuildsTheThreeRecordsAndInstallsTheContactCallback) {
  // This word is the map index, and the collision and animation set-up calls are expected to
  // receive it unchanged.
  f.set_u32(ground(6) + 0x14, 0x86);
  const auto stores = outside_stack(run(kTouchInit, {gobj(6)}));
  EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(3), root(6));
  EXPECT_EQ(f.calls_to(kInitColl).at(0).arg(4), 0x86u);
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(4), 0x86u);
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(5), 0u);
  std::vector<u32> per_platform;
  // Dropping the two one-time calls leaves the per-platform ones, which must be the same four
  // calls in the same order three times over.
  for (const auto& c : f.calls())
    if (c.target != kInitColl && c.target != kAnim) per_platform.push_back(c.target);
  std::vector<u32> expected;
  for (u32 i = 0; i < 3; ++i) expected.insert(expected.end(), {kAnimAttach, kCollOf, kSetCb, kPart});
  EXPECT_EQ(per_platform, expected);
  const std::vector<u32> joints(std::begin(kPlatformJoint), std::end(kPlatformJoint));
  EXPECT_EQ(args_of(kAnimAttach, 4), joints);
  for (const auto& a : f.calls_to(kAnimAttach)) {
    EXPECT_EQ(a.arg(3), gobj(6));
    EXPECT_EQ(a.arg(5), 7u);
    EXPECT_EQ(a.arg(6), 1u);
    EXPECT_EQ(a.farg(1), 0.0);
    EXPECT_EQ(a.farg(2), 0.0);
  }
  EXPECT_EQ(args_of(kCollOf, 3), (std::vector<u32>{0x86, 0x86, 0x86}));
  EXPECT_EQ(args_of(kCollOf, 4), joints);
  EXPECT_EQ(args_of(kPart, 4), joints);
  // The collision joint as kept: its low half; platform 1's is negative.
  EXPECT_EQ(args_of(kSetCb, 3), (std::vector<u32>{140, 0xFFFFFFE4, 142}));
  EXPECT_EQ(args_of(kSetCb, 4), (std::vector<u32>{gobj(6), gobj(6), gobj(6)}));
  EXPECT_EQ(args_of(kSetCb, 5), (std::vector<u32>{kTouchContact, kTouchContact, kTouchContact}));
  const u32 p = record(1);
  // Each platform makes five stores, so entries 5 to 9 belong to platform 1. Its collision joint
  // is -128 + 100 = -28, or 0xFFE4 as a halfword. The state is stored last, as 0, so the first
  // step brings the platform on.
  EXPECT_EQ((std::vector<std::string>(stores.begin() + 5, stores.begin() + 10)),
            (std::vector<std::string>{half_store(p + 2, 0xFFE4), word_store(p + 0xC, part(6, 0xFFFFFF80)),
                                      word_store(p + 8, 0), word_store(p + 4, 0), byte_store(p, 0)}));
  EXPECT_EQ(stores.size(), 15u);
}

TEST_F(GildwaterTouch, AFightersContactRestartsAWaitingPlatformAndCountsOnTheFirstMatch) {
  f.stub(kShowDObjs);
  struct Case {
    u8 class_byte;
    u32 id;
    u8 state;
    bool counted, restarted;
  };
  // States 1, 3 and 4 restart, while 0, 2, 5 and 6 just count the contact. Class byte 0x0F behaves
  // like 0x08, so the low three bits do not matter. The id 0x10097 has 151 in its low half and
  // still does not match, so the whole word is compared.
  const Case cases[] = {
      {0x08, 151, 1, true, true},   {0x08, 151, 3, true, true},   {0x08, 151, 4, true, true},
      {0x0F, 151, 0, true, false},  {0x08, 151, 2, true, false},  {0x08, 151, 5, true, false},
      {0x08, 151, 6, true, false},  {0x10, 151, 1, false, false}, {0x00, 151, 1, false, false},
      {0x08, 149, 1, false, false}, {0x08, 0x10097, 1, false, false},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    all_idle();
    // The timer starts at 0x44 so that a restart, which zeroes it, can be told from a callback
    // that leaves it alone.
    platform(1, c.state, 0x44, 2, 151);
    platform(2, 1, 0x44, 2, 151);  // the same joint further on: not looked at
    f.set_u8(kColl + 0x34, c.class_byte);
    run(kTouchContact, {gobj(6), c.id, kColl});
    SCOPED_TRACE(::testing::PrintToString(int(c.class_byte)) + " " + ::testing::PrintToString(c.id) + " " +
                 ::testing::PrintToString(int(c.state)));
    // A match raises the count from 2 to 3. Platform 2 carries the same joint and must keep its 2,
    // which proves that the search stops at the first match.
    EXPECT_EQ(word(record(1) + 8), c.counted ? 3u : 2u);
    EXPECT_EQ(word(record(2) + 8), 2u);
    EXPECT_EQ(byte(record(2)), 1u);
    EXPECT_EQ(byte(record(1)), c.restarted ? 2u : c.state);
    EXPECT_EQ(word(record(1) + 4), c.restarted ? 0u : 0x44u);
    if (!c.restarted) {
      EXPECT_TRUE(f.calls().empty());
      continue;
    }
    EXPECT_EQ(targets(), (std::vector<u32>{kShowDObjs, kAnimRate}));
    EXPECT_EQ(args_of(kShowDObjs, 3), (std::vector<u32>{child(1)}));
    EXPECT_EQ(args_of(kShowDObjs, 4), (std::vector<u32>{1}));
    const auto rate = f.calls_to(kAnimRate).at(0);
    EXPECT_EQ(rate.arg(3), gobj(6));
    EXPECT_EQ(rate.arg(4), kPlatformJoint[1]);
    EXPECT_EQ(rate.arg(5), 1u);
    // Rate 1.0 sets the animation going; the step passes 0.0 when the platform is left or reset.
    EXPECT_EQ(rate.farg(1), 1.0);
  }
}

TEST_F(GildwaterTouch, ResetPlatformsComeOnAndTouchedOnesPlayOrWait) {
  stub_show();
  struct Case {
    u8 state;
    u32 contacts, ended;
    std::vector<u32> calls;
    u8 state_after;
  };
  // Any nonzero answer counts as ended, including the negative 0x80000000. With no contacts the
  // platform goes to state 3 without asking whether the animation has ended, even though the
  // answer would be yes.
  const Case cases[] = {
      {0, 0, 0, {kJointOn, kShowDObjs}, 1},
      {2, 1, 0, {kAnimEnded}, 2},
      {2, 3, 1, {kAnimEnded}, 5},
      {2, 3, 0x80000000, {kAnimEnded}, 5},
      {2, 0, 1, {kAnimRate}, 3},
      {1, 5, 1, {}, 1},
      {6, 5, 1, {}, 6},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    anim_ended = c.ended;
    all_idle();
    platform(2, c.state, 0x21, c.contacts, 0xFFF2);
    run(kTouchStep, {gobj(6)});
    SCOPED_TRACE(::testing::PrintToString(int(c.state)) + " " + ::testing::PrintToString(c.contacts));
    std::vector<u32> expected = c.calls;
    // The collision update comes once, after all three platforms, also in frames where no platform
    // did anything.
    expected.push_back(kUpdateColl);
    EXPECT_EQ(targets(), expected);
    EXPECT_EQ(byte(record(2)), c.state_after);
    // A change of state zeroes the timer. A platform that keeps its state in this table also keeps
    // its timer, so 0x21 must survive.
    EXPECT_EQ(word(record(2) + 4), c.state_after != c.state ? 0u : 0x21u);
    // The step clears the counts of all three platforms, so contacts have to be reported again for
    // the next frame.
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(word(record(i) + 8), 0u);
    if (c.state == 0) {
      EXPECT_EQ(args_of(kJointOn, 3), (std::vector<u32>{0xFFFFFFF2}));
      EXPECT_EQ(args_of(kShowDObjs, 3), (std::vector<u32>{child(2)}));
      EXPECT_EQ(args_of(kShowDObjs, 4), (std::vector<u32>{1}));
    }
    if (c.state == 2 && c.contacts != 0) {
      EXPECT_EQ(f.calls_to(kAnimEnded)[0].arg(4), kPlatformJoint[2]);
      EXPECT_EQ(f.calls_to(kAnimEnded)[0].arg(5), 7u);
    }
    if (c.state == 2 && c.contacts == 0) {
      const auto rate = f.calls_to(kAnimRate).at(0);
      EXPECT_EQ(rate.arg(4), kPlatformJoint[2]);
      EXPECT_EQ(rate.arg(5), 1u);
      EXPECT_EQ(rate.farg(1), 0.0);
      EXPECT_EQ(offsets(kTouchStep, kAnimRate), (std::vector<u32>{site(kTouchStepCalls, kAnimRate, 0)}));
    }
  }
  EXPECT_EQ(f.calls_to(kUpdateColl).at(0).arg(3), gobj(6));
}

TEST_F(GildwaterTouch, WaitingEndsInTheFlickerWhichStartsAtOne) {
  stub_show();
  for (const u32 timer : {9u, 10u, 11u}) {
    f.clear_calls();
    all_idle();
    platform(0, 3, timer, 0, 150, 0xFF);
    run(kTouchStep, {gobj(6)});
    // The timer is compared before it advances: 9 becomes 10 and the platform still waits, while
    // 10 ends the wait. Ending sets the timer to 1 and clears the top bit of the flicker byte,
    // 0xFF to 0x7F, without a show call. Starting at 1 avoids an immediate toggle, as 0 is a
    // multiple of the period.
    const bool ends = timer >= 10;
    EXPECT_EQ(byte(record(0)), ends ? 4u : 3u) << timer;
    EXPECT_EQ(word(record(0) + 4), ends ? 1u : timer + 1) << timer;
    EXPECT_EQ(byte(record(0) + 1), ends ? 0x7Fu : 0xFFu) << timer;
    EXPECT_EQ(targets(), (std::vector<u32>{kUpdateColl}));
  }
}

// One platform's flicker frames: the show flags passed and whether it reset.
struct FlickerFrame {
  u32 timer;
  std::vector<u32> shows;
  bool resets;
  u8 flicker_byte;  // after
};

TEST_F(GildwaterTouch, FlickerTogglesOnItsPeriodAndResetsAtItsEnd) {
  stub_show();
  all_idle();
  platform(1, 4, 1, 0, 0xFFF1, 0x7F);
  // The order of these frames matters, because the flicker byte carries over. Timer 3 is a
  // multiple of the period 3, so the top bit flips from 0x7F to 0xFF and the child is hidden with
  // 0; timer 6 flips it back and shows with 1. Timer 9 is both a multiple and the end, so the
  // toggle hides once and the reset hides again.
  const FlickerFrame frames[] = {{1, {}, false, 0x7F}, {2, {}, false, 0x7F}, {3, {0}, false, 0xFF},
                                 {6, {1}, false, 0x7F}, {8, {}, false, 0x7F}, {9, {0, 0}, true, 0xFF}};
  for (const FlickerFrame& fr : frames) {
    f.clear_calls();
    f.set_u32(record(1) + 4, fr.timer);
    // State and timer are put back for each frame; the flicker byte is left as the previous frame
    // made it.
    f.set_u8(record(1), 4);
    run(kTouchStep, {gobj(6)});
    SCOPED_TRACE(fr.timer);
    EXPECT_EQ(args_of(kShowDObjs, 4), fr.shows);
    EXPECT_EQ(byte(record(1) + 1), fr.flicker_byte);
    EXPECT_EQ(byte(record(1)), fr.resets ? 0u : 4u);
    // The timer advances even in the frame that resets, so state 0 begins with 10 here. Leaving
    // state 0 zeroes it.
    EXPECT_EQ(word(record(1) + 4), fr.timer + 1);
    if (!fr.resets) continue;
    EXPECT_EQ(targets(), (std::vector<u32>{kShowDObjs, kJointOff, kShowDObjs, kAnimRewind, kAnimRate, kRefresh, kKeep,
                                           kUpdateColl}));
    for (const u32 t : {kJointOff, kRefresh, kKeep}) {
      EXPECT_EQ(args_of(t, 3), (std::vector<u32>{0xFFFFFFF1})) << t;
      EXPECT_EQ(offsets(kTouchStep, t), (std::vector<u32>{site(kTouchStepCalls, t, 0)})) << t;
    }
    for (const u32 t : {kAnimRewind, kAnimRate}) {
      const auto a = f.calls_to(t).at(0);
      EXPECT_EQ(a.arg(3), gobj(6));
      EXPECT_EQ(a.arg(4), kPlatformJoint[1]);
      EXPECT_EQ(a.arg(5), 1u);
      EXPECT_EQ(a.farg(1), 0.0);
    }
    // Both resets make the same calls, so the return address is the one thing that shows which
    // copy ran. The rate call has index 1, since index 0 is the site for a platform that was left.
    EXPECT_EQ(offsets(kTouchStep, kAnimRewind), (std::vector<u32>{site(kTouchStepCalls, kAnimRewind, 0)}));
    EXPECT_EQ(offsets(kTouchStep, kAnimRate), (std::vector<u32>{site(kTouchStepCalls, kAnimRate, 1)}));
  }
}

TEST_F(GildwaterTouch, HeldFlickerHidesOnItsPeriodAndResetsFromItsOwnCopy) {
  stub_show();
  all_idle();
  platform(0, 5, 0, 0, 0xFFF0);
  // This state keeps no toggle bit: every frame passes 0 on a multiple of the period 2 and 1
  // otherwise, so the flicker byte stays 0. At timer 6 the periodic hide is followed by the one in
  // the reset.
  const FlickerFrame frames[] = {{0, {0}, false, 0}, {1, {1}, false, 0}, {4, {0}, false, 0}, {6, {0, 0}, true, 0}};
  for (const FlickerFrame& fr : frames) {
    f.clear_calls();
    f.set_u32(record(0) + 4, fr.timer);
    f.set_u8(record(0), 5);
    run(kTouchStep, {gobj(6)});
    SCOPED_TRACE(fr.timer);
    EXPECT_EQ(args_of(kShowDObjs, 4), fr.shows);
    EXPECT_EQ(byte(record(0)), fr.resets ? 0u : 5u);
    EXPECT_EQ(word(record(0) + 4), fr.timer + 1);
    if (!fr.resets) continue;
    for (const u32 t : {kJointOff, kRefresh, kKeep}) {
      EXPECT_EQ(args_of(t, 3), (std::vector<u32>{0xFFFFFFF0})) << t;
      EXPECT_EQ(offsets(kTouchStep, t), (std::vector<u32>{site(kTouchStepCalls, t, 1)})) << t;
    }
    EXPECT_EQ(offsets(kTouchStep, kAnimRewind), (std::vector<u32>{site(kTouchStepCalls, kAnimRewind, 1)}));
    EXPECT_EQ(offsets(kTouchStep, kAnimRate), (std::vector<u32>{site(kTouchStepCalls, kAnimRate, 2)}));
  }
}

TEST_F(GildwaterTouch, APeriodOfZeroOnlyMatchesATimerOfZero) {
  stub_show();
  f.set_u32(kParams + 0x14, 0);
  f.set_u32(kParams + 0x1C, 0);
  struct Case {
    u8 state;
    u32 timer;
    std::vector<u32> shows;
  };
  // Whatever quotient a division by zero gives, multiplying it by the period 0 gives 0, so the
  // remainder is the timer itself and is zero for timer 0 alone. State 4 then makes no show call,
  // while state 5 passes 1. The byte 0x40 must survive, since no toggle happens.
  for (const Case& c : {Case{4, 1, {}}, Case{4, 2, {}}, Case{5, 0, {0}}, Case{5, 1, {1}}, Case{5, 0xFFFFFFFF, {1}}}) {
    f.clear_calls();
    all_idle();
    platform(0, c.state, c.timer, 0, 150, 0x40);
    run(kTouchStep, {gobj(6)});
    EXPECT_EQ(args_of(kShowDObjs, 4), c.shows) << int(c.state) << " " << c.timer;
    EXPECT_EQ(byte(record(0) + 1), 0x40u);
  }
  // Minus one as the period: the most negative timer is no multiple of it.
  f.set_u32(kParams + 0x1C, 0xFFFFFFFF);
  f.clear_calls();
  all_idle();
  platform(0, 5, 0x80000000, 0, 150);
  run(kTouchStep, {gobj(6)});
  // The quotient 2147483648 does not fit a signed word, so the remainder does not come out as zero
  // and the platform is shown with 1.
  EXPECT_EQ(args_of(kShowDObjs, 4), (std::vector<u32>{1}));
}

// The show routine is not stubbed here, so the contact runs through it to the single display
// object in the child's list and clears a flag there.
TEST_F(GildwaterTouch, APlatformTouchedWhileIdleShowsItsChildThroughTheRoutine) {
  all_idle();
  set_dobjs(child(0), {0x80691000});
  f.set_u8(kColl + 0x34, 0x08);
  run(kTouchContact, {gobj(6), 150, kColl});
  EXPECT_EQ(args_of(kGetDObj, 3), (std::vector<u32>{child(0)}));
  EXPECT_EQ(args_of(kDObjClear, 3), (std::vector<u32>{0x80691000}));
  EXPECT_EQ(byte(record(0)), 2u);
}

}  // namespace
}  // namespace stage_gildwater_touch_test
}  // namespace korv::game::stage_gildwater_fixture
