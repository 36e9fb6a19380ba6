// The Snerk's unit on the port fixture: its spawn under a map object, the
// set-up, the idle switch, the hanging and the drop, the fall's turn, the
// knock-away spin, the stage's hold and launch and the destroyed event.
#include <gtest/gtest.h>

#include <bit>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_snerk_states_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

// Addresses of the planted records: object, item, joints, anchor and the launch's two inputs.
constexpr u32 kGobj = 0x80600000, kItem = 0x80610000, kCommon = 0x80622000, kModel = 0x80630000, kChild = 0x80631000,
              kAnchor = 0x80640000, kAnchorJoint = 0x80641000, kPoint = 0x80650000, kHitDesc = 0x80651000;
// The functions under test. Those that call one another, such as kDmgReceived and kKnock, run for
// real; just the callees in the next list are stubbed.
constexpr u32 kSetUp = 0x802E1820, kDestroyed = 0x802E1874, kSpawn = 0x802E18B4, kHang0 = 0x802E1930,
              kAnim = 0x802E1968, kIdlePhys = 0x802E1970, kIdleColl = 0x802E19FC, kHang1 = 0x802E1C4C,
              kDrop = 0x802E1C84, kFallPhys = 0x802E1D2C, kDmgReceived = 0x802E1E5C, kKnock = 0x802E1E94,
              kSpinPhys = 0x802E1F34, kCatch = 0x802E20D8, kHeldPhys = 0x802E2150, kHold = 0x802E215C,
              kLaunch = 0x802E2330, kEvtUnk = 0x802E2450;
constexpr u32 kCapsule = 0x80008D30, kAnimEnded = 0x8000B134, kWorldPos = 0x8000B1CC, kPointOf = 0x801C4DA0,
              kRemoveAnchor = 0x801D8058, kStateChange = 0x80268E5C, kAddDamage = 0x80269CA0, kFlag = 0x8026BDB4,
              kForget = 0x8026B894, kKnockBack = 0x80270CD8, kHitState = 0x802756D0, kAirborne = 0x802762BC,
              kCreate = 0x8027B5B0, kEnemyBase = 0x8027B730, kHitLaunch = 0x8027B798, kCos = 0x80326240,
              kSin = 0x803263D4, kDirty = 0x803732E8, kRandi = 0x80380580, kRandf = 0x80380528;

f32 f32_of(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// Fixed answers chosen so that each path gives a round number, with one run per path. Recorded
// calls pile up over a test unless it clears them, so the checks look at the last state change or
// at a callee's first call.
struct SnerkSmoke : ::testing::Test {
  SnerkSmoke() {
    f.register_unit("vantor/it/kinds/itsnerk");
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(kGobj + 0x28, kModel);
    f.set_u32(kModel + 0x10, kChild);
    f.set_u32(kAnchor + 0x28, kAnchorJoint);
    f.set_u32(kItem + 0xCC, kCommon);
    // Taken from the item's +0x44 each frame: 1.0 becomes 0.75 in the fall test.
    f.set_f32(kCommon + 0x10, 0.25f);
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGobj; });
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.75, 0.75}; });
    // 29 is below the limit of 30, so with the animation ended each idle run switches the state.
    f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 29; });
    f.stub(kAnimEnded, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    // Sine 0 and cosine 1 put the held item straight above its point, at a distance of 6.
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1] = {0.0, 0.0}; });
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
    f.stub(kKnockBack, [](rt::Cpu& c) { c.regs.fpr[1] = {12.5, 12.5}; });
    f.stub(kHitLaunch, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // Bare stubs leave their output buffers unwritten. For kWorldPos and kPointOf the ports
    // therefore read back what the guest stack already holds, which the tests expect to be zeros.
    for (const u32 t : {kCapsule, kWorldPos, kPointOf, kRemoveAnchor, kStateChange, kAddDamage, kFlag, kForget,
                        kHitState, kAirborne, kEnemyBase, kDirty})
      f.stub(t);
    // The words must follow the order in which the port makes its calls, with inner functions such
    // as kHang0 listed as well.
    plant_bl_calls(f, kSetUp, {kEnemyBase, kHang0});
    plant_bl_calls(f, kDestroyed, {kRemoveAnchor});
    plant_bl_calls(f, kSpawn, {kWorldPos, kCreate, kFlag});
    plant_bl_calls(f, kHang0, {kStateChange});
    plant_bl_calls(f, kIdlePhys, {kAnimEnded, kRandi, kStateChange, kHang1});
    plant_bl_calls(f, kIdleColl, {kDirty, kDirty, kDrop, kWorldPos, kDrop});
    plant_bl_calls(f, kHang1, {kStateChange});
    plant_bl_calls(f, kDrop, {kWorldPos, kStateChange});
    plant_bl_calls(f, kFallPhys, {kDirty});
    plant_bl_calls(f, kDmgReceived, {kKnock});
    plant_bl_calls(f, kKnock, {kAirborne, kHitLaunch, kAirborne, kRandf, kRandf, kStateChange});
    plant_bl_calls(f, kSpinPhys, {kDirty});
    plant_bl_calls(f, kCatch, {kAirborne, kStateChange, kHitState});
    plant_bl_calls(f, kHold, {kPointOf, kSin, kCos, kDirty, kDirty});
    plant_bl_calls(f, kLaunch,
                {kCapsule, kAddDamage, kKnockBack, kAirborne, kHitLaunch, kAirborne, kRandf, kRandf, kStateChange});
    plant_bl_calls(f, kEvtUnk, {kForget});
  }
  // Sets r3 alone, so r4, r5 and f1 keep what a test loaded before the call; the launch depends on
  // that.
  void run(u32 fn) {
    f.cpu().regs.gpr[3] = kGobj;
    f.call(fn);
  }
  // Needs at least one state change on record, since back() on an empty list is undefined.
  u32 last_state() { return f.calls_to(kStateChange).back().arg(4); }
  testing::PortFixture f;
};

TEST_F(SnerkSmoke, SpawnSetUpAndDestroyed) {
  rt::Cpu& c = f.cpu();
  c.regs.gpr[3] = kAnchor;
  f.call(kSpawn);
  EXPECT_EQ(c.regs.gpr[3], kGobj);
  EXPECT_EQ(f.calls_to(kCreate)[0].arg(3), 218u);
  EXPECT_EQ(f.calls_to(kWorldPos)[0].arg(3), kAnchorJoint);
  EXPECT_EQ(rt::read32(c, kItem + 0xDF4), kAnchor);
  f.set_u32(kItem + 0xD5C, 7);
  run(kSetUp);
  // The set-up also clears the anchor the spawn has just stored, which is why the destroyed event
  // that follows finds nothing to remove.
  EXPECT_EQ(rt::read32(c, kItem + 0xDF4), 0u);
  EXPECT_EQ(rt::read32(c, kItem + 0xD5C), 0u);
  EXPECT_EQ(last_state(), 0u);
  run(kDestroyed);
  EXPECT_TRUE(f.calls_to(kRemoveAnchor).empty());
  f.set_u32(kItem + 0xDF4, kAnchor);
  run(kDestroyed);
  EXPECT_EQ(f.calls_to(kRemoveAnchor)[0].arg(3), kAnchor);
  EXPECT_EQ(rt::read32(c, kItem + 0xDF4), 0u);
  c.regs.gpr[3] = 0;
  f.call(kSpawn);
  EXPECT_EQ(c.regs.gpr[3], 0u);
}

TEST_F(SnerkSmoke, IdleSwitchHangingAndDrop) {
  rt::Cpu& c = f.cpu();
  run(kIdlePhys);
  EXPECT_EQ(last_state(), 1u);
  // The stubbed state change does not write the state, so the test sets it to 1 to get the switch
  // back to 0.
  f.set_u32(kItem + 0x24, 1);
  run(kIdlePhys);
  EXPECT_EQ(last_state(), 0u);
  f.set_u32(kItem + 0xDF4, kAnchor);
  // The item hangs 5 below its anchor, so 20.0 here is expected as 15.0 on the model.
  f.set_f32(kAnchorJoint + 0x3C, 20.0f);
  f.set_f32(kAnchorJoint + 0x20, 0.5f);
  // Drops the two idle switches from the record; the count of 1 below is for the hanging run
  // alone.
  f.clear_calls();
  run(kIdleColl);
  EXPECT_EQ(c.regs.gpr[3], 0u);
  EXPECT_EQ(f32_of(c, kModel + 0x3C), 15.0f);
  EXPECT_EQ(f32_of(c, kModel + 0x20), 0.5f);
  EXPECT_EQ(f.calls_to(kStateChange).size(), 1u);  // the child's z of 0.0 drops it
  EXPECT_EQ(last_state(), 2u);
  EXPECT_EQ(rt::read8(c, kItem + 0xDCC) & 0x10, 0x10);
}

TEST_F(SnerkSmoke, FallTurnsAndTheSpinFlight) {
  rt::Cpu& c = f.cpu();
  f.set_f32(kItem + 0x44, 1.0f);
  run(kFallPhys);
  EXPECT_EQ(f32_of(c, kItem + 0x44), 0.75f);
  // One step up from 0.0, far from the quarter turn, so nothing snaps yet.
  EXPECT_EQ(f32_of(c, kModel + 0x1C), f32(0.0f + 0.034906585f));
  run(kDmgReceived);
  EXPECT_EQ(c.regs.gpr[3], 0u);
  EXPECT_EQ(last_state(), 4u);
  // The draw of 0.75 less 0.5 leaves a factor of 0.25.
  EXPECT_EQ(f32_of(c, kItem + 0xDF8), f32(0.17453292f * 0.25f));
  EXPECT_EQ(f.calls_to(kAirborne)[0].arg(3), kItem);
  f.set_f32(kModel + 0x20, 1.0f);
  // Uses the spin that the hit above left in the item, so the two runs must stay in this order.
  run(kSpinPhys);
  EXPECT_EQ(f32_of(c, kModel + 0x20), f32(1.0f + f32(0.17453292f * 0.25f)));
}

TEST_F(SnerkSmoke, CaughtHeldAndLaunchedByTheStage) {
  rt::Cpu& c = f.cpu();
  run(kCatch);
  EXPECT_EQ(last_state(), 3u);
  // The catch installs the hold as a callback by its guest address.
  EXPECT_EQ(rt::read32(c, kItem + 0xD20), kHold);
  run(kHeldPhys);
  run(kHold);
  EXPECT_EQ(f.calls_to(kPointOf).size(), 1u);
  // The point reads as 0, so the height is 0 + 6 * 1.0.
  EXPECT_EQ(f32_of(c, kItem + 0x50), 6.0f);
  EXPECT_EQ(f32_of(c, kModel + 0x1C), 1.5707964f);
  f.set_f32(kPoint + 0, 3.0f);
  f.set_f32(kHitDesc, 1.0f);
  c.regs.gpr[4] = kPoint;
  c.regs.gpr[5] = kHitDesc;
  // A negative angle gets 360 added, so -30 is stored as 330.
  c.regs.fpr[1] = {-30.0, -30.0};
  run(kLaunch);
  EXPECT_EQ(f32_of(c, kItem + 0x4C), 3.0f);
  EXPECT_EQ(rt::read32(c, kItem + 0xCAC), 330u);
  EXPECT_EQ(f32_of(c, kItem + 0xCC8), 12.5f);
  EXPECT_EQ(last_state(), 4u);
  run(kAnim);
  EXPECT_EQ(c.regs.gpr[3], 0u);
  // The second argument of the event, set by hand because run() loads just r3.
  c.regs.gpr[4] = 0x80700000;
  run(kEvtUnk);
  EXPECT_EQ(f.calls_to(kForget).size(), 1u);
}

}  // namespace
}  // namespace korv::game::item_snerk_states_smoke_test
