// The tesselk creature's unit on the port fixture: its release set-up, the
// landing into the emitting state, the emission control, the projectile's
// spawn and start, the emission sound, the defeat and the projectile's
// turn of heading on contact.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_tesselk_emission_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

// Calls the unit's functions one at a time and checks the calls they record and the guest memory
// they leave. The fixture's constructor links a creature and a projectile as guest objects and
// stubs the engine calls; each test then seeds item fields, runs one step and reads the result.
// The tests follow the creature's course: release hands over to landing, landing to emission,
// emission to the projectile's spawn and start. Where one step calls another function of the unit,
// the test stubs that function, so a failure points at a single step. Argument numbers follow the
// registers: arg(3) is r3, the first integer argument, and farg(1) is f1.
constexpr u32 kGobj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80621000;
constexpr u32 kJoints = 0x80631000, kMotionJoint = 0x80632000, kEmitter = 0x80633000;
constexpr u32 kShotGobj = 0x80640000, kShot = 0x80650000, kShotKindData = 0x80660000, kShotAttrs = 0x80661000;
constexpr u32 kShotJoint = 0x80670000;
constexpr u32 kRelease = 0x802D5CF8, kEmission = 0x802D5D7C, kEnterRelease = 0x802D5E4C, kReleaseColl = 0x802D5F0C,
              kEnterEmit = 0x802D5F34, kEmitAnim = 0x802D5FC8, kDamaged = 0x802D6100, kNormal = 0x802D61C8,
              kTurn = 0x802D6310, kSpawnShot = 0x802D64B8, kStartShot = 0x802D6674;
constexpr u32 kJointPos = 0x8000B1CC, kNormalize = 0x8000D2EC, kAngle = 0x8000D620, kAtan2 = 0x80022C30,
              kDestroyAll = 0x8005B880, kSyncSpawn = 0x8005FDDC, kCreate = 0x80268B18, kStateChange = 0x80268E5C,
              kNewId = 0x8026AE60, kSound = 0x8026AE84, kNoGrab = 0x8026B3A8, kMiddle = 0x8026BB88,
              kAnimRunning = 0x80272C6C, kStop = 0x80273454, kPose = 0x80273670, kLife = 0x80275158,
              kRandomSound = 0x802752D8, kS1 = 0x802754BC, kS2 = 0x802754D4, kS3 = 0x802756D0, kS4 = 0x802756E0,
              kAirborne = 0x802762BC, kReleaseStart = 0x80279CDC, kKnockBack = 0x80279D38, kLanding = 0x8027A118,
              kRootMotion = 0x8027A160, kCos = 0x80326240, kSin = 0x803263D4, kRandf = 0x80380528, kRandi = 0x80380580;

f32 f32_of(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// Guest code reaches its data by following pointers, so the constructor must build the whole
// chain: object + 0x2C to the item, item + 0xC4 to the kind data, and that + 4 to the attributes.
// The projectile has a chain of its own, with its joint at object + 0x28.
struct TesselkSmoke : ::testing::Test {
  TesselkSmoke() {
    f.register_unit("vantor/it/kinds/ittesselk");
    f.set_u32(kGobj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xBBC, kJoints);
    f.set_u32(kJoints + 4, kMotionJoint);
    f.set_u32(kJoints + 8, kEmitter);
    // The value 40.0 is the damage threshold that the defeat test meets exactly, and 30.0 is the
    // count the emission sound's timer restarts from.
    f.set_f32(kAttrs + 0x4, 40.0f);
    f.set_f32(kAttrs + 0x8, 30.0f);
    f.set_u32(kShotGobj + 0x2C, kShot);
    f.set_u32(kShotGobj + 0x28, kShotJoint);
    f.set_u32(kShot + 0xC4, kShotKindData);
    f.set_u32(kShotKindData + 4, kShotAttrs);
    // These stubs only record the call. Functions whose answer matters, such as the random numbers
    // or the new id, get a stub with a result in the test that needs them. kEnterRelease belongs
    // to the unit itself but is stubbed so that the release test ends at the hand-over.
    for (const u32 t :
         {kJointPos, kNormalize,    kDestroyAll, kSyncSpawn,   kStateChange, kSound,       kNoGrab, kMiddle,
          kStop,     kPose,         kLife,       kRandomSound, kS1,          kS2,          kS3,     kS4,
          kAirborne, kReleaseStart, kKnockBack,  kLanding,     kRootMotion,  kEnterRelease})
      f.stub(t);
  }
  // Sets r3 to the creature's object and r4 to the second argument, 0 unless given. The
  // projectile's tests fill the registers themselves, because they pass another object or more
  // arguments.
  void run(u32 fn, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = kGobj;
    f.cpu().regs.gpr[4] = r4;
    f.call(fn);
  }
  testing::PortFixture f;
};

TEST_F(TesselkSmoke, ReleaseClearsTheRequestsAndFlagsAndEntersTheFall) {
  plant_bl_calls(f, kRelease, {kReleaseStart, kSound, kEnterRelease});
  f.set_u32(kItem + 0xDAC, 1);
  f.set_u32(kItem + 0xDB0, 1);
  // 0xC5 has the two top bits set together with some low ones. Release must clear just the top
  // two, so 0x05 is expected, not 0.
  f.set_u8(kItem + 0xE34, 0xC5);
  f.set_f32(kItem + 0xE38, 3.0f);
  f.set_f32(kItem + 0x38, 1.5f);
  run(kRelease);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDAC), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDB0), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xE34), 0x05u);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0xE38), 0.0f);
  EXPECT_EQ(f.calls_to(kReleaseStart)[0].farg(1), 1.5);
  EXPECT_EQ(f.calls_to(kSound)[0].arg(4), 0x2734u);
  EXPECT_EQ(f.calls().back().target, kEnterRelease);

  plant_bl_calls(f, kReleaseColl, {kLanding});
  run(kReleaseColl);
  // The landing check receives the address of the emitting state's entry as a callback. The stub
  // never calls it, so only the hand-over is tested here.
  EXPECT_EQ(f.calls_to(kLanding)[0].arg(4), kEnterEmit);
}

TEST_F(TesselkSmoke, LandingEntersTheEmittingStateWithItsPerFrameCallback) {
  plant_bl_calls(f, kEnterEmit, {kStateChange, kS4, kS2, kS1, kStop});
  run(kEnterEmit);
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 1u);
  const std::vector<u32> order{kStateChange, kS4, kS2, kS1, kStop};
  // Asserting the size first keeps the loop below from indexing past the recorded calls.
  ASSERT_EQ(f.calls().size(), order.size());
  for (u32 i = 0; i < order.size(); ++i) EXPECT_EQ(f.calls()[i].target, order[i]) << i;
  // The item now holds the emission function's address, which is how the function called directly
  // in the next test gets attached to the state.
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD20), kEmission);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD2C), 0x8005BAC4u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDD1), 0x40u);
}

TEST_F(TesselkSmoke, EmissionRequestSpawnsOneProjectileAndTheFirstTheEffect) {
  plant_bl_calls(f, kEmission, {kSyncSpawn, kJointPos, kNewId, kSpawnShot, kDestroyAll});
  f.stub(kSpawnShot);
  // 0x99 is an arbitrary id; finding it again in the spawn's r5 shows that the new id is passed
  // through.
  f.stub(kNewId, [](rt::Cpu& c) { c.regs.gpr[3] = 0x99; });
  f.set_f32(kItem + 0x2C, -1.0f);
  f.set_u32(kItem + 0xDAC, 1);
  f.set_u32(kItem + 0xDB0, 1);
  run(kEmission);
  ASSERT_EQ(f.calls_to(kSyncSpawn).size(), 1u);
  EXPECT_EQ(f.calls_to(kSyncSpawn)[0].arg(3), 1139u);
  EXPECT_EQ(f.calls_to(kSyncSpawn)[0].arg(5), kEmitter);
  EXPECT_EQ(f.calls_to(kJointPos)[0].arg(3), kEmitter);
  const testing::StubCall spawn = f.calls_to(kSpawnShot)[0];
  // The address given to the joint position call for its result is the same one handed to the
  // spawn, so the projectile starts at the emitter.
  EXPECT_EQ(spawn.arg(4), f.calls_to(kJointPos)[0].arg(5));
  EXPECT_EQ(spawn.arg(5), 0x99u);
  EXPECT_EQ(spawn.farg(1), -1.0);
  EXPECT_EQ(f.calls_to(kDestroyAll).size(), 1u);
  // Both top bits are now set, the same two that release clears. Both requests are back at 0, so
  // each is served once.
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xE34), 0xC0u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDAC), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDB0), 0u);
  // Only the first request is raised again. The recorded calls carry over from the first run, so
  // the effect stays at one call while the projectile spawn reaches two.
  f.set_u32(kItem + 0xDAC, 1);
  run(kEmission);
  EXPECT_EQ(f.calls_to(kSyncSpawn).size(), 1u);
  EXPECT_EQ(f.calls_to(kSpawnShot).size(), 2u);
}

TEST_F(TesselkSmoke, EmittingAnimationRepeatsTheSoundAndEndsWithTheAnimation) {
  plant_bl_calls(f, kEmitAnim, {kAnimRunning, kRandomSound, kRootMotion});
  u32 running = 1;
  // The stub holds running by reference, so changing the variable later switches its answer
  // without a new stub.
  f.stub(kAnimRunning, [&running](rt::Cpu& c) { c.regs.gpr[3] = running; });
  f.set_u8(kItem + 0xE34, 0x80);
  run(kEmitAnim);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.calls_to(kRandomSound)[0].arg(4), 3u);
  EXPECT_EQ(f.calls_to(kRandomSound)[0].arg(5), 0x2735u);
  // The timer at 0xE38 starts at zero, so the sound plays at once; the timer is reloaded with 30.0
  // and has lost one by the end of the call, leaving 29.0.
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0xE38), 29.0f);
  EXPECT_EQ(f.calls_to(kRootMotion)[0].arg(3), kMotionJoint);
  EXPECT_EQ(f.calls_to(kRootMotion)[0].arg(4), kItem);
  // Once the animation has ended the function returns 1 and skips the root motion, whose count
  // therefore stays at one.
  running = 0;
  run(kEmitAnim);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(f.calls_to(kRootMotion).size(), 1u);
}

TEST_F(TesselkSmoke, DamageAtTheThresholdDefeatsAndBelowItDoesNot) {
  plant_bl_calls(f, kDamaged, {kKnockBack, kAirborne, kS3, kDestroyAll, kStateChange, kPose});
  // The damage is stored as an integer while the threshold is the float 40.0. At 39 nothing may be
  // called; at 40, equality already counts as defeat.
  f.set_u32(kItem + 0xC9C, 39);
  run(kDamaged);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kItem + 0xC9C, 40);
  run(kDamaged);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.calls_to(kAirborne)[0].arg(3), kItem);
  EXPECT_EQ(f.calls_to(kStateChange)[0].arg(4), 2u);
  EXPECT_EQ(f.calls_to(kPose)[0].farg(1), 0.0);
}

TEST_F(TesselkSmoke, ProjectileSpawnFillsTheDescriptorAndAimsTheShot) {
  plant_bl_calls(f, kSpawnShot, {kMiddle, kCreate, kLife, kRandf, kRandf, kCos, kSin, kRandi, kStartShot});
  std::vector<u32> desc;
  // The descriptor is copied while the creation call runs, since the caller only needs it for that
  // long. The copy must come before r3 is overwritten, because r3 carries the descriptor's address
  // in and the new object out.
  f.stub(kCreate, [&desc](rt::Cpu& c) {
    for (u32 o = 0; o < 0x48; o += 4) desc.push_back(rt::read32(c, c.regs.gpr[3] + o));
    c.regs.gpr[3] = kShotGobj;
  });
  // Both draws answer 0.5, the middle of each range: the angle is 1 + 0.5 * (3 - 1) = 2.0 and the
  // speed 2 + 0.5 * (4 - 2) = 3.0.
  f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
  f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1] = {0.25, 0.25}; });
  f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1] = {0.75, 0.75}; });
  f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
  f.stub(kStartShot);
  constexpr u32 kStart = 0x80680000;
  f.set_f32(kStart, 1.0f);
  f.set_f32(kStart + 4, 2.0f);
  f.set_f32(kStart + 8, 3.0f);
  f.set_u32(kItem + 0x518, 0x80690000);
  f.set_f32(kShot + 0x2C, 1.0f);
  f.set_f32(kShotAttrs + 0x0, 90.0f);
  f.set_f32(kShotAttrs + 0x4, 2.0f);
  f.set_f32(kShotAttrs + 0x8, 4.0f);
  f.set_f32(kShotAttrs + 0x10, 1.0f);
  f.set_f32(kShotAttrs + 0x14, 3.0f);
  f.cpu().regs.gpr[3] = kGobj;
  f.cpu().regs.gpr[4] = kStart;
  f.cpu().regs.gpr[5] = 0x77;
  f.cpu().regs.fpr[1] = {1.0, 1.0};
  f.call(kSpawnShot);
  // The loop copies 0x48 bytes, which is 18 words, so this size also proves that creation ran
  // exactly once.
  ASSERT_EQ(desc.size(), 18u);
  EXPECT_EQ(desc[0], 0x80690000u);
  EXPECT_EQ(desc[1], kGobj);
  EXPECT_EQ(desc[2], 206u);
  // 0x3F800000 is the bit pattern of 1.0f. The start's first coordinate and the facing are both
  // 1.0 here, so this value alone does not tell them apart.
  EXPECT_EQ(desc[8], 0x3F800000u);
  EXPECT_EQ(desc[10], 0u);
  EXPECT_EQ(desc[14], 0x3F800000u);
  EXPECT_EQ(desc[16], 0x77u);
  EXPECT_EQ(f.calls_to(kLife)[0].farg(1), 90.0);
  // The subtraction is done in double and rounded to single once, as the exact comparison
  // requires: 2 - pi / 2 is about 0.4292.
  const f32 heading = f32(f64(2.0f) - 3.141592653589793 / 2.0);
  EXPECT_EQ(f32_of(f.cpu(), kShot + 0xE4C), heading);
  EXPECT_EQ(f.calls_to(kCos)[0].farg(1), f64(heading));
  // The velocity is the speed times the stubbed cosine and sine: 3.0 * 0.25 = 0.75 and 3.0 * 0.75
  // = 2.25.
  EXPECT_EQ(f32_of(f.cpu(), kShot + 0x40), 0.75f);
  EXPECT_EQ(f32_of(f.cpu(), kShot + 0x44), 2.25f);
  EXPECT_EQ(f.calls_to(kStartShot)[0].arg(3), kShotGobj);
  EXPECT_EQ(f.calls_to(kStartShot)[0].arg(4), 2u);
}

TEST_F(TesselkSmoke, ProjectileStartEntersItsStateWithTheChosenEffect) {
  plant_bl_calls(f, kStartShot, {kStateChange, kSyncSpawn, kNoGrab});
  f.cpu().regs.gpr[3] = kShotGobj;
  f.cpu().regs.gpr[4] = 3;
  f.call(kStartShot);
  const testing::StubCall spawn = f.calls_to(kSyncSpawn)[0];
  EXPECT_EQ(spawn.arg(3), 1105u);
  EXPECT_EQ(spawn.arg(5), kShotJoint);
  EXPECT_EQ(spawn.arg(6), kShot + 0x2C);
  // The seventh register holds an address, so the test reads the word behind it and expects the
  // bits of 1.0f.
  EXPECT_EQ(rt::read32(f.cpu(), spawn.arg(7)), 0x3F800000u);
  EXPECT_EQ(f.calls_to(kNoGrab)[0].arg(3), kShotGobj);
}

TEST_F(TesselkSmoke, ContactNormalSumsTheFlaggedContactsAndTheTurnSkipsNoContact) {
  plant_bl_calls(f, kNormal, {kNormalize});
  f.set_f32(kItem + 0x4CC, 0.5f);
  f.set_f32(kItem + 0x4D0, 1.0f);
  f.set_f32(kItem + 0x4F4, 0.25f);
  f.set_f32(kItem + 0x4F8, -2.0f);
  f.set_f32(kItem + 0xE4C, 4.0f);
  // Flags 0x5 pick the contacts at 0x4CC and 0x4F4. The normalize stub leaves the vector alone, so
  // the raw sums stay visible: 0.5 + 0.25 = 0.75 and 1.0 - 2.0 = -1.0. The heading 4.0 lies above
  // pi and loses one full turn, giving about -2.283.
  run(kNormal, 0x5);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0xE34), 0.75f);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0xE38), -1.0f);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0xE3C), 0.0f);
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0xE4C), f32(f64(4.0f) - 2.0 * 3.141592653589793));

  run(kTurn, 0);
  EXPECT_TRUE(f.calls_to(kAtan2).empty());

  plant_bl_calls(f, kTurn, {kAtan2, kAtan2, kAngle});
  u32 n = 0;
  // The two arc tangent calls answer 0.0 and then 0.5, which makes the difference between the
  // angles 0.5.
  f.stub(kAtan2, [&n](rt::Cpu& c) {
    const f64 v = n++ == 0 ? 0.0 : 0.5;
    c.regs.fpr[1] = {v, v};
  });
  f.stub(kAngle, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
  f.set_f32(kItem + 0xE4C, 1.0f);
  run(kTurn, 1);
  EXPECT_EQ(f.calls_to(kAngle)[0].arg(3), kItem + 0xE34);
  // A difference below a right angle uses the small factor: 0.02 * 0.5 / pi is about 0.00318, so
  // the heading goes from 1.0 to about 0.9968.
  const f32 part = f32(f64(0.02f) * (0.5 / 3.141592653589793));
  EXPECT_EQ(f32_of(f.cpu(), kItem + 0xE4C), 1.0f - part);
}

}  // namespace
}  // namespace korv::game::item_tesselk_emission_smoke_test
