// The sprugg stage's lurker: its on-init (extreme slots, first delay), its
// five-state cycle with the idle cues and the strike's contact window, the
// choice of the next slot, the animation set on both models and the contact
// test with its rumble.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "stage_call_sites.h"
#include "stage_sprugg_fixture.h"

namespace korv::game::stage_sprugg_fixture {
namespace stage_sprugg_lurker_test {
namespace {

using stage_stores::byte_store;
using stage_stores::outside_stack;
using stage_stores::word_store;

// NaN fails every ordered comparison and equals nothing, zero included, so the rows that hold it
// tell a condition from its negation and show where a value is compared or converted.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// Two distinct addresses, planted at +0xD4 and +0xD8, let the strike test see which joint reaches
// kTrigger: animation 5 passes kJointB, the other branch passes kJointA.
constexpr u32 kJointA = 0x80771000, kJointB = 0x80772000;

// The per-frame cycle's calls in the order of its states and steps.
const std::vector<u32> kCycleCalls = {
    kMapGObj,   kNextSlot,  kShow,       kMapGObj,   kShow,      kBothAnims, kSound,     kSound,      // 0
    kAnimEnded, kRandi,     kBothAnims,                                                             // 1
    kSlotSound, kSound,     kSlotStop,   kSound,     kSound,     kAnimEnded, kBothAnims,             // 2
    kMapGObj,   kSound,     kContact,    kTrigger,   kSound,     kContact,   kTrigger,   kAnimEnded,  // 3
    kBothAnims, kSound,     kSound,                                                                 //
    kAnimEnded, kHide,      kMapGObj,    kHide,      kRandi,                                        // 4
};
// The three draws are, in order, the redraw loop, the choice between the two extreme slots and the
// draw for the side. The first assert and dirty pair belongs to model 4, the second to model 1,
// whose object is looked up in between.
const std::vector<u32> kNextSlotCalls = {kRandi, kRandi, kAssert, kDirty, kMapGObj, kAssert, kDirty, kRandi};

using stage_call_sites::site;

// Runs the lurker's functions on guest memory and checks their stores and calls. The two planted
// lists give the calls their sites, so a test names a site by target and occurrence, counted from
// zero. Tests of the cycle alone call stub_unit_callees first; without it the cycle runs through
// kNextSlot, kBothAnims, kContact and kTrigger themselves. Memory carries over from one case to
// the next within a test, so a loop must set again whatever an earlier case may have changed.
struct SpruggLurker : SpruggStage {
  u32 contact_answer = 0;
  SpruggLurker() {
    plant_calls(f, kLurkerStep, kCycleCalls);
    plant_calls(f, kNextSlot, kNextSlotCalls);
    f.set_u32(ground(4) + 0xD4, kJointA);
    f.set_u32(ground(4) + 0xD8, kJointB);
  }
  // The cycle alone: its own callees in the unit are stand-ins.
  void stub_unit_callees() {
    for (const u32 s : {kNextSlot, kBothAnims, kTrigger}) f.stub(s);
    // The lambda reads contact_answer at the time of the call, so a case can change the answer
    // after the stub is in place.
    f.stub(kContact, [this](rt::Cpu& c) { c.regs.gpr[3] = contact_answer; });
  }
  // Places the lurker in the middle of its cycle. The slot bytes from +0xC6 to +0xC9 are left as
  // they are, so a test that depends on them sets them itself.
  void lurker(u8 state, u8 anim, u32 timer, f32 side = 0.0f) {
    f.set_u8(ground(4) + 0xC4, state);
    f.set_u8(ground(4) + 0xC5, anim);
    f.set_u32(ground(4) + 0xD0, timer);
    f.set_f32(ground(4) + 0xCC, side);
  }
  std::vector<u32> offsets(u32 caller, u32 target) { return testing::return_offsets(f, caller, target); }
};

TEST_F(SpruggLurker, OnInitFindsTheExtremeSlotsStrictlyAndInOrder) {
  struct Case {
    std::vector<f32> xs;
    u8 min, max;
  };
  // In the first row -3.0 stands in slots 1 and 3 and 7.0 in slots 2 and 5; the earlier one wins
  // because an equal value does not replace it. In the fourth row slot 0 is NaN, yet slots 1 and 3
  // are still found, so the search cannot start from slot 0's own x.
  const Case cases[] = {
      {{5.0f, -3.0f, 7.0f, -3.0f, 0.0f, 7.0f}, 1, 2},
      {{1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f}, 0, 5},     // all positive: the minimum stays 0
      {{-1.0f, -2.0f, -3.0f, -4.0f, -5.0f, -6.0f}, 5, 0},  // all negative: the maximum stays 0
      {{kNaN, -1.0f, kNaN, 2.0f, 0.0f, -0.0f}, 1, 3},
      {{0.0f, -0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 0, 0},
      {{-4.0f, 9.0f, -4.5f, 9.0f, -4.5f, 8.0f}, 2, 1},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    set_slots(c.xs);
    run(kLurkerInit, {gobj(4)});
    EXPECT_EQ(byte(ground(4) + 0xC7), c.min) << ::testing::PrintToString(c.xs);
    EXPECT_EQ(byte(ground(4) + 0xC8), c.max) << ::testing::PrintToString(c.xs);
  }
}

TEST_F(SpruggLurker, OnInitStoresItsStateInItsOrder) {
  draws = {4};
  plant_calls(f, kLurkerInit, {kPart, kPart, kRandi});
  const auto stores = outside_stack(run(kLurkerInit, {gobj(4)}));
  const u32 gp = ground(4);
  // After both indices are cleared, the next three byte stores are slots 0, 1 and 2 beating the
  // extreme found so far. The timer is the base 30 plus the draw 4. The closing 1 at +0xC9 sends
  // the first kNextSlot into its redraw loop, where the 0 at +0xC6 makes a draw of slot 0 be
  // repeated.
  EXPECT_EQ(stores, (std::vector<std::string>{
                        word_store(gp + 0xD4, part(31)), word_store(gp + 0xD8, part(47)), byte_store(gp + 0xC8, 0),
                        byte_store(gp + 0xC7, 0), byte_store(gp + 0xC8, 0), byte_store(gp + 0xC7, 1),
                        byte_store(gp + 0xC8, 2), byte_store(gp + 0xC4, 0), word_store(gp + 0xD0, 34),
                        word_store(gp + 0xCC, 0), byte_store(gp + 0xC6, 0), byte_store(gp + 0xC5, 0),
                        byte_store(gp + 0xC9, 1)}));
  EXPECT_EQ(args_of(kPart, 4), (std::vector<u32>{31, 47}));
  // Joint 31 from the first site, joint 47 from the second.
  EXPECT_EQ(testing::return_offsets(f, kLurkerInit, kPart), (std::vector<u32>{4, 8}));
  EXPECT_EQ(args_of(kPart, 3), (std::vector<u32>{gobj(4), gobj(4)}));
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{10}));
}

TEST_F(SpruggLurker, OnInitDrawsTheDelayOnlyForANonzeroRange) {
  struct Case {
    u32 base, range;
    std::vector<u32> draws;  // arguments of TUL_Randi
    u32 timer;
  };
  // The second row wraps: 0xFFFFFFF0 + 7 is 0xFFFFFFF7. The third range is -2 as a signed number
  // and still draws, giving 5 + 7 = 12, so the condition is a range other than zero, not one above
  // zero.
  for (const Case& c : {Case{30, 0, {}, 30}, Case{0xFFFFFFF0, 10, {10}, 0xFFFFFFF7}, Case{5, 0xFFFFFFFE, {0xFFFFFFFE}, 12}}) {
    f.clear_calls();
    draws = {7};
    f.set_u32(kParams + 0x14, c.base);
    f.set_u32(kParams + 0x18, c.range);
    run(kLurkerInit, {gobj(4)});
    EXPECT_EQ(args_of(kRandi, 3), c.draws) << c.range;
    EXPECT_EQ(word(ground(4) + 0xD0), c.draws.empty() ? c.base : c.timer) << c.range;
  }
}

TEST_F(SpruggLurker, WaitingCountsDownThenWaitsForTheSpinningPlatform) {
  stub_unit_callees();
  struct Case {
    u32 timer;
    f32 spin_dir;
    bool surfaces;
    u32 timer_after;
  };
  // The timer is signed: 0x7FFFFFFF counts down, while 0xFFFFFFFF is already past zero and is left
  // unchanged. The platform's direction is cut to an integer before it is tested, so 0.99 and
  // -0.99 become 0 and let the lurker surface, while 1.0, NaN and 3e9 give nonzero integers and
  // hold it back.
  const Case cases[] = {
      {1, 0.0f, false, 0},   {0x7FFFFFFF, 0.0f, false, 0x7FFFFFFE}, {0, 1.0f, false, 0},
      {0, -1.0f, false, 0},  {0, kNaN, false, 0},                  {0, 3e9f, false, 0},
      {0, 0.99f, true, 0},   {0, -0.99f, true, 0},                 {0, -0.0f, true, 0},
      {0xFFFFFFFF, 0.0f, true, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    lurker(0, 0, c.timer);
    f.set_f32(ground(3) + 0xC8, c.spin_dir);
    run(kLurkerStep, {gobj(4)});
    SCOPED_TRACE(::testing::PrintToString(c.timer) + " " + ::testing::PrintToString(c.spin_dir));
    EXPECT_EQ(word(ground(4) + 0xD0), c.timer_after);
    // A frame that counts down does nothing else, even when the timer goes from 1 to 0; the
    // platform is first asked on the following frame.
    if (i32(c.timer) > 0) {
      EXPECT_TRUE(f.calls().empty());
      continue;
    }
    if (!c.surfaces) {
      EXPECT_EQ(targets(), (std::vector<u32>{kMapGObj}));
      EXPECT_EQ(byte(ground(4) + 0xC4), 0u);
      continue;
    }
    // The platform, model 3, is asked before anything changes. The slot is chosen next, so both
    // roots have their new place before the two kShow calls, and the appearance animation comes
    // after those.
    EXPECT_EQ(targets(), (std::vector<u32>{kMapGObj, kNextSlot, kShow, kMapGObj, kShow, kBothAnims, kSound, kSound}));
    EXPECT_EQ(args_of(kMapGObj, 3), (std::vector<u32>{3, 1}));
    EXPECT_EQ(offsets(kLurkerStep, kMapGObj), (std::vector<u32>{site(kCycleCalls, kMapGObj, 0), site(kCycleCalls, kMapGObj, 1)}));
    EXPECT_EQ(args_of(kNextSlot, 3), (std::vector<u32>{gobj(4)}));
    EXPECT_EQ(args_of(kShow, 3), (std::vector<u32>{root(4), root(1)}));
    EXPECT_EQ(args_of(kShow, 4), (std::vector<u32>{0x10, 0x10}));
    EXPECT_EQ(offsets(kLurkerStep, kShow), (std::vector<u32>{site(kCycleCalls, kShow, 0), site(kCycleCalls, kShow, 1)}));
    EXPECT_EQ(args_of(kBothAnims, 3), (std::vector<u32>{gobj(4)}));
    EXPECT_EQ(args_of(kBothAnims, 4), (std::vector<u32>{3}));
    EXPECT_EQ(args_of(kSound, 3), (std::vector<u32>{420001, 420008}));
    EXPECT_EQ(offsets(kLurkerStep, kSound), (std::vector<u32>{site(kCycleCalls, kSound, 0), site(kCycleCalls, kSound, 1)}));
    EXPECT_EQ(byte(ground(4) + 0xC4), 1u);
  }
}

TEST_F(SpruggLurker, AppearingPicksAnIdleAnimationOnceTheAppearanceEnds) {
  stub_unit_callees();
  // 0x100 has an empty low byte, so it shows that the whole answer word is tested and not its last
  // byte alone.
  for (const u32 ended : {0u, 0x100u}) {
    f.clear_calls();
    anim_ended = ended;
    draws = {2};
    lurker(1, 3, 0x4444);
    run(kLurkerStep, {gobj(4)});
    const auto asked = f.calls_to(kAnimEnded).at(0);
    EXPECT_EQ(asked.arg(3), gobj(4));
    EXPECT_EQ(asked.arg(4), 0u);
    EXPECT_EQ(asked.arg(5), 7u);
    EXPECT_EQ(offsets(kLurkerStep, kAnimEnded), (std::vector<u32>{site(kCycleCalls, kAnimEnded, 0)}));
    if (!ended) {
      EXPECT_EQ(targets(), (std::vector<u32>{kAnimEnded}));
      EXPECT_EQ(byte(ground(4) + 0xC4), 1u);
      continue;
    }
    // A range of 3 can give animations 0 to 2, which are the ones the idle cues are tied to.
    EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{3}));
    EXPECT_EQ(offsets(kLurkerStep, kRandi), (std::vector<u32>{site(kCycleCalls, kRandi, 0)}));
    EXPECT_EQ(args_of(kBothAnims, 4), (std::vector<u32>{2}));
    EXPECT_EQ(offsets(kLurkerStep, kBothAnims), (std::vector<u32>{site(kCycleCalls, kBothAnims, 1)}));
    // The timer starts again from zero here because the idle cues are matched against exact frame
    // numbers; the old 0x4444 would be past them.
    EXPECT_EQ(word(ground(4) + 0xD0), 0u);
    EXPECT_EQ(byte(ground(4) + 0xC4), 2u);
  }
}

TEST_F(SpruggLurker, IdlingPlaysItsCuesOnExactFrames) {
  stub_unit_callees();
  struct Case {
    u8 anim;
    u32 timer;
    std::vector<u32> calls;   // besides grAnime_801C83D0
    std::vector<u32> sounds;  // Ground_801C53EC's ids
  };
  // A cue needs both its animation and its frame: 45 belongs to animation 1, 80 to animation 0,
  // and 55, 161 and 246 to animation 2. The silent rows pair a cue's frame with the wrong
  // animation. 0x82 shows that the whole byte is compared, since its low bits alone would match
  // animation 2.
  const Case cases[] = {
      {2, 55, {kSlotSound}, {}},          {1, 45, {kSound}, {420000}},  {0, 80, {kSound}, {420000}},
      {0, 55, {}, {}},                    {1, 80, {}, {}},              {2, 45, {}, {}},
      {2, 161, {kSlotStop, kSound}, {420004}}, {2, 246, {kSound}, {420004}}, {1, 161, {}, {}},
      {3, 55, {}, {}},                    {0x82, 55, {}, {}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    lurker(2, c.anim, c.timer);
    run(kLurkerStep, {gobj(4)});
    SCOPED_TRACE(::testing::PrintToString(int(c.anim)) + " " + ::testing::PrintToString(c.timer));
    std::vector<u32> expected = c.calls;
    // The end of the animation is asked about after the cue, so a cue on the last idle frame would
    // still sound.
    expected.push_back(kAnimEnded);
    EXPECT_EQ(targets(), expected);
    EXPECT_EQ(args_of(kSound, 3), c.sounds);
    // The cues see the timer as it was at the start of the frame; it is advanced afterwards, so
    // each number is met once as the timer counts up.
    EXPECT_EQ(word(ground(4) + 0xD0), c.timer + 1);
    for (const auto& s : f.calls_to(kSlotSound)) {
      EXPECT_EQ(s.arg(3), ground(4));
      EXPECT_EQ(s.arg(4), 0u);
      EXPECT_EQ(s.arg(5), 420000u);
    }
    for (const auto& s : f.calls_to(kSlotStop)) {
      EXPECT_EQ(s.arg(3), ground(4));
      EXPECT_EQ(s.arg(4), 0u);
    }
    // Frames 45 and 80 share one call site although they belong to different animations, while 161
    // and 246 have a site each.
    if (!c.sounds.empty() && (c.timer == 45 || c.timer == 80)) {
      EXPECT_EQ(offsets(kLurkerStep, kSound), (std::vector<u32>{site(kCycleCalls, kSound, 2)}));
    }
    if (!c.sounds.empty() && c.timer == 161) {
      EXPECT_EQ(offsets(kLurkerStep, kSound), (std::vector<u32>{site(kCycleCalls, kSound, 3)}));
    }
    if (!c.sounds.empty() && c.timer == 246) {
      EXPECT_EQ(offsets(kLurkerStep, kSound), (std::vector<u32>{site(kCycleCalls, kSound, 4)}));
    }
  }
}

TEST_F(SpruggLurker, IdlingEndsInTheAttackOfItsSide) {
  stub_unit_callees();
  anim_ended = 1;
  struct Case {
    f32 side;
    u32 anim;
  };
  // The side is added to 5 as a float and the sum is then cut toward zero: 2.5 gives 7.5 and so 7,
  // and -0.5 gives 4.5 and so 4, where cutting the side first would give 5. Sums outside the
  // integer range saturate, as 3e9 does at 0x7FFFFFFF, and NaN gives 0x80000000. kBothAnims
  // receives the full word and narrows it itself.
  for (const Case& c : {Case{0.0f, 5}, Case{1.0f, 6}, Case{2.5f, 7}, Case{-0.5f, 4}, Case{-6.0f, 0xFFFFFFFF},
                        Case{kNaN, 0x80000000}, Case{3e9f, 0x7FFFFFFF}}) {
    f.clear_calls();
    lurker(2, 1, 300, c.side);
    const auto stores = outside_stack(run(kLurkerStep, {gobj(4)}));
    SCOPED_TRACE(c.side);
    EXPECT_EQ(args_of(kBothAnims, 4), (std::vector<u32>{c.anim}));
    EXPECT_EQ(offsets(kLurkerStep, kBothAnims), (std::vector<u32>{site(kCycleCalls, kBothAnims, 2)}));
    // The advance at the end of the idle state also runs on the frame that leaves it, so the
    // cleared timer is stored again as 1 and the attack begins its count there.
    EXPECT_EQ(stores, (std::vector<std::string>{word_store(ground(4) + 0xD0, 0), byte_store(ground(4) + 0xC4, 3),
                                                word_store(ground(4) + 0xD0, 1)}));
  }
}

TEST_F(SpruggLurker, AttackingOpensTheContactWindowOnlyWhileThePlatformIsIdle) {
  stub_unit_callees();
  struct Case {
    u8 anim;
    u32 timer;
    f32 spin_dir;
    u32 answer;
    bool cue, tests, hits;
  };
  // Animation 5 tests for contact on frames 147 to 169 and the other branch on 123 to 138, both
  // ends included, with the cue on the first frame of the window. 0x85 is not 5 as a whole byte
  // and so takes the other branch. The direction is cut to an integer, so 0.5 leaves the window
  // open while 1.0, -2.0 and NaN close it.
  const Case cases[] = {
      {5, 146, 0.0f, 1, false, false, false}, {5, 147, 0.0f, 0, true, true, false},
      {5, 158, 0.0f, 1, false, true, true},   {5, 169, 0.0f, 1, false, true, true},
      {5, 170, 0.0f, 1, false, false, false}, {6, 122, 0.0f, 1, false, false, false},
      {6, 123, 0.0f, 1, true, true, true},    {6, 138, 0.5f, 1, false, true, true},
      {6, 139, 0.0f, 1, false, false, false}, {0x85, 130, 0.0f, 0, false, true, false},
      {5, 158, 1.0f, 1, false, false, false}, {6, 130, -2.0f, 1, false, false, false},
      {5, 158, kNaN, 1, false, false, false},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    contact_answer = c.answer;
    lurker(3, c.anim, c.timer, 0.0f);
    // Cleared for each case, because a hit in an earlier one leaves a 1 here that would hide a
    // missing store or look like a false hit.
    f.set_u8(ground(4) + 0xC9, 0);
    f.set_f32(ground(3) + 0xC8, c.spin_dir);
    run(kLurkerStep, {gobj(4)});
    SCOPED_TRACE(::testing::PrintToString(int(c.anim)) + " " + ::testing::PrintToString(c.timer) + " " +
                 ::testing::PrintToString(c.spin_dir));
    EXPECT_EQ(args_of(kMapGObj, 3), (std::vector<u32>{3}));
    EXPECT_EQ(offsets(kLurkerStep, kMapGObj), (std::vector<u32>{site(kCycleCalls, kMapGObj, 2)}));
    EXPECT_EQ(args_of(kSound, 3), c.cue ? std::vector<u32>{420003} : std::vector<u32>{});
    const bool a5 = c.anim == 5;
    if (c.cue) {
      EXPECT_EQ(offsets(kLurkerStep, kSound), (std::vector<u32>{site(kCycleCalls, kSound, a5 ? 5 : 6)}));
    }
    // The sizes are asserted before the calls are indexed, since an empty list has no first
    // element to read.
    ASSERT_EQ(f.calls_to(kContact).size(), c.tests ? 1u : 0u);
    if (c.tests) {
      EXPECT_EQ(f.calls_to(kContact)[0].arg(3), gobj(4));
      EXPECT_EQ(f.calls_to(kContact)[0].arg(4), a5 ? 1u : 0u);
    }
    ASSERT_EQ(f.calls_to(kTrigger).size(), c.hits ? 1u : 0u);
    // The flag left by a hit steers the next kNextSlot: nonzero draws among the six slots, zero
    // takes one of the two extremes. A strike that misses thus sends the lurker to an extreme
    // slot.
    EXPECT_EQ(byte(ground(4) + 0xC9), c.hits ? 1u : 0u);
    EXPECT_EQ(single(ground(4) + 0xCC), c.hits ? 1.0f : 0.0f);
    if (c.hits) {
      const auto t = f.calls_to(kTrigger)[0];
      EXPECT_EQ(t.arg(3), a5 ? kJointB : kJointA);
      EXPECT_EQ(t.farg(1), a5 ? -1.0 : 1.0);
    }
    EXPECT_EQ(word(ground(4) + 0xD0), c.timer + 1);
    EXPECT_EQ(byte(ground(4) + 0xC4), 3u);
  }
}

TEST_F(SpruggLurker, AttackingLeavesOnceTheAttackEnds) {
  stub_unit_callees();
  anim_ended = 1;
  // Frame 20 lies before both contact windows, so the calls that follow belong to the end of the
  // attack alone.
  lurker(3, 6, 20);
  run(kLurkerStep, {gobj(4)});
  EXPECT_EQ(targets(), (std::vector<u32>{kMapGObj, kAnimEnded, kBothAnims, kSound, kSound}));
  EXPECT_EQ(offsets(kLurkerStep, kAnimEnded), (std::vector<u32>{site(kCycleCalls, kAnimEnded, 2)}));
  EXPECT_EQ(args_of(kBothAnims, 4), (std::vector<u32>{4}));
  EXPECT_EQ(offsets(kLurkerStep, kBothAnims), (std::vector<u32>{site(kCycleCalls, kBothAnims, 3)}));
  EXPECT_EQ(args_of(kSound, 3), (std::vector<u32>{420002, 420008}));
  EXPECT_EQ(offsets(kLurkerStep, kSound), (std::vector<u32>{site(kCycleCalls, kSound, 7), site(kCycleCalls, kSound, 8)}));
  // Unlike the end of idling, this change of state does not clear the timer; it goes from 20 to
  // 21, and the leaving state replaces it when it ends.
  EXPECT_EQ(word(ground(4) + 0xD0), 21u);
  EXPECT_EQ(byte(ground(4) + 0xC4), 4u);
}

TEST_F(SpruggLurker, LeavingHidesBothModelsAndDrawsTheNextDelay) {
  stub_unit_callees();
  struct Case {
    u32 ended, range;
    std::vector<u32> timers;  // every store of lurker_timer
  };
  // The timer is stored twice: first base plus the full range, 30 + 10 = 40, then base plus the
  // draw, 30 + 7 = 37, which is the value that stays. A zero range makes both stores 30 and skips
  // the draw. Until the animation ends nothing is stored, not even an advanced timer.
  for (const Case& c : {Case{0, 10, {}}, Case{1, 10, {40, 37}}, Case{1, 0, {30, 30}}}) {
    f.clear_calls();
    anim_ended = c.ended;
    draws = {7};
    f.set_u32(kParams + 0x18, c.range);
    lurker(4, 4, 0x1234);
    const auto stores = outside_stack(run(kLurkerStep, {gobj(4)}));
    SCOPED_TRACE(::testing::PrintToString(c.ended) + " " + ::testing::PrintToString(c.range));
    if (!c.ended) {
      EXPECT_TRUE(stores.empty());
      EXPECT_EQ(targets(), (std::vector<u32>{kAnimEnded}));
      continue;
    }
    EXPECT_EQ(stores, (std::vector<std::string>{word_store(ground(4) + 0xD0, c.timers[0]),
                                                word_store(ground(4) + 0xD0, c.timers[1]),
                                                byte_store(ground(4) + 0xC4, 0)}));
    EXPECT_EQ(offsets(kLurkerStep, kAnimEnded), (std::vector<u32>{site(kCycleCalls, kAnimEnded, 3)}));
    EXPECT_EQ(args_of(kHide, 3), (std::vector<u32>{root(4), root(1)}));
    EXPECT_EQ(args_of(kHide, 4), (std::vector<u32>{0x10, 0x10}));
    EXPECT_EQ(offsets(kLurkerStep, kHide), (std::vector<u32>{site(kCycleCalls, kHide, 0), site(kCycleCalls, kHide, 1)}));
    EXPECT_EQ(args_of(kMapGObj, 3), (std::vector<u32>{1}));
    EXPECT_EQ(offsets(kLurkerStep, kMapGObj), (std::vector<u32>{site(kCycleCalls, kMapGObj, 3)}));
    if (c.range != 0) {
      EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{c.range}));
      EXPECT_EQ(offsets(kLurkerStep, kRandi), (std::vector<u32>{site(kCycleCalls, kRandi, 1)}));
    } else {
      EXPECT_TRUE(f.calls_to(kRandi).empty());
    }
  }
}

TEST_F(SpruggLurker, OtherStatesDoNothing) {
  stub_unit_callees();
  // 5 is the first value past the last state, and the other two are negative as signed bytes.
  // Animation 2 at frame 55 would sound a cue if one of them were taken for idling.
  for (const u8 state : {u8(5), u8(0x80), u8(0xFF)}) {
    f.clear_calls();
    lurker(state, 2, 55);
    EXPECT_TRUE(outside_stack(run(kLurkerStep, {gobj(4)})).empty()) << int(state);
    EXPECT_TRUE(f.calls().empty()) << int(state);
  }
}

TEST_F(SpruggLurker, NextSlotRedrawsUntilTheSlotChangesFromOneSite) {
  f.set_u8(ground(4) + 0xC9, 1);
  f.set_u8(ground(4) + 0xC6, 2);
  // The two draws of 2 equal the current slot and are refused; 5 differs and is kept. The refused
  // draws are not written to +0xC6, whose one store follows the clearing of the flag.
  draws = {2, 2, 5};
  const auto stores = outside_stack(run(kNextSlot, {gobj(4)}));
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{6, 6, 6}));
  // Three equal return offsets mean that the first draw and its repeats come from a single call
  // inside the loop.
  const u32 loop = site(kNextSlotCalls, kRandi, 0);
  EXPECT_EQ(offsets(kNextSlot, kRandi), (std::vector<u32>{loop, loop, loop}));
  EXPECT_EQ(byte(ground(4) + 0xC6), 5u);
  EXPECT_EQ(byte(ground(4) + 0xC9), 0u);
  // Slot 5 lies at 7.0: side 1.0 without a draw.
  EXPECT_EQ(stores.front(), byte_store(ground(4) + 0xC9, 0));
  EXPECT_EQ(stores[1], byte_store(ground(4) + 0xC6, 5));
  EXPECT_EQ(single(root(4) + 0x38), 7.0f);
  EXPECT_EQ(single(root(1) + 0x38), 7.0f);
  EXPECT_EQ(single(ground(4) + 0xCC), 1.0f);
}

TEST_F(SpruggLurker, NextSlotComparesTheDrawWithTheSignedSlot) {
  // 0x80 is negative as a signed byte and still counts as set, which the draw's range of 6 instead
  // of 2 shows. Slot 0xFF equals no slot number, so the first draw is accepted.
  f.set_u8(ground(4) + 0xC9, 0x80);
  f.set_u8(ground(4) + 0xC6, 0xFF);
  draws = {0};
  run(kNextSlot, {gobj(4)});
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{6}));
  EXPECT_EQ(byte(ground(4) + 0xC6), 0u);
}

TEST_F(SpruggLurker, NextSlotWithoutPickingAnyTakesAnExtremeSlot) {
  struct Case {
    u32 draw;
    u8 slot;
    f32 side;
  };
  // A draw of zero takes the slot held at +0xC8 and a nonzero one the slot at +0xC7. 0x80000000
  // covers a word whose low byte is empty and whose sign is negative. There is one draw and no
  // loop here, so this path does not compare the result with the current slot.
  for (const Case& c : {Case{1, 1, 0.0f}, Case{0, 2, 1.0f}, Case{0x80000000, 1, 0.0f}}) {
    f.clear_calls();
    f.set_u8(ground(4) + 0xC9, 0);
    f.set_u8(ground(4) + 0xC7, 1);
    f.set_u8(ground(4) + 0xC8, 2);
    draws = {c.draw};
    run(kNextSlot, {gobj(4)});
    EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{2})) << c.draw;
    EXPECT_EQ(offsets(kNextSlot, kRandi), (std::vector<u32>{site(kNextSlotCalls, kRandi, 1)}));
    EXPECT_EQ(byte(ground(4) + 0xC6), c.slot) << c.draw;
    EXPECT_EQ(single(ground(4) + 0xCC), c.side) << c.draw;
  }
}

TEST_F(SpruggLurker, NextSlotChoosesTheSideFromTheSlotsX) {
  struct Case {
    f32 x;
    std::vector<u32> side_draws;  // answers of the side's draw; empty: none
    f32 side;
  };
  // An x of zero with either sign asks for a draw of range 2, and a nonzero answer such as 5 means
  // side 1.0. Otherwise a negative x gives 0.0 without a draw, and the rest give 1.0; NaN ends
  // there because it is neither equal to zero nor below it.
  const Case cases[] = {{0.0f, {1}, 1.0f}, {0.0f, {0}, 0.0f}, {-0.0f, {5}, 1.0f},
                        {-2.0f, {}, 0.0f}, {2.0f, {}, 1.0f},  {kNaN, {}, 1.0f}};
  for (const Case& c : cases) {
    f.clear_calls();
    // With the same x in all six slots, the result does not depend on which extreme the first draw
    // picks.
    set_slots({c.x, c.x, c.x, c.x, c.x, c.x});
    f.set_u8(ground(4) + 0xC9, 0);
    // 0.5 is neither possible result, so a side that was not stored would show.
    f.set_f32(ground(4) + 0xCC, 0.5f);
    draws = {0};
    draws.insert(draws.end(), c.side_draws.begin(), c.side_draws.end());
    run(kNextSlot, {gobj(4)});
    SCOPED_TRACE(c.x);
    EXPECT_EQ(f.calls_to(kRandi).size(), 1 + c.side_draws.size());
    if (!c.side_draws.empty()) {
      EXPECT_EQ(f.calls_to(kRandi)[1].arg(3), 2u);
      EXPECT_EQ(offsets(kNextSlot, kRandi)[1], site(kNextSlotCalls, kRandi, 2));
    }
    EXPECT_EQ(single(ground(4) + 0xCC), c.side);
    // Compared as bits, because as floats -0.0 would equal 0.0 and NaN would not equal itself.
    EXPECT_EQ(word(root(4) + 0x38), bits(c.x));
    EXPECT_EQ(word(root(1) + 0x38), bits(c.x));
  }
}

TEST_F(SpruggLurker, NextSlotMarksEachJointByTheDirtyRuleFromItsOwnSite) {
  struct Case {
    u32 flags4, flags1;
    std::vector<u32> marked;
  };
  // The rows follow one rule for the word at +0x14: 0x02000000 prevents the mark, and 0x40
  // prevents it unless 0x00800000 is set as well. The two models carry different flags, so a mark
  // decided from the wrong joint would show.
  const Case cases[] = {{0, 0, {root(4), root(1)}},
                        {0x40, 0x00800040, {root(1)}},
                        {0x02000000, 0x40, {}},
                        {0x00800000, 0x02000040, {root(4)}}};
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(root(4) + 0x14, c.flags4);
    f.set_u32(root(1) + 0x14, c.flags1);
    run(kNextSlot, {gobj(4)});
    EXPECT_EQ(args_of(kDirty, 3), c.marked) << std::hex << c.flags4 << " " << c.flags1;
    for (const auto& d : f.calls_to(kDirty))
      EXPECT_EQ(d.lr - kNextSlot, site(kNextSlotCalls, kDirty, d.arg(3) == root(4) ? 0 : 1));
    EXPECT_EQ(args_of(kMapGObj, 3), (std::vector<u32>{1}));
  }
}

TEST_F(SpruggLurker, NextSlotAssertsOnAMissingJointOfEitherModel) {
  for (const u32 missing_model : {4u, 1u}) {
    f.clear_calls();
    // Both roots are written on each pass, since the pass before left one of them empty.
    f.set_u32(gobj(4) + 0x28, missing_model == 4 ? 0 : root(4));
    f.set_u32(gobj(1) + 0x28, missing_model == 1 ? 0 : root(1));
    EXPECT_THROW(run(kNextSlot, {gobj(4)}), AssertStop);
    const auto a = f.calls_to(kAssert).at(0);
    EXPECT_EQ(a.arg(3), kJointFile);
    EXPECT_EQ(a.arg(4), 932u);
    EXPECT_EQ(a.arg(5), kJointText);
    EXPECT_EQ(a.lr - kNextSlot, site(kNextSlotCalls, kAssert, missing_model == 4 ? 0 : 1));
  }
}

TEST_F(SpruggLurker, BothModelsTakeTheAnimationsLowByte) {
  // 0x1FF is cut to 0xFF, and 0x80 must arrive at kAnim as 0x80 without its sign being extended
  // over the upper bytes.
  for (const u32 n : {0x1FFu, 0x80u, 6u}) {
    f.clear_calls();
    f.set_u8(ground(1) + 0xC4, 0x77);
    const auto stores = outside_stack(run(kBothAnims, {gobj(4), n}));
    const u8 low = u8(n);
    EXPECT_EQ(stores, (std::vector<std::string>{byte_store(ground(4) + 0xC5, low), byte_store(ground(1) + 0xC5, low),
                                                byte_store(ground(1) + 0xC4, 1)}));
    const auto anims = f.calls_to(kAnim);
    ASSERT_EQ(anims.size(), 2u);
    EXPECT_EQ(anims[0].arg(3), gobj(4));
    EXPECT_EQ(anims[0].arg(4), map_index(4));
    EXPECT_EQ(anims[0].arg(5), u32(low));
    EXPECT_EQ(anims[1].arg(3), gobj(1));
    EXPECT_EQ(anims[1].arg(4), map_index(1));
    EXPECT_EQ(anims[1].arg(5), u32(low));
    EXPECT_EQ(args_of(kMapGObj, 3), (std::vector<u32>{1}));
    EXPECT_EQ(targets(), (std::vector<u32>{kAnim, kMapGObj, kAnim}));
  }
}

TEST_F(SpruggLurker, ContactRumblesFromTheThresholdOfItsSide) {
  struct Case {
    u32 side, timer, result;
  };
  // Side 1 needs frame 158 and the other values need 130; 0x101 counts as another value because
  // the whole word is compared. The timer is signed, so 0x80000000 lies below both thresholds.
  // There is no upper limit here: the cycle's windows supply it, which leaves frames 158 to 169
  // for animation 5 and 130 to 138 for the other branch.
  const Case cases[] = {{1, 157, 0},          {1, 158, 1},        {0, 129, 0},          {0, 130, 1},
                        {2, 130, 1},          {0x101, 130, 1},    {0x101, 157, 1},      {1, 0x80000000, 0},
                        {0, 0x7FFFFFFF, 1},   {0xFFFFFFFF, 129, 0}};
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(ground(4) + 0xD0, c.timer);
    run(kContact, {gobj(4), c.side});
    EXPECT_EQ(r3(), c.result) << c.side << " " << c.timer;
    ASSERT_EQ(f.calls_to(kRumble).size(), c.result);
    if (c.result) {
      EXPECT_EQ(f.calls_to(kRumble)[0].arg(3), 12u);
      EXPECT_EQ(f.calls_to(kRumble)[0].arg(4), 0u);
    }
  }
}

TEST_F(SpruggLurker, TheCycleWithItsOwnCalleesSurfacesAndStrikes) {
  // Surfacing: the ported slot choice and animation on both models.
  f.set_u8(ground(4) + 0xC9, 0);
  // Only slot 5 at +0xC8 can come from the zero draw below. Its x of 7.0 is positive, so the side
  // becomes 1.0 without a second draw.
  f.set_u8(ground(4) + 0xC7, 3);
  f.set_u8(ground(4) + 0xC8, 5);
  draws = {0};
  lurker(0, 0, 0);
  run(kLurkerStep, {gobj(4)});
  EXPECT_EQ(byte(ground(4) + 0xC6), 5u);
  EXPECT_EQ(byte(ground(4) + 0xC5), 3u);
  EXPECT_EQ(byte(ground(1) + 0xC5), 3u);
  EXPECT_EQ(single(ground(4) + 0xCC), 1.0f);
  // The idle animation ends: the attack of side 1.0 on both models.
  f.clear_calls();
  anim_ended = 1;
  // Side 1.0 added to 5 gives animation 6, which both models must then carry.
  lurker(2, 1, 10, 1.0f);
  run(kLurkerStep, {gobj(4)});
  EXPECT_EQ(byte(ground(4) + 0xC5), 6u);
  EXPECT_EQ(byte(ground(1) + 0xC5), 6u);
  EXPECT_EQ(f.calls_to(kAnim).back().arg(5), 6u);
  // The strike of animation 6 at its threshold spins the platform one way.
  f.clear_calls();
  anim_ended = 0;
  world_x = 44.0f;
  // Frame 130 lies inside the cycle's window of 123 to 138 and also meets kContact's own
  // threshold, so the strike goes through to kTrigger with kJointA and direction 1.0.
  lurker(3, 6, 130, 0.0f);
  run(kLurkerStep, {gobj(4)});
  EXPECT_EQ(f.calls_to(kRumble).size(), 1u);
  EXPECT_EQ(f.calls_to(kWorld).at(0).arg(3), kJointA);
  EXPECT_EQ(f.calls_to(kWorld).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kWorld).at(0).arg(5), f.calls_to(kWorld).at(0).sp + 0x14);
  EXPECT_EQ(single(ground(3) + 0xC8), 1.0f);
  EXPECT_GT(single(ground(3) + 0xCC), 0.0f);
}

}  // namespace
}  // namespace stage_sprugg_lurker_test
}  // namespace korv::game::stage_sprugg_fixture
