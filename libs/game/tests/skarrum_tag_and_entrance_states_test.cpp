// The second boss's two-boss callbacks, back airplane 3, tag wait, grab
// wind-up and entrance on the port fixture: the partner and animation tests
// in their order, the held fighter's release once per raised flag, the
// countdown at and below zero, the stop at the target, and the entrance's
// stores and calls with the tracking point it hands the camera.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::skarrum_tag_and_entrance_states_test {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kKindData = 0x80630000, kAttributes = 0x80631000;
// A second object and fighter, for the one being held.
constexpr u32 kHeldGObj = 0x80640000, kHeld = 0x80650000;

constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4, ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 Fighter_UnkSetFlag = 0x8006CFBC, ftCommon_8007E2F4 = 0x8007E2F4, ft_80085134 = 0x80085134;
constexpr u32 ft_800881D8 = 0x800881D8, lb_8000B1CC = 0x8000B1CC;
constexpr u32 ftCo_800DE2A8 = 0x800DE2A8, ftCo_800DE7C0 = 0x800DE7C0;
constexpr u32 ftSr_GrabUnk1_8015B800 = 0x8015B800, ftSr_GrabUnk1_8015B850 = 0x8015B850;
constexpr u32 ftSr_GrabUnk1_8015BC88 = 0x8015BC88, ftSr_Init_8015A030 = 0x8015A030;
constexpr u32 ftBossLib_GetFighterGObj = 0x8015C3E8, ftBossLib_8015C2E0 = 0x8015C2E0;
constexpr u32 ftBossLib_8015C31C = 0x8015C31C, ftBossLib_8015C358 = 0x8015C358;
constexpr u32 ftBossLib_8015BE40 = 0x8015BE40, ftBossLib_8015C09C = 0x8015C09C;

constexpr u32 kAirplane3Entry = 0x80159670, kAirplane3Anim = 0x801596D0;
constexpr u32 kSlamAnim = 0x8015A6CC, kFailAnim = 0x8015A7B8, kTagCrushEntry = 0x8015A888;
constexpr u32 kApplaudAnim = 0x8015A978, kApplaudPhys = 0x8015AA44, kApplaudColl = 0x8015AAA4;
constexpr u32 kTagWaitEntry = 0x8015AAC8, kTagWaitAnim = 0x8015AB04;
constexpr u32 kGrabEntry = 0x80159F40, kGrabAnim = 0x80159F8C;
constexpr u32 kEntrance = 0x8015B174, kEntranceAnim = 0x8015B22C, kCameraSequence = 0x8015B2C0;
constexpr u32 kTrackingPoint = 0x8015B4EC;

// Used where a comparison with zero must come out false whichever way the number is ordered.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct SkarrumTagStates : ft_state_test::FighterStateFixture {
  SkarrumTagStates() {
    for (const char* unit :
         {"vantor/ft/kinds/ftSkarrum/ftskarrumbackairplane3", "vantor/ft/kinds/ftSkarrum/ftskarrumslam",
          "vantor/ft/kinds/ftSkarrum/ftskarrumtagrockpaper", "vantor/ft/kinds/ftSkarrum/ftskarrumgrab",
          "vantor/ft/kinds/ftSkarrum/ftskarrumgrabunk1b174"})
      f.register_unit(unit);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttributes);
    f.set_u32(kHeldGObj + 0x2C, kHeld);
    stand_in(kChangeMotionState);
  }
  // Sets the three components at 0x80, 0x84 and 0x88, usually to distinct nonzero values so that a
  // cleared or untouched one can be told apart.
  void velocity(f32 x, f32 y, f32 z) {
    set_field(0x80, x);
    set_field(0x84, y);
    set_field(0x88, z);
  }
  // Keeps the address of each store to a velocity component, in the order the stores were made,
  // and drops the value. The addresses are literal text for kFighter + 0x80 to 0x88, so they must
  // be changed along with kFighter.
  std::vector<std::string> velocity_stores() const {
    std::vector<std::string> out;
    for (const std::string& s : fighter_stores())
      for (const char* a : {"80610080", "80610084", "80610088"})
        if (s.rfind(a, 0) == 0) out.push_back(a);
    return out;
  }
};

// Checks a state request in full. The callers differ in the state number and, for tag wait, in the
// start frame; flags, partner, rate and blend are the same for all of them.
void expect_entry(const ft_state_test::StateChange& c, u32 state, f64 frame = 0.0) {
  EXPECT_EQ(c.gobj, kGObj);
  EXPECT_EQ(c.state, state);
  EXPECT_EQ(c.flags, 0u);
  EXPECT_EQ(c.partner, 0u);
  EXPECT_EQ(c.frame, frame);
  EXPECT_EQ(c.rate, 1.0);
  EXPECT_EQ(c.blend, 0.0);
}

TEST_F(SkarrumTagStates, BackAirplaneThreeStartsWithNoReleasePending) {
  plant(kAirplane3Entry, {kChangeMotionState, ftAnim_8006EBA4});
  u32 flag_at_first_frame = 0;
  // Samples the flag in the middle of the entry. It must still be 0x80 at this call and 0 once the
  // entry returns, which fixes the clearing after the call. Starting the variable at 0 makes a
  // call that never happened fail too.
  stand_in(ftAnim_8006EBA4, [&](rt::Cpu& c) { flag_at_first_frame = rt::read32(c, kFighter + 0x2200); });
  f.set_u32(kFighter + 0x2200, 0x80);
  run(kAirplane3Entry);
  expect_entry(state_changes().at(0), 369);
  EXPECT_EQ(flag_at_first_frame, 0x80u);
  EXPECT_EQ(word(0x2200), 0u);
}

TEST_F(SkarrumTagStates, BackAirplaneThreeReleasesOncePerRaiseThenTestsTheAnimation) {
  plant(kAirplane3Anim, {ftSr_GrabUnk1_8015B850, ftCommon_8007E2F4, ftCo_800DE2A8, ftCo_800DE7C0,
                         ftAnim_IsFramesRemaining, ftSr_GrabUnk1_8015BC88});
  stand_in(ftCo_800DE2A8, [](rt::Cpu& c) { rt::write32(c, kFighter + 0x1A58, 0); });
  answer(ftAnim_IsFramesRemaining, 0);
  // The flag 0x100 has a zero low byte, so a test of that byte alone would miss the raise.
  f.set_u32(kFighter + 0x2200, 0x100);
  f.set_u32(kFighter + 0x2360, 1);
  f.set_u32(kFighter + 0x1A58, kHeldGObj);
  run(kAirplane3Anim);
  // With the animation over, the release and the return to waiting happen in the same frame, with
  // the whole release first.
  EXPECT_EQ(order(), (std::vector<u32>{ftSr_GrabUnk1_8015B850, ftCommon_8007E2F4, ftCo_800DE2A8, ftCo_800DE7C0,
                                       ftAnim_IsFramesRemaining, ftSr_GrabUnk1_8015BC88}));
  const auto thrown = f.calls_to(ftSr_GrabUnk1_8015B850).at(0);
  EXPECT_EQ(thrown.arg(3), kHeldGObj);
  EXPECT_EQ(thrown.arg(4), 339u);
  EXPECT_EQ(f.calls_to(ftCommon_8007E2F4).at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls_to(ftCommon_8007E2F4).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(ftCo_800DE2A8).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(ftCo_800DE2A8).at(0).arg(4), kHeldGObj);
  const auto reaction = f.calls_to(ftCo_800DE7C0).at(0);
  EXPECT_EQ(reaction.arg(3), kHeldGObj);
  EXPECT_EQ(reaction.arg(4), 0u);
  EXPECT_EQ(reaction.arg(5), 0u);
  // Clearing the flag is what limits the release to one per raise. If it stayed up, the next frame
  // would release again with an empty held field.
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(word(0x2360), 0u);
  // The next frame, with the flag down, only tests the animation.
  f.clear_calls();
  answer(ftAnim_IsFramesRemaining, 1);
  // Set back to 1 so that the quiet frame can show it leaves this word alone; it is cleared only
  // along with a release.
  f.set_u32(kFighter + 0x2360, 1);
  run(kAirplane3Anim);
  EXPECT_EQ(order(), (std::vector<u32>{ftAnim_IsFramesRemaining}));
  EXPECT_EQ(word(0x2360), 1u);
}

TEST_F(SkarrumTagStates, SlamEndsOnAPartnerConditionBeforeTheAnimationTest) {
  // The crush entry is named a second time so that its own code runs. That is why order() shows
  // the two calls it makes and not the entry itself.
  plant(kSlamAnim, {ftBossLib_8015C2E0, ftBossLib_8015C358, ftAnim_IsFramesRemaining, Fighter_UnkSetFlag,
                    kTagCrushEntry},
        {kTagCrushEntry});
  // The entry runs for real, so its own call sites have to be planted as well.
  plant_sites(kTagCrushEntry, {kChangeMotionState, ftAnim_8006EBA4});
  stand_in(ftAnim_8006EBA4);
  struct Case {
    u32 down, asleep, frames_left;
    // Holds the queries expected before the decision. The first one that answers nonzero ends the
    // slam, and the later ones must not be asked.
    std::vector<u32> tests;
    bool ends;
  };
  // A partner that is down ends the slam after one query, and one that is asleep after two. Just
  // when both answer zero does the animation decide, as in the first two rows.
  const std::vector<Case> cases{
      {0, 0, 1, {ftBossLib_8015C2E0, ftBossLib_8015C358, ftAnim_IsFramesRemaining}, false},
      {0, 0, 0, {ftBossLib_8015C2E0, ftBossLib_8015C358, ftAnim_IsFramesRemaining}, true},
      {0x80, 0, 1, {ftBossLib_8015C2E0}, true},
      {0, 0x80000000, 1, {ftBossLib_8015C2E0, ftBossLib_8015C358}, true},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    answer(ftBossLib_8015C2E0, c.down);
    answer(ftBossLib_8015C358, c.asleep);
    answer(ftAnim_IsFramesRemaining, c.frames_left);
    // A nonzero word to begin with, so that clearing it on the way out can be seen. It must keep
    // this value while the slam goes on.
    f.set_u32(kFighter + 0x1A5C, 0x80670000);
    velocity(1.0f, 2.0f, 3.0f);
    run(kSlamAnim);
    std::vector<u32> expected = c.tests;
    // An ending slam adds the same three calls whatever the cause. The row with down = 0x80
    // therefore expects four calls, one query and three for the exit, and the row that ends by
    // animation expects six.
    if (c.ends)
      for (const u32 t : {Fighter_UnkSetFlag, kChangeMotionState, ftAnim_8006EBA4}) expected.push_back(t);
    EXPECT_EQ(order(), expected) << c.down << " " << c.asleep << " " << c.frames_left;
    EXPECT_EQ(word(0x1A5C), c.ends ? 0u : 0x80670000u);
    EXPECT_EQ(field(0x80), c.ends ? 0.0f : 1.0f);
    if (c.ends) {
      // The components are cleared from depth to horizontal, and the test holds the port to that
      // store order.
      EXPECT_EQ(velocity_stores(), (std::vector<std::string>{"80610088", "80610084", "80610080"}));
      expect_entry(state_changes().at(0), 382);
      EXPECT_EQ(f.calls_to(Fighter_UnkSetFlag).at(0).arg(3), kGObj);
    }
  }
}

TEST_F(SkarrumTagStates, FailEndsWhenTheBossIsHitOrTheAnimationEnds) {
  plant(kFailAnim, {ftBossLib_8015C31C, ftAnim_IsFramesRemaining, Fighter_UnkSetFlag, ftSr_GrabUnk1_8015BC88});
  struct Case {
    u32 hit, frames_left;
    std::vector<u32> calls;
  };
  // A hit skips the animation query altogether; without one, the animation decides.
  const std::vector<Case> cases{
      {0, 1, {ftBossLib_8015C31C, ftAnim_IsFramesRemaining}},
      {0, 0, {ftBossLib_8015C31C, ftAnim_IsFramesRemaining, Fighter_UnkSetFlag, ftSr_GrabUnk1_8015BC88}},
      {0x100, 1, {ftBossLib_8015C31C, Fighter_UnkSetFlag, ftSr_GrabUnk1_8015BC88}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    answer(ftBossLib_8015C31C, c.hit);
    answer(ftAnim_IsFramesRemaining, c.frames_left);
    f.set_u32(kFighter + 0x1A5C, 0x80670000);
    velocity(1.0f, 2.0f, 3.0f);
    run(kFailAnim);
    EXPECT_EQ(order(), c.calls);
    // Whether the state ends is read from the expected calls, because both ways out finish with
    // the return to waiting.
    const bool ends = c.calls.back() == ftSr_GrabUnk1_8015BC88;
    EXPECT_EQ(word(0x1A5C), ends ? 0u : 0x80670000u);
    // Unlike the slam, this exit leaves the velocity as it was, so 1.0 and 3.0 must remain on
    // every path.
    EXPECT_EQ(field(0x80), 1.0f);
    EXPECT_EQ(field(0x88), 3.0f);
  }
}

TEST_F(SkarrumTagStates, ApplaudLetsGoOnlyWithTheCountdownOutAndTheFlagRaised) {
  plant(kApplaudAnim, {ftSr_GrabUnk1_8015B800, ftAnim_IsFramesRemaining, ftSr_GrabUnk1_8015BC88});
  answer(ftAnim_IsFramesRemaining, 1);
  // The countdown loses 1.0 before it is tested, and `after` is the value the test sees. Starting
  // from 1.0 it reaches 0.0 and lets go in that same frame.
  struct Case {
    f32 countdown, after;
    u32 flag;
    bool lets_go;
  };
  // The countdown keeps falling below zero, from -3 to -4, while it waits for the flag. The last
  // row leaves 1.1920929e-07 after the subtraction, which is still above zero and so must hold on.
  const Case cases[] = {
      {1.0f, 0.0f, 1, true},          {0.5f, -0.5f, 0x80000000, true}, {-3.0f, -4.0f, 1, true},
      {2.0f, 1.0f, 1, false},         {1.0f, 0.0f, 0, false},          {-3.0f, -4.0f, 0, false},
      {1.00000012f, 1.1920929e-07f, 1, false},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    set_field(0x2364, c.countdown);
    f.set_u32(kFighter + 0x2200, c.flag);
    f.set_u32(kFighter + 0x1A58, kHeldGObj);
    run(kApplaudAnim);
    // The countdown is stored whether or not anything is released, so this check applies to every
    // row.
    EXPECT_EQ(field(0x2364), c.after) << c.countdown;
    const auto released = f.calls_to(ftSr_GrabUnk1_8015B800);
    EXPECT_EQ(released.size(), c.lets_go ? 1u : 0u) << c.countdown << " " << c.flag;
    if (c.lets_go) {
      EXPECT_EQ(released.at(0).arg(3), kHeldGObj);
      EXPECT_EQ(word(0x2200), 0u);
    } else {
      // A flag raised before the countdown runs out must stay up, or the later frame that reaches
      // zero would have nothing to act on.
      EXPECT_EQ(word(0x2200), c.flag);
    }
  }
  // A NaN countdown never lets go; the animation end is tested after the release.
  f.clear_calls();
  // NaN minus 1.0 is still NaN, and "at or below zero" is false for it, so the raised flag has no
  // effect.
  set_field(0x2364, kNaN);
  f.set_u32(kFighter + 0x2200, 1);
  answer(ftAnim_IsFramesRemaining, 0);
  run(kApplaudAnim);
  EXPECT_EQ(order(), (std::vector<u32>{ftAnim_IsFramesRemaining, ftSr_GrabUnk1_8015BC88}));
  f.clear_calls();
  // The flag is still raised because the NaN run released nothing. From 0.0 the countdown drops to
  // -1.0 and lets go, and the finished animation is handled after that in the same frame.
  set_field(0x2364, 0.0f);
  run(kApplaudAnim);
  EXPECT_EQ(order(), (std::vector<u32>{ftSr_GrabUnk1_8015B800, ftAnim_IsFramesRemaining, ftSr_GrabUnk1_8015BC88}));
}

TEST_F(SkarrumTagStates, ApplaudApproachesItsPointAndStopsOnlyAtZeroDistance) {
  plant(kApplaudPhys, {ft_80085134, ftBossLib_8015BE40});
  // Different values in the two attributes show which one goes into which float argument.
  f.set_f32(kAttributes + 0x10, 0.125f);
  f.set_f32(kAttributes + 0x14, 33.0f);
  run(kApplaudPhys);
  EXPECT_EQ(order(), (std::vector<u32>{ft_80085134, ftBossLib_8015BE40}));
  const auto steer = f.calls_to(ftBossLib_8015BE40).at(0);
  EXPECT_EQ(steer.arg(3), kGObj);
  EXPECT_EQ(steer.arg(4), kFighter + 0x234C);
  EXPECT_EQ(steer.arg(5), kFighter + 0x2358);
  EXPECT_EQ(steer.farg(1), 33.0);
  EXPECT_EQ(steer.farg(2), 0.125);

  // Negative zero counts as arrived. The denormal 1.0e-40 and NaN do not, so neither rounding tiny
  // distances to zero nor an inverted comparison would pass.
  for (const f32 left : {0.0f, -0.0f, 1.0e-40f, 5.0f, kNaN}) {
    // Loaded again for each distance, since the passes that stop have cleared it.
    velocity(1.0f, 2.0f, 3.0f);
    set_field(0x2358, left);
    run(kApplaudColl);
    const bool stops = left == 0.0f;
    EXPECT_EQ(field(0x84), stops ? 0.0f : 2.0f) << left;
    if (stops) {
      EXPECT_EQ(velocity_stores(), (std::vector<std::string>{"80610088", "80610084", "80610080"}));
    } else {
      // Without arrival the velocity must not be written at all, not even with its old values.
      EXPECT_TRUE(velocity_stores().empty());
    }
  }
}

TEST_F(SkarrumTagStates, TagWaitKeepsTheFrameAndGivesUpWhenThePartnerIsDown) {
  plant(kTagWaitEntry, {kChangeMotionState});
  // The entry must pass this value on as the start frame of the new state, so the animation
  // carries on from 17.5 instead of starting over.
  set_field(0x894, 17.5f);
  run(kTagWaitEntry);
  expect_entry(state_changes().at(0), 384, 17.5);
  // This entry does without the call that the other entries checked here make after their state
  // change.
  EXPECT_TRUE(f.calls_to(ftAnim_8006EBA4).empty());

  plant(kTagWaitAnim, {ftBossLib_8015C2E0, ftBossLib_8015C358, ftSr_GrabUnk1_8015BC88, ftAnim_IsFramesRemaining,
                       kChangeMotionState, ftAnim_8006EBA4});
  struct Case {
    u32 down, asleep, frames_left;
    std::vector<u32> calls;
  };
  // Giving up does not end the callback: the animation is still queried after the return to
  // waiting. In the last row the state change therefore follows the return within one frame.
  const std::vector<Case> cases{
      {0, 0, 1, {ftBossLib_8015C2E0, ftBossLib_8015C358, ftAnim_IsFramesRemaining}},
      {0, 0, 0,
       {ftBossLib_8015C2E0, ftBossLib_8015C358, ftAnim_IsFramesRemaining, kChangeMotionState, ftAnim_8006EBA4}},
      {0x200, 0, 1, {ftBossLib_8015C2E0, ftSr_GrabUnk1_8015BC88, ftAnim_IsFramesRemaining}},
      {0, 1, 0,
       {ftBossLib_8015C2E0, ftBossLib_8015C358, ftSr_GrabUnk1_8015BC88, ftAnim_IsFramesRemaining,
        kChangeMotionState, ftAnim_8006EBA4}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    answer(ftBossLib_8015C2E0, c.down);
    answer(ftBossLib_8015C358, c.asleep);
    answer(ftAnim_IsFramesRemaining, c.frames_left);
    run(kTagWaitAnim);
    EXPECT_EQ(order(), c.calls) << c.down << " " << c.asleep << " " << c.frames_left;
    // The restart asks for frame 0 although the field at 0x894 still holds 17.5, so only the entry
    // carries the frame over.
    if (!c.frames_left) expect_entry(state_changes().at(0), 384);
  }
}

TEST_F(SkarrumTagStates, GrabWindUpGoesOnToTheCancelState) {
  plant(kGrabEntry, {kChangeMotionState, ftAnim_8006EBA4});
  run(kGrabEntry);
  expect_entry(state_changes().at(0), 374);
  EXPECT_EQ(f.calls_to(ftAnim_8006EBA4).at(0).arg(3), kGObj);
  plant(kGrabAnim, {ftAnim_IsFramesRemaining, ftSr_Init_8015A030});
  // The zero pass comes last because the argument check after the loop reads the call it leaves
  // behind.
  for (const u32 frames_left : {1u, 0u}) {
    f.clear_calls();
    answer(ftAnim_IsFramesRemaining, frames_left);
    run(kGrabAnim);
    EXPECT_EQ(f.calls_to(ftSr_Init_8015A030).size(), frames_left ? 0u : 1u);
  }
  EXPECT_EQ(f.calls_to(ftSr_Init_8015A030).at(0).arg(3), kGObj);
}

TEST_F(SkarrumTagStates, EntranceInstallsTheCameraSequenceAfterTheStateChange) {
  plant(kEntrance, {kChangeMotionState, ftAnim_8006EBA4, ft_800881D8, ftBossLib_8015C09C});
  stand_in(kChangeMotionState, [](rt::Cpu& c) { rt::write32(c, kFighter + 0x21BC, 0); });
  u32 slot_at_first_frame = 1;
  // The slot must still read 0 here, so the install comes after this call as well as after the
  // state change. The starting value of 1 makes a skipped call fail.
  stand_in(ftAnim_8006EBA4, [&](rt::Cpu& c) { slot_at_first_frame = rt::read32(c, kFighter + 0x21BC); });
  f.set_f32(kAttributes + 0x18, -88.5f);
  f.set_f32(kAttributes + 0x1C, 41.25f);
  // A nonzero depth, so the entrance has to clear it; the other two coordinates come from the
  // attributes at 0x18 and 0x1C.
  set_field(0xB8, 6.0f);
  f.set_u32(kFighter + 0x2340, 7);
  f.set_u32(kFighter + 0x21BC, 0x11111111);
  run(kEntrance);
  expect_entry(state_changes().at(0), 387);
  EXPECT_EQ(slot_at_first_frame, 0u);
  EXPECT_EQ(field(0xB0), -88.5f);
  EXPECT_EQ(field(0xB4), 41.25f);
  EXPECT_EQ(word(0xB8), 0u);
  // The slot receives the address of the camera sequence function, and the old 0x11111111 must be
  // gone.
  EXPECT_EQ(word(0x21BC), kCameraSequence);
  EXPECT_EQ(word(0x2340), 0u);
  const auto sound = f.calls_to(ft_800881D8).at(0);
  EXPECT_EQ(sound.arg(3), kFighter);
  EXPECT_EQ(sound.arg(4), 319970u);
  EXPECT_EQ(sound.arg(5), 127u);
  EXPECT_EQ(sound.arg(6), 64u);
  const auto facing = f.calls_to(ftBossLib_8015C09C).at(0);
  EXPECT_EQ(facing.arg(3), kGObj);
  EXPECT_EQ(facing.farg(1), 1.0);

  plant(kEntranceAnim, {ftAnim_IsFramesRemaining, ftSr_GrabUnk1_8015BC88});
  u32 hover_at_return = 0;
  // Samples the word at the moment of the return call. It must already be 341 there, because
  // setting it afterwards would be too late for whatever the waiting state reads.
  stand_in(ftSr_GrabUnk1_8015BC88, [&](rt::Cpu& c) { hover_at_return = rt::read32(c, kFighter + 0x2258); });
  for (const u32 frames_left : {1u, 0u}) {
    f.clear_calls();
    // Put back for each pass, so that a frame with animation left can show it does not touch the
    // word.
    f.set_u32(kFighter + 0x2258, 0xFFFF);
    answer(ftAnim_IsFramesRemaining, frames_left);
    run(kEntranceAnim);
    EXPECT_EQ(f.calls_to(ftSr_GrabUnk1_8015BC88).size(), frames_left ? 0u : 1u);
    EXPECT_EQ(word(0x2258), frames_left ? 0xFFFFu : 341u);
  }
  EXPECT_EQ(hover_at_return, 341u);
}

TEST_F(SkarrumTagStates, TrackingPointIsTheFifthPartsJointOrNothing) {
  constexpr u32 kSkarrumGObj = 0x80680000, kSkarrum = 0x80690000, kParts = 0x806A0000, kJoint = 0x806B0000;
  plant(kTrackingPoint, {ftBossLib_GetFighterGObj, lb_8000B1CC});
  f.set_u32(kSkarrumGObj + 0x2C, kSkarrum);
  f.set_u32(kSkarrum + 0x5E8, kParts);
  // The entries sixteen bytes before and after the wanted one point to other addresses, so an
  // index that is off by one hands over the wrong joint.
  f.set_u32(kParts + 0x40, 0x806C0000);
  f.set_u32(kParts + 0x50, kJoint);
  f.set_u32(kParts + 0x60, 0x806D0000);
  constexpr u32 kResult = 0x80700000;
  // With no boss object the function must return 0 and stop there, without following the null
  // pointer or asking for a position.
  answer(ftBossLib_GetFighterGObj, 0);
  run(kTrackingPoint, kResult);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.calls_to(ftBossLib_GetFighterGObj).at(0).arg(3), 28u);
  EXPECT_TRUE(f.calls_to(lb_8000B1CC).empty());

  f.clear_calls();
  answer(ftBossLib_GetFighterGObj, kSkarrumGObj);
  // The position call answers 0x55, yet the function must return 1. Passing the callee's result
  // through would fail.
  answer(lb_8000B1CC, 0x55);
  run(kTrackingPoint, kResult);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  const auto position = f.calls_to(lb_8000B1CC).at(0);
  EXPECT_EQ(position.arg(3), kJoint);
  EXPECT_EQ(position.arg(4), 0u);
  // The caller's result address goes straight on to the position call, so this function needs no
  // copy of its own.
  EXPECT_EQ(position.arg(5), kResult);
}

}  // namespace
}  // namespace korv::game::skarrum_tag_and_entrance_states_test
