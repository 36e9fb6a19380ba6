// The climbing creature's ports on the port fixture: the spawn and release,
// the delayed effect of the show state, the climb on request and the
// removal above the blast zone.
#include <gtest/gtest.h>

#include <bit>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_sevlan_climb_smoke_test {
namespace item_sevlan_climb_smoke_test {
namespace {

constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kJointTable = 0x80650000;
constexpr u32 kEffectJoint = 0x80660000;
constexpr u32 kRoot = 0x80670000, kChild = 0x80671000, kGrandChild = 0x80672000;

constexpr u32 kSyncSpawn = 0x8005FDDC, kBlastTop = 0x80224B68, kEnterState = 0x80268E5C, kForget = 0x8026B894;
constexpr u32 kAirStep = 0x8026E15C, kAnimRunning = 0x80272C6C, kStop = 0x80273454, kPose = 0x80273670;
constexpr u32 kAirborne = 0x802762BC, kReleaseStart = 0x80279CDC, kGrowIn = 0x80279FF8, kFalling = 0x8027A09C;
constexpr u32 kLanding = 0x8027A118, kRootMotion = 0x8027A160, kMotionVel = 0x8027A344;

// Entry points the tests run. kEmpty and kShowHook also turn up as values, one handed to the
// collision callees and the other stored in the item.
constexpr u32 kSpawned = 0x802CCAB4, kEmpty = 0x802CCB10, kEvtUnk = 0x802CCB14, kAnim1 = 0x802CCB34;
constexpr u32 kPhys1 = 0x802CCBAC, kColl1 = 0x802CCBCC, kShowHook = 0x802CCBF8, kAnim2 = 0x802CCCC4;
constexpr u32 kPhys2 = 0x802CCD9C, kColl2 = 0x802CCE20, kAnim0 = 0x802CCE9C, kPhys0 = 0x802CCEC0;
constexpr u32 kColl0 = 0x802CCF74;

// An item with a three-level joint chain, its attributes and stubs for its callees. Tests steer
// the ports through running and fall_done and then read the item or the recorded calls.
struct SevlanSmoke : ::testing::Test {
  SevlanSmoke() {
    f.register_unit("vantor/it/kinds/itsevlan");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kChild + 0x10, kGrandChild);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + item::joint_table, kJointTable);
    // Offset 8 is the third pointer in the joint table, the joint the show effect must be attached
    // to.
    f.set_u32(kJointTable + 8, kEffectJoint);
    // The attributes are exact in binary, so sums such as 2.0 + 0.25 can be compared for equality.
    // The 0.5 is expected again as the float argument of the release start.
    f.set_f32(kAttrs + 0x0, 0.5f);
    f.set_f32(kAttrs + 0x4, 2.0f);
    f.set_f32(kAttrs + 0x8, 0.25f);
    f.set_u32(kAttrs + 0xC, 1);
    for (const u32 s : {kSyncSpawn, kEnterState, kForget, kAirStep, kStop, kPose, kAirborne, kReleaseStart, kGrowIn,
                        kLanding, kRootMotion, kMotionVel})
      f.stub(s);
    // The lambdas capture the fixture and read the members when called, so a test can change an
    // answer between two runs without stubbing again.
    f.stub(kAnimRunning, [this](rt::Cpu& c) { c.regs.gpr[3] = running; });
    f.stub(kFalling, [this](rt::Cpu& c) { c.regs.gpr[3] = fall_done; });
    f.stub(kBlastTop, [](rt::Cpu& c) { c.regs.fpr[1] = {50.0, 50.0}; });
  }
  // r3 carries the object in and the result out. As it starts as kGObj, a zero result must have
  // been written during the call; after a port without a result the value means nothing.
  u32 run(u32 function) {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  // Expects exactly one state entry since the calls were last cleared, so a test that enters two
  // states must call clear_calls between them. The two words at 0xD28 and 0xD2C must be in place
  // after each entry. A failed assertion leaves only this helper, and the test goes on.
  void expect_state(u32 state) {
    const auto enter = f.calls_to(kEnterState);
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].arg(4), state);
    EXPECT_EQ(enter[0].arg(5), 2u);
    EXPECT_EQ(w(kItem + 0xD28), 0x8005BA40u);
    EXPECT_EQ(w(kItem + 0xD2C), 0x8005BAC4u);
  }
  testing::PortFixture f;
  u32 running = 1, fall_done = 0;
};

TEST_F(SevlanSmoke, SpawnAndReleaseEnterTheShowWithItsHook) {
  f.set_f32(kItem + item::facing, 1.0f);
  f.set_u32(kItem + item::xDAC, 4);
  run(kSpawned);
  // The OR is zero only if both words are zero. It compares bits, so a facing of -0.0 would fail.
  EXPECT_EQ(w(kItem + item::facing) | w(kItem + item::xDAC), 0u);
  EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
  expect_state(0);
  EXPECT_EQ(f.calls_to(kPose).at(0).farg(1), 0.0);
  EXPECT_EQ(f.calls_to(kReleaseStart).at(0).farg(1), 0.5);
  // Drops the entry into state 0, so the check for no entry below and the later expect_state(1)
  // count from zero.
  f.clear_calls();
  EXPECT_EQ(run(kAnim0), 0u);
  EXPECT_EQ(f.calls_to(kGrowIn).size(), 1u);
  // With fall_done still 0 the item stays in its state; only the second run, with 1, stops the
  // motion and enters state 1.
  run(kPhys0);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
  fall_done = 1;
  run(kPhys0);
  EXPECT_EQ(f.calls_to(kStop).size(), 1u);
  expect_state(1);
  // Entering the show sets both words to 1 and installs the hook. The next test writes the same
  // two values by hand and runs the hook from there.
  EXPECT_EQ(w(kItem + 0xE34), 1u);
  EXPECT_EQ(w(kItem + 0xE38), 1u);
  EXPECT_EQ(w(kItem + 0xD20), kShowHook);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDD1) & 0x40, 0x40);
  run(kColl0);
  EXPECT_EQ(f.calls_to(kLanding).at(0).arg(4), kEmpty);
  EXPECT_EQ(run(kColl1), 0u);
  EXPECT_EQ(f.calls_to(kAirStep).at(0).arg(4), kEmpty);
  run(kPhys1);
  EXPECT_EQ(f.calls_to(kMotionVel).size(), 1u);
  run(kEvtUnk);
  EXPECT_EQ(f.calls_to(kForget).size(), 1u);
  run(kEmpty);
  EXPECT_EQ(run(kColl2), 0u);
}

TEST_F(SevlanSmoke, ShowEffectWaitsItsDelayOnce) {
  f.set_u32(kItem + 0xE34, 1);
  f.set_u32(kItem + 0xE38, 1);
  // The first run only counts 0xE34 down from 1 to 0. The second finds it at 0, spawns the effect
  // and clears 0xE38, and that cleared word keeps the third run from spawning again.
  run(kShowHook);
  EXPECT_EQ(w(kItem + 0xE34), 0u);
  EXPECT_TRUE(f.calls_to(kSyncSpawn).empty());
  run(kShowHook);
  const auto spawns = f.calls_to(kSyncSpawn);
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_EQ(spawns[0].arg(3), 1120u);
  EXPECT_EQ(spawns[0].arg(4), kGObj);
  EXPECT_EQ(spawns[0].arg(5), kEffectJoint);
  EXPECT_FALSE(spawns[0].float_args());
  EXPECT_EQ(w(kItem + 0xE38), 0u);
  run(kShowHook);
  // Recorded calls accumulate within a test, so a count that is still 1 means the third run added
  // none.
  EXPECT_EQ(f.calls_to(kSyncSpawn).size(), 1u);
}

TEST_F(SevlanSmoke, ClimbStartsOnRequestAndEndsAboveTheBlastZone) {
  // An ended animation is what moves the item from state 1 to state 2, with speed and climb flag
  // cleared.
  running = 0;
  EXPECT_EQ(run(kAnim1), 0u);
  EXPECT_EQ(f.calls_to(kRootMotion).at(0).arg(3), kGrandChild);
  expect_state(2);
  EXPECT_EQ(w(kItem + 0xE3C) | w(kItem + 0xDB0), 0u);
  f.set_u32(kItem + item::xDAC, 1);
  // The request loads the start speed and the step is added in the same run: 2.0 + 0.25 = 2.25,
  // also written to the vertical velocity. The request is used up and the climb flag takes over.
  run(kPhys2);
  EXPECT_EQ(single(kItem + 0xE3C), 2.25f);
  EXPECT_EQ(single(kItem + item::vel + 4), 2.25f);
  EXPECT_EQ(w(kItem + item::xDAC), 0u);
  EXPECT_EQ(w(kItem + item::xDB0), 1u);
  // No request is left, so the climb flag alone adds the next step, 2.25 + 0.25 = 2.5.
  run(kPhys2);
  EXPECT_EQ(single(kItem + 0xE3C), 2.5f);
  running = 1;
  // The stub puts the blast zone at 50. A height equal to it returns 0 and keeps the item, and
  // 50.5 returns 1 for removal.
  f.set_f32(kItem + item::pos + 4, 50.0f);
  EXPECT_EQ(run(kAnim2), 0u);
  f.set_f32(kItem + item::pos + 4, 50.5f);
  EXPECT_EQ(run(kAnim2), 1u);
}

}  // namespace
}  // namespace item_sevlan_climb_smoke_test
}  // namespace korv::game::item_sevlan_climb_smoke_test
