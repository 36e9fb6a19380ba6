// The first boss's grab and what follows it: the back-disappear hand-over,
// the hover before the grab, the grab and its catch, the squeeze, the
// squeezing and the throw, the fail and the cancel, and the held fighter's
// wait entry; checked at zero counters, a NaN timer, no fighter held and a
// NaN hit direction.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::vastrum_grab_squeeze {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using ft_state_test::kPointerCall;

constexpr u32 kAnimStep = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238;
constexpr u32 kSetRate = 0x8006F190;
constexpr u32 kArmGrab = 0x8007E2D0;
constexpr u32 kGrabMask = 0x8007E2F4;
constexpr u32 kStopAll = 0x8007E2FC;
constexpr u32 kRootMotion = 0x80085134;
constexpr u32 kNearest = 0x8015C208;
constexpr u32 kDiff = 0x8000D4F8;
constexpr u32 kNormalize = 0x8000D2EC;
constexpr u32 kVoice = 0x8015C5F8;
constexpr u32 kThrowApply = 0x800DE2A8;
constexpr u32 kKnockback = 0x800DE7C0;
constexpr u32 kWait = 0x80151018;
constexpr u32 kCaptureDamage = 0x80155B80;
constexpr u32 kRelease = 0x80155D1C;
constexpr u32 kThrownEntry = 0x80155D6C;

constexpr u32 kKindData = 0x80630000;
constexpr u32 kAttributes = 0x80631000;
constexpr u32 kHeld = 0x80640000;
constexpr u32 kHeldFighter = 0x80650000;

// Several of these are run in one test and planted as a callee in another, as kGrabEntry is under
// kHoverAnim. A transition is then checked as a recorded call, apart from what the next state
// does.
constexpr u32 kDisappearAnim = 0x80154230;
constexpr u32 kHoverEntry = 0x801542E0;
constexpr u32 kHoverAnim = 0x80154360;
constexpr u32 kHoverPhys = 0x8015442C;
constexpr u32 kGrabEntry = 0x801545A0;
constexpr u32 kGrabAnim = 0x80154620;
constexpr u32 kFailEntry = 0x801546D8;
constexpr u32 kCancelEntry = 0x8015483C;
constexpr u32 kCancelAnim = 0x801548D8;
constexpr u32 kCatch = 0x80154A2C;
constexpr u32 kSqueezeEntry = 0x80154A78;
constexpr u32 kSqueezeAnim = 0x80154B2C;
constexpr u32 kSqueezingAnim = 0x80154D78;
constexpr u32 kSqueezingEntry = 0x80154E78;
constexpr u32 kThrowAnim = 0x80154ED8;
constexpr u32 kSlamEntry = 0x80155014;
constexpr u32 kCarryEntry = 0x80154C78;
constexpr u32 kHomeEntry = 0x80154CF8;
constexpr u32 kHeldWaitEntry = 0x80155C94;

// The boss and the held fighter are wired up here, but the link at 0x1A58 is left to each test,
// because whether a fighter is held is one of the cases.
struct GrabSqueeze : ft_state_test::FighterStateFixture {
  GrabSqueeze() {
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttributes);
    f.set_u32(kHeld + 0x2C, kHeldFighter);
    f.set_u32(kHeldFighter, kHeld);
  }
  void attribute(u32 offset, f32 v) { f.set_f32(kAttributes + offset, v); }
  void set_word(u32 offset, u32 v) { f.set_u32(kFighter + offset, v); }
  // Checks only the latest state change, and expects a plain one: from frame 0 at rate 1 with no
  // blend, flags or partner. The hover's entry keeps its frame, so it has to be checked field by
  // field instead.
  void expect_state(u32 state, u32 gobj = kGObj) {
    // The assertion keeps back() off an empty list. It leaves only this helper, so the calling
    // test goes on after a failure.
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
  // Reduces the store log to the addresses of the three velocity words, in the order written:
  // "80610088: 00000000" becomes "80610088". The tests use it to tell routines that clear z first
  // from those that clear x first.
  std::vector<std::string> velocity_stores() const {
    std::vector<std::string> out;
    for (const std::string& s : fighter_stores())
      if (s.rfind("80610080", 0) == 0 || s.rfind("80610084", 0) == 0 || s.rfind("80610088", 0) == 0)
        out.push_back(s.substr(0, 8));
    return out;
  }
  // The z is compared by its bits because -0.0 equals 0.0 as a float and would slip through.
  void expect_target(f32 x, f32 y) {
    EXPECT_EQ(field(0x234C), x);
    EXPECT_EQ(field(0x2350), y);
    EXPECT_EQ(bits(field(0x2354)), 0u);
  }
};

TEST_F(GrabSqueeze, DisappearAnimCallsTheContinuationWithoutItsLowBits) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackdisappear");
  plant(kDisappearAnim, {kFramesLeft, kPointerCall});
  stand_in(0x80153D2C);
  // Both low bits are set. A PowerPC branch through a register ignores them, so 0x80153D2F must
  // reach the routine at 0x80153D2C.
  set_word(0x2344, 0x80153D2F);
  answer(kFramesLeft, 3);
  run(kDisappearAnim);
  EXPECT_TRUE(f.calls_to(0x80153D2C).empty());
  answer(kFramesLeft, 0);
  run(kDisappearAnim);
  ASSERT_EQ(f.calls_to(0x80153D2C).size(), 1u);
  EXPECT_EQ(f.calls_to(0x80153D2C)[0].arg(3), kGObj);
  // The return address must be that of the second planted call, index 1, which is the call through
  // the pointer.
  EXPECT_EQ(f.calls_to(0x80153D2C)[0].lr, site(kDisappearAnim, 1));
}

TEST_F(GrabSqueeze, HoverEntryKeepsTheFrameSetsTheRateAndTruncatesTheWait) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackdisappear");
  plant(kHoverEntry, {kChangeMotionState, kSetRate});
  // The hover's entry must not step the animation, unlike the other boss entries here. This stub
  // is there so that a stray call would be recorded.
  stand_in(kAnimStep);
  attribute(0x114, 0.375f);
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 length;
    u32 countdown;
  };
  // The length is truncated toward zero and saturated as the guest's conversion does: -3.7 gives
  // -3, 3.0e9 gives 0x7FFFFFFF and a NaN gives 0x80000000. A plain C++ cast is undefined for the
  // last three cases, so the port can't rely on one.
  for (const Case c : {Case{3.9f, 3}, Case{-0.5f, 0}, Case{-3.7f, u32(-3)}, Case{nan, 0x80000000},
                       Case{3.0e9f, 0x7FFFFFFF}, Case{-3.0e9f, 0x80000000}}) {
    f.clear_calls();
    attribute(0x110, c.length);
    // The current frame is handed to the state change as its start frame, so the new state goes on
    // from 17.5 and not from 0.
    set_field(0x894, 17.5f);
    run(kHoverEntry);
    ASSERT_EQ(state_changes().size(), 1u);
    EXPECT_EQ(state_changes()[0].state, 373u);
    EXPECT_EQ(state_changes()[0].frame, 17.5);
    EXPECT_EQ(state_changes()[0].rate, 1.0);
    EXPECT_EQ(state_changes()[0].blend, 0.0);
    EXPECT_EQ(state_changes()[0].flags, 0u);
    EXPECT_EQ(f.calls_to(kSetRate)[0].farg(1), 0.375);
    EXPECT_TRUE(f.calls_to(kAnimStep).empty());
    EXPECT_EQ(word(0x2348), c.countdown) << c.length;
  }
}

TEST_F(GrabSqueeze, HoverAnimGrabsOnTheCountdownsLastCallAndLoopsItsAnimation) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackdisappear");
  plant(kHoverAnim, {kSetRate, kGrabEntry, kFramesLeft, kChangeMotionState, kAnimStep});
  struct Case {
    u32 count;
    u32 frames_left;
    std::vector<u32> calls;
  };
  // The count is lowered first and the grab comes only when the result is exactly 0. From 1 it
  // reaches 0 and grabs; from 0 it wraps to 0xFFFFFFFF and does not, so a test for zero or below
  // would be wrong. The frame check follows either way, which is why the third case both grabs and
  // restarts the hover.
  const Case cases[] = {
      {2, 1, {kFramesLeft}},
      {1, 1, {kSetRate, kGrabEntry, kFramesLeft}},
      {1, 0, {kSetRate, kGrabEntry, kFramesLeft, kChangeMotionState, kAnimStep}},
      {0, 0, {kFramesLeft, kChangeMotionState, kAnimStep}},
      {0x80000000, 1, {kFramesLeft}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    set_word(0x2348, c.count);
    answer(kFramesLeft, c.frames_left);
    run(kHoverAnim);
    EXPECT_EQ(order(), c.calls) << c.count;
    EXPECT_EQ(word(0x2348), c.count - 1);
    // The entry had set the rate from an attribute; it goes back to 1.0 before the grab entry is
    // called.
    if (!f.calls_to(kSetRate).empty()) { EXPECT_EQ(f.calls_to(kSetRate)[0].farg(1), 1.0); }
    // Unlike the entry, the loop restarts the hover from frame 0.
    if (!state_changes().empty()) { expect_state(373); }
  }
}

TEST_F(GrabSqueeze, HoverPhysicsUsesItsOwnFrameSlotsAndNeverTheZVelocity) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackdisappear");
  plant(kHoverPhys, {kRootMotion, kNearest, kDiff, kNormalize});
  // Writing a zero difference puts the boss on the aim point, within the snap distance of 0.5.
  stand_in(kDiff, [](rt::Cpu& cpu) {
    for (u32 i = 0; i < 3; ++i) rt::write32(cpu, cpu.regs.gpr[5] + 4 * i, 0);
  });
  attribute(0x2C, 0.5f);
  set_field(0x80, 8.0f);
  set_field(0x84, 8.0f);
  set_field(0x88, 8.0f);
  // The stack pointer is read before the run because the callback's 80-byte frame lies below it.
  // The nearest position goes to offset 8 of that frame and the difference to 0x14, right after
  // those three floats.
  const u32 sp = u32(f.cpu().regs.gpr[1]);
  run(kHoverPhys);
  EXPECT_EQ(f.calls_to(kNearest)[0].arg(4), sp - 80 + 0x08);
  EXPECT_EQ(f.calls_to(kDiff)[0].arg(3), sp - 80 + 0x08);
  EXPECT_EQ(f.calls_to(kDiff)[0].arg(4), kFighter + 0xB0);
  EXPECT_EQ(f.calls_to(kDiff)[0].arg(5), sp - 80 + 0x14);
  // On the point: the whole (zero) difference.
  EXPECT_TRUE(f.calls_to(kNormalize).empty());
  EXPECT_EQ(field(0x80), 0.0f);
  EXPECT_EQ(field(0x84), 0.0f);
  // Only x and y are taken from the difference, so z keeps the 8.0 it was given.
  EXPECT_EQ(field(0x88), 8.0f);
}

TEST_F(GrabSqueeze, GrabEntryArmsTheGrabWithTheCatchAndCaptureCallbacks) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackdisappear");
  plant(kGrabEntry, {kChangeMotionState, kAnimStep, kArmGrab});
  // The catch sets this word to 1, so the entry has to clear whatever an earlier grab left there.
  set_word(0x2360, 1);
  run(kGrabEntry);
  expect_state(374);
  const auto arm = f.calls_to(kArmGrab);
  ASSERT_EQ(arm.size(), 1u);
  EXPECT_EQ(arm[0].arg(3), kFighter);
  // The arguments after the fighter are the mask 0x80, the boss's catch routine, a zero, and the
  // routine at 0x80155A58. Their places matter, since two of them are code addresses that are only
  // stored up for a later catch.
  EXPECT_EQ(arm[0].arg(4), 0x80u);
  EXPECT_EQ(arm[0].arg(5), kCatch);
  EXPECT_EQ(arm[0].arg(6), 0u);
  EXPECT_EQ(arm[0].arg(7), 0x80155A58u);
  EXPECT_EQ(word(0x2360), 0u);
}

TEST_F(GrabSqueeze, GrabMissAndCatchStopTheBossZFirstAndHeadForTheirPoints) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackdisappear");
  plant(kGrabAnim, {kFramesLeft, kHomeEntry});
  plant(kCatch, {kCarryEntry});
  answer(kFramesLeft, 1);
  // A velocity other than zero shows that the grab leaves the motion alone until its animation has
  // run out.
  set_field(0x80, 1.0f);
  run(kGrabAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft}));
  EXPECT_EQ(field(0x80), 1.0f);
  answer(kFramesLeft, 0);
  run(kGrabAnim);
  EXPECT_EQ(velocity_stores(), (std::vector<std::string>{"80610088", "80610084", "80610080"}));
  EXPECT_EQ(f.calls_to(kHomeEntry).size(), 1u);

  // With all bits set beforehand, 0xFD afterwards proves that the catch clears bit 0x02 and no
  // other.
  f.set_u8(kFighter + 0x221E, 0xFF);
  set_word(0x2360, 0);
  run(kCatch);
  // The three stores are the catch's own; those of the grab's run before it are no longer in the
  // log.
  EXPECT_EQ(velocity_stores(), (std::vector<std::string>{"80610088", "80610084", "80610080"}));
  EXPECT_EQ(word(0x2360), 1u);
  EXPECT_EQ(byte(0x221E), 0xFDu);
  ASSERT_EQ(f.calls_to(kCarryEntry).size(), 1u);
  EXPECT_EQ(f.calls_to(kCarryEntry)[0].arg(3), kGObj);
}

TEST_F(GrabSqueeze, FailAndCancelEntriesAimHomeAndTheCancelArmsItsRelease) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackdisappear");
  plant(kFailEntry, {kChangeMotionState, kAnimStep});
  plant(kCancelEntry, {kChangeMotionState, kAnimStep});
  attribute(0x30, -17.0f);
  attribute(0x34, 42.0f);
  attribute(0x120, 6.5f);
  // A z other than zero has to be overwritten, so a target that sets only x and y would fail.
  set_field(0x2354, 5.0f);
  run(kFailEntry);
  expect_state(381);
  expect_target(-17.0f, 42.0f);
  EXPECT_TRUE(velocity_stores().empty());

  // The fail entry has just zeroed the z, so it is set again for the cancel to clear.
  set_field(0x2354, 5.0f);
  set_word(0x2200, 0);
  run(kCancelEntry);
  expect_state(375);
  expect_target(-17.0f, 42.0f);
  EXPECT_EQ(field(0x2364), 6.5f);
  EXPECT_EQ(word(0x2200), 1u);
  // The cancel stops the boss x first, the reverse of the grab and the catch, while the fail entry
  // above writes no velocity at all.
  EXPECT_EQ(velocity_stores(), (std::vector<std::string>{"80610080", "80610084", "80610088"}));
}

TEST_F(GrabSqueeze, CancelLetsGoOnlyAtOrBelowZeroWithTheFlagAndBeforeTheWait) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackdisappear");
  plant(kCancelAnim, {kRelease, kFramesLeft, kWait});
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 timer;
    u32 flag;
    u32 frames_left;
    std::vector<u32> calls;
  };
  // The timer is lowered by 1 before it is compared. 1.0 becomes 0.0 and lets go, while 1.5
  // becomes 0.5 and holds on. A NaN fails the comparison, so writing it as "not above zero" would
  // wrongly release. The release comes ahead of the frame check, and so ahead of the wait.
  const Case cases[] = {
      {1.0f, 1, 1, {kRelease, kFramesLeft}},
      {1.5f, 1, 1, {kFramesLeft}},
      {-4.0f, 1, 0, {kRelease, kFramesLeft, kWait}},
      {-4.0f, 0, 1, {kFramesLeft}},
      {nan, 1, 1, {kFramesLeft}},
      {5.0f, 1, 0, {kFramesLeft, kWait}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    set_field(0x2364, c.timer);
    set_word(0x2200, c.flag);
    set_word(0x2360, 1);
    set_word(0x1A58, kHeld);
    answer(kFramesLeft, c.frames_left);
    run(kCancelAnim);
    EXPECT_EQ(order(), c.calls) << c.timer;
    const bool released = !f.calls_to(kRelease).empty();
    if (released) { EXPECT_EQ(f.calls_to(kRelease)[0].arg(3), kHeld); }
    // Letting go clears both words, so the release can't come a second time; otherwise both stay
    // as they were.
    EXPECT_EQ(word(0x2360), released ? 0u : 1u);
    EXPECT_EQ(word(0x2200), released ? 0u : c.flag);
  }
}

TEST_F(GrabSqueeze, CancelWithNoFighterHeldMakesNoReleaseCall) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackdisappear");
  plant(kCancelAnim, {kRelease, kFramesLeft, kWait});
  answer(kFramesLeft, 1);
  set_field(0x2364, 0.5f);
  set_word(0x2200, 1);
  // With the link at 0 the timer still counts, from 0.5 to -0.5, but the release must not be
  // called with a null object.
  set_word(0x1A58, 0);
  run(kCancelAnim);
  EXPECT_TRUE(f.calls_to(kRelease).empty());
  EXPECT_EQ(field(0x2364), -0.5f);
}

TEST_F(GrabSqueeze, SqueezeEntryHoldsTheFighterAndAimsAtTheSqueezePoint) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumsqueeze");
  plant(kSqueezeEntry, {kChangeMotionState, kAnimStep, kGrabMask, kStopAll, kCaptureDamage});
  // Starts at 1 so that the zero expected below can only come from the stub having read the field.
  u32 beat_at_change = 1;
  // Reads the beat at the moment of the state change: it must be cleared before the call, not
  // after.
  stand_in(kChangeMotionState, [&beat_at_change](rt::Cpu& cpu) { beat_at_change = rt::read32(cpu, kFighter + 0x2204); });
  attribute(0x118, 64.0f);
  attribute(0x11C, -8.0f);
  f.set_u8(kFighter + 0x2222, 0x41);
  set_word(0x2204, 3);
  set_word(0x1A58, kHeld);
  run(kSqueezeEntry);
  expect_state(378);
  EXPECT_EQ(beat_at_change, 0u);
  // Bit 0x20 is added and the bits already there stay, 0x41 becoming 0x61.
  EXPECT_EQ(byte(0x2222), 0x61u);
  EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kAnimStep, kGrabMask, kStopAll, kCaptureDamage}));
  EXPECT_EQ(f.calls_to(kGrabMask)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kGrabMask)[0].arg(4), 511u);
  EXPECT_EQ(f.calls_to(kStopAll)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kCaptureDamage)[0].arg(3), kHeld);
  expect_target(64.0f, -8.0f);

  // No fighter held: the held fighter's entry is not called with 0.
  f.clear_calls();
  set_word(0x1A58, 0);
  run(kSqueezeEntry);
  EXPECT_TRUE(f.calls_to(kCaptureDamage).empty());
  expect_target(64.0f, -8.0f);
}

TEST_F(GrabSqueeze, SqueezeAnimVoicesEachBeatAndChoosesSqueezingOnlyFor379) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumsqueeze");
  plant(kSqueezeAnim, {kVoice, kFramesLeft, kSqueezingEntry, kSlamEntry});
  struct Case {
    u32 beat, frames_left, next;
    std::vector<u32> calls;
  };
  // A beat other than zero is voiced once and cleared, before the frames are looked at. The next
  // state is compared as a whole word: 0x8000017B holds 379 in its low bits but still goes to the
  // throw.
  const Case cases[] = {
      {1, 1, 379, {kVoice, kFramesLeft}},
      {0, 0, 379, {kFramesLeft, kSqueezingEntry}},
      {5, 0, 378, {kVoice, kFramesLeft, kSlamEntry}},
      {0, 0, 0x8000017B, {kFramesLeft, kSlamEntry}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    set_word(0x2204, c.beat);
    set_word(0x2250, c.next);
    answer(kFramesLeft, c.frames_left);
    run(kSqueezeAnim);
    EXPECT_EQ(order(), c.calls);
    EXPECT_EQ(word(0x2204), 0u);
    for (const auto& call : f.calls()) EXPECT_EQ(call.arg(3), kGObj);
  }
}

TEST_F(GrabSqueeze, SqueezingEntryAndAnimLoopWhileTheHoldFlagIsExactlyOne) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumsqueezing");
  plant(kSqueezingEntry, {kChangeMotionState, kAnimStep});
  // A 9 shows that the entry clears the word whatever it held.
  set_word(0x2200, 9);
  run(kSqueezingEntry);
  expect_state(379);
  EXPECT_EQ(word(0x2200), 0u);

  plant(kSqueezingAnim, {kFramesLeft, kSqueezeEntry, kFailEntry});
  struct Case {
    u32 hold, frames_left;
    std::vector<u32> calls;
  };
  // The hold word must equal 1 for the squeeze to come round again. A 2 fails just as a 0 does, so
  // testing for nonzero would change the behaviour.
  for (const Case& c : {Case{1, 1, {kFramesLeft}}, Case{1, 0, {kFramesLeft, kSqueezeEntry}},
                        Case{2, 0, {kFramesLeft, kFailEntry}}, Case{0, 0, {kFramesLeft, kFailEntry}}}) {
    f.clear_calls();
    set_word(0x2360, c.hold);
    answer(kFramesLeft, c.frames_left);
    run(kSqueezingAnim);
    EXPECT_EQ(order(), c.calls);
  }
}

TEST_F(GrabSqueeze, ThrowMultipliesTheHitDirectionAsTheGuestDoesIncludingNaNs) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumsqueezing");
  plant(kThrowAnim, {kThrownEntry, kGrabMask, kThrowApply, kKnockback, kFramesLeft, kWait});
  answer(kFramesLeft, 1);
  struct Case {
    u32 before, after;
  };
  // A NaN times -1.0 keeps its sign (quieted); a negation would flip it.
  for (const Case c : {Case{bits(1.0f), bits(-1.0f)}, Case{bits(-0.0f), bits(0.0f)}, Case{0x7FC00001, 0x7FC00001},
                       Case{0xFF800001, 0xFFC00001}}) {
    f.clear_calls();
    // The throw clears the word at 0x2200, so it has to be set anew for each case.
    set_word(0x1A58, kHeld);
    set_word(0x2200, 1);
    f.set_u32(kHeldFighter + 0x1844, c.before);
    run(kThrowAnim);
    EXPECT_EQ(rt::read32(f.cpu(), kHeldFighter + 0x1844), c.after) << std::hex << c.before;
    EXPECT_EQ(f.calls_to(kKnockback)[0].arg(4), 0u);
    EXPECT_EQ(f.calls_to(kKnockback)[0].arg(5), 0u);
  }
}

TEST_F(GrabSqueeze, ThrowReadsTheHeldFighterAgainAfterTheThrownEntry) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumsqueezing");
  plant(kThrowAnim, {kThrownEntry, kGrabMask, kThrowApply, kKnockback, kFramesLeft, kWait});
  // The stub drops the link in the middle of the throw. The throw must then skip the mask, the
  // throw and the knockback calls; a pointer kept from before the call would still make them.
  stand_in(kThrownEntry, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x1A58, 0); });
  answer(kFramesLeft, 1);
  set_word(0x1A58, kHeld);
  set_word(0x2200, 1);
  set_word(0x2360, 1);
  run(kThrowAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kThrownEntry, kFramesLeft}));
  EXPECT_EQ(f.calls_to(kThrownEntry)[0].arg(3), kHeld);
  EXPECT_EQ(word(0x2360), 0u);
  EXPECT_EQ(word(0x2200), 0u);
}

TEST_F(GrabSqueeze, ThrowWithNoFighterHeldStillClearsTheFlags) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumsqueezing");
  plant(kThrowAnim, {kThrownEntry, kGrabMask, kThrowApply, kKnockback, kFramesLeft, kWait});
  answer(kFramesLeft, 0);
  set_word(0x1A58, 0);
  set_word(0x2200, 1);
  set_word(0x2360, 1);
  run(kThrowAnim);
  // Nothing is done to a held fighter, but the flags are cleared and the end of the animation
  // still leads to the wait.
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, kWait}));
  EXPECT_EQ(word(0x2360), 0u);
  EXPECT_EQ(word(0x2200), 0u);
  // No release moment: only the animation is looked at.
  f.clear_calls();
  // The first run left 0x2200 at 0, so the hold word set here must survive this one.
  set_word(0x2360, 1);
  run(kThrowAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kFramesLeft, kWait}));
  EXPECT_EQ(word(0x2360), 1u);
}

TEST_F(GrabSqueeze, SlamEntryClearsTheScriptWordAfterTheStateChange) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumthrow");
  plant(kSlamEntry, {kChangeMotionState, kAnimStep});
  u32 seen = 0;
  // The word must still read 4 when the animation is stepped, so the clearing has to stay behind
  // that call.
  stand_in(kAnimStep, [&seen](rt::Cpu& cpu) { seen = rt::read32(cpu, kFighter + 0x2200); });
  set_word(0x2200, 4);
  run(kSlamEntry);
  expect_state(380);
  EXPECT_EQ(seen, 4u);
  EXPECT_EQ(word(0x2200), 0u);
}

TEST_F(GrabSqueeze, CarryAndHomeEntriesSetTheirTargetsWithZeroZ) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumwait11");
  plant(kCarryEntry, {kChangeMotionState, kAnimStep});
  plant(kHomeEntry, {kChangeMotionState, kAnimStep});
  attribute(0x118, 7.25f);
  attribute(0x11C, -3.5f);
  attribute(0x30, 100.0f);
  attribute(0x34, 200.0f);
  set_field(0x2354, -1.0f);
  // The carry heads for the same attributes as the squeeze entry, and the home entry for those of
  // the fail and the cancel.
  run(kCarryEntry);
  expect_state(376);
  expect_target(7.25f, -3.5f);
  set_field(0x2354, -1.0f);
  run(kHomeEntry);
  expect_state(377);
  expect_target(100.0f, 200.0f);
}

TEST_F(GrabSqueeze, HeldWaitEntrySetsItsFlagsAroundTheMaskAfterTheStateChange) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumcapturedamagevastrum");
  plant(kHeldWaitEntry, {kChangeMotionState, kGrabMask, kAnimStep});
  f.set_u8(kHeldFighter + 0x221E, 0x01);
  f.set_u8(kHeldFighter + 0x2220, 0x01);
  // The starting values differ from those expected, so a stub that is never reached makes the test
  // fail.
  u8 at_change_221e = 0xFF, at_mask_221e = 0, at_mask_2220 = 0xFF;
  stand_in(kChangeMotionState, [&](rt::Cpu& cpu) { at_change_221e = rt::read8(cpu, kHeldFighter + 0x221E); });
  stand_in(kGrabMask, [&](rt::Cpu& cpu) {
    at_mask_221e = rt::read8(cpu, kHeldFighter + 0x221E);
    at_mask_2220 = rt::read8(cpu, kHeldFighter + 0x2220);
  });
  run(kHeldWaitEntry, kHeld);
  expect_state(329, kHeld);
  EXPECT_EQ(at_change_221e, 0x01);
  // The first flag turns 0x01 into 0x81 between the state change and the mask call. The second is
  // still 0x01 at the mask and becomes 0x11 only afterwards.
  EXPECT_EQ(at_mask_221e, 0x81);
  EXPECT_EQ(at_mask_2220, 0x01);
  EXPECT_EQ(rt::read8(f.cpu(), kHeldFighter + 0x2220), 0x11);
  EXPECT_EQ(f.calls_to(kGrabMask)[0].arg(3), kHeldFighter);
  EXPECT_EQ(f.calls_to(kGrabMask)[0].arg(4), 511u);
  EXPECT_EQ(f.calls_to(kAnimStep)[0].arg(3), kHeld);
  EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kGrabMask, kAnimStep}));
}

}  // namespace
}  // namespace korv::game::vastrum_grab_squeeze
