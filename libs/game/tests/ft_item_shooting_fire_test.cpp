// The fire-item states on the port fixture: the entries' resets in order,
// the animation callbacks' item-state bits, and the flame stream: its start
// sequence (item spent or not), release and press tracking, the periodic
// shot's count and bookkeeping over unusual divisors, and the stop test.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include <fmt/format.h>

#include "ft_item_shooting_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::shooting_test::fire_item {
namespace {

// Checks the fire-item states by their recorded calls and by the fighter words they share. The
// entries load the shot timer (0x2340) and effect timer (0x2344), clear the attempt count
// (0x2348), release mark (0x234C), wait (0x2350) and streaming word (0x2354), and hook the stream
// in at 0x21BC. The stream works on those same words: bit 0x80 of byte 0x2210 starts it, the
// timers drive it, and attempts, release and wait together stop it. The animation callbacks use
// two other bits of that byte.
constexpr u32 kGroundEnter = 0x800CE3E0, kAirEnter = 0x800CE480;
constexpr u32 kGroundAnim = 0x800CEAF0, kAirAnim = 0x800CEBA0;
// The stream's stack pointer inside its 224-byte frame; the vector addresses expected below are
// offsets from it.
constexpr u32 kSp = kStackTop - 224;
constexpr u32 kParts = 0x806B0000, kJoint = 0x806B1000;

TEST(FireItem, EntriesResetTheStreamInOrder) {
  for (const bool air : {false, true}) {
    ShootingFixture t;
    const u32 fn = air ? kAirEnter : kGroundEnter;
    std::vector<u32> sites = {kChangeState, kAnimReset};
    if (air) sites.push_back(kClampDrift);
    t.plant(fn, sites);
    t.common(0x5A8, 6.5f);
    t.common(0x5AC, 2.75f);
    // Fills the six stream words with junk, so a word the entry fails to write cannot pass as
    // already zero.
    for (u32 off = 0x2340; off <= 0x2354; off += 4) t.set_word(off, 0x11111111);
    t.scribble();
    t.run(fn);
    EXPECT_EQ(t.order(), sites);
    const auto change = t.state_changes();
    ASSERT_EQ(change.size(), 1u);
    expect_change(change[0], air ? 153u : 152u, 0, 0.0, 1.0);
    EXPECT_EQ(t.calls_of(kAnimReset)[0].arg(3), kGObj);
    if (air) {
      // The clamp takes the fighter itself, while the animation reset takes its GObj.
      EXPECT_EQ(t.calls_of(kClampDrift)[0].arg(3), kFighter);
    }
    // The stores are compared in order. 40D00000 is 6.5 from common word 0x5A8 and 40300000 is
    // 2.75 from 0x5AC; the two hooks come last.
    EXPECT_EQ(t.fighter_stores(),
              (std::vector<std::string>{"80612210: 00000000", "80612340: 40D00000", "80612344: 40300000",
                                        "80612348: 00000000", "8061234C: 00000000", "80612350: 00000000",
                                        "80612354: 00000000", "806121BC: 800CE650", "806121DC: 800CE620"}));
  }
}

// The state change clears the callback words: the entries name the stream
// and the interrupt hook after it.
TEST(FireItem, HooksOutlastTheStateChange) {
  for (const bool air : {false, true}) {
    SCOPED_TRACE(air);
    ShootingFixture t;
    const u32 fn = air ? kAirEnter : kGroundEnter;
    std::vector<u32> sites = {kChangeState, kAnimReset};
    if (air) sites.push_back(kClampDrift);
    t.plant(fn, sites);
    t.stand_in(ft_state_test::kChangeMotionState, state_change_stand_ins::change_fighter_state);
    t.set_word(0x21BC, 0x80808080);
    t.set_word(0x21DC, 0x80808080);
    t.run(fn);
    EXPECT_EQ(t.word(0x10), air ? 153u : 152u);
    EXPECT_EQ(t.word(0x21BC), 0x800CE650u);
    EXPECT_EQ(t.word(0x21DC), 0x800CE620u);
  }
}

// Bit 0x10 calls kFireOn and bit 0x08 calls kFireIdle, in that order when both are set. Only these
// two bits are cleared, so 0xFF leaves 0xE7. With no held item the callback does nothing at all,
// not even the end test.
TEST(FireItem, AnimationCallbacksConsumeTheItemStateBitsThenTestTheEnd) {
  const struct {
    u32 held;
    u8 flags, after;
    std::vector<u32> calls;
  } cases[] = {
      {kItem, 0x00, 0x00, {kShootAnimEnd}},
      {kItem, 0x10, 0x00, {kFireOn, kShootAnimEnd}},
      {kItem, 0x08, 0x00, {kFireIdle, kShootAnimEnd}},
      {kItem, 0xFF, 0xE7, {kFireOn, kFireIdle, kShootAnimEnd}},
      {0, 0xFF, 0xFF, {}},
  };
  for (const bool air : {false, true}) {
    for (const auto& k : cases) {
      SCOPED_TRACE(fmt::format("air {} flags {:#x} item {:#x}", air, k.flags, k.held));
      ShootingFixture t;
      const u32 fn = air ? kAirAnim : kGroundAnim;
      t.plant(fn, {kFireOn, kFireIdle, kShootAnimEnd});
      t.set_word(0x1974, k.held);
      t.f.set_u8(kFighter + 0x2210, k.flags);
      t.run(fn);
      EXPECT_EQ(t.order(), k.calls);
      EXPECT_EQ(t.byte(0x2210), k.after);
      for (const auto& c : t.f.calls()) {
        // The two item calls take the item, and the end test takes the GObj.
        EXPECT_EQ(c.arg(3), c.target == kShootAnimEnd ? kGObj : kItem);
        EXPECT_EQ(c.sp, kStackTop - (air ? 32 : 24));
      }
    }
  }
}

// The stream's call sites in the order of its steps.
const std::vector<u32> kStreamSites = {
    kSpent,     kFireOffset, kHeldPoint, kEffect,     kPlaySfx,   kJointPos, kEffect,    kPlaySfx,  // first effect
    kFireOffset, kHeldPoint, kSpent,     kRumbleOff,  kFlame,                                        // first shot
    kBook1,     kBook2,                                                                              // count
    kSpent,     kJointPos,   kEffect,    kFireOffset, kHeldPoint, kEffect,   kRumble,                // start effects
    kSetRate,                                                                                        //
    kSpent,     kFireOffset, kHeldPoint, kEffect,     kPlaySfx,   kJointPos, kEffect,    kPlaySfx,  // stream effect
    kFireOffset, kHeldPoint, kSpent,     kRumbleOff,  kFlame,     kBook1,    kBook2,                 // periodic shot
    kSetRate,   kRumbleOff,                                                                          // stop
};

// Sets up a frame in which nothing fires by itself: the button is held, both timers stand at 5.0,
// the wait is past its limit of 10.0, and the stream is neither started nor running. Each test
// then changes only what it is about. The site list repeats a callee for each place that calls it.
struct Stream : ShootingFixture {
  Stream() {
    plant(kStream, kStreamSites);
    set_word(0x5E8, kParts);
    f.set_u32(kParts, kJoint);
    set_field(0x2C, -1.0f);
    f.set_u32(kCommonData + 0x5A4, 100);  // never enough attempts to stop
    // The reload values differ, 4.0 for the shot timer and 3.0 for the effect timer, so a swapped
    // reload shows.
    common(0x5A8, 4.0f);
    common(0x5AC, 3.0f);
    common(0x5B0, 10.0f);
    f.set_u32(kCommonData + 0x5B4, 7);
    set_field(0x2340, 5.0f);
    set_field(0x2344, 5.0f);
    set_field(0x2350, 20.0f);
    set_word(0x65C, 0x100);
  }
};

TEST(FireItem, StreamDoesNothingWithoutAHeldItem) {
  Stream t;
  t.set_word(0x1974, 0);
  t.set_word(0x65C, 0);
  // The start bit, the streaming word, a released button and a short wait would each cause a
  // store, so the empty log shows that the item check comes first.
  t.set_word(0x2354, 1);
  t.set_field(0x2350, 0.0f);
  t.f.set_u8(kFighter + 0x2210, 0x80);
  t.run(kStream);
  EXPECT_TRUE(t.f.calls().empty());
  EXPECT_TRUE(t.fighter_stores().empty());
}

TEST(FireItem, StreamStartSequenceWithAnItemThatStillShoots) {
  Stream t;
  t.f.set_u8(kFighter + 0x2210, 0x98);
  t.set_word(0x2348, 5);  // the sixth attempt: bookkeeping with 7
  t.scribble();
  t.run(kStream);
  // Only the start bit 0x80 is taken; 0x18 stays for the animation callbacks.
  EXPECT_EQ(t.byte(0x2210), 0x18);
  EXPECT_EQ(t.word(0x2354), 1u);
  EXPECT_EQ(t.word(0x2348), 6u);
  // The start runs in four parts: the first effect and its sound, the first shot with its count
  // and bookkeeping, the start effects with the rumble, and finally the rate. The spent check is
  // asked again before each of the first three acts.
  EXPECT_EQ(t.order(), (std::vector<u32>{kSpent, kJointPos, kEffect, kPlaySfx, kFireOffset, kHeldPoint, kSpent, kFlame,
                                         kBook1, kBook2, kSpent, kJointPos, kEffect, kFireOffset, kHeldPoint, kEffect,
                                         kRumble, kSetRate}));
  const auto joint = t.calls_of(kJointPos);
  EXPECT_EQ(joint[0].arg(3), kJoint);
  EXPECT_EQ(joint[0].arg(4), 0u);
  EXPECT_EQ(joint[0].arg(5), kSp + 0x84);
  EXPECT_EQ(joint[1].arg(5), kSp + 0xC4);
  const auto effect = t.calls_of(kEffect);
  ASSERT_EQ(effect.size(), 3u);
  const u32 ids[] = {1023, 1021, 1011};
  const u32 positions[] = {kSp + 0x84, kSp + 0xC4, kSp + 0xC4};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(effect[i].arg(3), ids[i]);
    EXPECT_EQ(effect[i].arg(4), kGObj);
    EXPECT_EQ(effect[i].arg(5), positions[i]);
    EXPECT_FALSE(effect[i].float_args());
  }
  // The effect gets the address of fighter field 0x2C, not its value, and a pointer to a zero on
  // the stack.
  EXPECT_EQ(effect[0].arg(6), kFighter + 0x2C);
  EXPECT_EQ(effect[0].arg(7), kSp + 0x90);
  EXPECT_EQ(effect[1].arg(6), kFighter + 0x2C);
  EXPECT_EQ(effect[1].arg(7), kSp + 0xB4);
  const auto sound = t.calls_of(kPlaySfx);
  ASSERT_EQ(sound.size(), 1u);
  EXPECT_EQ(sound[0].arg(3), kFighter);
  EXPECT_EQ(sound[0].arg(4), 0xEEu);
  EXPECT_EQ(sound[0].arg(5), 0x7Fu);
  EXPECT_EQ(sound[0].arg(6), 0x40u);
  const auto offset = t.calls_of(kFireOffset);
  EXPECT_EQ(offset[0].arg(3), kItem);
  EXPECT_EQ(offset[0].arg(4), kSp + 0x78);
  EXPECT_EQ(offset[1].arg(4), kSp + 0xB8);
  const auto point = t.calls_of(kHeldPoint);
  EXPECT_EQ(point[0].arg(3), kFighter);
  EXPECT_EQ(point[0].arg(4), kSp + 0x78);
  EXPECT_EQ(point[0].arg(5), kSp + 0x6C);
  EXPECT_EQ(point[1].arg(4), kSp + 0xB8);
  EXPECT_EQ(point[1].arg(5), kSp + 0xC4);
  const auto flame = t.calls_of(kFlame);
  EXPECT_EQ(flame[0].arg(3), kItem);
  EXPECT_EQ(flame[0].arg(4), kSp + 0x6C);
  // The flame gets field 0x2C by value in f1, which the fixture set to -1.0.
  EXPECT_EQ(flame[0].farg(1), -1.0);
  EXPECT_EQ(t.calls_of(kBook1)[0].arg(3), kGObj);
  EXPECT_EQ(t.calls_of(kBook2)[0].arg(3), kGObj);
  const auto rumble = t.calls_of(kRumble);
  EXPECT_EQ(rumble[0].arg(3), kFighter);
  EXPECT_EQ(rumble[0].arg(4), 1u);
  EXPECT_EQ(rumble[0].arg(5), 0u);
  const auto rate = t.calls_of(kSetRate);
  EXPECT_EQ(rate[0].arg(3), kGObj);
  // Starting sets the rate to 0.0; the stop sets it back to 1.0.
  EXPECT_EQ(rate[0].farg(1), 0.0);
  // The timers still run down on the starting frame.
  EXPECT_EQ(t.field(0x2344), 4.0f);
  EXPECT_EQ(t.field(0x2340), 4.0f);
  // The zeros handed by address.
  EXPECT_EQ(rt::read32(t.f.cpu(), kSp + 0x90), 0u);
  EXPECT_EQ(rt::read32(t.f.cpu(), kSp + 0xB4), 0u);
}

TEST(FireItem, StreamStartSequenceWithASpentItem) {
  // Any nonzero answer is a spent item.
  for (const u32 spent : {2u, 0x80000000u}) {
    SCOPED_TRACE(spent);
    Stream u;
    u.answer(kSpent, spent);
    u.f.set_u8(kFighter + 0x2210, 0x80);
    u.run(kStream);
    // A spent item takes the other effect branch, makes no flame but turns the rumble off, and
    // skips the start effects. The rate is still set.
    EXPECT_EQ(u.order(), (std::vector<u32>{kSpent, kFireOffset, kHeldPoint, kEffect, kPlaySfx, kFireOffset, kHeldPoint,
                                           kSpent, kRumbleOff, kSpent, kSetRate}));
    // The attempt counts even though no flame came out. With a period of 7 a count of 1 would not
    // reach the bookkeeping in any case.
    EXPECT_EQ(u.word(0x2348), 1u);
  }
  Stream t;
  t.answer(kSpent, 1);
  t.f.set_u8(kFighter + 0x2210, 0x80);
  t.run(kStream);
  EXPECT_EQ(t.order(), (std::vector<u32>{kSpent, kFireOffset, kHeldPoint, kEffect, kPlaySfx, kFireOffset, kHeldPoint,
                                         kSpent, kRumbleOff, kSpent, kSetRate}));
  const auto effect = t.calls_of(kEffect);
  ASSERT_EQ(effect.size(), 1u);
  // The spent branch has its own effect and sound numbers, 1029 and 0xEF in place of 1023 and
  // 0xEE.
  EXPECT_EQ(effect[0].arg(3), 1029u);
  EXPECT_EQ(effect[0].arg(4), kGObj);
  EXPECT_EQ(effect[0].arg(5), kSp + 0x94);
  EXPECT_EQ(t.calls_of(kFireOffset)[0].arg(4), kSp + 0xA0);
  EXPECT_EQ(t.calls_of(kHeldPoint)[0].arg(4), kSp + 0xA0);
  EXPECT_EQ(t.calls_of(kHeldPoint)[0].arg(5), kSp + 0x94);
  EXPECT_EQ(t.calls_of(kPlaySfx)[0].arg(4), 0xEFu);
  EXPECT_EQ(t.calls_of(kRumbleOff)[0].arg(3), kFighter);
  EXPECT_EQ(t.calls_of(kRumbleOff)[0].arg(4), 1u);
  EXPECT_EQ(t.word(0x2348), 1u);
}

TEST(FireItem, PeriodicShotCountsAndBooksByTheGuestsDivide) {
  // Bookkeeping runs when the new count, less quotient times period, equals period - 1 in 32-bit
  // arithmetic. Period 3 and count 5 leave 2, which matches; count 4 leaves 1. With period 0 the
  // product is zero whatever the quotient, so the count itself must be -1. With the lowest period,
  // period - 1 wraps to 0x7FFFFFFF, which only the highest count leaves.
  const struct {
    const char* what;
    u32 before, period;
    bool books;
  } cases[] = {
      {"period 1: every attempt", 0, 1, true},
      {"period 3, fifth attempt", 4, 3, true},
      {"period 3, fourth attempt", 3, 3, false},
      {"period 0, count 2", 1, 0, false},
      {"period 0, count -1", 0xFFFFFFFE, 0, true},
      {"period -1, count wraps to the lowest", 0x7FFFFFFF, 0xFFFFFFFF, false},
      {"period -1", 4, 0xFFFFFFFF, false},
      {"period -3, negative count", 0xFFFFFFFA, 0xFFFFFFFD, false},
      {"period 3, negative count", 0xFFFFFFFA, 3, false},
      {"lowest period", 5, 0x80000000, false},
      {"lowest period, highest count", 0x7FFFFFFE, 0x80000000, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Stream t;
    t.set_word(0x2354, 1);
    // One frame takes this timer to 0, so the shot fires, while the effect timer only goes from
    // 5.0 to 4.0 and adds no calls.
    t.set_field(0x2340, 1.0f);
    t.set_word(0x2348, k.before);
    t.f.set_u32(kCommonData + 0x5B4, k.period);
    t.run(kStream);
    // Unsigned, so that 0x7FFFFFFF becomes 0x80000000 without signed overflow in the test.
    EXPECT_EQ(t.word(0x2348), k.before + 1);
    EXPECT_EQ(t.calls_of(kBook1).size(), k.books ? 1u : 0u);
    EXPECT_EQ(t.calls_of(kBook2).size(), k.books ? 1u : 0u);
    EXPECT_EQ(t.calls_of(kFlame).size(), 1u);
    // The periodic shot uses its own stack vectors, at 0x24 and 0x30, not the first shot's at 0x6C
    // and 0x78.
    EXPECT_EQ(t.calls_of(kFlame)[0].arg(4), kSp + 0x24);
    EXPECT_EQ(t.calls_of(kFireOffset)[0].arg(4), kSp + 0x30);
    EXPECT_EQ(t.field(0x2340), 4.0f);  // reloaded
  }
}

TEST(FireItem, StreamTimersActAtZeroOrBelowAndNeverOnNaN) {
  // Each timer first loses 1.0 and then acts if it is at or below zero. So 0.5 acts at -0.5, 1.5
  // waits at 0.5, and 1.0000001 stays just above zero. NaN fails the comparison and never acts.
  const struct {
    f32 effect, shot;
    bool effect_acts, shot_acts;
  } cases[] = {
      {1.0f, 1.0f, true, true},   {0.5f, 1.5f, true, false}, {-3.0f, 0.0f, true, true},
      {kNaN, kNaN, false, false}, {1.0000001f, 2.0f, false, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(fmt::format("{} {}", k.effect, k.shot));
    Stream t;
    t.set_word(0x2354, 1);
    t.set_field(0x2344, k.effect);
    t.set_field(0x2340, k.shot);
    t.run(kStream);
    EXPECT_EQ(t.calls_of(kEffect).size(), k.effect_acts ? 1u : 0u);
    EXPECT_EQ(t.calls_of(kFlame).size(), k.shot_acts ? 1u : 0u);
    if (k.effect_acts) {
      EXPECT_EQ(t.calls_of(kEffect)[0].arg(3), 1023u);
      EXPECT_EQ(t.calls_of(kEffect)[0].arg(5), kSp + 0x3C);
      EXPECT_EQ(t.calls_of(kEffect)[0].arg(7), kSp + 0x48);
      // An overdue timer is reloaded, not topped up: -3.0 also ends at 3.0.
      EXPECT_EQ(t.field(0x2344), 3.0f);
    }
  }
  Stream off;  // not streaming: no timer moves
  // The value 2 shows that the stream compares with 1 and does not accept any nonzero word.
  off.set_word(0x2354, 2);
  off.run(kStream);
  EXPECT_EQ(off.field(0x2344), 5.0f);
  EXPECT_EQ(off.field(0x2340), 5.0f);
  EXPECT_TRUE(off.f.calls().empty());
}

TEST(FireItem, ReleaseAndPressTracking) {
  // Below the limit of 10.0 the wait first gains 1.0, and only then can a new press clear it if it
  // is still below. So 3.0 goes to 4.0 and back to 0, but 9.0 reaches 10.0 and the press no longer
  // counts. At the limit it stays put. 0xFFFFFEFF has every bit but 0x100, so other buttons do not
  // count as holding.
  const struct {
    const char* what;
    u32 held, pressed;
    f32 since;
    u32 released_after;
    f32 since_after;
  } cases[] = {
      {"held", 0x100, 0, 3.0f, 0, 4.0f},
      {"released", 0xFFFFFEFF, 0, 3.0f, 1, 4.0f},
      {"new press restarts the wait", 0x100, 0x100, 3.0f, 0, 0.0f},
      {"press reaching the limit", 0x100, 0x100, 9.0f, 0, 10.0f},
      {"at the limit", 0x100, 0x100, 10.0f, 0, 10.0f},
      {"NaN wait", 0, 0x100, kNaN, 1, kNaN},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Stream t;
    t.set_word(0x65C, k.held);
    t.set_word(0x668, k.pressed);
    t.set_field(0x2350, k.since);
    t.run(kStream);
    EXPECT_EQ(t.word(0x234C), k.released_after);
    // Compared as bits, because NaN would never equal itself as a float.
    EXPECT_EQ(bits(t.field(0x2350)), bits(k.since_after));
  }
}

TEST(FireItem, StreamStopsOnceAttemptsReleaseAndWaitAllHold) {
  // Attempts are compared as signed numbers: 0xFFFFFFFF is -1 and falls short of 1, while 0 is
  // enough for the lowest value. The wait is tested after this frame's step, so 9.0 stops at 10.0
  // but 8.5 only reaches 9.5.
  const struct {
    const char* what;
    u32 attempts, needed, released;
    f32 since;
    bool stops;
  } cases[] = {
      {"all hold", 5, 5, 1, 10.0f, true},
      {"wait reached this frame", 5, 5, 1, 9.0f, true},
      {"too few attempts", 4, 5, 1, 10.0f, false},
      {"never released", 9, 5, 0, 10.0f, false},
      {"wait running", 9, 5, 1, 8.5f, false},
      {"NaN wait", 9, 5, 1, kNaN, false},
      {"signed attempts", 0xFFFFFFFF, 1, 1, 10.0f, false},
      {"negative needed", 0, 0x80000000, 7, 10.0f, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Stream t;
    // The button must be held in the case without a release, or the stream would set the release
    // mark itself before the stop test.
    t.set_word(0x65C, k.released ? 0 : 0x100);
    t.set_word(0x234C, k.released);
    t.set_word(0x2354, 1);
    t.set_word(0x2348, k.attempts);
    t.f.set_u32(kCommonData + 0x5A4, k.needed);
    t.set_field(0x2350, k.since);
    t.run(kStream);
    if (!k.stops) {
      EXPECT_TRUE(t.calls_of(kSetRate).empty());
      EXPECT_EQ(t.word(0x2354), 1u);
      continue;
    }
    // Clearing the streaming word is what keeps the timers still on later frames.
    EXPECT_EQ(t.word(0x2354), 0u);
    // Both timers are still above zero here, so the stop's own two calls are the only ones.
    EXPECT_EQ(t.order(), (std::vector<u32>{kSetRate, kRumbleOff}));
    EXPECT_EQ(t.calls_of(kSetRate)[0].arg(3), kGObj);
    EXPECT_EQ(t.calls_of(kSetRate)[0].farg(1), 1.0);
    EXPECT_EQ(t.calls_of(kRumbleOff)[0].arg(3), kFighter);
    EXPECT_EQ(t.calls_of(kRumbleOff)[0].arg(4), 1u);
  }
}

}  // namespace
}  // namespace korv::game::shooting_test::fire_item
