// The barrel cannon's rolling and spinning on the port fixture: the
// roll-and-spin step's branches (air or ground by the exact airborne word,
// slope or level by the normal, the stop, the decay, the cap by the facing),
// the rest, fall, flight, slow-roll and roll callbacks with the arguments of
// their callees and the order of their stores, and the model rotation's two
// joint writes: their marking by the joint flags, their assertions and the
// call site each marking and assertion returns to.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <stdexcept>
#include <vector>

#include "item_kind_port.h"
#include "ppc/fp.h"

namespace korv::game::item_barrel_cannon_rolling_test {
namespace item_barrel_cannon_rolling_test {
namespace {

// Guest addresses of the one item each run works on: its game object, item data, root joint, kind
// data and two attribute blocks. They lie at least 0x1000 apart, so a store logged within 0x1000
// of kItem can only belong to the item data.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000;
constexpr u32 kKindData = 0x80630000, kAttrs = 0x80640000, kCommonAttrs = 0x80650000;
constexpr u32 kPoseBlock = 0x80670000, kPoseDesc = 0x80671000;

// Callees outside the code under test. Each is stubbed, so a run shows which of them were called,
// in what order and with what registers.
constexpr u32 kResetPose = 0x8000B804, kAngleXY = 0x8000D790, kBarrelEnter = 0x800C9078;
constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kOnFloorFlag = 0x8026B390, kOffFloorFlag = 0x8026B3A8;
constexpr u32 kGrounded = 0x8026D564, kGroundStep = 0x8026D62C, kAirStep = 0x8026DA08, kGravity = 0x80272860;
constexpr u32 kArmCatch = 0x80274F28, kLanded = 0x802762B0, kAirborne = 0x802762BC, kNormal = 0x80276408;
constexpr u32 kSlope = 0x8027649C, kDirty = 0x803732E8, kAssert = 0x80388220;

// The functions under test. Several also call one another, so a test that runs one of them stubs
// the others where it wants just the call. kCatch and kIntoAir appear only as callback addresses
// handed to a callee.
constexpr u32 kCatch = 0x80295ED4, kRollSpin = 0x802962E0, kColl0 = 0x802964FC, kStartFall = 0x80296694;
constexpr u32 kPhys1 = 0x80296724, kColl1 = 0x80296754, kIntoAir = 0x802969D8, kPhys6 = 0x80296AC4;
constexpr u32 kColl6 = 0x80296C48, kRoll = 0x80296E88, kRollReset = 0x80296EA8, kPhys8 = 0x80296FE8;
constexpr u32 kColl8 = 0x80297154, kPhys7 = 0x802973BC, kColl7 = 0x802975D4;

// Offsets into the item data. kVel starts three consecutive floats, x, y and z. In the kContacts
// word the cases below treat 0x18000 as floor contact and 0xFFF as wall contact, with the bits
// between them counting as neither.
constexpr u32 kAirFlag = 0xC0, kFacing = 0x2C, kVel = 0x40, kContacts = 0x4AC, kAim = 0xDE0, kRollSpeed = 0xDE4;
constexpr u32 kNormalX = 0xDE8, kNormalY = 0xDEC, kRider = 0xDF4, kSpin = 0xDFC;
constexpr u32 kRotZ = 0x24;
constexpr u32 kAssertFile = 0x804D52F0, kAssertNull = 0x804D52F8, kAssertQuat = 0x803F6460;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Comparing bit patterns tells a positive zero from a negative one and lets a NaN equal itself,
// neither of which a float comparison does.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f64 single(u32 w) { return ppc::single_to_double(w); }
// Single-precision constants widened to double, the angles in radians. Writing them as double
// literals would give slightly different values and break the exact comparisons.
const f64 kSixDegrees = single(0x3DD67750), kSevenDegrees = single(0x3DFA35DD), kTenth = single(0x3DCCCCCD);

// Thrown by the assertion stub so that a run ends at the assertion instead of carrying on past it.
// A test that expects no assertion fails when this escapes.
struct AssertStop {};

// An item ready to run, with every outside callee stubbed. The table tests build a new one for
// each case so that memory, the store log and the call log start empty.
struct Barrel : item_kind_port::KindPort {
  Barrel() {
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    f.set_u32(kKindData + 0x10, kPoseBlock);
    f.set_u32(kPoseBlock, kPoseDesc);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    // The attribute values are distinct where a test must tell thresholds apart, and all are exact
    // in binary. The cases lean on them: 3.0 caps the roll speed, 2.0 ends the slope's push, 1.25
    // separates the slow roll from the roll, 2.5 and 1.5 separate landing from bouncing, 0.75
    // scales a wall rebound and 0.625 a floor bounce.
    f.set_f32(kItem + kFacing, 1.0f);
    f.set_f32(kAttrs + 0x00, 0.5f);
    f.set_f32(kAttrs + 0x08, 1.25f);
    f.set_f32(kAttrs + 0x0C, 3.0f);
    f.set_f32(kAttrs + 0x10, 0.5f);
    f.set_f32(kAttrs + 0x14, 0.25f);
    f.set_f32(kAttrs + 0x18, 2.0f);
    f.set_f32(kAttrs + 0x1C, 0.75f);
    f.set_f32(kAttrs + 0x20, 2.5f);
    f.set_f32(kAttrs + 0x50, 0.125f);
    f.set_f32(kCommonAttrs + 0x10, 0.1875f);
    f.set_f32(kCommonAttrs + 0x14, 2.625f);
    f.set_f32(kCommonAttrs + 0x58, 0.625f);
    f.set_f32(kCommonAttrs + 0x5C, 1.5f);
    f.set_f32(kItem + kSpin, 1.5f);
    f.set_f32(kItem + kNormalY, 0.5f);
    // The stubs leave a recognisable junk value in r3. A callback that must return 0 is thereby
    // caught if it lets a callee's result through.
    for (const u32 c : {kResetPose, kEnterState, kSound, kOnFloorFlag, kOffFloorFlag, kGroundStep, kGravity, kArmCatch,
                        kLanded, kAirborne, kNormal})
      f.stub(c, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A5A5A; });
    // By default marking does not touch the joint's flags, so the second joint write marks again
    // and most tests expect two markings.
    f.stub(kDirty);
    f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
    // The stubs capture this and read the members when called, so a test can set floor_result,
    // angle or slope after construction. A Barrel must therefore not be copied or moved.
    f.stub(kGrounded, [this](rt::Cpu& c) { c.regs.gpr[3] = floor_result; });
    f.stub(kAirStep, [this](rt::Cpu& c) { c.regs.gpr[3] = floor_result; });
    f.stub(kAngleXY, [this](rt::Cpu& c) { c.regs.fpr[1] = {angle, angle}; });
    f.stub(kSlope, [this](rt::Cpu& c) { c.regs.fpr[1] = {slope, slope}; });
    f.register_unit("vantor/it/kinds/ittarucann");
  }
  // The sites name the call sites in the function's own order, including those a case never
  // reaches, such as the assertions. They are planted one word each from fn on, so the call at
  // index i returns to fn + 4 * i + 4.
  u32 run(u32 fn, std::initializer_list<u32> sites = {}) { return call(fn, sites, kGObj); }
  u32 word(u32 field) { return u32_at(kItem + field); }
  f32 fl(u32 field) { return f32_at(kItem + field); }
  void put(u32 field, f32 v) { f.set_f32(kItem + field, v); }
  void put_word(u32 field, u32 v) { f.set_u32(kItem + field, v); }
  // Gives the stores as offsets from kItem, in the order they were made, so that a test can check
  // both what was written and the sequence.
  std::vector<u32> item_stores() const { return stores_within(kItem, 0x1000); }
  // The values the root joint's Z rotation was given, in order.
  std::vector<u32> rotations() const {
    std::vector<u32> out;
    // Memory only shows the last value, so the log is read to see the earlier upright write as
    // well. The bytes are joined highest first: 3F 00 00 00 gives 0x3F000000.
    for (const mem::WriteLogEntry& e : log)
      if (e.addr == kRoot + kRotZ) out.push_back(u32(e.data[0]) << 24 | e.data[1] << 16 | e.data[2] << 8 | e.data[3]);
    return out;
  }
  // For callees expected exactly once. With no call it records the failure and returns an empty
  // record, so the caller's later checks fail without indexing an empty list.
  testing::StubCall only(u32 callee) {
    const std::vector<testing::StubCall> all = f.calls_to(callee);
    EXPECT_EQ(all.size(), 1u) << std::hex << callee;
    return all.empty() ? testing::StubCall{} : all[0];
  }

  // The defaults describe a barrel on a floor whose angle, 0.25, is below the 0.5 at which it
  // starts to roll.
  u32 floor_result = 1;
  f64 angle = 0.25, slope = -0.375;
};

struct BarrelCannonRolling : ::testing::Test, Barrel {};

TEST_F(BarrelCannonRolling, RollAndSpinOnTheGround) {
  struct Case {
    const char* what;
    u32 air;  // the airborne word: only exactly 1 is the air
    f32 normal_x, speed, facing;
    f32 speed_after, facing_after;
  };
  // On the level the speed moves 0.25 towards zero, so 1.0 becomes 0.75, and a magnitude of 0.25
  // or less becomes a positive zero. A normal x beyond a tenth either way is a slope, which adds
  // 0.25 in its own direction while the speed's magnitude is below 2.0. The facing is then negated
  // if it disagrees with the speed, and only after that does 3.0 times the facing cap it: 4.0 with
  // facing -1 gives 3.0, and with facing 0.5 gives 1.5.
  const Case cases[] = {
      {"level, slow: stops", 0, 0.0f, 0.125f, 1.0f, 0.0f, 1.0f},
      {"level, slow backwards: a positive zero", 0, 0.0f, -0.125f, -1.0f, 0.0f, -1.0f},
      {"level, at the deceleration", 0, 0.0f, -0.25f, -1.0f, 0.0f, -1.0f},
      {"level: decays", 0, 0.0f, 1.0f, 1.0f, 0.75f, 1.0f},
      {"level backwards: the facing follows", 0, 0.0f, -1.0f, 1.0f, -0.75f, -1.0f},
      {"slope against the roll", 0, 0.5f, -1.0f, 1.0f, -0.75f, -1.0f},
      {"slope with the roll", 0, -0.5f, 1.5f, 1.0f, 1.25f, 1.0f},
      {"slope, too fast to add", 0, 0.5f, 2.5f, -1.0f, 2.5f, 1.0f},
      {"slope, at the limit", 0, 0.5f, -2.0f, -1.0f, -2.0f, -1.0f},
      {"normal at a tenth is level", 0, 0.1f, 1.0f, 1.0f, 0.75f, 1.0f},
      {"unordered normal is level", 0, kNaN, 1.0f, 1.0f, 0.75f, 1.0f},
      {"capped by the facing", 0, 0.0f, 4.0f, -1.0f, 3.0f, 1.0f},
      {"capped backwards", 0, 0.0f, -4.0f, -1.0f, -3.0f, -1.0f},
      {"capped by an odd facing", 0, 0.0f, 4.0f, 0.5f, 1.5f, 0.5f},
      {"the airborne word 2 is the ground", 2, 0.0f, 1.0f, 1.0f, 0.75f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Barrel t;
    t.put_word(kAirFlag, c.air);
    t.put(kNormalX, c.normal_x);
    t.put(kRollSpeed, c.speed);
    t.put(kFacing, c.facing);
    t.put(kAim, 0.25f);
    // A marker the step must overwrite, even where the barrel stops and the new velocity is zero.
    t.put(kVel, 9.0f);
    t.run(kRollSpin);
    EXPECT_TRUE(t.f.calls().empty());
    // Compared by bits because a backwards roll that stops must leave a positive zero.
    EXPECT_EQ(bits(t.fl(kRollSpeed)), bits(c.speed_after));
    EXPECT_EQ(t.fl(kFacing), c.facing_after);
    // The expected values repeat the single-precision rounding after each operation. For a speed
    // of 0.75 and facing 1, the velocity is 0.75 * 0.5 * 1.5 = 0.5625, and the aim goes from 0.25
    // down by 1.5 * 0.75 * seven degrees and then by 0.125. At speed zero only the 0.125 remains,
    // so a stopped barrel still turns.
    const f64 speed = f64(c.speed_after), minus_f = -f64(c.facing_after);
    EXPECT_EQ(f64(t.fl(kVel)), ppc::fmuls(1.5, ppc::fmuls(speed, 0.5)));
    const f64 rolled = ppc::fmadds(1.5, ppc::fmuls(ppc::fmuls(kSevenDegrees, std::abs(speed)), minus_f), 0.25);
    EXPECT_EQ(f64(t.fl(kAim)), ppc::fmadds(0.125, minus_f, rolled));
  }
}

TEST_F(BarrelCannonRolling, RollAndSpinInTheAirTurnsAgainstTheFacing) {
  for (const f32 facing : {1.0f, -1.0f}) {
    SCOPED_TRACE(facing);
    Barrel t;
    t.put_word(kAirFlag, 1);
    // A slope normal and a speed are set so that the ground branch would change speed and velocity
    // if it were taken by mistake.
    t.put(kNormalX, 0.5f);
    t.put(kRollSpeed, 2.0f);
    t.put(kFacing, facing);
    t.put(kAim, -0.5f);
    t.put(kVel, 9.0f);
    t.run(kRollSpin);
    // No frame: every store is the aim's.
    for (const mem::WriteLogEntry& e : t.log) EXPECT_EQ(e.addr, kItem + kAim);
    EXPECT_EQ(t.fl(kRollSpeed), 2.0f);
    EXPECT_EQ(t.fl(kFacing), facing);
    EXPECT_EQ(t.fl(kVel), 9.0f);
    // In the air the turn is a fixed six degrees times the spin factor and does not depend on the
    // speed. With facing 1 the aim goes from -0.5 by about -0.157 and then -0.125, to about
    // -0.782.
    const f64 minus_f = -f64(facing);
    const f64 turned = ppc::fmadds(ppc::fmuls(kSixDegrees, minus_f), 1.5, -0.5);
    EXPECT_EQ(f64(t.fl(kAim)), ppc::fmadds(0.125, minus_f, turned));
  }
}

TEST_F(BarrelCannonRolling, RestingBarrelFallsWhenTheFloorGoes) {
  floor_result = 0;
  // The fall's start belongs to the same unit and would otherwise run for real and add its own
  // calls.
  f.stub(kStartFall);
  EXPECT_EQ(run(kColl0, {kGrounded, kAirborne, kStartFall}), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kGrounded, kAirborne, kStartFall}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].arg(3), kItem);
  EXPECT_EQ(f.calls()[2].arg(3), kGObj);
  // The stack pointer at the call pins the caller's frame size, here 64 bytes.
  EXPECT_EQ(f.calls()[2].sp, testing::kStackTop - 64);
  // Any non-zero floor result keeps it; without a floor contact nothing more.
  for (const u32 contacts : {0x0u, 0x7FFFu, 0xFFFE0000u}) {
    SCOPED_TRACE(contacts);
    Barrel t;
    // Non-zero but negative as a signed number, so a test for greater than zero or for exactly 1
    // would fail here. The contact words of this loop set every bit except the two floor bits.
    t.floor_result = 0x80000000;
    t.put_word(kContacts, contacts);
    EXPECT_EQ(t.run(kColl0), 0u);
    EXPECT_EQ(t.targets(), (std::vector<u32>{kGrounded}));
  }
}

TEST_F(BarrelCannonRolling, RestingBarrelLiesAtTheSlopeAngleOrRollsDownIt) {
  struct Case {
    const char* what;
    f64 angle;
    f32 normal_x;
    bool rolls;
    f32 facing_after;
  };
  // Only an angle strictly above 0.5 starts a roll, so the limit itself and an unordered angle
  // keep the barrel at rest. Only a normal x above zero faces it to +x; zero counts as -x.
  const Case cases[] = {
      {"gentle", 0.25, 0.5f, false, 1.0f},
      {"at the limit", 0.5, 0.5f, false, 1.0f},
      {"unordered", f64(kNaN), 0.5f, false, 1.0f},
      {"steep, downhill to +x", 0.75, 0.5f, true, 1.0f},
      {"steep, downhill to -x", 0.75, -0.5f, true, -1.0f},
      {"steep, level normal", 0.75, 0.0f, true, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Barrel t;
    // Fills the constant vector with three different words. Finding them all at sp + 0x14 shows
    // that the vector was copied whole to the stack before its address went to the angle call.
    for (u32 i = 0; i < 3; ++i) t.f.set_u32(0x803B8634 + 4 * i, 0x3F000000u + 0x100 * i);
    t.put_word(kContacts, 0x10000);
    t.angle = c.angle;
    // The normal as the floor step leaves it.
    t.f.stub(kNormal, [x = c.normal_x](rt::Cpu& cpu) { rt::write32(cpu, kItem + kNormalX, bits(x)); });
    t.f.stub(kRoll);
    // Both outcomes share one list of sites, because it follows the function's code and not the
    // path a case takes.
    EXPECT_EQ(t.run(kColl0, {kGrounded, kNormal, kAngleXY, kSlope, kAssert, kAssert, kDirty, kRoll}), 0u);
    const u32 sp = testing::kStackTop - 64;
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(t.u32_at(sp + 0x14 + 4 * i), 0x3F000000u + 0x100 * i);
    const testing::StubCall normal = t.only(kNormal);
    EXPECT_EQ(normal.arg(3), kGObj);
    EXPECT_EQ(normal.arg(4), kItem + 0x378);
    EXPECT_EQ(normal.arg(5), kItem + kNormalX);
    const testing::StubCall angle = t.only(kAngleXY);
    EXPECT_EQ(angle.arg(3), kItem + kNormalX);
    EXPECT_EQ(angle.arg(4), sp + 0x14);
    if (!c.rolls) {
      EXPECT_EQ(t.targets(), (std::vector<u32>{kGrounded, kNormal, kAngleXY, kSlope, kDirty}));
      EXPECT_EQ(t.only(kSlope).arg(3), kGObj);
      // Laid once at the slope's angle, without the upright write.
      EXPECT_EQ(t.rotations(), (std::vector<u32>{bits(-0.375f)}));
      EXPECT_EQ(t.only(kDirty).arg(3), kRoot);
      EXPECT_EQ(t.fl(kFacing), 1.0f);
      continue;
    }
    // A barrel that starts to roll is not laid at the slope's angle: the slope is never asked for
    // and the joint is not written.
    EXPECT_EQ(t.targets(), (std::vector<u32>{kGrounded, kNormal, kAngleXY, kRoll}));
    EXPECT_EQ(t.only(kRoll).arg(3), kGObj);
    EXPECT_TRUE(t.rotations().empty());
    EXPECT_EQ(t.fl(kFacing), c.facing_after);
    // The starting speed is a tenth in the new facing's direction, so the facing has to be settled
    // first.
    EXPECT_EQ(f64(t.fl(kRollSpeed)), ppc::fmuls(kTenth, f64(c.facing_after)));
  }
}

TEST_F(BarrelCannonRolling, FallStepHandsTheCommonFallAttributes) {
  run(kPhys1, {kGravity});
  const testing::StubCall fall = only(kGravity);
  EXPECT_EQ(fall.arg(3), kGObj);
  EXPECT_EQ(fall.farg(1), 0.1875);
  EXPECT_EQ(fall.farg(2), 2.625);
  EXPECT_EQ(fall.sp, testing::kStackTop - 8);
}

TEST_F(BarrelCannonRolling, FallingBarrelRestsOrBouncesOnLanding) {
  // With no floor found, the air step is the only call and the barrel keeps falling.
  floor_result = 0;
  EXPECT_EQ(run(kColl1), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kAirStep}));
  struct Case {
    const char* what;
    f32 vy;
    bool rests;
  };
  // The magnitude of the vertical speed decides, so 2.25 upwards rests just as -1.5 does. Resting
  // needs it strictly below 2.5, which sends the limit itself and a NaN to the bounce.
  for (const Case c : {Case{"slow", -1.5f, true}, Case{"slow upwards", 2.25f, true}, Case{"at the limit", -2.5f, false},
                       Case{"fast", -3.0f, false}, Case{"unordered", kNaN, false}}) {
    SCOPED_TRACE(c.what);
    Barrel t;
    // Non-zero with a zero low byte, so the floor result has to be tested as a whole word.
    t.floor_result = 0x100;
    for (u32 k = 0; k < 3; ++k) t.put(kVel + 4 * k, k == 1 ? c.vy : 1.25f);
    EXPECT_EQ(t.run(kColl1), 0u);
    const testing::StubCall landed = t.only(kLanded);
    EXPECT_EQ(landed.arg(3), kItem);
    const testing::StubCall sound = t.only(kSound);
    EXPECT_EQ(sound.arg(3), kItem);
    EXPECT_EQ(sound.arg(4), 260u);
    EXPECT_EQ(sound.arg(5), 127u);
    EXPECT_EQ(sound.arg(6), 64u);
    EXPECT_EQ(sound.sp, testing::kStackTop - 40);
    if (c.rests) {
      EXPECT_EQ(t.targets(), (std::vector<u32>{kAirStep, kLanded, kOnFloorFlag, kEnterState, kSound}));
      // Resting clears the velocity from z back to x, and the order is part of the check.
      EXPECT_EQ(t.item_stores(), (std::vector<u32>{kVel + 8, kVel + 4, kVel}));
      for (u32 k = 0; k < 3; ++k) EXPECT_EQ(t.word(kVel + 4 * k), 0u);
      EXPECT_EQ(t.only(kEnterState).arg(4), 0u);
      EXPECT_EQ(t.only(kEnterState).arg(5), 2u);
    } else {
      EXPECT_EQ(t.targets(), (std::vector<u32>{kAirStep, kLanded, kAirborne, kSound}));
      EXPECT_EQ(t.only(kAirborne).arg(3), kItem);
      EXPECT_EQ(t.item_stores(), (std::vector<u32>{kVel + 4}));
      // A bounce replaces only the vertical velocity: -3.0 * -0.625 gives 1.875. The comparison is
      // by stored bits because the unordered case yields a NaN, which never equals itself.
      EXPECT_EQ(bits(t.fl(kVel + 4)), ppc::stfs_bits(ppc::fmuls(f64(c.vy), -0.625)));
      EXPECT_EQ(t.fl(kVel), 1.25f);
    }
  }
}

TEST_F(BarrelCannonRolling, FlightFallsSpinsThenTurnsTheModel) {
  // The stub writes a new aim, so the final rotation is right only if the callback reads the aim
  // after the spin step.
  f.stub(kRollSpin, [](rt::Cpu& c) { rt::write32(c, kItem + kAim, bits(-0.8125f)); });
  run(kPhys6, {kGravity, kRollSpin, kAssert, kAssert, kDirty, kAssert, kAssert, kDirty});
  EXPECT_EQ(targets(), (std::vector<u32>{kGravity, kRollSpin, kDirty, kDirty}));
  const testing::StubCall fall = f.calls()[0];
  EXPECT_EQ(fall.arg(3), kGObj);
  EXPECT_EQ(fall.farg(1), 0.1875);
  EXPECT_EQ(fall.farg(2), 2.625);
  EXPECT_EQ(fall.sp, testing::kStackTop - 56);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  // Gravity is the first planted site and the spin step the second, hence a return address two
  // words in.
  EXPECT_EQ(f.calls()[1].lr, kPhys6 + 8);
  // The joint is first set upright, then turned to the aim. Both writes must appear in the log, in
  // that order.
  EXPECT_EQ(rotations(), (std::vector<u32>{0u, bits(-0.8125f)}));
}

TEST_F(BarrelCannonRolling, FlightLandsIntoARollBouncesOrTurnsAtAWall) {
  struct Case {
    const char* what;
    u32 touched, contacts;
    f32 vx, vy, facing;
    std::vector<u32> calls;  // before the model's markings
  };
  // A floor contact is handled before any wall: the second case has every wall bit set and still
  // keeps its facing and horizontal speed. A vertical speed strictly below 1.5 in magnitude rolls
  // and the rest bounce. Without a landing, one bit of 0xFFF is enough for a wall, while 0x1000 is
  // not.
  const Case cases[] = {
      {"slow landing facing left", 1, 0, 3.0f, -1.0f, -1.0f, {kAirStep, kLanded, kRollReset, kSound}},
      {"slow landing facing right", 1, 0xFFF, -3.0f, 1.25f, 1.0f, {kAirStep, kLanded, kRollReset, kSound}},
      {"landing at the limit bounces", 1, 0, 3.0f, -1.5f, 1.0f, {kAirStep, kLanded, kAirborne, kSound}},
      {"fast landing bounces", 1, 0x800, 3.0f, -4.0f, 1.0f, {kAirStep, kLanded, kAirborne, kSound}},
      {"wall", 0, 0x800, -3.0f, -4.0f, 1.0f, {kAirStep}},
      {"lowest wall bit", 0, 0x1, 2.0f, -4.0f, -1.0f, {kAirStep}},
      {"ceiling is no wall", 0, 0x1000, -3.0f, -4.0f, 1.0f, {kAirStep}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Barrel t;
    t.floor_result = c.touched;
    t.put_word(kContacts, c.contacts);
    t.put(kVel, c.vx);
    t.put(kVel + 4, c.vy);
    t.put(kFacing, c.facing);
    t.put(kAim, 0.625f);
    // A marker: only a slow landing may replace it.
    t.put(kRollSpeed, 7.0f);
    t.f.stub(kRollReset);
    EXPECT_EQ(t.run(kColl6), 0u);
    std::vector<u32> want = c.calls;
    want.push_back(kDirty);
    want.push_back(kDirty);
    EXPECT_EQ(t.targets(), want);
    EXPECT_EQ(t.rotations(), (std::vector<u32>{0u, bits(0.625f)}));
    // The wall rows list a single call, so calls[2] may be read only once landed is known to be
    // true.
    const bool landed = c.touched != 0, rolls = landed && c.calls[2] == kRollReset;
    const bool wall = !landed && (c.contacts & 0xFFF) != 0;
    if (landed) {
      EXPECT_EQ(t.only(kLanded).arg(3), kItem);
      EXPECT_EQ(t.only(kSound).arg(4), 260u);
      EXPECT_EQ(t.only(kSound).sp, testing::kStackTop - 72);
    }
    if (rolls) {
      EXPECT_EQ(t.only(kRollReset).arg(3), kGObj);
      // The roll starts in the facing's direction whatever the sign of the flight speed: facing -1
      // with 3.0 gives -3.0, and facing 1 with -3.0 gives 3.0.
      EXPECT_EQ(f64(t.fl(kRollSpeed)), ppc::fmuls(f64(c.facing), std::abs(f64(c.vx))));
    } else {
      EXPECT_EQ(t.fl(kRollSpeed), 7.0f);
    }
    if (landed && !rolls) {
      EXPECT_EQ(t.only(kAirborne).arg(3), kItem);
      EXPECT_EQ(f64(t.fl(kVel + 4)), ppc::fmuls(f64(c.vy), -0.625));
    } else {
      EXPECT_EQ(t.fl(kVel + 4), c.vy);
    }
    EXPECT_EQ(t.fl(kFacing), wall ? -c.facing : c.facing);
    // A wall turns the barrel round and keeps three quarters of its speed: -3.0 becomes 2.25.
    EXPECT_EQ(f64(t.fl(kVel)), wall ? -ppc::fmuls(f64(c.vx), 0.75) : f64(c.vx));
  }
}

TEST_F(BarrelCannonRolling, SlowRollTurnsIntoARollAboveItsSpeed) {
  struct Case {
    const char* what;
    f32 speed;
    u32 rider;
    bool rolls;
    u32 state;
  };
  // The magnitude must be strictly above 1.25, so -1.25 and a NaN stay in the slow roll. An empty
  // barrel goes to state 5 and one with a rider to state 8.
  const Case cases[] = {
      {"slow", 1.0f, 0, false, 0},
      {"at the speed", -1.25f, 0, false, 0},
      {"unordered", kNaN, 0, false, 0},
      {"fast, empty", -2.0f, 0, true, 5},
      {"fast, with a fighter", 2.0f, 0x80680000, true, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Barrel t;
    t.f.stub(kRollSpin, [](rt::Cpu& cpu) { rt::write32(cpu, kItem + kAim, bits(1.375f)); });
    t.put(kRollSpeed, c.speed);
    t.put_word(kRider, c.rider);
    t.put(kVel, 9.0f);
    t.put(kVel + 4, -9.0f);
    // The state change leaves another roll speed: the result is read last.
    t.f.stub(kEnterState, [](rt::Cpu& cpu) { rt::write32(cpu, kItem + kRollSpeed, bits(-6.5f)); });
    // Seeds f1 with a value no case produces, so the result checked below must come from the
    // function itself.
    t.f.cpu().regs.fpr[1] = {77.0, 77.0};
    t.run(kPhys7,
          {kRollSpin, kAssert, kAssert, kDirty, kAssert, kAssert, kDirty, kEnterState, kOffFloorFlag, kArmCatch});
    std::vector<u32> want = {kRollSpin, kDirty, kDirty};
    if (c.rolls) {
      want.push_back(kEnterState);
      want.push_back(kOffFloorFlag);
      // The catch is armed only for an empty barrel, and after the state change.
      if (c.rider == 0) want.push_back(kArmCatch);
    }
    EXPECT_EQ(t.targets(), want);
    EXPECT_EQ(t.f.calls()[0].lr, kPhys7 + 4);
    EXPECT_EQ(t.rotations(), (std::vector<u32>{0u, bits(1.375f)}));
    const f64 f1 = t.f.cpu().regs.fpr[1].ps0;
    if (!c.rolls) {
      EXPECT_EQ(t.fl(kVel), 9.0f);
      EXPECT_EQ(t.fl(kVel + 4), -9.0f);
      // False only for the NaN case, whose result must still have its sign bit cleared, as an
      // absolute value does.
      if (c.speed == c.speed) {
        EXPECT_EQ(f1, std::abs(f64(c.speed)));
      } else {
        EXPECT_TRUE(std::isnan(f1));
        EXPECT_FALSE(std::signbit(f1));
      }
      continue;
    }
    // The velocity gets the speed from before the state change, while f1 ends as 6.5, the
    // magnitude of the -6.5 the state change stored. The two reads must therefore stay on either
    // side of that call.
    EXPECT_EQ(t.fl(kVel), c.speed);
    EXPECT_EQ(t.word(kVel + 4), 0u);
    const testing::StubCall enter = t.only(kEnterState);
    EXPECT_EQ(enter.arg(3), kGObj);
    EXPECT_EQ(enter.arg(4), c.state);
    EXPECT_EQ(enter.arg(5), 2u);
    EXPECT_EQ(enter.sp, testing::kStackTop - 80);
    EXPECT_EQ(t.only(kOffFloorFlag).arg(3), kGObj);
    if (c.rider == 0) {
      const testing::StubCall arm = t.only(kArmCatch);
      EXPECT_EQ(arm.arg(3), kItem);
      EXPECT_EQ(arm.arg(4), 1u);
      EXPECT_EQ(arm.arg(5), kCatch);
      EXPECT_EQ(arm.arg(6), kBarrelEnter);
    }
    EXPECT_EQ(f1, 6.5);
  }
}

TEST_F(BarrelCannonRolling, RollingSpinsThenTurnsTheModel) {
  f.stub(kRollSpin, [](rt::Cpu& c) { rt::write32(c, kItem + kAim, bits(2.0625f)); });
  run(kPhys8, {kRollSpin, kAssert, kAssert, kDirty, kAssert, kAssert, kDirty});
  EXPECT_EQ(targets(), (std::vector<u32>{kRollSpin, kDirty, kDirty}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 48);
  EXPECT_EQ(rotations(), (std::vector<u32>{0u, bits(2.0625f)}));
}

TEST_F(BarrelCannonRolling, RollingFollowsTheFloorAndReboundsFromWalls) {
  struct Case {
    const char* what;
    u32 air_after, contacts;
    bool normal_read, cleared_x, wall;
  };
  // Either bit of 0x18000 is a floor and has the normal read again; without one the normal's x is
  // cleared. The wall test on 0xFFF is separate, so both can apply at once. An airborne word of
  // exactly 1 after the step skips both, whatever the contacts say.
  const Case cases[] = {
      {"floor", 0, 0x8000, true, false, false},
      {"floor, upper bit", 0, 0x10000, true, false, false},
      {"no floor contact", 0, 0x0, false, true, false},
      {"wall only", 0, 0x1, false, true, true},
      {"floor and wall", 0, 0x18FFF, true, false, true},
      {"ceiling", 0, 0x6000, false, true, false},
      {"airborne word 2 is the ground", 2, 0x800, false, true, true},
      {"airborne after the step", 1, 0x18FFF, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Barrel t;
    // The ground step itself may put the barrel in the air, so the word is written during the call
    // and must be read after it.
    t.f.stub(kGroundStep, [air = c.air_after](rt::Cpu& cpu) { rt::write32(cpu, kItem + kAirFlag, air); });
    t.put_word(kContacts, c.contacts);
    t.put(kNormalX, -0.25f);
    t.put(kRollSpeed, 2.0f);
    t.put(kFacing, 1.0f);
    t.put(kVel, 9.0f);
    t.put(kAim, -1.5f);
    EXPECT_EQ(t.run(kColl8), 0u);
    const testing::StubCall step = t.f.calls().at(0);
    EXPECT_EQ(step.target, kGroundStep);
    EXPECT_EQ(step.arg(3), kGObj);
    EXPECT_EQ(step.arg(4), kIntoAir);
    EXPECT_EQ(step.sp, testing::kStackTop - 64);
    std::vector<u32> want = {kGroundStep};
    if (c.normal_read) want.push_back(kNormal);
    // The model is turned in every case, including the one that left the ground.
    want.push_back(kDirty);
    want.push_back(kDirty);
    EXPECT_EQ(t.targets(), want);
    if (c.normal_read) {
      const testing::StubCall normal = t.only(kNormal);
      EXPECT_EQ(normal.arg(3), kGObj);
      EXPECT_EQ(normal.arg(4), kItem + 0x378);
      EXPECT_EQ(normal.arg(5), kItem + kNormalX);
    }
    EXPECT_EQ(bits(t.fl(kNormalX)), c.cleared_x ? 0u : bits(-0.25f));
    EXPECT_EQ(t.fl(kNormalY), 0.5f);
    EXPECT_EQ(t.fl(kFacing), c.wall ? -1.0f : 1.0f);
    // A wall turns 2.0 into -1.5, and the velocity becomes -1.5 * 0.5 = -0.75. Without a wall the
    // velocity keeps its marker of 9.0.
    const f64 speed = c.wall ? -ppc::fmuls(2.0, 0.75) : 2.0;
    EXPECT_EQ(f64(t.fl(kRollSpeed)), speed);
    // The rebound's velocity: the normal's y only, without the spin factor.
    EXPECT_EQ(f64(t.fl(kVel)), c.wall ? ppc::fmuls(speed, 0.5) : 9.0);
    EXPECT_EQ(t.rotations(), (std::vector<u32>{0u, bits(-1.5f)}));
  }
  // The slow roll's collision is the roll's, with its result.
  Barrel t;
  // An arbitrary result that must come back unchanged, which shows that the slow roll's collision
  // passes it on and does not return a fixed 0.
  t.f.stub(kColl8, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1234; });
  EXPECT_EQ(t.run(kColl7, {kColl8}), 0x1234u);
  const testing::StubCall roll = t.only(kColl8);
  EXPECT_EQ(roll.arg(3), kGObj);
  EXPECT_EQ(roll.lr, kColl7 + 4);
  EXPECT_EQ(roll.sp, testing::kStackTop - 8);
}

// The model rotation of the five callbacks that turn the model: each plants
// its own calls, then the two joint writes with their asserts and markings.
struct Turner {
  const char* what;
  u32 fn;
  std::vector<u32> before;  // the planted calls ahead of the joint writes
};
std::vector<Turner> turners() {
  return {{"flight physics", kPhys6, {kGravity, kRollSpin}},
          {"flight collision", kColl6, {kAirStep}},
          {"slow roll physics", kPhys7, {kRollSpin}},
          {"roll physics", kPhys8, {kRollSpin}},
          {"roll collision", kColl8, {kGroundStep}}};
}
// Puts each callback on its shortest path to the joint writes: no floor is found, the ground step
// leaves the barrel airborne, and the spin step does nothing, so the aim stays as the test set it.
// The calls made then match turner.before.
void prepare(Barrel& t, const Turner& turner) {
  t.floor_result = 0;
  t.f.stub(kRollSpin);
  t.f.stub(kGroundStep, [](rt::Cpu& c) { rt::write32(c, kItem + kAirFlag, 1); });
  std::vector<u32> plan = turner.before;
  // Each joint write has three sites: the null check, the rotation check and the marking. The same
  // list is built in site() and the two must stay in step, or the expected return addresses shift.
  for (const u32 c : {kAssert, kAssert, kDirty, kAssert, kAssert, kDirty}) plan.push_back(c);
  plant_calls(t.f, turner.fn, plan);
}
// The return address of the k-th planted call to callee.
u32 site(const Turner& turner, u32 callee, u32 k) {
  std::vector<u32> plan = turner.before;
  for (const u32 c : {kAssert, kAssert, kDirty, kAssert, kAssert, kDirty}) plan.push_back(c);
  // The count k goes down only on entries that match the callee. For the flight physics, with two
  // calls ahead, the second marking has index 7 and so returns to fn + 32.
  for (u32 i = 0; i < plan.size(); ++i)
    if (plan[i] == callee && k-- == 0) return turner.fn + 4 * i + 4;
  return 0;
}

TEST_F(BarrelCannonRolling, ModelRotationMarksTheJointByItsFlagsAtEachWritesSite) {
  struct Case {
    u32 flags;
    bool marking_sets_dirty;
    std::vector<u32> sites;  // of the markings made
  };
  // The bit 0x2000000 suppresses marking altogether. Otherwise a joint is marked when 0x40 is not
  // set, or when 0x800000 is set in spite of it. If the first marking sets 0x40, flags of 0 give
  // only the first site, since the second write reads the flags anew. The last word has every bit
  // but 0x2000000, 0x20000 and 0x40; the middle one would trip the rotation check.
  const Case cases[] = {
      {0x0, false, {0, 1}},      {0x0, true, {0}},       {0x40, true, {}},       {0x800040, true, {0, 1}},
      {0x800000, false, {0, 1}}, {0x2000000, false, {}}, {0x2800040, false, {}}, {0xFDFDFFBF, true, {0, 1}},
  };
  for (const Turner& turner : turners()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << turner.what << " flags " << std::hex << c.flags);
      Barrel t;
      prepare(t, turner);
      t.f.set_u32(kRoot + 0x14, c.flags);
      t.put(kAim, -2.75f);
      if (c.marking_sets_dirty)
        t.f.stub(kDirty, [](rt::Cpu& cpu) { rt::write32(cpu, kRoot + 0x14, rt::read32(cpu, kRoot + 0x14) | 0x40); });
      t.run(turner.fn);
      // Both rotations are stored whether or not the joint gets marked.
      EXPECT_EQ(t.rotations(), (std::vector<u32>{0u, bits(-2.75f)}));
      const std::vector<testing::StubCall> marks = t.f.calls_to(kDirty);
      // Stops the case on a wrong count, because the loop below indexes c.sites by the number of
      // markings.
      ASSERT_EQ(marks.size(), c.sites.size());
      for (u32 k = 0; k < marks.size(); ++k) {
        EXPECT_EQ(marks[k].arg(3), kRoot);
        EXPECT_EQ(marks[k].lr, site(turner, kDirty, c.sites[k]));
      }
      EXPECT_TRUE(t.f.calls_to(kAssert).empty());
    }
  }
}

TEST_F(BarrelCannonRolling, ModelRotationAssertsAtItsOwnSites) {
  for (const Turner& turner : turners()) {
    SCOPED_TRACE(turner.what);
    // No model: the first write's null check.
    {
      Barrel t;
      prepare(t, turner);
      t.f.set_u32(kGObj + 0x28, 0);
      EXPECT_THROW(t.run(turner.fn), AssertStop);
      const testing::StubCall stop = t.only(kAssert);
      EXPECT_EQ(stop.arg(3), kAssertFile);
      EXPECT_EQ(stop.arg(4), 681u);
      EXPECT_EQ(stop.arg(5), kAssertNull);
      EXPECT_EQ(stop.lr, site(turner, kAssert, 0));
    }
    // A quaternion joint: the first write's rotation check, before the write.
    {
      Barrel t;
      prepare(t, turner);
      t.f.set_u32(kRoot + 0x14, 0x20000);
      // A marker that has to survive, which shows the check comes before the store.
      t.f.set_u32(kRoot + kRotZ, 0x12345678);
      EXPECT_THROW(t.run(turner.fn), AssertStop);
      const testing::StubCall stop = t.only(kAssert);
      EXPECT_EQ(stop.arg(3), kAssertFile);
      EXPECT_EQ(stop.arg(4), 682u);
      EXPECT_EQ(stop.arg(5), kAssertQuat);
      EXPECT_EQ(stop.lr, site(turner, kAssert, 1));
      EXPECT_EQ(t.u32_at(kRoot + kRotZ), 0x12345678u);
    }
    // A joint that turns into a quaternion at the first marking: the second
    // write's rotation check.
    {
      Barrel t;
      prepare(t, turner);
      // Changes the joint between the two writes, so the second write has to read the flags again
      // to notice. Index 3 in the site check is the second write's rotation check, after two
      // checks of the first write and the second write's null check.
      t.f.stub(kDirty, [](rt::Cpu& cpu) { rt::write32(cpu, kRoot + 0x14, 0x20040); });
      t.f.set_u32(kRoot + kRotZ, 0x12345678);
      t.put(kAim, 0.5f);
      EXPECT_THROW(t.run(turner.fn), AssertStop);
      const testing::StubCall stop = t.only(kAssert);
      EXPECT_EQ(stop.arg(4), 682u);
      EXPECT_EQ(stop.arg(5), kAssertQuat);
      EXPECT_EQ(stop.lr, site(turner, kAssert, 3));
      EXPECT_EQ(t.u32_at(kRoot + kRotZ), 0u);  // the upright write only
    }
  }
}

}  // namespace
}  // namespace item_barrel_cannon_rolling_test
}  // namespace korv::game::item_barrel_cannon_rolling_test
