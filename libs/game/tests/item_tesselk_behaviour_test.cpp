// The tesselk on the port fixture, case by case: the shared state callbacks
// with what they hand on and answer, the release and landing entries' call
// and store order, both emission requests with the emitter joint read
// afresh, the emission sound timer, the damage threshold's single-precision
// test, and the projectile's spawn (descriptor, mirrored and wrapped
// heading, speed, no free item) and start.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "item_kind_smoke.h"
#include "rt/access.h"

namespace korv::game::item_tesselk_behaviour_test {
namespace item_tesselk_behaviour_test {
namespace {

using engine_smoke::plant_bl_calls;

// Guest addresses picked for the records. Unlike the creature's item, the projectile's has its own
// kind data and attributes, so a port that reads a value from the wrong one of the two gets a
// different number.
constexpr u32 kGobj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80621000;
constexpr u32 kCommon = 0x80622000, kJoints = 0x80631000, kMotionJoint = 0x80632000, kEmitter = 0x80633000;
constexpr u32 kShotGobj = 0x80640000, kShot = 0x80650000, kShotKindData = 0x80660000, kShotAttrs = 0x80661000;
constexpr u32 kShotJoint = 0x80670000;
constexpr u32 kRelease = 0x802D5CF8, kEmission = 0x802D5D7C, kEnterRelease = 0x802D5E4C, kReleaseAnim = 0x802D5EC8,
              kReleasePhys = 0x802D5EEC, kReleaseColl = 0x802D5F0C, kEnterEmit = 0x802D5F34, kEmitAnim = 0x802D5FC8,
              kEmitPhys = 0x802D6084, kEmitColl = 0x802D60A4, kFallAnim = 0x802D60C8, kFallPhys = 0x802D60D0,
              kDamaged = 0x802D6100, kForgetting = 0x802D61A8, kSpawnShot = 0x802D64B8, kStartShot = 0x802D6674;
// Services outside the unit. kPauseAll and kResumeAll are not called in these tests; they matter
// as the addresses that state entries store as freeze callbacks.
constexpr u32 kJointPos = 0x8000B1CC, kDestroyAll = 0x8005B880, kPauseAll = 0x8005BA40, kResumeAll = 0x8005BAC4,
              kSyncSpawn = 0x8005FDDC, kCreate = 0x80268B18, kStateChange = 0x80268E5C, kNewId = 0x8026AE60,
              kSound = 0x8026AE84, kForget = 0x8026B894, kNoGrab = 0x8026B3A8, kMiddle = 0x8026BB88,
              kAfterPose = 0x8026BDB4, kGroundStep = 0x8026DA08, kGravity = 0x80272860, kAnimRunning = 0x80272C6C,
              kStop = 0x80273454, kPose = 0x80273670, kLife = 0x80275158, kRandomSound = 0x802752D8, kS1 = 0x802754BC,
              kS2 = 0x802754D4, kS3 = 0x802756D0, kS4 = 0x802756E0, kAirborne = 0x802762BC, kReleaseStart = 0x80279CDC,
              kKnockBack = 0x80279D38, kFallAnimStep = 0x80279FF8, kFallStep = 0x8027A09C, kLanding = 0x8027A118,
              kRootMotion = 0x8027A160, kRootMove = 0x8027A344, kCos = 0x80326240, kSin = 0x803263D4,
              kRandf = 0x80380528, kRandi = 0x80380580;
constexpr double kPi = 3.141592653589793;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Comparing bit patterns lets a NaN match itself and tells negative zero from zero, which
// comparing floats would not do.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 f32_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// Links the creature and the projectile in guest memory and stubs the services. Tests plant the
// calls of the function they run and replace a stub where its answer or side effect matters.
// Stubbing another function of the unit keeps a test to one function.
struct TesselkBehaviour : ::testing::Test {
  TesselkBehaviour() {
    f.register_unit("vantor/it/kinds/ittesselk");
    // The ports reach the attributes through a chain: object + 0x2C is the item, item + 0xC4 the
    // kind data, and kind data + 4 the attributes.
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xCC, kCommon);
    f.set_u32(kItem + 0xBBC, kJoints);
    // Joint table entries 1 and 2: the first drives the root motion, and the second is where
    // projectiles come out.
    f.set_u32(kJoints + 4, kMotionJoint);
    f.set_u32(kJoints + 8, kEmitter);
    // The damage threshold; the next word is the period of the emission sound.
    f.set_f32(kAttrs + 0x4, 40.0f);
    f.set_f32(kAttrs + 0x8, 30.0f);
    f.set_u32(kShotGobj + 0x2C, kShot);
    f.set_u32(kShotGobj + 0x28, kShotJoint);
    f.set_u32(kShot + 0xC4, kShotKindData);
    f.set_u32(kShotKindData + 4, kShotAttrs);
    // The random float service is absent from this list, and the spawn fixture adds it with
    // scripted answers.
    for (const u32 t : {kJointPos,    kDestroyAll, kSyncSpawn,    kStateChange,  kSound,    kNoGrab,     kMiddle,
                        kStop,        kPose,       kLife,         kRandomSound,  kS1,       kS2,         kS3,
                        kS4,          kAirborne,   kReleaseStart, kKnockBack,    kLanding,  kRootMotion, kForget,
                        kAfterPose,   kGroundStep, kGravity,      kFallAnimStep, kFallStep, kRootMove,   kNewId,
                        kAnimRunning, kCos,        kSin,          kRandi,        kCreate})
      f.stub(t);
  }
  // Forgets the earlier calls first, so index 0 in a test is the first call of this run. The
  // object goes in the first argument register and the returned log holds the stores made.
  mem::WriteLog run(u32 fn) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGobj;
    return f.call(fn);
  }
  // The callees in the order they were reached, so one comparison checks both which calls were
  // made and their order.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  testing::PortFixture f;
};

TEST_F(TesselkBehaviour, SharedStateCallbacksHandTheItemOn) {
  using item_kind_smoke::OneCall;
  // The stub answers 0x80. Rows expecting 0 therefore show that the answer is dropped, and the
  // landing row, expecting 0x80, that it is passed on; that row also hands over kEnterEmit as the
  // function to use on landing.
  const OneCall rows[] = {
      {kReleaseAnim, kFallAnimStep, {}, 0u},
      {kReleasePhys, kFallStep},
      {kEmitPhys, kRootMove},
      {kEmitColl, kGroundStep, {}, 0u},
      {kFallAnim, item_kind_smoke::kNoCallee, {}, 0u},
      {kForgetting, kForget, {item_kind_smoke::kIncomingR4}},
      {kReleaseColl, kLanding, {kEnterEmit}, 0x80u},
  };
  for (const OneCall& row : rows) {
    if (row.callee != item_kind_smoke::kNoCallee) plant_bl_calls(f, row.port, {row.callee});
    // A row without a callee still needs some target for the stub, and kFallAnimStep serves; its
    // call list is expected to stay empty.
    f.stub(row.callee == item_kind_smoke::kNoCallee ? kFallAnimStep : row.callee,
           [](rt::Cpu& c) { c.regs.gpr[3] = 0x80; });
    item_kind_smoke::expect_one_call(f, kGobj, row);
  }
}

TEST_F(TesselkBehaviour, FallPhysicsHandsTheCommonGravityAndLimit) {
  plant_bl_calls(f, kFallPhys, {kGravity});
  // Both values are exact in binary, so the widened registers can be compared with plain double
  // literals.
  f.set_f32(kCommon + 0x10, 0.0625f);
  f.set_f32(kCommon + 0x14, -7.25f);
  run(kFallPhys);
  ASSERT_EQ(targets(), std::vector<u32>{kGravity});
  EXPECT_EQ(f.calls()[0].arg(3), kGobj);
  EXPECT_EQ(f.calls()[0].farg(1), 0.0625);
  EXPECT_EQ(f.calls()[0].farg(2), -7.25);
}

TEST_F(TesselkBehaviour, ReleaseClearsOnlyItsTwoFlagsAndPlaysTheReleaseSound) {
  plant_bl_calls(f, kRelease, {kReleaseStart, kSound, kEnterRelease});
  // Replaces the real entry function, so the test ends at the call to it and sees none of its own
  // calls or stores.
  f.stub(kEnterRelease);
  // The top two bits go, 0xFF to 0x3F, and the other six stay. The next byte holds a pattern that
  // a store wider than one byte would disturb.
  f.set_u8(kItem + 0xE34, 0xFF);
  f.set_u8(kItem + 0xE35, 0xAA);
  // Both requests and the sound timer start out nonzero, so finding zero later proves that the
  // release cleared them.
  f.set_u32(kItem + 0xDAC, 0x03FFFFFF);
  f.set_u32(kItem + 0xDB0, 0x80000000);
  f.set_f32(kItem + 0xE38, -2.5f);
  f.set_f32(kItem + 0x38, 0.875f);
  run(kRelease);
  ASSERT_EQ(targets(), (std::vector<u32>{kReleaseStart, kSound, kEnterRelease}));
  EXPECT_EQ(f.calls()[0].arg(3), kGobj);
  EXPECT_EQ(f.calls()[0].farg(1), 0.875);
  const testing::StubCall sound = f.calls()[1];
  EXPECT_EQ(sound.arg(3), kItem);
  EXPECT_EQ(sound.arg(4), 0x2734u);
  EXPECT_EQ(sound.arg(5), 0x7Fu);
  EXPECT_EQ(sound.arg(6), 0x40u);
  EXPECT_EQ(f.calls()[2].arg(3), kGobj);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xE34), 0x3Fu);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xE35), 0xAAu);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDAC), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDB0), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE38), 0u);
}

TEST_F(TesselkBehaviour, FallEntryStoresTheFreezeCallbacksAfterTheStateChange) {
  plant_bl_calls(f, kEnterRelease, {kAirborne, kStateChange, kPose, kAfterPose});
  // The stubbed state change wipes both freeze callbacks. An entry that stored them before this
  // call would end with zeros.
  f.stub(kStateChange, [](rt::Cpu& c) {
    rt::write32(c, kItem + 0xD28, 0);
    rt::write32(c, kItem + 0xD2C, 0);
  });
  u32 pause_at_pose = 0;
  // Reads the word while the pose call is running, which shows the callbacks are already in place
  // by then and not merely at the end.
  f.stub(kPose, [&](rt::Cpu& c) { pause_at_pose = rt::read32(c, kItem + 0xD28); });
  run(kEnterRelease);
  ASSERT_EQ(targets(), (std::vector<u32>{kAirborne, kStateChange, kPose, kAfterPose}));
  // This service takes the item itself, while the state change, the pose and the step after it
  // take the object.
  EXPECT_EQ(f.calls()[0].arg(3), kItem);
  EXPECT_EQ(f.calls()[1].arg(3), kGobj);
  EXPECT_EQ(f.calls()[1].arg(4), 0u);
  EXPECT_EQ(f.calls()[1].arg(5), 2u);
  EXPECT_EQ(f.calls()[2].arg(3), kGobj);
  EXPECT_EQ(f.calls()[2].arg(4), 0u);
  EXPECT_EQ(f.calls()[2].farg(1), 0.0);
  EXPECT_EQ(f.calls()[3].arg(3), kGobj);
  EXPECT_EQ(pause_at_pose, kPauseAll);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD28), kPauseAll);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD2C), kResumeAll);
}

TEST_F(TesselkBehaviour, EmitEntryCallsItsStepsInOrderAndMarksTheFlag) {
  plant_bl_calls(f, kEnterEmit, {kStateChange, kS4, kS2, kS1, kStop});
  // Wipes the hook word in the same way, so the emission hook survives only if it is stored after
  // the state change.
  f.stub(kStateChange, [](rt::Cpu& c) { rt::write32(c, kItem + 0xD20, 0); });
  // 0x81 has bit 0x40 clear and both ends set; turning into 0xC1 means that one bit was added and
  // the rest kept.
  f.set_u8(kItem + 0xDD1, 0x81);
  run(kEnterEmit);
  ASSERT_EQ(targets(), (std::vector<u32>{kStateChange, kS4, kS2, kS1, kStop}));
  EXPECT_EQ(f.calls()[0].arg(4), 1u);
  EXPECT_EQ(f.calls()[0].arg(5), 2u);
  for (const testing::StubCall& c : f.calls()) EXPECT_EQ(c.arg(3), kGobj);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD20), kEmission);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD28), kPauseAll);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD2C), kResumeAll);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDD1), 0xC1u);
}

// Emission works from two request words and two flag bits. Bit 0x80 records that the lasting
// effect has been started, so the effect is spawned on the first emission and skipped later; a
// stop request destroys the effects and sets bit 0x40.
TEST_F(TesselkBehaviour, EmissionServesEachRequestAndReadsTheEmitterAfresh) {
  plant_bl_calls(f, kEmission, {kSyncSpawn, kJointPos, kNewId, kSpawnShot, kDestroyAll});
  f.stub(kSpawnShot);
  constexpr u32 kMovedEmitter = 0x80635000;
  // Moves the emitter joint while the effect is being spawned. A port that kept the joint from
  // before this call would ask for the position of the old one.
  f.stub(kSyncSpawn, [](rt::Cpu& c) { rt::write32(c, kJoints + 8, kMovedEmitter); });
  // The new id has bit 15 set, so sign extension would turn it into 0xFFFF8001 on its way to the
  // spawn.
  f.stub(kNewId, [](rt::Cpu& c) { c.regs.gpr[3] = 0x8001; });
  f.set_f32(kItem + 0x2C, -1.0f);
  struct Case {
    u32 emit, stop;
    u8 flags, flags_after;
    std::vector<u32> called;
  };
  // For example, the fifth row raises both requests with flags 0x40: the effect starts, a
  // projectile is spawned, everything is then destroyed, and the flags end at 0xC0. In the third
  // row 0x80 is already set, so emission goes straight to the joint position.
  for (const Case& k :
       {Case{0, 0, 0x01, 0x01, {}}, Case{1, 0, 0x01, 0x81, {kSyncSpawn, kJointPos, kNewId, kSpawnShot}},
        Case{0x80000000, 0, 0x80, 0x80, {kJointPos, kNewId, kSpawnShot}}, Case{0, 5, 0x80, 0xC0, {kDestroyAll}},
        Case{2, 2, 0x40, 0xC0, {kSyncSpawn, kJointPos, kNewId, kSpawnShot, kDestroyAll}},
        Case{3, 0, 0x40, 0xC0, {kSyncSpawn, kJointPos, kNewId, kSpawnShot}}}) {
    SCOPED_TRACE(::testing::Message() << k.emit << " " << k.stop << " " << int(k.flags));
    // The effect stub of the previous case may have moved the emitter, so the table entry is put
    // back.
    f.set_u32(kJoints + 8, kEmitter);
    f.set_u32(kItem + 0xDAC, k.emit);
    f.set_u32(kItem + 0xDB0, k.stop);
    f.set_u8(kItem + 0xE34, k.flags);
    run(kEmission);
    ASSERT_EQ(targets(), k.called);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xE34), k.flags_after);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDAC), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDB0), 0u);
    for (const testing::StubCall& c : f.calls()) {
      if (c.target == kSyncSpawn) {
        EXPECT_EQ(c.arg(3), 1139u);
        EXPECT_EQ(c.arg(4), kGobj);
        EXPECT_EQ(c.arg(5), kEmitter);
      } else if (c.target == kJointPos) {
        // With bit 0x80 already set no effect was spawned and the table is unchanged; otherwise
        // the stub has just moved the joint.
        EXPECT_EQ(c.arg(3), k.flags & 0x80 ? kEmitter : kMovedEmitter);
        EXPECT_EQ(c.arg(4), 0u);
        // The position is written into the caller's frame, and the same address is handed to the
        // spawn below.
        EXPECT_EQ(c.arg(5), c.sp + 0x10);
      } else if (c.target == kSpawnShot) {
        EXPECT_EQ(c.arg(3), kGobj);
        EXPECT_EQ(c.arg(4), c.sp + 0x10);
        EXPECT_EQ(c.arg(5), 0x8001u);
        EXPECT_EQ(c.farg(1), -1.0);
      } else if (c.target == kDestroyAll) {
        EXPECT_EQ(c.arg(3), kGobj);
      }
    }
  }
}

// The sound plays on a frame that begins with the timer at zero while bit 0x80 is set and 0x40 is
// clear. The timer is then reloaded and, in that same frame, lowered by one.
TEST_F(TesselkBehaviour, EmittingAnimationSoundTimerAndItsEnd) {
  plant_bl_calls(f, kEmitAnim, {kAnimRunning, kRandomSound, kRootMotion});
  struct Case {
    u32 running;
    u8 flags;
    f32 timer, period, timer_after;
    bool sound;
    u32 result;
  };
  // A timer of 0 with period 30 ends at 29, and negative zero counts as zero, so 2.5 gives 1.5.
  // 0.5 goes silently to -0.5. Flags 0xC0 and 0x00 leave the timer alone. NaN equals nothing and
  // stays NaN. Once the animation has stopped, the result is 1 and the timer is not touched.
  for (const Case k : {Case{1, 0x80, 0.0f, 30.0f, 29.0f, true, 0}, Case{1, 0x80, -0.0f, 2.5f, 1.5f, true, 0},
                       Case{1, 0x80, 0.5f, 30.0f, -0.5f, false, 0}, Case{1, 0x80, 1.0f, 30.0f, 0.0f, false, 0},
                       Case{1, 0xC0, 0.0f, 30.0f, 0.0f, false, 0}, Case{1, 0x00, 0.0f, 30.0f, 0.0f, false, 0},
                       Case{1, 0xBF, kNaN, 30.0f, kNaN, false, 0}, Case{0, 0x80, 0.0f, 30.0f, 0.0f, false, 1},
                       Case{0x100, 0x80, 5.0f, 30.0f, 4.0f, false, 0}}) {
    SCOPED_TRACE(::testing::Message() << k.running << " " << int(k.flags) << " " << k.timer);
    f.stub(kAnimRunning, [r = k.running](rt::Cpu& c) { c.regs.gpr[3] = r; });
    f.set_u8(kItem + 0xE34, k.flags);
    f.set_f32(kItem + 0xE38, k.timer);
    f.set_f32(kAttrs + 0x8, k.period);
    run(kEmitAnim);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.result);
    EXPECT_EQ(f.calls()[0].arg(3), kGobj);
    // Compared as bits because the NaN case could not pass a float comparison.
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE38), bits(k.timer_after));
    ASSERT_EQ(f.calls_to(kRandomSound).size(), k.sound ? 1u : 0u);
    if (k.sound) {
      EXPECT_EQ(f.calls_to(kRandomSound)[0].arg(3), kGobj);
      EXPECT_EQ(f.calls_to(kRandomSound)[0].arg(4), 3u);
      EXPECT_EQ(f.calls_to(kRandomSound)[0].arg(5), 0x2735u);
    }
    // Root motion runs just while the animation does; on the ending frame it is skipped.
    ASSERT_EQ(f.calls_to(kRootMotion).size(), k.result ? 0u : 1u);
    if (!k.result) {
      EXPECT_EQ(f.calls_to(kRootMotion)[0].arg(3), kMotionJoint);
      EXPECT_EQ(f.calls_to(kRootMotion)[0].arg(4), kItem);
    }
  }
}

// The damage is converted to single precision and defeats the creature when it is at least the
// threshold. Below that, or with a NaN threshold, nothing is called; the result is 0 either way.
TEST_F(TesselkBehaviour, DamageComparesTheSingleDamageWithTheThreshold) {
  plant_bl_calls(f, kDamaged, {kKnockBack, kAirborne, kS3, kDestroyAll, kStateChange, kPose});
  struct Case {
    i32 damage;
    f32 threshold;
    bool defeat;
  };
  // The large rows show the conversion: 16777219 becomes 16777220 as a float and so reaches that
  // threshold, though the exact integer is below it. -3 is above -3.5 and counts, while -1 against
  // 0 does not.
  for (const Case k : {Case{40, 40.0f, true}, Case{39, 40.0f, false}, Case{41, 40.0f, true}, Case{0, 0.0f, true},
                       Case{0, -0.0f, true}, Case{-1, 0.0f, false}, Case{-3, -3.5f, true}, Case{39, 39.5f, false},
                       Case{40, 39.5f, true}, Case{999, kNaN, false}, Case{16777217, 16777216.0f, true},
                       Case{16777219, 16777220.0f, true}, Case{INT32_MIN, -2147483648.0f, true}}) {
    SCOPED_TRACE(::testing::Message() << k.damage << " " << k.threshold);
    f.set_u32(kItem + 0xC9C, u32(k.damage));
    f.set_f32(kAttrs + 0x4, k.threshold);
    run(kDamaged);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    if (!k.defeat) {
      EXPECT_TRUE(f.calls().empty());
      continue;
    }
    // On defeat the knock-back comes first, the effects are destroyed before the state change, and
    // state 2 is then entered and posed from its first frame.
    ASSERT_EQ(targets(), (std::vector<u32>{kKnockBack, kAirborne, kS3, kDestroyAll, kStateChange, kPose}));
    EXPECT_EQ(f.calls()[0].arg(3), kGobj);
    EXPECT_EQ(f.calls()[1].arg(3), kItem);
    EXPECT_EQ(f.calls()[2].arg(3), kGobj);
    EXPECT_EQ(f.calls()[3].arg(3), kGobj);
    EXPECT_EQ(f.calls()[4].arg(4), 2u);
    EXPECT_EQ(f.calls()[4].arg(5), 2u);
    EXPECT_EQ(f.calls()[5].arg(4), 0u);
    EXPECT_EQ(f.calls()[5].farg(1), 0.0);
  }
}

// The projectile heading from the angle a and the facing, wrapped into
// [0, 2 pi] with the double bounds.
f32 spawn_heading(f32 a, bool right) {
  // Facing the other way negates the angle before the quarter turn is taken off. With a = 1.5, the
  // right side gives 1.5 - 1.5708 = -0.0708, wrapped to 6.2124; the left gives -3.0708, wrapped to
  // 3.2124.
  f32 h = right ? a : -a;
  // Each step is computed in double and narrowed to single straight away, here and in both loops.
  // Keeping a double throughout would round once at the end and could differ in the last bit.
  h = f32(double(h) - kPi / 2.0);
  while (double(h) < 0.0) h = f32(double(h) + 2.0 * kPi);
  while (2.0 * kPi < double(h)) h = f32(double(h) - 2.0 * kPi);
  return h;
}

// Adds to the fixture what the spawn needs: scripted random numbers, fixed sine and cosine, and a
// start position. Starting the projectile is stubbed and has its own test.
struct TesselkSpawn : TesselkBehaviour {
  TesselkSpawn() {
    plant_bl_calls(f, kSpawnShot, {kMiddle, kCreate, kLife, kRandf, kRandf, kCos, kSin, kRandi, kStartShot});
    f.stub(kStartShot);
    f.stub(kRandf, [this](rt::Cpu& c) {
      // Alternates between the two numbers: the first draw chooses the angle, the second the
      // speed.
      const f32 r = randoms[draws++ % 2];
      c.regs.fpr[1] = {double(r), double(r)};
    });
    // Cosine and sine answer with unrelated values of different sign, so swapping them would show
    // in the velocity. The angle they were given is checked separately.
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1] = {0.25, 0.25}; });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1] = {-0.375, -0.375}; });
    f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 3; });
    f.set_f32(kStart, 1.5f);
    f.set_f32(kStart + 4, -2.5f);
    f.set_f32(kStart + 8, 3.5f);
    f.set_u32(kItem + 0x518, 0x80690000);
    // The projectile's life, then the lowest and highest speed.
    f.set_f32(kShotAttrs + 0x0, 90.0f);
    f.set_f32(kShotAttrs + 0x4, 2.0f);
    f.set_f32(kShotAttrs + 0x8, 4.0f);
  }
  // Runs the spawn with made as the created object, where 0 means no item was free. The descriptor
  // is on the port's stack and could be overwritten later, so the stub copies its 18 words while
  // the create call is running.
  mem::WriteLog spawn(f32 facing, u32 made) {
    f.clear_calls();
    draws = 0;
    f.stub(kCreate, [this, made](rt::Cpu& c) {
      desc.clear();
      desc_at = c.regs.gpr[3];
      for (u32 o = 0; o < 0x48; o += 4) desc.push_back(rt::read32(c, c.regs.gpr[3] + o));
      c.regs.gpr[3] = made;
    });
    f.cpu().regs.gpr[3] = kGobj;
    f.cpu().regs.gpr[4] = kStart;
    // Another id with bit 15 set, which must reach the descriptor without sign extension.
    f.cpu().regs.gpr[5] = 0x8123;
    f.cpu().regs.fpr[1] = {double(facing), double(facing)};
    return f.call(kSpawnShot);
  }
  static constexpr u32 kStart = 0x80680000;
  f32 randoms[2] = {0.25f, 0.75f};
  u32 draws = 0;
  std::vector<u32> desc;
  u32 desc_at = 0;
};

TEST_F(TesselkSpawn, DescriptorFieldsAndTheirStoreOrder) {
  // The stack byte of the flag at D+0x44 keeps its other bits.
  const u32 flag_byte = testing::kStackTop - 144 + 0x20 + 0x44;
  // 0x15 leaves the top bit clear. The create call must see 0x95, that is, the flag added and the
  // leftover bits kept.
  f.set_u8(flag_byte, 0x15);
  // No item is made, so the function ends after the create call: no life, no random draws and no
  // start.
  const mem::WriteLog stores = spawn(-0.5f, 0);
  ASSERT_EQ(targets(), (std::vector<u32>{kMiddle, kCreate}));
  EXPECT_EQ(f.calls()[0].arg(3), kGobj);
  // The creature's middle is written directly into the descriptor at 0x14. The stub writes nothing
  // there, so words 5 to 7 are not compared.
  EXPECT_EQ(f.calls()[0].arg(4), desc_at + 0x14);
  EXPECT_EQ(desc_at, f.calls()[1].sp + 0x20);
  ASSERT_EQ(desc.size(), 18u);
  EXPECT_EQ(desc[0], 0x80690000u);
  EXPECT_EQ(desc[1], kGobj);
  EXPECT_EQ(desc[2], 206u);
  EXPECT_EQ(desc[8], bits(1.5f));
  EXPECT_EQ(desc[9], bits(-2.5f));
  // The start's depth of 3.5 is dropped and zero takes its place.
  EXPECT_EQ(desc[10], 0u);
  EXPECT_EQ(desc[11], 0u);
  EXPECT_EQ(desc[12], 0u);
  EXPECT_EQ(desc[13], 0u);
  EXPECT_EQ(desc[14], bits(-0.5f));
  EXPECT_EQ(desc[15] >> 16, 0u);
  EXPECT_EQ(desc[16], 0x8123u);
  EXPECT_EQ(desc[17] >> 24, 0x95u);
  // Picks the stores to the three velocity words out of the log. They run backwards, from 0x34
  // down to 0x2C, an order the final contents cannot show.
  std::vector<u32> velocity_order;
  for (const mem::WriteLogEntry& e : stores)
    if (e.addr >= desc_at + 0x2C && e.addr <= desc_at + 0x34) velocity_order.push_back(e.addr - desc_at);
  EXPECT_EQ(velocity_order, (std::vector<u32>{0x34, 0x30, 0x2C}));
  // With no item made, nothing may be written to the projectile's record.
  for (const mem::WriteLogEntry& e : stores) EXPECT_FALSE(e.addr >= kShot && e.addr < kShot + 0x1000);
}

TEST_F(TesselkSpawn, HeadingMirrorsByTheProjectilesFacingAndWrapsWithDoubleBounds) {
  struct Case {
    f32 lo, hi, shot_facing;
  };
  for (const Case k :
       {Case{1.0f, 3.0f, 1.0f}, Case{1.0f, 3.0f, -1.0f}, Case{1.0f, 3.0f, 0.999f}, Case{1.5707964f, 1.5707964f, 1.0f},
        Case{1.5707964f, 1.5707964f, -1.0f}, Case{7.853982f, 7.853982f, 1.0f}, Case{20.0f, 30.0f, 1.0f},
        Case{-20.0f, -10.0f, 1.0f}, Case{-20.0f, -10.0f, -1.0f}, Case{4.0f, -2.0f, 1.0f}}) {
    SCOPED_TRACE(::testing::Message() << k.lo << " " << k.hi << " " << k.shot_facing);
    f.set_f32(kShotAttrs + 0x10, k.lo);
    f.set_f32(kShotAttrs + 0x14, k.hi);
    f.set_f32(kShot + 0x2C, k.shot_facing);
    f.set_u8(kShot + 0xDCC, 0xFF);
    // The facing argument stays at 1 while the projectile's own facing varies, so mirroring by the
    // argument would fail the left-facing cases.
    spawn(1.0f, kShotGobj);
    // A fused multiply-add rounds once; a separate multiply and add could differ in the last bit.
    const f32 a = std::fmaf(k.hi - k.lo, 0.25f, k.lo);
    const f32 h = spawn_heading(a, k.shot_facing == 1.0f);
    EXPECT_EQ(rt::read32(f.cpu(), kShot + 0xE4C), bits(h));
    // The two draws are the fourth and fifth planted calls, at offsets 12 and 16, and they return
    // four bytes later.
    EXPECT_EQ(testing::return_offsets(f, kSpawnShot, kRandf), (std::vector<u32>{16, 20}));
    EXPECT_EQ(f.calls_to(kLife)[0].arg(3), kShotGobj);
    EXPECT_EQ(f.calls_to(kLife)[0].farg(1), 90.0);
    EXPECT_EQ(f.calls_to(kCos)[0].farg(1), double(h));
    EXPECT_EQ(f.calls_to(kSin)[0].farg(1), double(h));
    // The speed is 2 + 2 * 0.75 = 3.5, which gives a velocity of 0.875 across and -1.3125 upwards.
    const f32 s = std::fmaf(4.0f - 2.0f, 0.75f, 2.0f);
    EXPECT_EQ(f32_at(f.cpu(), kShot + 0x40), s * 0.25f);
    EXPECT_EQ(f32_at(f.cpu(), kShot + 0x44), s * -0.375f);
    EXPECT_EQ(rt::read32(f.cpu(), kShot + 0x48), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kShot + 0xDCC), 0xEFu);
    // One of four variants is drawn, and the answer 3 is handed on to the start.
    EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 4u);
    EXPECT_EQ(f.calls_to(kStartShot)[0].arg(3), kShotGobj);
    EXPECT_EQ(f.calls_to(kStartShot)[0].arg(4), 3u);
  }
}

TEST_F(TesselkSpawn, HeadingEdgesGiveTheExpectedAngles) {
  struct Case {
    f32 a, shot_facing, heading;
  };
  // The first angle is a float just above a quarter turn, so the heading is tiny but positive and
  // no turn is added. In the last row, subtracting gives the float nearest to 2 pi, which lies
  // slightly above the double 2 pi and so wraps to about 1.7e-7; a single-precision bound would be
  // equal to it and leave it unwrapped.
  for (const Case k : {Case{1.5707964f, 1.0f, f32(double(1.5707964f) - kPi / 2)},
                       Case{1.5707964f, -1.0f, f32(double(f32(-double(1.5707964f) - kPi / 2)) + 2 * kPi)},
                       Case{7.853982f, 1.0f, 1.7484555314695172e-07f}}) {
    f.set_f32(kShotAttrs + 0x10, k.a);
    f.set_f32(kShotAttrs + 0x14, k.a);
    f.set_f32(kShot + 0x2C, k.shot_facing);
    spawn(1.0f, kShotGobj);
    EXPECT_EQ(f32_at(f.cpu(), kShot + 0xE4C), k.heading) << k.a << " " << k.shot_facing;
  }
}

TEST_F(TesselkBehaviour, ProjectileStartReadsItsJointFirstAndPicksTheEffect) {
  plant_bl_calls(f, kStartShot, {kStateChange, kSyncSpawn, kNoGrab});
  // Replaces the root joint during the state change. The effect must still receive the old joint,
  // so the port has to read it before that call.
  f.stub(kStateChange, [](rt::Cpu& c) { rt::write32(c, kShotGobj + 0x28, 0x80671000); });
  for (const u32 k : {0u, 1u, 2u, 3u}) {
    // Put back for each variant, as the last pass left the replacement in place.
    f.set_u32(kShotGobj + 0x28, kShotJoint);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kShotGobj;
    f.cpu().regs.gpr[4] = k;
    f.call(kStartShot);
    ASSERT_EQ(targets(), (std::vector<u32>{kStateChange, kSyncSpawn, kNoGrab}));
    EXPECT_EQ(f.calls()[0].arg(3), kShotGobj);
    EXPECT_EQ(f.calls()[0].arg(4), 0u);
    EXPECT_EQ(f.calls()[0].arg(5), 2u);
    const testing::StubCall spawn = f.calls()[1];
    // The variant selects one of four consecutive effects, 1102 to 1105.
    EXPECT_EQ(spawn.arg(3), 1102u + k);
    EXPECT_EQ(spawn.arg(4), kShotGobj);
    EXPECT_EQ(spawn.arg(5), kShotJoint);
    // The facing is passed as a pointer into the projectile's record, and the scale as a pointer
    // to a stack word holding 1.
    EXPECT_EQ(spawn.arg(6), kShot + 0x2C);
    EXPECT_EQ(spawn.arg(7), spawn.sp + 0x18);
    EXPECT_EQ(rt::read32(f.cpu(), spawn.arg(7)), bits(1.0f));
    EXPECT_EQ(f.calls()[2].arg(3), kShotGobj);
  }
}

TEST_F(TesselkBehaviour, HeadingTurnWithoutContactsOpensNoFrame) {
  // A heading far outside one turn, so any wrapping done despite the missing contacts would show
  // up as a store.
  f.set_f32(kItem + 0xE4C, 100.0f);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGobj;
  f.cpu().regs.gpr[4] = 0;
  const mem::WriteLog stores = f.call(0x802D6310);
  EXPECT_TRUE(f.calls().empty());
  // The log holds stack stores as well, so an empty one means that the function returned before
  // saving registers or moving the stack pointer.
  EXPECT_TRUE(testing::store_texts(stores).empty());
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

}  // namespace
}  // namespace item_tesselk_behaviour_test
}  // namespace korv::game::item_tesselk_behaviour_test
