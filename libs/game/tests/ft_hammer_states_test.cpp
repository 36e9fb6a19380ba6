// The seven hammer states: their entries with the flags and start frame
// carried over from a hammer state, the action-check chains, the one-call
// callbacks, the platform drop, the walk's scale factor, the turn's swing
// and flip, the knee-bend and landing counters, the fall from a damage
// fall and the hammer drop.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "ft_transform_fixture.h"
#include "rt/access.h"

namespace korv::game::transform_test::hammer_states {
namespace {

// Runs functions by address on the fixture's CPU and compares the calls, stores and registers they
// leave behind. Apart from the first test, which hands a table to expect_one_calls, the tests
// build a TransformFixture, plant the callees if there are any, set their answers and the
// fighter's fields, run the function and then read the log. The order of the plant list matters,
// because t.site(fn, i) names the i-th planted call site. Callees listed in kRealTests run their
// real code, so they hold a site index but are absent from the recorded calls. Expected stack
// pointers pin the frame size of the function under test.
TEST(HammerActionStates, OneCallCallbacks) {
  expect_one_calls({
      {0x800C50D4, kGroundPhys, {}},
      {kWaitColl, kGroundColl, {kFallEnterHammer}},
      {0x800C56BC, kAnimStep, {}},
      {0x800C572C, kWalkPhys, {}},
      {0x800C574C, kWaitColl, {}},
      {0x800C59EC, kKneeBendTry, {}},
      {0x800C5A10, kGroundPhys, {}},
      {0x800C5A30, kWaitColl, {}},
      {0x800C5C74, kShortHop, {}},
      {0x800C5C94, kGroundPhys, {}},
      {0x800C5CB4, kWaitColl, {}},
      {0x800C5B24, kAnimStep, {}},
      {0x800C5B48, kJumpPhys, {}},
      {0x800C5B68, kFallColl, {}},
      {0x800C5DBC, kAnimStep, {}},
      {0x800C5F40, kAirPhys, {}},
      {kFallColl, kAirColl, {kLandingEnterHammer}},
      {0x800C6088, kGroundPhys, {}},
      {0x800C60A8, kWaitColl, {}},
  });
}

TEST(HammerActionStates, EmptyCallbacksTouchNothing) {
  // With no calls and an empty log, only the registers can show a side effect: the stack pointer
  // must be back at the top and r3 must still hold the GObj passed in.
  for (const u32 fn : {0x800C5B44u, 0x800C6084u}) {
    SCOPED_TRACE(fmt::format("{:#x}", fn));
    TransformFixture t;
    t.run(fn);
    EXPECT_TRUE(t.f.calls().empty());
    EXPECT_TRUE(t.log.empty());
    EXPECT_EQ(t.f.cpu().regs.gpr[1], kStackTop);
    EXPECT_EQ(t.r3(), kGObj);
  }
}

// An action-check chain stops after the first check that answers nonzero.
TEST(HammerActionStates, ActionCheckChainsStopAtTheFirstHit) {
  struct Chain {
    u32 fn;
    std::vector<u32> checks;
  };
  const Chain chains[] = {
      {kWaitIasa, {kKneeBendTry, kPlatformTry, kTurnTry, kWalkTry}},
      {kWalkIasa, {kKneeBendTry, kPlatformTry, kWaitIfReleased}},
  };
  for (const Chain& chain : chains) {
    // hit counts from 1, and 0 means that no check answers. A chain of four checks therefore runs
    // five times: once to its end and once stopping at each check.
    for (u32 hit = 0; hit <= chain.checks.size(); ++hit) {
      SCOPED_TRACE(fmt::format("{:#x} hit {}", chain.fn, hit));
      TransformFixture t;
      t.plant(chain.fn, chain.checks);
      // The hit answers 0x100 rather than 1, so a chain that looked only at the low byte of the
      // result would see zero and run on.
      for (u32 i = 0; i < chain.checks.size(); ++i) t.answer(chain.checks[i], i + 1 == hit ? 0x100 : 0);
      t.run(chain.fn);
      std::vector<Expected> want;
      // With hit 0 the full list is expected; otherwise the calls end with the hit itself. For
      // kWaitIasa and hit 2 that is kKneeBendTry and kPlatformTry, and kTurnTry must not be
      // reached.
      const u32 n = hit == 0 ? u32(chain.checks.size()) : hit;
      for (u32 i = 0; i < n; ++i) want.push_back({chain.checks[i], {kGObj}, t.site(chain.fn, i)});
      expect_calls(t.f.calls(), want);
      for (const testing::StubCall& c : t.f.calls()) EXPECT_EQ(c.sp, kStackTop - 24);
    }
  }
}

// Try functions: a check, then the entry with the GObj, answering 1 when
// the entry ran.
TEST(HammerActionStates, TryFunctionsEnterOnlyWhenTheirCheckAnswers) {
  struct Try {
    u32 fn, check, enter;
  };
  const Try tries[] = {
      {kWaitIfReleased, kStickReleased, kWaitEnter},
      {kWalkTry, kWalkCheck, kWalkEnter},
      {kTurnTry, kTurnCheck, kTurnEnterHammer},
      {kPlatformTry, kPlatformCheck, kPlatformEnter},
  };
  for (const Try& k : tries) {
    // 0x80000000 is negative as a signed word, so the check's answer has to be tested for nonzero
    // and not for greater than zero.
    for (const u32 answer : {0u, 1u, 0x80000000u}) {
      SCOPED_TRACE(fmt::format("{:#x} answer {:#x}", k.fn, answer));
      TransformFixture t;
      t.plant(k.fn, {k.check, k.enter});
      t.answer(k.check, answer);
      // The entry leaves a value of its own in r3, which proves that the function sets its answer
      // of 1 after the call instead of passing the entry's result through.
      t.answer(k.enter, 0x4444);
      t.run(k.fn);
      EXPECT_EQ(t.r3(), answer ? 1u : 0u);
      std::vector<Expected> want{{k.check, {kGObj}, t.site(k.fn, 0)}};
      if (answer) want.push_back({k.enter, {kGObj}, t.site(k.fn, 1)});
      expect_calls(t.f.calls(), want);
      EXPECT_EQ(t.f.calls()[0].sp, kStackTop - 24);
    }
  }
}

// The kind is used twice: any nonzero value lets the entry run, and the same word goes on
// unchanged as the entry's second argument. The answer is still a plain 1, even for 0xFFFFFFFF.
TEST(HammerActionStates, JumpInputEntersTheKneeBendWithTheInputKind) {
  for (const u32 kind : {0u, 1u, 2u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(kind);
    TransformFixture t;
    t.plant(kKneeBendTry, {kJumpInput, kKneeBendEnter});
    t.answer(kJumpInput, kind);
    t.run(kKneeBendTry);
    EXPECT_EQ(t.r3(), kind ? 1u : 0u);
    std::vector<Expected> want{{kJumpInput, {kGObj}, t.site(kKneeBendTry, 0)}};
    if (kind) want.push_back({kKneeBendEnter, {kGObj, kind}, t.site(kKneeBendTry, 1)});
    expect_calls(t.f.calls(), want);
  }
}

TEST(HammerActionStates, FallFromADamageFallNeedsTheHammerAndANewPress) {
  struct Case {
    u32 hammer, pressed, result;
  };
  // Either of the bits 0x100 and 0x200 is enough. 0xFFFFFCFF sets every bit except these two and
  // must fail, and a hammer answer of 0x10 shows that nonzero counts, not just 1.
  const Case cases[] = {{0, 0x300, 0}, {1, 0x100, 1},      {1, 0x200, 1},   {1, 0x300, 1},
                        {1, 0x400, 0}, {1, 0xFFFFFCFF, 0}, {0x10, 0x100, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("hammer {} pressed {:#x}", k.hammer, k.pressed));
    TransformFixture t;
    t.plant(kFallTry, {kIsHammer, kFallEnterHammer});
    t.answer(kIsHammer, k.hammer);
    t.set_word(0x668, k.pressed);
    t.run(kFallTry);
    EXPECT_EQ(t.r3(), k.result);
    // The hammer question comes first and is asked in every case, also when the pressed word would
    // already rule the fall out.
    std::vector<Expected> want{{kIsHammer, {kGObj}, t.site(kFallTry, 0)}};
    if (k.result) want.push_back({kFallEnterHammer, {kGObj}, t.site(kFallTry, 1)});
    expect_calls(t.f.calls(), want);
  }
}

// The entries of the hammer states that change the state themselves: the
// flags and the start frame come from the state the fighter is in.
// The state tests run as they are; the entries' plants name their sites.
const std::set<u32> kRealTests = {kFlags, kStartFrame};
// Turns a plant list into the calls that should be recorded. The jump's six sites become kToAir,
// kChangeState, kJumpVelocity and kEntryTail. It works on a copy, since the complete list is still
// needed for planting and for the site numbers.
std::vector<u32> without_tests(std::vector<u32> v) {
  std::erase_if(v, [](u32 a) { return kRealTests.count(a) != 0; });
  return v;
}

// One entry function with its complete list of call sites, including the two real tests, and the
// state and rate it should hand to the state change.
struct Entry {
  const char* what;
  u32 fn;
  std::vector<u32> plant;  // sites in the order of the steps
  u32 state;
  f64 rate;
};

TEST(HammerActionStates, EntriesCarryTheFrameAndFlagsOverFromHammerStates) {
  const f32 rate = 1.25f, blend = 3.5f;
  const Entry entries[] = {
      {"wait", kWaitEnter, {kFlags, kStartFrame, kChangeState, kColorOn, kCapsulesOn, kRumble}, 307, rate},
      {"knee bend", kKneeBendEnter, {kFlags, kStartFrame, kChangeState, kEntryTail}, 310, 1.0},
      {"jump", kJumpEnter, {kToAir, kFlags, kStartFrame, kChangeState, kJumpVelocity, kEntryTail}, 312, 1.0},
      {"fall", kFallEnterHammer, {kFlags, kStartFrame, kChangeState, kToAir, kEntryTail}, 311, 1.0},
  };
  for (const Entry& e : entries) {
    // States 307 to 313 carry over. 306 lies just below that range and 313 is its upper end, so an
    // error of one at either of these places shows up; 92 is far outside.
    for (const u32 from : {92u, 306u, 309u, 313u}) {
      SCOPED_TRACE(fmt::format("{} from {}", e.what, from));
      TransformFixture t;
      t.plant(e.fn, e.plant, kRealTests);
      // Only the wait entry is expected to use these two floats, as its rate and blend. Both
      // differ from the 1.0 and 0.0 of the other entries, so a mix-up would fail.
      t.f.set_f32(0x804D8D58, rate);
      t.f.set_f32(0x804D8D5C, blend);
      t.set_word(0x10, from);
      t.set_field(0x894, 17.625f);
      // A zero here makes the fall entry call kToAir before its tail.
      // FallEntryInTheAirStaysInTheAir covers the value 1, where that call drops out.
      t.set_word(0xE0, 0);
      t.f.cpu().regs.gpr[4] = 0x2D;
      t.run(e.fn);
      // From state 309 the change must receive flags 0x85898 and frame 17.625, the value set at
      // 0x894; from 306 it must receive 0 and 0.0.
      const bool carried = from >= 307 && from <= 313;
      const auto changes = t.state_changes();
      ASSERT_EQ(changes.size(), 1u);
      EXPECT_EQ(changes[0].gobj, kGObj);
      EXPECT_EQ(changes[0].state, e.state);
      EXPECT_EQ(changes[0].flags, carried ? 0x85898u : 0u);
      EXPECT_EQ(changes[0].partner, 0u);
      EXPECT_EQ(changes[0].frame, carried ? 17.625 : 0.0);
      EXPECT_EQ(changes[0].rate, e.rate);
      EXPECT_EQ(changes[0].blend, e.fn == kWaitEnter ? f64(blend) : 0.0);
      EXPECT_EQ(t.order(), without_tests(e.plant));
      // Of the callees left after the state change, only kJumpVelocity takes the GObj; the others
      // take the fighter. Swapping the two pointers would otherwise go unnoticed by the order
      // check above.
      for (const testing::StubCall& c : t.f.calls()) {
        if (c.target == kChangeState) continue;
        SCOPED_TRACE(fmt::format("{:#x}", c.target));
        EXPECT_EQ(c.arg(3), c.target == kJumpVelocity ? kGObj : kFighter);
      }
      if (e.fn == kJumpEnter) {
        const auto v = t.calls_of(kJumpVelocity);
        EXPECT_EQ(v[0].arg(4), 0u);
        EXPECT_EQ(v[0].farg(1), 1.0);
      }
      if (e.fn == kWaitEnter) {
        EXPECT_EQ(t.calls_of(kRumble)[0].arg(4), 1u);
        EXPECT_EQ(t.calls_of(kRumble)[0].arg(5), 0u);
      }
      if (e.fn == kKneeBendEnter) {
        // Site 2 is the third planted call. The return address ties the state change to that place
        // in the function, after the sites of the two real tests.
        EXPECT_EQ(changes[0].lr, t.site(e.fn, 2));
        EXPECT_EQ(t.f.calls()[0].sp, kStackTop - 48);
      }
    }
  }
}

// kToAir stays in the plant list although it must not be called, so that a wrong call would be
// recorded and break the expected order.
TEST(HammerActionStates, FallEntryInTheAirStaysInTheAir) {
  TransformFixture t;
  t.plant(kFallEnterHammer, {kFlags, kStartFrame, kChangeState, kToAir, kEntryTail}, kRealTests);
  t.set_word(0xE0, 1);
  t.run(kFallEnterHammer);
  EXPECT_EQ(t.order(), (std::vector<u32>{kChangeState, kEntryTail}));
  EXPECT_EQ(t.f.calls()[0].sp, kStackTop - 32);
}

// The whole list of fighter stores is compared, so both an extra store and a changed order fail.
// The kind from r4 comes first, then the word at 0x2340 is cleared from 0x99, and last the float
// from 0x148 is copied: 5.5 has the bits 40B00000.
TEST(HammerActionStates, KneeBendEntryStoresKindFlagAndLengthInOrder) {
  TransformFixture t;
  t.plant(kKneeBendEnter, {kFlags, kStartFrame, kChangeState, kEntryTail}, kRealTests);
  t.set_word(0x2340, 0x99);
  t.set_field(0x148, 5.5f);
  t.f.cpu().regs.gpr[4] = 0x8002;
  t.run(kKneeBendEnter);
  EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{fmt::format("{:08X}: 00008002", kFighter + 0x2344),
                                                          fmt::format("{:08X}: 00000000", kFighter + 0x2340),
                                                          fmt::format("{:08X}: 40B00000", kFighter + 0x2348)}));
}

// The knee bend and the landing count down after their test, even on the
// frame on which they change state, from the value read again.
TEST(HammerActionStates, KneeBendAndLandingCountersRunOutAfterTheChange) {
  // The two counters share one rule and differ in the function, the field it counts in and the
  // entry it calls when the count has run out.
  struct Counter {
    u32 fn, offset, next;
  };
  const Counter counters[] = {{kKneeBendAnim, 0x2348, kJumpEnter}, {kLandingAnim, 0x2344, kWaitEnter}};
  struct Case {
    f32 before;
    bool change;
  };
  // The change happens when the value before the count is at or below zero, and negative zero
  // qualifies. 0.5 does not change yet, although it ends at -0.5. NaN fails the comparison, so it
  // never changes and stays NaN.
  const Case cases[] = {{3.0f, false}, {0.5f, false}, {0.0f, true}, {-0.0f, true}, {-2.5f, true}, {kNaN, false}};
  for (const Counter& c : counters) {
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("{:#x} from {}", c.fn, k.before));
      TransformFixture t;
      t.plant(c.fn, {kAnimStep, c.next});
      // The new state's entry leaves its own value, which the count uses.
      t.stand_in(c.next, [&c](rt::Cpu& cpu) { rt::write32(cpu, kFighter + c.offset, bits(40.0f)); });
      t.set_field(c.offset, k.before);
      t.run(c.fn);
      std::vector<Expected> want{{kAnimStep, {kGObj}, t.site(c.fn, 0)}};
      if (k.change) want.push_back({c.next, {kGObj}, t.site(c.fn, 1)});
      expect_calls(t.f.calls(), want);
      EXPECT_EQ(t.f.calls()[0].sp, kStackTop - 24);
      const f32 after = t.field(c.offset);
      if (std::isnan(k.before)) {
        EXPECT_TRUE(std::isnan(after));
      } else {
        // From 0.0 the entry runs first and writes 40.0, then the count takes one off, leaving
        // 39.0. Had the function kept the value it tested, the field would end at -1.0 instead.
        EXPECT_EQ(after, k.change ? 39.0f : k.before - 1.0f);
      }
    }
  }
}

// The test comes before the count, so the values seen are 3, 2, 1 and 0, and only the last one
// jumps. The fixture is shared by all four frames, because the field and the recorded calls have
// to persist between runs.
TEST(HammerActionStates, KneeBendLengthThreeJumpsOnTheFourthFrame) {
  TransformFixture t;
  t.plant(kKneeBendAnim, {kAnimStep, kJumpEnter});
  t.set_field(0x2348, 3.0f);
  for (int frame = 1; frame <= 4; ++frame) {
    t.run(kKneeBendAnim);
    EXPECT_EQ(t.calls_of(kJumpEnter).size(), frame == 4 ? 1u : 0u) << frame;
  }
}

TEST(HammerActionStates, LandingEntryConvertsTheLengthAndLands) {
  // The length is converted as a signed word: 0xFFFFFFFD becomes -3.0. 0x01000001 is 16777217,
  // which a 32-bit float cannot hold, so it must round to 16777216.0.
  for (const u32 length : {0u, 7u, 0xFFFFFFFDu, 0x01000001u}) {
    for (const u32 from : {92u, 311u}) {
      SCOPED_TRACE(fmt::format("length {:#x} from {}", length, from));
      TransformFixture t;
      t.plant(kLandingEnterHammer, {kFlags, kStartFrame, kLandingEnter, kEntryTail}, kRealTests);
      t.common_word(0x6B4, length);
      t.set_word(0x10, from);
      t.set_field(0x894, 4.75f);
      t.run(kLandingEnterHammer);
      EXPECT_EQ(t.field(0x2344), f32(i32(length)));
      // The landing does not call kChangeState itself but hands state 313, the carried flags and
      // the frame to kLandingEnter, so these are checked as plain arguments. The fighter's tail
      // call follows at site 3.
      const auto land = t.calls_of(kLandingEnter);
      ASSERT_EQ(land.size(), 1u);
      EXPECT_EQ(land[0].arg(3), kGObj);
      EXPECT_EQ(land[0].arg(4), 313u);
      EXPECT_EQ(land[0].arg(5), 1u);
      EXPECT_EQ(land[0].arg(6), from == 311 ? 0x85898u : 0u);
      EXPECT_EQ(land[0].farg(1), from == 311 ? 4.75 : 0.0);
      EXPECT_EQ(land[0].farg(2), 1.0);
      EXPECT_EQ(land[0].lr, t.site(kLandingEnterHammer, 2));
      EXPECT_EQ(land[0].sp, kStackTop - 40);
      expect_calls(t.calls_of(kEntryTail), {{kEntryTail, {kFighter}, t.site(kLandingEnterHammer, 3)}});
    }
  }
}

// The drop names state 311, the same one kFallEnterHammer enters, but goes through kPlatformDrop
// with a fixed 0 and 0.0. The entry tail then runs on the fighter, as in the other entries.
TEST(HammerActionStates, PlatformDropEntersTheFallThroughThePlatform) {
  TransformFixture t;
  t.plant(kPlatformEnter, {kPlatformDrop, kEntryTail});
  t.run(kPlatformEnter);
  expect_calls(t.f.calls(), {{kPlatformDrop, {kGObj, 311, 0}, t.site(kPlatformEnter, 0)},
                             {kEntryTail, {kFighter}, t.site(kPlatformEnter, 1)}});
  EXPECT_EQ(t.f.calls()[0].farg(1), 0.0);
  EXPECT_EQ(t.f.calls()[0].sp, kStackTop - 24);
}

TEST(HammerActionStates, WalkEntryScalesTheWalkOnlyAwayFromScaleOne) {
  struct Case {
    f32 scale;
    bool formula;
  };
  // The scale is compared with exactly 1.0. 0.99999994 is the closest float below it and already
  // takes the formula, and so does NaN, which is unequal to everything.
  const Case cases[] = {{1.0f, false}, {1.5f, true}, {0.99999994f, true}, {kNaN, true}, {-1.0f, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.scale);
    TransformFixture t;
    t.plant(kWalkEnter, {kScaledKnockback, kFlags, kStartFrame, kChangeState, kAnimReset, kEntryTail}, kRealTests);
    t.answer_f1(kScaledKnockback, 0.8125f);
    // The formula's third float is reached through a pointer: the word at the fixed address leads
    // to a block whose float at 0xC is passed on.
    t.f.set_u32(0x804D6524, 0x80670000);
    t.f.set_f32(0x80670000 + 0xC, 2.375f);
    t.set_field(0x38, k.scale);
    t.set_field(0xEC, -3.125f);
    t.set_word(0x10, 309);
    t.set_field(0x894, 6.5f);
    t.run(kWalkEnter);
    EXPECT_EQ(t.field(0x2360), k.formula ? 0.8125f : 1.0f);
    EXPECT_EQ(t.field(0x2340), -3.125f);
    // The factor at 0x2360 must be stored before the copy of 0xEC at 0x2340, and both before any
    // other fighter store. Only the address part of each text is compared here, as the values were
    // checked through the fields.
    const auto stores = t.fighter_stores();
    ASSERT_GE(stores.size(), 2u);
    EXPECT_EQ(stores[0].substr(0, 8), fmt::format("{:08X}", kFighter + 0x2360));
    EXPECT_EQ(stores[1].substr(0, 8), fmt::format("{:08X}", kFighter + 0x2340));
    const auto formula = t.calls_of(kScaledKnockback);
    ASSERT_EQ(formula.size(), k.formula ? 1u : 0u);
    if (k.formula) {
      EXPECT_EQ(formula[0].farg(1), 1.0);
      if (std::isnan(k.scale)) {
        EXPECT_TRUE(std::isnan(formula[0].farg(2)));
      } else {
        EXPECT_EQ(formula[0].farg(2), f64(k.scale));
      }
      EXPECT_EQ(formula[0].farg(3), 2.375);
      EXPECT_EQ(formula[0].sp, kStackTop - 32);
    }
    const auto changes = t.state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].state, 308u);
    EXPECT_EQ(changes[0].flags, 0x85898u);
    EXPECT_EQ(changes[0].frame, 6.5);
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(changes[0].blend, 0.0);
    // The formula's call, when there is one, comes first. Skipping as many calls as were made to
    // it leaves the same three targets for every scale.
    EXPECT_EQ(t.targets_since(formula.size()), (std::vector<u32>{kChangeState, kAnimReset, kEntryTail}));
    EXPECT_EQ(t.calls_of(kAnimReset)[0].arg(3), kGObj);
    EXPECT_EQ(t.calls_of(kEntryTail)[0].arg(3), kFighter);
  }
}

// The turn length is a signed word turned into a float, so 0xFFFFFFF5 arrives as -11.0. As with
// the landing, state 309, the flags and the frame go to another entry, kTurnEnter, instead of
// straight to kChangeState.
TEST(HammerActionStates, TurnEntryHandsTheTurnLengthAndTheFrame) {
  for (const u32 from : {92u, 307u}) {
    SCOPED_TRACE(from);
    TransformFixture t;
    t.plant(kTurnEnterHammer, {kFlags, kStartFrame, kTurnEnter, kEntryTail}, kRealTests);
    t.common_word(0x6B0, 0xFFFFFFF5);
    t.set_word(0x10, from);
    t.set_field(0x894, 9.25f);
    t.run(kTurnEnterHammer);
    const auto turn = t.calls_of(kTurnEnter);
    ASSERT_EQ(turn.size(), 1u);
    EXPECT_EQ(turn[0].arg(3), kGObj);
    EXPECT_EQ(turn[0].arg(4), 309u);
    EXPECT_EQ(turn[0].arg(5), from == 307 ? 0x85898u : 0u);
    EXPECT_EQ(turn[0].farg(1), 0.0);
    EXPECT_EQ(turn[0].farg(2), -11.0);
    EXPECT_EQ(turn[0].farg(3), from == 307 ? 9.25 : 0.0);
    EXPECT_EQ(turn[0].sp, kStackTop - 40);
    EXPECT_EQ(t.calls_of(kEntryTail)[0].arg(3), kFighter);
  }
}

// Memory for a table of 16-byte parts, each with a joint pointer at offset 4, and for the joints
// themselves, spaced 0x100 apart.
constexpr u32 kParts = 0x80690000, kJoint = 0x806A0000;

TEST(HammerActionStates, TurnSwingsPartOneMarksTheJointAndFlipsAtTheEnd) {
  // joint_flags is written to the joint at 0x14 and no_swing to the fighter byte at 0x2222, of
  // which only bit 0x02 stops the swing. The last three booleans are the expected effects, which
  // do not depend on each other in a simple way: a turn can flip without swinging, or swing
  // without marking the joint.
  struct Case {
    const char* what;
    f32 counter;
    u8 no_swing;
    u32 joint_flags;
    bool swing, dirty, flip;
    std::vector<u32> asserts;  // lines
  };
  // The joint is marked unless 0x2000000 is already set, or 0x40 is set while 0x800000 is clear.
  // Bit 0x20000 triggers the assertion only when the swing runs; the planted assertion returns
  // here, so the angle and the mark still follow.
  const Case cases[] = {
      {"counter zero", 0.0f, 0, 0, false, false, false, {}},
      {"counter negative zero", -0.0f, 0, 0, false, false, false, {}},
      {"mid turn", 6.0f, 0, 0, true, true, false, {}},
      {"last frame", 1.0f, 0, 0, true, true, true, {}},
      {"past the end", 0.5f, 0, 0, true, true, true, {}},
      {"no swing", 1.0f, 0x02, 0x20000, false, false, true, {}},
      {"no swing bit among others", 6.0f, 0xFF, 0, false, false, false, {}},
      {"other bits swing", 6.0f, 0xFD, 0, true, true, false, {}},
      {"matrix already dirty", 6.0f, 0, 0x2000000, true, false, false, {}},
      {"bit 0x40 alone skips the mark", 6.0f, 0, 0x40, true, false, false, {}},
      {"bits 0x40 and 0x800000 mark", 6.0f, 0, 0x800040, true, true, false, {}},
      {"bit 0x800000 marks", 6.0f, 0, 0x800000, true, true, false, {}},
      {"forbidden joint bit asserts", 6.0f, 0, 0x20000, true, true, false, {661}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TransformFixture t;
    // kAssert is planted twice because the function has two call sites for it: site 3 for a null
    // joint and site 4 for the joint's flag bit.
    t.plant(kTurnAnim, {kAnimStep, kBoneIndex, kRotY, kAssert, kAssert, kDirty, kWaitEnter});
    // Part 1 is asked for and index 2 comes back, so the swing must use the answer and not the
    // number it asked with. Every part has its own joint, which makes a wrong index touch the
    // wrong address.
    t.answer(kBoneIndex, 2);
    t.set_word(0x5E8, kParts);
    for (u32 i = 0; i < 4; ++i) t.f.set_u32(kParts + 16 * i + 4, kJoint + 0x100 * i);
    t.f.set_u32(kJoint + 0x200 + 0x14, k.joint_flags);
    t.f.set_f32(kJoint + 0x200 + 0x20, 77.0f);
    t.common_word(0x6B0, 10);
    t.set_field(0x2350, k.counter);
    t.set_byte(0x2222, k.no_swing);
    t.set_field(0x2C, -1.0f);
    t.run(kTurnAnim);
    // Negative zero equals zero, so it leaves the turn idle as well: no count, no bone lookup and
    // no flip. The animation step still runs in that case.
    const bool active = k.counter != 0.0f;
    EXPECT_EQ(t.field(0x2350), active ? k.counter - 1.0f : k.counter);
    EXPECT_EQ(t.field(0x2C), k.flip ? 1.0f : -1.0f);
    const auto bone = t.calls_of(kBoneIndex);
    ASSERT_EQ(bone.size(), active ? 1u : 0u);
    if (active) {
      EXPECT_EQ(bone[0].arg(3), kFighter);
      EXPECT_EQ(bone[0].arg(4), 1u);
      EXPECT_EQ(bone[0].sp, kStackTop - 56);
    }
    const auto swing = t.calls_of(kRotY);
    ASSERT_EQ(swing.size(), k.swing ? 1u : 0u);
    if (k.swing) {
      // The count is taken off before the angle is worked out. With length 10 and counter 6, 5 are
      // left and the angle is half of pi; with counter 1 none are left and it is pi; counter 0.5
      // goes past it to 1.05 pi. The division is done in single precision and the product in
      // double before rounding, as exact equality is expected.
      const f32 left = k.counter - 1.0f;
      const f32 angle = f32(3.141592653589793 * f64((10.0f - left) / 10.0f));
      EXPECT_EQ(swing[0].arg(3), kFighter);
      EXPECT_EQ(swing[0].arg(4), 2u);
      EXPECT_EQ(f32(swing[0].farg(1)), angle);
      // The angle goes to kRotY and is also written to the joint at 0x20. Without a swing the 77.0
      // put there beforehand has to survive.
      EXPECT_EQ(t.single(kJoint + 0x200 + 0x20), angle);
    } else {
      EXPECT_EQ(t.single(kJoint + 0x200 + 0x20), 77.0f);
    }
    const auto dirty = t.calls_of(kDirty);
    ASSERT_EQ(dirty.size(), k.dirty ? 1u : 0u);
    if (k.dirty) {
      EXPECT_EQ(dirty[0].arg(3), kJoint + 0x200);
    }
    const auto asserts = t.calls_of(kAssert);
    ASSERT_EQ(asserts.size(), k.asserts.size());
    for (std::size_t i = 0; i < asserts.size(); ++i) {
      EXPECT_EQ(asserts[i].arg(3), 0x804D3C68u);
      EXPECT_EQ(asserts[i].arg(4), k.asserts[i]);
      EXPECT_EQ(asserts[i].arg(5), 0x803C6CD0u);
      EXPECT_EQ(asserts[i].lr, t.site(kTurnAnim, 4));
    }
    const auto wait = t.calls_of(kWaitEnter);
    ASSERT_EQ(wait.size(), k.flip ? 1u : 0u);
    if (k.flip) {
      EXPECT_EQ(wait[0].arg(3), kGObj);
    }
    expect_calls(t.calls_of(kAnimStep), {{kAnimStep, {kGObj}, t.site(kTurnAnim, 0)}});
  }
}

// Part 0 gets a null joint pointer, so the first of the two assertion sites must fire. Its call is
// recorded before the exception leaves the run, which is why it can still be checked afterwards.
TEST(HammerActionStates, TurnWithoutAJointAssertsWithItsLine) {
  TransformFixture t;
  t.plant(kTurnAnim, {kAnimStep, kBoneIndex, kRotY, kAssert, kAssert, kDirty, kWaitEnter});
  // The assertion stops the game: its stand-in ends the turn there.
  t.stand_in(kAssert, [](rt::Cpu&) { throw std::runtime_error("assertion"); });
  t.answer(kBoneIndex, 0);
  t.set_word(0x5E8, kParts);
  t.f.set_u32(kParts + 4, 0);
  t.common_word(0x6B0, 10);
  t.set_field(0x2350, 4.0f);
  EXPECT_ANY_THROW(t.run(kTurnAnim));
  const auto asserts = t.calls_of(kAssert);
  ASSERT_GE(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x804D3C68u);
  EXPECT_EQ(asserts[0].arg(4), 660u);
  EXPECT_EQ(asserts[0].arg(5), 0x804D3C70u);
  EXPECT_EQ(asserts[0].lr, t.site(kTurnAnim, 3));
}

// The drop, from the damage fall (with its answer) and from the hammer
// fall's IASA (which leaves r3 as its last callee left it).
TEST(HammerActionStates, DropNeedsTheWindowANewPressTheHeldBitAndTheCount) {
  // A drop needs all four conditions at once. Each failing case breaks a single one of them and
  // keeps the others met, so a condition left out of the function would show up as a drop.
  struct Case {
    const char* what;
    u32 window, pressed, held;
    u8 count;
    u32 least;
    bool drop;
  };
  // The window only has to be nonzero, so 0xFFFFFFFF is open. The count is an unsigned byte, 0xFF
  // being 255 and thus above 0x80, but the comparison with the least count is signed: 0 passes
  // against 0xFFFFFFFF, which is -1.
  const Case cases[] = {
      {"all met", 5, 0x100, 0x80000000, 4, 4, true},
      {"window closed", 0, 0x100, 0x80000000, 9, 4, false},
      {"negative window", 0xFFFFFFFF, 0x100, 0x80000000, 9, 4, true},
      {"no new press", 5, 0x200, 0x80000000, 9, 4, false},
      {"not held", 5, 0x100, 0x7FFFFFFF, 9, 4, false},
      {"count below", 5, 0xFFFFFFFF, 0xFFFFFFFF, 3, 4, false},
      {"count above", 5, 0x100, 0x80000000, 200, 4, true},
      {"byte above 127", 5, 0x100, 0x80000000, 0xFF, 0x80, true},
      {"negative least count", 5, 0x100, 0x80000000, 0, 0xFFFFFFFF, true},
  };
  // Both functions make the same four calls from sites of their own, so every case runs on each;
  // they differ only in what they leave in r3.
  for (const u32 fn : {kDrop, kFallIasa}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("{:#x} {}", fn, k.what));
      TransformFixture t;
      t.plant(fn, {kItemDrop, kFallEnter, kColorOff, kStatDrop});
      t.answer(kStatDrop, 0x5A5A);
      t.set_word(0x233C, k.window);
      t.set_word(0x668, k.pressed);
      t.set_word(0x65C, k.held);
      t.set_byte(0x683, k.count);
      t.common_word(0x1C, k.least);
      t.set_byte(0xC, 2);
      // 0xF7 sets every bit of the byte except 0x08, so the second argument of kStatDrop must be
      // 0. The last test sets only that bit and expects 1.
      t.set_byte(0x221F, 0xF7);
      const u32 sp = kStackTop - 40;
      // The three words of the vector are filled with a pattern first, so that zeros found there
      // can only come from the function's own stores.
      for (u32 i = 0; i < 3; ++i) t.f.set_u32(sp + 20 + 4 * i, 0x11111111);
      t.run(fn);
      if (fn == kDrop) {
        EXPECT_EQ(t.r3(), k.drop ? 1u : 0u);
      } else {
        EXPECT_EQ(t.r3(), k.drop ? 0x5A5Au : kGObj);
      }
      if (!k.drop) {
        EXPECT_TRUE(t.f.calls().empty());
        continue;
      }
      expect_calls(t.f.calls(), {{kItemDrop, {kItem, sp + 20}, t.site(fn, 0)},
                                 {kFallEnter, {kGObj}, t.site(fn, 1)},
                                 {kColorOff, {kFighter}, t.site(fn, 2)},
                                 {kStatDrop, {2, 0}, t.site(fn, 3)}});
      EXPECT_EQ(t.f.calls()[0].farg(1), 1.0);
      EXPECT_EQ(t.f.calls()[0].sp, sp);
      // The zero vector, written z, y, x.
      std::vector<std::string> vector;
      // Picks the stores to the three vector words out of the log and keeps their order, so the
      // other stack writes of the function do not disturb the comparison.
      for (const std::string& s : testing::store_texts(t.log))
        if (s.rfind(fmt::format("{:08X}", sp + 20), 0) == 0 || s.rfind(fmt::format("{:08X}", sp + 24), 0) == 0 ||
            s.rfind(fmt::format("{:08X}", sp + 28), 0) == 0)
          vector.push_back(s);
      EXPECT_EQ(vector, (std::vector<std::string>{fmt::format("{:08X}: 00000000", sp + 28),
                                                  fmt::format("{:08X}: 00000000", sp + 24),
                                                  fmt::format("{:08X}: 00000000", sp + 20)}));
    }
  }
}

// The window, the count and the least count are all 1, the smallest values that meet each
// condition here, so the count test must accept equality. The byte at 0xC becomes the first
// argument of kStatDrop, and bit 0x08 of 0x221F arrives as 1, not as 8.
TEST(HammerActionStates, DropCountsTheStatisticForTheSecondFighterOfASlot) {
  TransformFixture t;
  t.plant(kDrop, {kItemDrop, kFallEnter, kColorOff, kStatDrop});
  t.set_word(0x233C, 1);
  t.set_word(0x668, 0x100);
  t.set_word(0x65C, 0x80000000);
  t.set_byte(0x683, 1);
  t.common_word(0x1C, 1);
  t.set_byte(0xC, 3);
  t.set_byte(0x221F, 0x08);
  t.run(kDrop);
  const auto stat = t.calls_of(kStatDrop);
  ASSERT_EQ(stat.size(), 1u);
  EXPECT_EQ(stat[0].arg(3), 3u);
  EXPECT_EQ(stat[0].arg(4), 1u);
}

}  // namespace
}  // namespace korv::game::transform_test::hammer_states
