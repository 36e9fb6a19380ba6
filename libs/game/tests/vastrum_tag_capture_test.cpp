// The first boss's two-boss actions and the states of the fighter it holds:
// the partner test and common finish of the tag callbacks, the entries that
// pull the partner in, the slam's release, and the capture, capture-damage,
// thrown and release entries of the held fighter.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::vastrum_tag_capture {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Guest routines are named by address throughout. In the call checks, arg(n) is general register
// n, so arg(3) is the first integer argument and arg(4) the second.
constexpr u32 kAnimStep = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238;
constexpr u32 kSetFlag = 0x8006CFBC;
constexpr u32 kGrabMask = 0x8007E2F4;
constexpr u32 kThrowApply = 0x800DE2A8;
constexpr u32 kKnockback = 0x800DE7C0;
constexpr u32 kGrabMash = 0x8007DC08;
constexpr u32 kCaptureCut = 0x800DC750;
constexpr u32 kPartnerGrabbing = 0x8015C31C;
constexpr u32 kPartnerAsleep = 0x8015C3A0;
constexpr u32 kFindKind = 0x8015C3E8;
constexpr u32 kVoice = 0x8015C5F8;
constexpr u32 kWait = 0x80151018;
constexpr u32 kRelease = 0x80155D1C;
constexpr u32 kThrownEntry = 0x80155D6C;
constexpr u32 kHeldWaitEntry = 0x80155C94;
constexpr u32 kBossCancelEntry = 0x8015483C;

// The held fighter has two records, the game object and the fighter data it points to. Routines
// take one or the other, so the argument checks below tell the two apart.
constexpr u32 kHeld = 0x80640000;
constexpr u32 kHeldFighter = 0x80650000;
constexpr u32 kPartner = 0x80670000;
constexpr u32 kNegOne = 0x804DA028;

constexpr u32 kTagCrushAnim = 0x8015521C;
constexpr u32 kTagApplaudEntry = 0x801552F8;
constexpr u32 kTagApplaudAnim = 0x80155388;
constexpr u32 kTagRockPaperEntry = 0x80155484;
constexpr u32 kTagRockPaperAnim = 0x8015550C;
constexpr u32 kTagGrabAnim = 0x801555E8;
constexpr u32 kTagSqueezeAnim = 0x801556C4;
constexpr u32 kTagFailEntry = 0x80155818;
constexpr u32 kTagCancelAnim = 0x80155908;
constexpr u32 kSlamAnim = 0x80155074;
constexpr u32 kTagCrushEntry = 0x80155194;
constexpr u32 kCaptureDamageEntry = 0x80155B80;
constexpr u32 kCaptureDamageAnim = 0x80155C20;

// Adds a second, held fighter to the base fixture. Its links run both ways: the object's word 0x2C
// names the fighter data, and word 0 of that data names the object. In fighter data the same
// offset 0x2C is the facing, so the base address decides what 0x2C means.
struct TagCapture : ft_state_test::FighterStateFixture {
  TagCapture() {
    f.set_u32(kHeld + 0x2C, kHeldFighter);
    f.set_u32(kHeldFighter, kHeld);
  }
  // Writes to the holder's fighter data, while held_word reads the held fighter's. The two records
  // share offsets such as 0x1A58, so swapping these helpers would still compile and test the wrong
  // record.
  void set_word(u32 offset, u32 v) { f.set_u32(kFighter + offset, v); }
  u32 held_word(u32 offset) { return rt::read32(f.cpu(), kHeldFighter + offset); }
  // Checks only the latest state change, so a test that runs several entries calls this after each
  // run. The gobj argument defaults to the boss; entries of the held fighter must pass kHeld. A
  // failing ASSERT leaves this helper only, not the calling test.
  void expect_state(u32 state, u32 gobj = kGObj) {
    ASSERT_FALSE(state_changes().empty());
    const auto c = state_changes().back();
    EXPECT_EQ(c.gobj, gobj);
    EXPECT_EQ(c.state, state);
    EXPECT_EQ(c.flags, 0u);
    EXPECT_EQ(c.partner, 0u);
    EXPECT_EQ(c.frame, 0.0);
    EXPECT_EQ(c.rate, 1.0);
    EXPECT_EQ(c.blend, 0.0);
  }
};

// The partner test and finish of the tag crush, rock-paper and grab callbacks.
TEST_F(TagCapture, TagStatesEndWhenThePartnerGrabsSleepsOrTheAnimationEnds) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumtagcrush");
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumtagrockpaper");
  // Pairs a callback with the routine it must call once it finishes.
  struct Fn {
    u32 fn, next;
  };
  struct Case {
    u32 grabbing, asleep, frames_left;
    std::vector<u32> tests;  // the calls before the finish
    bool finishes;
  };
  // The three questions are asked in order and the first that ends the state stops the rest. In
  // the first row the grabbing answer is enough, so the other two calls must be absent. Only the
  // last row, with 2 frames left and both partner answers 0, leaves the state running.
  const Case cases[] = {
      {1, 1, 1, {kPartnerGrabbing}, true},
      {0, 1, 1, {kPartnerGrabbing, kPartnerAsleep}, true},
      {0, 0, 0, {kPartnerGrabbing, kPartnerAsleep, kFramesLeft}, true},
      {0, 0, 2, {kPartnerGrabbing, kPartnerAsleep, kFramesLeft}, false},
  };
  // Crush and rock-paper finish into kWait, but the grab finishes into its fail entry, so the same
  // rows are checked against a different last call.
  for (const Fn fn : {Fn{kTagCrushAnim, kWait}, Fn{kTagRockPaperAnim, kWait}, Fn{kTagGrabAnim, kTagFailEntry}}) {
    plant(fn.fn, {kPartnerGrabbing, kPartnerAsleep, kFramesLeft, kSetFlag, fn.next});
    for (const Case& c : cases) {
      f.clear_calls();
      answer(kPartnerGrabbing, c.grabbing);
      answer(kPartnerAsleep, c.asleep);
      answer(kFramesLeft, c.frames_left);
      // Has to be written again for each row, because a finishing callback clears the partner word
      // and the next row would start from 0.
      set_word(0x1A5C, kPartner);
      run(fn.fn);
      std::vector<u32> expected = c.tests;
      if (c.finishes) {
        expected.push_back(kSetFlag);
        expected.push_back(fn.next);
      }
      EXPECT_EQ(order(), expected) << std::hex << fn.fn;
      // The partner link is dropped only together with the finish; a state that goes on keeps it
      // for its next frame.
      EXPECT_EQ(word(0x1A5C), c.finishes ? 0u : kPartner);
      if (c.finishes) {
        EXPECT_EQ(f.calls_to(kSetFlag)[0].arg(3), kGObj);
        EXPECT_EQ(f.calls_to(fn.next)[0].arg(3), kGObj);
      }
    }
  }
}

TEST_F(TagCapture, TagGrabHandsOverToTheFailState) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumtagrockpaper");
  plant(kTagFailEntry, {kChangeMotionState, kAnimStep});
  run(kTagFailEntry);
  expect_state(387);
  EXPECT_EQ(f.calls_to(kAnimStep).size(), 1u);
}

TEST_F(TagCapture, ApplaudVoicesItsRequestAlsoOnTheFrameItEnds) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumtagapplaud");
  plant(kTagApplaudAnim, {kVoice, kPartnerGrabbing, kPartnerAsleep, kFramesLeft, kSetFlag, kWait});
  // With no frames left the state ends in this very call, so the order below shows the voice
  // request being served before any finish test can leave the state.
  answer(kFramesLeft, 0);
  set_word(0x2204, 0x80);
  run(kTagApplaudAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kVoice, kPartnerGrabbing, kPartnerAsleep, kFramesLeft, kSetFlag, kWait}));
  EXPECT_EQ(f.calls_to(kVoice)[0].arg(3), kGObj);
  EXPECT_EQ(word(0x2204), 0u);
  // The request word is not raised again here. The first run left it at 0, so a second voice call
  // would mean the request had not been used up.
  f.clear_calls();
  answer(kFramesLeft, 1);
  run(kTagApplaudAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kPartnerGrabbing, kPartnerAsleep, kFramesLeft}));
}

TEST_F(TagCapture, PartnerEntriesPullSkarrumInOnlyWhenItIsThereAndFree) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumtagcrush");
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumtagapplaud");
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumslam");
  // Here join is the entry called on the partner, while state is the number the boss itself
  // changes to.
  struct Fn {
    u32 fn, join, state;
    bool clears_voice;
  };
  struct Case {
    u32 partner, busy;
  };
  for (const Fn fn : {Fn{kTagApplaudEntry, 0x8015A3F4, 383, true}, Fn{kTagRockPaperEntry, 0x8015A560, 384, false},
                      Fn{kTagCrushEntry, 0x8015A2B0, 382, false}}) {
    plant(fn.fn, {kFindKind, kPartnerGrabbing, fn.join, kChangeMotionState, kAnimStep});
    // The partner is in turn free, busy and absent. Only the free one may be pulled in, but the
    // boss enters its own state in all three cases.
    for (const Case c : {Case{kPartner, 0}, Case{kPartner, 1}, Case{0, 0}}) {
      f.clear_calls();
      answer(kFindKind, c.partner);
      answer(kPartnerGrabbing, c.busy);
      // A nonzero start value separates an entry that clears the word from one that never touches
      // it; only the applaud entry clears it.
      set_word(0x2204, 6);
      // A stale value that no case expects. When the search returns 0, that 0 must still be
      // stored, or later callbacks would use an old partner.
      set_word(0x1A5C, 0xDEAD);
      run(fn.fn);
      ASSERT_EQ(f.calls_to(kFindKind).size(), 1u);
      EXPECT_EQ(f.calls_to(kFindKind)[0].arg(3), 28u);
      const auto join = f.calls_to(fn.join);
      const bool joins = c.partner != 0 && c.busy == 0;
      ASSERT_EQ(join.size(), joins ? 1u : 0u) << std::hex << fn.fn << " " << c.partner << " " << c.busy;
      if (joins) { EXPECT_EQ(join[0].arg(3), kPartner); }
      // The search result is kept even when the partner is busy and was not pulled in.
      EXPECT_EQ(word(0x1A5C), c.partner);
      EXPECT_EQ(word(0x2204), fn.clears_voice ? 0u : 6u) << std::hex << fn.fn;
      expect_state(fn.state);
    }
  }
}

TEST_F(TagCapture, TagSqueezeThrowsWithTheGuestConstantAndIgnoresASleepingPartner) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumtagrockpaper");
  plant(kTagSqueezeAnim, {kThrownEntry, kGrabMask, kThrowApply, kKnockback, kPartnerGrabbing, kFramesLeft, kSetFlag,
                          kWait});
  // An asleep answer of 1 would end the state if this callback asked for it. The run must instead
  // stop after the frame test, without the finish calls.
  stand_in(kPartnerAsleep);
  answer(kPartnerAsleep, 1);
  answer(kFramesLeft, 1);
  f.set_f32(kNegOne, -2.0f);  // read from the game's data, not built in
  set_word(0x2360, 0x5A);
  set_word(0x1A58, kHeld);
  set_word(0x2200, 1);
  f.set_f32(kHeldFighter + 0x1844, 1.5f);
  run(kTagSqueezeAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kThrownEntry, kGrabMask, kThrowApply, kKnockback, kPartnerGrabbing, kFramesLeft}));
  EXPECT_EQ(f.calls_to(kThrownEntry)[0].arg(3), kHeld);
  // The thrown entry takes the new state number as its second argument; its own test further down
  // passes the same 330 in r4.
  EXPECT_EQ(f.calls_to(kThrownEntry)[0].arg(4), 330u);
  EXPECT_EQ(f.calls_to(kGrabMask)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kGrabMask)[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(kThrowApply)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kThrowApply)[0].arg(4), kHeld);
  EXPECT_EQ(f.calls_to(kKnockback)[0].arg(3), kHeld);
  EXPECT_EQ(f.calls_to(kKnockback)[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(kKnockback)[0].arg(5), 0u);
  // The held fighter's value is multiplied by the guest constant: 1.5 times the planted -2 gives
  // -3. A built-in -1 would give -1.5, and so would fail here.
  EXPECT_EQ(single(kHeldFighter + 0x1844), -3.0f);
  // The raised word is cleared once handled, so the throw happens once and not again on each
  // following frame.
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(word(0x2360), 0x5Au);  // the tag squeeze leaves the hold flag alone

  // Nothing held when the script raises the word: no call with GObj 0.
  f.clear_calls();
  set_word(0x1A58, 0);
  set_word(0x2200, 1);
  run(kTagSqueezeAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kPartnerGrabbing, kFramesLeft}));
  EXPECT_EQ(word(0x2200), 0u);
}

TEST_F(TagCapture, TagCancelCountsDownAndLetsGoWithoutLookingAtThePartner) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumtagrockpaper");
  plant(kTagCancelAnim, {kRelease, kFramesLeft, kWait});
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The timer drops by one per call, and the release needs both a raised flag and a timer that has
  // reached zero or less.
  struct Case {
    f32 timer;
    u32 flag, frames_left;
    std::vector<u32> calls;
  };
  // From 1.0 the timer reaches 0.0 and releases; from 1.25 it reaches 0.25 and does not. At -9.0
  // the flag alone decides. A NaN fails the comparison, so it never releases. The frame test
  // follows in every row, and 0 frames left adds the wait entry whether or not a release took
  // place.
  const Case cases[] = {
      {1.0f, 1, 1, {kRelease, kFramesLeft}},
      {-9.0f, 1, 0, {kRelease, kFramesLeft, kWait}},
      {1.25f, 1, 0, {kFramesLeft, kWait}},
      {-9.0f, 0, 1, {kFramesLeft}},
      {nan, 1, 1, {kFramesLeft}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    set_field(0x2364, c.timer);
    set_word(0x2200, c.flag);
    set_word(0x1A58, kHeld);
    set_word(0x1A5C, kPartner);
    set_word(0x2360, 1);
    answer(kFramesLeft, c.frames_left);
    run(kTagCancelAnim);
    EXPECT_EQ(order(), c.calls) << c.timer;
    const bool released = !f.calls_to(kRelease).empty();
    if (released) { EXPECT_EQ(f.calls_to(kRelease)[0].arg(3), kHeld); }
    // The flag is cleared only by a release. While the timer is still running it stays raised, so
    // that a later frame can act on it.
    EXPECT_EQ(word(0x2200), released ? 0u : c.flag);
    // Neither the partner word nor the hold flag belongs to this callback: even the rows that go
    // on to the wait entry must leave both alone.
    EXPECT_EQ(word(0x1A5C), kPartner);
    EXPECT_EQ(word(0x2360), 1u);
  }
  // With nobody held, a timer that is due makes no release call, yet it still counts down from 0.0
  // to -1.0.
  f.clear_calls();
  set_field(0x2364, 0.0f);
  set_word(0x2200, 1);
  set_word(0x1A58, 0);
  answer(kFramesLeft, 1);
  run(kTagCancelAnim);
  EXPECT_TRUE(f.calls_to(kRelease).empty());
  EXPECT_EQ(field(0x2364), -1.0f);
}

TEST_F(TagCapture, SlamReleasesOnTheRaisedWordThenTestsTheAnimationInTheSameCall) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumslam");
  plant(kSlamAnim, {kThrownEntry, kGrabMask, kThrowApply, kKnockback, kFramesLeft, kWait});
  struct Case {
    u32 flag;
    bool held_after;  // the held fighter still named after the thrown entry
    u32 frames_left;
    std::vector<u32> calls;
  };
  // The second row shows that the held word is read again after the thrown entry: once it is 0,
  // the mask, throw and knockback calls are skipped. The frame test still runs, as it does in the
  // third row where no release was asked for.
  const Case cases[] = {
      {1, true, 0, {kThrownEntry, kGrabMask, kThrowApply, kKnockback, kFramesLeft, kWait}},
      {1, false, 1, {kThrownEntry, kFramesLeft}},
      {0, true, 1, {kFramesLeft}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    const bool keep = c.held_after;
    stand_in(kThrownEntry, [keep](rt::Cpu& cpu) {
      if (!keep) rt::write32(cpu, kFighter + 0x1A58, 0);
    });
    set_word(0x1A58, kHeld);
    set_word(0x2200, c.flag);
    set_word(0x2360, 1);
    answer(kFramesLeft, c.frames_left);
    f.set_f32(kHeldFighter + 0x1844, 1.0f);
    run(kSlamAnim);
    EXPECT_EQ(order(), c.calls);
    EXPECT_EQ(word(0x2200), 0u);
    // The hold flag falls together with the release request. Without a raised word it must stay at
    // 1.
    EXPECT_EQ(word(0x2360), c.flag ? 0u : 1u);
    EXPECT_EQ(single(kHeldFighter + 0x1844), 1.0f);  // the slam does not turn the hit
    // Guards the lookups below: in a row without a release the call list is empty and has no
    // element 0.
    if (c.flag) {
      EXPECT_EQ(f.calls_to(kThrownEntry)[0].arg(3), kHeld);
      EXPECT_EQ(f.calls_to(kThrownEntry)[0].arg(4), 330u);
    }
    if (c.held_after && c.flag) {
      EXPECT_EQ(f.calls_to(kGrabMask)[0].arg(3), kFighter);
      EXPECT_EQ(f.calls_to(kGrabMask)[0].arg(4), 0u);
      EXPECT_EQ(f.calls_to(kThrowApply)[0].arg(3), kGObj);
      EXPECT_EQ(f.calls_to(kThrowApply)[0].arg(4), kHeld);
      EXPECT_EQ(f.calls_to(kKnockback)[0].arg(3), kHeld);
      EXPECT_EQ(f.calls_to(kKnockback)[0].arg(4), 0u);
      EXPECT_EQ(f.calls_to(kKnockback)[0].arg(5), 0u);
    }
  }
  // Nothing held: no thrown-state call with GObj 0; the hold flag is still cleared.
  f.clear_calls();
  // The request is still used up and the hold flag still falls, so the boss is not left marked as
  // holding someone.
  set_word(0x1A58, 0);
  set_word(0x2200, 1);
  set_word(0x2360, 1);
  answer(kFramesLeft, 1);
  run(kSlamAnim);
  EXPECT_TRUE(f.calls_to(kThrownEntry).empty());
  EXPECT_EQ(word(0x2360), 0u);
  EXPECT_EQ(word(0x2200), 0u);
}

TEST_F(TagCapture, CaptureDamageEntrySetsItsFlagsBeforeTheMaskAndTheCallback) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumcapturevastrum");
  plant(kCaptureDamageEntry, {kChangeMotionState, kGrabMask, kAnimStep});
  // The change clears the callback words: the follow callback comes after it.
  stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
  // A stale callback value that the state change will wipe. If the entry stored its callback too
  // early, the mask call would not see the expected address.
  f.set_u32(kHeldFighter + 0x21B0, 0x80808080);
  // Each flag byte starts with an unrelated bit set. The entry must add its own bit and keep the
  // other: 0x02 becomes 0x82 and 0x04 becomes 0x14.
  f.set_u8(kHeldFighter + 0x221E, 0x02);
  f.set_u8(kHeldFighter + 0x2220, 0x04);
  u8 e = 0, t = 0;
  u32 callback = 0;
  // Samples memory in the middle of the entry. Checking only after the run could not tell whether
  // the flags and the callback were in place when the mask call was made.
  stand_in(kGrabMask, [&](rt::Cpu& cpu) {
    e = rt::read8(cpu, kHeldFighter + 0x221E);
    t = rt::read8(cpu, kHeldFighter + 0x2220);
    callback = rt::read32(cpu, kHeldFighter + 0x21B0);
  });
  run(kCaptureDamageEntry, kHeld);
  expect_state(328, kHeld);
  EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kGrabMask, kAnimStep}));
  EXPECT_EQ(e, 0x82);
  EXPECT_EQ(t, 0x14);
  EXPECT_EQ(callback, 0x800DB464u);
  EXPECT_EQ(f.calls_to(kGrabMask)[0].arg(3), kHeldFighter);
  // 511 sets all nine low bits of the mask for the held fighter; the release paths above pass 0
  // for the holder instead.
  EXPECT_EQ(f.calls_to(kGrabMask)[0].arg(4), 511u);
  EXPECT_EQ(rt::read8(f.cpu(), kHeldFighter + 0x2220), 0x14);
  EXPECT_EQ(f.calls_to(kAnimStep)[0].arg(3), kHeld);
}

TEST_F(TagCapture, MashingBreaksFreeAtZeroOrBelowButNeverOnANaN) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumcapturevastrum");
  plant(kCaptureDamageAnim, {kGrabMash, kHeldWaitEntry, kBossCancelEntry});
  // 0.625 is exact in single and double precision, so the float argument can be compared without a
  // tolerance.
  f.set_f32(kCommonData + 0x3A8, 0.625f);
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 counter;
    bool breaks;
  };
  // The break needs a counter at or below zero. Negative zero compares equal to zero and breaks,
  // while a NaN fails the comparison. 1.0e-40 is a denormal single but still positive, so flushing
  // it to zero would free the fighter too early.
  for (const Case c : {Case{0.5f, false}, Case{0.0f, true}, Case{-0.0f, true}, Case{-7.0f, true}, Case{nan, false},
                       Case{1.0e-40f, false}}) {
    f.clear_calls();
    f.set_f32(kHeldFighter + 0x1A4C, c.counter);
    // In the held fighter's data this word names the holder, and it is where the boss's object for
    // the cancel entry comes from.
    f.set_u32(kHeldFighter + 0x1A58, kGObj);
    run(kCaptureDamageAnim, kHeld);
    const auto mash = f.calls_to(kGrabMash);
    ASSERT_EQ(mash.size(), 1u);
    EXPECT_EQ(mash[0].arg(3), kHeldFighter);
    EXPECT_EQ(mash[0].farg(1), 0.625);
    if (c.breaks) {
      // The held fighter goes to its wait entry first, and only then is the boss sent to its
      // cancel entry.
      EXPECT_EQ(order(), (std::vector<u32>{kGrabMash, kHeldWaitEntry, kBossCancelEntry})) << c.counter;
      EXPECT_EQ(f.calls_to(kHeldWaitEntry)[0].arg(3), kHeld);
      EXPECT_EQ(f.calls_to(kBossCancelEntry)[0].arg(3), kGObj);
    } else {
      EXPECT_EQ(order(), (std::vector<u32>{kGrabMash})) << c.counter;
    }
  }
  // No holder named: the boss's entry is not called with GObj 0.
  f.clear_calls();
  f.set_f32(kHeldFighter + 0x1A4C, 0.0f);
  f.set_u32(kHeldFighter + 0x1A58, 0);
  run(kCaptureDamageAnim, kHeld);
  EXPECT_TRUE(f.calls_to(kBossCancelEntry).empty());
}

TEST_F(TagCapture, ThrownEntryFacesAsTheHolderAndClearsItsVariableBeforeTheChange) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumthrownvastrum");
  plant(kThrownEntry, {kChangeMotionState, kGrabMask, kAnimStep});
  u32 variable_at_change = 1;
  f32 facing_at_change = 0.0f;
  // Samples first and then performs the usual change, so the values are those the entry had
  // prepared before it asked for the new state.
  stand_in(kChangeMotionState, [&](rt::Cpu& cpu) {
    variable_at_change = rt::read32(cpu, kHeldFighter + 0x2340);
    facing_at_change = std::bit_cast<f32>(rt::read32(cpu, kHeldFighter + 0x2C));
    state_change_stand_ins::change_fighter_state(cpu);
  });
  f.set_u32(kHeldFighter + 0x21B0, 0x80808080);
  f.set_u32(kHeldFighter + 0x1A58, kGObj);
  f.set_f32(kHeldFighter + 0x2C, 1.0f);
  // The holder faces the opposite way from the held fighter, so a missing copy of the facing would
  // show.
  set_field(0x2C, -1.0f);
  f.set_u32(kHeldFighter + 0x2340, 0x55);
  f.set_u8(kHeldFighter + 0x221E, 0xFF);
  f.cpu().regs.gpr[4] = 330;
  run(kThrownEntry, kHeld);
  expect_state(330, kHeld);
  EXPECT_EQ(variable_at_change, 0u);
  EXPECT_EQ(facing_at_change, -1.0f);
  // Only the 0x80 bit is cleared, the one the capture damage entry sets; the other seven survive.
  EXPECT_EQ(rt::read8(f.cpu(), kHeldFighter + 0x221E), 0x7F);
  EXPECT_EQ(held_word(0x21B0), 0x800DE508u);
  EXPECT_EQ(f.calls_to(kGrabMask)[0].arg(3), kHeldFighter);
  EXPECT_EQ(f.calls_to(kGrabMask)[0].arg(4), 511u);
  EXPECT_EQ(f.calls_to(kAnimStep)[0].arg(3), kHeld);

  // No holder named: the state still changes, the facing stays.
  f.clear_calls();
  f.set_u32(kHeldFighter + 0x1A58, 0);
  // Differs from the holder's -1.0, so copying the facing without a named holder would be noticed.
  f.set_f32(kHeldFighter + 0x2C, 1.0f);
  run(kThrownEntry, kHeld);
  expect_state(330, kHeld);
  EXPECT_EQ(single(kHeldFighter + 0x2C), 1.0f);
}

TEST_F(TagCapture, ReleaseClearsTheHeldBitAndFlipsTheFacingSignEvenOfANaN) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumthrownvastrum");
  plant(kRelease, {kCaptureCut});
  // The facings are held as bit patterns, because a NaN never compares equal to itself as a float.
  struct Case {
    u32 before, after;
  };
  // Only the top bit may change. 0x7F800001 is a signalling NaN; arithmetic that quieted it would
  // also set bit 0x00400000 and miss the expected 0xFF800001.
  for (const Case c : {Case{bits(-1.0f), bits(1.0f)}, Case{bits(1.0f), bits(-1.0f)}, Case{0x7FC00001, 0xFFC00001},
                       Case{0x7F800001, 0xFF800001}}) {
    f.clear_calls();
    f.set_u32(kHeldFighter + 0x2C, c.before);
    f.set_u8(kHeldFighter + 0x221E, 0xC1);
    u32 facing_at_cut = 0;
    stand_in(kCaptureCut, [&facing_at_cut](rt::Cpu& cpu) { facing_at_cut = rt::read32(cpu, kHeldFighter + 0x2C); });
    run(kRelease, kHeld);
    EXPECT_EQ(held_word(0x2C), c.after) << std::hex << c.before;
    EXPECT_EQ(facing_at_cut, c.after);
    EXPECT_EQ(rt::read8(f.cpu(), kHeldFighter + 0x221E), 0x41);
    ASSERT_EQ(f.calls_to(kCaptureCut).size(), 1u);
    EXPECT_EQ(f.calls_to(kCaptureCut)[0].arg(3), kHeld);
  }
}

TEST_F(TagCapture, CaptureTiesTheCaughtFighterToTheHolderStepByStep) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumtagcancel");
  constexpr u32 kCapture = 0x80155A58, kPending = 0x8007DB58, kDropHeavy = 0x8009750C, kEndGrab = 0x800DD168,
                kHoldTime = 0x800DA824, kInitGrab = 0x8007DBCC, kAttach = 0x800DB368, kAfterAttach = 0x8007D5D4,
                kStopAll = 0x8007E2FC;
  // Serves both as the set of calls to plant and as the exact order expected, so moving an entry
  // changes what the test demands.
  const std::vector<u32> calls = {kPending, kDropHeavy, kEndGrab, kHoldTime, kInitGrab, kAttach, kAfterAttach,
                                  kChangeMotionState, kGrabMask, kAnimStep, kStopAll};
  plant(kCapture, calls);
  u32 holder_at_time = 0, callback_at_after = 0;
  u8 flags_at_mask = 0, flags2_at_mask = 0;
  // Reads the holder word during the call, which proves the link is stored before the hold time is
  // asked for.
  stand_in(kHoldTime, [&](rt::Cpu& cpu) {
    holder_at_time = rt::read32(cpu, kHeldFighter + 0x1A58);
    // Hands back a double slightly above 1. Singles near 1 are about 1.2e-7 apart, so rounding
    // gives exactly 1.0, and an unrounded value would fail the check on kInitGrab.
    cpu.regs.fpr[1] = {1.0000000001, 1.0000000001};
  });
  stand_in(kAfterAttach, [&](rt::Cpu& cpu) { callback_at_after = rt::read32(cpu, kHeldFighter + 0x21B0); });
  stand_in(kGrabMask, [&](rt::Cpu& cpu) {
    flags_at_mask = rt::read8(cpu, kHeldFighter + 0x221E);
    flags2_at_mask = rt::read8(cpu, kHeldFighter + 0x2220);
  });
  f.set_u8(kHeldFighter + 0x221B, 0xFF);
  f.set_u8(kHeldFighter + 0x221E, 0x00);
  f.set_u8(kHeldFighter + 0x2220, 0x00);
  f.set_f32(kHeldFighter + 0x2C, 1.0f);
  set_field(0x2C, -1.0f);
  f.cpu().regs.gpr[4] = kGObj;
  run(kCapture, kHeld);
  EXPECT_EQ(order(), calls);
  for (const u32 c : {kPending, kDropHeavy, kEndGrab, kAnimStep, kStopAll}) EXPECT_EQ(f.calls_to(c)[0].arg(3), kHeld);
  EXPECT_EQ(holder_at_time, kGObj);
  EXPECT_EQ(held_word(0x1A58), kGObj);
  // The capture writes the holder into both link words, not only the one that the break-free
  // callback reads.
  EXPECT_EQ(held_word(0x1A5C), kGObj);
  EXPECT_EQ(single(kHeldFighter + 0x2C), -1.0f);
  std::vector<std::string> bit_stores;
  // The store log shows the steps that the final byte hides: from 0xFF the 0x04 bit is cleared
  // first, giving FB, then the 0x01 bit, giving FA. One combined store would end at the same value
  // but fail here.
  for (const std::string& t : testing::store_texts(log))
    if (t.rfind("8065221B", 0) == 0) bit_stores.push_back(t);
  EXPECT_EQ(bit_stores, (std::vector<std::string>{"8065221B: FB", "8065221B: FA"}));
  // The hold time is asked of the holder's fighter data, but the result goes to the held
  // fighter's.
  EXPECT_EQ(f.calls_to(kHoldTime)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kInitGrab)[0].arg(3), kHeldFighter);
  EXPECT_EQ(f.calls_to(kInitGrab)[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(kInitGrab)[0].farg(1), 1.0);  // rounded to single
  EXPECT_EQ(f.calls_to(kAttach)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kAttach)[0].arg(4), kHeldFighter);
  EXPECT_EQ(callback_at_after, 0x800DB464u);
  EXPECT_EQ(f.calls_to(kAfterAttach)[0].arg(3), kHeldFighter);
  expect_state(327, kHeld);
  EXPECT_EQ(flags_at_mask, 0x80);
  EXPECT_EQ(flags2_at_mask, 0x10);
  EXPECT_EQ(f.calls_to(kGrabMask)[0].arg(3), kHeldFighter);
  EXPECT_EQ(f.calls_to(kGrabMask)[0].arg(4), 511u);
}

}  // namespace
}  // namespace korv::game::vastrum_tag_capture
