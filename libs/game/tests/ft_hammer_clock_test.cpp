// The hammer's shared functions: the state tests and what they give the next
// state, the held-item tests (with the screw's), the colour animation and capsule helpers, the
// common entry tail, the start of the hammer with its head count, the
// per-frame clock and the per-frame animation step.
#include <gtest/gtest.h>

#include <cmath>

#include <fmt/format.h>

#include "ft_transform_fixture.h"

namespace korv::game::transform_test::hammer_clock {
namespace {

// The three functions decide from the state word at +0x10, so each state tried is put to all of
// them. A state from 307 to 313 gives 1, the flags 0x85898 and the frame held at +0x894; the
// others tried give 0, 0 and 0.0.
TEST(HammerClock, StateTestsFlagsAndStartFrameByStateId) {
  struct Case {
    u32 state;
    bool hammer;
  };
  // Both ends of 307 to 313 stand beside their outside neighbours 306 and 314. 0x80000133 is 307
  // with the top bit set, so a test that dropped high bits would accept it. 0xFFFFFFFF is -1 when
  // signed, which a check of the upper end alone would let through.
  const Case cases[] = {{306, false}, {307, true}, {310, true},         {313, true},
                        {314, false}, {92, false}, {0x80000133, false}, {0xFFFFFFFF, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("state {:#x}", k.state));
    TransformFixture t;
    t.set_word(0x10, k.state);
    t.set_field(0x894, 12.375f);
    t.run(kInHammerState, kFighter);
    EXPECT_EQ(t.r3(), k.hammer ? 1u : 0u);
    t.run(kFlags, kFighter);
    EXPECT_EQ(t.r3(), k.hammer ? 0x85898u : 0u);
    t.f.cpu().regs.gpr[3] = kFighter;
    // f1 starts at 99.0, so an answer of 0.0 has to be written by the function. A zero left in the
    // register would hide a missing result.
    t.f.cpu().regs.fpr[1] = {99.0, 99.0};
    t.run(kStartFrame, kFighter);
    EXPECT_EQ(t.f.cpu().regs.fpr[1].ps0, k.hammer ? 12.375 : 0.0);
    EXPECT_TRUE(t.log.empty());
    // The stack pointer must be back where it began, whatever frame a function opened on the way.
    EXPECT_EQ(t.f.cpu().regs.gpr[1], kStackTop);
  }
}

// The hammer test and the screw test share their shape: no item answers 0
// without a call, else the kind decides.
TEST(HammerClock, HeldItemTestsAnswerOnlyForTheirKind) {
  constexpr u32 kHoldsScrew = 0x800D2D0C;
  struct Case {
    u32 fn, item, kind, result;
  };
  // With no item the kind is still set to the matching one, 28 for the hammer and 30 for the
  // screw, so the 0 can come only from the item check. 0x11C is 256 + 28 and 0x1E00 is 30 moved up
  // by 8 bits: comparing a single byte of the kind would accept one of them wrongly.
  const Case cases[] = {{kIsHammer, 0, 28, 0},          {kIsHammer, kItem, 28, 1},    {kIsHammer, kItem, 27, 0},
                        {kIsHammer, kItem, 30, 0},      {kIsHammer, kItem, 0x11C, 0}, {kHoldsScrew, 0, 30, 0},
                        {kHoldsScrew, kItem, 30, 1},    {kHoldsScrew, kItem, 28, 0},  {kHoldsScrew, kItem, 31, 0},
                        {kHoldsScrew, kItem, 0x1E00, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:#x} item {:#x} kind {}", k.fn, k.item, k.kind));
    TransformFixture t;
    t.plant(k.fn, {kItemKind});
    t.answer(kItemKind, k.kind);
    t.set_word(0x1974, k.item);
    t.run(k.fn);
    EXPECT_EQ(t.r3(), k.result);
    if (k.item == 0) {
      EXPECT_TRUE(t.f.calls().empty());
    } else {
      // A held item is asked for its kind exactly once, and the argument is the item, not the
      // fighter.
      expect_calls(t.f.calls(), {{kItemKind, {kItem}, t.site(k.fn, 0)}});
      // The stack pointer seen by the callee gives the caller's frame size, here 8 bytes. The
      // later checks against kStackTop work the same way.
      EXPECT_EQ(t.f.calls()[0].sp, kStackTop - 8);
    }
  }
}

TEST(HammerClock, ColourAnimationHelpersStartAndEndOnlyAnimation106) {
  // 105 is the direct neighbour of 106, and 0x16A is 256 + 106, whose low byte alone would pass
  // for 106.
  for (const u32 running : {105u, 106u, 0u, 0x16Au}) {
    SCOPED_TRACE(running);
    {
      TransformFixture t;
      t.plant(kColorOn, {kColorAnimKind, kColorAnimStart});
      t.answer(kColorAnimKind, running);
      t.run(kColorOn, kFighter);
      std::vector<Expected> want{{kColorAnimKind, {kFighter}, t.site(kColorOn, 0)}};
      // When 106 already runs it is left alone, so a second call does not start it over from its
      // beginning.
      if (running != 106) want.push_back({kColorAnimStart, {kFighter, 106}, t.site(kColorOn, 1)});
      expect_calls(t.f.calls(), want);
      EXPECT_EQ(t.f.calls()[0].sp, kStackTop - 24);
    }
    {
      TransformFixture t;
      t.plant(kColorOff, {kColorAnimKind, kColorAnimEnd});
      t.answer(kColorAnimKind, running);
      t.run(kColorOff, kFighter);
      std::vector<Expected> want{{kColorAnimKind, {kFighter}, t.site(kColorOff, 0)}};
      // The end call names 106 and is skipped while another animation runs, so that one is not cut
      // off.
      if (running == 106) want.push_back({kColorAnimEnd, {kFighter, 106}, t.site(kColorOff, 1)});
      expect_calls(t.f.calls(), want);
    }
    {
      TransformFixture t;
      t.plant(kColorOffAudio, {kColorAnimKind, kColorAnimEnd, kAudioWithdraw});
      t.answer(kColorAnimKind, running);
      t.run(kColorOffAudio);
      std::vector<Expected> want{{kColorAnimKind, {kFighter}, t.site(kColorOffAudio, 0)}};
      if (running == 106) want.push_back({kColorAnimEnd, {kFighter, 106}, t.site(kColorOffAudio, 1)});
      // The audio call follows in both cases. Its site stays 2 even when the end call was skipped,
      // because a site number is the place in the planted list and not a count of the calls made.
      want.push_back({kAudioWithdraw, {kFighter}, t.site(kColorOffAudio, 2)});
      expect_calls(t.f.calls(), want);
    }
  }
}

TEST(HammerClock, DropWindowAndItemCapsules) {
  TransformFixture t;
  // The top bit is set so that a narrower copy or a conversion on the way would show in the stored
  // word.
  t.common_word(0x6B8, 0x8000012D);
  t.run(kOpenDrop, kFighter);
  EXPECT_EQ(t.word(0x233C), 0x8000012Du);
  // Exactly one store to the fighter is allowed, so opening the window must leave the time and the
  // head words alone.
  EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{fmt::format("{:08X}: 8000012D", kFighter + 0x233C)}));
  EXPECT_EQ(t.f.cpu().regs.gpr[1], kStackTop);

  t.plant(kCapsulesOff, {kItemCapsules});
  t.run(kCapsulesOff);
  // The second argument is the switch: 0 here, 1 for the helper that turns the capsules on.
  expect_calls(t.f.calls(), {{kItemCapsules, {kItem, 0}, t.site(kCapsulesOff, 0)}});
  EXPECT_EQ(t.f.calls()[0].sp, kStackTop - 8);

  // Bit 0x08 is ORed into the byte and the other seven bits must survive: 0x00 becomes 0x08, 0xF7
  // becomes 0xFF, 0x08 stays, and 0xA5 becomes 0xAD.
  for (const u8 before : {u8(0x00), u8(0xF7), u8(0x08), u8(0xA5)}) {
    TransformFixture s;
    s.plant(kCapsulesOn, {kItemCapsules});
    s.set_byte(0x2219, before);
    s.run(kCapsulesOn, kFighter);
    expect_calls(s.f.calls(), {{kItemCapsules, {kItem, 1}, s.site(kCapsulesOn, 0)}});
    EXPECT_EQ(s.f.calls()[0].sp, kStackTop - 24);
    EXPECT_EQ(s.byte(0x2219), u8(before | 0x08));
  }
}

TEST(HammerClock, EntryTailRunsColourCapsulesAndRumbleWithTheRecord) {
  TransformFixture t;
  t.plant(kEntryTail, {kColorOn, kCapsulesOn, kRumble});
  t.run(kEntryTail, kFighter);
  // The tail takes the fighter record, not the object, and hands that same pointer to its three
  // helpers in this order.
  expect_calls(t.f.calls(), {{kColorOn, {kFighter}, t.site(kEntryTail, 0)},
                             {kCapsulesOn, {kFighter}, t.site(kEntryTail, 1)},
                             {kRumble, {kFighter, 1, 0}, t.site(kEntryTail, 2)}});
  EXPECT_EQ(t.f.calls()[0].sp, kStackTop - 24);
}

// The start's calls, planted in the order of its steps.
const std::vector<u32> kStartCalls = {kHeadCount, kStatHead, kAudioAdd};

TEST(HammerClock, StartSetsTheClockDrawsTheHeadAndCountsTheStatistic) {
  struct Case {
    u32 head;
    u8 slot_bits;
    u32 index;
  };
  // The index is bit 0x08 of the byte at +0x221F brought down to 0 or 1: 0x08 and 0xFF give 1,
  // 0xF7 gives 0. The first row has no head, so its index is not used. A head of 0xFFFFFFFF shows
  // that the count is tested against zero and not for being positive.
  const Case cases[] = {{0, 0x08, 0}, {1, 0x08, 1}, {0x1F4, 0xF7, 0}, {0xFFFFFFFF, 0xFF, 1}};
  // kStartEnter carries out the same steps itself and makes no call to kStart, so sites 0 to 2 are
  // expected in both. It then goes on to a state entry.
  for (const u32 fn : {kStart, kStartEnter}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("{:#x} head {:#x}", fn, k.head));
      TransformFixture t;
      std::vector<u32> plant = kStartCalls;
      if (fn == kStartEnter)
        plant.insert(plant.end(),
                     {kFallEnterHammer, kFlags, kStartFrame, kChangeState, kColorOn, kCapsulesOn, kRumble});
      t.plant(fn, plant, {kFlags, kStartFrame});
      t.answer(kHeadCount, k.head);
      t.common_word(0x6AC, 0x4D3);
      // The words to be set hold leftovers, so a store that is left out would show in the checks
      // after the run.
      t.set_word(0x2330, 7);
      t.set_word(0x2338, 0x55);
      t.set_word(0x233C, 0x66);
      t.set_byte(0xC, 3);
      t.set_byte(0x221F, k.slot_bits);
      t.set_word(0x10, 92);
      // A 1 at +0xE0 sends kStartEnter to the fall entry; the next test uses 0 and reaches the
      // wait.
      t.set_word(0xE0, 1);
      t.run(fn);
      EXPECT_EQ(t.word(0x2330), 0x4D3u);
      EXPECT_EQ(t.word(0x2334), k.head);
      EXPECT_EQ(t.word(0x2338), 0u);
      EXPECT_EQ(t.word(0x233C), 0u);
      const auto stores = t.fighter_stores();
      // The first four stores are pinned in order: time, head, head-off mark, window. The ASSERT
      // ends the test here if there are fewer, before the indexing below could run past the end.
      ASSERT_GE(stores.size(), 4u);
      EXPECT_EQ(stores[0], fmt::format("{:08X}: 000004D3", kFighter + 0x2330));
      EXPECT_EQ(stores[1], fmt::format("{:08X}: {:08X}", kFighter + 0x2334, k.head));
      EXPECT_EQ(stores[2], fmt::format("{:08X}: 00000000", kFighter + 0x2338));
      EXPECT_EQ(stores[3], fmt::format("{:08X}: 00000000", kFighter + 0x233C));
      std::vector<Expected> want{{kHeadCount, {kItem}, t.site(fn, 0)}};
      // The statistic is skipped for a head count of 0. Otherwise it gets the byte at +0xC, set to
      // 3 above, and the index bit.
      if (k.head != 0) want.push_back({kStatHead, {3, k.index}, t.site(fn, 1)});
      want.push_back({kAudioAdd, {kFighter}, t.site(fn, 2)});
      if (fn == kStartEnter) want.push_back({kFallEnterHammer, {kGObj}, t.site(fn, 3)});
      expect_calls(t.f.calls(), want);
      EXPECT_EQ(t.f.calls()[0].sp, kStackTop - (fn == kStart ? 24 : 40));
    }
  }
}

TEST(HammerClock, StartOnTheGroundEntersWaitWithFlagsFromTheState) {
  // 92 lies outside the hammer states, so the wait starts with flags 0 at frame 0.0. 309 lies
  // inside, so the flags 0x85898 and the frame 21.5 carry over.
  for (const u32 state : {92u, 309u}) {
    SCOPED_TRACE(state);
    TransformFixture t;
    // kFlags and kStartFrame are also in the third list. They get no answer, yet their results
    // follow the state word, so they run as code and do not appear among the recorded calls.
    t.plant(kStartEnter,
            {kHeadCount, kStatHead, kAudioAdd, kFallEnterHammer, kFlags, kStartFrame, kChangeState, kColorOn,
             kCapsulesOn, kRumble},
            {kFlags, kStartFrame});
    t.set_word(0x10, state);
    t.set_field(0x894, 21.5f);
    t.set_word(0xE0, 0);
    t.run(kStartEnter);
    EXPECT_TRUE(t.calls_of(kFallEnterHammer).empty());
    const auto changes = t.state_changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].gobj, kGObj);
    EXPECT_EQ(changes[0].state, 307u);
    EXPECT_EQ(changes[0].flags, state == 92 ? 0u : 0x85898u);
    EXPECT_EQ(changes[0].partner, 0u);
    EXPECT_EQ(changes[0].frame, state == 92 ? 0.0 : 21.5);
    EXPECT_EQ(changes[0].rate, 1.0);
    EXPECT_EQ(changes[0].blend, 0.0);
    // Site 6 is the place of kChangeState in the list planted above, counted from 0.
    EXPECT_EQ(changes[0].lr, t.site(kStartEnter, 6));
    // The list is taken from the second call on, after the head count. No head count is answered
    // here, and the tail shows that the statistic is then left out.
    const auto tail = t.targets_since(1);
    EXPECT_EQ(tail, (std::vector<u32>{kAudioAdd, kChangeState, kColorOn, kCapsulesOn, kRumble}));
    EXPECT_EQ(t.calls_of(kColorOn)[0].arg(3), kFighter);
    EXPECT_EQ(t.calls_of(kCapsulesOn)[0].arg(3), kFighter);
    EXPECT_EQ(t.calls_of(kRumble)[0].arg(3), kFighter);
    EXPECT_EQ(t.calls_of(kRumble)[0].arg(4), 1u);
    EXPECT_EQ(t.calls_of(kRumble)[0].arg(5), 0u);
  }
}

// The clock's calls, planted in the order of its steps: the state test is
// called from two sites.
const std::vector<u32> kClockCalls = {kInHammerState, kHeadOff,       kRumbleStop, kItemRemove,  kAudioWithdraw,
                                      kColorAnimKind, kInHammerState, kLeaveState, kColorAnimEnd};

TEST(HammerClock, ClockCountsTimeHeadAndWindow) {
  // in_hammer and running are the answers given to the state test and the colour query; the fields
  // ending in _after are the four words expected once the clock has run.
  struct Case {
    const char* what;
    u32 state, time, head, window;
    u32 in_hammer, running;
    u32 time_after, head_after, off_after, window_after;
    std::vector<u32> calls;
  };
  // Time, head and window each lose 1 when they are not 0, the head only if the state test says
  // yes. A head going from 1 to 0 sets the mark and makes two calls. A time that reaches 0, or is
  // 0 already, runs the closing steps. The row with window 0xFFFFFFFF expects 0xFFFFFFFE, so a
  // word with the top bit set still counts down.
  const Case cases[] = {
      {"pick-up state changes nothing", 92, 5, 3, 4, 1, 0, 5, 3, 0x77, 4, {}},
      {"counts down in a hammer state", 310, 5, 3, 4, 1, 0, 4, 2, 0x77, 3, {kInHammerState}},
      {"head stays out of a hammer state", 0, 5, 3, 0, 0, 0, 4, 3, 0x77, 0, {kInHammerState}},
      {"no head count: no state test", 310, 5, 0, 0xFFFFFFFF, 1, 0, 4, 0, 0x77, 0xFFFFFFFE, {}},
      {"head comes off", 307, 9, 1, 0, 1, 0, 8, 0, 1, 0, {kInHammerState, kHeadOff, kRumbleStop}},
      {"head comes off, in the state answered 2",
       307,
       9,
       1,
       0,
       2,
       0,
       8,
       0,
       1,
       0,
       {kInHammerState, kHeadOff, kRumbleStop}},
      {"time over, in the state answered the sign bit",
       311,
       1,
       0,
       0,
       0x80000000,
       105,
       0,
       0,
       0x77,
       0,
       {kItemRemove, kAudioWithdraw, kColorAnimKind, kInHammerState, kLeaveState}},
      {"time over outside the hammer states, animation 106",
       14,
       1,
       0,
       2,
       0,
       106,
       0,
       0,
       0x77,
       1,
       {kItemRemove, kAudioWithdraw, kColorAnimKind, kInHammerState, kColorAnimEnd}},
      {"time over in a hammer state",
       311,
       1,
       0,
       0,
       1,
       105,
       0,
       0,
       0x77,
       0,
       {kItemRemove, kAudioWithdraw, kColorAnimKind, kInHammerState, kLeaveState}},
      {"time already 0",
       5,
       0,
       0,
       0,
       0,
       0,
       0,
       0,
       0x77,
       0,
       {kItemRemove, kAudioWithdraw, kColorAnimKind, kInHammerState}},
      {"head off and time over together",
       312,
       1,
       1,
       0,
       1,
       106,
       0,
       0,
       1,
       0,
       {kInHammerState, kHeadOff, kRumbleStop, kItemRemove, kAudioWithdraw, kColorAnimKind, kInHammerState, kLeaveState,
        kColorAnimEnd}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TransformFixture t;
    t.plant(kClock, kClockCalls);
    // The state test is answered here, not worked out from the state word. That allows answers
    // such as 2 and 0x80000000, and the clock must take any nonzero value as yes.
    t.answer(kInHammerState, k.in_hammer);
    t.answer(kColorAnimKind, k.running);
    t.set_word(0x10, k.state);
    t.set_word(0x2330, k.time);
    t.set_word(0x2334, k.head);
    // 0x77 is a marker: if it is still there afterwards, the clock did not write the head-off
    // word.
    t.set_word(0x2338, 0x77);
    t.set_word(0x233C, k.window);
    t.run(kClock);
    EXPECT_EQ(t.word(0x2330), k.time_after);
    EXPECT_EQ(t.word(0x2334), k.head_after);
    EXPECT_EQ(t.word(0x2338), k.off_after);
    EXPECT_EQ(t.word(0x233C), k.window_after);
    EXPECT_EQ(t.order(), k.calls);
    if (k.state == 92) {
      EXPECT_TRUE(t.fighter_stores().empty());
    }
    // Each call with its arguments and site.
    u32 state_tests = 0;
    for (const testing::StubCall& c : t.f.calls()) {
      SCOPED_TRACE(fmt::format("{:#010x}", c.target));
      EXPECT_EQ(c.sp, kStackTop - 32);
      switch (c.target) {
        case kInHammerState:
          // With no head the first site is passed over, so even the first state test seen comes
          // from site 6, its second place in kClockCalls.
          EXPECT_EQ(c.arg(3), kFighter);
          // The first site is the head's, the second the time's.
          EXPECT_EQ(c.lr, t.site(kClock, (k.head != 0 && state_tests == 0) ? 0 : 6));
          ++state_tests;
          break;
        case kHeadOff: EXPECT_EQ(c.arg(3), kItem); break;
        case kRumbleStop:
          EXPECT_EQ(c.arg(3), kFighter);
          EXPECT_EQ(c.arg(4), 1u);
          break;
        case kItemRemove: EXPECT_EQ(c.arg(3), kItem); break;
        case kAudioWithdraw:
        case kColorAnimKind: EXPECT_EQ(c.arg(3), kFighter); break;
        case kLeaveState: EXPECT_EQ(c.arg(3), kGObj); break;
        case kColorAnimEnd:
          EXPECT_EQ(c.arg(3), kFighter);
          EXPECT_EQ(c.arg(4), 106u);
          break;
        default: break;
      }
    }
  }
}

TEST(HammerClock, AnimationStepClearsCapsulesOrTakesANewAttackAtTheCycleStart) {
  struct Case {
    const char* what;
    u32 off;
    f32 frame, rate;
    bool attack;
  };
  // A new attack needs 0 <= frame < rate. Negative zero passes, 0.49999997 is still below 0.5, and
  // 0.5 itself is too late. A comparison with NaN is false, so a NaN on either side gives no
  // attack. The first row would pass the frame test, but the head-off word takes the other branch.
  const Case cases[] = {
      {"head off", 1, 0.0f, 1.0f, false},
      {"first frame", 0, 0.0f, 1.0f, true},
      {"negative zero frame", 0, -0.0f, 0.5f, true},
      {"just below the rate", 0, 0.49999997f, 0.5f, true},
      {"at the rate", 0, 0.5f, 0.5f, false},
      {"later frame", 0, 7.0f, 1.0f, false},
      {"negative frame", 0, -0.25f, 1.0f, false},
      {"NaN frame", 0, kNaN, 1.0f, false},
      {"NaN rate", 0, 0.0f, kNaN, false},
  };
  // Both functions must behave alike. kWaitAnim makes these calls from its own sites and does not
  // go through kAnimStep.
  for (const u32 fn : {kAnimStep, kWaitAnim}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("{:#x} {}", fn, k.what));
      TransformFixture t;
      t.plant(fn, {kClearCapsules, kAttack1, kAttack2, kCopyAttack});
      t.set_word(0x2338, k.off);
      t.set_field(0x894, k.frame);
      t.set_field(0x89C, k.rate);
      t.run(fn);
      std::vector<Expected> want;
      if (k.off) want.push_back({kClearCapsules, {kGObj}, t.site(fn, 0)});
      if (k.attack) {
        want.push_back({kAttack1, {kGObj}, t.site(fn, 1)});
        want.push_back({kAttack2, {kGObj}, t.site(fn, 2)});
        // The copy takes the item first and the object second, after both attack calls have been
        // made with the object.
        want.push_back({kCopyAttack, {kItem, kGObj}, t.site(fn, 3)});
      }
      expect_calls(t.f.calls(), want);
      for (const testing::StubCall& c : t.f.calls()) EXPECT_EQ(c.sp, kStackTop - 24);
      // The step reads the fighter and writes nothing to it, so the frame and the head-off word
      // stay as they were.
      EXPECT_TRUE(t.fighter_stores().empty());
    }
  }
}

}  // namespace
}  // namespace korv::game::transform_test::hammer_clock
