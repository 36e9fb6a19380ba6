// The walking enemy's shell resting, carried and sliding: the state entries
// with their calls and stores in order, the landing callback, the capsule
// pause and sliding effect timers, the rest counter, the bounce timer, the
// state callbacks' calls, the spin of the inner joint and the stops.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

#include "item_zgshell_fixture.h"

namespace korv::game::item_zgshell_fixture {
namespace item_zgshell_states_test {
namespace {

// Callbacks are run directly by address, and the tests write the state word at 0x24 themselves. A
// callback can therefore be tried in a state it would not normally serve, as the slide animations
// are.
constexpr u32 kAnim0 = 0x802DE190, kPhys0 = 0x802DE198, kColl0 = 0x802DE1FC, kAnim1 = 0x802DE35C;
constexpr u32 kPhys1 = 0x802DE3D8, kColl1 = 0x802DE408, kAnim2 = 0x802DE490, kPhys2 = 0x802DE498;
constexpr u32 kAnim3 = 0x802DE544, kPhys3 = 0x802DE5EC, kColl3 = 0x802DE61C, kAnim4 = 0x802DE670;
constexpr u32 kPhys4 = 0x802DE694, kColl4 = 0x802DE6C4, kAnim6 = 0x802DE884, kPhys6 = 0x802DEA0C;
constexpr u32 kColl6 = 0x802DEB44, kAnim8 = 0x802DEE04, kPhys8 = 0x802DEE98, kColl8 = 0x802DEEC8;
constexpr u32 kAnim9 = 0x802DEF78, kPhys9 = 0x802DEF80, kColl9 = 0x802DF104;

// A NaN fails every ordered comparison, so the cases that use it pin down which way round a limit
// is tested, not just where it lies.
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

using ShellStates = ShellFixture;

// The byte at 0xE1C starts as 0xFF to prove that just its top bit is cleared. The two offset lists
// separate the stores made before the state change from those made after it: speed and rest
// counter come first, the flag and the stomp callback afterwards.
TEST_F(ShellStates, RestEntryCallsAndStoresInOrder) {
  set_byte(0xE1C, 0xFF);
  set_fl(0x40, 1.0f);
  run(kRestEntry);
  EXPECT_EQ(targets(), (std::vector<u32>{kB390, k5444, k54D4, k56E0, kEnterState, kStompable}));
  for (const testing::StubCall& c : f.calls()) EXPECT_EQ(c.arg(3), kGObj);
  EXPECT_EQ(states_entered(), std::vector<u32>{0});
  // r5 is 2 on a fresh entry and 1 when a slide stops, where the animation is kept.
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(5), 2u);
  EXPECT_EQ(item_stores(), state_change_stand_ins::item_state_change_offsets({0x48, 0x44, 0x40, 0xE0C}, {0xE1C, 0xD30}));
  EXPECT_EQ(byte(0xE1C), 0x7F);
  EXPECT_EQ(word(0xD30), kStompCallback);
  EXPECT_EQ(fl(0x40), 0.0f);
}

// The order matters to the assertion: the state is entered first and stomping is switched off
// after it, so the flag is set on the new state.
TEST_F(ShellStates, AirEntryChangesStateBeforeTheStompFlag) {
  run(kAirEntry);
  EXPECT_EQ(targets(), (std::vector<u32>{kEnterState, kNoStomp}));
  EXPECT_EQ(f.calls()[0].arg(4), 1u);
  EXPECT_EQ(f.calls()[0].arg(5), 2u);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
}

TEST_F(ShellStates, GroundSlideEntryCutsOnlyALargerSpeedAndChoosesFastOrSlow) {
  struct Case {
    f32 vx, kept;
    bool fast;
  };
  // Both limits are inclusive on the side that leaves things alone: 3.0 is not cut and 1.25 still
  // counts as fast. NaN is neither cut nor slow, so slow has to be a test that succeeds, namely a
  // speed strictly between -1.25 and 1.25, with fast as what remains.
  const Case cases[] = {{3.5f, 3.0f, true},    {-3.5f, -3.0f, true},   {3.0f, 3.0f, true},  {-3.0f, -3.0f, true},
                        {1.25f, 1.25f, true},  {-1.25f, -1.25f, true}, {1.0f, 1.0f, false}, {-0.5f, -0.5f, false},
                        {-0.0f, -0.0f, false}, {kNaN, kNaN, true}};
  f.set_u32(kCommonData + 0x30, 0x80000001);  // unsigned: 2^31 after rounding
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vx);
    set_fl(0x40, c.vx);
    // The counters, flags and remembered positions start out nonzero so that the zeros checked
    // below can come from nothing but this entry.
    set_word(0xD5C, 5);
    set_word(0xE0C, 9);
    set_byte(0xE1C, 0x81);
    for (const u32 o : {0xE20u, 0xE24u, 0xE28u}) set_fl(o, 4.0f);
    run(kGroundSlideEntry);
    std::vector<u32> want = {kB3A8, k5474, k5414, k5158, kFaceVel, kEnterState};
    // The slow entry makes two more calls, after the state change and before the stomp flag is
    // set; the fast one goes straight to the flag.
    if (!c.fast) want.insert(want.end(), {kB390, k54D4});
    want.push_back(kStompable);
    EXPECT_EQ(targets(), want);
    for (const testing::StubCall& call : f.calls()) EXPECT_EQ(call.arg(3), kGObj);
    EXPECT_EQ(f.calls_to(k5158).at(0).farg(1), 2147483648.0);
    EXPECT_EQ(states_entered(), std::vector<u32>{c.fast ? 5u : 6u});
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
    // Skipped for NaN, whose payload is not pinned here. For the rest, bits are compared instead
    // of values, because -0.0 == 0.0 would hide a lost sign.
    if (c.vx == c.vx) {
      EXPECT_EQ(std::bit_cast<u32>(fl(0x40)), std::bit_cast<u32>(c.kept));
    }
    EXPECT_EQ(word(0xD5C), 0u);
    EXPECT_EQ(fl(0xDF4), attr(0x24));
    EXPECT_EQ(fl(0xDF8), attr(0x38));
    EXPECT_EQ(byte(0xE1C), 0x01);
    EXPECT_EQ(word(0xE0C), 0u);
    EXPECT_EQ(fl(0xE20), 0.0f);
    EXPECT_EQ(fl(0xE28), 0.0f);
    EXPECT_EQ(word(0xD30), kStompCallback);
  }
}

// With -5.0 the clamp applies, and 0x40 then appears twice in the store list. The second write is
// part of the expected order and must not be merged with the first.
TEST_F(ShellStates, GroundSlideEntryStoresInOrder) {
  set_fl(0x40, -5.0f);
  run(kGroundSlideEntry);
  EXPECT_EQ(item_stores(),
            state_change_stand_ins::item_state_change_offsets({0xD5C, 0xDF4, 0xDF8, 0xE1C, 0x40, 0x40, 0xE0C, 0xE20, 0xE24, 0xE28}, {0xD30}));
}

// Two differences from the ground entry: the remembered position at 0xE20 survives, where the
// ground slide clears it, and the slow case makes one extra call instead of two.
TEST_F(ShellStates, AirSlideEntryKeepsTheRememberedMotionAndUsesStatesSevenAndEight) {
  for (const f32 vx : {2.0f, -1.0f}) {
    SCOPED_TRACE(vx);
    set_fl(0x40, vx);
    for (const u32 o : {0xE20u, 0xE24u, 0xE28u}) set_fl(o, 4.0f);
    run(kAirSlideEntry);
    const bool fast = vx >= 1.25f || vx <= -1.25f;
    std::vector<u32> want = {kB3A8, k5474, k5414, k5158, kFaceVel, kEnterState};
    if (!fast) want.push_back(kB390);
    want.push_back(kStompable);
    EXPECT_EQ(targets(), want);
    EXPECT_EQ(states_entered(), std::vector<u32>{fast ? 7u : 8u});
    EXPECT_EQ(fl(0xE20), 4.0f);
    EXPECT_EQ(word(0xE0C), 0u);
    EXPECT_EQ(word(0xD30), kStompCallback);
  }
}

// States 10 and 11 return before any call or store, so a shell in the middle of coming out is not
// pulled into a slope slide; state 12 is no longer exempt. Elsewhere the entry clears the top bit
// at 0xE1C and sets the lowest one at 0xDCB, turning 0x10 into 0x11.
TEST_F(ShellStates, SlopeEntryDoesNothingDuringTheEmergence) {
  for (const u32 state : {0u, 5u, 9u, 10u, 11u, 12u}) {
    SCOPED_TRACE(state);
    set_word(0x24, state);
    set_byte(0xE1C, 0xFF);
    set_byte(0xDCB, 0x10);
    for (const u32 o : {0xE20u, 0xE24u, 0xE28u}) set_fl(o, 4.0f);
    run(kSlopeEntry);
    if (state == 10 || state == 11) {
      EXPECT_TRUE(f.calls().empty());
      EXPECT_TRUE(item_stores().empty());
      continue;
    }
    EXPECT_EQ(targets(), std::vector<u32>{kEnterState});
    EXPECT_EQ(states_entered(), std::vector<u32>{9});
    EXPECT_EQ(f.calls()[0].arg(5), 2u);
    EXPECT_EQ(item_stores(), state_change_stand_ins::item_state_change_offsets({0xE20, 0xE24, 0xE28, 0xE1C, 0xDCB}));
    EXPECT_EQ(byte(0xE1C), 0x7F);
    EXPECT_EQ(byte(0xDCB), 0x11);
  }
}

// The three entries are stood in for, so the test sees which one is chosen and not what it does.
TEST_F(ShellStates, LandingGoesOnSlidingFromTheFastLimit) {
  stand_in(kGroundSlideEntry);
  stand_in(kSlopeEntry);
  stand_in(kRestEntry);
  struct Case {
    f32 vx;
    u32 slope;
    u32 next;
  };
  // The slope is asked about only below the fast limit; at 1.25 or with NaN the slide goes on at
  // once. The answers 7 and 0x100 stand for any nonzero result, and 0x100 would be missed by a
  // test of the low byte.
  const Case cases[] = {{1.25f, 0, kGroundSlideEntry}, {-1.25f, 0, kGroundSlideEntry}, {kNaN, 0, kGroundSlideEntry},
                        {1.0f, 0, kRestEntry},         {-1.0f, 7, kSlopeEntry},        {0.0f, 0x100, kSlopeEntry}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vx);
    set_fl(0x40, c.vx);
    set_fl(0x44, 3.0f);
    answer(kSlopeTest, c.slope);
    run(kLanding);
    std::vector<u32> want = {kSetBox};
    if (c.next != kGroundSlideEntry) want.push_back(kSlopeTest);
    want.push_back(c.next);
    EXPECT_EQ(targets(), want);
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].arg(4), kItem + 0xC0C);
    EXPECT_EQ(f.calls().back().arg(3), kGObj);
    // A continuing slide keeps its velocity untouched. The other two ways zero it, z first and x
    // last, before they hand over.
    if (c.next == kGroundSlideEntry) {
      EXPECT_TRUE(item_stores().empty());
    } else {
      EXPECT_EQ(item_stores(), (std::vector<u32>{0x48, 0x44, 0x40}));
    }
  }
}

TEST_F(ShellStates, CapsulePauseTimerEndsAtZero) {
  struct Case {
    u8 flags;
    f32 timer;
    bool counts, ends;
  };
  const Case cases[] = {{0x7F, 1.0f, false, false}, {0x80, 2.0f, true, false}, {0x80, 1.0f, true, true},
                        {0xC0, 1.0f, true, true},   {0xC0, 0.5f, true, true},  {0xC0, kNaN, true, false},
                        {0xC1, -3.0f, true, true}};
  for (const u32 fn : {kPauseTimer, kAnim3}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " flags " << int(c.flags) << " timer " << c.timer);
      set_byte(0xE08, c.flags);
      set_fl(0xDFC, c.timer);
      f.cpu().regs.gpr[3] = kGObj;
      const u32 r3 = run(fn);
      // The animation callback must answer 0 so that the item lives on; what the plain timer
      // leaves in r3 is not pinned.
      if (fn == kAnim3) {
        EXPECT_EQ(r3, 0u);
      }
      if (!c.counts) {
        EXPECT_TRUE(f.calls().empty());
        EXPECT_TRUE(item_stores().empty());
        continue;
      }
      if (!c.ends) {
        EXPECT_TRUE(f.calls().empty());
        EXPECT_EQ(item_stores(), std::vector<u32>{0xDFC});
        if (c.timer == c.timer) {
          EXPECT_EQ(fl(0xDFC), c.timer - 1.0f);
        }
        continue;
      }
      std::vector<u32> want = {kCapsuleOn};
      // Bit 0x40 asks for one more call at the end of the pause, and the bit itself is left set.
      if (c.flags & 0x40) want.push_back(k56E0);
      EXPECT_EQ(targets(), want);
      EXPECT_EQ(f.calls()[0].arg(3), kGObj);
      EXPECT_EQ(f.calls()[0].arg(4), 0u);
      EXPECT_EQ(fl(0xDFC), attr(0x28));
      EXPECT_EQ(byte(0xE08), c.flags & 0x7F);  // 0x40 stays set
      // Count down, clear the running bit, reload from the attribute at 0x28: the three stores in
      // this order.
      EXPECT_EQ(item_stores(), (std::vector<u32>{0xDFC, 0xE08, 0xDFC}));
    }
  }
}

TEST_F(ShellStates, DroppedAnimationRunsThePauseTimer) {
  stand_in(kPauseTimer);
  EXPECT_EQ(run(kAnim4), 0u);
  EXPECT_EQ(targets(), std::vector<u32>{kPauseTimer});
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
}

TEST_F(ShellStates, SlidingEffectSpawnsAtTheMirroredOffset) {
  std::vector<f32> offset;
  // The offset is a local of the caller that r8 points to, so it has to be read while the call is
  // in progress; once the routine returns, that stack space is no longer its own.
  effect(kEfAsyncSpawn, [&](rt::Cpu& c) {
    for (u32 k = 0; k < 3; ++k) offset.push_back(std::bit_cast<f32>(rt::read32(c, c.regs.gpr[8] + 4 * k)));
  });
  struct Case {
    u32 fn;
    u32 frame, local;
  };
  // The same effect is expected from the timer routine and from the slide animation, which differ
  // in frame size and in where the local sits: 24 bytes into a 48-byte frame, 32 into a 64-byte
  // one.
  for (const Case c : {Case{kEffectTimer, 48, 24}, Case{kAnim6, 64, 32}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.fn);
    for (const f32 facing : {1.0f, -1.0f}) {
      set_word(0x24, 6);
      // A slide timer of 3.0 and a clear 0xE08 keep the other two timers of the animation quiet,
      // so that the spawn is the single call.
      set_fl(0xDF4, 3.0f);
      set_byte(0xE08, 0);
      set_fl(0x2C, facing);
      set_fl(0xDF8, 0.0f);
      offset.clear();
      run(c.fn);
      const auto spawn = f.calls_to(kEfAsyncSpawn);
      ASSERT_EQ(spawn.size(), 1u);
      EXPECT_EQ(spawn[0].arg(3), kGObj);
      EXPECT_EQ(spawn[0].arg(4), kItem + 0xBC0);
      EXPECT_EQ(spawn[0].arg(5), 2u);
      EXPECT_EQ(spawn[0].arg(6), 0x405u);
      EXPECT_EQ(spawn[0].arg(7), kRoot);
      EXPECT_EQ(spawn[0].arg(8), testing::kStackTop - c.frame + c.local);
      EXPECT_FALSE(spawn[0].float_args());
      EXPECT_EQ(offset, (std::vector<f32>{1.5f * -facing, -0.5f, 0.25f}));
      EXPECT_EQ(fl(0xDF8), attr(0x38));
    }
  }
  // Still counting: no effect, one less.
  for (const f32 t : {1.0f, 0.25f, kNaN}) {
    // This timer is tested before it is lowered, unlike the capsule pause: 1.0 drops to 0.0
    // without an effect, and the spawn comes on the next run.
    set_word(0x24, 5);
    set_fl(0xDF8, t);
    run(kEffectTimer);
    EXPECT_TRUE(f.calls().empty());
    if (t == t) {
      EXPECT_EQ(fl(0xDF8), t - 1.0f);
    }
  }
}

TEST_F(ShellStates, GroundSlideAnimationCountsTheSlideAndSpawnsOnlyInStatesFiveAndSix) {
  struct Case {
    u32 state;
    f32 slide;
    u8 dcd;
    bool slide_over_call, effect;
  };
  // The call for the end of the slide needs a timer at or below zero and bit 0x04 at 0xDCD clear.
  // 0xFB sets the other seven bits to show that they do not matter. NaN is not at or below zero,
  // so it makes no call.
  const Case cases[] = {{6, 2.0f, 0, false, true},   {5, 0.0f, 0, true, true},  {5, -1.0f, 0x04, false, true},
                        {5, 0.0f, 0xFB, true, true}, {7, 0.0f, 0, true, false}, {8, kNaN, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.state << " " << c.slide);
    set_word(0x24, c.state);
    set_fl(0xDF4, c.slide);
    set_byte(0xDCD, c.dcd);
    set_byte(0xE08, 0);
    // Leaves the effect due in every case, so the state alone decides whether one is spawned.
    set_fl(0xDF8, 0.0f);
    EXPECT_EQ(run(kAnim6), 0u);
    std::vector<u32> want;
    if (c.slide_over_call) want.push_back(k5444);
    if (c.effect) want.push_back(kEfAsyncSpawn);
    EXPECT_EQ(targets(), want);
    if (c.slide > 0.0f) {
      EXPECT_EQ(fl(0xDF4), c.slide - 1.0f);
    }
  }
}

// With the two timers stood in for, the call order is visible: the end of the slide, then the
// pause timer, then the effect timer. The last one is reached in states 5 and 6 and skipped in 7
// and 8.
TEST_F(ShellStates, AirSlideAnimationCallsTheTimersItDoesNotCarry) {
  stand_in(kPauseTimer);
  stand_in(kEffectTimer);
  for (const u32 state : {5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(state);
    set_word(0x24, state);
    set_fl(0xDF4, 0.0f);
    set_byte(0xDCD, 0);
    EXPECT_EQ(run(kAnim8), 0u);
    std::vector<u32> want = {k5444, kPauseTimer};
    if (state == 5 || state == 6) want.push_back(kEffectTimer);
    EXPECT_EQ(targets(), want);
    for (const testing::StubCall& c : f.calls()) EXPECT_EQ(c.arg(3), kGObj);
  }
}

TEST_F(ShellStates, RestCounterClimbsOutOnceItExceedsTheRestingTime) {
  stand_in(kClimbEntry);
  struct Case {
    u32 count;
    bool climbs;
  };
  // The count must exceed 30, so 30 still counts on and 31 climbs out. It is read as signed:
  // 0xFFFFFFFB is -5 and 0x80000000 the lowest value, both far below the limit, where an unsigned
  // reading would climb out at once.
  const Case cases[] = {{0, false},          {30, false},        {31, true},
                        {0xFFFFFFFB, false}, {0x7FFFFFFF, true}, {0x80000000, false}};
  for (const u32 fn : {kPhys0, kPhys2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << c.count);
      set_word(0xE0C, c.count);
      run(fn);
      if (c.climbs) {
        EXPECT_EQ(targets(), std::vector<u32>{kClimbEntry});
        EXPECT_EQ(f.calls()[0].arg(3), kGObj);
        // The count is left alone on the run that climbs out; the increment belongs to the waiting
        // path.
        EXPECT_EQ(word(0xE0C), c.count);
      } else {
        EXPECT_TRUE(f.calls().empty());
        EXPECT_EQ(word(0xE0C), c.count + 1);
      }
    }
  }
  // The count is compared as a single: 2^24 + 1 rounds to 2^24, not above it.
  f.set_f32(kAttrs + 0x2C, 16777216.0f);
  // 2^24 + 1 lies halfway between two singles and goes to the even one, 2^24, which only equals
  // the limit. 2^24 + 3 is halfway too, but rounds up to 2^24 + 4 and so exceeds it.
  set_word(0xE0C, 16777217);
  run(kPhys0);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(word(0xE0C), 16777218u);
  set_word(0xE0C, 16777219);
  run(kPhys0);
  EXPECT_EQ(targets(), std::vector<u32>{kClimbEntry});
  // Put back to 30.0, because the loop below depends on it.
  f.set_f32(kAttrs + 0x2C, 30.0f);
  // With a resting time of 30.0 the 32nd step climbs out.
  set_word(0xE0C, 0);
  // Runs 1 to 31 see the counts 0 to 30 and raise them; run 32 sees 31 and climbs out. The bound
  // of 100 makes a counter that never gets there fail the test instead of hanging it.
  u32 steps = 0;
  do {
    run(kPhys0);
    ++steps;
  } while (f.calls().empty() && steps < 100);
  EXPECT_EQ(steps, 32u);
}

TEST_F(ShellStates, ReturnZeroAnimationsTouchNothing) {
  for (const u32 fn : {kAnim0, kAnim2, kAnim9}) {
    EXPECT_EQ(run(fn), 0u);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_TRUE(item_stores().empty());
  }
}

TEST_F(ShellStates, BounceTimerRunsOnlyAfterABounceWhileNotStompable) {
  struct Case {
    u8 e1c, dd0;
    f32 timer;
    bool counts, ends;
  };
  // Counting needs the top bit at 0xE1C set and the top bit at 0xDD0 clear; the first two rows
  // break one condition each. The timer counts while it is above zero, so 0.5 goes to -0.5 and
  // ends on the run after that. NaN is not above zero and ends it, the opposite of the capsule
  // pause.
  const Case cases[] = {{0x7F, 0x00, 2.0f, false, false}, {0x80, 0x80, 2.0f, false, false},
                        {0x80, 0x7F, 2.0f, true, false},  {0xFF, 0x00, 0.5f, true, false},
                        {0x80, 0x00, 0.0f, false, true},  {0x80, 0x00, -0.0f, false, true},
                        {0x80, 0x00, kNaN, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timer);
    set_byte(0xE1C, c.e1c);
    set_byte(0xDD0, c.dd0);
    set_fl(0xE04, c.timer);
    // Cleared so that the stomp callback found afterwards must have been stored by this run.
    set_word(0xD30, 0);
    EXPECT_EQ(run(kAnim1), 0u);
    if (c.counts) {
      EXPECT_TRUE(f.calls().empty());
      EXPECT_EQ(fl(0xE04), c.timer - 1.0f);
    } else if (c.ends) {
      EXPECT_EQ(targets(), std::vector<u32>{kStompable});
      EXPECT_EQ(word(0xD30), kStompCallback);
    } else {
      EXPECT_TRUE(f.calls().empty());
      EXPECT_TRUE(item_stores().empty());
    }
  }
}

// Gravity goes in f1 and the fall limit in f2. Both come from the common attributes, not from the
// shell's own, and swapping them would still run without complaint.
TEST_F(ShellStates, GravityCallbacksPassTheCommonGravityAndLimit) {
  for (const u32 fn : {kPhys1, kPhys3, kPhys4, kPhys8}) {
    SCOPED_TRACE(::testing::Message() << std::hex << fn);
    run(fn);
    ASSERT_EQ(targets(), std::vector<u32>{kGravity});
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].farg(1), kGravityValue);
    EXPECT_EQ(f.calls()[0].farg(2), kFallLimit);
  }
}

TEST_F(ShellStates, AirCollisionsHandTheirLandingFunction) {
  struct Case {
    u32 fn, step, landing;
  };
  // State 1 comes to rest on any landing, through a step of its own. The other three pass the
  // landing function that may go on sliding.
  for (const Case c : {Case{kColl1, kAirStepLand, kRestEntry}, Case{kColl3, kAirStepCb, kLanding},
                       Case{kColl4, kAirStepCb, kLanding}, Case{kColl8, kAirStepCb, kLanding}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.fn);
    // The step answers 0x55 to show that the callback returns its own 0 and does not pass the
    // answer through.
    answer(c.step, 0x55);
    EXPECT_EQ(run(c.fn), 0u);
    ASSERT_EQ(targets(), std::vector<u32>{c.step});
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(f.calls()[0].arg(4), c.landing);
    // Answers outlast a run, so this one is taken back before the next callback uses the same
    // table.
    answer(c.step, 0);
  }
}

// The spin of the inner joint after the ground steps.
TEST_F(ShellStates, GroundCollisionsSpinTheInnerJointByTheSpeed) {
  struct Coll {
    u32 fn;
    std::vector<u32> before;  // the ground step's arguments r4, r5
  };
  // What differs between the three is the function given to the ground step for losing the floor;
  // the slope step takes two, one for coming to rest and one for falling.
  const Coll colls[] = {{kColl0, {0x802DE320}}, {kColl6, {kAirSlideEntry}}, {kColl9, {kRestEntry, kAirEntry}}};
  struct Case {
    u32 airborne;
    f32 vx;
    u32 flags;
    bool dirty;
  };
  // The flag words cover the choice whether to mark the joint's matrix dirty. Bit 0x02000000
  // prevents it. Bit 0x40 alone means it is marked already, unless 0x00800000 is set as well.
  // 0xFDFFFFBF has everything except 0x02000000 and 0x40 and does mark it. Airborne values 1 and 2
  // both skip the spin.
  const Case cases[] = {{0, 2.0f, 0x0, true},         {0, -2.0f, 0x40, false},     {0, -0.0f, 0x00800040, true},
                        {0, 4.0f, 0x02800000, false}, {0, 0.0f, 0xFDFFFFBF, true}, {1, 2.0f, 0x0, false},
                        {2, 2.0f, 0x0, false}};
  for (const Coll& coll : colls) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << coll.fn << " air " << c.airborne << " flags " << c.flags);
      set_word(0xC0, c.airborne);
      set_fl(0x40, c.vx);
      f.set_f32(kChild + 0x20, 0.75f);
      f.set_u32(kChild + 0x14, c.flags);
      EXPECT_EQ(run(coll.fn), 0u);
      const u32 step = coll.fn == kColl0 ? kGroundStep : coll.fn == kColl6 ? kGroundStep : kSlopeStep;
      std::vector<u32> want = {step};
      if (c.airborne == 0) {
        want.push_back(k6CB8);
        if (c.dirty) want.push_back(kDirty);
      }
      // The slide collision looks for a wall whether or not the shell is still on the ground, so
      // this call is expected outside the test above.
      if (coll.fn == kColl6) want.push_back(kWallBounce);
      EXPECT_EQ(targets(), want);
      EXPECT_EQ(f.calls()[0].arg(3), kGObj);
      EXPECT_EQ(f.calls()[0].arg(4), coll.before[0]);
      if (coll.before.size() > 1) {
        EXPECT_EQ(f.calls()[0].arg(5), coll.before[1]);
      }
      // The spin uses the size of the speed, so 2.0 and -2.0 turn the joint the same way. At rest
      // the rotation stays 0.75, yet the matrix is still marked when the flags allow it.
      const f32 speed = c.vx < 0.0f ? -c.vx : c.vx;
      EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kChild + 0x20)),
                c.airborne == 0 ? 0.75f + attr(0x20) * speed : 0.75f);
      for (const testing::StubCall& call : f.calls_to(kDirty)) EXPECT_EQ(call.arg(3), kChild);
    }
  }
}

TEST_F(ShellStates, SpinWithoutAnInnerJointAsserts) {
  f.set_u32(kRoot + 0x10, 0);
  bool asserted = false;
  effect(kAssert, [&](rt::Cpu& c) {
    asserted = true;
    EXPECT_EQ(c.regs.gpr[3], 0x804D5670u);
    EXPECT_EQ(c.regs.gpr[4], 1041u);
    EXPECT_EQ(c.regs.gpr[5], 0x804D5678u);
    throw std::runtime_error("assert");
  });
  set_word(0xC0, 0);
  EXPECT_ANY_THROW(run(kColl0));
  // The flag is needed because the check for a throw would also accept an exception from somewhere
  // else.
  EXPECT_TRUE(asserted);
}

TEST_F(ShellStates, GroundSlideCollisionTurnsTheFacingAfterAWall) {
  // Nonzero with an empty low byte, so the whole register has to be tested. With the item airborne
  // the spin drops out, and the list holds just the step, the wall and the turn.
  answer(kWallBounce, 0x100);
  set_word(0xC0, 1);
  run(kColl6);
  EXPECT_EQ(targets(), (std::vector<u32>{kGroundStep, kWallBounce, kFaceVel}));
  EXPECT_EQ(f.calls()[2].arg(3), kGObj);
}

TEST_F(ShellStates, GroundSlidePhysicsSlowsOnceAndStopsBelowTheStoppingSpeed) {
  stand_in(kSlopeEntry);
  struct Case {
    f32 vx;
    u8 dca;
    u32 slope;
    bool slow_steps, stops;
  };
  // Two limits apply to the size of vx. Below 1.25 the slow calls are made unless bit 0x04 at
  // 0xDCA says they were made before; 0xFB shows that the other bits do not count. Below 0.375 the
  // slide stops, and exactly 0.375 does not. NaN is below neither.
  const Case cases[] = {{2.0f, 0, 0, false, false},   {-1.0f, 0, 0, true, false},  {1.0f, 0x04, 0, false, false},
                        {1.0f, 0xFB, 0, true, false}, {0.375f, 0, 0, true, false}, {-0.25f, 0x04, 0, false, true},
                        {0.25f, 0, 3, true, true},    {kNaN, 0, 0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vx);
    set_fl(0x40, c.vx);
    set_byte(0xDCA, c.dca);
    set_byte(0xE1C, 0x80);
    set_word(0xE0C, 4);
    answer(kSlopeTest, c.slope);
    run(kPhys6);
    std::vector<u32> want;
    if (c.slow_steps) want = {kB390, k25D4, k54D4};
    if (c.stops) {
      want.push_back(kSlopeTest);
      // On a slope the stop becomes a slope slide, so none of the resting calls may follow.
      if (c.slope != 0) {
        want.push_back(kSlopeEntry);
      } else {
        want.insert(want.end(), {kB390, k5444, k56E0, kEnterState, kStompable});
      }
    }
    EXPECT_EQ(targets(), want);
    for (const testing::StubCall& call : f.calls()) EXPECT_EQ(call.arg(3), kGObj);
    if (c.stops && c.slope == 0) {
      // The velocity is zeroed twice in the expected list, once on finding the shell too slow and
      // again as part of coming to rest. Then come the counter, the state change, the flag and the
      // callback.
      EXPECT_EQ(item_stores(), state_change_stand_ins::item_state_change_offsets({0x48, 0x44, 0x40, 0x48, 0x44, 0x40, 0xE0C}, {0xE1C, 0xD30}));
      EXPECT_EQ(states_entered(), std::vector<u32>{0});
      EXPECT_EQ(f.calls_to(kEnterState)[0].arg(5), 1u);  // the stop keeps the animation
      EXPECT_EQ(byte(0xE1C), 0x00);
      EXPECT_EQ(word(0xD30), kStompCallback);
    }
  }
}

// Blocked means that x and y both equal the values remembered from the last run; one of them
// staying put is normal on a slide. The two tests are independent, so a slow and blocked shell
// enters state 0 twice.
TEST_F(ShellStates, SlopeSlideStopsWhenSlowOrBlocked) {
  struct Case {
    f32 vx, x, y;
    u32 stops;
  };
  const Case cases[] = {
      {2.0f, 1.0f, 2.0f, 0},    // moving
      {0.375f, 1.0f, 2.0f, 0},  // exactly the stopping speed
      {0.25f, 1.0f, 2.0f, 1},   // slow
      {-2.0f, 4.0f, 5.0f, 1},   // blocked
      {0.25f, 4.0f, 5.0f, 2},   // slow and blocked: both stops run
      {2.0f, 4.0f, 2.0f, 0},    // only x unchanged
      {2.0f, 1.0f, 5.0f, 0},    // only y unchanged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.vx << " " << c.x << " " << c.y);
    set_fl(0x40, c.vx);
    set_fl(0x4C, c.x);
    set_fl(0x50, c.y);
    set_fl(0xE20, 4.0f);
    set_fl(0xE24, 5.0f);
    run(kPhys9);
    EXPECT_EQ(states_entered().size(), c.stops);
    for (const testing::StubCall& call : f.calls_to(kEnterState)) EXPECT_EQ(call.arg(5), 1u);
    EXPECT_EQ(f.calls_to(k54D4).size(), 0u);
    // The position is remembered in every case, also after a stop, so that the next run compares
    // with this one.
    EXPECT_EQ(fl(0xE20), c.x);
    EXPECT_EQ(fl(0xE24), c.y);
  }
  // A NaN position is never the same as the last one.
  set_fl(0x40, 2.0f);
  // y is set equal to its remembered value, so x alone decides. The two NaNs have the same bits,
  // yet compare as different, and the shell keeps sliding.
  set_fl(0x4C, kNaN);
  set_fl(0xE20, kNaN);
  set_fl(0x50, 5.0f);
  set_fl(0xE24, 5.0f);
  run(kPhys9);
  EXPECT_TRUE(states_entered().empty());
}

}  // namespace
}  // namespace item_zgshell_states_test
}  // namespace korv::game::item_zgshell_fixture
