// The copying kind's needle throw as its own compilation of the move: the
// order of the entries' stores with the copier's hooks (the knock-out hook
// first), the arguments of every callee, the throw schedule over the frame
// counter taken unsigned, the thrower's draw of the random height between its
// two stores, fused products that a split multiply and add would round apart,
// a drop routine that never looks at the clean-up words, and collisions that
// leave those words alone.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_needle_throw_test {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;

// Entry points of the routines under test. Ground and air versions are separate addresses, so the
// tests below pair them up and run the same expectations over both.
constexpr u32 kHeldGone = 0x80105FF0, kCount = 0x80106020, kDrop = 0x8010603C;
constexpr u32 kEnter = 0x8010612C, kAirEnter = 0x801061E4;
constexpr u32 kStartAnim = 0x8010629C, kLoopAnim = 0x80106334, kCancelAnim = 0x801063E0, kEndAnim = 0x80106428;
constexpr u32 kAirStartAnim = 0x801064AC, kAirLoopAnim = 0x80106544, kAirCancelAnim = 0x801065F0;
constexpr u32 kAirEndAnim = 0x80106670, kLoopIasa = 0x80106730, kAirLoopIasa = 0x80106818;
constexpr u32 kStartColl = 0x801069FC, kLoopColl = 0x80106A84, kCancelColl = 0x80106B0C, kEndColl = 0x80106B84;
constexpr u32 kAirStartColl = 0x80106C10, kAirLoopColl = 0x80106C98, kAirCancelColl = 0x80106D20;
constexpr u32 kAirEndColl = 0x80106D5C, kThrower = 0x80106DB0;

// Callees. In plant they are listed once per call site in code order, not once per call made, so a
// routine that calls the same callee from two branches names it twice and site() can tell the two
// apart by index.
constexpr u32 kEffect = 0x8005FDDC, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238;
constexpr u32 kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kAirStep = 0x80081D0C, kGroundStep = 0x80082708;
constexpr u32 kSound = 0x80088148, kIdle = 0x8008A2BC, kSpecialFall = 0x80096900, kColour = 0x800BFFD0;
constexpr u32 kFall = 0x800CC730, kLanding = 0x800D5BF8;
constexpr u32 kSpawnNeedle = 0x802AFD8C, kLaunchNeedle = 0x802AFEA8, kSpawnHeld = 0x802B19AC;
constexpr u32 kRandom = 0x80380580, kHeights = 0x803CC598;
constexpr u32 kKoHook = 0x800EE74C, kInterruptHook = 0x800EE7B8;
// The kind's own move's clean-up routine: a copy that checked for it would
// show.
constexpr u32 kOwnCleanUp = 0x80110198;

constexpr u32 kCountWord = 0x22E0, kHeldWord = 0x22E4;
// Three words that drive the throw: the end animation counts in the first and raises the second on
// scheduled frames, the thrower consumes the second, and the loop runs the third while charging.
constexpr u32 kThrowFrame = 0x2340, kFireRequest = 0x2344, kChargeTimer = 0x2348;
constexpr u32 kNeedle = 0x80670000, kHeldNeedle = 0x80990000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// One plus one part in 4096: its square rounds to one plus 2^-11 when the
// product is rounded before the add, and keeps its 2^-24 when it is fused.
const f32 kOdd = 1.0f + std::ldexp(1.0f, -12);

// Builds the text of one logged word store. Whole lists of these are compared with
// fighter_stores(), so a test checks the order and the absence of extra stores as well as the
// values.
std::string store(u32 offset, u32 value) { return fmt::format("{:08X}: {:08X}", kFighter + offset, value); }
// Two digits for a byte store, so a word store to the same address would not match.
std::string store_byte(u32 offset, u8 value) { return fmt::format("{:08X}: {:02X}", kFighter + offset, value); }
// The product of two singles needs at most 48 bits and so is exact in a double. Nothing is lost
// before the add, and the result is narrowed to single at the end.
f32 fused(f32 a, f32 c, f32 b) { return f32(std::fma(f64(a), f64(c), f64(b))); }

// The height at -1 is chosen to cancel the leading one of a product near one, which leaves its low
// bits in the result where a split multiply and add would differ. Scale and both lift attributes
// are kOdd for the same reason. Height entry i is 0.125 * (i + 1), so even entry 0 is not zero and
// a skipped height would show.
struct NeedleThrowStates : puvel_special_test::PuvelSpecialFixture {
  NeedleThrowStates() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialvimmel") {
    set_field(0x2C, -1.0f);
    set_field(0x38, kOdd);
    set_field(0xB0, 10.5f);
    set_field(0xB4, -1.0f);
    set_field(0xB8, 30.0f);
    attr(0x290, 3.0f);
    attr(0x294, kOdd);
    attr(0x298, 5.0f);
    attr(0x29C, kOdd);
    attr(0x2A0, 0.0f);
    for (u32 i = 0; i < 9; ++i) f.set_f32(kHeights + 4 * i, 0.125f * f32(i + 1));
  }
  void set_word(u32 offset, u32 v) { f.set_u32(kFighter + offset, v); }
  // Fills both clean-up words with the other move's routine. Tests then expect them either
  // untouched or without influence on the result.
  void set_hooks_of_the_own_move() {
    set_word(0x21DC, kOwnCleanUp);
    set_word(0x21E4, kOwnCleanUp);
  }
};

// The copier's hooks, the knock-out one first.
const std::vector<std::string> kHookStores = {store(0x21E4, kKoHook), store(0x21DC, kInterruptHook)};

// The count comes back as the whole word, with its top bit, so it is neither narrowed nor clamped.
// The log has to stay empty: the queries make no stores, with a null object or without one.
TEST_F(NeedleThrowStates, QueriesReadTheCopiedWordsAndNothingThroughANullObject) {
  NeedleThrowStates t;
  t.set_word(kHeldWord, kHeldNeedle);
  t.set_word(kCountWord, 0x80000005);
  t.set_word(0x222C, 3);  // the kind's own count must not be read
  t.run(kCount);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0x80000005u);
  t.run(kHeldGone);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
  t.set_word(kHeldWord, 0);
  t.set_word(0x2230, kHeldNeedle);  // the kind's own held needle neither
  t.run(kHeldGone);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 1u);
  EXPECT_TRUE(t.log.empty());
  t.run(kCount, 0);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
  t.run(kHeldGone, 0);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 1u);
  EXPECT_TRUE(t.log.empty());
}

// The count is raised only when it is exactly zero. Both 4 and 0x80000000 are kept, so a test for
// "zero or less" would fail on the last one.
TEST_F(NeedleThrowStates, EntriesStoreInTheirOrderAndRaiseOnlyAnEmptyCount) {
  for (const auto& [entry, state] : {std::pair{kEnter, 467u}, std::pair{kAirEnter, 471u}}) {
    for (const u32 count : {0u, 4u, 0x80000000u}) {
      SCOPED_TRACE(fmt::format("{:08X} count {:08X}", entry, count));
      NeedleThrowStates t;
      t.plant(entry, {kChangeMotionState, kFirstFrame});
      // 0xC1 has to become 0x41: the top bit goes, while bits 0x40 and 0x01 survive.
      t.f.set_u8(kFighter + 0x2210, 0xC1);
      t.set_word(kCountWord, count);
      // Each word starts with a different non-zero value, so that clearing it is a real change.
      for (u32 off = 0x2200; off <= 0x220C; off += 4) t.set_word(off, 0x80 + off);
      t.set_word(kThrowFrame, 9);
      t.set_word(kFireRequest, 9);
      t.set_word(kChargeTimer, 9);
      t.run(entry);
      ASSERT_EQ(t.state_changes().size(), 1u);
      const auto cms = t.state_changes()[0];
      EXPECT_EQ(cms.gobj, kGObj);
      EXPECT_EQ(cms.state, state);
      EXPECT_EQ(cms.flags, 0u);
      EXPECT_EQ(cms.partner, 0u);
      EXPECT_EQ(cms.frame, 0.0);
      EXPECT_EQ(cms.rate, 1.0);
      EXPECT_EQ(cms.blend, 0.0);
      // The four words are cleared from the highest address down, after the flag byte and before
      // the throw frame.
      std::vector<std::string> expected = {store_byte(0x2210, 0x41), store(0x220C, 0), store(0x2208, 0),
                                           store(0x2204, 0),         store(0x2200, 0), store(kThrowFrame, 0)};
      // The store to the count sits between the throw frame and the fire request, and is left out
      // altogether when the count is not zero.
      if (count == 0) expected.push_back(store(kCountWord, 1));
      expected.push_back(store(kFireRequest, 0));
      expected.push_back(store(kChargeTimer, 0));
      expected.insert(expected.end(), kHookStores.begin(), kHookStores.end());
      EXPECT_EQ(t.fighter_stores(), expected);
      EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
      EXPECT_EQ(t.f.calls_to(kFirstFrame)[0].arg(3), kGObj);
    }
  }
}

// The held needle is spawned once the animation is over, its pointer stored, and only then are the
// hooks written. While frames remain, nothing happens beyond the question itself.
TEST_F(NeedleThrowStates, StartHandsTheHeldNeedleItsJointKindAndFacing) {
  for (const auto& [anim, loop] : {std::pair{kStartAnim, 468u}, std::pair{kAirStartAnim, 472u}}) {
    NeedleThrowStates waiting;
    waiting.plant(anim, {kFramesLeft, kSpawnHeld, kChangeMotionState});
    waiting.answer(kFramesLeft, 0x100);  // any non-zero word
    waiting.run(anim);
    EXPECT_EQ(waiting.order(), (std::vector<u32>{kFramesLeft}));
    EXPECT_TRUE(waiting.fighter_stores().empty());

    // A failed spawn does not stop the move. The null pointer replaces the old 0x1234 in the held
    // word, and the state still changes to the loop.
    for (const u32 item : {kHeldNeedle, 0u}) {
      NeedleThrowStates t;
      t.plant(anim, {kFramesLeft, kSpawnHeld, kChangeMotionState});
      t.answer(kSpawnHeld, item);
      t.set_word(kHeldWord, 0x1234);
      t.run(anim);
      const auto held = t.f.calls_to(kSpawnHeld)[0];
      EXPECT_EQ(held.arg(3), kGObj);
      // The address of the position inside the fighter is passed here, not a copy on the stack as
      // the thrower does for its needles.
      EXPECT_EQ(held.arg(4), kFighter + 0xB0);
      EXPECT_EQ(held.arg(5), 39u);
      EXPECT_EQ(held.arg(6), 153u);
      EXPECT_EQ(held.farg(1), -1.0);
      ASSERT_EQ(t.state_changes().size(), 1u);
      EXPECT_EQ(t.state_changes()[0].state, loop);
      EXPECT_EQ(t.state_changes()[0].flags, 0u);
      EXPECT_EQ(t.state_changes()[0].rate, 1.0);
      std::vector<std::string> expected = {store(kHeldWord, item)};
      expected.insert(expected.end(), kHookStores.begin(), kHookStores.end());
      EXPECT_EQ(t.fighter_stores(), expected);
    }
  }
}

// The rows together fix the order of steps. The sound depends on the timer before the round is
// looked at; frame zero then raises the count and resets the timer; a count that has gone above
// six is put back to six, with the timer at 100 and the colour call made.
TEST_F(NeedleThrowStates, LoopCountsRoundsOfTheAnimationUpToSix) {
  struct Case {
    // Values before the run; the pair with _after holds what the fighter must contain when it
    // returns.
    u32 count, timer;
    f32 frame;
    u32 count_after, timer_after;
    bool sound, colour;
  };
  // The last row shows that the limit is tested on the raised count: 0x7FFFFFFF would be full if
  // compared before the add, but one more makes it negative and it passes as below seven. In the
  // row with 6 and 100, no sound plays because the timer is not zero.
  const Case cases[] = {
      {1, 0, 3.0f, 1, 1, true, false},                     // mid-round: the tick, no needle
      {1, 5, 3.0f, 1, 6, false, false},                    // no tick once the timer runs
      {5, 7, 0.0f, 6, 0, false, false},                    // the sixth needle
      {5, 0, -0.0f, 6, 0, true, false},                    // minus zero is the first frame
      {6, 100, 0.0f, 6, 100, false, true},                 // full: the colour again
      {0x80000000, 2, 0.0f, 0x80000001, 0, false, false},  // signed: far below seven
      {0x7FFFFFFF, 2, 0.0f, 0x80000000, 0, false, false},  // one more is negative
  };
  for (const u32 anim : {kLoopAnim, kAirLoopAnim}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:08X} count {:08X} timer {} frame {}", anim, c.count, c.timer, c.frame));
      NeedleThrowStates t;
      t.plant(anim, {kSound, kColour});
      t.set_word(kCountWord, c.count);
      t.set_word(kChargeTimer, c.timer);
      // The current animation frame; a new round begins when it equals zero, so minus zero counts
      // too.
      t.set_field(0x894, c.frame);
      t.run(anim);
      EXPECT_EQ(t.word(kCountWord), c.count_after);
      EXPECT_EQ(t.word(kChargeTimer), c.timer_after);
      ASSERT_EQ(t.f.calls_to(kSound).size(), c.sound ? 1u : 0u);
      if (c.sound) {
        const auto s = t.f.calls_to(kSound)[0];
        EXPECT_EQ(std::vector<u32>({s.arg(3), s.arg(4), s.arg(5), s.arg(6)}),
                  (std::vector<u32>{kFighter, 270134, 127, 64}));
      }
      ASSERT_EQ(t.f.calls_to(kColour).size(), c.colour ? 1u : 0u);
      if (c.colour) {
        const auto col = t.f.calls_to(kColour)[0];
        EXPECT_EQ(std::vector<u32>({col.arg(3), col.arg(4), col.arg(5)}), (std::vector<u32>{kFighter, 87, 0}));
      }
    }
  }
}

// Both buttons are tested as single bits: 0x200 in the held word and the top bit in the pressed
// word. The rows with the other bits set catch a test of the whole word.
TEST_F(NeedleThrowStates, LoopReleaseWinsOverTheShieldAndInstallsTheThrower) {
  struct Case {
    u32 held, pressed;
    // Also serves as the index of the call site below, since the release's change of state comes
    // before the cancel's in the code.
    int change;  // -1 none, 0 end, 1 cancel
  };
  const Case cases[] = {
      {0, 0x80000000, 0},       // B let go: the release, shield or not
      {0xFFFFFDFF, 0, 0},       // every other button held
      {0x200, 0x80000000, 1},   // B held, shield pressed
      {0x200, 0x7FFFFFFF, -1},  // every other button pressed
  };
  for (const auto& [iasa, end, cancel] : {std::tuple{kLoopIasa, 470u, 469u}, std::tuple{kAirLoopIasa, 474u, 473u}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:08X} held {:08X} pressed {:08X}", iasa, c.held, c.pressed));
      NeedleThrowStates t;
      t.plant(iasa, {kChangeMotionState, kChangeMotionState});
      u32 frame_at_change = 0xDEAD;
      // Reads the throw frame at the moment of the state change. On release it must already be
      // zero by then, not merely by the time the routine returns.
      t.stand_in(kChangeMotionState, [&](rt::Cpu& cpu) { frame_at_change = rt::read32(cpu, kFighter + kThrowFrame); });
      t.set_word(0x65C, c.held);
      t.set_word(0x668, c.pressed);
      t.set_word(kThrowFrame, 0x55);
      t.run(iasa);
      // With the button held and no shield, the routine must return without a call or a store.
      if (c.change < 0) {
        EXPECT_TRUE(t.order().empty());
        EXPECT_TRUE(t.fighter_stores().empty());
        continue;
      }
      ASSERT_EQ(t.state_changes().size(), 1u);
      const auto cms = t.state_changes()[0];
      EXPECT_EQ(cms.state, c.change == 0 ? end : cancel);
      EXPECT_EQ(cms.lr, t.site(iasa, c.change));
      EXPECT_EQ(cms.flags, 0u);
      EXPECT_EQ(cms.frame, 0.0);
      EXPECT_EQ(cms.rate, 1.0);
      std::vector<std::string> expected;
      // A cancel leaves the throw frame at 0x55 and does not install the thrower; its only stores
      // are the two hooks.
      if (c.change == 0) expected.push_back(store(kThrowFrame, 0));
      expected.insert(expected.end(), kHookStores.begin(), kHookStores.end());
      // The thrower is stored last, after the change of state and the hooks.
      if (c.change == 0) expected.push_back(store(0x21BC, kThrower));
      EXPECT_EQ(t.fighter_stores(), expected);
      EXPECT_EQ(frame_at_change, c.change == 0 ? 0u : 0x55u);
    }
  }
}

// Throws fall on frames 2, 5, 8, 11, 14 and 17, six in number, which matches the largest count the
// loop can charge from one needle up.
TEST_F(NeedleThrowStates, EndAnimationSchedulesThrowsOnEveryThirdFrameFromTwo) {
  for (const u32 anim : {kEndAnim, kAirEndAnim}) {
    // 20 fits the rhythm of three but is past the limit of 17. The two large values are past it as
    // well when taken as unsigned, and the last one wraps round to 0 when the counter is stepped.
    for (const u32 c : {0u, 1u, 2u, 3u, 5u, 8u, 11u, 14u, 16u, 17u, 18u, 20u, 0x80000002u, 0xFFFFFFFFu}) {
      SCOPED_TRACE(fmt::format("{:08X} frame {:08X}", anim, c));
      NeedleThrowStates t;
      t.plant(anim, {kFramesLeft});
      // Frames are left, so the animation does not end and the stores seen belong to the schedule
      // alone.
      t.answer(kFramesLeft, 1);
      t.set_word(kThrowFrame, c);
      t.set_word(kHeldWord, kHeldNeedle);
      t.set_word(kFireRequest, 0);
      t.run(anim);
      const bool fires = c <= 17 && c % 3 == 2;
      std::vector<std::string> expected;
      // The request is raised before the held needle is cleared, and the counter is stepped last.
      // The counter moves on every run, whether or not a throw is due.
      if (fires) expected = {store(kFireRequest, 1), store(kHeldWord, 0)};
      expected.push_back(store(kThrowFrame, c + 1));
      EXPECT_EQ(t.fighter_stores(), expected);
    }
  }
}

// The landing-lag attribute matters in the air only. Both zeros choose the plain fall, and NaN,
// being unequal to zero, goes to the special fall like 12.5 does.
TEST_F(NeedleThrowStates, CancelAndEndAnimationsEndOnTheGroundOrInTheFallStep) {
  struct Case {
    u32 anim;
    bool air;
  };
  for (const Case& c :
       {Case{kCancelAnim, false}, Case{kEndAnim, false}, Case{kAirCancelAnim, true}, Case{kAirEndAnim, true}}) {
    for (const f32 value : {0.0f, -0.0f, 12.5f, kNaN}) {
      SCOPED_TRACE(fmt::format("{:08X} value {}", c.anim, value));
      NeedleThrowStates t;
      t.plant(c.anim, {kFramesLeft, kIdle, kFall, kSpecialFall});
      t.attr(0x2A0, value);
      t.set_word(kHeldWord, kHeldNeedle);
      // Frame 7 is not on the schedule, so the end animations have no reason to clear the held
      // needle here. That separates them from the cancel animations, which clear it when they
      // finish.
      t.set_word(kThrowFrame, 7);
      t.run(c.anim);
      EXPECT_EQ(t.word(kHeldWord), c.anim == kCancelAnim || c.anim == kAirCancelAnim ? 0u : kHeldNeedle);
      // The comparison is a float one on purpose: -0.0 equals zero and NaN does not, just as the
      // routine is expected to decide.
      const u32 last = !c.air ? kIdle : (value == 0.0f ? kFall : kSpecialFall);
      EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, last}));
      const auto end = t.f.calls_to(last)[0];
      EXPECT_EQ(end.arg(3), kGObj);
      if (last == kSpecialFall) {
        EXPECT_EQ(std::vector<u32>({end.arg(4), end.arg(5), end.arg(6)}), (std::vector<u32>{1, 0, 1}));
        EXPECT_EQ(end.farg(1), 1.0);
        // Compared as bits, because a NaN is not equal to itself and would fail an ordinary
        // comparison.
        EXPECT_EQ(std::bit_cast<u64>(end.farg(2)), std::bit_cast<u64>(f64(value)));
      }
    }
  }
}

// The steps are watched from inside the draw: x is already final, while y and z still hold the
// fighter's own position. After the draw y is written and z is set to zero, as the spawn sees
// them.
TEST_F(NeedleThrowStates, ThrowerDrawsTheHeightBetweenItsTwoStoresAndFusesItsProducts) {
  // The second value has only its top bit set, so the airborne word has to be tested for non-zero
  // and not for one or for a positive number.
  for (const u32 airborne : {0u, 0x80000000u}) {
    // The first and last of the nine table entries, matching the bound of 9 that is passed to the
    // draw.
    for (const u32 drawn : {0u, 8u}) {
      for (const u32 item : {kNeedle, 0u}) {
        SCOPED_TRACE(fmt::format("air {:08X} drawn {} item {:08X}", airborne, drawn, item));
        NeedleThrowStates t;
        // One draw in the air branch, then one in the ground branch.
        t.plant(kThrower, {kRandom, kRandom, kSpawnNeedle, kLaunchNeedle, kEffect, kSound});
        f32 x_at_draw = 0, y_at_draw = 0, z_at_draw = 0;
        t.stand_in(kRandom, [&](rt::Cpu& cpu) {
          // The position block sits 0x14 above the stack pointer in the thrower's frame; the same
          // offset is confirmed at the spawn below.
          const u32 p = cpu.regs.gpr[1] + 0x14;
          x_at_draw = std::bit_cast<f32>(rt::read32(cpu, p));
          y_at_draw = std::bit_cast<f32>(rt::read32(cpu, p + 4));
          z_at_draw = std::bit_cast<f32>(rt::read32(cpu, p + 8));
          cpu.regs.gpr[3] = drawn;
        });
        t.answer(kSpawnNeedle, item);
        t.set_word(0xE0, airborne);
        t.set_word(kCountWord, 3);
        t.set_word(kFireRequest, 1);
        t.run(kThrower);
        ASSERT_EQ(t.f.calls_to(kRandom).size(), 1u);
        EXPECT_EQ(t.f.calls_to(kRandom)[0].arg(3), 9u);
        // Both branches call the same random routine, so only the return address shows which one
        // was taken.
        EXPECT_EQ(t.f.calls_to(kRandom)[0].lr, t.site(kThrower, airborne ? 0 : 1));
        const f32 height = 0.125f * f32(drawn + 1);
        // In the air this is 10.5 - 5 * kOdd, about 5.49878, and on the ground 10.5 - 3 * kOdd,
        // about 7.49927.
        const f32 x = fused(kOdd, f32((airborne ? 5.0f : 3.0f) * -1.0f), 10.5f);
        // The air doubles the height in one fused step, while the ground has a plain sum. For a
        // draw of 0 the height is 0.125, so the lifts are 0.25 + kOdd and 0.125 + kOdd.
        const f32 lift = airborne ? fused(2.0f, height, kOdd) : f32(kOdd + height);
        const f32 y = fused(kOdd, lift, -1.0f);
        EXPECT_EQ(x_at_draw, x);
        // Still the unchanged y of the fighter, which shows that the new y is stored after the
        // draw returns.
        EXPECT_EQ(y_at_draw, -1.0f);
        EXPECT_EQ(z_at_draw, 30.0f);
        const auto spawn = t.f.calls_to(kSpawnNeedle)[0];
        const u32 p = spawn.arg(4);
        EXPECT_EQ(p, spawn.sp + 0x14);
        EXPECT_EQ(spawn.arg(3), kGObj);
        EXPECT_EQ(spawn.arg(5), 152u);
        EXPECT_EQ(spawn.farg(1), -1.0);
        EXPECT_EQ(t.single(p), x);
        EXPECT_EQ(t.single(p + 4), y);
        EXPECT_EQ(t.single(p + 8), 0.0f);
        const auto launches = t.f.calls_to(kLaunchNeedle);
        // A null item skips the launch and nothing else: the effect, the sound, the spent needle
        // and the cleared request are expected either way.
        ASSERT_EQ(launches.size(), item ? 1u : 0u);
        if (item) {
          EXPECT_EQ(std::vector<u32>({launches[0].arg(3), launches[0].arg(4), launches[0].arg(5)}),
                    (std::vector<u32>{kNeedle, kGObj, 0}));
        }
        const auto effect = t.f.calls_to(kEffect)[0];
        EXPECT_EQ(std::vector<u32>({effect.arg(3), effect.arg(4), effect.arg(5)}), (std::vector<u32>{1283, kGObj, p}));
        const auto sound = t.f.calls_to(kSound)[0];
        EXPECT_EQ(std::vector<u32>({sound.arg(3), sound.arg(4), sound.arg(5), sound.arg(6)}),
                  (std::vector<u32>{kFighter, 270140, 127, 64}));
        EXPECT_EQ(t.word(kCountWord), 2u);
        EXPECT_EQ(t.word(kFireRequest), 0u);
      }
    }
  }
}

// A request is used up even when no needle can be thrown, so it does not wait for a later charge.
// Counts with the top bit set are negative and throw nothing.
TEST_F(NeedleThrowStates, ThrowerWithoutRequestOrNeedlesOnlyConsumesTheRequest) {
  for (const auto& [request, count] :
       {std::pair{0u, 3u}, std::pair{1u, 0u}, std::pair{0x80000000u, 0x80000000u}, std::pair{1u, 0xFFFFFFFFu}}) {
    SCOPED_TRACE(fmt::format("request {:08X} count {:08X}", request, count));
    NeedleThrowStates t;
    t.plant(kThrower, {kRandom, kRandom, kSpawnNeedle, kLaunchNeedle, kEffect, kSound});
    t.set_word(kFireRequest, request);
    t.set_word(kCountWord, count);
    t.run(kThrower);
    EXPECT_TRUE(t.order().empty());
    // Any non-zero request word is cleared with one store; a word that is already zero is not
    // written again.
    EXPECT_EQ(t.fighter_stores(),
              request ? std::vector<std::string>{store(kFireRequest, 0)} : std::vector<std::string>{});
  }
}

// The needles fall from the fighter's own x with no forward offset, raised by the lift of the
// ground or the air. Whether to drop is decided by the held word, not by what the clean-up words
// contain.
TEST_F(NeedleThrowStates, DropLetsEveryNeedleFallAtTheFightersXWithoutLookingAtTheCleanUpWords) {
  for (const u32 airborne : {0u, 1u}) {
    for (const u32 item : {kNeedle, 0u}) {
      SCOPED_TRACE(fmt::format("air {} item {:08X}", airborne, item));
      NeedleThrowStates t;
      t.plant(kDrop, {kSpawnNeedle, kLaunchNeedle});
      // The count seen by each spawn, 3, 2, 1, shows that it is lowered in memory within the loop
      // and not just once after it.
      std::vector<u32> counts_at_spawn;
      t.stand_in(kSpawnNeedle, [&](rt::Cpu& cpu) {
        counts_at_spawn.push_back(rt::read32(cpu, kFighter + kCountWord));
        cpu.regs.gpr[3] = item;
      });
      // The attribute that should not be read is set to 99, so taking the lift of the wrong
      // situation puts y far off.
      t.attr(0x294, airborne ? 99.0f : kOdd);
      t.attr(0x29C, airborne ? kOdd : 99.0f);
      t.set_word(0xE0, airborne);
      t.set_hooks_of_the_own_move();
      t.set_word(kHeldWord, kHeldNeedle);
      t.set_word(kCountWord, 3);
      t.run(kDrop);
      EXPECT_EQ(counts_at_spawn, (std::vector<u32>{3, 2, 1}));
      const auto spawns = t.f.calls_to(kSpawnNeedle);
      ASSERT_EQ(spawns.size(), 3u);
      for (const auto& s : spawns) {
        EXPECT_EQ(s.arg(3), kGObj);
        EXPECT_EQ(s.arg(4), s.sp + 0x14);
        EXPECT_EQ(s.arg(5), 152u);
        EXPECT_EQ(s.farg(1), -1.0);
      }
      // The spawns share one block on the stack, so the memory read after the run is the one the
      // last spawn was given.
      const u32 p = spawns[2].arg(4);
      EXPECT_EQ(t.single(p), 10.5f);
      // The lift and the scale are both kOdd, and y is -1, so what remains is 2^-11 + 2^-24. A
      // product rounded before the add would give 2^-11.
      EXPECT_EQ(t.single(p + 4), fused(kOdd, kOdd, -1.0f));
      EXPECT_EQ(t.single(p + 8), 0.0f);
      const auto launches = t.f.calls_to(kLaunchNeedle);
      ASSERT_EQ(launches.size(), item ? 3u : 0u);
      for (const auto& l : launches)
        EXPECT_EQ(std::vector<u32>({l.arg(3), l.arg(4), l.arg(5)}), (std::vector<u32>{kNeedle, kGObj, 1}));
      EXPECT_TRUE(t.f.calls_to(kRandom).empty());
      EXPECT_EQ(t.word(kCountWord), 0u);
      EXPECT_EQ(t.word(kHeldWord), 0u);
      EXPECT_EQ(t.word(0x21DC), kOwnCleanUp);
      EXPECT_EQ(t.word(0x21E4), kOwnCleanUp);
      const auto stores = t.fighter_stores();
      ASSERT_FALSE(stores.empty());
      // The held word is cleared before any needle is dropped, and the last store leaves the count
      // at zero.
      EXPECT_EQ(stores.front(), store(kHeldWord, 0));
      EXPECT_EQ(stores.back(), store(kCountWord, 0));
    }
  }
  // With no held needle there is no loop at all. A single store clears the count, whatever it was,
  // and the held word is not written.
  NeedleThrowStates none;
  none.plant(kDrop, {kSpawnNeedle, kLaunchNeedle});
  none.set_hooks_of_the_own_move();
  none.set_word(kCountWord, 0x80000004);
  none.run(kDrop);
  EXPECT_TRUE(none.order().empty());
  EXPECT_EQ(none.fighter_stores(), (std::vector<std::string>{store(kCountWord, 0)}));
}

// A switch between ground and air must not restart the animation: the current frame, 17.75 with
// its fraction, is handed on to the new state.
TEST_F(NeedleThrowStates, StartAndLoopSwitchAtTheKeptFrameWithTheHooks) {
  struct Case {
    u32 coll, step, to_situation, state;
  };
  for (const Case& c : {Case{kStartColl, kGroundStep, kToAir, 471}, Case{kLoopColl, kGroundStep, kToAir, 472},
                        Case{kAirStartColl, kAirStep, kToGround, 467}, Case{kAirLoopColl, kAirStep, kToGround, 468}}) {
    const bool ground = c.step == kGroundStep;
    // Zero and two different non-zero answers, the last having only the top bit set, which a test
    // for a positive result would miss.
    for (const u32 answer : {0u, 1u, 0x80000000u}) {
      SCOPED_TRACE(fmt::format("{:08X} answer {:08X}", c.coll, answer));
      NeedleThrowStates t;
      t.plant(c.coll, {c.step, c.to_situation, kChangeMotionState});
      t.answer(c.step, answer);
      t.set_field(0x894, 17.75f);
      t.run(c.coll);
      // The ground step reports standing with non-zero, so its zero switches; the air step reports
      // landing with non-zero, so that switches.
      const bool switches = ground ? answer == 0 : answer != 0;
      if (!switches) {
        EXPECT_EQ(t.order(), (std::vector<u32>{c.step}));
        EXPECT_TRUE(t.fighter_stores().empty());
        continue;
      }
      EXPECT_EQ(t.order(), (std::vector<u32>{c.step, c.to_situation, kChangeMotionState}));
      EXPECT_EQ(t.f.calls_to(c.step)[0].arg(3), kGObj);
      // The situation change takes the fighter, while the step before it takes the object.
      EXPECT_EQ(t.f.calls_to(c.to_situation)[0].arg(3), kFighter);
      const auto cms = t.state_changes()[0];
      EXPECT_EQ(cms.state, c.state);
      EXPECT_EQ(cms.flags, 0x0C4C5080u);
      EXPECT_EQ(cms.frame, 17.75);
      EXPECT_EQ(cms.rate, 1.0);
      EXPECT_EQ(cms.blend, 0.0);
      EXPECT_EQ(cms.partner, 0u);
      // The hooks are the only words the routine itself stores.
      EXPECT_EQ(t.fighter_stores(), kHookStores);
    }
  }
}

TEST_F(NeedleThrowStates, CancelAndEndCollisionsLeaveTheCleanUpWordsAlone) {
  // Ground: off the edge into the fall step; the End clears first.
  for (const auto& [coll, end] : {std::pair{kCancelColl, false}, std::pair{kEndColl, true}}) {
    // Minus zero has to count as zero and lead to the plain fall, and 3.5 has to arrive as the
    // second float of the special fall.
    for (const f32 value : {-0.0f, 3.5f}) {
      SCOPED_TRACE(fmt::format("{:08X} value {}", coll, value));
      NeedleThrowStates t;
      t.plant(coll, {kGroundStep, kFall, kSpecialFall});
      const u32 last = value == 0.0f ? kFall : kSpecialFall;
      u32 count_at_end = 0xDEAD;
      // Reads the count when the fall begins. The end state must have cleared it by then, while
      // the cancel state still shows 3.
      t.stand_in(last, [&](rt::Cpu& cpu) { count_at_end = rt::read32(cpu, kFighter + kCountWord); });
      t.attr(0x2A0, value);
      t.set_hooks_of_the_own_move();
      t.set_word(kCountWord, 3);
      t.set_word(kFireRequest, 1);
      t.run(coll);
      EXPECT_EQ(t.order(), (std::vector<u32>{kGroundStep, last}));
      EXPECT_EQ(count_at_end, end ? 0u : 3u);
      // The end state clears the count first and the request second. The clean-up words do not
      // appear in either list, so they were not written.
      EXPECT_EQ(t.fighter_stores(), (end ? std::vector<std::string>{store(kCountWord, 0), store(kFireRequest, 0)}
                                         : std::vector<std::string>{}));
      if (last == kSpecialFall) {
        EXPECT_EQ(t.f.calls_to(kSpecialFall)[0].farg(2), 3.5);
      }
    }
    // While the ground step answers non-zero the move goes on, with no further call.
    NeedleThrowStates grounded;
    grounded.plant(coll, {kGroundStep, kFall});
    grounded.answer(kGroundStep, 0x80000000);
    grounded.run(coll);
    EXPECT_EQ(grounded.order(), (std::vector<u32>{kGroundStep}));
  }
  // Air: the landing; the End clears before it, the Cancel writes nothing.
  for (const auto& [coll, end] : {std::pair{kAirCancelColl, false}, std::pair{kAirEndColl, true}}) {
    NeedleThrowStates t;
    t.plant(coll, {kAirStep, kLanding});
    t.answer(kAirStep, 0x80000000);
    u32 request_at_landing = 0xDEAD;
    // Same check for the landing, this time on the request, which is the second of the two clears
    // and so shows that both came first.
    t.stand_in(kLanding, [&](rt::Cpu& cpu) { request_at_landing = rt::read32(cpu, kFighter + kFireRequest); });
    t.set_hooks_of_the_own_move();
    t.set_word(kCountWord, 3);
    t.set_word(kFireRequest, 1);
    t.run(coll);
    EXPECT_EQ(t.order(), (std::vector<u32>{kAirStep, kLanding}));
    EXPECT_EQ(t.f.calls_to(kLanding)[0].arg(3), kGObj);
    EXPECT_EQ(request_at_landing, end ? 0u : 1u);
    EXPECT_EQ(t.fighter_stores(), (end ? std::vector<std::string>{store(kCountWord, 0), store(kFireRequest, 0)}
                                       : std::vector<std::string>{}));
    // No answer is set for the air step, so there is no landing and the routine stops after that
    // one call.
    NeedleThrowStates aloft;
    aloft.plant(coll, {kAirStep, kLanding});
    aloft.run(coll);
    EXPECT_EQ(aloft.order(), (std::vector<u32>{kAirStep}));
  }
}

// The callbacks are found by address: those below 0x8010697C move along the ground, the rest
// through the air.
TEST_F(NeedleThrowStates, PhysicsStepsAndEmptyCallbacks) {
  constexpr u32 kGroundMove = 0x80084F3C, kAirMove = 0x80084EEC;
  for (const u32 phys : {0x801068FCu, 0x8010691Cu, 0x8010693Cu, 0x8010695Cu, 0x8010697Cu, 0x8010699Cu, 0x801069BCu,
                         0x801069DCu}) {
    NeedleThrowStates t;
    const u32 move = phys < 0x8010697C ? kGroundMove : kAirMove;
    t.plant(phys, {move});
    t.run(phys);
    EXPECT_EQ(t.order(), (std::vector<u32>{move})) << std::hex << phys;
    EXPECT_EQ(t.f.calls_to(move)[0].arg(3), kGObj);
    // The call is made from a frame of 8 bytes, so the routine sets up its own frame and does not
    // jump straight on to the callee.
    EXPECT_EQ(t.f.calls_to(move)[0].sp, testing::kStackTop - 8);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
  for (const u32 empty : {0x80105FECu, 0x8010672Cu, 0x8010680Cu, 0x80106810u, 0x80106814u, 0x801068F4u, 0x801068F8u}) {
    NeedleThrowStates t;
    t.run(empty);
    // The whole log is checked here, so even a store outside the fighter would fail the test.
    EXPECT_TRUE(t.log.empty()) << std::hex << empty;
  }
}

}  // namespace
}  // namespace korv::game::ft_puvel_needle_throw_test
