// The copier's copied charge shot on the port fixture, over the edges that
// the charge's mixed widths make: the charging sound's index (no division at
// level 0, an index out of the table when the maximum is zero), the exact
// start test and the hold's at-least test against a fractional maximum, the
// launch's unsigned level and signed recoil, the launch that finds no item,
// and the item's queries over the states around the move.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "puvel_special_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_puvel_copied_charge_shot {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kParts;

// Functions under test, split over several lines together with the functions they call. kHoldAnim,
// kStartAnim and kLaunch carry most of the arithmetic checked below.
constexpr u32 kLevelQuery = 0x800FCC14, kFlagQuery = 0x800FCC6C, kStateQuery = 0x800FCCBC;
constexpr u32 kItemGone = 0x800FCD04, kReset = 0x800FCD60, kEnter = 0x800FCF74, kAirEnter = 0x800FD020;
constexpr u32 kCancelAnim = 0x800FD418, kShotAnim = 0x800FD49C, kHoldColl = 0x800FD938;
// Order matters: the physics test takes the first four as ground slots and the last two as air
// slots.
constexpr u32 kPhys[] = {0x800FD7F0, 0x800FD810, 0x800FD830, 0x800FD850, 0x800FD870, 0x800FD890};
constexpr u32 kFirstFrame = 0x8006EBA4, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kOnGround = 0x80082708;
constexpr u32 kGroundPhysics = 0x80084F3C, kAirPhysics = 0x80084EEC, kPlaySfx = 0x80088148, kIdle = 0x8008A2BC;
constexpr u32 kInterruptHook = 0x800EE7B8;
constexpr u32 kLaunch = 0x800FCDE0, kStartAnim = 0x800FD0BC, kHoldAnim = 0x800FD250;
constexpr u32 kAirStartAnim = 0x800FD4E0, kAirShotAnim = 0x800FD608, kHoldIasa = 0x800FD68C;
constexpr u32 kJointPosition = 0x8000B1CC, kDestroyEffects = 0x8005B880, kEffect = 0x8005FDDC;
constexpr u32 kFramesLeft = 0x8006F238, kChargeSound = 0x80088510, kSpecialFall = 0x80096900;
constexpr u32 kInterrupts = 0x8009917C, kColourAnim = 0x800BFFD0, kFall = 0x800CC730;
constexpr u32 kMakeShot = 0x802B55C8, kSendShot = 0x802B56E4, kRemoveShot = 0x802B5974;
constexpr u32 kSounds = 0x803CB6C0;
constexpr u32 kKoHook = 0x800EE74C;
constexpr u32 kShot = 0x80680000, kShotJoint = 0x80681000;
// A NaN attribute makes ordered and equality comparisons false, which shows which way round a
// guest test was written.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The tests that need a clean start build further objects of this type inside their loops, because
// recorded calls and fighter words carry over from one run to the next.
struct CopiedChargeShot : puvel_special_test::PuvelSpecialFixture {
  CopiedChargeShot() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialkerrath") {
    f.set_u32(kParts + 16 * 44, kShotJoint);
    attr(0x168, 3.0f);
    attr(0x16C, 1.5f);
    f.set_u32(kAttrs + 0x170, 2);
    for (u32 i = 0; i < 6; ++i) f.set_u32(kSounds + 4 * i, 0x1000 + i);
    set_field(0x2C, 1.0f);
  }
  void hold_shot() { f.set_u32(kFighter + 0x22D0, kShot); }
  // The callees stand in the order of their call sites. On a full charge the state change comes
  // before the item's removal.
  void plant_hold() { plant(kHoldAnim, {kChargeSound, kColourAnim, kChangeMotionState, kRemoveShot, kDestroyEffects}); }
};

// The level is read as signed here and multiplied as 5 x level / maximum, then truncated. A
// nonzero word at 0x2208 asks for the sound and is cleared once it has been played.
TEST_F(CopiedChargeShot, ChargingSoundIndexIsFiveTimesTheShareTruncated) {
  struct Case {
    u32 level;
    f32 max;
    u32 sound_at;
  };
  // The last two rows reach the same address by different routes. Index 0x7FFFFFFF times 4 wraps
  // in 32 bits to 0xFFFFFFFC, which is -4, and index -1 times 4 is -4 as well, so both read the
  // word just before the table.
  const Case cases[] = {
      {0, 3.0f, kSounds},                    // level 0: no division
      {0, 0.0f, kSounds},                    // even with a zero maximum
      {0, kNaN, kSounds},                    // or a NaN one
      {1, 3.0f, kSounds + 4},                // 5/3 truncated
      {2, 3.0f, kSounds + 12},               // 10/3
      {3, 3.0f, kSounds + 20},               // at the maximum
      {1, 0.0f, kSounds + 4 * 0x7FFFFFFFu},  // infinity truncated: the address wraps
      {0xFFFFFFFF, 3.0f, kSounds - 4},       // -5/3 truncated toward zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " / " + std::to_string(c.max));
    CopiedChargeShot t;
    t.plant_hold();
    // Plants a mark at the address that should be read, with the address's low half inside it, so
    // that a read from another entry gives a different value.
    t.f.set_u32(c.sound_at, 0xABC00000 | (c.sound_at & 0xFFFF));
    t.attr(0x168, c.max);
    t.f.set_u32(kFighter + 0x2208, 0x80);
    t.f.set_u32(kFighter + 0x22D4, c.level);
    // From 0 the counter reaches 1, which is not above the 2 frames per level, so no level is
    // gained and the sound is the one effect under test.
    t.f.set_u32(kFighter + 0x2344, 0);
    t.run(kHoldAnim);
    ASSERT_EQ(t.f.calls_to(kChargeSound).size(), 1u);
    EXPECT_EQ(t.f.calls_to(kChargeSound)[0].arg(4), 0xABC00000 | (c.sound_at & 0xFFFF));
    EXPECT_EQ(t.word(0x2208), 0u);
  }
  // No sound asked: none played, the word left alone.
  CopiedChargeShot t;
  t.plant_hold();
  t.run(kHoldAnim);
  EXPECT_TRUE(t.f.calls_to(kChargeSound).empty());
}

// The counter is raised first and then compared, signed, with the frames per level. Passing it
// resets the counter and raises the level, and the new level is compared as a float with the
// maximum. When that is reached, the maximum truncated to an integer is what gets stored.
TEST_F(CopiedChargeShot, HoldCountsPastTheFramesPerLevelAndStopsAtAFractionalMaximum) {
  struct Case {
    u32 counter, frames, level;
    f32 max;
    u32 counter_after, level_after;
    bool full;
  };
  const Case cases[] = {
      {1, 2, 0, 3.0f, 2, 0, false},                    // 2 is not above 2
      {2, 2, 0, 3.0f, 0, 1, false},                    // 3 is: a level
      {2, 2, 1, 2.5f, 0, 2, false},                    // 2 < 2.5
      {2, 2, 2, 2.5f, 0, 2, true},                     // 3 >= 2.5: stored as 2
      {2, 2, 2, kNaN, 0, 3, false},                    // a NaN maximum is never reached
      {0, 0xFFFFFFFF, 0, 3.0f, 0, 1, false},           // a negative attribute: every frame
      {0x7FFFFFFF, 2, 0, 3.0f, 0x80000000, 0, false},  // the counter wraps negative
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.counter) + " " + std::to_string(c.level) + " " + std::to_string(c.max));
    CopiedChargeShot t;
    t.plant_hold();
    t.hold_shot();
    t.attr(0x168, c.max);
    t.f.set_u32(kAttrs + 0x170, c.frames);
    t.f.set_u32(kFighter + 0x2344, c.counter);
    t.f.set_u32(kFighter + 0x22D4, c.level);
    t.run(kHoldAnim);
    EXPECT_EQ(t.word(0x2344), c.counter_after);
    EXPECT_EQ(t.word(0x22D4), c.level_after);
    if (c.full) {
      // kChargeSound is absent because no sound was requested. The item is removed after the state
      // change, and the effects go last.
      EXPECT_EQ(t.order(), (std::vector<u32>{kColourAnim, kChangeMotionState, kRemoveShot, kDestroyEffects}));
      EXPECT_EQ(t.f.calls_to(kColourAnim)[0].arg(3), kFighter);
      EXPECT_EQ(t.f.calls_to(kColourAnim)[0].arg(5), 0u);
      EXPECT_EQ(t.state_changes()[0].state, 409u);
      EXPECT_EQ(t.word(0x22D0), 0u);
      // The clean-up word is stored again on the way into state 409, though the item is dropped
      // right after.
      EXPECT_EQ(t.word(0x21E4), kKoHook);
    } else {
      // Short of the maximum the hold simply goes on: same state, and the item still in hand.
      EXPECT_TRUE(t.state_changes().empty());
      EXPECT_EQ(t.word(0x22D0), kShot);
    }
  }
}

// The start compares for equality where the hold compares for at least. With a maximum of 2.5 the
// hold stores level 2, and since 2 is not equal to 2.5, the next start goes to the hold again
// instead of firing.
TEST_F(CopiedChargeShot, StartFiresOnlyAtAnExactlyFullLevelOrAfterAnAirStart) {
  struct Case {
    u32 level;
    f32 max;
    u32 no_hold;
    u32 state;
  };
  // Negative zero equals level 0 and fires, while NaN equals nothing and holds. The no-hold word
  // counts only as exactly 1: the row with 2 goes to the hold.
  const Case cases[] = {
      {3, 3.0f, 0, 410}, {2, 2.5f, 0, 408},  {3, 2.5f, 0, 408}, {0, kNaN, 0, 408},
      {0, 0.0f, 0, 410}, {0, -0.0f, 0, 410}, {0, 3.0f, 1, 410}, {0, 3.0f, 2, 408},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.max) + " " + std::to_string(c.no_hold));
    CopiedChargeShot t;
    t.plant(kStartAnim, {kJointPosition, kMakeShot, kFramesLeft, kChangeMotionState, kChangeMotionState});
    t.attr(0x168, c.max);
    t.f.set_u32(kFighter + 0x22D4, c.level);
    t.f.set_u32(kFighter + 0x2340, c.no_hold);
    t.f.set_u32(kFighter + 0x22D8, 0x77);
    t.run(kStartAnim);
    ASSERT_EQ(t.state_changes().size(), 1u);
    EXPECT_EQ(t.state_changes()[0].state, c.state);
    // 408 from the first state change site, 410 from the second.
    EXPECT_EQ(t.state_changes()[0].lr, site(kStartAnim, c.state == 408 ? 3 : 4));
    // The word at 0x22D8 is cleared on the way into the hold and left alone on the way into the
    // shot, so the 0x77 survives there.
    EXPECT_EQ(t.word(0x22D8), c.state == 408 ? 0u : 0x77u);
  }
}

// The state change clears the per-state callback words as it records the
// new state: each way into a state of the move makes the pair store after it.
TEST(CopiedChargeShotChanges, HookPairOutlastsEveryChange) {
  struct Case {
    const char* what;
    u32 fn;
    std::vector<u32> callees;
    u32 no_hold;  // +0x2340
    u32 input;    // +0x668
    u32 state;
  } const cases[] = {
      {"ground entry", kEnter, {kChangeMotionState, kToGround, kFirstFrame}, 0, 0, 407},
      {"air entry", kAirEnter, {kChangeMotionState, kFirstFrame}, 0, 0, 411},
      {"start holds", kStartAnim, {kJointPosition, kMakeShot, kFramesLeft, kChangeMotionState, kChangeMotionState}, 0,
       0, 408},
      {"start fires", kStartAnim, {kJointPosition, kMakeShot, kFramesLeft, kChangeMotionState, kChangeMotionState}, 1,
       0, 410},
      {"air start", kAirStartAnim, {kJointPosition, kMakeShot, kFramesLeft, kChangeMotionState, kChangeMotionState},
       0, 0, 412},
      {"hold full", kHoldAnim, {kChargeSound, kColourAnim, kChangeMotionState, kRemoveShot, kDestroyEffects}, 0, 0,
       409},
      {"hold fires", kHoldIasa, {kInterrupts, kRemoveShot, kDestroyEffects, kChangeMotionState, kChangeMotionState,
                                 kRemoveShot, kDestroyEffects}, 0, 0x200, 410},
      {"hold stores", kHoldIasa, {kInterrupts, kRemoveShot, kDestroyEffects, kChangeMotionState, kChangeMotionState,
                                  kRemoveShot, kDestroyEffects}, 0, 0x80000000, 409},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CopiedChargeShot t;
    t.plant(c.fn, c.callees);
    // Replaces the plain recorded call with one that also acts on the fighter's memory. The call
    // is still recorded, so state_changes() can be counted as usual.
    t.stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
    t.hold_shot();
    // One setting serves every row. Level 2 differs from 2.5, so the ground start holds; with the
    // counter at 2 the hold gains a level, and 3 is at least 2.5, so it is full.
    t.attr(0x168, 2.5f);
    t.f.set_u32(kFighter + 0x2344, 2);
    t.f.set_u32(kFighter + 0x22D4, 2);  // one level short of the fractional maximum
    t.f.set_u32(kFighter + 0x2340, c.no_hold);
    t.f.set_u32(kFighter + 0x668, c.input);
    t.run(c.fn);
    ASSERT_EQ(t.state_changes().size(), 1u);
    EXPECT_EQ(t.word(0x10), c.state);
    EXPECT_EQ(t.word(0x21E4), kKoHook);
    EXPECT_EQ(t.word(0x21DC), kInterruptHook);
  }
}

// The script word must be exactly 1: neither 2 nor 0x80000001 makes an item. An item already held
// blocks the making and leaves the request standing.
TEST_F(CopiedChargeShot, StartMakesTheItemOnlyOnScriptValueOneWithNoItemHeld) {
  struct Case {
    u32 script, held, made;
    bool makes;
  };
  for (const Case c : {Case{1, 0, kShot, true}, Case{2, 0, kShot, false}, Case{0x80000001, 0, kShot, false},
                       Case{1, 0x80690000, kShot, false}, Case{1, 0, 0, true}}) {
    for (const u32 fn : {kStartAnim, kAirStartAnim}) {
      SCOPED_TRACE(std::to_string(c.script) + " " + std::to_string(c.held) + " " + std::to_string(fn));
      CopiedChargeShot t;
      t.plant(fn, {kJointPosition, kMakeShot, kFramesLeft, kChangeMotionState, kChangeMotionState});
      // Frames remain, so the functions stop before their state change and the item step is seen
      // alone.
      t.answer(kFramesLeft, 1);
      t.answer(kMakeShot, c.made);
      t.f.set_u32(kFighter + 0x2200, c.script);
      t.f.set_u32(kFighter + 0x22D0, c.held);
      t.run(fn);
      EXPECT_EQ(t.f.calls_to(kMakeShot).size(), c.makes ? 1u : 0u);
      // The request is used up even when the maker returns 0, as in the last row; the clean-up
      // word is then not stored, because there is no item to clean up.
      EXPECT_EQ(t.word(0x2200), c.makes ? 0u : c.script);
      if (!c.makes) continue;
      const auto where = t.f.calls_to(kJointPosition)[0];
      const u32 v = where.arg(4), p = where.arg(5);
      EXPECT_EQ(t.single(v), 0.0f);
      EXPECT_EQ(t.single(v + 4), 0.0f);
      EXPECT_EQ(t.single(v + 8), 4.0f);
      // Offset and result are two neighbouring vectors of three floats on the guest stack, the
      // result 12 bytes below the offset.
      EXPECT_EQ(p, v - 12);
      EXPECT_EQ(t.word(0x22D0), c.made);
      EXPECT_EQ(t.word(0x21E4), c.made ? kKoHook : 0u);
      EXPECT_TRUE(t.state_changes().empty());
      // The air start marks the move as no-hold even on a frame that does not end it.
      EXPECT_EQ(t.word(0x2340), fn == kAirStartAnim ? 1u : 0u);
    }
  }
}

// One level word is read in two ways. As the shot's strength 0xFFFFFFFF is unsigned, and
// 4294967295 rounds to 4294967296.0 in single precision; in the recoil it is -1, so 1.0 x 1.5 x -1
// gives -1.5.
TEST_F(CopiedChargeShot, LaunchTakesTheLevelUnsignedAndRecoilsSigned) {
  struct Case {
    u32 level, state, airborne;
    f32 facing;
    f64 level_arg, angle;
    bool recoils;
    f32 recoil;
  };
  const f64 pi = f64(f32(3.14159265358979));
  // The angle is 0 for a facing of exactly 1.0 and pi for the others, including 0.5, -0.0 and NaN.
  // Recoil needs either state 412 or exactly 1 in the word at 0xE0, so the row with 2 there has
  // none.
  const Case cases[] = {
      {2, 410, 0, 1.0f, 2.0, 0.0, false, 0.0f},
      {2, 410, 1, 1.0f, 2.0, 0.0, true, 3.0f},
      {2, 412, 0, -1.0f, 2.0, pi, true, -3.0f},
      {2, 410, 2, 0.5f, 2.0, pi, false, 0.0f},
      {0xFFFFFFFF, 412, 0, 1.0f, 4294967296.0, 0.0, true, -1.5f},
      {0x80000000, 410, 1, -0.0f, 2147483648.0, pi, true, -0.0f * 1.5f * -2147483648.0f},
      {1, 410, 1, kNaN, 1.0, pi, true, kNaN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.state) + " " + std::to_string(c.airborne));
    CopiedChargeShot t;
    t.plant(kLaunch, {kJointPosition, kSendShot, kDestroyEffects, kEffect});
    t.hold_shot();
    t.f.set_u32(kFighter + 0x2204, 1);
    t.f.set_u32(kFighter + 0x22D4, c.level);
    t.f.set_u32(kFighter + 0x10, c.state);
    t.f.set_u32(kFighter + 0xE0, c.airborne);
    t.set_field(0x2C, c.facing);
    // A starting speed that no row produces, so an untouched field can be told from a written one.
    t.set_field(0x80, 9.25f);
    t.run(kLaunch);
    const auto send = t.f.calls_to(kSendShot)[0];
    EXPECT_EQ(send.farg(2), c.level_arg);
    EXPECT_EQ(send.farg(1), c.angle);
    EXPECT_EQ(send.farg(3), 3.0);
    if (!c.recoils) {
      EXPECT_EQ(t.field(0x80), 9.25f);
    } else if (std::isnan(c.recoil)) {
      EXPECT_TRUE(std::isnan(t.field(0x80)));
    } else {
      EXPECT_EQ(t.field(0x80), c.recoil);
    }
    // Sending uses up the charge, and the request becomes 2. Since the launch answers only to 1, a
    // later frame does not send again.
    EXPECT_EQ(t.word(0x22D4), 0u);
    EXPECT_EQ(t.word(0x2204), 2u);
    EXPECT_TRUE(t.f.calls_to(kRemoveShot).empty());
  }
}

// Covers a request without an item, and the request values 0 and 2 with and without one.
TEST_F(CopiedChargeShot, LaunchWithoutItemOrRequestDoesNothing) {
  for (const u32 request : {1u, 0u, 2u}) {
    for (const u32 item : {0u, kShot}) {
      // A request of 1 with an item held is the one combination that does launch, so it is left
      // out.
      if (request == 1 && item) continue;
      CopiedChargeShot t;
      t.plant(kLaunch, {kJointPosition, kSendShot, kDestroyEffects, kEffect});
      t.f.set_u32(kFighter + 0x2204, request);
      t.f.set_u32(kFighter + 0x22D0, item);
      t.f.set_u32(kFighter + 0x22D4, 2);
      t.run(kLaunch);
      EXPECT_TRUE(t.order().empty());
      EXPECT_EQ(t.word(0x2204), request);
      // A launch that finds no item must not spend the charge: level and request stay, and the
      // fighter is not written to.
      EXPECT_EQ(t.word(0x22D4), 2u);
      EXPECT_TRUE(t.fighter_stores().empty());
    }
  }
}

// With both bits set, firing wins and the item is kept.
TEST_F(CopiedChargeShot, HoldIasaFiresBeforeItCancels) {
  plant(kHoldIasa, {kInterrupts, kRemoveShot, kDestroyEffects, kChangeMotionState, kChangeMotionState, kRemoveShot,
                    kDestroyEffects});
  hold_shot();
  f.set_u32(kFighter + 0x668, 0x80000200);
  run(kHoldIasa);
  ASSERT_EQ(state_changes().size(), 1u);
  EXPECT_EQ(state_changes()[0].state, 410u);
  EXPECT_EQ(word(0x22D0), kShot);
  // 0x7FFFFDFF is every bit except 0x80000000 and 0x200, so no other button may end the hold.
  f.set_u32(kFighter + 0x668, 0x7FFFFDFF);
  run(kHoldIasa);
  EXPECT_EQ(state_changes().size(), 1u);
}

// Three callees stand twice in this function, so the target alone does not tell which path ran.
// The return address in lr does: position n in the planted list has its own site.
TEST(CopiedChargeShotHoldIasa, EachPathCallsFromItsOwnSites) {
  // Planted in the order of the steps: the interrupt test and its release,
  // the launch's state change, the cancel's state change and its release.
  const std::vector<u32> planted = {kInterrupts, kRemoveShot, kDestroyEffects, kChangeMotionState,
                                    kChangeMotionState, kRemoveShot, kDestroyEffects};
  struct Case {
    const char* what;
    u32 interrupted, input;
    std::vector<u32> calls;  // positions in `planted`, in call order
    u32 state;               // 0: none
  };
  const Case cases[] = {
      {"another state took over: release", 1, 0x80000200, {0, 1, 2}, 0},
      {"launch", 0, 0x80000200, {0, 3}, 410},
      {"cancel", 0, 0x80000000, {0, 4, 5, 6}, 409},
      {"still holding", 0, 0x7FFFFDFF, {0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CopiedChargeShot t;
    t.plant(kHoldIasa, planted);
    t.answer(kInterrupts, c.interrupted);
    t.hold_shot();
    t.f.set_u32(kFighter + 0x668, c.input);
    t.run(kHoldIasa);
    std::vector<std::pair<u32, u32>> got, want;
    // Pairs the target with its return address, to be compared in call order with the sites the
    // path should pass.
    for (const auto& call : t.f.calls()) got.emplace_back(call.target, call.lr);
    for (const u32 n : c.calls) want.emplace_back(planted[n], t.site(kHoldIasa, n));
    EXPECT_EQ(got, want);
    ASSERT_EQ(t.state_changes().size(), c.state ? 1u : 0u);
    if (c.state) {
      EXPECT_EQ(t.state_changes()[0].state, c.state);
    }
  }
}

// The fall is chosen by a comparison with zero, which -0.0 passes and NaN fails. A NaN therefore
// reaches the special fall as its argument.
TEST_F(CopiedChargeShot, AirShotEndFallsOnAZeroOfEitherSign) {
  for (const f32 value : {0.0f, -0.0f, kNaN, 2.5f}) {
    CopiedChargeShot t;
    t.plant_sites(kAirShotAnim, {kLaunch, kFramesLeft, kFall, kSpecialFall});
    // The launch runs for real, but without a request it makes no calls, so what remains is the
    // end of the animation.
    t.plant(kLaunch, {kJointPosition, kSendShot, kDestroyEffects, kEffect});
    t.stand_in(kFramesLeft);
    t.stand_in(kFall);
    t.stand_in(kSpecialFall);
    t.attr(0x174, value);
    t.run(kAirShotAnim);
    const bool falls = value == 0.0f;
    ASSERT_EQ(t.f.calls_to(kFall).size(), falls ? 1u : 0u) << value;
    if (falls) continue;
    const auto land = t.f.calls_to(kSpecialFall)[0];
    EXPECT_EQ(land.arg(3), kGObj);
    EXPECT_EQ(land.arg(4), 1u);
    EXPECT_EQ(land.arg(5), 0u);
    EXPECT_EQ(land.arg(6), 1u);
    EXPECT_EQ(land.farg(1), 1.0);
    if (std::isnan(value)) {
      EXPECT_TRUE(std::isnan(land.farg(2)));
    } else {
      EXPECT_EQ(land.farg(2), 2.5);
    }
  }
}

// Walks from two states before the move to two after it. Outside 407 to 412 both queries answer 1;
// inside, the flag query follows bit 0x02, and the state query answers 1 for 409 alone.
TEST_F(CopiedChargeShot, QueriesOverTheStatesAroundTheMove) {
  for (u32 state = 405; state <= 414; ++state) {
    f.set_u32(kFighter + 0x10, state);
    const bool own = state >= 407 && state <= 412;
    // 0xFD sets the other seven bits, which must have no influence.
    f.set_u8(kFighter + 0x2071, 0xFD);
    run(kFlagQuery);
    EXPECT_EQ(f.cpu().regs.gpr[3], own ? 0u : 1u) << state;
    f.set_u8(kFighter + 0x2071, 0x02);
    run(kFlagQuery);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u) << state;
    run(kStateQuery);
    EXPECT_EQ(f.cpu().regs.gpr[3], own && state != 409 ? 0u : 1u) << state;
  }
  // Without a holder both queries answer 1, the same as for a fighter in a state outside the move.
  for (const u32 fn : {kFlagQuery, kStateQuery}) {
    run(fn, 0);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  }
  f.cpu().regs.gpr[4] = 0x80690000;
  f.cpu().regs.gpr[5] = 0x80690004;
  // A null holder gives the same -1 as a fighter without an item.
  run(kLevelQuery, 0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xFFFFFFFFu);
  hold_shot();
  // The maximum 2.75 is handed out truncated to 2, while the level word is copied unchanged, even
  // with its top bit set.
  attr(0x168, 2.75f);
  f.set_u32(kFighter + 0x22D4, 0x80000001);
  // Marks in both target words show that each is really overwritten.
  f.set_u32(0x80690000, 0x11111111);
  f.set_u32(0x80690004, 0x22222222);
  f.cpu().regs.gpr[4] = 0x80690000;
  f.cpu().regs.gpr[5] = 0x80690004;
  run(kLevelQuery);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80690000), 0x80000001u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80690004), 2u);
}

// Turns store records into fighter offsets, keeping their order. The first eight characters of a
// record are the address in hexadecimal. Values are dropped, so the callers check those through
// word() and field().
std::vector<u32> offsets_of(const std::vector<std::string>& stores) {
  std::vector<u32> out;
  for (const std::string& s : stores) out.push_back(u32(std::stoul(s.substr(0, 8), nullptr, 16)) - kFighter);
  return out;
}

// fighter_stores() covers the latest run, while order() and state_changes() keep growing; that is
// why the air entry's change is read at index 1.
TEST_F(CopiedChargeShot, EntriesStoreInTheirOrder) {
  plant(kEnter, {kChangeMotionState, kToGround, kFirstFrame});
  set_field(0x84, 7.0f);
  f.set_u32(kFighter + 0x2348, 0x11);
  run(kEnter);
  EXPECT_EQ(order(), (std::vector<u32>{kChangeMotionState, kToGround, kFirstFrame}));
  EXPECT_EQ(f.calls_to(kToGround)[0].arg(3), kFighter);
  // The script words are cleared from the highest down, and the clean-up pair follows. The field
  // at 0x84 is zeroed on the ground entry alone; the air entry leaves its 7.0 in place.
  EXPECT_EQ(offsets_of(fighter_stores()),
            (std::vector<u32>{0x220C, 0x2208, 0x2204, 0x2200, 0x84, 0x21E4, 0x21DC, 0x2340, 0x2344, 0x2348}));
  EXPECT_EQ(field(0x84), 0.0f);
  EXPECT_EQ(word(0x2348), 0u);
  EXPECT_EQ(word(0x21DC), kInterruptHook);

  plant(kAirEnter, {kChangeMotionState, kFirstFrame});
  set_field(0x84, 7.0f);
  run(kAirEnter);
  EXPECT_EQ(offsets_of(fighter_stores()),
            (std::vector<u32>{0x220C, 0x2208, 0x2204, 0x2200, 0x21E4, 0x21DC, 0x2340, 0x2344, 0x2348}));
  EXPECT_EQ(field(0x84), 7.0f);
  EXPECT_EQ(word(0x2340), 1u);
  const auto change = state_changes()[1];
  EXPECT_EQ(change.state, 411u);
  EXPECT_EQ(change.flags, 0u);
  EXPECT_EQ(change.rate, 1.0);
}

// Both functions accept a null object and then do nothing at all. With a fighter they differ in
// two ways: the reset calls kRemoveShot and clears the level, the other leaves both alone.
TEST_F(CopiedChargeShot, ResetAndItemGoneDropTheItemWithAndWithoutRemoving) {
  plant(kReset, {kRemoveShot, kDestroyEffects});
  plant(kItemGone, {kDestroyEffects});
  for (const u32 fn : {kReset, kItemGone}) {
    run(fn, 0);
    EXPECT_TRUE(order().empty());
    EXPECT_TRUE(fighter_stores().empty());
  }
  hold_shot();
  f.set_u32(kFighter + 0x22D4, 3);
  f.set_u32(kFighter + 0x22D8, 9);
  run(kReset);
  EXPECT_EQ(order(), (std::vector<u32>{kRemoveShot, kDestroyEffects}));
  EXPECT_EQ(f.calls_to(kRemoveShot)[0].arg(3), kShot);
  EXPECT_EQ(f.calls_to(kDestroyEffects)[0].arg(3), kGObj);
  EXPECT_EQ(offsets_of(fighter_stores()), (std::vector<u32>{0x22D0, 0x22D8, 0x22D4}));
  // No item: only the effects and the two words.
  run(kReset);
  EXPECT_EQ(f.calls_to(kRemoveShot).size(), 1u);
  // With no item held the pointer word is not written again, so 0x22D0 is missing from the list.
  EXPECT_EQ(offsets_of(fighter_stores()), (std::vector<u32>{0x22D8, 0x22D4}));

  hold_shot();
  f.set_u32(kFighter + 0x22D4, 3);
  run(kItemGone);
  EXPECT_EQ(f.calls_to(kRemoveShot).size(), 1u);
  EXPECT_EQ(offsets_of(fighter_stores()), (std::vector<u32>{0x22D0, 0x22D8}));
  // The charge survives the loss of the item.
  EXPECT_EQ(word(0x22D4), 3u);
  run(kItemGone);
  EXPECT_EQ(offsets_of(fighter_stores()), (std::vector<u32>{0x22D8}));
}

// The release does not wait for the animation to end: it happens with a frame still left. A second
// run finds no item but still destroys the effects and clears 0x22D8.
TEST_F(CopiedChargeShot, CancelReleasesOnEveryCallAndShotAnimLaunchesFirst) {
  plant(kCancelAnim, {kRemoveShot, kDestroyEffects, kFramesLeft, kIdle});
  hold_shot();
  answer(kFramesLeft, 1);
  run(kCancelAnim);
  EXPECT_EQ(order(), (std::vector<u32>{kRemoveShot, kDestroyEffects, kFramesLeft}));
  run(kCancelAnim);
  // Skips the three calls of the first run, because the record keeps accumulating.
  EXPECT_EQ(targets_since(3), (std::vector<u32>{kDestroyEffects, kFramesLeft}));
  EXPECT_EQ(offsets_of(fighter_stores()), (std::vector<u32>{0x22D8}));
  answer(kFramesLeft, 0);
  run(kCancelAnim);
  EXPECT_EQ(order().back(), kIdle);
  EXPECT_EQ(f.calls_to(kIdle)[0].arg(3), kGObj);

  CopiedChargeShot t;
  t.plant_sites(kShotAnim, {kLaunch, kFramesLeft, kIdle});
  t.plant(kLaunch, {kJointPosition, kSendShot, kDestroyEffects, kEffect});
  t.stand_in(kFramesLeft);
  t.stand_in(kIdle);
  t.answer(kFramesLeft, 1);
  t.run(kShotAnim);
  // The launch runs as real code and so is not in the record itself; with no request it adds no
  // calls, and with a frame left kIdle is not reached.
  EXPECT_EQ(t.order(), std::vector<u32>{kFramesLeft});
  EXPECT_TRUE(t.f.calls_to(kIdle).empty());
}

// On the ground the function does nothing beyond the test. Once the ground is gone it converts,
// changes state and plays the sound, in that order.
TEST_F(CopiedChargeShot, HoldLeavingTheGroundPlaysTheSoundAndAsksTheLaunch) {
  plant(kHoldColl, {kOnGround, kToAir, kChangeMotionState, kPlaySfx});
  answer(kOnGround, 1);
  run(kHoldColl);
  EXPECT_EQ(order(), std::vector<u32>{kOnGround});
  EXPECT_TRUE(fighter_stores().empty());
  answer(kOnGround, 0);
  set_field(0x894, 13.75f);
  run(kHoldColl);
  EXPECT_EQ(targets_since(1), (std::vector<u32>{kOnGround, kToAir, kChangeMotionState, kPlaySfx}));
  EXPECT_EQ(f.calls_to(kToAir)[0].arg(3), kFighter);
  const auto change = state_changes()[0];
  EXPECT_EQ(change.state, 412u);
  EXPECT_EQ(change.flags, 0x0C4C5080u);
  EXPECT_EQ(change.frame, 13.75);
  const auto sound = f.calls_to(kPlaySfx)[0];
  EXPECT_EQ(sound.arg(3), kFighter);
  EXPECT_EQ(sound.arg(4), 260021u);
  EXPECT_EQ(sound.arg(5), 127u);
  EXPECT_EQ(sound.arg(6), 64u);
  // The clean-up pair is stored after the state change, then the request. The 1 at 0x2204 is the
  // value kLaunch answers to, so the charged shot goes off in the air state.
  EXPECT_EQ(offsets_of(fighter_stores()), (std::vector<u32>{0x21E4, 0x21DC, 0x2204}));
  EXPECT_EQ(word(0x2204), 1u);
}

TEST_F(CopiedChargeShot, EveryPhysicsSlotCallsItsStep) {
  // Slots 0 to 3 are planted with the ground step, 4 and 5 with the air step, which gives the
  // counts of 4 and 2.
  for (std::size_t i = 0; i < 6; ++i) plant(kPhys[i], {i < 4 ? kGroundPhysics : kAirPhysics});
  for (const u32 fn : kPhys) run(fn);
  EXPECT_EQ(f.calls_to(kGroundPhysics).size(), 4u);
  EXPECT_EQ(f.calls_to(kAirPhysics).size(), 2u);
}

}  // namespace
}  // namespace korv::game::ft_puvel_copied_charge_shot
