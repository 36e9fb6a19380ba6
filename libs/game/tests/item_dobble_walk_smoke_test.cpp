// The dobble creature's unit on the port fixture: its spawn, the walk start,
// the walk's turn at a wall and its restart or fall at the end of a cycle,
// the knock-out, and the tesselk projectile's callbacks that the unit holds.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_dobble_walk_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

constexpr u32 kGobj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80621000;
constexpr u32 kModel = 0x80630000, kJoints = 0x80631000, kMotionJoint = 0x80632000;
constexpr u32 kShotAnim = 0x802D66F8, kShotPhys = 0x802D6740, kShotColl = 0x802D6798, kSpawned = 0x802D6870,
              kEnterRelease = 0x802D68FC, kWalkStart = 0x802D69E4, kEnterWalk = 0x802D6A54, kWalkAnim = 0x802D6AD4,
              kWalkPhys = 0x802D6C2C, kWalkColl = 0x802D6C60, kEnterFall = 0x802D6DDC, kKnockOut = 0x802D6F00;
constexpr u32 kNormalize = 0x8000D2EC, kDestroyAll = 0x8005B880, kStateChange = 0x80268E5C, kSound = 0x8026AE84,
              kBD9C = 0x8026BD9C, kBDB4 = 0x8026BDB4, kFloorStep = 0x8026D9A0, kGroundStep = 0x8026DB40,
              kAnimRunning = 0x80272C6C, kLifeStep = 0x80273130, kStop = 0x80273454, kPose = 0x80273670,
              kLife = 0x80275158, kS1 = 0x802754BC, kS2 = 0x802754D4, kS3 = 0x802756D0, kS4 = 0x802756E0,
              kAirborne = 0x802762BC, kWallA = 0x80276308, kWallB = 0x802763E0, kReleaseStart = 0x80279CDC,
              kKnockBack = 0x80279D38, kRootMotion = 0x8027A160, kRootVelocity = 0x8027A344,
              kContactNormal = 0x802D61C8, kContactTurn = 0x802D6310, kDirty = 0x803732E8;

f32 f32_of(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// Builds one item whose kind data lead to the attributes, and stubs the engine routines that need
// no answer. The ground, floor, wall, animation and life checks are left out of that list, because
// the tests that reach them supply the result in r3.
struct DobbleSmoke : ::testing::Test {
  DobbleSmoke() {
    f.register_unit("vantor/it/kinds/itdobble");
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(kGobj + 0x28, kModel);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xBBC, kJoints);
    f.set_u32(kJoints + 4, kMotionJoint);
    // Each attribute has a value of its own, so a read from the wrong offset shows in the result.
    // In order they are the release's argument, the lifetime, the turn's length in frames, the
    // walking speed, the value copied to item + 0x5D0 and the knock-out threshold.
    f.set_f32(kAttrs + 0x00, 0.75f);
    f.set_f32(kAttrs + 0x04, 900.0f);
    f.set_f32(kAttrs + 0x08, 10.0f);
    f.set_f32(kAttrs + 0x0C, 1.5f);
    f.set_f32(kAttrs + 0x10, 0.5f);
    f.set_f32(kAttrs + 0x14, 12.0f);
    f.set_f32(kItem + 0x2C, 1.0f);
    // The last two entries, kEnterRelease and kEnterFall, belong to the dobble's own code.
    // Stubbing them ends the spawn and the walk at that call, so the tests see the hand-over
    // without running the next state.
    for (const u32 t : {kNormalize, kDestroyAll,   kStateChange,  kSound,         kBD9C,
                        kBDB4,      kStop,         kPose,         kLife,          kS1,
                        kS2,        kS3,           kS4,           kAirborne,      kReleaseStart,
                        kKnockBack, kRootMotion,   kRootVelocity, kContactNormal, kContactTurn,
                        kDirty,     kEnterRelease, kEnterFall})
      f.stub(t);
  }
  void run(u32 fn) {
    f.cpu().regs.gpr[3] = kGobj;
    f.call(fn);
  }
  testing::PortFixture f;
};

TEST_F(DobbleSmoke, SpawnSetsTheRateScaleSoundAndLifeThenTheRelease) {
  plant_bl_calls(f, kSpawned, {kReleaseStart, kSound, kLife, kEnterRelease});
  // The turn bit is set beforehand, so the zero read back shows that the spawn clears it.
  f.set_u8(kItem + 0xE34, 0x80);
  run(kSpawned);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xE34), 0u);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x5D0), 0.5f);
  // The numbers given to arg and farg are register numbers: arg(4) is r4, the second integer
  // argument, and farg(1) is f1, the first floating-point one.
  EXPECT_EQ(f.calls_to(kReleaseStart)[0].farg(1), 0.75);
  EXPECT_EQ(f.calls_to(kSound)[0].arg(4), 0x273Du);
  EXPECT_EQ(f.calls_to(kLife)[0].farg(1), 900.0);
  EXPECT_EQ(f.calls().back().target, kEnterRelease);
}

TEST_F(DobbleSmoke, WalkStartSetsTheWalkingVelocityAndTheWords) {
  // Both routines need their calls planted, because kEnterWalk is not stubbed and runs as part of
  // the walk start.
  plant_bl_calls(f, kWalkStart, {kStop, kAirborne, kEnterWalk});
  plant_bl_calls(f, kEnterWalk, {kStateChange, kBD9C, kS4, kS2, kS1});
  f.set_f32(kItem + 0x2C, -1.0f);
  f.set_u32(kItem + 0xDAC, 3);
  run(kWalkStart);
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 1u);
  // The speed is multiplied by the facing: 1.5 * -1.0 = -1.5.
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0xE38), -1.5f);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDAC), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD2C), 0x8005BAC4u);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0xE3C), 8.0f);
  // The walk start's own two calls come first, then the five of kEnterWalk. The step into
  // kEnterWalk does not appear, since only the calls out to stubs are recorded.
  const std::vector<u32> order{kStop, kAirborne, kStateChange, kBD9C, kS4, kS2, kS1};
  ASSERT_EQ(f.calls().size(), order.size());
  for (u32 i = 0; i < order.size(); ++i) EXPECT_EQ(f.calls()[i].target, order[i]) << i;

  plant_bl_calls(f, kWalkPhys, {kRootVelocity});
  // The 9.0 must be replaced, not added to: the physics puts in the -1.5 that the walk start left
  // at item + 0xE38.
  f.set_f32(kItem + 0x40, 9.0f);
  run(kWalkPhys);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x40), -1.5f);
}

TEST_F(DobbleSmoke, WallStartsAHalfTurnThatTheAnimationRunsOut) {
  plant_bl_calls(f, kWalkColl,
              {kGroundStep, kAnimRunning, kStop, kAirborne, kStateChange, kBD9C, kS4, kS2, kS1, kEnterFall});
  // Both stubs capture these by reference, so the assignments further down change what the next
  // run is told.
  u32 contact = 0x4, running = 1;
  f.stub(kGroundStep, [&contact](rt::Cpu& c) { c.regs.gpr[3] = contact; });
  f.stub(kAnimRunning, [&running](rt::Cpu& c) { c.regs.gpr[3] = running; });
  f.set_f32(kItem + 0xE38, 1.5f);
  f.set_u32(kItem + 0xDC8, 0x40);
  run(kWalkColl);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0xE44), 10.0f);
  // The division is done in double and rounded once, to about -0.314159. Ten such steps make the
  // half turn, and its sign here is that of a turn begun at facing 1.
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0xE40), f32(-3.141592653589793 / 10.0));
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x2C), -1.0f);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0xE38), -1.5f);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDC8), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xE34), 0x80u);
  // The turn bit is what blocks the second contact. Without it the facing would flip back to 1.
  run(kWalkColl);  // a wall during the turn is ignored
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x2C), -1.0f);

  plant_bl_calls(f, kWalkAnim, {kRootMotion, kDirty});
  // Cuts the count from 10 to 1, so that a single run of the animation makes the last step of the
  // turn.
  f.set_f32(kItem + 0xE44, 1.0f);
  f.set_f32(kItem + 0xD44, 5.0f);
  f.set_f32(kModel + 0x20, 1.0f);
  run(kWalkAnim);
  EXPECT_EQ(f.calls_to(kRootMotion)[0].arg(3), kMotionJoint);
  // The yaw goes from 1.0 to about 0.685841, one step on.
  EXPECT_EQ(f32_of(f.cpu(), kModel + 0x20), 1.0f + f32(-3.141592653589793 / 10.0));
  EXPECT_EQ(f.calls_to(kDirty).size(), 1u);
  // With the count used up, the turn bit goes off and bit 0x40, cleared when the turn began, comes
  // back. The lifetime drops by one on the same frame, and 0 in r3 keeps the item alive.
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xE34), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDC8), 0x40u);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0xD44), 4.0f);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);

  // With the cycle over, the floor bit decides: contact 0 leads to the fall, and contact 1 starts
  // the walk state again in place.
  running = 0;
  contact = 0;
  run(kWalkColl);
  EXPECT_EQ(f.calls_to(kEnterFall).size(), 1u);
  contact = 1;
  run(kWalkColl);
  EXPECT_EQ(f.calls_to(kStateChange).back().arg(4), 1u);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0xE3C), 8.0f);
}

TEST_F(DobbleSmoke, KnockOutAtTheThreshold) {
  plant_bl_calls(f, kKnockOut, {kKnockBack, kAirborne, kBDB4, kS3, kDestroyAll, kStateChange, kPose});
  // The threshold attribute is 12.0, so 11 must do nothing and 12 must already be enough. The
  // first run makes no calls, which is why the count of seven below needs no clearing in between.
  f.set_u32(kItem + 0xC9C, 11);
  run(kKnockOut);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kItem + 0xC9C, 12);
  run(kKnockOut);
  EXPECT_EQ(f.calls().size(), 7u);
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 3u);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
}

TEST_F(DobbleSmoke, ProjectileCallbacksLiveRiseAndTurnOnContact) {
  plant_bl_calls(f, kShotAnim, {kLifeStep, kDestroyAll});
  // A 1 from the life step means the lifetime has run out. The callback then calls kDestroyAll and
  // passes the 1 on, which ends the item.
  f.stub(kLifeStep, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  run(kShotAnim);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(f.calls_to(kDestroyAll).size(), 1u);

  plant_bl_calls(f, kShotPhys, {kNormalize});
  // The projectile reads the same offset as its climb per frame, where the dobble has its walking
  // speed: 1.0 + 0.25 = 1.25.
  f.set_f32(kAttrs + 0x0C, 0.25f);
  f.set_f32(kItem + 0x40, 3.0f);
  f.set_f32(kItem + 0x44, 1.0f);
  run(kShotPhys);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0x44), 1.25f);
  // The velocity is copied to item + 0xE40 and that copy is normalized in place. The stub does
  // nothing, so the raw 3.0 is still there instead of a unit length.
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0xE40), 3.0f);
  EXPECT_EQ(f.calls_to(kNormalize)[0].arg(3), kItem + 0xE40);

  plant_bl_calls(f, kShotColl, {kFloorStep, kWallA, kWallB, kContactNormal, kContactTurn});
  // The three answers 1, 0 and 8 are combined into one contact mask, 9, which both contact
  // routines must get in r4.
  f.stub(kFloorStep, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kWallA, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kWallB, [](rt::Cpu& c) { c.regs.gpr[3] = 8; });
  run(kShotColl);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.calls_to(kContactNormal)[0].arg(4), 9u);
  EXPECT_EQ(f.calls_to(kContactTurn)[0].arg(4), 9u);
}

}  // namespace
}  // namespace korv::game::item_dobble_walk_smoke_test
