// The sliding shell's per-frame callbacks on the port fixture: the slow
// slide's hitbox switch (below the fast-slide speed, once), the floor
// slide's frame with its trail offset in its own frame and the order of its
// stores, the slide delay of both slide frames, the air slide's guest calls
// by state, the fall's touch delay, and the thrown and dropped shell's hit
// timer, and the fall's collision that lands at rest or removes the item.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_kind_port.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_sliding_shell_frames_test {
namespace item_sliding_shell_frames_test {
namespace {

// Drives the shell's per-frame callbacks with chosen counters, flags and states, then checks which
// callees run, from which call site, with what frame and after which stores. The callees are
// stubs, so a counter that changes was changed by the callback itself, while one left alone
// belongs to a callee. Two countdown styles recur: the slide delay, trail timer and touch delay
// are tested before they are decremented, and the hit timer is decremented before it is tested.
// Item memory persists between runs within a test, so the loops reload the fields that their case
// depends on.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kRoot = 0x80660000;

constexpr u32 kTrail = 0x8028B8D8, kHitTimer = 0x8028B988, kFallAnim = 0x8028C054, kThrownAnim = 0x8028C1FC;
constexpr u32 kDroppedAnim = 0x8028C328, kSlideAnim = 0x8028C52C, kSlowSlidePhys = 0x8028C6E4;
constexpr u32 kAirSlideAnim = 0x8028CA14, kTouchCallback = 0x8028CF68, kFallColl = 0x8028C100;
constexpr u32 kRest = 0x8028BE54, kLandingStep = 0x8026E32C, kAirStep = 0x8026DF34;

constexpr u32 kEffect = 0x800676F0, kHitboxesHeld = 0x8026B390, kHitboxesOff = 0x802725D4;
constexpr u32 kTouchable = 0x80274CAC, kSlideDelayOver = 0x80275444, kSlideStopped = 0x802754D4;
constexpr u32 kRestoreHits = 0x802756E0, kHitboxOn = 0x8027572C;

constexpr u32 kState = kItem + 0x24, kFacing = kItem + 0x2C, kVx = kItem + 0x40, kTouchWord = kItem + 0xD30;
constexpr u32 kLife = kItem + 0xDD4, kSlideDelay = kItem + 0xDD8, kTrailTimer = kItem + 0xDDC;
constexpr u32 kHitTime = kItem + 0xDE0, kTouchDelay = kItem + 0xDE4, kLandingMode = kItem + 0xDE8;
constexpr u32 kFlags = kItem + 0xDEC;
constexpr u32 kHeldByte = kItem + 0xDCA, kDelayByte = kItem + 0xDCD, kTouchableByte = kItem + 0xDD0;
// These three bits share the byte at 0xDEC, so a change to one has to leave the others as they
// were.
constexpr u8 kHitTimerOn = 0x40, kRestore = 0x20, kTouchPending = 0x10;
// NaN fails ordered comparisons and -0.0 compares equal to 0.0, so the two values tell apart tests
// that agree on ordinary numbers. Both are kept as bit patterns because a float compare would miss
// a lost sign and could not match a NaN.
constexpr u32 kNaN = 0x7FC00001, kNegZero = 0x80000000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct SlidingShellFrames : ::testing::Test, item_kind_port::KindPort {
  SlidingShellFrames() {
    f.register_unit("vantor/it/kinds/itgshell");
    item_smoke::link_item(f, kGObj, kItem, kKindData, kAttrs);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_f32(kAttrs + 0x08, 2.5f);   // smallest fast-slide speed
    f.set_f32(kAttrs + 0x28, 13.0f);  // hit timer
    f.set_f32(kAttrs + 0x30, 19.0f);  // trail interval
    f.set_f32(kAttrs + 0x34, 1.5f);   // trail offset
    f.set_f32(kAttrs + 0x38, -2.0f);
    f.set_f32(kAttrs + 0x3C, 0.75f);
    // Every callee answers a non-zero r3, so that a result left over shows.
    for (const u32 callee : {kHitboxesHeld, kHitboxesOff, kTouchable, kSlideDelayOver, kSlideStopped, kRestoreHits,
                             kHitboxOn, kHitTimer, kTrail})
      answer(callee, 0x5A5A);
    // The offset is copied while the effect call is running, because r8 points into the caller's
    // stack frame, which is no longer live once the callback returns.
    f.stub(kEffect, [this](rt::Cpu& c) {
      const u32 at = c.regs.gpr[8];
      offset_seen = {rt::read32(c, at), rt::read32(c, at + 4), rt::read32(c, at + 8)};
    });
  }
  // The calls of the last run with their sites and the frame they saw.
  void expect_calls(u32 fn, const std::vector<u32>& planted, const std::vector<u32>& made, u32 frame) {
    // The made calls have to be drawn from the planted list. The position of a target in that list
    // gives its call site, so the third planted callee must return to fn + 12 even when the first
    // two were skipped. A callee listed twice would be matched to its first site.
    ASSERT_EQ(targets(), made);
    for (const testing::StubCall& c : f.calls()) {
      u32 k = 0;
      while (planted[k] != c.target) ++k;
      EXPECT_EQ(c.lr, fn + 4 * k + 4) << std::hex << c.target;
      EXPECT_EQ(c.sp, testing::kStackTop - frame) << std::hex << c.target;
      EXPECT_EQ(c.arg(3), kGObj) << std::hex << c.target;
    }
  }
  std::vector<u32> offset_seen;
};

TEST_F(SlidingShellFrames, SlowSlideSwitchesTheHitboxesOffBelowTheFastSpeed) {
  struct Case {
    const char* what;
    u32 vx;
    u8 held_byte;
    bool off;
  };
  // The switch needs the absolute speed to be under 2.5 and bit 0x04 of the held byte to be clear.
  // 2.4999998 is the float just under the limit, and 0xFB has all the bits except 0x04. NaN is not
  // below the limit, so it makes no calls.
  const Case cases[] = {
      {"just below", bits(2.4999998f), 0x00, true},  {"backwards", bits(-1.0f), 0x00, true},
      {"still", 0, 0x00, true},                      {"-0.0", kNegZero, 0x00, true},
      {"other bits of the byte", bits(1.0f), 0xFB, true}, {"at the speed", bits(2.5f), 0x00, false},
      {"backwards at the speed", bits(-2.5f), 0x00, false}, {"NaN", kNaN, 0x00, false},
      {"held already", bits(1.0f), 0x04, false},
  };
  const std::vector<u32> planted{kHitboxesHeld, kHitboxesOff, kSlideStopped};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kVx, k.vx);
    f.set_u8(kHeldByte, k.held_byte);
    call(kSlowSlidePhys, {kHitboxesHeld, kHitboxesOff, kSlideStopped}, kGObj);
    expect_calls(kSlowSlidePhys, planted, k.off ? planted : std::vector<u32>{}, 24);
    // The callback writes nothing to the item itself, so the bit that stops a repeat has to come
    // from a callee.
    EXPECT_TRUE(stores_within(kItem, 0x1000).empty());
  }
  // The first switch sets the flag that keeps the next frames from switching again.
  f.stub(kHitboxesHeld, [](rt::Cpu& c) { rt::write8(c, kHeldByte, rt::read8(c, kHeldByte) | 0x04); });
  f.set_f32(kVx, 1.0f);
  f.set_u8(kHeldByte, 0x00);
  // An empty callee list leaves the sites planted in the loop in place, which is why three calls
  // are still seen here. The second run sees the bit set by the stub and makes none.
  call(kSlowSlidePhys, {}, kGObj);
  EXPECT_EQ(targets().size(), 3u);
  call(kSlowSlidePhys, {}, kGObj);
  EXPECT_TRUE(targets().empty());
}

TEST_F(SlidingShellFrames, FloorSlideFrameLeavesTheTrailFromItsOwnFrameInTheGroundStates) {
  struct Case {
    u32 state;
    f32 facing;
    bool trail;
  };
  // States 5 and 6 leave a trail. In the other states the spent timer is neither reloaded nor
  // counted, so it stays at 0.0.
  const Case cases[] = {{6, 1.0f, true},  {5, -1.0f, true}, {6, -0.5f, true},
                        {7, 1.0f, false}, {8, 1.0f, false}, {0, 1.0f, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    f.set_u32(kState, k.state);
    f.set_f32(kFacing, k.facing);
    // At 3.0 the delay just counts down, and with the flags at zero the hit timer is off, so the
    // effect is the one call that can appear.
    f.set_f32(kSlideDelay, 3.0f);
    f.set_u32(kTrailTimer, 0);
    f.set_f32(kLife, 2.0f);
    f.set_u8(kFlags, 0);
    // Under the PowerPC calling convention a condition register bit tells a variadic callee
    // whether float arguments were passed. Starting with all bits set means that the code has to
    // clear it for the float_args() check below to hold.
    f.cpu().regs.cr = 0xFFFFFFFF;
    offset_seen.clear();
    EXPECT_EQ(call(kSlideAnim, {kSlideDelayOver, kHitboxOn, kRestoreHits, kEffect}, kGObj), 0u);
    EXPECT_EQ(f32_at(kTrailTimer), k.trail ? 19.0f : 0.0f);
    if (!k.trail) {
      EXPECT_TRUE(f.calls().empty());
      continue;
    }
    ASSERT_EQ(targets(), std::vector<u32>{kEffect});
    const testing::StubCall& e = f.calls()[0];
    // The callback's frame is 64 bytes and the offset vector starts 0x20 bytes above its stack
    // pointer.
    const u32 slot = testing::kStackTop - 64 + 0x20;
    EXPECT_EQ(e.arg(3), kGObj);
    EXPECT_EQ(e.arg(4), kItem + 0xBC0);
    EXPECT_EQ(e.arg(5), 2u);
    EXPECT_EQ(e.arg(6), 0x405u);
    EXPECT_EQ(e.arg(7), kRoot);
    EXPECT_EQ(e.arg(8), slot);
    // The effect is the fourth planted site, so its return address is 4 * 3 + 4 = 16 bytes past
    // the entry.
    EXPECT_EQ(e.lr, kSlideAnim + 16);
    EXPECT_FALSE(e.float_args());
    // The x offset is multiplied by the negated facing: 1.5 gives -1.5 for facing 1.0 and 0.75 for
    // facing -0.5. The other two components are passed through unchanged.
    EXPECT_EQ(offset_seen, (std::vector<u32>{bits(1.5f * -k.facing), bits(-2.0f), bits(0.75f)}));
  }
}

TEST_F(SlidingShellFrames, FloorSlideFrameStoresEachCounterInTurn) {
  f.set_u32(kState, 5);
  f.set_f32(kFacing, 1.0f);
  // The values make each counter act in a single frame: the delay goes 2.0 to 1.0, the hit timer
  // reaches 0.0 and reloads to 13.0, the trail timer at -0.0 counts as spent and reloads to 19.0,
  // and the life goes 3.0 to 2.0.
  f.set_f32(kSlideDelay, 2.0f);
  f.set_f32(kHitTime, 1.0f);  // fires in this frame
  f.set_f32(kTrailTimer, -0.0f);
  f.set_f32(kLife, 3.0f);
  f.set_u8(kFlags, kHitTimerOn | kRestore | 0x01);
  EXPECT_EQ(call(kSlideAnim, {kSlideDelayOver, kHitboxOn, kRestoreHits, kEffect}, kGObj), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kHitboxOn, kRestoreHits, kEffect}));
  EXPECT_EQ(f.calls()[0].arg(4), 0u);
  // Slide delay, hit timer, its flag, its reload, trail timer, life.
  EXPECT_EQ(stores_within(kLife, 0x19), (std::vector<u32>{0x04, 0x0C, 0x18, 0x0C, 0x08, 0x00}));
  EXPECT_EQ(f32_at(kSlideDelay), 1.0f);
  EXPECT_EQ(f32_at(kHitTime), 13.0f);
  EXPECT_EQ(f32_at(kTrailTimer), 19.0f);
  EXPECT_EQ(f32_at(kLife), 2.0f);
  // Firing clears 0x40 alone, so 0x61 becomes 0x21. The restore bit asked for the second call but
  // is not used up by it.
  EXPECT_EQ(u8_at(kFlags), kRestore | 0x01);
}

TEST_F(SlidingShellFrames, SlideDelayAsksForItsEndOnceSpentWhileItsFlagIsClear) {
  struct Case {
    const char* what;
    u32 delay, after;
    u8 delay_byte;
    bool asks;
  };
  // The delay is compared with zero before it is decremented. A delay of 1.0 therefore drops to
  // 0.0 without a call, and the end is asked for on the following frame. A spent delay is left as
  // it is, even at -4.0 or -0.0, and bit 0x04 of the delay byte stops a second request.
  const Case cases[] = {
      {"two frames", bits(2.0f), bits(1.0f), 0x00, false},
      {"one frame: tested first", bits(1.0f), bits(0.0f), 0x00, false},
      {"spent", bits(0.0f), bits(0.0f), 0x00, true},
      {"-0.0 is spent", kNegZero, kNegZero, 0x00, true},
      {"overrun, other bits set", bits(-4.0f), bits(-4.0f), 0xFB, true},
      {"spent, asked already", bits(0.0f), bits(0.0f), 0x04, false},
      {"NaN counts down", kNaN, kNaN, 0x00, false},
  };
  for (const u32 fn : {kSlideAnim, kAirSlideAnim})
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      // Without a trail the effect call is not reached, so planting three sites is enough for both
      // callbacks.
      f.set_u32(kState, 8);  // no trail
      f.set_u8(kFlags, 0);
      f.set_f32(kLife, 5.0f);
      f.set_u32(kSlideDelay, k.delay);
      f.set_u8(kDelayByte, k.delay_byte);
      const std::vector<u32> planted = fn == kSlideAnim
                                           ? std::vector<u32>{kSlideDelayOver, kHitboxOn, kRestoreHits, kEffect}
                                           : std::vector<u32>{kSlideDelayOver, kHitTimer, kTrail};
      item_smoke::plant(f, fn, {planted[0], planted[1], planted[2]});
      EXPECT_EQ(call(fn, {}, kGObj), 0u);
      EXPECT_EQ(u32_at(kSlideDelay), k.after);
      // The air slide also calls the hit timer in this frame, so the calls are filtered by target
      // here.
      const auto asked = f.calls_to(kSlideDelayOver);
      ASSERT_EQ(asked.size(), k.asks ? 1u : 0u);
      if (k.asks) {
        EXPECT_EQ(asked[0].arg(3), kGObj);
        // The request is the first site in both callbacks, so one return offset fits both.
        EXPECT_EQ(asked[0].lr, fn + 4);
      }
      // The life is counted down in both callbacks, whether or not the end of the delay is asked
      // for.
      EXPECT_EQ(f32_at(kLife), 4.0f);
    }
}

TEST_F(SlidingShellFrames, AirSlideFrameCallsTheHitTimerAndTheTrailOnlyInTheGroundStates) {
  const std::vector<u32> planted{kSlideDelayOver, kHitTimer, kTrail};
  // States 5 and 6 take the trail call as well, while the hit timer call is made in all six.
  for (const u32 state : {5u, 6u, 7u, 8u, 9u, 0u}) {
    SCOPED_TRACE(state);
    f.set_u32(kState, state);
    f.set_f32(kSlideDelay, 3.0f);
    f.set_f32(kTrailTimer, 0.0f);
    f.set_f32(kHitTime, 1.0f);
    f.set_u8(kFlags, kHitTimerOn);
    // A life already at 0.0 is not counted further. The check on the stores below leaves the slide
    // delay as the single item field written in this frame.
    f.set_f32(kLife, 0.0f);
    // The life runs out in the air without removing the item.
    EXPECT_EQ(call(kAirSlideAnim, {kSlideDelayOver, kHitTimer, kTrail}, kGObj), 0u);
    const bool ground = state == 5 || state == 6;
    expect_calls(kAirSlideAnim, planted, ground ? std::vector<u32>{kHitTimer, kTrail} : std::vector<u32>{kHitTimer},
                 24);
    // The steps of both are the callees' own.
    EXPECT_EQ(f32_at(kTrailTimer), 0.0f);
    EXPECT_EQ(f32_at(kHitTime), 1.0f);
    EXPECT_EQ(f32_at(kLife), 0.0f);
    EXPECT_EQ(stores_within(kItem, 0x1000), std::vector<u32>{0xDD8});
  }
}

TEST_F(SlidingShellFrames, FallCountsTheTouchDelayThenMakesTheShellTouchable) {
  struct Case {
    const char* what;
    u8 flags, touchable_byte;
    u32 delay, after;
    bool touchable;
  };
  // Counting needs the pending bit 0x10 set and bit 0x80 of the touchable byte clear. 0x7F and
  // 0xEF set all the bits around them, which shows that just those two are read. Once the shell is
  // touchable, even a running delay of 5.0 stays frozen.
  const Case cases[] = {
      {"two frames", kTouchPending, 0x00, bits(2.0f), bits(1.0f), false},
      {"one frame: tested first", kTouchPending, 0x7F, bits(1.0f), bits(0.0f), false},
      {"spent", kTouchPending | 0x0F, 0x00, bits(0.0f), bits(0.0f), true},
      {"-0.0 is spent", kTouchPending, 0x7F, kNegZero, kNegZero, true},
      {"overrun", kTouchPending, 0x00, bits(-2.0f), bits(-2.0f), true},
      {"NaN counts down", kTouchPending, 0x00, kNaN, kNaN, false},
      {"no touch pending", 0xEF, 0x00, bits(0.0f), bits(0.0f), false},
      {"touchable already", kTouchPending, 0x80, bits(0.0f), bits(0.0f), false},
      {"touchable already, delay running", kTouchPending, 0x80, bits(5.0f), bits(5.0f), false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u8(kFlags, k.flags);
    f.set_u8(kTouchableByte, k.touchable_byte);
    f.set_u32(kTouchDelay, k.delay);
    f.set_u32(kTouchWord, 0);
    EXPECT_EQ(call(kFallAnim, {kTouchable}, kGObj), 0u);
    EXPECT_EQ(u32_at(kTouchDelay), k.after);
    expect_calls(kFallAnim, {kTouchable}, k.touchable ? std::vector<u32>{kTouchable} : std::vector<u32>{}, 24);
    EXPECT_EQ(u32_at(kTouchWord), k.touchable ? kTouchCallback : 0u);
    // The pending flag stays set.
    EXPECT_EQ(u8_at(kFlags), k.flags);
    // Decrementing a NaN stores the same bits again, so comparing before and after would miss that
    // store and the case is named separately.
    const bool counted = k.delay != k.after || k.delay == kNaN;
    std::vector<u32> stores;
    if (counted) stores.push_back(0xDE4);
    // No case has both stores: a frame either counts the delay or installs the touch callback, so
    // the callback comes one frame after the delay reaches 0.0.
    if (k.touchable) stores.push_back(0xD30);
    EXPECT_EQ(stores_within(kItem, 0x1000), stores);
  }
}

TEST_F(SlidingShellFrames, ThrownShellRunsTheHitTimerInItsOwnCodeAndTheDroppedOneByACall) {
  struct Case {
    const char* what;
    u8 flags;
    u32 time, after;
    std::vector<u32> calls;
  };
  // Here the decrement comes before the test, so 1.0 fires in the same frame and 0.25 fires at
  // -0.75. Both reload to 13.0 instead of carrying the remainder over. A NaN never compares as
  // spent, and with 0x40 clear even a time of 0.0 does nothing.
  const Case cases[] = {
      {"running", kHitTimerOn, bits(2.0f), bits(1.0f), {}},
      {"fires as it reaches 0.0", kHitTimerOn, bits(1.0f), bits(13.0f), {kHitboxOn}},
      {"fires and restores", kHitTimerOn | kRestore, bits(0.25f), bits(13.0f), {kHitboxOn, kRestoreHits}},
      {"NaN runs forever", kHitTimerOn | kRestore, kNaN, kNaN, {}},
      {"off", kRestore, bits(0.0f), bits(0.0f), {}},
  };
  const std::vector<u32> planted{kHitboxOn, kRestoreHits};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u8(kFlags, k.flags);
    f.set_u32(kHitTime, k.time);
    EXPECT_EQ(call(kThrownAnim, {kHitboxOn, kRestoreHits}, kGObj), 0u);
    EXPECT_EQ(u32_at(kHitTime), k.after);
    expect_calls(kThrownAnim, planted, k.calls, 24);
    if (!k.calls.empty()) {
      EXPECT_EQ(f.calls()[0].arg(4), 0u);
      // The timer turns itself off when it fires. The reload alone does not start it again, as the
      // bit has to be set anew.
      EXPECT_EQ(u8_at(kFlags), k.flags & ~kHitTimerOn);
    }
  }
  f.set_u8(kFlags, kHitTimerOn);
  f.set_f32(kHitTime, 1.0f);
  EXPECT_EQ(call(kDroppedAnim, {kHitTimer}, kGObj), 0u);
  expect_calls(kDroppedAnim, {kHitTimer}, {kHitTimer}, 8);
  // The dropped shell's callback leaves the counting to the stubbed timer function, so the running
  // time of 1.0 has to stay untouched.
  EXPECT_TRUE(stores_within(kItem, 0x1000).empty());
}

TEST_F(SlidingShellFrames, FallLandsAtRestOrIsRemovedAtTheFloorContact) {
  struct Case {
    const char* what;
    u32 mode;
    u32 air_step;  // it_8026DF34's answer
    u32 result;
  };
  // Any non-zero mode takes the landing path, as 0xFFFFFFFF shows, and gives 0 whatever the callee
  // answered. In mode 0 the answer of the air step becomes the result unchanged, so 7 comes back
  // as 7 and is not reduced to 1.
  const Case cases[] = {
      {"landing mode 1", 1, 1, 0},           {"any other mode", 0xFFFFFFFF, 1, 0},
      {"mode 0, floor touched", 0, 1, 1},    {"mode 0, in the air", 0, 0, 0},
      {"mode 0, answer passed on", 0, 7, 7},
  };
  const std::vector<u32> planted{kLandingStep, kAirStep};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    answer(kLandingStep, 0x5A5A);
    answer(kAirStep, k.air_step);
    f.set_u32(kLandingMode, k.mode);
    EXPECT_EQ(call(kFallColl, {kLandingStep, kAirStep}, kGObj), k.result);
    expect_calls(kFallColl, planted, k.mode != 0 ? std::vector<u32>{kLandingStep} : std::vector<u32>{kAirStep}, 8);
    if (k.mode != 0) {
      // The rest function is handed over as the callback for the landing.
      EXPECT_EQ(f.calls()[0].arg(4), kRest);
    }
    EXPECT_TRUE(stores_within(kItem, 0x1000).empty());
  }
}

}  // namespace
}  // namespace item_sliding_shell_frames_test
}  // namespace korv::game::item_sliding_shell_frames_test
