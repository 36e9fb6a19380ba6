// The sliding shell's ports on the port fixture: the spawn's set-up, the
// slide start's clamp and state choice, the landing threshold, the slide
// frame's timers and life, the knock-up, the damage push and the touch.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_sliding_shell_smoke_test {
namespace item_sliding_shell_smoke_test {
namespace {

// Runs the shell's ported routines with simple attribute values and checks the speeds, timers,
// flags and calls that result. The constructor builds the records in guest memory and stubs the
// core services. The state-change stub just records its call, so a case writes the state word
// itself and reads the entered state from the recorded argument. run() keeps earlier calls, so the
// loops clear them before a case. Where a test is about the choice between routines, it stubs
// those as well and looks at which one was called.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kCommon = 0x80640000;

constexpr u32 kEnterState = 0x80268E5C;
constexpr u32 kHitboxesHeld = 0x8026B390;
constexpr u32 kFloorSlideStopped = 0x802754D4;
constexpr u32 kGroundSlideCheck = 0x80277040;
constexpr u32 kSetLifeValue = 0x80275174;
constexpr u32 kSlideCountdown = 0x80275158;
constexpr u32 kHitboxRestore = 0x8027572C;
constexpr u32 kHitboxClear = 0x8027570C;
constexpr u32 kRestoreHits = 0x802756E0;
constexpr u32 kNotTouchable = 0x80274C88;
constexpr u32 kTouchable = 0x80274CAC;
constexpr u32 kAirborne = 0x802762BC;
constexpr u32 kBounceOffVictim = 0x80272DB0;
constexpr u32 kRandf = 0x80380528;
constexpr u32 kRandi = 0x80380580;

constexpr u32 kLanding = 0x8028BA2C;
constexpr u32 kTouchReaction = 0x8028BC2C;
constexpr u32 kSpawned = 0x8028BDAC;
constexpr u32 kRest = 0x8028BE54;
constexpr u32 kFloorSlide = 0x8028C3A8;
constexpr u32 kAirSlide = 0x8028C898;
constexpr u32 kSlideAnim = 0x8028C52C;
constexpr u32 kAirSlideAnim = 0x8028CA14;
constexpr u32 kEnteredAir = 0x8028CB24;
constexpr u32 kDmgReceived = 0x8028CCCC;
constexpr u32 kClanked = 0x8028CD3C;
constexpr u32 kHitShield = 0x8028CE1C;
constexpr u32 kTouchCallback = 0x8028CF68;

// Item core services the shell calls and whose effects these cases ignore.
constexpr u32 kQuietServices[] = {0x8026B3A8, 0x80275474, 0x80275414, 0x80272980, 0x80275444, 0x80272940,
                                  0x8027236C, 0x802723FC, 0x802756D0, 0x80275D5C, 0x800676F0};

struct SlidingShellSmoke : ::testing::Test {
  SlidingShellSmoke() {
    f.register_unit("vantor/it/kinds/itgshell");
    // The routines reach the attributes through this chain: object + 0x2C holds the item, the item
    // holds its kind data, and kind data + 4 holds the attributes. With a link left out they would
    // read other memory.
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(0x804D6D28, kCommon);
    f.set_u32(kCommon + 0x30, 77);
    f.set_u8(kCommon + 0x48, 0xA6);  // the draw bound: 6
    f.set_f32(kAttrs + 0x00, 480.0f);  // life
    f.set_f32(kAttrs + 0x04, 3.0f);    // largest slide speed
    f.set_f32(kAttrs + 0x08, 1.25f);   // smallest fast-slide speed
    f.set_f32(kAttrs + 0x0C, 0.5f);    // reversed share of a knock-up
    f.set_f32(kAttrs + 0x10, 4.5f);    // knock-up speed
    f.set_f32(kAttrs + 0x14, 0.25f);   // push per point of damage
    f.set_f32(kAttrs + 0x1C, 2.75f);   // kick speed
    f.set_f32(kAttrs + 0x24, 11.0f);   // slide delay
    f.set_f32(kAttrs + 0x28, 17.0f);   // hit timer
    f.set_f32(kAttrs + 0x2C, 23.0f);   // touch delay
    f.set_f32(kAttrs + 0x30, 5.0f);    // trail interval
    for (const u32 s : {kEnterState, kHitboxesHeld, kFloorSlideStopped, kSetLifeValue, kSlideCountdown,
                        kHitboxRestore, kHitboxClear, kRestoreHits, kNotTouchable, kTouchable, kAirborne,
                        kBounceOffVictim})
      f.stub(s);
    for (const u32 s : kQuietServices) f.stub(s);
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.5; });
    f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 3; });
    f.stub(kGroundSlideCheck, [this](rt::Cpu& c) { c.regs.gpr[3] = ground_slide; });
  }
  u32 run(u32 function) {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  u8 shell_flags() { return rt::read8(f.cpu(), kItem + 0xDEC); }
  // Reads r4 of the recorded state changes in call order. Comparing the whole list also catches a
  // second change that should not happen.
  std::vector<u32> states_entered() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kEnterState)) out.push_back(c.arg(4));
    return out;
  }
  testing::PortFixture f;
  u32 ground_slide = 0;
};

TEST_F(SlidingShellSmoke, SpawnSetsTheVariablesAndFallsUntouchable) {
  f.set_u8(kItem + 0xDEC, 0xDF);  // every flag but the restore flag, and the low bits
  // Starts at 0 so that the 1 expected below has to come from the spawn.
  f.set_u32(kItem + 0xDE8, 0);
  run(kSpawned);
  EXPECT_EQ(single(kItem + 0xDD4), 480.0f);
  EXPECT_EQ(f.calls_to(kSetLifeValue).at(0).farg(1), 480.0);
  EXPECT_EQ(w(kItem + 0xDE8), 1u);
  EXPECT_EQ(single(kItem + 0xDE0), 17.0f);
  EXPECT_EQ(single(kItem + 0xDE4), 23.0f);
  EXPECT_EQ(shell_flags(), 0x2F);  // bounced, hit timer and touch pending cleared, restore set
  EXPECT_EQ(states_entered(), std::vector<u32>{1});
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  EXPECT_EQ(f.calls_to(kNotTouchable).size(), 1u);
}

TEST_F(SlidingShellSmoke, SlideStartClampsTheSpeedAndPicksTheState) {
  struct Case {
    u32 entry;
    f32 vx_before, vx_after;
    u32 state;
  };
  // The largest speed is 3 and the fast threshold 1.25. A speed of 5 comes back as 3 and -4 as -3,
  // with the sign kept. Exactly 3 is unchanged and exactly 1.25 is still fast, while 1 on the
  // floor picks state 6 and 0.5 in the air picks state 8.
  const Case cases[] = {
      {kFloorSlide, 5.0f, 3.0f, 5},   {kFloorSlide, -4.0f, -3.0f, 5}, {kFloorSlide, 3.0f, 3.0f, 5},
      {kFloorSlide, 1.25f, 1.25f, 5}, {kFloorSlide, 1.0f, 1.0f, 6},   {kFloorSlide, 0.0f, 0.0f, 6},
      {kAirSlide, -9.0f, -3.0f, 7},   {kAirSlide, 0.5f, 0.5f, 8},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_f32(kItem + item::vel, c.vx_before);
    f.set_u8(kItem + 0xDEC, 0x10);
    f.set_u32(kItem + item::landing_guard, 9);
    f.set_u32(kItem + item::hit_pending_cb, 0);
    run(c.entry);
    EXPECT_EQ(single(kItem + item::vel), c.vx_after) << c.vx_before;
    EXPECT_EQ(states_entered(), std::vector<u32>{c.state}) << c.vx_before;
    const bool slow = c.state == 6 || c.state == 8;
    EXPECT_EQ(f.calls_to(kHitboxesHeld).size(), slow ? 1u : 0u);
    // This call belongs to the slow floor slide. The slow air slide holds the hitboxes too but
    // does not make it.
    EXPECT_EQ(f.calls_to(kFloorSlideStopped).size(), c.state == 6 ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kSlideCountdown).at(0).farg(1), 77.0);
    EXPECT_EQ(single(kItem + 0xDD8), 11.0f);
    EXPECT_EQ(single(kItem + 0xDDC), 5.0f);
    EXPECT_EQ(shell_flags(), 0x00);
    EXPECT_EQ(w(kItem + item::landing_guard), 0u);
    EXPECT_EQ(f.calls_to(kTouchable).size(), 1u);
    EXPECT_EQ(w(kItem + item::hit_pending_cb), kTouchCallback);
  }
  // A NaN speed is not clamped and slides fast.
  f.clear_calls();
  f.set_u32(kItem + item::vel, 0x7FC00000);
  run(kFloorSlide);
  // Compared as bits, since a NaN is unequal even to itself.
  EXPECT_EQ(w(kItem + item::vel), 0x7FC00000u);
  EXPECT_EQ(states_entered(), std::vector<u32>{5});
}

TEST_F(SlidingShellSmoke, LandingSlidesOnAtTheThresholdAndStopsBelowIt) {
  // Stubbing the three targets keeps their own changes out, so the speed read back is the one the
  // landing left.
  f.stub(kFloorSlide);
  f.stub(kRest);
  f.stub(kEnteredAir);
  struct Case {
    f32 vx;
    u32 ground_slide, target;
  };
  // 1.25 and -1.5 reach the threshold by magnitude and keep their speed. 1.0 and -1.0 fall below
  // it and are stopped, then go to kRest when the ground-slide check answers 0 and to kEnteredAir
  // when it answers 1.
  for (const Case c : {Case{1.25f, 0, kFloorSlide}, Case{-1.5f, 0, kFloorSlide}, Case{1.0f, 0, kRest},
                       Case{-1.0f, 1, kEnteredAir}}) {
    f.clear_calls();
    ground_slide = c.ground_slide;
    for (const u32 axis : {0u, 4u, 8u}) f.set_f32(kItem + item::vel + axis, c.vx);
    run(kLanding);
    EXPECT_EQ(f.calls_to(c.target).size(), 1u) << c.vx;
    const bool stops = c.target != kFloorSlide;
    EXPECT_EQ(single(kItem + item::vel), stops ? 0.0f : c.vx);
    EXPECT_EQ(single(kItem + item::vel + 8), stops ? 0.0f : c.vx);
  }
}

TEST_F(SlidingShellSmoke, SlideFrameCountsTimersAndRemovesTheShellAtTheEndOfItsLife) {
  struct Case {
    f32 life_before;
    u32 result;
    f32 life_after;
  };
  // The life is looked at before it is counted: 0 and -2 return 1 and stay as they are, while 1
  // becomes 0 and returns 0, so the removal falls in the frame after.
  for (const Case c : {Case{0.0f, 1, 0.0f}, Case{-2.0f, 1, -2.0f}, Case{1.0f, 0, 0.0f}}) {
    f.clear_calls();
    f.set_u32(kItem + item::state, 6);
    f.set_f32(kItem + 0xDD4, c.life_before);
    f.set_f32(kItem + 0xDD8, 2.0f);  // slide delay
    f.set_f32(kItem + 0xDDC, 3.0f);  // trail timer
    f.set_f32(kItem + 0xDE0, 1.0f);  // hit timer: fires in this step
    // 0x40 means the hit timer is running and 0x20 that its end restores the hitboxes. The timer
    // goes from 1 to 0, is set back to 17 and turns itself off, so 0x60 becomes 0x20.
    f.set_u8(kItem + 0xDEC, 0x60);
    EXPECT_EQ(run(kSlideAnim), c.result) << c.life_before;
    EXPECT_EQ(single(kItem + 0xDD4), c.life_after);
    EXPECT_EQ(single(kItem + 0xDD8), 1.0f);
    EXPECT_EQ(single(kItem + 0xDDC), 2.0f);
    EXPECT_EQ(single(kItem + 0xDE0), 17.0f);
    EXPECT_EQ(shell_flags(), 0x20);
    const auto restore = f.calls_to(kHitboxRestore);
    ASSERT_EQ(restore.size(), 1u);
    EXPECT_EQ(restore[0].arg(4), 0u);
    EXPECT_EQ(f.calls_to(kRestoreHits).size(), 1u);
  }
  // In the air the life runs out without removal, and there is no trail in state 8.
  f.stub(0x8028B8D8);
  // The state and the life are set anew; the timers and flags carry on from the last case of the
  // loop.
  f.set_u32(kItem + item::state, 8);
  f.set_f32(kItem + 0xDD4, 0.0f);
  EXPECT_EQ(run(kAirSlideAnim), 0u);
  EXPECT_EQ(single(kItem + 0xDD4), 0.0f);
  EXPECT_TRUE(f.calls_to(0x8028B8D8).empty());
}

TEST_F(SlidingShellSmoke, KnockUpReversesPartOfTheSpeedAndDrawsTheLandingFromTheSecondOn) {
  f.set_f32(kItem + item::vel, 3.0f);
  f.set_u8(kItem + 0xDEC, 0x00);
  f.set_u32(kItem + 0xDE8, 1);
  EXPECT_EQ(run(kClanked), 0u);
  EXPECT_EQ(single(kItem + item::vel), -0.75f);  // ((-3) x 0.5) x 0.5
  EXPECT_EQ(single(kItem + item::vel + 4), 4.5f);
  EXPECT_EQ(shell_flags(), 0x90);
  // The draw depends on 0x80 as it was before the call. This call sets the bit itself, and that
  // must not count yet.
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  EXPECT_EQ(w(kItem + 0xDE8), 1u);
  EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
  EXPECT_EQ(states_entered(), std::vector<u32>{1});
  EXPECT_EQ(f.calls_to(kNotTouchable).size(), 1u);
  EXPECT_EQ(single(kItem + 0xDE4), 23.0f);

  // The item stays as the first knock-up left it, so 0x80 is now set and the drawn 3 replaces the
  // landing mode. The old calls are cleared so that the checks see this knock-up alone.
  f.clear_calls();
  run(kClanked);
  ASSERT_EQ(f.calls_to(kRandi).size(), 1u);
  EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 6u);
  EXPECT_EQ(w(kItem + 0xDE8), 3u);
}

TEST_F(SlidingShellSmoke, DamagePushDependsOnTheState) {
  // With both slide starts stubbed, the speed and flags read back are those the push left, before
  // any clamp or flag change of a slide start.
  f.stub(kFloorSlide);
  f.stub(kAirSlide);
  struct Case {
    u32 state, airborne;
    f32 vx;
    u32 slide;
  };
  // Damage 8 x 0.25 = 2, direction -1: the push is +2.
  for (const Case c : {Case{0, 0, 2.0f, kFloorSlide}, Case{6, 0, 2.5f, kFloorSlide}, Case{7, 1, 2.5f, kAirSlide},
                       Case{2, 0, 0.5f, kFloorSlide}}) {
    f.clear_calls();
    f.set_u32(kItem + item::state, c.state);
    f.set_u32(kItem + item::coll_mode, c.airborne);
    f.set_u32(kItem + item::hit_damage_sum, 8);
    f.set_f32(kItem + item::xCCC, -1.0f);
    f.set_f32(kItem + item::vel, 0.5f);
    f.set_u8(kItem + 0xDEC, 0x00);
    EXPECT_EQ(run(kDmgReceived), 0u);
    // At rest the push replaces the old 0.5 and gives 2. In the slide states 6 and 7 it is added
    // and gives 2.5. In state 2 the old speed is kept.
    EXPECT_EQ(single(kItem + item::vel), c.vx) << c.state;
    // The collision mode picks the slide start, 0 for the floor and 1 for the air. State 2 goes
    // through it as well, although its speed is kept.
    EXPECT_EQ(f.calls_to(c.slide).size(), 1u);
    // State 2 turns the hit timer on without asking for the restore at its end, so 0x40 stands
    // without 0x20.
    EXPECT_EQ(shell_flags(), c.state == 2 ? 0x40 : 0x60) << c.state;
    EXPECT_EQ(f.calls_to(kHitboxClear).size(), 1u);
  }
}

TEST_F(SlidingShellSmoke, TouchKicksFromRestKnocksUpWhileSlidingAndPlaysItsSound) {
  f.stub(kFloorSlide);
  f.stub(0x8028C018);
  f.stub(0x8026AE84);
  struct Case {
    u32 state;
    f32 vx;
    bool kick, knock;
  };
  // With the touch side at 1, the kick sends the resting shell the other way at -2.75 and replaces
  // its old speed. In state 6 the knock-up gives (-1 x 0.5) x 0.5 = -0.25. State 2 keeps its speed
  // and gets neither.
  for (const Case c : {Case{0, -2.75f, true, false}, Case{6, -0.25f, false, true}, Case{2, 1.0f, false, false}}) {
    f.clear_calls();
    f.set_u32(kItem + item::state, c.state);
    f.set_u32(kItem + item::coll_mode, 0);
    f.set_f32(kItem + item::xCD0, 1.0f);
    f.set_f32(kItem + item::vel, 1.0f);
    f.set_u8(kItem + 0xDEC, 0x80);
    EXPECT_EQ(run(kTouchCallback), 0u);
    EXPECT_EQ(single(kItem + item::vel), c.vx) << c.state;
    EXPECT_EQ(f.calls_to(kFloorSlide).size(), c.kick ? 1u : 0u);
    EXPECT_EQ(f.calls_to(0x8028C018).size(), c.knock ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kHitboxClear).size(), 1u);
    EXPECT_EQ(f.calls_to(0x8026AE84).at(0).arg(4), 0xF1u);
    // The other bits depend on the path taken, so just the hit timer bit is compared.
    EXPECT_EQ(shell_flags() & 0x40, 0x40);
  }
}

TEST_F(SlidingShellSmoke, ShieldHitBouncesWhenFlyingAndKnocksUpWhileSliding) {
  struct Case {
    u32 state;
    bool bounce, knock;
  };
  // The two flying states bounce, the slides are knocked up, here shown by their first and last
  // state, and 0, 2 and 9 do not react.
  for (const Case c : {Case{3, true, false}, Case{4, true, false}, Case{5, false, true}, Case{8, false, true},
                       Case{0, false, false}, Case{2, false, false}, Case{9, false, false}}) {
    f.clear_calls();
    f.set_u32(kItem + item::state, c.state);
    // A knock-up changes the speed, so it is set again for each case. The flag byte is left alone:
    // after state 5 it holds 0x80, so the knock-up in state 8 also draws a landing mode.
    f.set_f32(kItem + item::vel, 1.0f);
    EXPECT_EQ(run(kHitShield), 0u);
    EXPECT_EQ(f.calls_to(kBounceOffVictim).size(), c.bounce ? 1u : 0u) << c.state;
    EXPECT_EQ(f.calls_to(kAirborne).size(), c.knock ? 1u : 0u) << c.state;
  }
}

}  // namespace
}  // namespace item_sliding_shell_smoke_test
}  // namespace korv::game::item_sliding_shell_smoke_test
