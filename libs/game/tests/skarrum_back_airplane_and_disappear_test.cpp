// The second boss's back airplane 1 and 2 and its back-disappear state on the
// port fixture: the entries' order of calls and stores, the glide's
// arguments, the stop at the target, the sound and throw requests, the choice
// of the next state, and the follow counter at its edges.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::skarrum_back_airplane_and_disappear_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kKindData = 0x80630000, kAttributes = 0x80631000;
constexpr u32 kHeldGObj = 0x80640000, kHeld = 0x80650000;

constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4, ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4, ftCommon_8007E2FC = 0x8007E2FC, ft_80085134 = 0x80085134;
constexpr u32 ftCo_800DE2A8 = 0x800DE2A8, ftCo_800DE7C0 = 0x800DE7C0;
constexpr u32 ftSr_GrabUnk1_8015B670 = 0x8015B670, ftSr_GrabUnk1_8015B850 = 0x8015B850;
constexpr u32 ftSr_GrabUnk1_8015BC88 = 0x8015BC88, ftBossLib_8015C5F8 = 0x8015C5F8;
constexpr u32 ftBossLib_8015BE40 = 0x8015BE40, ftBossLib_8015C208 = 0x8015C208, ftBossLib_8015BF74 = 0x8015BF74;
constexpr u32 ftSr_Init_801594D4 = 0x801594D4, ftSr_Init_80159670 = 0x80159670;

constexpr u32 kAirplane1Entry = 0x801592D4, kAirplane1Anim = 0x80159388, kAirplane1Phys = 0x80159450,
              kAirplane1Coll = 0x801594B0;
constexpr u32 kAirplane2Entry = ftSr_Init_801594D4, kAirplane2Anim = 0x80159534;
constexpr u32 kDisappearEntry = 0x80159908, kDisappearAnim = 0x801599C0, kDisappearPhys = 0x80159A4C;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct SkarrumBackAirplane : ft_state_test::FighterStateFixture {
  SkarrumBackAirplane() {
    for (const char* unit : {"vantor/ft/kinds/ftSkarrum/ftskarrumbackairplane1",
                             "vantor/ft/kinds/ftSkarrum/ftskarrumbackairplane2",
                             "vantor/ft/kinds/ftSkarrum/ftskarrumbackdisappear"})
      f.register_unit(unit);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttributes);
    f.set_u32(kHeldGObj + 0x2C, kHeld);
    stand_in(kChangeMotionState);
  }
  void velocity(f32 x, f32 y, f32 z) {
    set_field(0x80, x);
    set_field(0x84, y);
    set_field(0x88, z);
  }
  // The record's velocity stores of the last run, by address, in order.
  std::vector<std::string> velocity_stores() const {
    // Log entries begin with the address in hex. Searching at position 0 alone picks the stores to
    // 0x80, 0x84 and 0x88 and passes over entries that have the same digits further on.
    std::vector<std::string> out;
    for (const std::string& s : fighter_stores())
      for (const char* a : {"80610080", "80610084", "80610088"})
        if (s.rfind(a, 0) == 0) out.push_back(a);
    return out;
  }
};

// The plain form of a state change: no flags, no partner object, frame 0, rate 1 and no blend. The
// entries tested here differ in the state number.
void expect_plain_entry(const ft_state_test::StateChange& c, u32 state) {
  EXPECT_EQ(c.gobj, kGObj);
  EXPECT_EQ(c.state, state);
  EXPECT_EQ(c.flags, 0u);
  EXPECT_EQ(c.partner, 0u);
  EXPECT_EQ(c.frame, 0.0);
  EXPECT_EQ(c.rate, 1.0);
  EXPECT_EQ(c.blend, 0.0);
}

TEST_F(SkarrumBackAirplane, EntryClearsTheSoundRequestFirstAndSetsOnlyItsFlagBit) {
  plant(kAirplane1Entry,
        {kChangeMotionState, ftAnim_8006EBA4, ftCommon_8007E2F4, ftCommon_8007E2FC, ftSr_GrabUnk1_8015B670});
  // Starts at a value the check rejects, so the test fails if the state change is never reached,
  // instead of passing on a leftover 0.
  u32 request_at_change = 0xFFFFFFFF;
  stand_in(kChangeMotionState, [&](rt::Cpu& c) { request_at_change = rt::read32(c, kFighter + 0x2204); });
  std::vector<u32> point_at_release;
  // Reading the three words from inside the call pins down the order of the stores, which their
  // final values cannot show.
  stand_in(ftSr_GrabUnk1_8015B670, [&](rt::Cpu& c) {
    for (const u32 o : {0x234Cu, 0x2350u, 0x2354u}) point_at_release.push_back(rt::read32(c, kFighter + o));
  });
  f.set_f32(kAttributes + 0xD0, -0.125f);
  f.set_f32(kAttributes + 0xD4, 812.5f);
  f.set_u32(kFighter + 0x1A58, kHeldGObj);
  f.set_u32(kFighter + 0x2204, 0x80000000);
  // 0xDF lacks just the bit 0x20, so setting it gives 0xFF. The neighbouring bytes start at 0 to
  // catch a store that is too wide or lands one byte off.
  f.set_u8(kFighter + 0x2222, 0xDF);  // every other bit already set
  f.set_u8(kFighter + 0x2221, 0x00);
  f.set_u8(kFighter + 0x2223, 0x00);
  for (const u32 o : {0x234Cu, 0x2350u, 0x2354u}) f.set_u32(kFighter + o, 0x7FC00000);
  run(kAirplane1Entry);
  EXPECT_EQ(request_at_change, 0u);
  EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, ftAnim_8006EBA4, ftCommon_8007E2F4, ftCommon_8007E2FC,
                                       ftSr_GrabUnk1_8015B670}));
  expect_plain_entry(state_changes().at(0), 367);
  EXPECT_EQ(byte(0x2222), 0xFF);
  EXPECT_EQ(byte(0x2221), 0x00);
  EXPECT_EQ(byte(0x2223), 0x00);
  EXPECT_EQ(f.calls_to(ftCommon_8007E2FC).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(ftSr_GrabUnk1_8015B670).at(0).arg(3), kHeldGObj);
  // The target point is set last.
  EXPECT_EQ(point_at_release, (std::vector<u32>(3, 0x7FC00000)));
  EXPECT_EQ(field(0x234C), -0.125f);
  EXPECT_EQ(field(0x2350), 812.5f);
  EXPECT_EQ(word(0x2354), 0u);
}

TEST_F(SkarrumBackAirplane, GlideSteersToTheStoredPointWithTheSnapAndGain) {
  plant(kAirplane1Phys, {ft_80085134, ftBossLib_8015BE40});
  f.set_f32(kAttributes + 0x10, 0.0625f);
  f.set_f32(kAttributes + 0x14, 19.5f);
  run(kAirplane1Phys);
  EXPECT_EQ(order(), (std::vector<u32>{ft_80085134, ftBossLib_8015BE40}));
  EXPECT_EQ(f.calls_to(ft_80085134).at(0).arg(3), kGObj);
  const auto steer = f.calls_to(ftBossLib_8015BE40).at(0);
  EXPECT_EQ(steer.arg(3), kGObj);
  // The point goes in by address. The second address, 0x2358, is the distance left that the
  // collision callback tests for zero, so the two callbacks have to agree on this field.
  EXPECT_EQ(steer.arg(4), kFighter + 0x234C);
  EXPECT_EQ(steer.arg(5), kFighter + 0x2358);
  // The float arguments run against the order in memory: the snap from 0x14 goes first and the
  // gain from 0x10 second.
  EXPECT_EQ(steer.farg(1), 19.5);
  EXPECT_EQ(steer.farg(2), 0.0625);
}

TEST_F(SkarrumBackAirplane, GlideStopsOnlyWhenNoDistanceIsLeft) {
  struct Case {
    f32 left;
    bool stops;
  };
  // The stop is an equality test with zero. -0.0 equals 0.0 and stops the glide; 1.0e-30 is tiny
  // but not zero, -2.0 does not count as having arrived, and NaN is unequal to zero, so these
  // three glide on.
  for (const Case c : {Case{0.0f, true}, Case{-0.0f, true}, Case{1.0e-30f, false}, Case{-2.0f, false},
                       Case{kNaN, false}}) {
    velocity(3.0f, -4.0f, 5.0f);
    set_field(0x2358, c.left);
    run(kAirplane1Coll);
    EXPECT_EQ(field(0x80), c.stops ? 0.0f : 3.0f) << c.left;
    EXPECT_EQ(field(0x84), c.stops ? 0.0f : -4.0f) << c.left;
    EXPECT_EQ(field(0x88), c.stops ? 0.0f : 5.0f) << c.left;
    if (c.stops) {
      EXPECT_EQ(velocity_stores(), (std::vector<std::string>{"80610088", "80610084", "80610080"}));
    }
  }
}

TEST_F(SkarrumBackAirplane, AirplaneOnePlaysTheAskedSoundBeforeGoingOn) {
  plant(kAirplane1Anim, {ftBossLib_8015C5F8, ftAnim_IsFramesRemaining, ftSr_Init_801594D4, ftSr_Init_80159670});
  struct Case {
    u32 request, frames_left, chosen;
    std::vector<u32> calls;
  };
  // A nonzero request, 0xFFFFFFFF included, plays the sound whether or not frames remain, while
  // the next state waits for frames_left to be 0. Of the values tried, 368 alone leads to the
  // second airplane, and the others go to the other entry. 0x10170 is 65536 + 368, so a compare of
  // 16 bits would choose wrongly there.
  const std::vector<Case> cases{
      {0, 1, 368, {ftAnim_IsFramesRemaining}},
      {1, 1, 368, {ftBossLib_8015C5F8, ftAnim_IsFramesRemaining}},
      {0xFFFFFFFF, 0, 368, {ftBossLib_8015C5F8, ftAnim_IsFramesRemaining, ftSr_Init_801594D4}},
      {0, 0, 369, {ftAnim_IsFramesRemaining, ftSr_Init_80159670}},
      {0, 0, 0x10170, {ftAnim_IsFramesRemaining, ftSr_Init_80159670}},  // 368 in the low half only
      {0, 0, 0xFFFFFFFF, {ftAnim_IsFramesRemaining, ftSr_Init_80159670}},
      {0, 0, 341, {ftAnim_IsFramesRemaining, ftSr_Init_80159670}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    answer(ftAnim_IsFramesRemaining, c.frames_left);
    f.set_u32(kFighter + 0x2204, c.request);
    f.set_u32(kFighter + 0x2250, c.chosen);
    run(kAirplane1Anim);
    EXPECT_EQ(order(), c.calls) << c.request << " " << c.chosen;
    EXPECT_EQ(word(0x2204), 0u);
    // A callee may leave its answer in r3, so the object has to be loaded again before the next
    // call.
    for (const u32 t : c.calls) EXPECT_EQ(f.calls_to(t).at(0).arg(3), kGObj);
  }
}

TEST_F(SkarrumBackAirplane, AirplaneTwoStartsWithNoThrowPending) {
  plant(kAirplane2Entry, {kChangeMotionState, ftAnim_8006EBA4});
  u32 request_at_first_frame = 0;
  // The field still holds 7 during the first animation step and is cleared after it. A request
  // raised within that step is dropped too and cannot cause a throw on the next frame.
  stand_in(ftAnim_8006EBA4, [&](rt::Cpu& c) { request_at_first_frame = rt::read32(c, kFighter + 0x2200); });
  f.set_u32(kFighter + 0x2200, 7);
  run(kAirplane2Entry);
  expect_plain_entry(state_changes().at(0), 368);
  EXPECT_EQ(request_at_first_frame, 7u);
  EXPECT_EQ(word(0x2200), 0u);
}

TEST_F(SkarrumBackAirplane, AirplaneTwoThrowsBeforeItsLastFrameEnds) {
  plant(kAirplane2Anim, {ftSr_GrabUnk1_8015B850, ftCommon_8007E2F4, ftCo_800DE2A8, ftCo_800DE7C0,
                         ftAnim_IsFramesRemaining, ftSr_GrabUnk1_8015BC88});
  // The throw empties the held slot, yet the reaction call must still receive kHeldGObj, so the
  // pointer has to be kept from before. The 1.0 written here must end as -1.0; a sign turned
  // before the throw would be overwritten.
  stand_in(ftCo_800DE2A8, [](rt::Cpu& c) {
    rt::write32(c, kFighter + 0x1A58, 0);
    rt::write32(c, kHeld + 0x1844, bits(1.0f));
  });
  answer(ftAnim_IsFramesRemaining, 0);
  f.set_u32(kFighter + 0x2200, 0xFFFFFFFF);
  f.set_u32(kFighter + 0x2360, 1);
  f.set_u32(kFighter + 0x1A58, kHeldGObj);
  run(kAirplane2Anim);
  EXPECT_EQ(order(), (std::vector<u32>{ftSr_GrabUnk1_8015B850, ftCommon_8007E2F4, ftCo_800DE2A8, ftCo_800DE7C0,
                                       ftAnim_IsFramesRemaining, ftSr_GrabUnk1_8015BC88}));
  EXPECT_EQ(f.calls_to(ftSr_GrabUnk1_8015B850).at(0).arg(3), kHeldGObj);
  const auto mask = f.calls_to(ftCommon_8007E2F4).at(0);
  EXPECT_EQ(mask.arg(3), kFighter);
  EXPECT_EQ(mask.arg(4), 0u);
  EXPECT_EQ(f.calls_to(ftCo_800DE2A8).at(0).arg(3), kGObj);
  const auto reaction = f.calls_to(ftCo_800DE7C0).at(0);
  EXPECT_EQ(reaction.arg(3), kHeldGObj);
  EXPECT_EQ(reaction.arg(4), 0u);
  EXPECT_EQ(reaction.arg(5), 0u);
  EXPECT_EQ(single(kHeld + 0x1844), -1.0f);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(word(0x2360), 0u);
  EXPECT_EQ(f.calls_to(ftSr_GrabUnk1_8015BC88).at(0).arg(3), kGObj);

  // No throw asked: only the animation test, the holding flag stays.
  f.clear_calls();
  // The run above left the request at 0, so it need not be cleared here.
  answer(ftAnim_IsFramesRemaining, 1);
  f.set_u32(kFighter + 0x2360, 1);
  run(kAirplane2Anim);
  EXPECT_EQ(order(), (std::vector<u32>{ftAnim_IsFramesRemaining}));
  EXPECT_EQ(word(0x2360), 1u);
}

TEST_F(SkarrumBackAirplane, AThrowWhoseFighterIsGoneAfterTheThrownEntryOnlyDropsTheHold) {
  plant(kAirplane2Anim, {ftSr_GrabUnk1_8015B850, ftCommon_8007E2F4, ftCo_800DE2A8, ftCo_800DE7C0,
                         ftAnim_IsFramesRemaining, ftSr_GrabUnk1_8015BC88});
  // The held slot is emptied inside the first call, so the function has to read it again
  // afterwards. Going by the earlier pointer would make the mask, throw and reaction calls for a
  // fighter that is no longer held.
  stand_in(ftSr_GrabUnk1_8015B850, [](rt::Cpu& c) { rt::write32(c, kFighter + 0x1A58, 0); });
  answer(ftAnim_IsFramesRemaining, 1);
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x2360, 1);
  f.set_u32(kFighter + 0x1A58, kHeldGObj);
  run(kAirplane2Anim);
  EXPECT_EQ(order(), (std::vector<u32>{ftSr_GrabUnk1_8015B850, ftAnim_IsFramesRemaining}));
  EXPECT_EQ(f.calls_to(ftSr_GrabUnk1_8015B850).at(0).arg(4), 339u);
  // Flag and request are cleared on this short path as well; a request left standing would start
  // the throw again on the next frame.
  EXPECT_EQ(word(0x2360), 0u);
  EXPECT_EQ(word(0x2200), 0u);
}

TEST_F(SkarrumBackAirplane, DisappearingPlacesTheBossWithItsFollowTimeSetFirst) {
  plant(kDisappearEntry, {kChangeMotionState, ftAnim_8006EBA4, ftBossLib_8015C208});
  u32 timer_at_look_up = 0;
  // Three different coordinates show which are used: x is taken, y 64.0 gives way to the
  // attribute's 155.5, and z -3.0 is dropped, so the record keeps its 12.0.
  stand_in(ftBossLib_8015C208, [&](rt::Cpu& c) {
    timer_at_look_up = rt::read32(c, kFighter + 0x2340);
    rt::write32(c, c.regs.gpr[4], bits(-271.25f));
    rt::write32(c, c.regs.gpr[4] + 4, bits(64.0f));
    rt::write32(c, c.regs.gpr[4] + 8, bits(-3.0f));
  });
  f.set_f32(kAttributes + 0xEC, 155.5f);
  // The attribute is a signed integer and the counter a single, so -33 must arrive as -33.0 and
  // not as a huge unsigned value.
  f.set_u32(kAttributes + 0xF0, u32(-33));
  set_field(0xB8, 12.0f);
  set_field(0x2C, -1.0f);
  velocity(1.0f, 2.0f, 3.0f);
  run(kDisappearEntry);
  expect_plain_entry(state_changes().at(0), 372);
  const auto nearest = f.calls_to(ftBossLib_8015C208).at(0);
  EXPECT_EQ(nearest.arg(3), kGObj);
  EXPECT_EQ(nearest.arg(4), nearest.sp + 8);
  EXPECT_EQ(testing::kStackTop - nearest.sp, 56u);
  EXPECT_EQ(timer_at_look_up, bits(-33.0f));
  EXPECT_EQ(field(0xB0), -271.25f);
  EXPECT_EQ(field(0xB4), 155.5f);
  EXPECT_EQ(field(0xB8), 12.0f);
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_EQ(velocity_stores(), (std::vector<std::string>{"80610088", "80610084", "80610080"}));
  for (const u32 o : {0x80u, 0x84u, 0x88u}) EXPECT_EQ(word(o), 0u);
  // A count a single cannot hold is rounded to nearest.
  f.set_u32(kAttributes + 0xF0, 0x7FFFFFC1);
  run(kDisappearEntry);
  // 0x7FFFFFC1 is 2147483585. Singles of this size are 128 apart, the neighbours being 2147483520
  // and 2147483648, and the value lies one above their midpoint, so it goes up. Truncation would
  // give the lower one.
  EXPECT_EQ(field(0x2340), 2147483648.0f);
}

TEST_F(SkarrumBackAirplane, DisappearingFollowsWhileTheCounterStaysAboveZero) {
  plant(kDisappearPhys, {ftBossLib_8015BF74});
  f.set_f32(kAttributes + 0xDC, 1.75f);
  struct Case {
    f32 counter, after;
    bool follows;
  };
  // The counter is lowered first and tested afterwards: 2 becomes 1 and the boss follows, 1
  // becomes 0 and it does not. Below zero the counter keeps falling, -4 to -5, and a NaN fails the
  // test and counts as finished.
  const Case cases[] = {{2.0f, 1.0f, true}, {1.0f, 0.0f, false}, {0.5f, -0.5f, false},
                        {-4.0f, -5.0f, false}, {kNaN, kNaN, false}};
  for (const Case& c : cases) {
    f.clear_calls();
    set_field(0x2340, c.counter);
    set_field(0x80, -6.5f);
    run(kDisappearPhys);
    if (c.after == c.after) {
      EXPECT_EQ(field(0x2340), c.after) << c.counter;
    } else {
      EXPECT_NE(field(0x2340), field(0x2340));
    }
    EXPECT_EQ(f.calls_to(ftBossLib_8015BF74).size(), c.follows ? 1u : 0u) << c.counter;
    // Once the following ends, x velocity is zeroed in the same call; otherwise the boss would
    // drift on at its last speed.
    EXPECT_EQ(field(0x80), c.follows ? -6.5f : 0.0f) << c.counter;
    if (c.follows) {
      EXPECT_EQ(f.calls_to(ftBossLib_8015BF74).at(0).arg(3), kGObj);
      EXPECT_EQ(f.calls_to(ftBossLib_8015BF74).at(0).farg(1), 1.75);
    }
    // Neither root motion nor the floor bounds here.
    EXPECT_EQ(order().size(), c.follows ? 1u : 0u);
  }
  // With the attribute at N the boss follows on N - 1 calls.
  f.clear_calls();
  // From 4 the counter goes to 3, 2 and 1, which follow, and then to 0. The last three of the six
  // calls must not follow.
  set_field(0x2340, 4.0f);
  for (int i = 0; i < 6; ++i) run(kDisappearPhys);
  EXPECT_EQ(f.calls_to(ftBossLib_8015BF74).size(), 3u);
}

TEST_F(SkarrumBackAirplane, DisappearingEndsStoppedAndWaiting) {
  plant(kDisappearAnim, {ftAnim_IsFramesRemaining, ftSr_GrabUnk1_8015BC88});
  // The running case comes first, so the log that is left after the loop belongs to the case that
  // ended.
  for (const u32 frames_left : {1u, 0u}) {
    f.clear_calls();
    answer(ftAnim_IsFramesRemaining, frames_left);
    set_field(0x80, 9.0f);
    set_field(0x84, 8.0f);
    run(kDisappearAnim);
    EXPECT_EQ(f.calls_to(ftSr_GrabUnk1_8015BC88).size(), frames_left ? 0u : 1u);
    EXPECT_EQ(field(0x80), frames_left ? 9.0f : 0.0f);
    EXPECT_EQ(field(0x84), 8.0f);
  }
  EXPECT_EQ(f.calls_to(ftSr_GrabUnk1_8015BC88).at(0).arg(3), kGObj);
}

}  // namespace
}  // namespace korv::game::skarrum_back_airplane_and_disappear_test
