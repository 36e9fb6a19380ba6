// The blaster laser's and the light-gun ray's ports on the port fixture: the
// spawns and their descriptors, one frame of flight (velocity, facing, the
// joint's turn and stretch), the stage tests, the reflections and the shield
// bounce, and the callbacks that only answer.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_beam_shots_smoke_test {
namespace item_beam_shots_smoke_test {
namespace {

// Drives the guest functions by address and judges them from two sides: the fields they leave in
// guest memory, and the calls they make to stubbed neighbours. The fixture links a game object to
// its item, joint and attributes, so a callback needs just the object's address in r3. Tests write
// the inputs straight into those records, which lets a frame step, a stage test or a reflection
// run without a spawn before it. The stubs give fixed answers, and the expected values are worked
// out from those.
constexpr u32 kOwner = 0x80500000;
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kJoint = 0x80640000;
constexpr u32 kStart = 0x80650000;

constexpr u32 kMirror = 0x8000DC6C, kAtan2 = 0x80022C30, kCos = 0x80326240, kSin = 0x803263D4;
constexpr u32 kDebugMark = 0x80225DD8, kCentre = 0x8026BB68, kCreate = 0x80268B18, kEnterState = 0x80268E5C;
constexpr u32 kSegmentTest = 0x8026E9A4, kSetLife = 0x80275158, kCountDown = 0x80273130, kUngrab = 0x8026B3A8;
constexpr u32 kForget = 0x8026B894, kDirtySub = 0x803732E8, kAssert = 0x80388220;

// The laser's functions.
constexpr u32 kLaserSegment = 0x8029C4D4, kLaserSpawn = 0x8029C504, kLaserSpawn0 = 0x8029C6A4,
              kLaserSpawn1 = 0x8029C6CC;
constexpr u32 kLaserAnim = 0x8029C6F4, kLaserPhys = 0x8029C9CC, kLaserColl = 0x8029C9EC;
constexpr u32 kLaserReflected = 0x8029CA80, kLaserBounced = 0x8029CC54, kLaserEvtUnk = 0x8029CCF8;
// The ray's functions.
constexpr u32 kRaySpawn = 0x80298168, kRaySetup = 0x802982AC, kRayAnim = 0x80298300, kRayPhys = 0x802985D8;
constexpr u32 kRayColl = 0x802985F8, kRayReflected = 0x80298654, kRayBounced = 0x80298828, kRayEvtUnk = 0x802988C4;

// Offsets from the item's start of the shot's own state. The spawns set angle and speed, the frame
// step reads the speed and grows the length, and the physics step writes the previous position
// that the stage test takes as its first point.
constexpr u32 kLength = 0xDD4, kAngle = 0xDD8, kSpeed = 0xDDC, kPrevPos = 0xDE0;

struct BeamShotsSmoke : ::testing::Test {
  BeamShotsSmoke() {
    f.register_unit("vantor/it/kinds/itquentilaser");
    f.register_unit("vantor/it/kinds/itlgunray");
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kItem);
    // The attributes are reached in two steps: the item points at its kind data, and the word at
    // +4 there points at the attributes. Without both links the functions would not find the
    // numbers that the tests put at kAttrs.
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    // The answer ignores the angle. 0.5 and -0.25 are exact in binary, so products such as 4.0 *
    // -0.25 = -1.0 can be compared with EXPECT_EQ.
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.5; });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = -0.25; });
    f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 1.0; });
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kCountDown, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    // Always reports a hit and overwrites one word, the x at the address in r5. The collision
    // functions pass the item's own position there, so a hit changes that position in place.
    f.stub(kSegmentTest, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(9.0f));  // the hit point
      c.regs.gpr[3] = 1;
    });
    for (const u32 s : {kMirror, kDebugMark, kCentre, kEnterState, kSetLife, kUngrab, kForget, kDirtySub, kAssert})
      f.stub(s);
  }
  // Sets r3 alone. A callback with a second argument needs r4 filled before this call.
  u32 run(u32 function) {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  testing::PortFixture f;
};

TEST_F(BeamShotsSmoke, LaserSpawnsInTheChosenStateFacingByItsWrappedAngle) {
  f.set_f32(kAttrs + 0x0, 40.0f);
  f.set_f32(kStart, 1.0f);
  f.set_f32(kStart + 4, 2.0f);
  f.set_f32(kStart + 8, 3.0f);
  struct Case {
    u32 entry, state;
    f32 angle, wrapped, facing;
  };
  // The wrap is computed in double and then rounded: -0.5 becomes about 5.783 and 7.0 about 0.717,
  // both pointing right. The third angle is the single just above pi/2, so it needs no wrap but
  // already faces left.
  for (const Case c : {Case{kLaserSpawn0, 0, -0.5f, f32(6.283185307179586 - 0.5), 1.0f},
                       Case{kLaserSpawn1, 1, 7.0f, f32(7.0 - 6.283185307179586), 1.0f},
                       Case{kLaserSpawn0, 0, 1.5707963705062866f, 1.5707963705062866f, -1.0f}}) {
    f.clear_calls();
    auto& r = f.cpu().regs;
    r.gpr[3] = kOwner;
    r.gpr[4] = kStart;
    r.gpr[5] = 94;  // the item kind
    r.fpr[1].ps0 = c.angle;
    r.fpr[2].ps0 = 2.5;
    f.call(c.entry);
    const auto create = f.calls_to(kCreate).at(0);
    // The descriptor lies in the spawn's own stack frame. It can still be read here because
    // nothing has reused that memory since the call returned.
    const u32 desc = create.arg(3);
    EXPECT_EQ(rt::read32(f.cpu(), desc + 0x8), 94u);
    EXPECT_EQ(single(desc + 0x20), 1.0f);
    // The start point has z = 3.0, yet the descriptor must hold 0: the shot is put in the plane z
    // = 0.
    EXPECT_EQ(single(desc + 0x28), 0.0f);
    EXPECT_EQ(single(desc + 0x38), c.facing) << c.angle;
    EXPECT_EQ(rt::read32(f.cpu(), desc + 0x0), kOwner);
    EXPECT_EQ(rt::read32(f.cpu(), desc + 0x4), kOwner);
    EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44) & 0x80, 0x80);
    EXPECT_EQ(f.calls_to(kCentre).at(0).arg(4), desc + 0x14);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), c.state);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
    EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 40.0);
    EXPECT_EQ(single(kItem + kLength), 0.0f);
    EXPECT_EQ(single(kItem + kAngle), c.wrapped) << c.angle;
    EXPECT_EQ(single(kItem + kSpeed), 2.5f);
    EXPECT_EQ(f.calls_to(kDebugMark).at(0).arg(4), kOwner);
  }
  f.clear_calls();
  // Creation now fails with a null object. The spawn must return without entering a state or
  // marking the object, as there is no item to fill.
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kStart;
  f.call(kLaserSpawn);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
  EXPECT_TRUE(f.calls_to(kDebugMark).empty());
}

TEST_F(BeamShotsSmoke, RaySpawnsAsKind35AimedByTheNewItemsFacing) {
  f.set_f32(kAttrs + 0x0, 3.0f);   // speed
  f.set_f32(kAttrs + 0x4, 25.0f);  // lifetime
  for (const f32 facing : {1.0f, -1.0f}) {
    f.clear_calls();
    // The create stub fills no item, so the facing that creation would leave there is written
    // beforehand. The spawn reads it back to choose the angle: 0 for right, the single nearest pi
    // for left.
    f.set_f32(kItem + item::facing, facing);
    auto& r = f.cpu().regs;
    r.gpr[3] = kOwner;
    r.gpr[4] = kStart;
    r.fpr[1].ps0 = facing;
    f.call(kRaySpawn);
    const u32 desc = f.calls_to(kCreate).at(0).arg(3);
    EXPECT_EQ(rt::read32(f.cpu(), desc + 0x8), 35u);
    EXPECT_EQ(single(desc + 0x38), facing);
    EXPECT_EQ(single(kItem + kAngle), facing == 1.0f ? 0.0f : std::bit_cast<f32>(0x40490FDBu));
    EXPECT_EQ(single(kItem + kSpeed), 3.0f);
    // The result is 3.0 or -3.0, so the velocity comes from the facing itself. Going through the
    // stubbed cosine would have given 1.5.
    EXPECT_EQ(single(kItem + item::vel), 3.0f * facing);
    // The set-up ran as a port: lifetime, ungrab, state 0.
    EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 25.0);
    EXPECT_EQ(f.calls_to(kUngrab).size(), 1u);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
    EXPECT_EQ(f.calls_to(kDebugMark).size(), 1u);
  }
  f.clear_calls();
  run(kRaySetup);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
}

TEST_F(BeamShotsSmoke, AFrameOfFlightTurnsAndStretchesTheJoint) {
  struct Case {
    u32 anim, max_attr;
    f32 speed, length, max, divisor;
  };
  // The four cases cover plain growth to the right (1 + 4/11.25, about 1.356), growth to the left
  // (1 + 2/7, about 1.286), a shot at rest, and the cap (3 + 0.356 is cut to 3.1).
  for (const Case c : {Case{kLaserAnim, 0x4, 4.0f, 1.0f, 50.0f, 11.25f}, Case{kRayAnim, 0x8, -2.0f, 1.0f, 50.0f, 7.0f},
                       Case{kRayAnim, 0x8, 0.0f, 0.0f, 50.0f, 7.0f}, Case{kLaserAnim, 0x4, 4.0f, 3.0f, 3.1f, 11.25f}}) {
    f.clear_calls();
    f.set_f32(kAttrs + c.max_attr, c.max);
    f.set_f32(kItem + kSpeed, c.speed);
    f.set_f32(kItem + kLength, c.length);
    f.set_u32(kJoint + 0x14, 0);
    EXPECT_EQ(run(c.anim), 1u);  // the countdown's result
    const f32 vx = c.speed * 0.5f;
    EXPECT_EQ(single(kItem + item::vel), vx);
    EXPECT_EQ(single(kItem + item::vel + 4), c.speed * -0.25f);
    EXPECT_EQ(single(kItem + item::vel + 8), 0.0f);
    // A velocity of exactly zero counts as facing left, because the test is strictly greater than
    // zero. The resting ray reaches this case.
    const f32 facing = vx > 0.0f ? 1.0f : -1.0f;
    EXPECT_EQ(single(kItem + item::facing), facing);
    EXPECT_EQ(single(kJoint + 0x20), f32(3.141592653589793 / 2.0) * facing);
    EXPECT_EQ(single(kJoint + 0x1C), f32(3.141592653589793 + 1.0));
    const auto atan = f.calls_to(kAtan2).at(0);
    // The x handed to the arctangent is minus the size of vx on either side: -2 for vx = 2 and -1
    // for vx = -1. The joint's turn by pi/2 already carries the side.
    EXPECT_EQ(atan.farg(2), facing == 1.0f ? -vx : vx);
    f32 length = c.length + std::fabs(c.speed) / c.divisor;
    if (length > c.max) length = c.max;
    // A length of zero is replaced by 0.001, so the joint's scale does not collapse to nothing.
    // The resting ray with length 0 ends here.
    if (length < 1e-5f) length = 0.001f;
    EXPECT_EQ(single(kItem + kLength), length);
    EXPECT_EQ(single(kJoint + 0x34), length);
    // One call for each of the three joint fields checked above: two rotations and the scale.
    EXPECT_EQ(f.calls_to(kDirtySub).size(), 3u);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

TEST_F(BeamShotsSmoke, PhysicsRecordsThePositionForTheStageTests) {
  for (const u32 phys : {kLaserPhys, kRayPhys}) {
    f.set_f32(kItem + item::pos, 5.0f);
    f.set_f32(kItem + item::pos + 8, -1.0f);
    run(phys);
    EXPECT_EQ(single(kItem + kPrevPos), 5.0f);
    EXPECT_EQ(single(kItem + kPrevPos + 8), -1.0f);
  }
}

TEST_F(BeamShotsSmoke, StageHitEndsTheLaserWhereItWasAndTheRayAtTheHit) {
  f.set_f32(kItem + item::pos, 4.0f);
  EXPECT_EQ(run(kLaserColl), 0u);
  // The stub wrote 9.0 over this x during the call, so reading 4.0 shows that the laser put its
  // old position back. It returns 0 even on a hit and ends by having its life set to 1.0 instead.
  EXPECT_EQ(single(kItem + item::pos), 4.0f);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 1.0);
  const auto test = f.calls_to(kSegmentTest).at(0);
  EXPECT_EQ(test.arg(4), kItem + kPrevPos);
  EXPECT_EQ(test.arg(5), kItem + item::pos);
  EXPECT_EQ(test.arg(6), 0u);

  f.set_f32(kItem + item::pos, 4.0f);
  EXPECT_EQ(run(kRayColl), 1u);  // through the laser's own test
  // The ray keeps the hit point that the segment test wrote.
  EXPECT_EQ(single(kItem + item::pos), 9.0f);
  f.stub(kSegmentTest, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  EXPECT_EQ(run(kRayColl), 0u);
  EXPECT_EQ(run(kLaserSegment), 0u);
}

TEST_F(BeamShotsSmoke, ReflectionsRestartTheLengthAndTurnTheAngleByPi) {
  f.set_f32(kItem + kAngle, 3.1415927410125732f);
  f.set_f32(kItem + item::facing, 1.0f);
  f.set_f32(kItem + item::reflect_side, -1.0f);
  EXPECT_EQ(run(kLaserReflected), 0u);
  EXPECT_EQ(single(kItem + item::facing), -1.0f);
  EXPECT_EQ(single(kJoint + 0x20), -f32(3.141592653589793 / 2.0));
  EXPECT_EQ(single(kItem + kLength), 0.001f);
  EXPECT_EQ(single(kJoint + 0x34), 0.001f);
  // About 1.748e-7. The sum of pi and pi is first rounded to a single, 6.2831855, and only then is
  // 2 pi taken off in double. Wrapping the unrounded sum would leave about 8.74e-8, so the order
  // of rounding matters.
  EXPECT_EQ(rt::read32(f.cpu(), kItem + kAngle), 0x343BBD2Eu);
  // The same facing again: no turn of the joint.
  f.clear_calls();
  // 7.0 is a marker that no turn would produce; finding it again proves that the rotation was not
  // written. The single call below belongs to the scale.
  f.set_f32(kJoint + 0x20, 7.0f);
  run(kLaserReflected);
  EXPECT_EQ(single(kJoint + 0x20), 7.0f);
  EXPECT_EQ(f.calls_to(kDirtySub).size(), 1u);

  f.set_f32(kItem + kSpeed, 1.5f);
  f.set_f32(kItem + item::xC70, 2.0f);
  f.set_f32(kItem + kAngle, 0.5f);
  EXPECT_EQ(run(kRayReflected), 0u);
  // The reflect side is still -1, yet the facing goes from -1 to 1, so the ray does not take that
  // side over as the laser does. Its speed is also multiplied by the factor at xC70: 1.5 * 2 = 3.
  EXPECT_EQ(single(kItem + item::facing), 1.0f);
  EXPECT_EQ(single(kItem + kSpeed), 3.0f);
  EXPECT_EQ(single(kItem + kAngle), f32(0.5 + 3.141592653589793));
}

TEST_F(BeamShotsSmoke, ShieldBounceMirrorsAndReaimsWithoutTheJoint) {
  for (const u32 bounced : {kLaserBounced, kRayBounced}) {
    f.clear_calls();
    f.set_f32(kItem + item::vel, -2.0f);
    f.set_f32(kItem + item::vel + 4, 0.5f);
    f.set_f32(kJoint + 0x34, 8.0f);
    EXPECT_EQ(run(bounced), 0u);
    const auto mirror = f.calls_to(kMirror).at(0);
    EXPECT_EQ(mirror.arg(3), kItem + item::vel);
    EXPECT_EQ(mirror.arg(4), kItem + item::bounce_dir);
    // The mirror stub leaves the velocity alone, so the arctangent receives the values set above,
    // y first and then x. In the real flow the mirror must come first, or the angle would be that
    // of the old direction.
    const auto atan = f.calls_to(kAtan2).at(0);
    EXPECT_EQ(atan.farg(1), 0.5);
    EXPECT_EQ(atan.farg(2), -2.0);
    EXPECT_EQ(single(kItem + kAngle), 1.0f);
    EXPECT_EQ(single(kItem + kLength), 0.001f);
    EXPECT_EQ(single(kJoint + 0x34), 8.0f);
  }
}

TEST_F(BeamShotsSmoke, AnsweringCallbacksReturnOneAndEvtUnkForgets) {
  // r3 holds the object's address on entry, so a callback that did nothing would return that
  // address and not 1.
  for (const u32 one : {0x8029CA78u, 0x8029CC4Cu, 0x8029CCF0u, 0x80298634u, 0x8029863Cu, 0x80298644u, 0x8029864Cu})
    EXPECT_EQ(run(one), 1u) << std::hex << one;
  for (const u32 evt : {kLaserEvtUnk, kRayEvtUnk}) {
    f.clear_calls();
    f.cpu().regs.gpr[4] = kOwner;
    run(evt);
    EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
  }
}

}  // namespace
}  // namespace item_beam_shots_smoke_test
}  // namespace korv::game::item_beam_shots_smoke_test
