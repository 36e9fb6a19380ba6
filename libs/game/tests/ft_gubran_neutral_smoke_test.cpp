// Gubran's neutral special on the port fixture: the entries with and without
// a stored full charge, the charge loop's counting and its full end, the
// release and cancel inputs, the cancel ends, the punches' effect, damage
// and forward speed, their ends, the switches and the clean-up.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"

namespace korv::game::ft_gubran_neutral_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Drives the neutral special through its entries, charge loop, release, punches and ground-air
// switches. The stored charge at 0x222C links them: the loop raises it, a release or a full entry
// moves it to 0x234C and clears it, and the punch scales damage and speed from there. The ground
// states 369 to 373 and the air states 374 to 378 run in parallel, five apart. Entries and
// switches install the same set of callbacks, and the ends of the special clear the one at 0x21F0.
constexpr u32 kEnter = 0x8010E574, kAirEnter = 0x8010E69C, kStartAnim = 0x8010E7B4, kLoopAnim = 0x8010E840;
constexpr u32 kCancelAnim = 0x8010E8E0, kPunchAnim = 0x8010E930, kFullAnim = 0x8010EB0C;
constexpr u32 kAirStartAnim = 0x8010EC5C, kAirLoopAnim = 0x8010ECE8, kAirCancelAnim = 0x8010ED88;
constexpr u32 kAirPunchAnim = 0x8010EDD8, kAirFullAnim = 0x8010EF7C, kLoopIasa = 0x8010F098;
constexpr u32 kAirLoopIasa = 0x8010F1E8, kDestroy = 0x8010FAD0, kDestroyPlus = 0x8010FAF0;
// Interrupt callbacks that must make no calls at all.
constexpr u32 kIasas[] = {0x8010F094, 0x8010F1D8, 0x8010F1DC, 0x8010F1E0,
                          0x8010F1E4, 0x8010F31C, 0x8010F320, 0x8010F324};
constexpr u32 kGroundPhyses[] = {0x8010F328, 0x8010F348, 0x8010F368, 0x8010F388, 0x8010F3A8};
constexpr u32 kAirPhyses[] = {0x8010F3C8, 0x8010F3E8, 0x8010F408, 0x8010F428, 0x8010F448};
// One ground-air switch: the routine, the collision step it asks, the routine that changes the
// fighter's situation, the new state and flags, and the step's answer that triggers it.
struct Switch {
  u32 fn, test, to_fighter, state, flags, result;
};
// The first five rows leave the ground when the step answers 0 and add 5 to the state; the last
// five land and subtract 5. The two punches keep a flags value of their own in both directions.
constexpr Switch kSwitches[] = {
    {0x8010F468, 0x80082708, 0x8007D5D4, 374, 0x0C4C5080, 0}, {0x8010F50C, 0x80082708, 0x8007D5D4, 375, 0x0C4C5080, 0},
    {0x8010F5B0, 0x80082708, 0x8007D5D4, 376, 0x0C4C5080, 0}, {0x8010F654, 0x800827A0, 0x8007D5D4, 377, 0x0C4D508E, 0},
    {0x8010F6F8, 0x800827A0, 0x8007D5D4, 378, 0x0C4D508E, 0}, {0x8010F79C, 0x80081D0C, 0x8007D7FC, 369, 0x0C4C5080, 1},
    {0x8010F840, 0x80081D0C, 0x8007D7FC, 370, 0x0C4C5080, 1}, {0x8010F8E4, 0x80081D0C, 0x8007D7FC, 371, 0x0C4C5080, 1},
    {0x8010F988, 0x80081D0C, 0x8007D7FC, 372, 0x0C4D508E, 2}, {0x8010FA2C, 0x80081D0C, 0x8007D7FC, 373, 0x0C4D508E, 2},
};

constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kToGround = 0x8007D7FC, kColour = 0x800BFFD0, kDodge = 0x8009917C, kSpawn = 0x8005FDDC;
constexpr u32 kDamage = 0x8007ABD0, kSpecialFall = 0x80096900, kGroundPhys = 0x80084F3C;
constexpr u32 kAirPhys = 0x80084EEC, kDestroyAll = 0x8005B880;
constexpr u32 kAttrs = 0x80646000, kParts = 0x80647000, kJoint0 = 0x80647100;

// The attributes are small numbers that can be followed by hand: 3 for the full charge, 2 damage
// for each charge, 1.5 speed for each charge, and 0 at + 0x38, which makes the air punches end in
// a plain fall.
struct Neutral : ft_state_test::FighterStateFixture {
  Neutral() {
    f.register_unit("vantor/ft/kinds/ftGubran/ftgubranspecialn");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts, kJoint0);
    f.set_u32(kAttrs + 0x2C, 3);
    f.set_u32(kAttrs + 0x30, 2);
    f.set_f32(kAttrs + 0x34, 1.5f);
    f.set_f32(kAttrs + 0x38, 0.0f);
  }
  // The five callback slots expected after an entry and again after every switch. A state change
  // that dropped one would be noticed here.
  void expect_callback_set() {
    EXPECT_EQ(word(0x21DC), 0x8010D774u);
    EXPECT_EQ(word(0x21E4), 0x8010D774u);
    EXPECT_EQ(word(0x21F0), kDestroy);
    EXPECT_EQ(word(0x21D4), 0x8005BA40u);
    EXPECT_EQ(word(0x21D8), 0x8005BAC4u);
  }
};

TEST_F(Neutral, EntriesStartOrThrowTheFullPunch) {
  plant(kEnter, {kChangeMotionState, kChangeMotionState, kToGround, kFirstFrame});
  plant(kAirEnter, {kChangeMotionState, kChangeMotionState, kFirstFrame});
  f.set_u32(kFighter + 0x222C, 1);
  run(kEnter);
  EXPECT_EQ(state_changes().at(0).state, 369u);
  EXPECT_EQ(word(0x222C), 1u);
  EXPECT_EQ(word(0x2350), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls_to(kToGround).at(0).arg(3), kFighter);
  expect_callback_set();
  // A stored charge of 3 is full, so the entry skips the charge and goes straight to state 378.
  // The charge moves to 0x234C and the store is emptied. With 1 stored, as above, the charge
  // starts at 369 and the store is kept.
  f.set_u32(kFighter + 0x222C, 3);
  run(kAirEnter);
  EXPECT_EQ(state_changes().at(1).state, 378u);
  EXPECT_EQ(word(0x234C), 3u);
  EXPECT_EQ(word(0x222C), 0u);
  EXPECT_EQ(word(0x2348), 1u);
}

TEST_F(Neutral, LoopCountsToTheFullCharge) {
  plant(kStartAnim, {kFramesLeft, kChangeMotionState});
  plant(kAirStartAnim, {kFramesLeft, kChangeMotionState});
  plant(kLoopAnim, {kColour, kIdle});
  plant(kAirLoopAnim, {kColour, kFall});
  run(kStartAnim);
  run(kAirStartAnim);
  EXPECT_EQ(state_changes().at(0).state, 370u);
  EXPECT_EQ(state_changes().at(1).state, 375u);
  f.set_u32(kFighter + 0x222C, 1);
  set_field(0x894, 1.0f);
  run(kLoopAnim);
  EXPECT_EQ(word(0x222C), 1u);
  // A charge is counted only when the frame is 0, and -0.0 counts as 0. At 1.0 the run above left
  // the charge alone.
  set_field(0x894, -0.0f);
  run(kLoopAnim);
  EXPECT_EQ(word(0x222C), 2u);
  EXPECT_TRUE(f.calls_to(kColour).empty());
  run(kAirLoopAnim);
  EXPECT_EQ(word(0x222C), 3u);
  EXPECT_EQ(f.calls_to(kColour).at(0).arg(4), 57u);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  EXPECT_EQ(word(0x21F0), 0u);
  // A value beyond the maximum is brought back to 3 and ends the loop like a normal full charge.
  f.set_u32(kFighter + 0x222C, 7);
  run(kLoopAnim);
  EXPECT_EQ(word(0x222C), 3u);
  EXPECT_EQ(f.calls_to(kIdle).size(), 1u);
}

TEST_F(Neutral, ReleaseThenTheRememberedCancel) {
  plant(kLoopIasa, {kDodge, kChangeMotionState, kFirstFrame, kChangeMotionState});
  plant(kAirLoopIasa, {kChangeMotionState, kFirstFrame, kChangeMotionState});
  plant(kCancelAnim, {kFramesLeft, kIdle});
  plant(kAirCancelAnim, {kFramesLeft, kFall});
  // A successful dodge comes first: no state change follows although the input word is already
  // set.
  answer(kDodge, 1);
  f.set_u32(kFighter + 0x668, 0x80000200);
  run(kLoopIasa);
  EXPECT_TRUE(state_changes().empty());
  answer(kDodge, 0);
  f.set_u32(kFighter + 0x222C, 2);
  run(kLoopIasa);
  // One call makes both changes in this order: the release to 372, then the cancel to 371. The
  // charge of 2 has already moved to 0x234C by then.
  ASSERT_EQ(state_changes().size(), 2u);
  EXPECT_EQ(state_changes()[0].state, 372u);
  EXPECT_EQ(state_changes()[1].state, 371u);
  EXPECT_EQ(word(0x234C), 2u);
  EXPECT_EQ(word(0x222C), 0u);
  EXPECT_EQ(word(0x2340), 1u);
  // The frame was 0 in the run above. At 2.0 the same input gives only the punch, 377, and no
  // cancel after it.
  set_field(0x894, 2.0f);
  run(kAirLoopIasa);
  EXPECT_EQ(state_changes().at(2).state, 377u);
  EXPECT_EQ(state_changes().size(), 3u);
  run(kCancelAnim);
  run(kAirCancelAnim);
  EXPECT_EQ(f.calls_to(kIdle).size(), 1u);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  EXPECT_EQ(word(0x21F0), 0u);
}

TEST_F(Neutral, PunchesSpawnScaleAndPush) {
  plant(kPunchAnim, {kSpawn, kDamage, kDamage, kFramesLeft, kIdle});
  plant(kFullAnim, {kSpawn, kFramesLeft, kIdle});
  plant(kAirPunchAnim, {kSpawn, kDamage, kDamage, kFramesLeft, kFall, kSpecialFall});
  plant(kAirFullAnim, {kSpawn, kFramesLeft, kFall, kSpecialFall});
  answer(kFramesLeft, 1);
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x914, 1);
  // The two hits lie 0x138 apart, each with its damage at + 0xC. The fraction is cut off before
  // the bonus of 3 charges times 2 is added: 10.7 gives 10 + 6 and 4.2 gives 4 + 6.
  f.set_f32(kFighter + 0x920, 10.7f);
  f.set_f32(kFighter + 0xA58, 4.2f);
  f.set_u32(kFighter + 0x2350, 0xFFFFFFFF);
  f.set_u32(kFighter + 0x2354, 0xFFFFFFFF);
  f.set_u32(kFighter + 0x234C, 3);
  // Facing -1 turns the speed around: 3 charges times 1.5 times -1 gives the -4.5 expected at
  // 0xEC.
  set_field(0x2C, -1.0f);
  run(kPunchAnim);
  const auto spawn = f.calls_to(kSpawn).at(0);
  EXPECT_EQ(spawn.arg(3), 1224u);
  EXPECT_EQ(spawn.arg(5), kJoint0);
  EXPECT_EQ(spawn.arg(6), kFighter + 0x2C);
  EXPECT_FALSE(spawn.float_args());
  EXPECT_EQ(word(0x2348), 2u);
  const auto damage = f.calls_to(kDamage);
  ASSERT_EQ(damage.size(), 2u);
  EXPECT_EQ(damage[0].arg(3), kFighter + 0x914);
  EXPECT_EQ(damage[0].arg(4), 10u + 6);
  EXPECT_EQ(damage[1].arg(3), kFighter + 0xA4C);
  EXPECT_EQ(damage[1].arg(4), 4u + 6);
  EXPECT_EQ(word(0x2344), 2u);
  EXPECT_EQ(field(0xEC), -4.5f);
  f.clear_calls();
  // Resets the damage and effect markers for another pass. Over the three runs the effect is
  // spawned once, by the full punch with id 1225, and the damage pair comes from the air punch,
  // the only one of the three planted with that call.
  f.set_u32(kFighter + 0x2344, 0);
  f.set_u32(kFighter + 0x2348, 1);
  f.set_u32(kFighter + 0xE0, 1);
  for (const u32 fn : {kFullAnim, kAirPunchAnim, kAirFullAnim}) run(fn);
  EXPECT_EQ(f.calls_to(kSpawn).at(0).arg(3), 1225u);
  EXPECT_EQ(f.calls_to(kSpawn).size(), 1u);
  EXPECT_EQ(f.calls_to(kDamage).size(), 2u);
  answer(kFramesLeft, 0);
  f.set_u32(kFighter + 0x222C, 3);
  run(kFullAnim);
  EXPECT_EQ(word(0x222C), 0u);
  EXPECT_EQ(f.calls_to(kIdle).size(), 1u);
  run(kAirPunchAnim);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  // A nonzero value at attributes + 0x38 swaps the plain fall for the special fall, which receives
  // it in f2.
  f.set_f32(kAttrs + 0x38, 6.0f);
  run(kAirFullAnim);
  EXPECT_EQ(f.calls_to(kSpecialFall).at(0).farg(2), 6.0);
}

TEST_F(Neutral, OneCallsSwitchesAndCleanUp) {
  for (const u32 fn : kIasas) plant(fn, {});
  for (const u32 fn : kGroundPhyses) plant(fn, {kGroundPhys});
  for (const u32 fn : kAirPhyses) plant(fn, {kAirPhys});
  plant(kDestroy, {kDestroyAll});
  plant(kDestroyPlus, {kDestroyAll});
  for (const u32 fn : kIasas) run(fn);
  EXPECT_TRUE(order().empty());
  for (const u32 fn : kGroundPhyses) run(fn);
  for (const u32 fn : kAirPhyses) run(fn);
  EXPECT_EQ(f.calls_to(kGroundPhys).size(), 5u);
  EXPECT_EQ(f.calls_to(kAirPhys).size(), 5u);
  f.set_u32(kFighter + 0x222C, 2);
  // This variant also empties the stored charge; the plain clean-up only makes the destroy call.
  run(kDestroyPlus);
  EXPECT_EQ(word(0x222C), 0u);
  run(kDestroy);
  EXPECT_EQ(f.calls_to(kDestroyAll).size(), 2u);
  set_field(0x894, 5.0f);
  for (const Switch& s : kSwitches) {
    SCOPED_TRACE(s.fn);
    plant(s.fn, {s.test, s.to_fighter, kChangeMotionState});
    // Clears the calls of the previous row, so the single state change counted below belongs to
    // this one.
    f.clear_calls();
    // Gives the answer that must not switch: 1 for the rows that leave the ground on 0, and 0 for
    // the rows that land on 1 or 2.
    answer(s.test, s.result == 0 ? 1 : 0);
    run(s.fn);
    EXPECT_TRUE(f.calls_to(kChangeMotionState).empty());
    answer(s.test, s.result);
    run(s.fn);
    ASSERT_EQ(state_changes().size(), 1u);
    EXPECT_EQ(state_changes()[0].state, s.state);
    EXPECT_EQ(state_changes()[0].flags, s.flags);
    // The new state takes over at the frame set at 0x894 and does not start from 0.
    EXPECT_EQ(state_changes()[0].frame, 5.0);
    EXPECT_EQ(f.calls_to(s.to_fighter).at(0).arg(3), kFighter);
    expect_callback_set();
  }
}

}  // namespace
}  // namespace korv::game::ft_gubran_neutral_smoke
