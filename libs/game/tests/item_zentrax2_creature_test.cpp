// The two-state creature on the port fixture: both sounds with their volume
// and pan, joint 1 of the table for the motion (not its neighbours), the
// ground collision's result dropped, and the end of each animation.
#include <gtest/gtest.h>

#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_zentrax2_creature_test {
namespace item_zentrax2_creature_test {
namespace {

namespace it = item;

// Runs the spawn, animation and collision functions of the creature with its engine calls stubbed.
// The stubs for the animation and the air step answer with the fixture members runs and ground, so
// a test picks the branch by setting a member before run. The state-change stub writes the
// requested state into the item, which makes a transition readable afterwards as plain memory.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kJointTable = 0x80660000, kJointOne = 0x80670000;

constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kAirStep = 0x8026DA08, kAnimRuns = 0x80272C6C;
constexpr u32 kReleaseStart = 0x80279CDC, kRootMotion = 0x8027A160;

constexpr u32 kSpawned = 0x802D5ABC, kAnim0 = 0x802D5B60, kColl0 = 0x802D5BDC, kAnim1 = 0x802D5C60;

struct Zentrax2 : ::testing::Test {
  Zentrax2() {
    f.register_unit("vantor/it/kinds/itzentrax2");
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + it::joint_table, kJointTable);
    // The entries on both sides of joint 1 get addresses of their own, so a wrong index into the
    // table would be seen.
    f.set_u32(kJointTable + 0x0, 0x80680000);
    f.set_u32(kJointTable + 0x4, kJointOne);
    f.set_u32(kJointTable + 0x8, 0x80690000);
    for (const u32 s : {kSound, kReleaseStart, kRootMotion}) f.stub(s);
    f.stub(kEnterState, [](rt::Cpu& c) { rt::write32(c, kItem + it::state, c.regs.gpr[4]); });
    // The lambda captures the fixture, so it reads runs at the time of the call; a test can change
    // the answer without stubbing again.
    f.stub(kAnimRuns, [this](rt::Cpu& c) { c.regs.gpr[3] = runs; });
    f.stub(kAirStep, [this](rt::Cpu& c) { c.regs.gpr[3] = ground; });
  }
  u32 run(u32 function) { return item_smoke::run(f, function, kGObj); }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }

  testing::PortFixture f;
  u32 runs = 0, ground = 0;
};

TEST_F(Zentrax2, SoundsWithVolumeAndPan) {
  f.set_f32(kItem + it::scale, 0.8f);
  run(kSpawned);
  // An ended animation is needed here: only then does kAnim0 change the state and play the second
  // sound, 10047 after the spawn's 10046.
  runs = 0;
  run(kAnim0);
  const auto sounds = f.calls_to(kSound);
  ASSERT_EQ(sounds.size(), 2u);
  for (u32 k = 0; k < 2; ++k) {
    EXPECT_EQ(sounds[k].arg(3), kItem);
    EXPECT_EQ(sounds[k].arg(4), 10046u + k);
    EXPECT_EQ(sounds[k].arg(5), 127u);
    EXPECT_EQ(sounds[k].arg(6), 64u);
  }
  // 0.8 has no exact binary form, so the expected value is the float widened to double, not the
  // double literal.
  EXPECT_EQ(f.calls_to(kReleaseStart).at(0).farg(1), static_cast<f64>(0.8f));
  const auto enters = f.calls_to(kEnterState);
  ASSERT_EQ(enters.size(), 2u);
  for (u32 k = 0; k < 2; ++k) {
    EXPECT_EQ(enters[k].arg(3), kGObj);
    EXPECT_EQ(enters[k].arg(4), k);
    EXPECT_EQ(enters[k].arg(5), 2u);
  }
}

TEST_F(Zentrax2, MotionOfJointOneAndTheAnimationEnds) {
  struct Case {
    u32 function, runs, result;
    bool motion, changes;
  };
  // 0x80000000 and 0x100 count as still running, so the whole word is tested against zero, not its
  // sign or low byte.
  for (const Case c :
       {Case{kAnim0, 1, 0, true, false}, Case{kAnim0, 0x80000000, 0, true, false}, Case{kAnim0, 0, 0, true, true},
        Case{kAnim1, 0x100, 0, true, false}, Case{kAnim1, 0, 1, false, false}}) {
    SCOPED_TRACE(c.function + c.runs);
    f.clear_calls();
    runs = c.runs;
    // 7 is neither state of the creature, so it survives only if no state change happened.
    f.set_u32(kItem + it::state, 7);
    EXPECT_EQ(run(c.function), c.result);
    EXPECT_EQ(f.calls_to(kRootMotion).size(), c.motion ? 1u : 0u);
    if (c.motion) {
      EXPECT_EQ(f.calls_to(kRootMotion).at(0).arg(3), kJointOne);
      EXPECT_EQ(f.calls_to(kRootMotion).at(0).arg(4), kItem);
      // The root motion comes last, also on the frame where kAnim0 changes the state.
      EXPECT_EQ(targets().back(), kRootMotion);
    }
    EXPECT_EQ(rt::read32(f.cpu(), kItem + it::state), c.changes ? 1u : 7u);
  }
}

TEST_F(Zentrax2, GroundCollisionResultIsDropped) {
  for (const u32 g : {0u, 1u, 0xFFFFFFFFu}) {
    f.clear_calls();
    ground = g;
    EXPECT_EQ(run(kColl0), 0u);
    EXPECT_EQ(f.calls_to(kAirStep).at(0).arg(3), kGObj);
  }
}

}  // namespace
}  // namespace item_zentrax2_creature_test
}  // namespace korv::game::item_zentrax2_creature_test
