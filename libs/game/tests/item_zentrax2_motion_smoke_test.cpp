// The creature carried by joint 1's root motion on the port fixture: its
// set-up, the change to the leaving state with the joint's motion still
// run on that frame, the end without it, and the small callbacks.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_zentrax2_motion_smoke_test {
namespace item_zentrax2_motion_smoke_test {
namespace {

namespace it = item;

// Checks the exact order of engine calls made by the creature's functions, along with the item
// fields they leave. Engine callees are stubbed, and targets lists the recorded calls in order,
// which is why tests clear the record between steps. The member runs decides whether the animation
// is still going, and the state-change stub copies r4 into the item's state word so that w can
// read it back.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kJointTable = 0x80660000, kJointOne = 0x80670000, kOther = 0x80690000;

constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kForget = 0x8026B894, kAirStep = 0x8026DA08;
constexpr u32 kAnimRuns = 0x80272C6C, kReleaseStart = 0x80279CDC, kRootMotion = 0x8027A160;
constexpr u32 kMotionVelocity = 0x8027A344;

constexpr u32 kSpawned = 0x802D5ABC, kEnter0 = 0x802D5B14, kAnim0 = 0x802D5B60, kPhys0 = 0x802D5BBC;
constexpr u32 kColl0 = 0x802D5BDC, kEnter1 = 0x802D5C00, kAnim1 = 0x802D5C60, kPhys1 = 0x802D5CB0;
constexpr u32 kColl1 = 0x802D5CD0, kEvtUnk = 0x802D5CD8;

constexpr u32 kPauseAll = 0x8005BA40, kResumeAll = 0x8005BAC4;

struct Zentrax2Smoke : ::testing::Test {
  Zentrax2Smoke() {
    f.register_unit("vantor/it/kinds/itzentrax2");
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + it::joint_table, kJointTable);
    // Only entry 1 of the table is filled, as the root motion is expected to take its joint from
    // there.
    f.set_u32(kJointTable + 4, kJointOne);
    // 1.25 is exact in both float and double, so the argument can be compared with a plain
    // literal.
    f.set_f32(kItem + it::scale, 1.25f);
    for (const u32 s : {kSound, kForget, kReleaseStart, kRootMotion, kMotionVelocity}) f.stub(s);
    f.stub(kEnterState, [](rt::Cpu& c) { rt::write32(c, kItem + it::state, c.regs.gpr[4]); });
    f.stub(kAnimRuns, [this](rt::Cpu& c) { c.regs.gpr[3] = runs; });
    f.stub(kAirStep, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  }
  u32 run(u32 function, u32 r3 = kGObj) { return item_smoke::run(f, function, r3); }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }

  testing::PortFixture f;
  // The default is a running animation; a test sets it to 0 to reach the end branch.
  u32 runs = 1;
};

TEST_F(Zentrax2Smoke, SetUpStartsAtTheItemScaleWithItsSoundInStateZero) {
  run(kSpawned);
  EXPECT_EQ(targets(), (std::vector<u32>{kReleaseStart, kSound, kEnterState}));
  EXPECT_EQ(f.calls_to(kReleaseStart).at(0).farg(1), 1.25);
  const auto sound = f.calls_to(kSound).at(0);
  EXPECT_EQ(sound.arg(3), kItem);
  EXPECT_EQ(sound.arg(4), 10046u);
  EXPECT_EQ(w(kItem + it::state), 0u);
  // The item ends up holding the two guest function addresses in neighbouring words, 0xD28 and
  // 0xD2C.
  EXPECT_EQ(w(kItem + 0xD28), kPauseAll);
  EXPECT_EQ(w(kItem + 0xD2C), kResumeAll);
}

TEST_F(Zentrax2Smoke, AnimationEndsChangeStateAndEndTheCreature) {
  EXPECT_EQ(run(kAnim0), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kAnimRuns, kRootMotion}));
  EXPECT_EQ(f.calls_to(kRootMotion).at(0).arg(3), kJointOne);
  EXPECT_EQ(f.calls_to(kRootMotion).at(0).arg(4), kItem);
  runs = 0;
  f.clear_calls();
  EXPECT_EQ(run(kAnim0), 0u);
  // The state change and its sound come before the root motion, so the joint is still moved on the
  // frame of the change.
  EXPECT_EQ(targets(), (std::vector<u32>{kAnimRuns, kEnterState, kSound, kRootMotion}));
  EXPECT_EQ(w(kItem + it::state), 1u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 10047u);
  f.clear_calls();
  // runs is still 0 here. The second state's end answers 1 and skips the root motion, whereas the
  // first state's end answered 0 and ran it.
  EXPECT_EQ(run(kAnim1), 1u);
  EXPECT_EQ(targets(), (std::vector<u32>{kAnimRuns}));
  runs = 1;
  f.clear_calls();
  EXPECT_EQ(run(kAnim1), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kAnimRuns, kRootMotion}));
}

TEST_F(Zentrax2Smoke, SmallCallbacksCallWhatTheyName) {
  // Both states share one physics step, so the record is cleared on each pass to show one call per
  // function.
  for (const u32 phys : {kPhys0, kPhys1}) {
    f.clear_calls();
    run(phys);
    EXPECT_EQ(targets(), (std::vector<u32>{kMotionVelocity}));
  }
  EXPECT_EQ(run(kColl0), 0u);
  EXPECT_EQ(f.calls_to(kAirStep).size(), 1u);
  f.clear_calls();
  EXPECT_EQ(run(kColl1), 0u);
  EXPECT_TRUE(f.calls().empty());
  // run sets only r3 here, so the second argument goes into r4 beforehand and must reach kForget
  // unchanged.
  f.cpu().regs.gpr[4] = kOther;
  run(kEvtUnk);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOther);
  // State 1 is entered first, so that the later 0 can only come from kEnter0 and not from a word
  // that was zero already.
  run(kEnter1);
  EXPECT_EQ(w(kItem + it::state), 1u);
  run(kEnter0);
  EXPECT_EQ(w(kItem + it::state), 0u);
}

}  // namespace
}  // namespace item_zentrax2_motion_smoke_test
}  // namespace korv::game::item_zentrax2_motion_smoke_test
