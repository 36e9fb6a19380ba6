// The copying kind's copy of Lattik's neutral special on the port fixture:
// the pan's creation and hand-offs, the throws with their variant history
// and limit, the entries, swaps and repeats, the state test, and the
// animation, interrupt, physics and collision callbacks.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_lattik_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kJoint0;
using puvel_special_test::kParts;

constexpr u32 kPan = 0x80690000;
constexpr u32 kBone = 0x8007500C, kJointPos = 0x8000B1CC, kPanSpawn = 0x802C74D8, kThrow = 0x802C837C,
              kRandi = 0x80380580, kFreeze = 0x802C7658, kUnfreeze = 0x802C7678, kRemovePan = 0x802C760C,
              kAnimReset = 0x8006EBA4, kFramesLeft = 0x8006F238, kWait = 0x8008A2BC, kFall = 0x800CC730,
              kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kGroundStep = 0x800827A0, kAirStep = 0x80081D0C,
              kGroundPhys = 0x80084F3C, kAirPhys = 0x80084EEC;
// These are the move's own routines, which also appear as values in the fighter's callback slots
// or as the targets of its repeats.
constexpr u32 kThrowCb = 0x8010CE5C, kFirstFrame = 0x8010CFB0, kUnfreezeCb = 0x8010D130, kRepeat = 0x8010D660,
              kAirRepeat = 0x8010D6D0;

struct Lattik : puvel_special_test::PuvelSpecialFixture {
  Lattik() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspeciallattik") {
    // Entry 31 of the 16-byte part table matches the bone answered below, so a lookup through the
    // table has to end at kJoint0.
    f.set_u32(kParts + 16 * 31, kJoint0);
    answer(kBone, 31);
    attr(0x3E4, 12.0f);
    attr(0x3E8, 3.0f);
    // This is the current animation frame, which the ground and air swaps are later expected to
    // hand on as 5.0.
    set_field(0x894, 5.0f);
  }
};

TEST_F(Lattik, FirstFrameCreatesThePanAndInstallsTheSlots) {
  plant(0x8010CFB0, {kBone, kJointPos, kBone, kPanSpawn});
  // The failed spawn comes first, while 0x21E4 is still zero. The throw callback and the two
  // hand-off slots are installed even without a pan, but 0x21E4 must stay empty.
  answer(kPanSpawn, 0);
  run(0x8010CFB0);
  EXPECT_EQ(word(0x21E4), 0u);
  EXPECT_EQ(word(0x21BC), kThrowCb);
  EXPECT_EQ(word(0x21D4), 0x8010D100u);
  EXPECT_EQ(word(0x21D8), kUnfreezeCb);
  answer(kPanSpawn, kPan);
  run(0x8010CFB0);
  EXPECT_EQ(word(0x2308), kPan);
  EXPECT_EQ(word(0x21E4), 0x800EE74Cu);
  EXPECT_EQ(word(0x21DC), 0x800EE7B8u);
  // Index 1 is the second spawn call, since the failed run above has already recorded one.
  const auto spawn = f.calls_to(kPanSpawn).at(1);
  EXPECT_EQ(spawn.arg(5), 31u);
  EXPECT_EQ(spawn.farg(1), 1.0);
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), kJoint0);
}

TEST_F(Lattik, ThrowsAvoidTheLastTwoVariantsUpToTheLimit) {
  plant(kThrowCb, {kBone, kJointPos, kRandi, kThrow});
  // The last variant is 1 and the one before it is 3, which leaves 0, 2 and 4 to choose from. The
  // planted pick of 2 takes the third of them.
  f.set_u32(kFighter + 0x2300, 1);
  f.set_u32(kFighter + 0x2304, 3);
  f.set_u32(kFighter + 0x2344, 0);
  answer(kRandi, 2);
  run(kThrowCb);
  EXPECT_TRUE(f.calls_to(kThrow).empty());  // no signal
  f.set_u32(kFighter + 0x2200, 1);
  // The slot has to hold something before the run, or the check that a throw empties it would
  // prove nothing.
  f.set_u32(kFighter + 0x21BC, kThrowCb);
  run(kThrowCb);
  // The random routine is asked for a number below the count of candidates left, not below five.
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 3u);
  const auto t = f.calls_to(kThrow).at(0);
  EXPECT_EQ(t.arg(5), 155u);
  EXPECT_EQ(t.arg(6), 4u);  // candidates 0, 2, 4
  // The history shifts by one: the new variant 4 becomes the last, the old last 1 moves back, and
  // 3 drops out and may be picked again.
  EXPECT_EQ(word(0x2300), 4u);
  EXPECT_EQ(word(0x2304), 1u);
  EXPECT_EQ(word(0x2344), 1u);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(word(0x21BC), 0u);

  // A count of 3 is no longer below the limit of 3.0. The signal then throws nothing and leaves
  // the count alone, but the slot is still emptied.
  f.set_u32(kFighter + 0x2344, 3);
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x21BC, kThrowCb);
  run(kThrowCb);
  // The single call is the earlier throw, as the record was not cleared in between.
  EXPECT_EQ(f.calls_to(kThrow).size(), 1u);
  EXPECT_EQ(word(0x2344), 3u);
  EXPECT_EQ(word(0x21BC), 0u);
}

TEST_F(Lattik, PanHandOffsAndRelease) {
  plant(0x8010D100, {kFreeze});
  plant(kUnfreezeCb, {kUnfreeze});
  // The unfreeze callback belongs to the move itself and really runs when the release routines
  // call it, so the expected order below names kUnfreeze rather than the callback.
  plant_sites(0x8010D074, {kUnfreezeCb});
  plant(0x8010D0A8, {kRemovePan, kUnfreezeCb}, {kUnfreezeCb});
  run(0x8010D100);
  run(0x8010D0A8);
  // With no pan held, neither the freeze nor the removal may call anything.
  EXPECT_TRUE(order().empty());
  f.set_u32(kFighter + 0x2308, kPan);
  run(0x8010D100);
  run(kUnfreezeCb);
  EXPECT_EQ(order(), (std::vector<u32>{kFreeze, kUnfreeze}));
  run(0x8010D074);
  EXPECT_EQ(word(0x2308), 0u);
  // The release just above cleared the pan, so it is planted again. The calls are cleared too, so
  // the order below covers this run alone.
  f.set_u32(kFighter + 0x2308, kPan);
  f.clear_calls();
  run(0x8010D0A8);
  EXPECT_EQ(order(), (std::vector<u32>{kRemovePan, kUnfreeze}));
  EXPECT_EQ(f.calls_to(kRemovePan).at(0).arg(3), kPan);
  EXPECT_EQ(word(0x2308), 0u);
}

TEST_F(Lattik, StateTestIsZeroOnlyInTheMovesStates) {
  // The result is inverted: 0 means the fighter is in state 510 or 511, and 1 means any of the
  // other states tried here.
  for (const auto& [state, result] : {std::pair{509u, 1u}, std::pair{510u, 0u}, std::pair{511u, 0u},
                                      std::pair{512u, 1u}, std::pair{0xFFFFFFFFu, 1u}}) {
    f.set_u32(kFighter + 0x10, state);
    run(0x8010D160);
    EXPECT_EQ(f.cpu().regs.gpr[3], result) << state;
  }
}

TEST_F(Lattik, EntriesSwapsAndRepeats) {
  for (const auto& [fn, state] : {std::pair{0x8010D188u, 510u}, std::pair{0x8010D204u, 511u}}) {
    f.clear_calls();
    plant(fn, {kChangeMotionState, kAnimReset});
    for (u32 off : {0x2200u, 0x2204u, 0x2208u, 0x2340u, 0x2344u}) f.set_u32(kFighter + off, 1);
    set_field(0x84, 3.0f);
    run(fn);
    EXPECT_EQ(state_changes().at(0).state, state);
    EXPECT_EQ(field(0x84), 0.0f);
    for (u32 off : {0x2200u, 0x2204u, 0x2208u, 0x2340u, 0x2344u}) EXPECT_EQ(word(off), 0u);
    // An entry installs the first-frame callback, which creates the pan and then puts the throw
    // callback in the same slot.
    EXPECT_EQ(word(0x21BC), kFirstFrame);
  }
  for (const auto& [fn, state, air] : {std::tuple{0x8010D580u, 511u, true}, std::tuple{0x8010D5F0u, 510u, false}}) {
    f.clear_calls();
    plant(fn, {air ? kToAir : kToGround, kChangeMotionState});
    run(fn);
    EXPECT_EQ(state_changes().at(0).state, state);
    EXPECT_EQ(state_changes().at(0).flags, 0x0C4C508Cu);
    EXPECT_EQ(state_changes().at(0).frame, 5.0);
    // A swap between ground and air installs the throw callback directly. Going through the
    // first-frame callback again would create a second pan.
    EXPECT_EQ(word(0x21BC), kThrowCb);
  }
  for (const auto& [fn, state] : {std::pair{kRepeat, 510u}, std::pair{kAirRepeat, 511u}}) {
    f.clear_calls();
    plant(fn, {kChangeMotionState, kAnimReset});
    f.set_u32(kFighter + 0x2344, 2);
    f.set_u32(kFighter + 0x2340, 1);
    // The repeat takes its restart frame in f1 and starts the state one frame earlier, so 12.0 is
    // expected as 11.0 below.
    f.cpu().regs.fpr[1] = {12.0, 12.0};
    run(fn);
    EXPECT_EQ(state_changes().at(0).frame, 11.0);
    // The count survives a repeat, so the limit covers the whole move and not one round of it.
    // Only the release flag starts over.
    EXPECT_EQ(word(0x2344), 2u);
    EXPECT_EQ(word(0x2340), 0u);
    EXPECT_EQ(word(0x21BC), kThrowCb);
  }
}

TEST_F(Lattik, AnimAndInterruptRepeatWhileAllowed) {
  for (const auto& [fn, repeat, ending] :
       {std::tuple{0x8010D280u, kRepeat, kWait}, std::tuple{0x8010D320u, kAirRepeat, kFall}}) {
    f.clear_calls();
    plant(fn, {repeat, kFramesLeft, ending});
    answer(kFramesLeft, 0);
    f.set_u32(kFighter + 0x2208, 1);
    f.set_u32(kFighter + 0x2340, 0);
    f.set_u32(kFighter + 0x2344, 2);
    run(fn);
    // The repeat point is used up by the run, so one signal cannot start a second repeat.
    EXPECT_EQ(word(0x2208), 0u);
    EXPECT_EQ(f.calls_to(repeat).at(0).farg(1), 12.0);
    EXPECT_EQ(f.calls_to(ending).size(), 1u);
  }
  for (const auto& [fn, repeat] : {std::pair{0x8010D3C0u, kRepeat}, std::pair{0x8010D444u, kAirRepeat}}) {
    f.clear_calls();
    plant(fn, {repeat});
    // The flag is clear and the button is not held, so one run must first note the release and
    // then accept the new press.
    f.set_u32(kFighter + 0x2340, 0);
    f.set_u32(kFighter + 0x65C, 0);
    f.set_u32(kFighter + 0x2204, 1);
    f.set_u32(kFighter + 0x668, 0x200);
    f.set_u32(kFighter + 0x2344, 2);
    run(fn);
    EXPECT_EQ(word(0x2340), 1u);
    EXPECT_EQ(f.calls_to(repeat).size(), 1u);
    // Only the count changes, from 2 to the limit of 3, so the limit alone has to stop the second
    // repeat.
    f.set_u32(kFighter + 0x2344, 3);
    run(fn);
    EXPECT_EQ(f.calls_to(repeat).size(), 1u);
  }
}

TEST_F(Lattik, PhysicsAndCollision) {
  plant(0x8010D4C8, {kGroundPhys});
  plant(0x8010D4E8, {kAirPhys});
  plant(0x8010D508, {kGroundStep, 0x8010D580});
  plant(0x8010D544, {kAirStep, 0x8010D5F0});
  run(0x8010D4C8);
  run(0x8010D4E8);
  // These answers mean still grounded and still airborne, so the exact order below also shows that
  // no swap was called.
  answer(kGroundStep, 1);
  answer(kAirStep, 0);
  run(0x8010D508);
  run(0x8010D544);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundPhys, kAirPhys, kGroundStep, kAirStep}));
  // The reversed answers mean the ground was left and the ground was reached, and each must lead
  // to its own swap once.
  answer(kGroundStep, 0);
  answer(kAirStep, 1);
  run(0x8010D508);
  run(0x8010D544);
  EXPECT_EQ(f.calls_to(0x8010D580).size(), 1u);
  EXPECT_EQ(f.calls_to(0x8010D5F0).size(), 1u);
}

}  // namespace
}  // namespace korv::game::ft_puvel_lattik_smoke
