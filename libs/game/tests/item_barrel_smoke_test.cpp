// The barrel on the port fixture: its spawn, the roll update's slope,
// braking, facing and limit, the pose update's righting, resting on and
// tipping over on a slope, the wall bounce of a rolling barrel, the
// lifetime and vanish countdowns, and its two endings with the draw and the
// damage that lead to them.
#include <gtest/gtest.h>

#include <bit>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_barrel_smoke_test {
namespace item_barrel_smoke_test {
namespace {

namespace it = item;

// The records are laid out by hand in guest memory. The main blocks sit 0x10000 apart, far more
// than the highest item offset used here, 0xDF0. kInner follows kRoot after only 0x100 bytes, so
// joint fields have to stay below that offset.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kRoot = 0x80620000, kInner = 0x80620100;
constexpr u32 kKindData = 0x80630000, kAttrs = 0x80640000, kCommonAttrs = 0x80650000, kCommon = 0x80660000;

// Callees.
constexpr u32 kAngleXY = 0x8000D790, kQuake = 0x80030E44, kEffectSpawn = 0x8005FDDC;
constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kOnFloor = 0x8026B390, kOffFloor = 0x8026B3A8;
constexpr u32 kGroundedStep = 0x8026D564, kGroundStep = 0x8026D62C;
constexpr u32 kDropCreature = 0x8026F8B4, kDropItem = 0x8026F6BC, kDropItems = 0x8026F3D4;
constexpr u32 kTakeOwner = 0x8027236C, kBlink = 0x802728C8, kHitReset = 0x80275444, kHurtMode = 0x802756D0;
constexpr u32 kInAir = 0x802762BC, kContactNormal = 0x80276408, kSlope = 0x8027649C, kItemEffect = 0x802787B4;
constexpr u32 kHide = 0x8026BB44, kBurstEffect = 0x80272C08, kVanishBit = 0x8026BD24, kBurstCountdown = 0x8027518C;
constexpr u32 kRequest = 0x800119DC;
constexpr u32 kSetFlagsAll = 0x80371D9C, kMarkDirty = 0x803732E8, kRandf = 0x80380528, kRandi = 0x80380580;

// The barrel's functions.
constexpr u32 kSpawned = 0x80287458, kRoll = 0x802874F0, kPose = 0x80287690;
constexpr u32 kRestColl = 0x80287B6C, kEnterFalling = 0x80287D0C;
constexpr u32 kFlyAnim = 0x80287F5C, kTipOver = 0x80288194, kStartRolling = 0x802881FC;
constexpr u32 kRollAnim = 0x8028824C, kRollColl = 0x8028833C;
constexpr u32 kBurst = 0x802885C8, kBreakOpen = 0x802886C4, kBrokenAnim = 0x802887E0;
constexpr u32 kDmgDealt = 0x80288818, kClanked = 0x802888B8, kHitShield = 0x80288958, kReflected = 0x802889F8;
constexpr u32 kDmgReceived = 0x80288A98;

// Its variables.
constexpr u32 kBroken = 0xDD4, kVanish = 0xDD8, kTilt = 0xDDC, kRollAngle = 0xDE0, kSpeed = 0xDE4, kNormal = 0xDE8;
constexpr u32 kRighting = 0xDB0;
// Word of contact bits inside the item's collision block. In these tests 0x8000 and 0x10000 stand
// for floor contact and a low bit such as 0x1 for a wall, so 0x18001 is a barrel on the floor that
// touches a wall.
constexpr u32 kContactFlags = it::coll + 0x134;

// Widens a raw single-precision pattern to f64, so an expected constant has exactly the given bits
// instead of a rounded decimal literal.
f64 single(u32 bits) { return ppc::single_to_double(bits); }

// Fixture for one barrel: the constructor links object, joints, item and attributes, stubs the
// routines outside the barrel's unit and plants the call lists. The stubs read the fixture's
// members at call time, so a test can change an answer between two runs. The records persist
// through a test, and each section has to reset the fields that an earlier one left changed.
struct Barrel : ::testing::Test {
  Barrel() {
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kRoot + 0x10, kInner);
    f.set_u32(kItem + it::gobj, kGObj);
    f.set_u32(kItem + it::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + it::attrs, kCommonAttrs);
    f.set_u32(0x804D6D28, kCommon);
    f.set_u32(kAttrs + 0x00, 3);  // break-open weight
    f.set_u32(kAttrs + 0x04, 5);  // burst weight
    f.set_f32(kAttrs + 0x08, 1.0f);
    f.set_f32(kAttrs + 0x0C, 50.0f);
    f.set_f32(kAttrs + 0x10, 0.125f);
    f.set_f32(kAttrs + 0x14, 0.5f);
    f.set_f32(kAttrs + 0x18, 10.0f);
    f.set_f32(kAttrs + 0x1C, 1.25f);
    f.set_f32(kAttrs + 0x20, 3.0f);
    f.set_f32(kAttrs + 0x24, 0.75f);
    f.set_f32(kAttrs + 0x28, 0.0625f);
    f.set_f32(kAttrs + 0x2C, 2.5f);
    f.set_f32(kAttrs + 0x30, 0.5f);
    f.set_f32(kAttrs + 0x34, 1.5f);
    // Limit for blinking, compared with the lifetime after its decrement: 11 becomes 10 and
    // blinks, 12 becomes 11 and does not.
    f.set_u32(kCommon + 0x34, 10);
    f.set_f32(kItem + it::pos, 4.0f);
    f.set_f32(kItem + it::pos + 4, 5.0f);
    f.set_f32(kItem + it::pos + 8, 6.0f);
    f.set_f32(kItem + it::facing, 1.0f);
    // The normal's y scales speed into horizontal velocity while rolling. At 0.5 the two differ,
    // so a test can tell whether the scaling took place.
    f.set_f32(kItem + kNormal + 4, 0.5f);
    // The stub stores the requested state in the item, so tests can check a transition by its
    // field, and code that branches on the state sees the new one on the next run.
    f.stub(kEnterState, [](rt::Cpu& c) { rt::write32(c, kItem + it::state, c.regs.gpr[4]); });
    for (const u32 callee : {kQuake, kEffectSpawn, kSound, kOnFloor, kOffFloor, kGroundStep, kDropItems, kTakeOwner,
                             kBlink, kHitReset, kHurtMode, kInAir, kContactNormal, kItemEffect, kHide, kBurstEffect,
                             kVanishBit, kBurstCountdown, kRequest, kSetFlagsAll, kMarkDirty})
      f.stub(callee);
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.25; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = randi; });
    f.stub(kDropCreature, [this](rt::Cpu& c) { c.regs.gpr[3] = creature; });
    f.stub(kDropItem, [this](rt::Cpu& c) { c.regs.gpr[3] = dropped_item; });
    f.stub(kGroundedStep, [this](rt::Cpu& c) { c.regs.gpr[3] = on_floor; });
    f.stub(kAngleXY, [this](rt::Cpu& c) { c.regs.fpr[1].ps0 = floor_angle; });
    f.stub(kSlope, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.375; });
    f.register_unit("vantor/it/kinds/ittaru");
    // Each list names a function's callees in the order of its call sites, with a callee repeated
    // for each site. A run need not use them all: the pose update has five sites here, and its
    // test sees four calls.
    plant(kSpawned, {kRandf, kEnterFalling});
    plant(kEnterFalling, {kOffFloor, kEnterState});
    plant(kPose, {kMarkDirty, kMarkDirty, kMarkDirty, kMarkDirty, kMarkDirty});
    plant(kRestColl, {kGroundedStep, kInAir, kEnterFalling, kContactNormal, kAngleXY, kTipOver, kSlope, kMarkDirty});
    plant(kTipOver, {kStartRolling});
    plant(kStartRolling, {kOffFloor, kEnterState});
    plant(kFlyAnim, {kItemEffect, kBlink});
    plant(kRollAnim, {kHitReset, kItemEffect, kBlink});
    plant(kRollColl, {kGroundStep, kContactNormal, kDmgDealt, kHitReset, kPose});
    for (const u32 fn : {kDmgDealt, kClanked, kHitShield, kReflected})
      plant(fn, {kEffectSpawn, kRandi, kBreakOpen, kBurst});
    plant(kDmgReceived, {kEffectSpawn, kRandi, kBreakOpen, kBurst, kTakeOwner, kHitReset, kRandi, kTakeOwner,
                         kOffFloor, kEnterState});
    plant(kBreakOpen, {kSound, kQuake, kDropCreature, kDropItem, kDropItems, kSetFlagsAll, kHurtMode, kOffFloor,
                       kEnterState});
    plant(kBurst, {kHide, kBurstEffect, kHurtMode, kOffFloor, kVanishBit, kBurstCountdown, kHitReset, kRequest,
                   kEnterState});
  }
  void plant(u32 function, std::initializer_list<u32> callees) { item_smoke::plant(f, function, callees); }
  // Passes the object in r3 and hands back whatever r3 holds afterwards. That is a result just for
  // the callbacks that return one; the tests of the other functions ignore it.
  u32 run(u32 function) {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f64 fl(u32 addr) { return single(w(addr)); }
  // Call order across the run, stubs alone. Functions of the barrel's own unit run for real and do
  // not appear: spawning goes through kEnterFalling, yet the list shows kOffFloor and kEnterState,
  // which that function calls.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }

  // With these defaults the barrel stands on a floor, a draw of 0 falls in the break-open share,
  // and both single drops report failure, so breaking open goes on to its last resort.
  u32 randi = 0, creature = 0, dropped_item = 0, on_floor = 1;
  f64 floor_angle = 0.0;
  testing::PortFixture f;
};

// The fields are filled with 7 and the flag byte with 0xFF first, so the zeros prove real stores,
// and 0xFE proves that bit 0 alone is cleared.
TEST_F(Barrel, SpawnedFacesLeftTiltsByTheDrawAndFalls) {
  f.set_u8(kItem + 0xDCE, 0xFF);
  for (const u32 off : {0xD5Cu, 0xDACu, kRighting, kBroken}) f.set_u32(kItem + off, 7);
  run(kSpawned);
  EXPECT_EQ(fl(kItem + it::facing), -1.0);
  for (const u32 off : {0xD5Cu, 0xDACu, kRighting, kBroken}) EXPECT_EQ(w(kItem + off), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE), 0xFE);
  // The product and the sum are rounded separately. A fused multiply-add rounds once and could
  // differ in the last bit.
  EXPECT_EQ(fl(kItem + kTilt), ppc::fadds(single(0x3FA78D36), ppc::fmuls(single(0x3EB2B8C2), 0.25)));
  EXPECT_EQ(fl(kItem + kSpeed), 0.0);
  EXPECT_EQ(fl(kItem + kNormal), 0.0);
  EXPECT_EQ(fl(kItem + kNormal + 4), 1.0);
  EXPECT_EQ(fl(kItem + kNormal + 8), 0.0);
  EXPECT_EQ(targets(), (std::vector<u32>{kRandf, kOffFloor, kEnterState}));
  EXPECT_EQ(f.calls()[2].arg(4), 1u);
  EXPECT_EQ(f.calls()[2].arg(5), 2u);
}

// Slope adds nx times 0.75 to the speed, so 1.0 on nx 0.5 gives 1.375. An nx of 0.1 or less counts
// as flat, where braking moves the speed 0.0625 toward zero: -1.0 becomes -0.9375, while 0.05 and
// 0.0625 snap to 0.0 instead of changing sign. The top speed of 3.0 holds in both directions, and
// the facing follows the sign of a nonzero speed.
TEST_F(Barrel, RollUpdateTurnsSlopeIntoSpeedBrakesOnTheFlatAndLimits) {
  struct Case {
    const char* name;
    f32 nx, speed, facing;
    f32 speed_after, facing_after;
  };
  const Case cases[] = {
      {"flat, below the braking", 0.05f, 0.05f, 1.0f, 0.0f, 1.0f},
      {"flat, exactly the braking", 0.1f, 0.0625f, 1.0f, 0.0f, 1.0f},
      {"flat, rolling back", 0.0f, -1.0f, 1.0f, -0.9375f, -1.0f},
      {"slope", 0.5f, 1.0f, 1.0f, 1.375f, 1.0f},
      {"slope at the acceleration limit", 0.5f, 2.5f, 1.0f, 2.5f, 1.0f},
      {"slope, too fast", -0.5f, 4.0f, 1.0f, 3.0f, 1.0f},
      {"flat, too fast backward", 0.0f, -4.0f, -1.0f, -3.0f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.set_u32(kItem + it::coll_mode, 0);
    f.set_f32(kItem + kNormal, c.nx);
    f.set_f32(kItem + kSpeed, c.speed);
    f.set_f32(kItem + it::facing, c.facing);
    f.set_f32(kItem + kRollAngle, 0.5f);
    // A marker: the update writes the horizontal velocity and has to leave the vertical one alone,
    // since falling is handled elsewhere.
    f.set_f32(kItem + it::vel + 4, 9.0f);
    run(kRoll);
    EXPECT_EQ(fl(kItem + kSpeed), c.speed_after);
    EXPECT_EQ(fl(kItem + it::facing), c.facing_after);
    EXPECT_EQ(fl(kItem + it::vel), ppc::fmuls(c.speed_after, 0.5));
    EXPECT_EQ(fl(kItem + it::vel + 4), 9.0);
    // The turn grows with the size of the speed, and its direction comes from the facing just
    // updated: rolling right lowers the angle. The last step is fused, so it rounds once.
    const f64 turn = ppc::fmuls(single(0x3DFA35DD), ppc::fabs(c.speed_after));
    EXPECT_EQ(fl(kItem + kRollAngle), ppc::fmadds(turn, -f64(c.facing_after), 0.5));
  }
  // In the air a fixed spin, whatever the speed.
  f.set_u32(kItem + it::coll_mode, 1);
  f.set_f32(kItem + kSpeed, 2.0f);
  f.set_f32(kItem + it::facing, -1.0f);
  f.set_f32(kItem + kRollAngle, 0.5f);
  run(kRoll);
  // With facing -1.0 the negated facing is 1.0 and the fixed step is added to 0.5. The speed stays
  // 2.0 because neither braking nor slope applies in the air.
  EXPECT_EQ(fl(kItem + kRollAngle), ppc::fmadds(single(0x3DD67750), 1.0, 0.5));
  EXPECT_EQ(fl(kItem + kSpeed), 2.0);
}

TEST_F(Barrel, PoseUpdateRightsTheInnerJointStepByStep) {
  // One righting step: pi/2 as a single divided by the 10.0 at attribute 0x18, about 0.157. Both
  // joint angles move by this amount per call.
  const f64 t = ppc::fdivs(single(0x3FC90FDB), 10.0);
  f.set_f32(kItem + kTilt, 1.25f);
  f.set_f32(kItem + kRollAngle, -0.75f);
  f.set_f32(kRoot + 0x24, 2.0f);
  struct Case {
    const char* name;
    u32 righting;
    f32 z, x;
    f64 z_after, x_after;
    u32 righting_after;
  };
  // In the first row z drops from 2.0 to about 1.843 and x climbs from 0.25 to about 0.407, with
  // the righting flag kept. In the second, z lies within half a degree of pi/2, so both angles
  // snap to their targets and the flag clears. Without the flag the targets are set at once,
  // however far away.
  const Case cases[] = {
      {"far from upright", 1, 2.0f, 0.25f, ppc::fsubs(2.0, t), ppc::fadds(0.25, t), 1},
      {"half a degree off", 1, 1.5795229f, 1.25f, single(0x3FC90FDB), 1.25, 0},
      {"not righting", 0, 0.25f, 0.25f, single(0x3FC90FDB), 1.25, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.clear_calls();
    f.set_u32(kItem + kRighting, c.righting);
    f.set_f32(kInner + 0x24, c.z);
    f.set_f32(kInner + 0x1C, c.x);
    run(kPose);
    EXPECT_EQ(fl(kInner + 0x24), ppc::to_single(c.z_after));
    EXPECT_EQ(fl(kInner + 0x1C), ppc::to_single(c.x_after));
    EXPECT_EQ(w(kItem + kRighting), c.righting_after);
    EXPECT_EQ(fl(kRoot + 0x24), -0.75);
    // Four setters, each marking its clean joint: two on each joint.
    ASSERT_EQ(f.calls_to(kMarkDirty).size(), 4u);
    EXPECT_EQ(f.calls_to(kMarkDirty)[0].arg(3), kInner);
    EXPECT_EQ(f.calls_to(kMarkDirty)[3].arg(3), kRoot);
  }
}

TEST_F(Barrel, RestingBarrelFallsOffLedgesTipsOnSteepFloorsAndLeansOnOthers) {
  // Address of the up vector in the routine's own 64-byte stack frame. It can still be read after
  // the return because nothing has overwritten the frame by then.
  const u32 up = testing::kStackTop - 64 + 0x14;
  // The floor ends.
  on_floor = 0;
  EXPECT_EQ(run(kRestColl), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kGroundedStep, kInAir, kOffFloor, kEnterState}));
  EXPECT_EQ(f.calls()[1].arg(3), kItem);
  EXPECT_EQ(f.calls()[3].arg(4), 1u);

  // Steeper than the attribute: it tips over toward the slope and rolls.
  on_floor = 1;
  f.clear_calls();
  f.set_u32(kItem + it::coll_mode, 0);
  f.set_u32(kItem + kContactFlags, 0x8000);
  // The sign of the normal's x picks the way down: -0.25 turns the barrel from facing right to
  // facing left, and the starting speed takes the same sign.
  f.set_f32(kItem + kNormal, -0.25f);
  f.set_f32(kItem + it::facing, 1.0f);
  floor_angle = 0.625;
  EXPECT_EQ(run(kRestColl), 0u);
  const auto normal = f.calls_to(kContactNormal);
  ASSERT_EQ(normal.size(), 1u);
  EXPECT_EQ(normal[0].arg(4), kItem + it::coll);
  EXPECT_EQ(normal[0].arg(5), kItem + kNormal);
  const auto angle = f.calls_to(kAngleXY);
  ASSERT_EQ(angle.size(), 1u);
  EXPECT_EQ(angle[0].arg(3), kItem + kNormal);
  EXPECT_EQ(angle[0].arg(4), up);
  EXPECT_EQ(fl(up + 4), 1.0);
  EXPECT_EQ(fl(kItem + it::facing), -1.0);
  EXPECT_EQ(fl(kItem + kSpeed), ppc::fmuls(single(0x3DCCCCCD), -1.0));
  // A start from rest copies the speed to the velocity unscaled; the normal's y comes in with the
  // roll update.
  EXPECT_EQ(fl(kItem + it::vel), fl(kItem + kSpeed));
  EXPECT_EQ(w(kItem + it::state), 5u);

  // Exactly at the attribute's angle it stays and leans with the floor.
  f.clear_calls();
  // The tip-over above left state 5 in the record, so it is reset before the check that no state
  // is entered. The comparison is strict: 0.625 tips at a limit of 0.5, and 0.5 does not.
  f.set_u32(kItem + it::state, 0);
  floor_angle = 0.5;
  run(kRestColl);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
  EXPECT_EQ(fl(kRoot + 0x24), 0.375);
  EXPECT_EQ(f.calls_to(kMarkDirty).size(), 1u);

  // In the air or off the floor's contact nothing more happens.
  for (const auto& [mode, flags] : {std::pair{1u, 0x8000u}, std::pair{0u, 0x1u}}) {
    // The floor step still reports a floor here, but the slope is examined just when the barrel is
    // grounded and a floor bit is set. The flag 0x1 is not one.
    f.clear_calls();
    f.set_u32(kItem + it::coll_mode, mode);
    f.set_u32(kItem + kContactFlags, flags);
    run(kRestColl);
    EXPECT_EQ(targets(), (std::vector<u32>{kGroundedStep}));
  }
}

TEST_F(Barrel, RollingBarrelBouncesOffWallsUnlessTooFast) {
  f.set_u32(kItem + it::coll_mode, 0);
  f.set_u32(kItem + kContactFlags, 0x18001);
  f.set_f32(kItem + it::facing, 1.0f);
  f.set_f32(kItem + kSpeed, 2.5f);  // exactly the breaking speed: bounces
  EXPECT_EQ(run(kRollColl), 0u);
  EXPECT_EQ(f.calls()[0].target, kGroundStep);
  // The routine handed to the grounded step is the one that enters the flying state, so a rolling
  // barrel that loses the floor flies off with state 3.
  EXPECT_EQ(f.calls()[0].arg(4), 0x80287F20u);
  EXPECT_EQ(fl(kItem + it::facing), -1.0);
  // A bounce keeps the share at attribute 0x30 and reverses the rest: 2.5 times 0.5, negated, is
  // -1.25. With the normal's y of 0.5 the velocity becomes -0.625.
  EXPECT_EQ(fl(kItem + kSpeed), -1.25);
  EXPECT_EQ(fl(kItem + it::vel), ppc::fmuls(-1.25, 0.5));
  EXPECT_EQ(f.calls_to(kHitReset).size(), 1u);
  EXPECT_FALSE(f.calls_to(kMarkDirty).empty());  // the pose update ran

  // Faster: the blow decides (here already broken: nothing), no pose update.
  f.clear_calls();
  // The broken flag makes the damage callback return 0 at once. An unchanged speed of 2.625 then
  // shows that the bounce was skipped and not merely overwritten.
  f.set_u32(kItem + kBroken, 1);
  f.set_f32(kItem + kSpeed, 2.625f);
  EXPECT_EQ(run(kRollColl), 0u);
  EXPECT_EQ(fl(kItem + kSpeed), 2.625);
  EXPECT_TRUE(f.calls_to(kMarkDirty).empty());

  // Off the floor's contact the normal's x is cleared.
  f.clear_calls();
  f.set_u32(kItem + kContactFlags, 0);
  f.set_f32(kItem + kNormal, 0.75f);
  run(kRollColl);
  EXPECT_EQ(fl(kItem + kNormal), 0.0);
  EXPECT_TRUE(f.calls_to(kContactNormal).empty());
}

TEST_F(Barrel, CountdownsEndTheBarrel) {
  struct Case {
    f32 left;
    u32 result;
    bool effect, blink;
  };
  // The lifetime is decremented first and then judged. From 1.0 it reaches 0.0, which spawns the
  // effect and returns 1 to end the barrel; from 5.0 and 11.0 it lands at or below the limit of 10
  // and blinks; from 12.0 neither happens.
  for (const Case c : {Case{1.0f, 1, true, false}, Case{5.0f, 0, false, true}, Case{11.0f, 0, false, true},
                       Case{12.0f, 0, false, false}}) {
    SCOPED_TRACE(c.left);
    f.clear_calls();
    f.set_f32(kItem + it::life_timer, c.left);
    EXPECT_EQ(run(kFlyAnim), c.result);
    EXPECT_EQ(fl(kItem + it::life_timer), c.left - 1.0f);
    EXPECT_EQ(f.calls_to(kItemEffect).size(), c.effect ? 1u : 0u);
    if (c.effect) {
      EXPECT_EQ(f.calls_to(kItemEffect)[0].arg(4), 1057u);
    }
    EXPECT_EQ(f.calls_to(kBlink).size(), c.blink ? 1u : 0u);
  }
  // The rolling state turns a 1 at +0xDAC into 2 once.
  f.clear_calls();
  f.set_u32(kItem + 0xDAC, 1);
  f.set_f32(kItem + it::life_timer, 30.0f);
  EXPECT_EQ(run(kRollAnim), 0u);
  EXPECT_EQ(w(kItem + 0xDAC), 2u);
  EXPECT_EQ(f.calls_to(kHitReset).size(), 1u);

  // The decremented timer is judged as a signed number: 2 leaves 1 and goes on, 1 leaves 0 and
  // ends, and 0 wraps to 0xFFFFFFFF, which reads as -1 and ends too.
  for (const auto& [timer, result] : {std::pair{2u, 0u}, std::pair{1u, 1u}, std::pair{0u, 1u}}) {
    f.set_u32(kItem + kVanish, timer);
    EXPECT_EQ(run(kBrokenAnim), result);
    EXPECT_EQ(w(kItem + kVanish), timer - 1);
  }
}

TEST_F(Barrel, BlowsDrawBetweenBreakingOpenAndBursting) {
  // Stack pointers inside the two endings: the damage callback's frame takes 48 bytes, then the
  // ending takes 56 or 40 more. The checks of pointer arguments below depend on these frame sizes.
  const u32 break_sp = testing::kStackTop - 48 - 56;
  const u32 burst_sp = testing::kStackTop - 48 - 40;
  struct Case {
    u32 function, randi;
    bool breaks;
  };
  // The draw runs over the sum of the weights, 3 + 5 = 8. Values 0 to 2 break the barrel open and
  // 3 to 7 burst it, so 2 and 3 test the border and 0 and 7 the ends.
  for (const Case c : {Case{kDmgDealt, 2, true}, Case{kClanked, 3, false}, Case{kHitShield, 0, true},
                       Case{kReflected, 7, false}}) {
    SCOPED_TRACE(c.function);
    f.clear_calls();
    // The first blow sets this flag, and with it set the next callback would return before the
    // draw. It therefore has to be cleared for each row.
    f.set_u32(kItem + kBroken, 0);
    f.set_u8(kItem + 0xDCF, 0);
    f.set_f32(kItem + it::vel, 1.0f);
    randi = c.randi;
    EXPECT_EQ(run(c.function), 0u);
    const auto effect = f.calls_to(kEffectSpawn);
    ASSERT_EQ(effect.size(), 1u);
    EXPECT_EQ(effect[0].arg(3), 1063u);
    EXPECT_EQ(effect[0].arg(4), kGObj);
    EXPECT_EQ(effect[0].arg(5), kItem + it::pos);
    EXPECT_FALSE(effect[0].float_args());
    EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 8u);
    EXPECT_EQ(w(kItem + kBroken), 1u);
    EXPECT_EQ(w(kItem + kVanish), 40u);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCF), 0x20);
    EXPECT_EQ(fl(kItem + it::vel), 0.0);
    EXPECT_EQ(w(kItem + it::state), c.breaks ? 7u : 6u);
    if (c.breaks) {
      EXPECT_EQ(f.calls_to(kSound)[0].arg(3), kItem);
      EXPECT_EQ(f.calls_to(kSound)[0].arg(4), 251u);
      EXPECT_EQ(f.calls_to(kQuake)[0].arg(3), 2u);
      EXPECT_EQ(f.calls_to(kQuake)[0].arg(4), kItem + it::pos);
      EXPECT_EQ(f.calls_to(kSetFlagsAll)[0].arg(3), kRoot);
      EXPECT_EQ(f.calls_to(kSetFlagsAll)[0].arg(4), 0x10u);
      EXPECT_EQ(f.calls_to(kDropCreature)[0].arg(5), break_sp + 0x1C);
      EXPECT_TRUE(f.calls_to(kHide).empty());
    } else {
      const auto request = f.calls_to(kRequest);
      ASSERT_EQ(request.size(), 1u);
      EXPECT_EQ(request[0].arg(3), burst_sp + 0x10);
      EXPECT_EQ(request[0].arg(4), 120u);
      EXPECT_EQ(request[0].farg(1), 1.0);
      EXPECT_EQ(request[0].farg(2), single(0x3CA3D70A));
      EXPECT_EQ(request[0].farg(3), single(0x3F860A92));
      EXPECT_EQ(fl(burst_sp + 0x10 + 8), 6.0);  // the position's copy
      EXPECT_EQ(targets().front(), kEffectSpawn);
      EXPECT_TRUE(f.calls_to(kQuake).empty());
    }
  }
  // Once broken, blows do nothing.
  f.clear_calls();
  EXPECT_EQ(run(kDmgDealt), 0u);
  EXPECT_TRUE(f.calls().empty());
}

// The three drops form a chain in which a nonzero answer stops the search: creature first, then
// item, then the group of items if both gave 0. The function is run three times without clearing
// the broken flag, and it works each time, because the guard against a second ending sits in the
// damage callbacks that call it.
TEST_F(Barrel, BreakingOpenReleasesThroughTheFirstDropThatWorks) {
  struct Case {
    u32 creature, item;
    bool second, third;
  };
  for (const Case c : {Case{1, 0, false, false}, Case{0, 1, true, false}, Case{0, 0, true, true}}) {
    f.clear_calls();
    creature = c.creature;
    dropped_item = c.item;
    run(kBreakOpen);
    // Called directly, the function has no callback frame above it, so the 48 bytes counted in the
    // previous test drop out.
    const u32 sp = testing::kStackTop - 56;
    const auto first = f.calls_to(kDropCreature);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].arg(4), kItem + it::pos);
    EXPECT_EQ(first[0].arg(5), sp + 0x1C);
    EXPECT_EQ(first[0].arg(6), 0u);
    EXPECT_EQ(f.calls_to(kDropItem).size(), c.second ? 1u : 0u);
    const auto third = f.calls_to(kDropItems);
    ASSERT_EQ(third.size(), c.third ? 1u : 0u);
    if (c.third) {
      EXPECT_EQ(third[0].arg(4), 0u);
      EXPECT_EQ(third[0].arg(5), 1u);
      EXPECT_EQ(third[0].arg(6), 0u);
    }
  }
}

// The broken flag is looked at first, then the damage total against 50, and below that the state
// decides: rolling barrels are pushed, resting ones may start to roll, flying ones ignore the hit.
// One hit of 12 gives a push of 12 times 0.125, or 1.5, directed against the sign of the hit
// direction.
TEST_F(Barrel, DamageEndsPushesOrSetsTheBarrelRolling) {
  f.set_f32(kItem + it::xCCC, 1.0f);
  f.set_u32(kItem + it::hit_damage_sum, 12);
  // Accumulated damage at the threshold: the draw.
  f.set_u32(kItem + it::damage_total, 50);
  EXPECT_EQ(run(kDmgReceived), 0u);
  EXPECT_EQ(f.calls_to(kEffectSpawn).size(), 1u);
  EXPECT_EQ(w(kItem + kBroken), 1u);
  // Broken: nothing more.
  f.clear_calls();
  EXPECT_EQ(run(kDmgReceived), 0u);
  EXPECT_TRUE(f.calls().empty());

  f.set_u32(kItem + kBroken, 0);
  f.set_u32(kItem + it::damage_total, 49);
  const f64 push = ppc::fmuls(12.0, 0.125);
  // Rolling: pushed against the hit direction.
  for (const u32 state : {4u, 5u}) {
    f.clear_calls();
    f.set_u32(kItem + it::state, state);
    f.set_f32(kItem + kSpeed, 0.5f);
    run(kDmgReceived);
    // Fused, from a speed of 0.5: -1.0 times 1.5 plus 0.5 gives -1.0. No state is entered, because
    // the barrel is already rolling.
    EXPECT_EQ(fl(kItem + kSpeed), ppc::fmadds(-1.0, push, 0.5));
    EXPECT_EQ(targets(), (std::vector<u32>{kTakeOwner, kHitReset}));
  }
  // Resting: rolls when the draw over the roll chance comes out 0.
  for (const u32 drawn : {1u, 0u}) {
    f.clear_calls();
    f.set_u32(kItem + it::state, 0);
    f.set_f32(kItem + it::facing, 1.0f);
    f.set_f32(kItem + kSpeed, 0.0f);
    randi = drawn;
    run(kDmgReceived);
    ASSERT_EQ(f.calls_to(kRandi).size(), 1u);
    EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 1u);
    if (drawn != 0) {
      EXPECT_EQ(fl(kItem + it::facing), 1.0);
      EXPECT_EQ(w(kItem + it::state), 0u);
      continue;
    }
    // The barrel turns away from the hit direction of 1.0 and starts at -1.5. Any other draw
    // leaves facing and state as they were, and the new owner is not taken either.
    EXPECT_EQ(fl(kItem + it::facing), -1.0);
    EXPECT_EQ(fl(kItem + kSpeed), ppc::fmuls(-1.0, push));
    EXPECT_EQ(fl(kItem + it::vel), fl(kItem + kSpeed));
    EXPECT_EQ(targets(), (std::vector<u32>{kRandi, kTakeOwner, kOffFloor, kEnterState}));
    EXPECT_EQ(w(kItem + it::state), 5u);
  }
  // Flying: nothing below the threshold.
  f.clear_calls();
  f.set_u32(kItem + it::state, 3);
  run(kDmgReceived);
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace item_barrel_smoke_test
}  // namespace korv::game::item_barrel_smoke_test
