// The held flame of the fire item on the port fixture: the spawn into the
// fighter's hand with the rest offset it keeps, the size and offset the
// fighter gives it, the joints kept at rest in its states, the lifetime and
// the state entries with their collision steps.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_blazebud_flame_smoke_test {
namespace item_blazebud_flame_smoke_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::Projectile;

constexpr u32 kSpawn = 0x8029A748, kSetScale = 0x8029A89C, kSetOffset = 0x8029A8F4, kSpawned = 0x8029A9FC;
constexpr u32 kLand = 0x8029AA1C, kAnim0 = 0x8029AA6C, kPhys0 = 0x8029AB60, kColl0 = 0x8029AB64;
constexpr u32 kFall = 0x8029AB90, kAnim1 = 0x8029ABCC, kColl1 = 0x8029ACFC, kPickedUp = 0x8029AD1C;
constexpr u32 kAnim2 = 0x8029AD58, kDropped = 0x8029AD94, kAnim3 = 0x8029ADD0, kColl3 = 0x8029AF00;
constexpr u32 kEnteredAir = 0x8029AF34, kAnim4 = 0x8029AF70, kPhys4 = 0x8029B070, kColl4 = 0x8029B074;
constexpr u32 kEvtUnk = 0x8029B0A8;

constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kGiveToOwner = 0x8026AB54;
constexpr u32 kUngrabbable = 0x8026B3A8, kForget = 0x8026B894, kBoxCentre = 0x8026BB68, kGroundStep = 0x8026D62C;
constexpr u32 kAirStep = 0x8026DA08, kLandingStep = 0x8026DF34, kAirLandStep = 0x8026E8C4;
constexpr u32 kJointByIndex = 0x80272CC0, kScale = 0x80272F7C, kCountDown = 0x80273130, kSetLife = 0x80275158;
constexpr u32 kMarkDirty = 0x803732E8;

constexpr u32 kJoint1 = 0x806D0000, kJoint2 = 0x806E0000;
// The rest translation is three singles, 0xDD4 to 0xDDF, and the kept scale follows directly at
// 0xDE0.
constexpr u32 kRest = kItem + 0xDD4, kKeptScale = kItem + 0xDE0;

// The stubs made by stub_all answer from words, keyed by the function's address. The joint look-up
// needs its own stub because its answer depends on the index in r4.
struct BlazebudFlameSmoke : Projectile {
  BlazebudFlameSmoke() : Projectile({"vantor/it/kinds/itblazebudflame"}) {
    stub_all({kCreate, kEnterState, kGiveToOwner, kUngrabbable, kForget, kBoxCentre, kGroundStep, kAirStep,
              kLandingStep, kAirLandStep, kScale, kCountDown, kSetLife, kMarkDirty});
    f.stub(kJointByIndex, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 1 ? kJoint1 : kJoint2; });
  }
  // Expects the call list to hold one state entry's calls, so it must follow a single run of the
  // function under test.
  void expect_state(u32 state, u32 options) {
    const auto changes = f.calls_to(kEnterState);
    // The assertion leaves this helper before changes[0] is read from an empty list; the calling
    // test still goes on.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].arg(4), state);
    EXPECT_EQ(changes[0].arg(5), options);
    EXPECT_EQ(f.calls_to(kUngrabbable).size(), 1u);
  }
};

TEST_F(BlazebudFlameSmoke, SpawnHandsTheFlameToTheOwnerAndKeepsTheRestOffset) {
  set_vec(kPos, 1.0f, 2.0f, 3.0f);
  set_vec(kJoint2 + 0x38, 4.0f, 5.0f, 6.0f);
  f.set_f32(kAttrs, 100.0f);
  words[kCreate] = {kGObj};
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = 12;
  f.cpu().regs.fpr[1] = {1.0, 1.0};
  // Read before the call, since the addresses below are worked out from the caller's stack
  // pointer: the spawn's frame is 144 bytes lower and its descriptor starts 0x28 into it.
  const u32 sp = f.cpu().regs.gpr[1];
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  EXPECT_EQ(desc, sp - 144 + 0x28);
  EXPECT_EQ(word(desc + 0x08), 41u);
  // The box centre is written straight into the descriptor: 0x3C - 0x28 puts it at descriptor +
  // 0x14.
  EXPECT_EQ(f.calls_to(kBoxCentre).at(0).arg(4), sp - 144 + 0x3C);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 100.0);
  EXPECT_EQ(f.calls_to(kGiveToOwner).at(0).arg(4), kOwner);
  EXPECT_EQ(f.calls_to(kGiveToOwner).at(0).arg(5), 12u);
  EXPECT_EQ(get(kRest), 4.0f);
  EXPECT_EQ(get(kRest + 8), 6.0f);
  // The rest translation also passes through a copy at frame + 0x1C; its y part is still readable
  // there after the return.
  EXPECT_EQ(get(sp - 144 + 0x1C + 4), 5.0f);
  // With creation answering 0 the spawn must return 0 and give the owner nothing.
  words[kCreate] = {0};
  // f.call adds to the recorded calls, so without this the first spawn's hand-over would still be
  // found below.
  f.clear_calls();
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(f.calls_to(kGiveToOwner).empty());
}

TEST_F(BlazebudFlameSmoke, TheFightersSizeAndOffset) {
  f.cpu().regs.fpr[1] = {1.5, 1.5};
  run(kSetScale);
  EXPECT_EQ(get(kKeptScale), 1.5f);
  EXPECT_EQ(f.calls_to(kScale).at(0).arg(3), kJoint1);
  EXPECT_EQ(f.calls_to(kScale).at(0).farg(1), 1.5);
  constexpr u32 kOffset = 0x806F0000;
  // The offset is added to the kept rest and not to the joint's current translation: 1 + 0.5 =
  // 1.5, 2 + 0.25 = 2.25 and 3 - 1 = 2.
  set_vec(kRest, 1.0f, 2.0f, 3.0f);
  set_vec(kOffset, 0.5f, 0.25f, -1.0f);
  run(kSetOffset, kOffset);
  EXPECT_EQ(get(kJoint2 + 0x38), 1.5f);
  EXPECT_EQ(get(kJoint2 + 0x3C), 2.25f);
  EXPECT_EQ(get(kJoint2 + 0x40), 2.0f);
  EXPECT_EQ(f.calls_to(kMarkDirty).at(0).arg(3), kJoint2);
  f.set_u32(kGObj + 0x2C, 0);  // no record: nothing
  run(kSetScale);
  run(kSetOffset, kOffset);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(BlazebudFlameSmoke, StatesKeepTheJointsAtRest) {
  set_vec(kRest, 7.0f, 8.0f, 9.0f);
  f.set_f32(kKeptScale, 2.0f);
  // offset tells whether the step puts joint 2 back at its rest, counts whether it returns the
  // lifetime countdown's answer.
  struct Case {
    u32 anim;
    bool offset, counts;
  };
  for (const Case c : {Case{kAnim0, true, false}, Case{kAnim1, true, true}, Case{kAnim2, false, false},
                       Case{kAnim3, true, true}, Case{kAnim4, true, true}}) {
    // Cleared on each pass, so a 7 found afterwards was written by this step and not by the one
    // before.
    f.set_f32(kJoint2 + 0x38, 0.0f);
    // The countdown answers 1, so a step that uses it returns 1 and one that ignores it returns 0.
    words[kCountDown] = {1};
    EXPECT_EQ(run(c.anim), c.counts ? 1u : 0u) << std::hex << c.anim;
    EXPECT_EQ(f.calls_to(kScale).at(0).farg(1), 2.0);
    EXPECT_EQ(get(kJoint2 + 0x38), c.offset ? 7.0f : 0.0f) << std::hex << c.anim;
    EXPECT_EQ(f.calls_to(kCountDown).size(), c.counts ? 1u : 0u);
  }
  // Now joint 1 is found and joint 2 is not, so the scale step gets through and the assertion on
  // joint 2 stops the function.
  f.stub(kJointByIndex, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 1 ? kJoint1 : 0; });
  // Caught by hand because the line number in the exception is checked too; reaching ADD_FAILURE
  // means the step returned normally.
  try {
    run(kAnim0);
    ADD_FAILURE() << "no assert";
  } catch (const AssertStop& stop) {
    EXPECT_EQ(stop.line, 916u);
  }
}

TEST_F(BlazebudFlameSmoke, StateEntriesAndCollisionSteps) {
  struct Case {
    u32 function, state, options;
  };
  // Falling and being dropped both lead to state 1 and differ only in the options, 2 against 6.
  for (const Case c : {Case{kFall, 1, 2}, Case{kPickedUp, 2, 2}, Case{kDropped, 1, 6}, Case{kEnteredAir, 4, 2}}) {
    run(c.function);
    expect_state(c.state, c.options);
  }
  // Non-zero beforehand, so the zeros read after landing prove that the function cleared the
  // vector.
  set_vec(kItem + 0x40, 1.0f, 2.0f, 3.0f);
  run(kLand);
  EXPECT_EQ(get(kItem + 0x40), 0.0f);
  EXPECT_EQ(get(kItem + 0x48), 0.0f);
  expect_state(0, 2);
  run(kSpawned);
  EXPECT_EQ(f.calls_to(kUngrabbable).size(), 1u);
  EXPECT_EQ(run(kColl0), 0u);
  // The ground step is handed the address of the fall entry, which ties state 0 to state 1.
  EXPECT_EQ(f.calls_to(kGroundStep).at(0).arg(4), kFall);
  words[kLandingStep] = {1};
  EXPECT_EQ(run(kColl1), 1u);
  // The air step's 4 comes back as 1. That single answer is then used up, and the next run sees 0
  // and returns 0.
  words[kAirStep] = {4};
  EXPECT_EQ(run(kColl3), 1u);
  EXPECT_EQ(run(kColl3), 0u);
  EXPECT_EQ(run(kColl4), 0u);
  // State 4's step is given two entries, landing in r4 and falling in r5; swapping them would send
  // the flame to the wrong state.
  EXPECT_EQ(f.calls_to(kAirLandStep).at(0).arg(4), kLand);
  EXPECT_EQ(f.calls_to(kAirLandStep).at(0).arg(5), kFall);
  for (const u32 phys : {kPhys0, kPhys4}) {
    run(phys);
    EXPECT_TRUE(f.calls().empty());
  }
  run(kEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
}

}  // namespace
}  // namespace item_blazebud_flame_smoke_test
}  // namespace korv::game::item_blazebud_flame_smoke_test
